// The press button of the game's screens: pressed inside, it shrinks by 0.05 a frame down to
// scale 0.9; a release acts only when the finger is still inside; released, it grows back by 0.05
// a frame to scale 1. Kinds keep one as a member and call it from their step.
#pragma once
#include "engine/world.h"
#include <algorithm>

namespace kv {

struct PressButton {
    int bas = 0; // the button is being pressed

    // One frame of the button for `self`, whose press area is `inside` (a test of a room point).
    // True on the frame of a release inside: the moment the button acts.
    template <class Inside> bool step(Instance& self, Inside&& inside) {
        const TouchState& t = self.world().touch();
        if (t.pressed && inside(t.x, t.y)) bas = 1;
        bool act = false;
        if (bas && t.released) {
            act = inside(t.x, t.y);
            bas = 0;
        }
        scale(self);
        return act;
    }
    // The same with the instance's own mask as the press area.
    bool step(Instance& self) {
        return step(self, [&](double px, double py) { return self.world().containsPoint(self, px, py); });
    }
    // Only the shrinking and growing (for buttons that judge the touch themselves).
    void scale(Instance& self) const {
        const double s =
            bas ? std::max(0.9, self.image_xscale - 0.05) : std::min(1.0, self.image_xscale + 0.05);
        self.image_xscale = self.image_yscale = s;
    }
};

} // namespace kv
