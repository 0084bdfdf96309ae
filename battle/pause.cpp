// The pause button, the pause menu with its questions and quick switches, and the endless run's end
// button. See pause.h.
//
// Sections: pausing and resuming · the pause menu's buttons · quick settings · the end button
#include "battle/pause.h"
#include "battle/base.h"
#include "battle/obstacles.h"
#include "battle/pad_panel.h"
#include "battle/unit_menu.h"
#include "battle/waves.h"
#include "core/ads.h"
#include "core/card_start.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"

namespace kv {

namespace {

constexpr double kButtonBox = 110, kSwitchBox = 160;

// The pause text stands 350 px right of and below the pause button, on a dark plate.
constexpr double kPausedTextOffset = 350, kPausedTextHalfWidth = 300, kPausedTextHalfHeight = 110;
constexpr BoxedText kPausedPlate{.padding = 12, .plateAlpha = 0.45};

constexpr double kPanelTitleAbove = 200, kPanelTitleHalfWidth = 205, kPanelTitleHalfHeight = 26;
constexpr BoxedText kPanelTitleFit{.padding = 4};
constexpr double kSwitchLabelAbove = 70, kSwitchLabelHalfWidth = 105, kSwitchLabelHalfHeight = 20;

bool ask(World& world, const std::string& text) {
    Dialogs* dialogs = world.services().dialogs;
    return dialogs && dialogs->question(text);
}

bool endless(World& world) {
    return world.globals().numOrZero(gl::oyunmodu_sonsuzluk) == 1;
}

// The pause menu; in an endless run without the restart (see showPauseMenu).
void showPauseMenu(World& world, bool on) {
    world.setActiveAll<PauseMenuPicture>(on);
    if (on && endless(world))
        world.eachLive<PauseMenuButton>([](PauseMenuButton& b) {
            if (b.kindName() == "Obj_Pausebutton_Yenidenoyna") b.setActive(false);
        });
}

TextBox boxAround(double cx, double cy, double halfWidth, double halfHeight) {
    return TextBox{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

} // namespace

// ---- pausing and resuming ----

void Obj_Button_Durdur::create() {
    ScreenPicture::create();
    texts.load(world());
    setBoxMask(kButtonBox, kButtonBox);
    dondurma = 0;
    image_index = 0;
    font_ = world().fonts().find("Fnt_Oyun_pausetext");
    pausedText_ = texts.draw("pausemenu_durduruldu");
    showPauseMenu(world(), false);
}

// Once the room is being left (the battle's end, the main menu, a restart), a tap changes nothing:
// a pause then would outlast the room, with its banner shown and every sound held.
void Obj_Button_Durdur::step() {
    if (!button_.step(*this) || leavingRoom(world())) return;
    if (dondurma == 0)
        pause();
    else
        resume();
}

void Obj_Button_Durdur::pause() {
    World& w = world();
    if (Audio* audio = services().audio) audio->pauseAll();
    w.deactivateAll(this);
    w.setParticleSystemsActive(false); // blasts and smoke wait with the battle
    showPauseMenu(w, true);
    w.setActiveAll<Obj_odakontrol>(true);
    w.setActiveAll<Obj_Seskontrol>(true);
    reklamkontrol(w, "bannergoster");
    dondurma = 1;
    image_index = 1;
    w.background(0).visible = false;
    w.background(1).visible = true;
}

// Menus that were open lose their buttons and close by their own rules; the wave controller offers
// its next-wave button again on its next frame; the pads stay hidden when they were.
void Obj_Button_Durdur::resume() {
    World& w = world();
    reklamkontrol(w, "bannergizle");
    w.activateAll();
    w.setParticleSystemsActive(true);
    if (Audio* audio = services().audio) audio->resumeAll();
    w.setActiveAll<Obj_Button_SonrakiDalga>(false);
    w.setActiveAll<UnitMenuButton>(false);
    w.setActiveAll<Obj_hudbuton_engeltemizle>(false);
    showPauseMenu(w, false);
    if (const auto* toggle = w.first<Obj_Button_Keypadgizle>(); toggle && toggle->tiklanma == 1)
        setPadGroupActive(w, false);
    dondurma = 0;
    image_index = 0;
    w.background(0).visible = true;
    w.background(1).visible = false;
}

void Obj_Button_Durdur::drawGui() {
    ScreenPicture::drawGui();
    if (dondurma != 1) return;
    TextStyle white;
    canvas().textInBox(font_,
                       boxAround(view_offset_x + kPausedTextOffset, view_offset_y + kPausedTextOffset,
                                 kPausedTextHalfWidth, kPausedTextHalfHeight),
                       pausedText_, white, kPausedPlate);
}

// ---- the pause menu's buttons ----

void PauseMenuButton::create() {
    ScreenPicture::create();
    texts.load(world());
    setBoxMask(kButtonBox, kButtonBox);
}

void PauseMenuButton::step() {
    if (!button_.step(*this)) return;
    if (action_ == Action::Restart)
        restart();
    else
        toMainMenu();
}

// The level's card starts the level again on its next frame, as a tap on it would.
void PauseMenuButton::restart() {
    World& w = world();
    if (!ask(w, texts["pausebutton_yenidenoyna"])) return;
    if (!startCardNamedBy(w, gl::gorevkutusu, x, y)) return;
    reklamkontrol(w, "gecisgoster");
    reklamkontrol(w, "bannergizle");
}

// The battle ends without stars, statistics or end screen; the paused sounds stay paused until the
// next stop of all sound.
void PauseMenuButton::toMainMenu() {
    World& w = world();
    if (!ask(w, texts["pusebutton_anamenu"])) return;
    if (auto* pauseButton = w.firstLive<Obj_Button_Durdur>()) pauseButton->dondurma = 0;
    reklamkontrol(w, "gecisgoster");
    requestRoom(w, room::Rm_Profil);
    reklamkontrol(w, "bannergizle");
}

void PauseMenuButton::drawGui() {
    ScreenPicture::drawGui();
}

// ---- quick settings ----

void Obj_ayartablosu_hizli::create() {
    ScreenPicture::create();
    texts.load(world());
    font_ = world().fonts().find("Fnt_menupanel");
    title_ = texts.draw("pausemenu_hizliayarlar");
}

void Obj_ayartablosu_hizli::drawGui() {
    ScreenPicture::drawGui();
    TextStyle white;
    canvas().textInBox(font_,
                       boxAround(view_offset_x, view_offset_y - kPanelTitleAbove, kPanelTitleHalfWidth,
                                 kPanelTitleHalfHeight),
                       title_, white, kPanelTitleFit);
}

namespace {

void musicOff(World& world) {
    if (Audio* audio = world.services().audio) audio->stopAll();
    rereadSoundSwitches(world);
}

// The camera, deactivated while paused, starts the battle's track from its beginning on resuming.
void musicOn(World& world) {
    rereadSoundSwitches(world);
    world.globals()[gl::surec_muzikcal] = 1;
}

void autoWavesOff(World& world) {
    world.globals()[gl::ayarlar_otodalga] = 0;
}

void autoWavesOn(World& world) {
    world.globals()[gl::ayarlar_otodalga] = 1;
}

const QuickSwitchParams kSwitches[] = {
    {"Obj_hizlianahtar_muzik", save::Muzik, "ayarlar_tabloicerik_muzik", musicOff, musicOn},
    {"Obj_hizlianahtar_ses", save::Ses, "ayarlar_tabloicerik_ses", rereadSoundSwitches, rereadSoundSwitches},
    {"Obj_hizlianahtar_otodalga", save::Oyun_otodalga, "pausemenu_otodalga", autoWavesOff, autoWavesOn},
};

} // namespace

const QuickSwitchParams* quickSwitchParams(std::string_view kind) {
    for (const QuickSwitchParams& p : kSwitches)
        if (kind == p.kind) return &p;
    return nullptr;
}

void QuickSwitch::create() {
    ScreenPicture::create();
    texts.load(world());
    setBoxMask(kSwitchBox, kSwitchBox);
    on_ = sprite("Spr_Anahtar_acik");
    off_ = sprite("Spr_Anahtar_kapali");
    font_ = world().fonts().find("Fnt_ayarbuton");
    label_ = texts.draw(params_->label);
    durum = SettingsFile(world()).text(params_->key, "acik");
}

void QuickSwitch::step() {
    if (!button_.step(*this)) return;
    const bool on = durum == "acik";
    if (!on && durum != "kapali") return;
    SettingsFile settings(world());
    settings.setSwitch(params_->key, !on);
    settings.close();
    durum = on ? "kapali" : "acik";
    (on ? params_->turnedOff : params_->turnedOn)(world());
}

void QuickSwitch::drawGui() {
    const SpriteId look = durum == "acik" ? on_ : durum == "kapali" ? off_ : noSprite;
    if (look != noSprite) canvas().sprite(look, 0, view_offset_x, view_offset_y, image_xscale, image_yscale);
    TextStyle white;
    canvas().textInBox(font_,
                       boxAround(view_offset_x, view_offset_y - kSwitchLabelAbove, kSwitchLabelHalfWidth,
                                 kSwitchLabelHalfHeight),
                       label_, white);
}

// ---- the end button ----

void Obj_Button_Onay::create() {
    ScreenPicture::create();
    texts.load(world());
    setBoxMask(kButtonBox, kButtonBox);
    if (!endless(world())) destroy();
}

bool Obj_Button_Onay::offered() const {
    return g().num(gl::dalga) > 2;
}

void Obj_Button_Onay::step() {
    if (!button_.step(*this) || !offered()) return;
    if (!ask(world(), texts["modlar_onay"])) return;
    if (auto* footer = world().first<Obj_Panel_oyunfooter>()) footer->oyunsonuonayi = 1;
}

void Obj_Button_Onay::drawGui() {
    if (offered()) ScreenPicture::drawGui();
}

} // namespace kv
