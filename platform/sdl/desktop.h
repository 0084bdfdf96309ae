// The desktop platform: a window with the game letterboxed in it, the desktop's device services,
// and the loop that runs the world at 60 ticks a second. Also the screenshot of a world, which
// needs no display at all.
#pragma once
#include "engine/services.h"
#include "engine/world.h"
#include <functional>
#include <memory>
#include <string>

namespace kv::sdl {

struct DesktopOptions {
    std::string dataDir;
    std::string assetsDir;
    std::string region; // "" = from the locale
    bool fullscreen = false;
    int maxFrames = 0; // run() returns after this many presented frames (0: until the game ends)
    int windowWidth = 1280, windowHeight = 720;
    // For the window benchmark: every pass of the loop runs one tick and presents at once (no
    // waiting for the clock), and `beforeTick` runs before each tick.
    bool uncapped = false;
    std::function<void(World&)> beforeTick = nullptr;
    // Rasterized pictures and the renderer choice are kept here between starts ("" keeps nothing).
    std::string cacheDir;
    // Called after each presented frame with the number of frames presented so far (benchmarks).
    std::function<void(int)> afterPresent = nullptr;
};

class DesktopPlatform {
  public:
    // Opens the window; throws std::runtime_error when it cannot.
    explicit DesktopPlatform(DesktopOptions options);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Services services();
    // The world the window shows; attached before the game starts, so a dialog of the very first
    // frame already stands over the game's picture.
    void attach(World& world);
    // The window loop, until the game ends or the window is closed; returns the exit code.
    int run(World& world);

  private:
    void afterFirstFrame(World& world);
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Renders the world's current state (World::redraw) into a 1920x1080 software surface and saves a
// PNG; needs no display. False (with a message on stderr) when it cannot.
bool saveScreenshot(World& world, const std::string& assetsDir, const std::string& pngPath);

} // namespace kv::sdl
