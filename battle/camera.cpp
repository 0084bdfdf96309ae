// The battle camera `Obj_Kamera`: the HUD it creates when the battle room starts (the pieces of
// battle/hud.txt in its order, which matters: the pause button closes the pause menu created before
// it), the one-finger drag of the view, the battle music and the network check every 120 frames
// with its overlay.
#include "battle/camera.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"

namespace kv {

namespace {

constexpr int kNetworkCheckFrames = 120;
constexpr double kOverlaySpeed = 0.5; // frames of the overlay picture per step

// `Ses_Muzik_Savas1` to `Ses_Muzik_Savas3`, for m = 1 to 3.
int battleMusic(int m) {
    constexpr int tracks[] = {12, 18, 23};
    return tracks[m >= 1 && m <= 3 ? m - 1 : 0];
}

// The overlay, in the 1920 x 1080 view: above the band the console's messages rise through (the
// start countdown among them), its text on a dark plate so that it reads over any ground. It is
// drawn in front of every HUD piece; only the fader's overlay covers it.
constexpr double kOverlayX = 960, kOverlayY = 290;
constexpr TextBox kOverlayTextBand{560, 420, 1360, 480};
constexpr BoxedText kOverlayPlate{.padding = 8, .plateAlpha = 0.7};
constexpr Color kOverlayTextColor{255, 160, 64};
constexpr double kOverlayDepth = -1e6;

} // namespace

void registerCamera(Game& game, std::shared_ptr<const HudTable> hud) {
    game.kinds().add<Obj_Kamera>("Obj_Kamera", std::move(hud));
}

void Obj_Kamera::create() {
    g()[gl::pinchengel] = 0;
    drag.drag_x = drag.drag_y = 0;
    createHud();
    g()[gl::surec_muzikcal] = 1;
    m = rng().irandomRange(1, 3);
    texts.load(world());
    alarms[0] = kNetworkCheckFrames;
    aguyarisi = 0;
    sprite_index = sprite("Sr_aguyarisi");
    image_speed = 0;
    depth = kOverlayDepth;
}

void Obj_Kamera::createHud() {
    World& w = world();
    for (const HudRow& piece : *hud_) w.create(piece.kind, w.view().x + piece.x, w.view().y + piece.y);
}

// A touch whose press a control held (pads, coins, menus) never pans, even once the control lets
// go of it.
void Obj_Kamera::step() {
    drag.step(world(), g().get(gl::pinchengel).num() == 0);
    startMusicWhenAsked();
}

void Obj_Kamera::startMusicWhenAsked() {
    if (g().get(gl::surec_muzikcal).num() != 1) return;
    if (Audio* audio = services().audio) audio->stopAll();
    requestSound(world(), battleMusic(m));
    g()[gl::surec_muzikcal] = 0;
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
    style.color = kOverlayTextColor;
    c.textInBox(world().fonts().find("Fnt_Oyun_Konsol"), kOverlayTextBand, texts.draw("oyun_aguyarisi"),
                style, kOverlayPlate);
}

} // namespace kv
