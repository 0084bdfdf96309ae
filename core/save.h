// The two save files, through one typed access layer. Every access opens the file through its
// global path (`dy_ayarlar` for the settings, `dy_kayitlar` for the progress), does the reads and
// writes of one handler and closes it, as the game's rules ask.
//
// Settings values are plain text; switches are "acik" (on) and "kapali" (off). Progress values go
// through the number codec: base64 of the number's decimal text. A progress value that does not
// decode to a number reads as the reader's default.
//
// A file whose write the store refuses (a full disk, a data directory that cannot be written)
// keeps its last good contents, and the player is told once a run (core/save_notice.h).
#pragma once
#include "core/save_keys.h"
#include "engine/ini.h"
#include "engine/world.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

constexpr const char* kSettingsFileName = ".01nset101tiw.o10";
constexpr const char* kProgressFileName = ".00nset202tiw.o10";

// The number codec of the progress file.
std::string encodeNumber(double value);
std::optional<double> decodeNumber(std::string_view text);
// Decimal text of a saved number: whole numbers as plain digits, fractions with the digits kept
// (up to six after the point, trailing zeros removed).
std::string savedNumberText(double value);

// The paths of the save files that stand but cannot be read (their permissions, a directory or
// anything else but a regular file in their place). Such a file reads as empty and is never written.
std::vector<std::string> unreadableSaveFiles(World& world);

// Game code names each key through core/save_keys.h; the forms that take the section and the
// key as texts are for tests.
class SettingsFile {
  public:
    explicit SettingsFile(World& world); // opens the file named by `dy_ayarlar`
    ~SettingsFile();                     // closes it
    std::string text(SettingsKey key, std::string_view fallback) const {
        return text(key.section, key.name, fallback);
    }
    // A switch is on exactly when its text is "acik".
    bool switchOn(SettingsKey key, std::string_view fallback) const;
    bool has(SettingsKey key) const { return has(key.section, key.name); }
    // False when the text cannot be written (a line break in it): the file stays as it is.
    bool setText(SettingsKey key, std::string_view value) { return setText(key.section, key.name, value); }
    bool setSwitch(SettingsKey key, bool on) { return setText(key, on ? "acik" : "kapali"); }
    // Writes what changed; false when it could not be written (the file keeps what it held).
    bool close();

    // The same by texts; a switch is in "ayarlar".
    std::string text(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool switchOn(std::string_view key, std::string_view fallback) const;
    bool has(std::string_view section, std::string_view key) const;
    bool setText(std::string_view section, std::string_view key, std::string_view value);
    bool setSwitch(std::string_view key, bool on) { return setSwitch(SettingsKey{save::ayarlar, key}, on); }

  private:
    World& world_;
    IniFile file_;
};

class ProgressFile {
  public:
    explicit ProgressFile(World& world); // opens the file named by `dy_kayitlar`
    ~ProgressFile();                     // closes it
    double number(ProgressKey key, double fallback) const { return number(key.section, key.name, fallback); }
    bool setNumber(ProgressKey key, double value) { return setNumber(key.section, key.name, value); }
    // The decoded text as the game shows it ("" when missing or not decodable).
    std::string numberText(ProgressKey key) const { return numberText(key.section, key.name); }
    // The plain keys (the daily bonus).
    std::string plain(ProgressKey key, std::string_view fallback) const {
        return plain(key.section, key.name, fallback);
    }
    // False when the text cannot be written (a line break in it): the file stays as it is.
    bool setPlain(ProgressKey key, std::string_view value) { return setPlain(key.section, key.name, value); }
    bool has(ProgressKey key) const { return has(key.section, key.name); }
    // Writes what changed; false when it could not be written (the file keeps what it held).
    bool close();

    // The same by texts.
    double number(std::string_view section, std::string_view key, double fallback) const;
    bool setNumber(std::string_view section, std::string_view key, double value);
    std::string numberText(std::string_view section, std::string_view key) const;
    std::string plain(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool setPlain(std::string_view section, std::string_view key, std::string_view value);
    bool has(std::string_view section, std::string_view key) const;

  private:
    World& world_;
    IniFile file_;
};

} // namespace kv
