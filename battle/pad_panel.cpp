// The pad panel and its hide / show button. See pad_panel.h.
#include "battle/pad_panel.h"
#include "battle/deployment.h"
#include "battle/powers.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"

namespace kv {

namespace {

constexpr double kButtonWidth = 180, kButtonHeight = 80;
constexpr double kHiddenDrop = 143; // the button sits this much lower while the pads are hidden

bool nothingPlaced(const Value* yersecimi, const Value* ozelguc) {
    return yersecimi->num() == 0 && ozelguc->num() == 0;
}

} // namespace

void registerPadPanel(Game& /*game*/) {}

void setPadGroupActive(World& world, bool on) {
    world.setActiveAll<Obj_Panel_CPad>(on);
    world.setActiveAll<UnitPad>(on);
    world.setActiveAll<PowerPad>(on);
}

// ---- pad panel ----

void Obj_Panel_CPad::create() {
    takeHudPlace();
    image_speed = 0;
    yersecimi_ = &g().ref(gl::surec_yersecimi);
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

void Obj_Panel_CPad::drawGui() {
    if (!nothingPlaced(yersecimi_, ozelguc_)) return;
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
}

// ---- the panel's button ----

void Obj_Button_Keypadgizle::create() {
    takeHudPlace();
    image_speed = 0;
    setBoxMask(kButtonWidth, kButtonHeight);
    bx = view_offset_x;
    by = shownY_ = view_offset_y;
    hiddenY_ = shownY_ + kHiddenDrop;
    g()[gl::hudkapatisi] = 0;
    g()[gl::hudacisi] = 0;
    hudkapatisi_ = &g().ref(gl::hudkapatisi);
    hudacisi_ = &g().ref(gl::hudacisi);
    yersecimi_ = &g().ref(gl::surec_yersecimi);
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

void Obj_Button_Keypadgizle::step() {
    if (button_.step(*this)) {
        butonkapatisi = 1;
        if (tiklanma == 0) butonkapatmisti = 1;
    }
    decide();
    if (surec_gizle == 1) {
        hide();
    } else if (surec_islem == 1) {
        toggle();
    } else if (surec_goster == 1) {
        if (tiklanma == 1) show();
        surec_goster = 0;
    }
}

// A menu that opens hides the pads; one that closes gives them back unless the player had hidden
// them; a tap on the button toggles them.
void Obj_Button_Keypadgizle::decide() {
    if (hudkapatisi_->num() == 1)
        surec_gizle = 1;
    else if (hudacisi_->num() == 1)
        (butonkapatmisti == 1 ? surec_gizle : surec_islem) = 1;
    else if (butonkapatisi == 1)
        surec_islem = 1;
}

void Obj_Button_Keypadgizle::toggle() {
    surec_islem = 0;
    if (tiklanma == 0)
        hide();
    else
        show();
    *hudkapatisi_ = 0;
    *hudacisi_ = 0;
    butonkapatisi = 0;
}

void Obj_Button_Keypadgizle::hide() {
    surec_gizle = 0;
    surec_islem = 0;
    setPadGroupActive(world(), false);
    tiklanma = 1;
    image_index = 1;
    moveTo(hiddenY_);
    *hudkapatisi_ = 0;
    *hudacisi_ = 0;
    butonkapatisi = 0;
}

// The button comes back as a fresh one at its start, which forgets that the player had hidden the
// pads.
void Obj_Button_Keypadgizle::show() {
    setPadGroupActive(world(), true);
    tiklanma = 0;
    image_index = 0;
    moveTo(shownY_);
    const View& view = world().view();
    destroy();
    world().create(kind(), view.x + bx, view.y + shownY_);
}

void Obj_Button_Keypadgizle::moveTo(double viewY) {
    by = viewY;
    fixToView(bx, by);
}

void Obj_Button_Keypadgizle::drawGui() {
    if (!nothingPlaced(yersecimi_, ozelguc_)) return;
    canvas().sprite(sprite_index, image_index, bx, by, image_xscale, image_yscale);
}

} // namespace kv
