// The view drag: the view's left edge becomes the pressed room x minus the finger's x within the
// view, its top edge likewise, then both are clamped to the room (0 to room size minus view size).
#include "core/view_drag.h"

namespace kv {

bool ViewDrag::step(World& world, bool free) {
    const TouchState& touch = world.touch();
    if (!touch.held) taken_ = false;
    if (!free) return false;
    View& view = world.view();
    if (touch.pressed) {
        drag_x = touch.x;
        drag_y = touch.y;
        taken_ = true;
    }
    if (!touch.held || !taken_) return false;
    view.x = drag_x - touch.displayX * view.w / 1920.0;
    view.y = drag_y - touch.displayY * view.h / 1080.0;
    view.clampTo(world.room().width, world.room().height);
    return true;
}

void holdBackgroundStill(World& world) {
    Background& b = world.background(0);
    b.stretch = false;
    b.x = world.view().x;
    b.y = 0;
}

} // namespace kv
