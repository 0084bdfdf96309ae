// The special powers' pads and their placement: the three power pads `Obj_Spad_1` .. `Obj_Spad_3`
// on the pad panel (each shows its power at the saved level and, while saved uses remain, starts a
// placement on a press), the powers' placement system `Obj_Sistem_Ozelguc` (it makes the power's
// piece under the finger), and `PowerPiece`, what every piece being placed shares: following the
// finger, spending one saved use with its pad made again, the use message, the cancel over the
// trash can and the end of a placement. The pieces themselves are in special_unit.h and strikes.h.
#pragma once
#include "battle/hud.h"
#include "core/save_keys.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>

namespace kv {

// The three powers, numbered as their save keys are ("vovin1" .. "vovin3").
enum class Power { SpecialUnit = 1, Lightning = 2, Nuclear = 3 };

// What a power pad offers, from its row of battle/hud.txt: the power's number and the kind of the
// piece a press makes.
struct PowerOffer {
    Power power = Power::SpecialUnit;
    std::string piece;
};
// The offer of a power pad's row; a row without power=1..3 and piece= is an error.
PowerOffer powerOfferOf(const HudRow& row);

// The save keys of a power's uses and level.
const save::PowerKeys& powerKeys(Power power);

// A power pad: it reads the power's level and uses when it is made, and is made again after a use.
class PowerPad : public HudPiece {
  public:
    PowerPad(HudLook look, PowerOffer offer) : HudPiece(std::move(look)), offer_(std::move(offer)) {}
    Power power() const { return offer_.power; }

    int seviye = 1;          // the power's level
    double miktar = 0;       // the uses left
    SpriteId spr = noSprite; // the power's picture at that level
    int kullanilabilir = 0;  // 1 while uses are left
    double opacity = 1;
    double bg = 65; // half the side of the press box
    Kind piece;     // what a press makes

    void create() override;
    void globalPress() override;
    void draw() override {}
    void drawGui() override;

  private:
    bool underTouch() const;
    void refuse();

    PowerOffer offer_;
    Texts texts_;
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
};

// The pad of a power in the room, hidden or not; null when there is none.
PowerPad* powerPadOf(World& world, Power power);

// Placed in every battle room: makes the piece of the pad pressed, one per placement.
class Obj_Sistem_Ozelguc : public Instance {
  public:
    Kind istenilenguc;   // the piece to make; set by the pad
    int yersec = 0;      // 1 once the piece of the current placement exists
    InstanceRef yeniguc; // that piece

    void create() override;
    void step() override;
    bool draws() const override { return false; }

  private:
    const Value* ozelguc_ = nullptr;
};

// A power's piece while it is placed, and after: the special unit and the two crosshairs.
class PowerPiece : public Instance {
  public:
    PowerPiece(Power power, double heldAbove) : power_(power), heldAbove_(heldAbove) {}
    Power power() const { return power_; }

    int hazirliksureci = 0; // 1 while it is being placed

    void create() override;
    // Its own release rule, then the shared cancel when the finger let go over the trash can.
    void globalRelease() final;

  protected:
    // What a release does to this piece while the placement's flags allow it.
    virtual void releaseRule() = 0;
    // The cancel over the trash can (the special unit also stops its ground test).
    virtual void cancelOverCan();

    // Moves to the finger, this piece's distance above it.
    void followFinger();
    // Whether a release may act now: being placed, a power placement under way, the last ground
    // test clear and the finger over neither the trash can nor the pause button.
    bool releaseMayAct() const;
    // Writes one use less to the save file and makes the pad again (hidden when its panel is);
    // returns the uses left.
    double spendUse();
    // The turquoise line of a use, with the uses left after it.
    void useMessage(double left);
    // The placement is over: no power being placed, the placement system free, the camera free.
    void endPlacement();
    // The power's pad made again, reading the save file anew.
    void remakePad();

    Texts texts;
    Value* ozelguc_ = nullptr;
    Value* iptal_ = nullptr;

  private:
    Power power_;
    double heldAbove_;
};

} // namespace kv
