// PointerTracker: turns a backend's pointer events (a mouse, fingers by id, the back key) into the
// raw input of one tick. The first finger down is the first touch and a second finger the second;
// while a finger is the first touch the mouse is not listened to, so a tap is never seen twice. A
// tap that starts and ends between two ticks is still seen as a press and then a release.
// Positions are in the 1920 x 1080 display space. Used by the desktop and the browser backends.
#pragma once
#include "engine/input.h"
#include <cstdint>

namespace kv::headless {

class PointerTracker {
  public:
    // Each returns whether the event was input of the game.
    bool mouseDown(double x, double y);
    bool mouseMove(double x, double y);
    bool mouseUp(double x, double y);
    bool fingerDown(std::int64_t id, double x, double y);
    bool fingerMove(std::int64_t id, double x, double y);
    bool fingerUp(std::int64_t id, double x, double y);
    void backKey() { raw_.backKey = true; }

    // The raw input for the next tick. Call tickDone() after the tick has run.
    const RawInput& forTick() const { return raw_; }
    void tickDone();
    // Lets go of every touch (focus lost, a dialog that took the input); the position is kept.
    void releaseAll();

  private:
    void firstDown(double x, double y);
    void firstUp();

    RawInput raw_;
    bool firstIsFinger_ = false;
    std::int64_t firstFinger_ = 0;
    bool secondActive_ = false;
    std::int64_t secondFinger_ = 0;
    bool downUnseen_ = false;   // pressed since the last tick
    bool releaseLater_ = false; // released before any tick saw the press
};

} // namespace kv::headless
