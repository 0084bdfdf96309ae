// Loot and pickups. See pickups.h.
#include "battle/pickups.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"

namespace kv {

void registerPickups(Game& /*game*/) {}

void noteSpending(Instance& payer) {
    payer.g()[gl::harcama] = 1;
}

void Obj_Altin_gosterge::create() {
    takeHudPlace();
    image_speed = 0;
}
void Obj_Altin_gosterge::step() {}
void Obj_Altin_gosterge::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
}

} // namespace kv
