// Deployment: the unit pads, the placement system and the trash can. See deployment.h.
#include "battle/deployment.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

void registerDeployment(Game& game) {
    game.kinds().add<Obj_Sistem_Konuslandirma>("Obj_Sistem_Konuslandirma");
}

void UnitPad::create() {
    takeHudPlace();
    image_speed = 0;
}
void UnitPad::step() {}
void UnitPad::globalPress() {}
void UnitPad::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
}

void Obj_Sistem_Konuslandirma::create() {}
void Obj_Sistem_Konuslandirma::step() {}

void Obj_Copkovasi::create() {
    takeHudPlace();
}
void Obj_Copkovasi::step() {}
void Obj_Copkovasi::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
}

} // namespace kv
