// The start-up loader `Obj_Yukleyici`: the first code of every run and of every return to the
// loader room. It sets the save-file paths, makes sure the sound controller and the fader exist,
// tells the player once a run when a save file cannot be read, sends a first run (no first-run
// marker) to `SRm_ilkgiris`, and otherwise reads the language, switches the date functions to
// UTC, insists on a network connection, starts the sound, logs into the games service, reads the
// switches, starts the ads and from its 51st step asks the fader for the main menu. It also draws
// the loading screen: logo, progress bar and spinner.
#include "core/loader.h"
#include "core/ads.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/save_notice.h"
#include "core/sound.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr double kCounterStep = 0.08;
constexpr double kHandOverAt = 4; // the counter must be above it: the 51st step
// Fifty steps of 0.08 add up to a hair above 4; the counter means "after 50 steps it is 4".
constexpr double kCounterSlack = 1e-9;

// Loading screen layout (1920 x 1080).
constexpr double kLogoX = 960, kLogoY = 430;
constexpr double kBarX = 960, kBarY = 820;
constexpr double kTroughHalfLength = 432; // the bar's trough, inside its steel edge, is 864 long
constexpr double kSpinnerGap = 70;        // from the bar's right end to the spinner's centre
constexpr double kSpinnerSpeed = 0.5;     // frames of the spinner per step

} // namespace

void registerLoaderKind(Game& game) {
    game.kinds().add<Obj_Yukleyici>("Obj_Yukleyici");
}

void Obj_Yukleyici::create() {
    logo_ = sprite("Spr_Logo");
    bar_ = sprite("Spr_Loading_bar");
    fill_ = sprite("Spr_Loading_fill");
    spinner_ = sprite("Spr_Loading_spinner");

    yuzde = 0;
    yukleme = 0;
    setSavePaths();
    if (ensureServiceObjects()) warnOfUnreadableSave(); // the first pass of the run
    if (firstRun()) return;

    {
        SettingsFile settings(world());
        g()[gl::mevcutdil] = settings.text(save::Dil, "2");
        settings.close();
    }
    if (!world().calendar().utc()) world().calendar().setUtc(true);
    warnWithoutNetwork();
    startSound();
    g()[gl::nickname] = std::string();
    if (GamesService* games = services().games)
        if (!games->loggedIn()) games->login();
    readSoundSwitches();
    yukleme = 1;
    initAds(world());
}

void Obj_Yukleyici::setSavePaths() {
    const std::string dir = services().files ? services().files->dataDir() : std::string();
    g()[gl::dy_ayarlar] = dir + kSettingsFileName;
    g()[gl::dy_kayitlar] = dir + kProgressFileName;
}

// Both read or use the save files, so they come right after the paths; both are persistent, so
// a later pass through this room finds them and adds none. True when this pass made them.
bool Obj_Yukleyici::ensureServiceObjects() {
    // A deactivated one still counts as existing.
    const bool madeNow = !world().firstLive<Obj_Seskontrol>();
    if (madeNow) world().create<Obj_Seskontrol>(0, 0);
    if (!world().firstLive<Obj_odakontrol>()) world().create<Obj_odakontrol>(0, 0);
    return madeNow;
}

// A save file the game cannot read stays as it is (the file store refuses to write over it) and
// the game goes on with defaults; the player is told once a run which file it is and where, in the
// saved language or, when the settings cannot be read, in the one the first run picks by region.
void Obj_Yukleyici::warnOfUnreadableSave() {
    Dialogs* dialogs = services().dialogs;
    const std::vector<std::string> unreadable = unreadableSaveFiles(world());
    if (!dialogs || unreadable.empty()) return;
    {
        SettingsFile settings(world());
        const bool turkish = services().device && services().device->region() == "TR";
        g()[gl::mevcutdil] = settings.text(save::Dil, turkish ? "1" : "2");
    }
    dialogs->message(saveFilesMessage(world(), "yukleyici_kayitokunamadi", unreadable));
}

bool Obj_Yukleyici::firstRun() {
    SettingsFile settings(world());
    const bool marked = settings.has(save::ilkgiris);
    settings.close();
    if (marked) return false;
    world().gotoRoom(room::SRm_ilkgiris);
    return true;
}

// The room starts again after this frame and its loader asks again, once per pass, until the
// connection is back. The rest of the start still runs in this pass.
void Obj_Yukleyici::warnWithoutNetwork() {
    backToLoaderWithoutNetwork(world(), texts, "yukleyici_aguyarisi");
}

void Obj_Yukleyici::startSound() {
    if (Audio* audio = services().audio) audio->stopAll();
    requestSound(world(), snd::Ses_Acilis);
}

// With music on, the loading tune replaces the start sound before the controller has played it.
void Obj_Yukleyici::readSoundSwitches() {
    SettingsFile settings(world());
    const bool music = settings.switchOn(save::Muzik, "acik");
    const bool sound = settings.switchOn(save::Ses, "acik");
    settings.close();
    g()[gl::ayarlar_muzik] = music ? 1 : 0;
    if (music) requestSound(world(), snd::Ses_Yukleme);
    g()[gl::ayarlar_ses] = sound ? 1 : 0;
}

void Obj_Yukleyici::step() {
    yuzde += kCounterStep;
    if (yuzde > kHandOverAt + kCounterSlack && yukleme == 1) requestRoom(world(), room::Rm_Profil);
}

void Obj_Yukleyici::asyncAnswer(const AsyncAnswer& answer) {
    if (answer.source != "games" || answer.field("id").str() != kPlayerInfoAnswer) return;
    auto name = answer.fields.find("name");
    if (name != answer.fields.end()) g()[gl::nickname] = name->second.str();
}

double Obj_Yukleyici::progress() const {
    return std::clamp(yuzde / kHandOverAt, 0.0, 1.0);
}

void Obj_Yukleyici::draw() {
    Canvas& c = canvas();
    const SpriteTable& sprites = world().sprites();
    c.sprite(logo_, 0, kLogoX, kLogoY);
    c.sprite(bar_, 0, kBarX, kBarY);
    // The fill's origin is its left centre: it grows from the left end of the bar's trough.
    const SpriteInfo& bar = sprites.info(bar_);
    const double barRight = kBarX - bar.originX + bar.width;
    c.sprite(fill_, 0, kBarX - kTroughHalfLength, kBarY, progress(), 1);
    const double spinnerX = barRight + kSpinnerGap;
    const double frames = sprites.info(spinner_).frames;
    c.sprite(spinner_, std::fmod(image_index * kSpinnerSpeed, frames), spinnerX, kBarY);
}

} // namespace kv
