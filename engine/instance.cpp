// Instance: the default draw and the actions an instance takes on itself.
#include "engine/instance.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/world.h"
#include <stdexcept>

namespace kv {

void Instance::draw() {
    if (sprite_index == noSprite) return;
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                    image_alpha);
}

const std::string& Instance::kindName() const {
    return world_->kinds().name(kind_);
}

void Instance::destroy() {
    if (destroyed_) return;
    // Only marks the instance: active() turns false at once, but the object still exists when this
    // returns.
    destroyed_ = true;
    world_->anyDestroyed_ = true;
}

void Instance::setActive(bool on) {
    active_ = on;
}

void Instance::noteCollisionWish() {
    // Without a world yet, the wish stays only in the instance's own lists.
    if (world_) world_->listCollider(*this);
}

void Instance::pathStart(PathId path, double spd, PathEnd end) {
    const Path* p = world_->paths().find(path);
    if (!p) {
        // An unknown path ends any current one but leaves position and speed alone.
        path_index = -1;
        return;
    }
    path_index = path;
    path_position = 0;
    path_speed = spd;
    path_endaction = end;
    PathPoint start = p->at(0);
    // Jumps to the path's start at once, wherever the instance stood.
    x = start.x;
    y = start.y;
}

void Instance::timelineStart(TimelineId timeline, double position, double spd, bool loop) {
    timeline_index = timeline;
    timeline_position = position;
    timeline_speed = spd;
    timeline_loop = loop;
    // A negative timeline stops the running one.
    timeline_running = timeline >= 0;
}

void Instance::moveTowardsPoint(double tx, double ty, double spd) {
    // A target at the instance's own position gives direction 0, and the speed is still set.
    direction = pointDirection(x, y, tx, ty);
    speed = spd;
}

void Instance::fixToView(double ox, double oy) {
    screen_fixed = true;
    view_offset_x = ox;
    view_offset_y = oy;
    x = world_->view().x + ox;
    y = world_->view().y + oy;
}

void Instance::fixWhereMade() {
    // With the view at x 300 and the instance at 340, the offset is 40 and x stays 340.
    fixToView(x - world_->view().x, y - world_->view().y);
}

void Instance::setBoxMask(double w, double h) {
    // A 100 by 40 box spans -50..50 and -20..20 around the position; the last false keeps it from
    // turning or scaling with the instance.
    own_mask = OwnMask{MaskKind::Rect, -w / 2, -h / 2, w / 2, h / 2, false};
}

Canvas& Instance::canvas() const {
    return world_->canvas();
}
Globals& Instance::g() const {
    return world_->globals();
}
Services& Instance::services() const {
    return world_->services();
}
Random& Instance::rng() const {
    return world_->rng();
}
SpriteId Instance::sprite(std::string_view name) const {
    return world_->sprites().byName(name);
}

} // namespace kv
