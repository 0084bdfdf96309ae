// World: instances, rooms and the frame loop. The order of the phases is documented in world.h;
// the game relies on it, so change it only with the tests that pin it down.
//
// Sections: creation and lookup · queries and masks · activation · the frame · drawing ·
// rooms · particles
#include "engine/world.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kv {

// The inner max keeps the upper bound from going negative, because std::clamp needs low <= high. A
// room 800 wide under a view 1920 wide gives a bound of 0, so the view sits at 0 instead of at
// -1120.
void View::clampTo(double roomWidth, double roomHeight) {
    x = std::clamp(x, 0.0, std::max(0.0, roomWidth - w));
    y = std::clamp(y, 0.0, std::max(0.0, roomHeight - h));
}

// Particles draw from a generator of their own, so the number of particles on screen does not
// shift the sequence that rng_ gives.
World::World(WorldTables tables, Services services, std::uint64_t seed)
    : tables_(tables), services_(services), rng_(seed), particleRng_(seed ^ 0x9E3779B97F4A7C15ull),
      calendar_(services.clock) {}

World::~World() {
    // Instances go first, in the destructor's body, while the other members still exist: each
    // instance holds a pointer back to this world.
    for (Slot& s : slots_) s.instance.reset();
}

// ---- creation and lookup ----

Instance* World::adopt(Kind kind, double x, double y) {
    // Makes the instance and enters it in every list without running its create(). The callers do
    // that last, so an instance can already be found by queries while its own create() runs.
    std::unique_ptr<Instance> made = tables_.kinds->make(kind);
    Instance* inst = made.get();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // The slot freed last is used again first. Its generation was raised when it was freed, so
        // the new ref differs from those of the slot's earlier tenants.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.instance = std::move(made);
    inst->world_ = this;
    inst->kind_ = kind;
    inst->ref_ = InstanceRef{index, slot.generation};
    // Serials only grow and are never given out twice, unlike slots. They are the creation order
    // that the collision walk, the collider list and the drawing order compare.
    inst->serial_ = nextSerial_++;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    order_.push_back(inst);
    // The per-kind lists grow on demand, so a kind id can lie beyond the end of byKind_ until the
    // first instance of such a kind is made. Code that indexes it directly has to allow for that.
    if (kind.id >= byKind_.size()) byKind_.resize(kind.id + 1u);
    byKind_[kind.id].push_back(inst);
    if (inst->wantsCollisions()) listCollider(*inst); // wishes made in its constructor
    return inst;
}

Instance* World::create(Kind kind, double x, double y) {
    Instance* inst = adopt(kind, x, y);
    inst->create();
    return inst;
}

// Like create(), but the scale and angle from the room's data are set before create() runs, so
// that handler can read them or override them.
Instance* World::place(const Placement& placement) {
    Instance* inst = adopt(placement.kind, placement.x, placement.y);
    inst->image_xscale = placement.xscale;
    inst->image_yscale = placement.yscale;
    inst->image_angle = placement.angle;
    inst->create();
    return inst;
}

// Replaces an instance with a fresh one of the same kind at its starting place. Scale, angle and
// other state are not carried over. Returns null when the old one is already destroyed.
Instance* World::recreate(Instance& old) {
    if (old.destroyed()) return nullptr;
    // A screen-fixed instance starts again relative to the view as it is now: with the view at 500
    // and an offset of 40 it returns at 540, wherever it was first made.
    const double x = old.screen_fixed ? view_.x + old.view_offset_x : old.xstart;
    const double y = old.screen_fixed ? view_.y + old.view_offset_y : old.ystart;
    const Kind kind = old.kind_;
    old.destroy(); // out of every query before the fresh one's create looks around
    return create(kind, x, y);
}

// The replacements join the end of the same kind list, but each() stops at the count it took at
// the start, so they are not recreated in turn.
void World::recreateEach(Kind kind, const Instance* except) {
    each(kind, [&](Instance& old) {
        if (&old != except) recreate(old);
    });
}

// Never returns normally. The kind is checked before its name is looked up, so an invalid kind
// still ends in this error message.
void World::refuseKind(Kind kind, const std::type_info& wanted) const {
    const std::string name =
        kind.valid() && kind.id < tables_.kinds->size() ? tables_.kinds->name(kind) : "no kind";
    throw std::logic_error("kind " + name + " is not of the class it was made as (" + wanted.name() + ")");
}

Instance* World::get(InstanceRef ref) const {
    if (ref.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.index];
    // Three ways a ref can be dead: the slot has a later tenant, the slot is empty, or the
    // instance is destroyed but still waits for the sweep at the end of the frame.
    if (s.generation != ref.generation || !s.instance || s.instance->destroyed_) return nullptr;
    return s.instance.get();
}

const std::vector<Instance*> World::noInstances_;

// Kind lists stay in creation order, as adopt() appends and sweep() keeps the order, so the first
// active entry is also the oldest.
Instance* World::first(Kind k) const {
    for (Instance* i : listOf(k.id))
        if (i->active()) return i;
    return nullptr;
}

// The oldest of the first matching instances of each kind.
Instance* World::firstOf(const ClassTest& c, bool activeOnly) const {
    Instance* best = nullptr;
    for (std::uint16_t k : tables_.kinds->kindsOf(c).kinds) {
        for (Instance* i : listOf(k)) {
            // Without activeOnly a deactivated instance counts too; only destroyed ones are passed
            // over.
            if (activeOnly ? !i->active() : i->destroyed()) continue;
            if (!best || i->serial_ < best->serial_) best = i;
            // The rest of this kind's list is younger, so one match per kind is enough.
            break;
        }
    }
    return best;
}

void World::each(Kind k, const std::function<void(Instance&)>& f) {
    // The count is taken before the first call, so instances that f creates are not visited.
    // Destroyed ones stay in the list until sweep(), so the indexes hold during the walk.
    const std::size_t n = listOf(k.id).size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* p = byKind_[k.id][i]; // afresh: f may create instances
        if (p->active()) f(*p);
    }
}

int World::count(Kind k) {
    int n = 0;
    for (Instance* i : listOf(k.id))
        if (i->active()) ++n;
    return n;
}

// Merges the creation-ordered lists of several kinds into one walk in creation order. Each run is
// one kind's list up to its length at this moment, so instances made during the walk are left out.
World::KindWalk::KindWalk(const World& world, const std::vector<std::uint16_t>& kinds) : world_(world) {
    runs_.reserve(kinds.size());
    for (std::uint16_t k : kinds) {
        const std::size_t n = world.listOf(k).size();
        if (n > 0) runs_.push_back(Run{k, 0, n});
    }
    std::make_heap(runs_.begin(), runs_.end(), [this](const Run& a, const Run& b) { return later(a, b); });
}

// The standard heap functions put the greatest element on top; comparing with "later" turns that
// round, so the top is the run whose next instance is the oldest.
bool World::KindWalk::later(const Run& a, const Run& b) const {
    return world_.byKind_[a.kind][a.at]->serial_ > world_.byKind_[b.kind][b.at]->serial_;
}

Instance* World::KindWalk::next() {
    if (runs_.empty()) return nullptr;
    auto cmp = [this](const Run& a, const Run& b) { return later(a, b); };
    // pop_heap moves the run with the oldest next instance to the back. It is advanced there, then
    // pushed in again under its new serial or dropped when used up. Empty runs must not stay,
    // since later() reads the entry at each run's position.
    std::pop_heap(runs_.begin(), runs_.end(), cmp);
    Run& r = runs_.back();
    Instance* p = world_.byKind_[r.kind][r.at++];
    if (r.at < r.end)
        std::push_heap(runs_.begin(), runs_.end(), cmp);
    else
        runs_.pop_back();
    return p;
}

std::map<std::string, int> World::activeCountByKind() const {
    std::map<std::string, int> counts;
    for (Instance* i : order_)
        if (i->active()) ++counts[tables_.kinds->name(i->kind_)];
    return counts;
}

// ---- queries and masks ----

Polygon World::maskShape(const Instance& i) const {
    // An instance's own mask goes before any sprite mask. Its corners are offsets from the
    // instance's position, so no sprite origin is subtracted.
    if (i.own_mask) {
        const OwnMask& m = *i.own_mask;
        if (m.turns) {
            return m.kind == MaskKind::Ellipse ? turnedEllipse(i.x, i.y, m.x1, m.y1, m.x2, m.y2,
                                                               i.image_xscale, i.image_yscale, i.image_angle)
                                               : turnedRect(i.x, i.y, m.x1, m.y1, m.x2, m.y2, i.image_xscale,
                                                            i.image_yscale, i.image_angle);
        }
        // A mask that does not turn ignores the instance's scale and angle altogether.
        return m.kind == MaskKind::Ellipse ? turnedEllipse(i.x, i.y, m.x1, m.y1, m.x2, m.y2, 1, 1, 0)
                                           : boxPolygon(Box{i.x + m.x1, i.y + m.y1, i.x + m.x2, i.y + m.y2});
    }
    // mask_index lets an instance collide with another shape than the one it shows. With neither
    // sprite valid the result is an empty polygon, which the callers read as "no mask".
    SpriteId s = i.mask_index != noSprite ? i.mask_index : i.sprite_index;
    if (!tables_.sprites->valid(s)) return Polygon{};
    const SpriteInfo& info = tables_.sprites->info(s);
    const SpriteMask& m = info.mask;
    if (m.kind == MaskKind::None) return Polygon{};
    // Sprite pixels become offsets from the origin, the point that scaling and turning go around.
    // With an origin of 50, a mask from 10 to 90 becomes -40 to 40.
    double x1 = m.x1 - info.originX, y1 = m.y1 - info.originY;
    double x2 = m.x2 - info.originX, y2 = m.y2 - info.originY;
    return m.kind == MaskKind::Ellipse
               ? turnedEllipse(i.x, i.y, x1, y1, x2, y2, i.image_xscale, i.image_yscale, i.image_angle)
               : turnedRect(i.x, i.y, x1, y1, x2, y2, i.image_xscale, i.image_yscale, i.image_angle);
}

bool World::hasMask(const Instance& i) const {
    return maskShape(i).n > 0;
}

Box World::boundingBox(const Instance& i) const {
    Polygon p = maskShape(i);
    // Without a mask the box shrinks to the position itself, so distanceToObject still measures
    // from a sensible point.
    if (p.n == 0) return Box{i.x, i.y, i.x, i.y};
    return p.bounds();
}

double World::distanceToObject(const Instance& a, const Instance& b) const {
    return boxGap(boundingBox(a), boundingBox(b));
}

// An instance without a mask overlaps nothing. The bounding boxes are compared first, so the
// costlier polygon test runs only for pairs that are near each other.
bool World::overlapping(const Instance& a, const Instance& b) const {
    Polygon pa = maskShape(a);
    if (pa.n == 0) return false;
    Polygon pb = maskShape(b);
    if (pb.n == 0) return false;
    return pa.bounds().overlaps(pb.bounds()) && overlaps(pa, pb);
}

bool World::meets(const Instance& i, const Polygon& p) const {
    Polygon q = maskShape(i);
    return q.n > 0 && q.bounds().overlaps(p.bounds()) && overlaps(q, p);
}

bool World::containsPoint(const Instance& i, double px, double py) const {
    Polygon q = maskShape(i);
    return q.n > 0 && q.bounds().contains(px, py) && q.contains(px, py);
}

// ---- activation ----

void World::deactivateAll(const Instance* except) {
    for (Instance* i : order_)
        if (i != except) i->active_ = false;
}

void World::activateAll() {
    for (Instance* i : order_) i->active_ = true;
}

void World::setParticleSystemsActive(bool on) {
    // systemOrder_ lists only slots that hold a system, so the pointer needs no check here or in
    // the other loops over it.
    for (std::size_t slot : systemOrder_) systems_[slot].system->active = on;
}

// ---- the frame ----

void World::start(int roomNumber) {
    const RoomDef* def = tables_.rooms->find(roomNumber);
    if (!def) throw std::out_of_range("no room " + std::to_string(roomNumber));
    buildRoom(*def);
}

void World::runFrame() {
    // Nothing runs before start() has built a room or after endGame().
    if (ended_ || !room_) return;
    snapshotInput();
    deliverAnswers();
    runTimelinesAndAlarms();
    runTouchHandlers();
    runSteps();
    followView();
    runMovement();
    runCollisions();
    // Without a canvas the frame runs all its other phases and just skips the drawing.
    if (canvas_) drawAll(*canvas_);
    animate();
    // Counted before endOfFrame(), so a room built there already sees the number of the coming
    // frame.
    ++frame_;
    endOfFrame();
}

void World::snapshotInput() {
    // Edges come from comparing with the previous frame. For a finger down during frames 5 to 7,
    // pressed is true in 5, held in 5 to 7 and released in 8.
    touch_.pressed = raw_.down && !prevDown_;
    touch_.released = !raw_.down && prevDown_;
    touch_.held = raw_.down;
    prevDown_ = raw_.down;
    touch_.displayX = raw_.x;
    touch_.displayY = raw_.y;
    // Display pixels to room coordinates: with the view at 100 and 960 wide, a touch at display x
    // 960 lies at 100 + 960 * 960 / 1920 = 580.
    touch_.x = view_.x + raw_.x * view_.w / 1920.0;
    touch_.y = view_.y + raw_.y * view_.h / 1080.0;
    touch_.secondDown = raw_.secondDown;
    touch_.secondDisplayX = raw_.secondX;
    touch_.secondDisplayY = raw_.secondY;
    touch_.backReleased = raw_.backKey;
    // Cleared once it is read, so one back key report gives backReleased in one frame only.
    raw_.backKey = false;
}

void World::deliverAnswers() {
    if (!services_.games) return;
    std::vector<AsyncAnswer> answers = services_.games->takeAnswers();
    for (const AsyncAnswer& a : answers) {
        // Counted anew for each answer: an instance created while one answer is handled misses
        // that answer but receives the next.
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (order_[i]->active()) order_[i]->asyncAnswer(a);
    }
}

// Fires the moments in the half-open range from the old position to the new one. At position 10
// with speed 5, moments 10 to 14 fire now and 15 in the next frame, so none fires twice or is lost
// between frames.
static void runTimeline(Instance& inst, const TimelineTable& timelines) {
    const Timeline* t = timelines.get(inst.timeline_index);
    if (!t) {
        inst.timeline_running = false;
        return;
    }
    const TimelineId id = inst.timeline_index;
    const double from = inst.timeline_position;
    const double to = from + inst.timeline_speed;
    for (int m : t->moments) {
        if (m >= from && m < to) {
            inst.timelineMoment(id, m);
            // The moment may have started another timeline, stopped this one, or destroyed us.
            if (inst.destroyed() || inst.timeline_index != id || !inst.timeline_running) return;
        }
    }
    inst.timeline_position = to;
    // Strictly greater, because a moment equal to the new position has not fired yet. With the
    // last moment at 60, reaching 60 does not loop; the next step fires it and then starts over at
    // 0.
    if (inst.timeline_loop && !t->moments.empty() && to > t->moments.back()) inst.timeline_position = 0;
}

void World::runTimelinesAndAlarms() {
    // The count is fixed before the loop, so instances created by these handlers first take part
    // in a later phase or frame. The list may grow meanwhile, so entries are read by index, not
    // through iterators.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* p = order_[i];
        if (!p->active()) continue;
        if (p->timeline_running) runTimeline(*p, *tables_.timelines);
        // Every running alarm counts down first, then the ones that reached 0 fire in order: an
        // alarm set by another's handler starts counting in the next frame, like any other.
        std::array<bool, 12> due{};
        bool any = false;
        // Only alarms above 0 count down, and due marks those that went from 1 to 0 in this frame.
        // An alarm that stands at 0 or below is idle.
        for (int a = 0; a < 12; ++a)
            if (p->alarms[a] > 0 && --p->alarms[a] == 0) due[a] = any = true;
        for (int a = 0; any && a < 12 && p->active(); ++a) {
            if (!due[a] || p->alarms[a] != 0) continue; // re-armed by an earlier handler
            // Set to idle before the call, so a handler that arms the same alarm again keeps its
            // new value.
            p->alarms[a] = -1;
            p->alarm(a);
        }
    }
}

void World::runTouchHandlers() {
    const std::size_t n = order_.size();
    // The global handlers of all instances run before any handler of an instance under the finger.
    // Activity is tested before each call, since a handler may destroy or deactivate this instance
    // or a later one.
    if (touch_.pressed || touch_.released) {
        for (std::size_t i = 0; i < n; ++i) {
            Instance* p = order_[i];
            if (p->active() && touch_.pressed) p->globalPress();
            if (p->active() && touch_.released) p->globalRelease();
        }
    }
    if (touch_.pressed || touch_.released || touch_.held) {
        for (std::size_t i = 0; i < n; ++i) {
            Instance* p = order_[i];
            // The hit is tested once per instance, just before its own handlers, so it sees moves
            // made by earlier instances. On the frame of a press both pressOver() and heldOver()
            // run.
            if (!p->active() || !containsPoint(*p, touch_.x, touch_.y)) continue;
            if (touch_.pressed) p->pressOver();
            if (p->active() && touch_.released) p->releaseOver();
            if (p->active() && touch_.held) p->heldOver();
        }
    }
    if (touch_.backReleased) {
        for (std::size_t i = 0; i < n; ++i)
            if (order_[i]->active()) order_[i]->keyRelease(Key::Back);
    }
}

void World::runSteps() {
    // Instances created during a step do not step until the next frame.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (order_[i]->active()) order_[i]->step();
}

// Runs after the steps, so screen-fixed instances follow a view that a step has moved, and before
// movement and collisions, which then use the new place. Deactivated instances are carried along
// too.
void World::followView() {
    for (Instance* p : order_) {
        if (p->screen_fixed && !p->destroyed()) {
            p->x = view_.x + p->view_offset_x;
            p->y = view_.y + p->view_offset_y;
        }
    }
}

static void followPath(Instance& p, const Path& path) {
    const double len = path.length();
    if (len <= 0) {
        p.path_index = -1;
        return;
    }
    // The position is a fraction of the path, while the speed is a length per frame: speed 10 on a
    // path 400 long adds 0.025.
    p.path_position += p.path_speed / len;
    bool ended = false;
    if (p.path_position >= 1 || p.path_position < 0) {
        switch (p.path_endaction) {
        case PathEnd::Stop:
            p.path_position = std::clamp(p.path_position, 0.0, 1.0);
            ended = true;
            break;
        case PathEnd::Restart:
            // Subtracting the floor wraps in both directions: 1.03 becomes 0.03, and -0.02 on a
            // path run backwards becomes 0.98.
            p.path_position -= std::floor(p.path_position);
            break;
        case PathEnd::Continue:
            p.path_position -= std::floor(p.path_position);
            break;
        }
    }
    PathPoint pt = path.at(p.path_position);
    // The direction is left alone when the point has not changed, as there is no movement to take
    // it from.
    if (pt.x != p.x || pt.y != p.y) p.direction = pointDirection(p.x, p.y, pt.x, pt.y);
    p.x = pt.x;
    p.y = pt.y;
    // Dropped only now, so the instance is still put exactly on the end point.
    if (ended) p.path_index = -1;
}

void World::runMovement() {
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Instance* p = order_[i];
        if (!p->active()) continue;
        // The previous position is stored even for an instance that stays put, so comparing it
        // with the current one shows this phase's movement.
        p->xprevious = p->x;
        p->yprevious = p->y;
        // A path takes the place of speed and direction. When the path ends or is not in the
        // table, the index is dropped and speed applies from the next frame.
        if (p->path_index >= 0) {
            if (const Path* path = tables_.paths->find(p->path_index))
                followPath(*p, *path);
            else
                p->path_index = -1;
        } else if (p->speed != 0) {
            p->x += lengthdirX(p->speed, p->direction);
            p->y += lengthdirY(p->speed, p->direction);
        }
    }
}

// Listed in creation order. While the collision phase runs the list stays as the phase found it;
// the instance joins it at the next phase.
void World::listCollider(Instance& inst) {
    if (inst.listedCollider_) return;
    // Also set while the instance only waits in newColliders_, so a second wish in the same phase
    // does not queue it twice.
    inst.listedCollider_ = true;
    if (colliding_) {
        newColliders_.push_back(&inst);
        return;
    }
    auto later = [](const Instance* a, const Instance* b) { return a->serial_ < b->serial_; };
    // Inserted by serial, not appended, because an instance may ask for collisions long after
    // younger ones did.
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &inst, later), &inst);
}

void World::wantedKinds(const Instance& who, std::vector<std::uint16_t>& out) const {
    out.clear();
    for (const Kind& k : who.collisionKinds_)
        if (k.valid()) out.push_back(k.id);
    for (const ClassTest& c : who.collisionClasses_) {
        const std::vector<std::uint16_t>& kinds = tables_.kinds->kindsOf(c).kinds;
        out.insert(out.end(), kinds.begin(), kinds.end());
    }
    // A kind can be named directly and also come in through one or more classes. Left in twice it
    // would give KindWalk two runs, and the same pair would be reported twice.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Shapes are kept per slot and stamped with the number of the pass, so nothing has to be cleared
// between frames and an instance wanted by several colliders is computed once.
void World::prepareShape(const Instance& inst) {
    const std::uint32_t slot = inst.ref_.index;
    if (shapePass_[slot] == collisionPass_) return;
    shapePass_[slot] = collisionPass_;
    shapes_[slot] = maskShape(inst);
    // The box of an empty shape is left stale, so hasShape() must be asked before boxes_ is read.
    if (shapes_[slot].n > 0) boxes_[slot] = shapes_[slot].bounds();
}

// Made this pass (so active when the phase began) and not empty.
bool World::hasShape(const Instance& inst) const {
    const std::uint32_t slot = inst.ref_.index;
    // The size check covers slots added by handlers during the phase. A freed slot used again in
    // the phase fails on the old stamp instead, so new instances take no part until the next
    // frame.
    return slot < shapePass_.size() && shapePass_[slot] == collisionPass_ && shapes_[slot].n > 0;
}

// Only the colliders and the instances of the kinds they want take part, so the phase costs what
// those kinds hold, not what the room holds.
void World::runCollisions() {
    const std::size_t n = colliders_.size();
    bool any = false;
    // Without an active collider the phase ends before any mask is computed.
    for (std::size_t i = 0; i < n && !any; ++i) any = colliders_[i]->active();
    if (!any) return;
    // Masks are computed once for the phase; handlers that move instances see the new places
    // only in the next frame, as the runtime has always done.
    ++collisionPass_;
    shapePass_.resize(slots_.size());
    shapes_.resize(slots_.size());
    boxes_.resize(slots_.size());
    kindPass_.resize(byKind_.size());
    for (std::size_t i = 0; i < n; ++i) {
        Instance* a = colliders_[i];
        if (!a->active()) continue;
        prepareShape(*a);
        wantedKinds(*a, wanted_);
        for (std::uint16_t k : wanted_) {
            // Skips kinds that have never had an instance and kinds an earlier collider has
            // already brought in during this pass.
            if (k >= byKind_.size() || kindPass_[k] == collisionPass_) continue;
            kindPass_[k] = collisionPass_;
            for (Instance* b : byKind_[k])
                if (b->active()) prepareShape(*b);
        }
    }
    // From here handlers run, and listCollider() puts new colliders aside, so colliders_ keeps its
    // size and order while the loop indexes it.
    colliding_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        Instance* a = colliders_[i];
        // An earlier collider's handler may have destroyed or deactivated this one since its shape
        // was made.
        if (!a->active() || !hasShape(*a)) continue;
        const std::uint32_t ia = a->ref_.index;
        // Asked again because handlers may have changed the wishes. KindWalk copies what it needs,
        // so wanted_ can be filled anew for the next collider.
        wantedKinds(*a, wanted_);
        KindWalk others(*this, wanted_);
        while (a->active()) {
            Instance* b = others.next();
            if (!b) break;
            if (b == a || !b->active() || !hasShape(*b)) continue;
            const std::uint32_t ib = b->ref_.index;
            // Only a is told. The other instance hears of the contact only if it is a collider
            // itself and wants a's kind, in its own turn.
            if (boxes_[ia].overlaps(boxes_[ib]) && overlaps(shapes_[ia], shapes_[ib])) a->collision(*b);
        }
    }
    colliding_ = false;
    std::vector<Instance*> joining;
    joining.swap(newColliders_);
    for (Instance* i : joining) {
        // Without this reset listCollider() would take the instance as already listed and return
        // at once.
        i->listedCollider_ = false;
        listCollider(*i);
    }
}

void World::animate() {
    for (Instance* p : order_) {
        if (!p->active()) continue;
        p->image_index += p->image_speed;
        if (tables_.sprites->valid(p->sprite_index)) {
            const double frames = tables_.sprites->info(p->sprite_index).frames;
            // Wraps into 0 up to the frame count in both directions: with 4 frames 4.5 becomes
            // 0.5, and -0.5 becomes 3.5. The fraction is kept, so slow animations stay even.
            if (frames > 0 && (p->image_index >= frames || p->image_index < 0))
                p->image_index -= std::floor(p->image_index / frames) * frames;
        }
    }
    // In creation order: the systems share the particles' random numbers.
    for (std::size_t slot : systemOrder_)
        if (systems_[slot].system->active) systems_[slot].system->update(particleTypes_, particleRng_);
}

// Instances are freed and rooms changed only here, after all handlers have returned, so pointers
// taken during a frame stay valid until its end. An ended game ignores a pending room change.
void World::endOfFrame() {
    if (anyDestroyed_) sweep();
    if (ended_) return;
    if (!pendingRestart_ && pendingRoom_ < 0) return;
    const RoomDef* next = pendingRestart_ ? room_ : tables_.rooms->find(pendingRoom_);
    pendingRestart_ = false;
    pendingRoom_ = -1;
    if (!next) return;
    for (Instance* i : order_)
        if (!i->persistent) i->destroyed_ = true;
    sweep();
    for (std::size_t slot = 0; slot < systems_.size(); ++slot)
        if (systems_[slot].system && !systems_[slot].system->persistent) freeSystemSlot(slot);
    // The names go even for a persistent system, so effectLayer() makes a new system for the name
    // in the next room.
    roomLayers_.clear();
    buildRoom(*next);
}

// Takes the dead out of every list first and frees them last, since the list filters read
// destroyed_ through the pointers.
void World::sweep() {
    anyDestroyed_ = false;
    auto gone = [](const Instance* i) { return i->destroyed_; };
    std::vector<Instance*> dead;
    for (Instance* i : order_)
        if (gone(i)) dead.push_back(i);
    order_.erase(std::remove_if(order_.begin(), order_.end(), gone), order_.end());
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), gone), colliders_.end());
    std::vector<std::uint16_t> kinds;
    // Only the lists of kinds that lost an instance are filtered.
    for (Instance* i : dead) kinds.push_back(i->kind_.id);
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (std::uint16_t k : kinds) {
        std::vector<Instance*>& list = byKind_[k];
        list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    }
    for (Instance* i : dead) {
        const std::uint32_t index = i->ref_.index;
        Slot& s = slots_[index];
        s.instance.reset();
        // Makes every ref to the old tenant fail in get() before the slot is handed out again.
        ++s.generation;
        freeSlots_.push_back(index);
    }
}

// ---- drawing ----

Canvas& World::canvas() const {
    if (!canvas_) throw std::logic_error("drawing outside the draw phase");
    return *canvas_;
}

// Draws the present state without advancing the game. canvas_ is switched for the call so that
// instances drawing through canvas() reach the given one. A room must have been built, as
// drawAll() reads its colour.
void World::redraw(Canvas& canvas) {
    Canvas* saved = canvas_;
    canvas_ = &canvas;
    drawAll(canvas);
    canvas_ = saved;
}

void World::drawAll(Canvas& canvas) {
    drawing_ = true;
    canvas.beginFrame(room_->color);
    canvas.setBlend(Blend::Normal);
    // The scale comes from the width alone and serves both axes: a view 960 wide is drawn at twice
    // the size.
    const double scale = view_.w > 0 ? 1920.0 / view_.w : 1.0;
    canvas.setTransform(view_.x, view_.y, scale);
    for (const Background& b : backgrounds_) {
        if (!b.visible || b.sprite.empty()) continue;
        SpriteId s = tables_.sprites->find(b.sprite);
        if (s == noSprite) continue;
        if (b.stretch)
            canvas.spriteStretched(s, 0, 0, 0, room_->width, room_->height);
        else
            canvas.sprite(s, 0, b.x, b.y);
    }

    // Instances and particle systems are sorted in one list; exactly one of the two pointers is
    // set.
    struct Item {
        double depth;
        std::uint64_t serial;
        Instance* inst;
        ParticleSystem* sys;
    };
    std::vector<Item> items;
    items.reserve(order_.size() + systems_.size());
    for (Instance* i : order_)
        if (i->active() && i->visible && i->draws()) items.push_back({i->depth, i->serial_, i, nullptr});
    for (std::size_t slot : systemOrder_)
        if (systems_[slot].system->active)
            items.push_back(
                {systems_[slot].system->depth, systems_[slot].serial, nullptr, systems_[slot].system.get()});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // The highest depth is drawn first, so low depths end up in front. At equal depth the
        // later made one covers the earlier, and since instances and systems share one serial
        // counter, this also holds between them.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.serial < b.serial;
    });
    for (const Item& it : items) {
        if (it.inst) {
            // Tested again, as an earlier draw() may have destroyed or deactivated this instance.
            if (it.inst->active()) it.inst->draw();
        } else if (it.sys->screenFixed) {
            canvas.setTransform(0, 0, 1);
            it.sys->draw(canvas, particleTypes_);
            canvas.setTransform(view_.x, view_.y, scale);
        } else {
            it.sys->draw(canvas, particleTypes_);
        }
        // Keeps a blend mode set by one item from reaching the next.
        canvas.setBlend(Blend::Normal);
    }

    // The GUI layer in the same depth order, so an overlay with a low depth (the fader's) covers
    // the HUD whichever was created first.
    canvas.setTransform(0, 0, 1);
    // Taken from the items already chosen, so an instance that is invisible or does not draw gets
    // no drawGui() either.
    std::vector<Instance*> gui;
    gui.reserve(items.size());
    for (const Item& it : items)
        if (it.inst && it.inst->active()) gui.push_back(it.inst);
    for (Instance* p : gui)
        if (p->active()) p->drawGui();
    canvas.endFrame();
    drawing_ = false;
}

// ---- rooms ----

void World::gotoRoom(int number) {
    // An unknown number is ignored and leaves any earlier request standing. Otherwise the last
    // call of gotoRoom() and restartRoom() wins, and the change waits for the end of the frame.
    if (!tables_.rooms->find(number)) return;
    pendingRoom_ = number;
    pendingRestart_ = false;
}

void World::restartRoom() {
    pendingRestart_ = true;
    pendingRoom_ = -1;
}

void World::endGame() {
    // The frame under way still finishes, including its drawing; from then on runFrame() does
    // nothing.
    ended_ = true;
}

void World::buildRoom(const RoomDef& room) {
    // Only the address is kept, for drawing and for restartRoom(), so the definition must outlive
    // its time as the current room.
    room_ = &room;
    view_ = View{0, 0, room.viewWidth, room.viewHeight};
    backgrounds_[0] = room.backgrounds[0];
    backgrounds_[1] = room.backgrounds[1];
    // View and backgrounds are ready before the first create() runs. Each instance is created
    // before the next is placed, so a create() finds only those listed earlier, while the creation
    // code finds them all.
    for (const Placement& p : room.placed) place(p);
    if (room.creationCode) room.creationCode(*this);
}

// ---- particles ----

ParticleTypeId World::addParticleType(const ParticleType& type) {
    // The id is the index in this list, so types must not be removed or reordered.
    particleTypes_.push_back(type);
    return static_cast<ParticleTypeId>(particleTypes_.size() - 1);
}

ParticleTypeId World::addParticleType(std::string_view name, const ParticleType& type) {
    auto it = particleTypeNames_.find(name);
    // The first type registered under a name stays. A later call gets the same id and its type
    // argument is ignored, so repeated registration does not grow the list.
    if (it != particleTypeNames_.end()) return it->second;
    const ParticleTypeId id = addParticleType(type);
    particleTypeNames_.emplace(std::string(name), id);
    return id;
}

// An id is the slot plus its generation times kSystemSlots; freed slots are used again.
namespace {
// Slot 3 in generation 2 has the id 2 * 65536 + 3 = 131075; the remainder by 65536 gives back 3
// and the quotient 2.
constexpr int kSystemSlots = 1 << 16;
// Bounds the ids: 16384 * 65536 is 2^30, so the largest id still fits a 32-bit int.
constexpr int kSystemGenerations = 1 << 14;
} // namespace

ParticleSystemId World::createParticleSystem(double depth, bool screenFixed) {
    auto sys = std::make_unique<ParticleSystem>();
    sys->depth = depth;
    sys->screenFixed = screenFixed;
    // The lowest free slot is taken, so slot numbers say nothing about age. systemOrder_ keeps the
    // creation order instead.
    std::size_t slot = 0;
    while (slot < systems_.size() && systems_[slot].system) ++slot;
    if (slot == systems_.size()) {
        // A higher slot number would run into the generation part of the id.
        if (slot >= static_cast<std::size_t>(kSystemSlots))
            throw std::length_error("too many particle systems");
        systems_.emplace_back();
    }
    SystemSlot& s = systems_[slot];
    s.system = std::move(sys);
    s.serial = nextSerial_++;
    systemOrder_.push_back(slot);
    return static_cast<ParticleSystemId>(s.generation * kSystemSlots + static_cast<int>(slot));
}

ParticleSystemId World::effectLayer(std::string_view name, double depth) {
    auto it = roomLayers_.find(name);
    // A living layer is returned as it is, and the depth argument counts only when a system is
    // made. If the layer was destroyed meanwhile, a new system replaces the stale id under the
    // name.
    if (it != roomLayers_.end() && particleSystem(it->second)) return it->second;
    const ParticleSystemId id = createParticleSystem(depth);
    roomLayers_.insert_or_assign(std::string(name), id);
    return id;
}

ParticleSystem* World::particleSystem(ParticleSystemId id) {
    if (id < 0) return nullptr;
    const std::size_t slot = static_cast<std::size_t>(id % kSystemSlots);
    // A system freed earlier raised its slot's generation, so its old id gives null even when the
    // slot is in use again.
    if (slot >= systems_.size() || systems_[slot].generation != id / kSystemSlots) return nullptr;
    return systems_[slot].system.get();
}

void World::freeSystemSlot(std::size_t slot) {
    SystemSlot& s = systems_[slot];
    s.system.reset();
    s.generation = (s.generation + 1) % kSystemGenerations;
    // The slot must hold a system, or find() returns end(), which erase() does not accept. Both
    // callers check this first.
    systemOrder_.erase(std::find(systemOrder_.begin(), systemOrder_.end(), slot));
}

void World::destroyParticleSystem(ParticleSystemId id) {
    // A stale or negative id does nothing, so destroying a system twice does not hit a newer one
    // in the same slot.
    if (particleSystem(id)) freeSystemSlot(static_cast<std::size_t>(id % kSystemSlots));
}

void World::burst(ParticleSystemId sys, ParticleTypeId type, double x, double y, int count) {
    ParticleSystem* s = particleSystem(sys);
    // A dead system or an unknown type makes the call do nothing, so effect code need not check
    // whether its layer still exists.
    if (!s || type < 0 || static_cast<std::size_t>(type) >= particleTypes_.size()) return;
    s->burst(particleTypes_[static_cast<std::size_t>(type)], type, x, y, count, particleRng_);
}

void World::burstArea(ParticleSystemId sys, ParticleTypeId type, double x1, double y1, double x2, double y2,
                      int count) {
    ParticleSystem* s = particleSystem(sys);
    if (!s || type < 0 || static_cast<std::size_t>(type) >= particleTypes_.size()) return;
    s->burstArea(particleTypes_[static_cast<std::size_t>(type)], type, x1, y1, x2, y2, count, particleRng_);
}

} // namespace kv
