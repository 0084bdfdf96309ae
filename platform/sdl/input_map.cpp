// The letterbox and the touch tracker of the desktop window.
#include "platform/sdl/input_map.h"
#include <algorithm>
#include <cmath>

namespace kv::sdl {

// Ties the window and the fixed display space together, for drawing and for input. letterboxFor
// works out one scale and offset; letterboxRect rounds them to pixels for drawing, and
// windowToDisplay inverts them unrounded for input. TouchTracker::handle computes the letterbox
// afresh for each event from the size it is given, so a resize needs no call of its own, and
// passes the converted point to the pointer tracker.
Letterbox letterboxFor(int windowWidth, int windowHeight) {
    Letterbox box;
    // The default box has scale 1, so windowToDisplay never divides by zero for a window without
    // area.
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // The smaller ratio lets both sides fit: 1600 x 1200 gives min(0.833, 1.111), a 1600 x 900
    // picture with y = 150.
    box.scale = std::min(static_cast<double>(windowWidth) / kDisplayWidth,
                         static_cast<double>(windowHeight) / kDisplayHeight);
    box.x = (windowWidth - kDisplayWidth * box.scale) / 2;
    box.y = (windowHeight - kDisplayHeight * box.scale) / 2;
    return box;
}

void windowToDisplay(const Letterbox& box, double windowX, double windowY, double& displayX,
                     double& displayY) {
    displayX = (windowX - box.x) / box.scale;
    displayY = (windowY - box.y) / box.scale;
}

SDL_Rect letterboxRect(int windowWidth, int windowHeight) {
    const Letterbox box = letterboxFor(windowWidth, windowHeight);
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(box.x));
    r.y = static_cast<int>(std::lround(box.y));
    r.w = static_cast<int>(std::lround(kDisplayWidth * box.scale));
    r.h = static_cast<int>(std::lround(kDisplayHeight * box.scale));
    return r;
}

bool TouchTracker::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    const Letterbox box = letterboxFor(windowWidth, windowHeight);
    double x = 0, y = 0;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        windowToDisplay(box, event.button.x, event.button.y, x, y);
        return event.type == SDL_MOUSEBUTTONDOWN ? pointers_.mouseDown(x, y) : pointers_.mouseUp(x, y);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        windowToDisplay(box, event.motion.x, event.motion.y, x, y);
        return pointers_.mouseMove(x, y);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        windowToDisplay(box, event.tfinger.x * windowWidth, event.tfinger.y * windowHeight, x, y);
        const SDL_FingerID id = event.tfinger.fingerId;
        if (event.type == SDL_FINGERDOWN) return pointers_.fingerDown(id, x, y);
        if (event.type == SDL_FINGERMOTION) return pointers_.fingerMove(id, x, y);
        return pointers_.fingerUp(id, x, y);
    }
    // Only the release counts, so a held key that repeats its key-down events goes back once.
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
            event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            pointers_.backKey();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kv::sdl
