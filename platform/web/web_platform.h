// The browser platform: the game on the page's canvas, the browser's device services, and the
// loop that runs the world at 60 ticks a second on the browser's animation frames. The loop and
// the game-drawn dialogs wait for the next animation frame through Asyncify, so the game's code
// stays synchronous.
#pragma once
#include "engine/services.h"
#include "engine/world.h"
#include <functional>
#include <memory>
#include <string>

namespace kv::web {

// What the page's test hooks (window.korvane.state()) report besides the loop's own figures.
struct PageFigures {
    // The number of enemies on the field (the backend knows no game kinds).
    std::function<int(World&)> enemies = nullptr;
};

class WebPlatform {
  public:
    explicit WebPlatform(std::string assetsDir);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Services services();
    // The world the page shows; attached before the game starts, so a dialog of the very first
    // frame already stands over the game's picture.
    void attach(World& world);
    // The page loop, until the game ends (attaching the world if it is not yet); returns the exit code.
    int run(World& world, const PageFigures& figures);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The game stopped on an error: the console says what it was, and the page asks for a reload.
void reportFailure(const std::string& what);

} // namespace kv::web
