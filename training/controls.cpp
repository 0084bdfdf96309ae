// The training pad and the wave button. See controls.h.
#include "training/controls.h"
#include "battle/hud.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "training/camp.h"
#include "training/unit.h"

namespace kv {

namespace {

constexpr double kPadReach = 90; // a press this near on both axes asks for the unit
constexpr int kUnitLook = 65;    // the tank's level-1 look, pointing up on the pad
constexpr double kUnitLookAngle = 90, kUnitLookAlpha = 0.9;
constexpr double kPadDepth = 10; // under the unit being placed
constexpr double kButtonDepth = -20;

} // namespace

void registerTrainingControls(Game& game) {
    game.kinds().add<Obj_Cpad_Egitim>("Obj_Cpad_Egitim");
    game.kinds().add<Obj_Buton_Egitimdalga>("Obj_Buton_Egitimdalga");
}

// ---- the pad ----

void Obj_Cpad_Egitim::create() {
    pad_ = sprite("Sr_CPad");
    unitLook_ = world().sprites().byNumber(kUnitLook);
    if (unitLook_ == noSprite) throw std::runtime_error(kindName() + ": no sprite numbered 65");
    unitKind_ = world().kinds().of<Obj_Birim_Egitim>();
    depth = kPadDepth;
}

// No price and no refusal: the stage script makes the unit (once a visit).
void Obj_Cpad_Egitim::globalPress() {
    const TouchState& t = world().touch();
    if (!inSquare(t.x, t.y, x, y, kPadReach)) return;
    g()[gl::surec_yersecimi] = 1;
    if (Obj_Egitimkampi* camp = trainingCamp(world())) camp->istenilenbirim = unitKind_;
}

// At its place on the field, also while the unit is being placed.
void Obj_Cpad_Egitim::draw() {
    Canvas& c = canvas();
    c.sprite(pad_, 0, x, y);
    c.sprite(unitLook_, 0, x, y, 1, 1, kUnitLookAngle, colors::white, kUnitLookAlpha);
}

// ---- the wave button ----

void Obj_Buton_Egitimdalga::create() {
    sprite_index = sprite("Spr_Button_SonrakiDalga");
    image_speed = 1;
    depth = kButtonDepth;
    texts_.load(world());
    label_ = texts_.draw("ekamp_dalgayibaslat");
    font_ = world().fonts().byName("Fnt_Oyun_Dalga");
}

// One use: the release over it starts the wave and takes the button away.
void Obj_Buton_Egitimdalga::step() {
    if (!press.step(*this)) return;
    if (Obj_Egitimkampi* camp = trainingCamp(world())) camp->sondalgabaslat = 1;
    destroy();
}

void Obj_Buton_Egitimdalga::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
    TextStyle white;
    c.textInBox(font_, spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale),
                label_, white);
}

} // namespace kv
