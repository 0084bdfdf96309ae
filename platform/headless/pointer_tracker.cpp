// The pointer tracker: first and second touch, the mouse, and presses shorter than a tick.
#include "platform/headless/pointer_tracker.h"

namespace kv::headless {

// Events write into one raw input state that forTick() hands out, and tickDone() ends what lasts a
// single tick. Mouse and first finger share firstDown() and firstUp(); the second touch has its
// own fields. For a tap inside one tick, downUnseen_ marks the press and releaseLater_ postpones
// the release until tickDone().
void PointerTracker::firstDown(double x, double y) {
    raw_.x = x;
    raw_.y = y;
    if (!raw_.down) downUnseen_ = true;
    raw_.down = true;
    // A new press before the tick cancels the postponed release, so the touch stays down.
    releaseLater_ = false;
}

void PointerTracker::firstUp() {
    firstIsFinger_ = false;
    if (!raw_.down) return;
    if (downUnseen_)
        releaseLater_ = true; // let one tick see the press first
    else
        raw_.down = false;
}

bool PointerTracker::mouseDown(double x, double y) {
    if (firstIsFinger_) return false;
    firstDown(x, y);
    return true;
}

bool PointerTracker::mouseMove(double x, double y) {
    if (firstIsFinger_) return false;
    // While a release is postponed, the position stays where the tap ended and a later hover can't
    // move it.
    if (!releaseLater_) raw_.x = x, raw_.y = y;
    return true;
}

bool PointerTracker::mouseUp(double x, double y) {
    if (firstIsFinger_) return false;
    raw_.x = x;
    raw_.y = y;
    firstUp();
    return true;
}

bool PointerTracker::fingerDown(std::int64_t id, double x, double y) {
    const bool isFirst = firstIsFinger_ && id == firstFinger_;
    // With the mouse held or a release postponed, down is still true, so a new finger goes to the
    // second slot.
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
    return true;
}

bool PointerTracker::fingerMove(std::int64_t id, double x, double y) {
    if (firstIsFinger_ && id == firstFinger_ && !releaseLater_) raw_.x = x, raw_.y = y;
    if (secondActive_ && id == secondFinger_) raw_.secondX = x, raw_.secondY = y;
    return true;
}

bool PointerTracker::fingerUp(std::int64_t id, double x, double y) {
    if (firstIsFinger_ && id == firstFinger_) {
        if (!releaseLater_) raw_.x = x, raw_.y = y;
        firstUp();
    }
    if (secondActive_ && id == secondFinger_) {
        secondActive_ = false;
        raw_.secondDown = false;
        raw_.secondX = x;
        raw_.secondY = y;
    }
    return true;
}

void PointerTracker::tickDone() {
    raw_.backKey = false;
    downUnseen_ = false;
    // The tick has now seen down as true, so the next one sees the release.
    if (releaseLater_) {
        releaseLater_ = false;
        raw_.down = false;
    }
}

void PointerTracker::releaseAll() {
    raw_.down = false;
    raw_.secondDown = false;
    raw_.backKey = false;
    firstIsFinger_ = false;
    secondActive_ = false;
    downUnseen_ = false;
    releaseLater_ = false;
}

} // namespace kv::headless
