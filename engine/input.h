// The touch state of one frame: the first touch (pressed, held and released this frame) with its
// position in the 1920 x 1080 display space and in the room, a second touch for pinches, and the
// back key. Backends write the raw state; the world turns it into edges once a frame.
#pragma once

namespace kv {

enum class Key { Back };

struct RawInput {
    bool down = false;   // first touch (or mouse button) is down
    double x = 0, y = 0; // display space
    bool secondDown = false;
    double secondX = 0, secondY = 0;
    bool backKey = false; // set by the backend for one frame when the back key is released
};

struct TouchState {
    bool pressed = false, held = false, released = false;
    double displayX = 0, displayY = 0; // 1920 x 1080 display space
    double x = 0, y = 0;               // room space, through the view
    bool secondDown = false;
    double secondDisplayX = 0, secondDisplayY = 0;
    bool backReleased = false;
};

} // namespace kv
