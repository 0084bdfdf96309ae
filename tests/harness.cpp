// The shared test harness: a headless game in a temporary data directory.
#include "tests/harness.h"
#include "core/save.h"
#include "engine/ini.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kv::test {

namespace {

// Carries over just the settings the Game constructor takes; region, network, marker, draw and
// start are applied in the body of the Harness constructor.
GameOptions gameOptions(const HarnessOptions& o) {
    GameOptions g;
    g.seed = o.seed;
    g.strictGlobals = o.strictGlobals;
    g.folders = o.folders;
    return g;
}

} // namespace

// The path is made to end in a slash because callers build file names as dataDir() + name:
// "/tmp/a" becomes "/tmp/a/". A given directory leaves owned_ false, so the destructor keeps it.
DataDir::DataDir(const std::string& existing) {
    if (!existing.empty()) {
        path_ = existing.back() == '/' ? existing : existing + "/";
        return;
    }
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
    // afterwards holds the real name.
    std::string pattern = "/tmp/korvane-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
    path_ = pattern + "/";
    owned_ = true;
}

DataDir::~DataDir() {
    if (!owned_) return;
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Members are built in declaration order, and each needs the ones before it: the platform takes
// the directory, the game the platform's services, the canvas the game's sprites and fonts. Keep
// that order in the header.
Harness::Harness(HarnessOptions options)
    : dir_(options.dataDir), platform(dir_.path()), game(platform.services(), gameOptions(options)),
      canvas(&game.sprites(), &game.fonts()) {
    // Everything from here to the canvas has to be in place before start(), which enters room 0.
    platform.device.setRegion(options.region);
    platform.device.setNetwork(options.network);
    if (options.marker) writeIni(kSettingsFileName, "Sistem", "ilkgiris", "yapildi");
    if (options.draw) setDrawing(true);
    if (options.start) start();
}

Harness::~Harness() {
    // The canvas is declared after the game and so is destroyed before it; the world must drop its
    // pointer first.
    world().setCanvas(nullptr);
}

void Harness::frames(int n) {
    for (int i = 0; i < n && !world().ended(); ++i) {
        world().setInput(raw_);
        // The back key lasts one frame, while the touch state in raw_ persists, so a pressed
        // finger stays down until release().
        raw_.backKey = false;
        world().runFrame();
    }
}

bool Harness::framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (world().ended()) return false;
        frames(1);
    }
    // One last check, for a condition that the final frame made true: a limit of 3 runs at most
    // three frames but tests up to four times.
    return done();
}

bool Harness::framesUntilRoom(int room, int limit) {
    return framesUntil([&] { return world().roomNumber() == room; }, limit);
}

void Harness::enterRoomNow(int room) {
    if (world().roomNumber() < 0) {
        world().start(room);
    } else {
        world().gotoRoom(room);
        frames(1);
    }
}

// Changes only raw_; the game sees the touch when the next frame runs.
void Harness::press(double x, double y) {
    raw_.down = true;
    raw_.x = x;
    raw_.y = y;
}

void Harness::move(double x, double y) {
    raw_.x = x;
    raw_.y = y;
}

void Harness::release() {
    raw_.down = false;
}

void Harness::tap(double x, double y) {
    press(x, y);
    // Without a frame here, release() would overwrite the press before the world was given it.
    frames(1);
    release();
    frames(1);
}

void Harness::drag(double x1, double y1, double x2, double y2) {
    press(x1, y1);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        // From x 100 to 300 the steps are 120, 140 and so on to 300, so the finger is at the end
        // point for a frame before it lifts.
        move(x1 + (x2 - x1) * i / 10, y1 + (y2 - y1) * i / 10);
        frames(1);
    }
    release();
    frames(1);
}

void Harness::secondTouch(double x, double y) {
    raw_.secondDown = true;
    raw_.secondX = x;
    raw_.secondY = y;
}

void Harness::liftSecondTouch() {
    raw_.secondDown = false;
}

void Harness::back() {
    raw_.backKey = true;
    frames(1);
}

Instance* Harness::instance(const std::string& kindName, int index) {
    return headless::findInstance(world(), kindName, index);
}

// A name that matches no kind also gives 0, so a misspelt one looks like no instances.
int Harness::count(const std::string& kindName) {
    const Kind k = world().kinds().find(kindName);
    return k.valid() ? world().count(k) : 0;
}

bool Harness::drawnPosition(const std::string& kindName, int index, double& x, double& y) {
    Instance* i = instance(kindName, index);
    if (!i) return false;
    headless::displayPosition(world(), *i, x, y);
    return true;
}

bool Harness::tapInstance(const std::string& kindName, int index) {
    double x = 0, y = 0;
    if (!drawnPosition(kindName, index, x, y)) return false;
    tap(x, y);
    return true;
}

// Unlike tapInstance, runs no frame: the caller steps the game and later calls release().
bool Harness::pressInstance(const std::string& kindName, int index) {
    double x = 0, y = 0;
    if (!drawnPosition(kindName, index, x, y)) return false;
    press(x, y);
    return true;
}

void Harness::setDrawing(bool on) {
    world().setCanvas(on ? &canvas : nullptr);
}

int Harness::timesPlayed(int sound) const {
    int n = 0;
    for (const headless::PlayedSound& s : platform.audio.played) n += s.sound == sound ? 1 : 0;
    return n;
}

// Reads through platform.files, not the world's services, so a FailingStore installed there
// neither counts nor fails the harness's own file access.
std::string Harness::fileText(const std::string& name) {
    std::string text;
    platform.files.read(dataDir() + name, text);
    return text;
}

std::string Harness::settingsText() {
    return fileText(kSettingsFileName);
}
std::string Harness::progressText() {
    return fileText(kProgressFileName);
}

// A missing key reads as "", the same as an empty value; iniHas tells them apart.
std::string Harness::readIni(const std::string& file, const std::string& section, const std::string& key) {
    return IniDocument::parse(fileText(file)).get(section, key, "");
}

bool Harness::iniHas(const std::string& file, const std::string& section, const std::string& key) {
    return IniDocument::parse(fileText(file)).has(section, key);
}

void Harness::writeIni(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
    IniDocument doc = IniDocument::parse(fileText(file));
    doc.set(section, key, value);
    if (!platform.files.write(dataDir() + file, doc.text()))
        throw std::runtime_error("cannot write " + dataDir() + file);
}

} // namespace kv::test
