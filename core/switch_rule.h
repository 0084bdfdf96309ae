// The rule of the settings file's on/off switches, one piece for the settings screen's switches and
// the pause menu's quick switches. A switch holds the word that its key held when the switch was
// made (`durum`): "acik" is on, "kapali" is off. A tap writes the other word to the key at once, the
// file opened and closed around the write, takes the new word and tells which way the switch
// turned, so that the switch can do what it does besides. Any other word leaves the switch inert:
// a tap writes nothing and turns nothing. A write that the file service refuses turns nothing
// either (the player is told once a run, core/save_notice.h), so a switch never shows a word that
// the file does not hold, which the sound controller and the next battle would read back.
#pragma once
#include "core/save_keys.h"
#include "engine/canvas.h"
#include "engine/world.h"
#include <string>
#include <string_view>

namespace kv {

enum class SwitchTurn { None, Off, On };

// The key's word, or `fallback` when the key is missing.
std::string readSwitch(World& world, SettingsKey key, std::string_view fallback);

// A tap on a switch holding `durum`: writes the other word, takes it into `durum` and tells the
// turn; None for an inert switch or a refused write, with the file and `durum` as they were.
SwitchTurn tapSwitch(World& world, SettingsKey key, std::string& durum);

// The music switches turned off: every sound stops at once, and the sound controller reads the
// switches again. Turned on, they only ask for the re-read: no music of their own.
void musicSwitchedOff(World& world);

// The two pictures of a switch: `Spr_Anahtar_acik` on, `Spr_Anahtar_kapali` off.
struct SwitchPictures {
    SpriteId on = noSprite, off = noSprite;
    void load(const Instance& self);
    // The picture of the word; `inert` for any other word.
    SpriteId of(const std::string& durum, SpriteId inert) const;
};

// A switch's label, white in `Fnt_ayarbuton`, centred 70 px above the switch at (x, y), in a box
// of the given width.
void drawSwitchLabel(Canvas& canvas, FontId font, double x, double y, double width, const std::string& label);
FontId switchLabelFont(World& world);

} // namespace kv
