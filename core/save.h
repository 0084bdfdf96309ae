// The two save files, through one typed access layer. Every access opens the file through its
// global path (`dy_ayarlar` for the settings, `dy_kayitlar` for the progress), does the reads and
// writes of one handler and closes it, as the game's rules ask.
//
// Settings values are plain text; switches are "acik" (on) and "kapali" (off). Progress values go
// through the number codec: base64 of the number's decimal text. A progress value that does not
// decode to a number reads as the reader's default.
#pragma once
#include "engine/ini.h"
#include "engine/world.h"
#include <optional>
#include <string>
#include <string_view>

namespace kv {

constexpr const char* kSettingsFileName = ".01nset101tiw.o10";
constexpr const char* kProgressFileName = ".00nset202tiw.o10";

// The number codec of the progress file.
std::string encodeNumber(double value);
std::optional<double> decodeNumber(std::string_view text);
// Decimal text of a saved number: whole numbers as plain digits, fractions with the digits kept
// (up to six after the point, trailing zeros removed).
std::string savedNumberText(double value);

// Whether either save file stands at its path but cannot be read (its permissions, a directory in
// its place). Such a file reads as empty and is never written.
bool saveFilesUnreadable(World& world);

class SettingsFile {
  public:
    explicit SettingsFile(World& world); // opens the file named by `dy_ayarlar`
    std::string text(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A switch is on exactly when its text is "acik".
    bool switchOn(std::string_view key, std::string_view fallback) const;
    bool has(std::string_view section, std::string_view key) const;
    // False when the text cannot be written (a line break in it): the file stays as it is.
    bool setText(std::string_view section, std::string_view key, std::string_view value);
    bool setSwitch(std::string_view key, bool on) { return setText("ayarlar", key, on ? "acik" : "kapali"); }
    bool close() { return file_.close(); }

  private:
    IniFile file_;
};

class ProgressFile {
  public:
    explicit ProgressFile(World& world); // opens the file named by `dy_kayitlar`
    double number(std::string_view section, std::string_view key, double fallback) const;
    bool setNumber(std::string_view section, std::string_view key, double value);
    // The decoded text as the game shows it ("" when missing or not decodable).
    std::string numberText(std::string_view section, std::string_view key) const;
    // The plain keys (the daily bonus).
    std::string plain(std::string_view section, std::string_view key, std::string_view fallback) const;
    // False when the text cannot be written (a line break in it): the file stays as it is.
    bool setPlain(std::string_view section, std::string_view key, std::string_view value);
    bool has(std::string_view section, std::string_view key) const;
    bool close() { return file_.close(); }

  private:
    IniFile file_;
};

} // namespace kv
