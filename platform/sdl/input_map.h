// Window input for the desktop: where the 1920 x 1080 display sits in a window of any size (the
// letterbox), and the touch tracker that turns SDL mouse, finger and key events into the raw input
// of one tick. A tap that starts and ends between two ticks is still seen as a press and then a
// release, and the mouse events SDL makes up from a finger are ignored, so a tap is never seen twice.
#pragma once
#include "engine/input.h"
#include "platform/headless/pointer_tracker.h"
#include <SDL.h>
#include <cstdint>

namespace kv::sdl {

constexpr int kDisplayWidth = 1920;
constexpr int kDisplayHeight = 1080;

// The display's place in a window: its top-left corner and its scale (same on both axes).
struct Letterbox {
    double x = 0, y = 0, scale = 1;
};

// The largest centred 1920 x 1080 area in a window of the given size (black bars fill the rest).
Letterbox letterboxFor(int windowWidth, int windowHeight);
// A window point in display space; points on the bars land outside 0..1920 x 0..1080.
void windowToDisplay(const Letterbox& box, double windowX, double windowY, double& displayX,
                     double& displayY);
// The window rectangle the display is drawn into, in whole pixels.
SDL_Rect letterboxRect(int windowWidth, int windowHeight);

class TouchTracker {
  public:
    // Takes one event; `windowWidth` x `windowHeight` is the window size in the units of the
    // event's mouse coordinates. Returns whether the event was input of the game.
    bool handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // The raw input for the next tick. Call tickDone() after the tick has run.
    const RawInput& forTick() const { return pointers_.forTick(); }
    void tickDone() { pointers_.tickDone(); }
    // Lets go of every touch (focus lost, a dialog that took the input); the position is kept.
    void releaseAll() { pointers_.releaseAll(); }

  private:
    headless::PointerTracker pointers_;
};

} // namespace kv::sdl
