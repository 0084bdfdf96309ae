// Instance: the base of every object kind. A kind overrides the handlers it needs; the runtime
// calls them in the frame order of World::runFrame. The built-in variables keep the names the game
// uses for them (x, y, depth, image_index, speed, direction, alarms, path and timeline state).
#pragma once
#include "engine/color.h"
#include "engine/input.h"
#include "engine/kind.h"
#include "engine/path.h"
#include "engine/sprites.h"
#include "engine/timeline.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace kv {

class World;
class Canvas;
class Globals;
struct Services;
struct AsyncAnswer;
class Random;

// A handle to an instance that stays safe after the instance is gone: resolving it then gives null.
struct InstanceRef {
    std::uint32_t index = 0xFFFFFFFF;
    std::uint32_t generation = 0;
    bool valid() const { return index != 0xFFFFFFFF; }
    bool operator==(const InstanceRef& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const InstanceRef& o) const { return !(*this == o); }
};

// A mask of the instance's own, in place of its sprite's.
struct OwnMask {
    MaskKind kind = MaskKind::Rect;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // relative to the position, unturned
    bool turns = false;                    // turned and scaled with the instance
};

class Instance {
  public:
    Instance() = default;
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // ---- handlers ----
    virtual void create() {}
    virtual void step() {}
    virtual void draw(); // default: the sprite at its frame, scale, angle, blend and alpha
    virtual void drawGui() {}
    virtual void alarm(int /*n*/) {}
    virtual void globalPress() {}
    virtual void globalRelease() {}
    virtual void pressOver() {}
    virtual void releaseOver() {}
    virtual void heldOver() {}
    virtual void keyRelease(Key /*key*/) {}
    virtual void collision(Instance& /*other*/) {}
    virtual void asyncAnswer(const AsyncAnswer& /*answer*/) {}
    virtual void timelineMoment(TimelineId /*timeline*/, int /*moment*/) {}
    // Whether the kind has a draw or GUI draw of its own worth calling (a speed-up for the many
    // kinds that draw nothing); default true.
    virtual bool draws() const { return true; }

    // ---- built-in variables ----
    double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    double depth = 0;
    SpriteId sprite_index = noSprite;
    SpriteId mask_index = noSprite; // noSprite: the sprite's own mask
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
    Color image_blend = colors::white;
    bool visible = true;
    bool persistent = false;
    double speed = 0, direction = 0;
    std::array<int, 12> alarms{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Path following (absolute positions).
    PathId path_index = -1;
    double path_position = 0; // 0..1 of the length
    double path_speed = 0;    // pixels per frame
    PathEnd path_endaction = PathEnd::Stop;

    // Timeline.
    TimelineId timeline_index = -1;
    double timeline_position = 0;
    double timeline_speed = 1;
    bool timeline_running = false;
    bool timeline_loop = false;

    // Screen-fixed: kept at the view's origin plus this offset every frame.
    bool screen_fixed = false;
    double view_offset_x = 0, view_offset_y = 0;

    std::optional<OwnMask> own_mask;

    // ---- what the runtime knows of it ----
    World& world() const { return *world_; }
    Kind kind() const { return kind_; }
    InstanceRef ref() const { return ref_; }
    std::uint64_t serial() const { return serial_; }
    bool active() const { return active_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    const std::string& kindName() const;

    // ---- actions ----
    void destroy();
    void setActive(bool on);
    void pathStart(PathId path, double speed, PathEnd end = PathEnd::Stop);
    void pathEnd() { path_index = -1; }
    void timelineStart(TimelineId timeline, double position = 0, double speed = 1, bool loop = false);
    void moveTowardsPoint(double tx, double ty, double spd);
    // Keeps the instance at the view's origin plus (ox, oy) from now on.
    void fixToView(double ox, double oy);
    // Keeps it at the place of the view where it stands now (a screen-fixed piece's create).
    void fixWhereMade();
    // A box mask of its own, centred on the position (press boxes of controls).
    void setBoxMask(double w, double h);
    // Declares that this instance's collision handler wants instances of class T (or kind k).
    template <class T> void collidesWith() {
        collisionClasses_.push_back(classOf<T>());
        noteCollisionWish();
    }
    void collidesWithKind(Kind k) {
        collisionKinds_.push_back(k);
        noteCollisionWish();
    }

    // ---- shortcuts to the world ----
    Canvas& canvas() const;
    Globals& g() const;
    Services& services() const;
    Random& rng() const;
    SpriteId sprite(std::string_view name) const; // throws naming an unknown sprite

  private:
    friend class World;
    void noteCollisionWish(); // lists it among the world's colliders (once)
    bool wantsCollisions() const { return !collisionClasses_.empty() || !collisionKinds_.empty(); }
    World* world_ = nullptr;
    Kind kind_;
    InstanceRef ref_;
    std::uint64_t serial_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool listedCollider_ = false;
    std::vector<ClassTest> collisionClasses_;
    std::vector<Kind> collisionKinds_;
};

} // namespace kv
