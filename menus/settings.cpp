// The settings screen. See settings.h.
//
// Sections: the switches' table · panels · switches · the countdown cycler ·
// language buttons · the feedback button · the room
#include "menus/settings.h"
#include "core/config.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "menus/register.h"
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace kv {

namespace {

// ---- the switches' table ----

constexpr double kPanelDepth = 100, kControlDepth = 0;

// A label is as wide as its control's column in menus/settings.txt, less a gap: the columns of the
// game panel and of the performance panel are as wide as their texts need.
constexpr double kHealthBarLabel = 400, kConsoleLabel = 330, kAutoWaveLabel = 250, kCountdownLabel = 240;
constexpr double kSoundLabel = 165, kEffectsLabel = 330, kVibrationLabel = 200, kNotificationLabel = 155;

// The direction is ignored because the new word is already stored when this runs:
// SettingsSwitch::step calls tapSwitch first, so a fresh read of the switches covers both turning
// on and turning off.
void soundSwitched(World& world, bool) {
    rereadSoundSwitches(world);
}
// Turning on takes the same path as the sound switch, while turning off has a call of its own, so
// the two directions are not mirror images.
void musicSwitched(World& world, bool on) {
    if (on)
        rereadSoundSwitches(world);
    else
        musicSwitchedOff(world);
}
// The global's name is a template argument, not a parameter, so each use is a plain function that
// fits the `turned` pointer with no state to carry. This one keeps the global as the number 1 or
// 0.
template <const GlobalName& flag> void flagSwitched(World& world, bool on) {
    world.globals()[flag] = on ? 1 : 0;
}
// Same scheme as flagSwitched, for globals that hold the settings file's own words instead of a
// number. A reader of such a global has to compare it with "acik", not with 1.
template <const GlobalName& word> void wordSwitched(World& world, bool on) {
    world.globals()[word] = on ? "acik" : "kapali";
}
// SettingsSwitch::step calls `turned` without testing it for null, so a row whose tap only writes
// its key still needs a function to point to.
void nothingMore(World&, bool) {}

struct SwitchRow {
    const char* kind;
    SettingsSwitchParams params;
};
// The third word of each row is what a missing key counts as: on for every switch but
// Obj_Ayaranahtar_oyun_otodalga, which starts off. Kind names are looked up exactly as spelled, so
// a name in the layout file must match its row letter for letter.
const SwitchRow kSwitches[] = {
    {"Obj_Anahtar_muzik", {save::Muzik, "acik", "ayarlar_tabloicerik_muzik", kSoundLabel, musicSwitched}},
    {"Obj_Anahtar_ses", {save::Ses, "acik", "ayarlar_tabloicerik_ses", kSoundLabel, soundSwitched}},
    {"Obj_Ayaranahtar_oyun_dusmanbari",
     {save::Oyun_dusmancanbari, "acik", "ayarlar_tabloicerik_oyun_dusmancanbari", kHealthBarLabel,
      flagSwitched<gl::ayarlar_oyun_dusmancanbari>}},
    {"Obj_Ayaranahtar_oyun_konsol",
     {save::Oyun_konsol, "acik", "ayarlar_tabloicerik_oyun_konsolmesajlari", kConsoleLabel,
      flagSwitched<gl::ayarlar_oyun_konsol>}},
    {"Obj_Ayaranahtar_oyun_otodalga",
     {save::Oyun_otodalga, "kapali", "ayarlar_tabloicerik_oyun_otodalga", kAutoWaveLabel, nothingMore}},
    {"Obj_Ayaranahtar_perf_efektler",
     {save::Performans_gorselefektler, "acik", "ayarlar_tabloicerik_perf_gorselefektler", kEffectsLabel,
      flagSwitched<gl::ayarlar_performans_gorselefektler>}},
    {"Obj_Ayaranahtar_titresim",
     {save::Performans_titresim, "acik", "ayarlar_tabloicerik_perf_titresim", kVibrationLabel,
      flagSwitched<gl::ayarlar_performans_titresim>}},
    {"Obj_Ayaranahtar_bildirim_onemli",
     {save::Bildirimler_onemli, "acik", "ayarlar_tabloicerik_bildirimler_onemli", kNotificationLabel,
      wordSwitched<gl::ayarlar_bildirimler_onemli>}},
    {"Obj_Ayaranahatar_bildirim_diger",
     {save::Bildirimler_diger, "acik", "ayarlar_tabloicerik_bildirimler_diger", kNotificationLabel,
      wordSwitched<gl::ayarlar_bildirimler_diger>}},
};

struct PanelRow {
    const char* kind;
    SettingsPanelParams params;
};
const PanelRow kPanels[] = {
    {"Obj_Ayartablosu_dil", {"Sr_ayartablosu_dil", "ayarlar_tablobaslik_dil"}},
    {"Obj_Ayartablosu_muzikses", {"Sr_ayartablosu_muzikses", "ayarlar_tablobaslik_muzikveses"}},
    {"Obj_Ayartablosu_Oyun", {"Sr_ayartablosu_oyun", "ayarlar_tablobaslik_oyun"}},
    {"Obj_Ayartablosu_performans", {"Sr_ayartablosu_performans", "ayarlar_tablobaslik_performans"}},
    {"Obj_Ayartablosu_bildirimler", {"Sr_ayartablosu_bildirimler", "ayarlar_tablobaslik_bildirimler"}},
    {"Obj_Ayartablosu_Geribildirim", {"Sr_ayartablosu_geribildirim", "ayarlar_tablobaslik_geribildirim"}},
};

struct LanguageRow {
    const char* kind;
    LanguageParams params;
};
const LanguageRow kLanguages[] = {
    {"Obj_Button_Dil_Tr", {"Türkçe", 1}},
    {"Obj_Button_Dil_En", {"English", 2}},
    {"Obj_Button_Dil_Rusca", {"Русский язык (Rusça)", 3}},
};

// The countdown's seconds in the order a tap goes through them; the frame of each is its place.
const char* const kCountdownCycle[] = {"0", "5", "10", "15"};

// Its place in the cycle, or -1 for a value outside it.
int countdownPlace(const std::string& seconds) {
    // The comparison is by text, since one side is a std::string: "10" gives place 2, while "05"
    // or an empty text matches nothing and gives -1.
    const auto* at = std::find(std::begin(kCountdownCycle), std::end(kCountdownCycle), seconds);
    return at == std::end(kCountdownCycle) ? -1 : static_cast<int>(at - std::begin(kCountdownCycle));
}

FontId font(World& world, const char* name) {
    return world.fonts().find(name);
}

TextBox boxAround(double cx, double cy, double width, double height) {
    return TextBox{cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
}

// A label written on the face of the instance's picture, white, not shrinking with the press.
void labelOnFace(const Instance& self, FontId font, const std::string& label) {
    TextStyle white;
    // The box comes from the sprite's data and the position alone. The instance's scale is not
    // passed on, which is why the label keeps its size when the picture is pressed.
    self.canvas().textInBox(font,
                            spriteTextRoom(self.world().sprites().info(self.sprite_index), self.x, self.y),
                            label, white, BoxedText{.padding = 4});
}

} // namespace

// ---- panels ----

void SettingsPanel::create() {
    sprite_index = sprite(params_.sprite);
    image_speed = 0;
    depth = kPanelDepth;
    texts.load(world());
}

// The picture's text face is its title band, whose middle stands 200 px above the position.
void SettingsPanel::draw() {
    Instance::draw();
    labelOnFace(*this, font(world(), "Fnt_menupanel"), texts.draw(params_.headingKey));
}

// ---- switches ----

void SettingsSwitch::create() {
    depth = kControlDepth;
    image_speed = 0;
    pictures_.load(*this);
    sprite_index = pictures_.off; // the look an inert switch keeps: every reader takes it for off
    texts.load(world());
    durum = readSwitch(world(), params_->key, params_->fallback);
    // The current picture goes in as the second argument and comes back for a word that is neither
    // "acik" nor "kapali", so the off picture has to be set before this call.
    sprite_index = pictures_.of(durum, sprite_index);
}

// A tap with no effect yields None and skips the row's function, so globals and sound change only
// when the switch really turned. The picture is chosen again on every step, tap or not, and so
// follows `durum` without a separate update.
void SettingsSwitch::step() {
    if (press.step(*this)) {
        const SwitchTurn turn = tapSwitch(world(), params_->key, durum);
        if (turn != SwitchTurn::None) params_->turned(world(), turn == SwitchTurn::On);
    }
    sprite_index = pictures_.of(durum, sprite_index);
}

void SettingsSwitch::draw() {
    // A switch shows its state by which sprite it uses, so the frame is always 0; the cycler below
    // does the opposite, with one sprite and a frame for each value.
    canvas().sprite(sprite_index, 0, x, y, image_xscale, image_yscale);
    drawSwitchLabel(canvas(), switchLabelFont(world()), x, y, params_->labelWidth,
                    texts.draw(params_->labelKey));
}

// ---- the countdown cycler ----

namespace {

constexpr double kCountdownTextDY = 70, kCountdownTextWidth = 220, kCountdownTextHeight = 40;

} // namespace

void Obj_Ayaranahtar_oyun_bzamani::create() {
    sprite_index = sprite("Sr_ayar_bzamani");
    // The frame stands for the stored value here, so it must not advance by itself.
    image_speed = 0;
    depth = kControlDepth;
    texts.load(world());
    durum = SettingsFile(world()).text(save::Oyun_bzamani, "10");
    // A missing key reads as "10" and shows frame 2. For a value outside the cycle, max turns the
    // -1 into a frame that exists, while `durum` keeps the odd value for the text.
    image_index = std::max(0, countdownPlace(durum));
}

void Obj_Ayaranahtar_oyun_bzamani::step() {
    if (!press.step(*this)) return;
    const int place = countdownPlace(durum);
    // Leaves before the settings file is opened, so an unknown value stays in it untouched.
    if (place < 0) return;
    SettingsFile settings(world());
    // The remainder closes the circle: "5" is at place 1 and gives place 2, "10"; "15" is at place
    // 3, and 4 % 4 leads back to place 0, "0".
    settings.setText(save::Oyun_bzamani, kCountdownCycle[(place + 1) % std::size(kCountdownCycle)]);
    // The file is closed before the re-creation because the new cycler opens it again in its
    // create().
    settings.close();
    world().recreate(*this); // the fresh cycler reads what the file now holds
}

void Obj_Ayaranahtar_oyun_bzamani::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
    const FontId labels = switchLabelFont(world());
    drawSwitchLabel(canvas(), labels, x, y, kCountdownLabel, texts.draw("ayarlar_tabloicerik_oyun_bzamani"));
    TextStyle white;
    // The seconds stand below the position: with y = 300 the box is centred on 370 and runs from
    // 350 to 390, 110 px to each side of x.
    canvas().textInBox(labels, boxAround(x, y + kCountdownTextDY, kCountdownTextWidth, kCountdownTextHeight),
                       durum + " " + texts.draw("ayarlar_tabloicerik_oyun_saniye"), white);
}

// ---- language buttons ----

LanguageButton::LanguageButton(LanguageParams p) : MenuButton(MenuButtonLook{"Sr_buton_dil"}), params_(p) {}

void LanguageButton::draw() {
    MenuButton::draw();
    labelOnFace(*this, switchLabelFont(world()), params_.name);
}

void LanguageButton::act() {
    SettingsFile settings(world());
    // Either failure ends the tap here, with the running language and the room left as they were.
    // If setText fails, close() is not called explicitly.
    if (!settings.setText(save::Dil, std::to_string(params_.language)) || !settings.close()) return;
    // Set before the restart, so that the pieces made anew already find the new language.
    g()[gl::mevcutdil] = params_.language;
    world().restartRoom();
}

// ---- the feedback button ----

namespace {

// With these numbers the hint's box reaches from 245 px to 75 px above the button's position and
// 200 px to each side.
constexpr double kHintAbove = 160, kHintWidth = 400, kHintHeight = 170;

} // namespace

Obj_Buton_Geribildirim::Obj_Buton_Geribildirim() : MenuButton(MenuButtonLook{"Sr_buton_geribildirim"}) {}

void Obj_Buton_Geribildirim::create() {
    MenuButton::create();
    texts.load(world());
}

void Obj_Buton_Geribildirim::draw() {
    MenuButton::draw();
    labelOnFace(*this, switchLabelFont(world()), texts.draw("ayarlar_geribildirim_buton"));
    TextStyle white;
    canvas().textInBox(font(world(), "Fnt_ayartablo_geribildirim"),
                       boxAround(x, y - kHintAbove, kHintWidth, kHintHeight),
                       texts.draw("ayarlar_tabloicerik_geribildirim"), white);
}

void Obj_Buton_Geribildirim::act() {
    // Where there is no web service the tap does nothing. The address is looked up at the tap, not
    // when the button is made.
    if (Web* web = services().web) web->openUrl(gameOf(world()).config().get(setting::feedbackUrl));
}

// ---- the room ----

namespace {

// The screen's pieces in their order, from the layout file: `KIND X Y` a line.
std::vector<Placement> settingsPieces(Game& game) {
    // Any bad line stops the whole screen with an exception that names the file and line, rather
    // than leaving out a piece silently.
    const std::string file = joinPath(game.options().assetsDir, kSettingsLayoutFile);
    std::vector<Placement> pieces;
    for (const MenuScreenPiece& piece :
         parseMenuScreenPieces(readDataFile(file, "the settings screen's layout"), file)) {
        const std::string where = file + ":" + std::to_string(piece.line) + ": ";
        // A Placement carries just a kind and a position, so a piece's room conditions would be
        // lost here; they are refused instead.
        if (!piece.onlyIn.empty() || !piece.notIn.empty())
            throw std::runtime_error(where + "the settings screen's pieces stand in its room only");
        // Finds only kinds that are already registered, so registerSettings has to run before
        // registerSettingsRoom.
        const Kind kind = game.kinds().find(piece.kind);
        if (!kind.valid()) throw std::runtime_error(where + "unknown kind " + piece.kind);
        pieces.push_back(Placement{kind, piece.x, piece.y});
    }
    return pieces;
}

} // namespace

void registerSettings(Game& game) {
    KindTable& kinds = game.kinds();
    for (const PanelRow& row : kPanels) kinds.add<SettingsPanel>(row.kind, row.params);
    // Switches get the address of their row, not a copy as the panels and language buttons do.
    // That holds because kSwitches is static and outlives every instance; a temporary row would
    // leave the pointer dangling.
    for (const SwitchRow& row : kSwitches) kinds.add<SettingsSwitch>(row.kind, &row.params);
    kinds.add<Obj_Ayaranahtar_oyun_bzamani>("Obj_Ayaranahtar_oyun_bzamani");
    for (const LanguageRow& row : kLanguages) kinds.add<LanguageButton>(row.kind, row.params);
    kinds.add<Obj_Buton_Geribildirim>("Obj_Buton_Geribildirim");
}

void registerSettingsRoom(Game& game) {
    MenuScreen screen;
    screen.room = room::Rm_Ayarlar;
    screen.pieces = settingsPieces(game);
    game.rooms().add(menuScreenRoom(std::move(screen)));
}

} // namespace kv
