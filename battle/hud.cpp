// The HUD stand-ins: one screen-fixed picture class, registered once per HUD kind with its look,
// and the three placement systems placed in every battle room, which do nothing yet.
#include "battle/hud.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {

struct HudKind {
    const char* name;
    HudLook look;
};

constexpr HudKind kHudKinds[] = {
    {"Obj_Pausebutton_Anamenu", {"Sr_buton_anamenu"}},
    {"Obj_Pausebutton_Yenidenoyna", {"Sr_buton_yenidenbaslat"}},
    {"Obj_ayartablosu_hizli", {"Sr_ayartablosu_tek", 0, 1.2}},
    {"Obj_hizlianahtar_muzik", {"Spr_Anahtar_acik"}},
    {"Obj_hizlianahtar_ses", {"Spr_Anahtar_acik"}},
    {"Obj_hizlianahtar_otodalga", {"Spr_Anahtar_acik"}},
    {"Obj_Copkovasi", {"Spr_CopKovasi"}},
    {"Obj_Altin_gosterge", {"Sr_altin_gosterge"}},
    {"Obj_Panel_CPad", {"Sr_Panel_CPad"}},
    {"Obj_Button_Keypadgizle", {"Sr_buton_keypadgizle"}},
    {"Obj_Cpad_1", {"Sr_CPad"}},
    {"Obj_Cpad_2", {"Sr_CPad"}},
    {"Obj_Cpad_3", {"Sr_CPad"}},
    {"Obj_Cpad_4", {"Sr_CPad"}},
    {"Obj_Spad_1", {"Sr_SPad"}},
    {"Obj_Spad_2", {"Sr_SPad"}},
    {"Obj_Spad_3", {"Sr_SPad"}},
};

// Placed in every battle room; nothing to show.
class RoomSystem : public Instance {
  public:
    bool draws() const override { return false; }
};

constexpr const char* kRoomSystems[] = {"Obj_Sistem_Konuslandirma", "Obj_Sistem_Ozelguc", "Obj_Ozelesyalar"};

} // namespace

void registerHud(Game& game) {
    KindTable& kinds = game.kinds();
    for (const HudKind& k : kHudKinds) kinds.add<ScreenPicture>(k.name, k.look);
    kinds.add<Obj_Button_Durdur>("Obj_Button_Durdur");
    kinds.add<Obj_Button_Onay>("Obj_Button_Onay");
    for (const char* name : kRoomSystems) kinds.add<RoomSystem>(name);
}

void fixAtViewPlace(Instance& instance) {
    const View& view = instance.world().view();
    instance.fixToView(instance.x - view.x, instance.y - view.y);
}

void ScreenPicture::create() {
    fixAtViewPlace(*this);
    if (look_.sprite) sprite_index = sprite(look_.sprite);
    image_index = look_.frame;
    image_speed = 0;
    image_xscale = look_.xscale;
}

void ScreenPicture::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y, image_xscale, image_yscale,
                    image_angle, image_blend, image_alpha);
}

Obj_Button_Durdur::Obj_Button_Durdur() : ScreenPicture(HudLook{"Sr_buton_durdur"}) {}

void Obj_Button_Durdur::create() {
    ScreenPicture::create();
    for (const char* name : kPauseMenuKinds)
        world().each(world().kinds().byName(name), [](Instance& i) { i.setActive(false); });
}

Obj_Button_Onay::Obj_Button_Onay() : ScreenPicture(HudLook{"Sr_buton_onay"}) {}

void Obj_Button_Onay::create() {
    ScreenPicture::create();
    if (g().get("oyunmodu_sonsuzluk").num() != 1) destroy();
}

} // namespace kv
