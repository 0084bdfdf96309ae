// Deployment: the four unit pads `Obj_Cpad_1` .. `Obj_Cpad_4` on the pad panel, the placement
// system `Obj_Sistem_Konuslandirma` (it makes the unit a pad asks for and tests, every frame, the
// ground under the piece being placed against the forbidden kinds and the room's edge) and the
// trash can `Obj_Copkovasi`, over which a release cancels a placement (of a unit or of a power).
#pragma once
#include "battle/hud.h"
#include "core/strings.h"
#include "engine/world.h"
#include <functional>
#include <string>
#include <vector>

namespace kv {

class Game;
void registerDeployment(Game& game);

// What a unit pad offers, from its row of battle/hud.txt: the unit kind's name, the balance-table
// global holding its price, and the sprite number of the unit's level-1 look.
struct PadOffer {
    std::string unit;
    std::string price;
    int look = -1;
};
// The offer of a unit pad's row; a row without unit=, price= and a whole look= is an error.
PadOffer padOfferOf(const HudRow& row);

// Whether the finger is over the pause button: a release there places no unit and no power (the
// player meant to pause).
bool touchOverPauseButton(World& world);

// The refusal of a unit for want of gold: the refusal sound and the red line with its price; the
// camera is free again.
void refuseForWantOfGold(World& world, const Texts& texts, double price);

// A unit pad: pressed while the gold is enough, it starts a placement of its unit kind.
class UnitPad : public HudPiece {
  public:
    UnitPad(HudLook look, PadOffer offer) : HudPiece(std::move(look)), offer_(std::move(offer)) {}
    double fiyat = 0;
    Kind birim;
    int alinabilir = 0;
    double opacity = 1;

    void create() override;
    void step() override;
    void globalPress() override;
    void draw() override {}
    void drawGui() override;

  private:
    bool underTouch() const;

    PadOffer offer_;
    SpriteId unitLook_ = noSprite;
    const Value* altin_ = nullptr;
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
    Texts texts_;
};

// Placed in every battle room.
class Obj_Sistem_Konuslandirma : public Instance {
  public:
    Kind istenilenbirim;       // the unit kind to make for the placement; set by the pad
    InstanceRef yenikule;      // the unit made for the current placement
    int yersec = 0;            // 1 once that unit exists
    InstanceRef kontrolbirimi; // the piece whose ground is tested, written every frame by it
    int yasakbolgekontrol = 0; // 1: test `kontrolbirimi` this frame

    void create() override;
    void step() override;
    bool draws() const override { return false; }

    // Whether a square of 80 x 80 centred on `at` meets any forbidden instance but the piece.
    bool onForbiddenGround(const Instance& piece, PathPoint at);

  private:
    bool outsideRoom(PathPoint at) const;            // a piece there would stand off the map
    PathPoint heldSpot(const Instance& piece) const; // where the piece stands once this frame's steps ran
    void makeUnit();
    void listForbiddenKinds();

    std::vector<Kind> forbidden_; // the kinds of forbidden ground, in the order they are tested
    // The test of one instance against the square, made once so the frame's test allocates nothing.
    std::function<void(Instance&)> meetSquare_;
    Polygon square_;
    const Instance* tested_ = nullptr;
    bool hit_ = false;
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
    Value* yasakbolge_ = nullptr;
};

// The trash can: active exactly while a unit or a power is being placed.
class Obj_Copkovasi : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

    // Whether a room point counts as over the can.
    bool over(double px, double py) const;

  private:
    Texts texts_;
    std::string hint_;
    FontId font_ = -1;
    Value* iptalsureci_ = nullptr;
    Value* ozelguc_iptal_ = nullptr;
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
};

} // namespace kv
