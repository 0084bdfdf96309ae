// The battle camera `Obj_Kamera`: the HUD it creates when the battle room starts (in an order that
// matters: the pause button closes the pause menu created before it), the one-finger drag of the
// view, the battle music and the network check every 120 frames with its overlay.
#include "battle/camera.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/sound.h"

namespace kv {

namespace {

struct HudPlace {
    const char* kind;
    double x, y; // in the view
};

constexpr HudPlace kBattleHud[] = {
    {"Obj_Pausebutton_Anamenu", 352, 80},
    {"Obj_Pausebutton_Yenidenoyna", 215, 80},
    {"Obj_ayartablosu_hizli", 1630, 300},
    {"Obj_hizlianahtar_muzik", 1745, 250},
    {"Obj_hizlianahtar_ses", 1520, 250},
    {"Obj_hizlianahtar_otodalga", 1630, 450},
    {"Obj_Button_Durdur", 80, 80},
    {"Obj_Button_Onay", 205, 80},
    {"Obj_Copkovasi", 212, 236},
    {"Obj_Panel_oyunfooter", 1665, 55},
    {"Obj_Altin_gosterge", 1460, 63},
    {"Obj_Dalga", 1710, 63},
    {"Obj_Button_SonrakiDalga", 1660, 190},
    {"Obj_Panel_CPad", 960, 980},
    {"Obj_Button_Keypadgizle", 1830, 870},
    {"Obj_Cpad_1", 406, 980},
    {"Obj_Cpad_2", 615, 980},
    {"Obj_Cpad_3", 830, 980},
    {"Obj_Cpad_4", 1038, 980},
    {"Obj_Spad_1", 1265, 980},
    {"Obj_Spad_2", 1400, 980},
    {"Obj_Spad_3", 1535, 980},
};

constexpr int kNetworkCheckFrames = 120;
constexpr double kOverlaySpeed = 0.5; // frames of the overlay picture per step

// `Ses_Muzik_Savas1` to `Ses_Muzik_Savas3`, for m = 1 to 3.
int battleMusic(int m) {
    constexpr int tracks[] = {12, 18, 23};
    return tracks[m >= 1 && m <= 3 ? m - 1 : 0];
}

// The overlay, in the 1920 x 1080 view.
constexpr double kOverlayX = 960, kOverlayY = 540;
constexpr double kOverlayTextX = 960, kOverlayTextY = 700;
constexpr Color kOverlayTextColor{255, 160, 64};

} // namespace

void registerCamera(Game& game) {
    game.kinds().add<Obj_Kamera>("Obj_Kamera");
}

void Obj_Kamera::create() {
    g()["pinchengel"] = 0;
    drag_x = drag_y = 0;
    createHud();
    g()["surec_muzikcal"] = 1;
    m = rng().irandomRange(1, 3);
    texts.load(world());
    alarms[0] = kNetworkCheckFrames;
    aguyarisi = 0;
    sprite_index = sprite("Sr_aguyarisi");
    image_speed = 0;
}

void Obj_Kamera::createHud() {
    World& w = world();
    for (const HudPlace& h : kBattleHud)
        w.create(w.kinds().byName(h.kind), w.view().x + h.x, w.view().y + h.y);
}

void Obj_Kamera::step() {
    drag();
    startMusicWhenAsked();
}

// The room point touched first stays under the finger, as far as the room's edges allow. A touch
// whose press a control held (pads, coins, menus) never pans, even once the control lets go of it.
void Obj_Kamera::drag() {
    const TouchState& touch = world().touch();
    if (!touch.held) draggingTouch_ = false;
    if (g().get("pinchengel").num() != 0) return;
    View& view = world().view();
    if (touch.pressed) {
        drag_x = touch.x;
        drag_y = touch.y;
        draggingTouch_ = true;
    }
    if (touch.held && draggingTouch_) {
        view.x = drag_x - (touch.x - view.x);
        view.y = drag_y - (touch.y - view.y);
    }
    view.clampTo(world().room().width, world().room().height);
}

void Obj_Kamera::startMusicWhenAsked() {
    if (g().get("surec_muzikcal").num() != 1) return;
    if (Audio* audio = services().audio) audio->stopAll();
    requestSound(world(), battleMusic(m));
    g()["surec_muzikcal"] = 0;
}

void Obj_Kamera::alarm(int n) {
    if (n == 0) checkNetwork();
}

// The battle goes on without a connection; only the overlay tells.
void Obj_Kamera::checkNetwork() {
    alarms[0] = kNetworkCheckFrames;
    Device* device = services().device;
    if (device && !device->networkUp()) {
        aguyarisi = 1;
        image_speed = kOverlaySpeed;
    } else {
        aguyarisi = 0;
    }
}

void Obj_Kamera::drawGui() {
    if (aguyarisi != 1) return;
    Canvas& c = canvas();
    c.sprite(sprite_index, image_index, kOverlayX, kOverlayY);
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.color = kOverlayTextColor;
    c.text(world().fonts().find("Fnt_Oyun_Konsol"), kOverlayTextX, kOverlayTextY,
           texts.draw("oyun_aguyarisi"), style);
}

} // namespace kv
