// Loot and pickups: the loot roll `Obj_Esyadusur` made at every kill, the gold and metal drops,
// the coins `Obj_Altin_25` and metal pieces `Obj_Metal_2` collected by touch (or by the magnet),
// the gold indicator `Obj_Altin_gosterge` with its spin, and the spent-gold coins
// `Obj_Kaybedilenaltin` that fly from it to whatever the player has just paid for.
#pragma once
#include "battle/hud.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerPickups(Game& game);

// What a payer does after taking gold from `altin`: `harcama` = 1 and `harcamahedefi` = the payer,
// so the gold indicator sends its spent-gold coins to it.
void noteSpending(Instance& payer);

class Obj_Altin_gosterge : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;
};

} // namespace kv
