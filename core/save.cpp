// The save layer: the settings file and the progress file, opened through their global paths,
// and the number codec of the progress file (base64 of the number's decimal text).
//
// Nothing here fails loudly: a missing, unreadable or garbled file reads as a file without keys,
// a value that does not decode reads as the reader's default, and a failed write leaves the file
// on disk as it was. A write the store refuses is the one failure the player hears of (once a run,
// core/save_notice.h): progress is being lost.
#include "core/save.h"
#include "core/globals_names.h"
#include "core/save_notice.h"
#include "engine/base64.h"
#include "engine/value.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kv {

namespace {

// Stands in for the data directory before the save-file paths are set (or without a file
// service): it reads nothing and writes nothing.
class NoFiles : public FileStore {
  public:
    std::string dataDir() const override { return ""; }
    bool read(const std::string&, std::string& out) override {
        out.clear();
        return false;
    }
    bool exists(const std::string&) override { return false; }
    bool write(const std::string&, const std::string&) override { return false; }
};

// Whether the file has a place: a file service and its path set.
bool hasPlace(World& world, GlobalName pathGlobal) {
    return world.services().files && world.globals().has(pathGlobal) &&
           !world.globals().str(pathGlobal).empty();
}

FileStore& storeOf(World& world, GlobalName pathGlobal) {
    static NoFiles none;
    return hasPlace(world, pathGlobal) ? *world.services().files : none;
}

std::string pathOf(World& world, GlobalName pathGlobal) {
    return world.globals().has(pathGlobal) ? world.globals().str(pathGlobal) : std::string();
}

// The decoded text of a progress value, when it is a number.
std::optional<std::string> decodedNumberText(std::string_view stored) {
    std::optional<std::string> text = base64Decode(stored);
    double ignored = 0;
    if (!text || !parseNumber(*text, ignored)) return std::nullopt;
    return text;
}

std::string trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

// ---- the number codec ----

std::string savedNumberText(double value) {
    if (!std::isfinite(value)) return numberText(value);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    // Trailing zeros of the fraction go, and the point with them when nothing is left after it.
    std::size_t length = std::strlen(buf);
    while (length > 0 && buf[length - 1] == '0') --length;
    if (length > 0 && buf[length - 1] == '.') --length;
    const std::string_view text(buf, length);
    return text == "-0" ? std::string("0") : std::string(text);
}

std::string encodeNumber(double value) {
    return base64Encode(savedNumberText(value));
}

std::optional<double> decodeNumber(std::string_view text) {
    std::optional<std::string> decoded = base64Decode(text);
    double value = 0;
    if (!decoded || !parseNumber(*decoded, value)) return std::nullopt;
    return value;
}

// ---- both files ----

std::vector<std::string> unreadableSaveFiles(World& world) {
    std::vector<std::string> paths;
    for (GlobalName path : {gl::dy_ayarlar, gl::dy_kayitlar}) {
        FileStore& store = storeOf(world, path);
        std::string ignored;
        if (store.exists(pathOf(world, path)) && !store.read(pathOf(world, path), ignored))
            paths.push_back(pathOf(world, path));
    }
    return paths;
}

namespace {

// Closes the file; a write that the file service refused is told to the player.
bool closeTelling(World& world, IniFile& file, GlobalName pathGlobal) {
    const bool written = file.close();
    if (file.refusedByStore() && hasPlace(world, pathGlobal))
        tellOfUnwritableSave(world, pathOf(world, pathGlobal));
    return written;
}

// A destructor must not throw: the file then stays as it was.
void closeQuietly(World& world, IniFile& file, GlobalName pathGlobal) {
    try {
        closeTelling(world, file, pathGlobal);
    } catch (...) {
    }
}

} // namespace

// ---- the settings file ----

SettingsFile::SettingsFile(World& world)
    : world_(world), file_(storeOf(world, gl::dy_ayarlar), pathOf(world, gl::dy_ayarlar)) {}

SettingsFile::~SettingsFile() {
    closeQuietly(world_, file_, gl::dy_ayarlar);
}

bool SettingsFile::close() {
    return closeTelling(world_, file_, gl::dy_ayarlar);
}

std::string SettingsFile::text(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    return file_.read(section, key, fallback);
}

bool SettingsFile::switchOn(SettingsKey key, std::string_view fallback) const {
    return text(key, fallback) == "acik";
}

bool SettingsFile::switchOn(std::string_view key, std::string_view fallback) const {
    return switchOn(SettingsKey{save::ayarlar, key}, fallback);
}

bool SettingsFile::has(std::string_view section, std::string_view key) const {
    return file_.exists(section, key);
}

bool SettingsFile::setText(std::string_view section, std::string_view key, std::string_view value) {
    return file_.write(section, key, value);
}

// ---- the progress file ----

ProgressFile::ProgressFile(World& world)
    : world_(world), file_(storeOf(world, gl::dy_kayitlar), pathOf(world, gl::dy_kayitlar)) {}

ProgressFile::~ProgressFile() {
    closeQuietly(world_, file_, gl::dy_kayitlar);
}

bool ProgressFile::close() {
    return closeTelling(world_, file_, gl::dy_kayitlar);
}

double ProgressFile::number(std::string_view section, std::string_view key, double fallback) const {
    if (!file_.exists(section, key)) return fallback;
    return decodeNumber(file_.read(section, key, "")).value_or(fallback);
}

bool ProgressFile::setNumber(std::string_view section, std::string_view key, double value) {
    return file_.write(section, key, encodeNumber(value));
}

std::string ProgressFile::numberText(std::string_view section, std::string_view key) const {
    if (!file_.exists(section, key)) return "";
    return trimmed(decodedNumberText(file_.read(section, key, "")).value_or(""));
}

std::string ProgressFile::plain(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return file_.read(section, key, fallback);
}

bool ProgressFile::setPlain(std::string_view section, std::string_view key, std::string_view value) {
    return file_.write(section, key, value);
}

bool ProgressFile::has(std::string_view section, std::string_view key) const {
    return file_.exists(section, key);
}

} // namespace kv
