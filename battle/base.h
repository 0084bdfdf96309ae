// The base `Obj_Base`, where the enemy paths end, and the base-health panel `Obj_Panel_oyunfooter`,
// which holds the start health, draws the health bar, ends a lost battle and turns every end of a
// battle into stars and the request for the end room. The base health is World::health.
#pragma once
#include "battle/hud.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerBase(Game& game);

// Stars for the health left at the end: 3 from 75, 2 from 50, 1 from 25, else 0.
int starsForHealth(double health);

class Obj_Base : public Instance {
  public:
    void create() override;
    void collision(Instance& other) override;
    bool draws() const override { return false; }

  private:
    Texts texts;
};

class Obj_Panel_oyunfooter : public HudPiece {
  public:
    using HudPiece::HudPiece;
    int oyunubitir = 0;    // 1: end the battle now
    int oyunsonuonayi = 0; // 1: the player ended the endless run (never cleared)
    int oyunmodu = 0;      // 1 in an endless run
    int fazlalikbar = 0;   // 1 with the steel vest: the overflow bar is drawn
    double fazlalikhp = 0; // the overflow shown: 50, 25 or 0

    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

  private:
    void endBattle();
    void loseWhenFallen();
};

} // namespace kv
