// The letterbox and the touch tracker of the desktop window.
#include "platform/sdl/input_map.h"
#include <algorithm>
#include <cmath>

namespace kv::sdl {

Letterbox letterboxFor(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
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

void TouchTracker::firstDown(double x, double y) {
    raw_.x = x;
    raw_.y = y;
    if (!raw_.down) downUnseen_ = true;
    raw_.down = true;
    releaseLater_ = false;
}

void TouchTracker::firstUp() {
    firstIsFinger_ = false;
    if (!raw_.down) return;
    if (downUnseen_)
        releaseLater_ = true; // let one tick see the press first
    else
        raw_.down = false;
}

bool TouchTracker::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    const Letterbox box = letterboxFor(windowWidth, windowHeight);
    double x = 0, y = 0;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        if (firstIsFinger_) return false;
        windowToDisplay(box, event.button.x, event.button.y, x, y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            firstDown(x, y);
        } else {
            raw_.x = x;
            raw_.y = y;
            firstUp();
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || firstIsFinger_) return false;
        windowToDisplay(box, event.motion.x, event.motion.y, x, y);
        if (!releaseLater_) raw_.x = x, raw_.y = y;
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        windowToDisplay(box, event.tfinger.x * windowWidth, event.tfinger.y * windowHeight, x, y);
        const SDL_FingerID id = event.tfinger.fingerId;
        const bool isFirst = firstIsFinger_ && id == firstFinger_;
        const bool isSecond = secondActive_ && id == secondFinger_;
        if (event.type == SDL_FINGERDOWN) {
            if (!raw_.down && !firstIsFinger_) {
                firstIsFinger_ = true;
                firstFinger_ = id;
                firstDown(x, y);
            } else if (!secondActive_ && !isFirst) {
                secondActive_ = true;
                secondFinger_ = id;
                raw_.secondDown = true;
                raw_.secondX = x;
                raw_.secondY = y;
            }
        } else if (event.type == SDL_FINGERMOTION) {
            if (isFirst && !releaseLater_) raw_.x = x, raw_.y = y;
            if (isSecond) raw_.secondX = x, raw_.secondY = y;
        } else {
            if (isFirst) {
                if (!releaseLater_) raw_.x = x, raw_.y = y;
                firstUp();
            }
            if (isSecond) {
                secondActive_ = false;
                raw_.secondDown = false;
                raw_.secondX = x;
                raw_.secondY = y;
            }
        }
        return true;
    }
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
            event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            raw_.backKey = true;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TouchTracker::tickDone() {
    raw_.backKey = false;
    downUnseen_ = false;
    if (releaseLater_) {
        releaseLater_ = false;
        raw_.down = false;
    }
}

void TouchTracker::releaseAll() {
    raw_.down = false;
    raw_.secondDown = false;
    raw_.backKey = false;
    firstIsFinger_ = false;
    secondActive_ = false;
    downUnseen_ = false;
    releaseLater_ = false;
}

} // namespace kv::sdl
