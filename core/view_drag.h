// The one-finger drag of a screen's view (the battle camera, the mission list, the market's
// camera): the room point under the finger when the touch went down stays under it as the finger
// moves, as far as the room's edges let the view go. Kinds keep one as a member and call it from
// their step, like the press button.
#pragma once
#include "engine/world.h"

namespace kv {

struct ViewDrag {
    double drag_x = 0, drag_y = 0; // the room point under the finger when the touch went down

    // One frame. Only a touch whose press it took moves the view: one held while `free` was false
    // (a control holding the finger) or already down when the room started never pans, so the view
    // never leaps to a stale press point. True on the frames it placed the view.
    bool step(World& world, bool free = true);

  private:
    bool taken_ = false;
};

// The room's first background is drawn at the view's left edge, so it stands still on the screen
// while the room scrolls under it (called after the view has moved in the frame's step).
void holdBackgroundStill(World& world);

} // namespace kv
