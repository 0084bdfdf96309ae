// Loot and pickups: the loot roll `Obj_Esyadusur` made at every kill, the gold and metal drops,
// the coins `Obj_Altin_25` and metal pieces `Obj_Metal_2` collected by touch (or by the magnet),
// the gold indicator `Obj_Altin_gosterge` with its spin, and the spent-gold coins
// `Obj_Kaybedilenaltin` that fly from it to whatever the player has just paid for.
//
// A kill makes one loot roll; the roll makes two or three gold drops (and sometimes a metal drop)
// and removes itself; each drop plays a short burst and turns into two coins (or one metal piece).
// A touched piece flies to the gold indicator and pays there; an untouched one fades and is lost.
#pragma once
#include "battle/hud.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;
void registerPickups(Game& game);

// What a payer does after taking gold from `altin`: `harcama` = 1 and `harcamahedefi` = the payer,
// so the gold indicator sends its spent-gold coins to it. `harcamahedefi` names the payer by its
// creation serial (`Instance::serial()`, unique for the whole run; 0 names nobody), which a number
// holds exactly and which never comes to name another instance once the payer is gone.
void noteSpending(Instance& payer);
// The live instance that `harcamahedefi` names, or null.
Instance* spendingTarget(World& world);

// Moves a flying piece straight towards the point by `speed` this frame, stopping on the point
// rather than passing it (a fast piece would otherwise swing past its goal for ever).
void headFor(Instance& self, double px, double py, double speed);

// The loot roll at a kill point: the gold drops and the metal drop of one kill (richer with the
// lucky charm), and the magnet told that a kill has happened. It removes itself at once.
class Obj_Esyadusur : public Instance {
  public:
    void create() override;
    bool draws() const override { return false; }
};

// A drop's short burst on the map; past frame 4 of its picture it turns into what it drops.
class LootDrop : public Instance {
  public:
    void create() override;
    void step() override;

  protected:
    virtual const char* picture() const = 0;
    virtual void drawOffsets() = 0;
    virtual void turnIntoPieces() = 0;
};

// Turns into two coins, at (x - a, y - b) and (x + c, y + d).
class Obj_Altindusur : public LootDrop {
  public:
    double a = 0, b = 0, c = 0, d = 0;

  protected:
    const char* picture() const override { return "Sr_Altindusur"; }
    void drawOffsets() override;
    void turnIntoPieces() override;
};

// Turns into one metal piece at (x - a, y - b).
class Obj_Metaldusur : public LootDrop {
  public:
    double a = 0, b = 0;

  protected:
    const char* picture() const override { return "Sr_Metaldusur"; }
    void drawOffsets() override;
    void turnIntoPieces() override;
};

// A piece of loot lying on the map: held under the finger (or pulled by the magnet) it flies to the
// gold indicator and pays on arrival; 300 to 600 frames after it fell it fades for 150 frames and is
// lost, also in flight.
class Pickup : public Instance {
  public:
    int toplaniyor = 0; // flying in
    int siliniyor = 0;  // fading out
    double toplamahizi = 20;

    void create() override;
    void alarm(int n) override;
    void heldOver() override;
    void globalRelease() override;
    void step() override;

  protected:
    virtual const char* picture() const = 0;
    virtual void firstTouch() {}
    virtual void pay() = 0;

  private:
    void flyIn();
    InstanceRef indicator_;
    Value* pinchengel_ = nullptr;
    Value* altintoplaniyor_ = nullptr;
};

class Obj_Altin_25 : public Pickup {
  public:
    int toplandi = 0; // its sound was played

  protected:
    const char* picture() const override { return "Sr_Altin_25"; }
    void firstTouch() override;
    void pay() override;
};

class Obj_Metal_2 : public Pickup {
  protected:
    const char* picture() const override { return "Sr_Metal_2"; }
    void pay() override;
};

// The gold indicator: the coin that spins while gold comes in, the battle's gold beside it, and the
// five spent-gold coins it sends to a payer.
class Obj_Altin_gosterge : public HudPiece {
  public:
    using HudPiece::HudPiece;
    // The spent-gold coins' four offsets from the indicator (whole numbers 0 to 150).
    double a1x = 0, a1y = 0, a2x = 0, a2y = 0, a3x = 0, a3y = 0, a4x = 0, a4y = 0;

    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

  private:
    void spin();
    void sendSpentGold();
    FontId font_ = -1;
    Value* altin_ = nullptr;
    Value* altintoplaniyor_ = nullptr;
    Value* harcama_ = nullptr;
    double shownGold_ = 0;
    std::string label_;
};

// A spent-gold coin: flies from the gold indicator to `hedef` and vanishes there; it stays where it
// is while `hedef` does not exist.
class Obj_Kaybedilenaltin : public Instance {
  public:
    InstanceRef hedef;
    double hiz = 20;

    void create() override;
    void step() override;
};

} // namespace kv
