// The pad panel and its hide / show button. See pad_panel.h.
#include "battle/pad_panel.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

void registerPadPanel(Game& /*game*/) {}

void Obj_Panel_CPad::create() {
    takeHudPlace();
    image_speed = 0;
}
void Obj_Panel_CPad::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
}

void Obj_Button_Keypadgizle::create() {
    takeHudPlace();
    image_speed = 0;
}
void Obj_Button_Keypadgizle::step() {}
void Obj_Button_Keypadgizle::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y, image_xscale, image_yscale);
}

} // namespace kv
