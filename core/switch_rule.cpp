// The settings file's switch rule. See switch_rule.h.
#include "core/switch_rule.h"
#include "core/save.h"
#include "core/sound.h"

namespace kv {

namespace {

// The state of a switch lives twice, as a word in the settings file and as the caller's copy of
// it. A tap decides from the copy, writes the file, and changes the copy only once that has
// worked; pictures are chosen from the copy alone.
constexpr const char* kOn = "acik";
constexpr const char* kOff = "kapali";

constexpr double kLabelAbove = 70, kLabelHalfHeight = 20;

} // namespace

std::string readSwitch(World& world, SettingsKey key, std::string_view fallback) {
    return SettingsFile(world).text(key, fallback);
}

SwitchTurn tapSwitch(World& world, SettingsKey key, std::string& durum) {
    const bool on = durum == kOn;
    if (!on && durum != kOff) return SwitchTurn::None;
    SettingsFile settings(world);
    // A refused write skips this close() call, and durum is still unchanged here, so the copy
    // stays at its old word.
    if (!settings.setSwitch(key, !on) || !settings.close()) return SwitchTurn::None;
    durum = on ? kOff : kOn;
    return on ? SwitchTurn::Off : SwitchTurn::On;
}

void musicSwitchedOff(World& world) {
    if (Audio* audio = world.services().audio) audio->stopAll();
    rereadSoundSwitches(world);
}

void SwitchPictures::load(const Instance& self) {
    on = self.sprite("Spr_Anahtar_acik");
    off = self.sprite("Spr_Anahtar_kapali");
}

SpriteId SwitchPictures::of(const std::string& durum, SpriteId inert) const {
    return durum == kOn ? on : durum == kOff ? off : inert;
}

void drawSwitchLabel(Canvas& canvas, FontId font, double x, double y, double width,
                     const std::string& label) {
    // With y = 500 the centre is 430 and the box runs from 410 to 450.
    const double cy = y - kLabelAbove;
    TextStyle white;
    canvas.textInBox(font,
                     TextBox{x - width / 2, cy - kLabelHalfHeight, x + width / 2, cy + kLabelHalfHeight},
                     label, white);
}

FontId switchLabelFont(World& world) {
    return world.fonts().find("Fnt_ayarbuton");
}

} // namespace kv
