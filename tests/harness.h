// The shared test harness: one game on the headless backend in a fresh data directory under /tmp
// (removed at the end), with touch in display space, frame stepping, an optional recording canvas
// and readers of the two save files.
//
//     Harness h({.marker = true});     // a normal start: the first-run marker is on disk
//     h.framesUntilRoom(2);            // through the loader to the main menu
//     h.tap(960, 540);
//     EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "2");
#pragma once
#include "app/game_folders.h"
#include "core/game.h"
#include "platform/headless/headless.h"
#include "platform/headless/locate.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::test {

struct HarnessOptions {
    std::string region = "US";
    bool network = true;
    std::uint64_t seed = 1;
    bool marker = false;       // write the first-run marker into the settings file before the start
    std::string dataDir = "";  // an existing directory to use (kept at the end); "" for a fresh one
    bool draw = false;         // attach the recording canvas from the first frame
    bool start = true;         // enter room 0 in the constructor
    bool strictGlobals = true; // a read of a global that nothing has written throws
    std::vector<GameFolder> folders = gameFolders();
};

// A normal start: the first-run marker is on disk.
inline HarnessOptions normalStart() {
    HarnessOptions o;
    o.marker = true;
    return o;
}

// A game whose tables are loaded but which has not entered its first room.
inline HarnessOptions notStarted() {
    HarnessOptions o;
    o.start = false;
    return o;
}

// A directory made fresh under /tmp and removed with everything in it at the end; or a given one,
// which is kept.
class DataDir {
  public:
    explicit DataDir(const std::string& existing);
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::string& path() const { return path_; } // ends with "/"

  private:
    std::string path_;
    bool owned_ = false;
};

class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    World& world() { return game.world(); }
    Globals& globals() { return game.globals(); }
    const std::string& dataDir() const { return dir_.path(); }
    void start() { game.start(); }

    // ---- time and touch (display space, 1920 x 1080) ----
    void frames(int n); // n frames with the current raw input; stops early when the game ends
    // Runs frames until `done` holds (checked before each frame); false after `limit` frames.
    bool framesUntil(const std::function<bool()>& done, int limit = 2000);
    bool framesUntilRoom(int room, int limit = 2000);
    // Enters the room at once, without the fader: builds it as the first room of a world that has
    // none yet, otherwise changes to it and runs the one frame at whose end the change happens.
    void enterRoomNow(int room);
    void press(double x, double y);
    void move(double x, double y);
    void release();
    void tap(double x, double y); // press, one frame, release, one frame
    // The finger goes down at one point, moves to another over ten frames and lifts (one frame).
    void drag(double x1, double y1, double x2, double y2);
    // The second touch (of a pinch) goes down at, or moves to, (x, y); and comes up.
    void secondTouch(double x, double y);
    void liftSecondTouch();
    void back(); // the back key for one frame
    int room() { return world().roomNumber(); }

    // ---- instances by kind name ----
    // The index-th (creation order) active instance of the named kind, or null.
    Instance* instance(const std::string& kindName, int index = 0);
    int count(const std::string& kindName);
    // Taps where the instance is drawn; false (and no frame run) when there is no such instance.
    bool tapInstance(const std::string& kindName, int index = 0);
    // The finger goes down at the drawn position of the instance, as the script's press-instance.
    bool pressInstance(const std::string& kindName, int index = 0);

    // ---- drawing and sound ----
    void setDrawing(bool on);         // attaches or detaches the recording canvas
    int timesPlayed(int sound) const; // how often the sound has started so far

    // ---- save files ----
    std::string fileText(const std::string& name); // "" when missing
    std::string settingsText();
    std::string progressText();
    std::string readIni(const std::string& file, const std::string& section, const std::string& key);
    bool iniHas(const std::string& file, const std::string& section, const std::string& key);
    void writeIni(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

  private:
    // Where the instance is drawn, in display space; false when there is no such instance.
    bool drawnPosition(const std::string& kindName, int index, double& x, double& y);

    DataDir dir_;

  public:
    headless::HeadlessPlatform platform;
    Game game;
    headless::RecordingCanvas canvas;

  private:
    RawInput raw_;
};

} // namespace kv::test
