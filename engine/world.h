// World: the running game. It owns the instances of the current room and the persistent ones,
// the view, the touch state, the particle systems, the room change request and the runtime health
// value, and runs one fixed frame at a time in the order the game relies on:
//
//   1. input snapshot (touch edges, back key) and the answers of asynchronous requests
//   2. for every active instance in creation order: timeline, then alarms
//   3. touch handlers: global press / release, then press / release / held over the mask
//   4. step handlers (then screen-fixed instances follow the view)
//   5. movement: speed and direction, path following
//   6. collision handlers
//   7. draw handlers and effect layers in depth order (higher depth first), then GUI draw
//   8. animation (image_index += image_speed), particle update
//   9. end of frame: destroyed instances are swept; a room change, restart or program end happens
//
// An instance created during a phase takes part from the next phase on; a destroyed one is out of
// every later query and handler at once and is swept at the end of the frame.
#pragma once
#include "engine/calendar.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/globals.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/kind.h"
#include "engine/particles.h"
#include "engine/path.h"
#include "engine/random.h"
#include "engine/room.h"
#include "engine/services.h"
#include "engine/sprites.h"
#include "engine/timeline.h"
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace kv {

struct View {
    double x = 0, y = 0, w = 1920, h = 1080;
    // Keeps the view inside a room of the given size.
    void clampTo(double roomWidth, double roomHeight);
};

struct WorldTables {
    KindTable* kinds = nullptr;
    RoomTable* rooms = nullptr;
    SpriteTable* sprites = nullptr;
    FontTable* fonts = nullptr;
    PathTable* paths = nullptr;
    TimelineTable* timelines = nullptr;
    Globals* globals = nullptr;
};

// What made a world and keeps what its kinds need beyond the runtime (the game, in core/). The
// world holds it typed without knowing it; the game's own code reaches it through core's gameOf.
class WorldOwner {
  public:
    virtual ~WorldOwner() = default;
};

// The tables themselves, for an owner that keeps all of them (the game, a test's small world).
struct Tables {
    KindTable kinds;
    RoomTable rooms;
    SpriteTable sprites;
    FontTable fonts;
    PathTable paths;
    TimelineTable timelines;
    Globals globals;
    WorldTables refs() { return WorldTables{&kinds, &rooms, &sprites, &fonts, &paths, &timelines, &globals}; }
};

class World {
  public:
    World(WorldTables tables, Services services, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- running ----
    void start(int roomNumber); // builds the first room at once
    void setInput(const RawInput& raw) { raw_ = raw; }
    void runFrame();
    // Draws the current state again (screenshots). Draw handlers must not change the game.
    void redraw(Canvas& canvas);
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }
    Canvas* currentCanvas() const { return canvas_; }
    Canvas& canvas() const; // the canvas being drawn on; only inside draw handlers
    std::uint64_t frame() const { return frame_; }
    bool ended() const { return ended_; }
    double deltaTime() const { return deltaTime_; } // seconds the last frame really took
    void setDeltaTime(double seconds) { deltaTime_ = seconds; }
    const TouchState& touch() const { return touch_; }

    // ---- rooms (changes happen at the end of the frame) ----
    int roomNumber() const { return room_ ? room_->number : -1; }
    const RoomDef& room() const { return *room_; }
    void gotoRoom(int number); // an unknown number is ignored
    void restartRoom();
    void endGame();
    View& view() { return view_; }
    const View& view() const { return view_; }
    // Screen-fixed instances (active or not) take their places in the view at once; the frame
    // does it after the steps, a room that moves its starting view calls it too.
    void followView();
    Background& background(int layer) { return backgrounds_[layer & 1]; }
    double health = 100;         // the runtime's health value
    WorldOwner* owner = nullptr; // the game that made this world; none for a test's small world

    // ---- instances ----
    Instance* create(Kind kind, double x, double y);
    template <class T> T* create(double x, double y) {
        return static_cast<T*>(create(tables_.kinds->of<T>(), x, y));
    }
    // A room's placement: its scale and angle are set before its create runs.
    Instance* place(const Placement& placement);
    // Refresh by re-creation: the instance is destroyed and a fresh one of its kind is made at its
    // start position with its create run at once, so it reads again what it reads when made. A
    // screen-fixed one comes back at its place in the view however far the view has scrolled
    // since. Gives the fresh one (null for an instance already destroyed).
    Instance* recreate(Instance& old);
    // The same for every active instance of the kind but `except`, in creation order; the fresh
    // ones are not reached.
    void recreateEach(Kind kind, const Instance* except = nullptr);
    // An instance of a kind held as a value, which must be a T (its class or one derived from it):
    // any other kind, or none, throws std::logic_error naming it, and nothing is made.
    template <class T> T* create(Kind kind, double x, double y) {
        if (!tables_.kinds->isA<T>(kind)) refuseKind(kind, typeid(T));
        return static_cast<T*>(create(kind, x, y));
    }
    Instance* get(InstanceRef ref) const;
    template <class T> T* get(InstanceRef ref) const { return dynamic_cast<T*>(get(ref)); }

    // The first active instance of the class, in creation order.
    template <class T> T* first() const { return static_cast<T*>(firstOf(classOf<T>(), true)); }
    Instance* first(Kind k) const;
    // Reaches every active instance of the class at the moment of the call, in creation order.
    template <class T, class F> void each(F&& f) { walk<T>(true, f); }
    // The same for every live instance of the class, deactivated ones too.
    template <class T, class F> void eachLive(F&& f) { walk<T>(false, f); }
    template <class T> T* firstLive() const { return static_cast<T*>(firstOf(classOf<T>(), false)); }
    void each(Kind k, const std::function<void(Instance&)>& f);
    template <class T> bool exists() const { return first<T>() != nullptr; }
    bool exists(Kind k) const { return first(k) != nullptr; }
    template <class T> int count() {
        int n = 0;
        each<T>([&](T&) { ++n; });
        return n;
    }
    int count(Kind k);
    // The active T nearest to a point (by position), or null.
    template <class T> T* nearest(double px, double py) {
        T* best = nullptr;
        double bestD = 0;
        each<T>([&](T& t) {
            double d = (t.x - px) * (t.x - px) + (t.y - py) * (t.y - py);
            if (!best || d < bestD) best = &t, bestD = d;
        });
        return best;
    }
    // First active T (other than `notMe`) whose mask meets the rectangle or contains the point.
    template <class T>
    T* collisionRectangle(double x1, double y1, double x2, double y2, const Instance* notMe = nullptr) {
        Polygon r = boxPolygon(Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        T* hit = nullptr;
        each<T>([&](T& t) {
            if (!hit && &t != notMe && meets(t, r)) hit = &t;
        });
        return hit;
    }
    template <class T> T* collisionPoint(double px, double py, const Instance* notMe = nullptr) {
        T* hit = nullptr;
        each<T>([&](T& t) {
            if (!hit && &t != notMe && containsPoint(t, px, py)) hit = &t;
        });
        return hit;
    }
    // Gap between the collision boxes of two instances (0 when they touch).
    double distanceToObject(const Instance& a, const Instance& b) const;
    bool hasMask(const Instance& i) const;
    Box boundingBox(const Instance& i) const;
    Polygon maskShape(const Instance& i) const;
    bool overlapping(const Instance& a, const Instance& b) const;
    bool meets(const Instance& i, const Polygon& p) const;
    bool containsPoint(const Instance& i, double px, double py) const;

    // Activation: deactivated instances keep their state, run nothing and are passed by queries.
    void deactivateAll(const Instance* except = nullptr);
    void activateAll();
    // Every particle system stands still and is hidden, or goes on (instances are not touched).
    void setParticleSystemsActive(bool on);
    template <class T> void setActiveAll(bool on) {
        for (std::uint16_t k : tables_.kinds->kindsOf(classOf<T>()).kinds)
            for (Instance* i : listOf(k))
                if (!i->destroyed()) i->active_ = on;
    }
    // Every live instance, active or not, in creation order.
    const std::vector<Instance*>& instances() const { return order_; }
    std::map<std::string, int> activeCountByKind() const;

    // ---- particles ----
    ParticleTypeId addParticleType(const ParticleType& type);
    // The type of that name: added the first time, the same id (and type) on every later call, so
    // a room that sets up its effects each time it is entered adds its types once.
    ParticleTypeId addParticleType(std::string_view name, const ParticleType& type);
    std::size_t particleTypeCount() const { return particleTypes_.size(); }
    ParticleType& particleType(ParticleTypeId id) { return particleTypes_.at(static_cast<std::size_t>(id)); }
    ParticleSystemId createParticleSystem(double depth, bool screenFixed = false);
    // The current room's effect layer of that name: made at the depth on its first use in the room,
    // the same layer after. It ends with the room (a restart included), not with the instance that
    // asked for it, so a burst plays out after its emitter is gone.
    ParticleSystemId effectLayer(std::string_view name, double depth);
    // A gone system's id finds nothing, also once its slot holds a newer system.
    ParticleSystem* particleSystem(ParticleSystemId id);
    void destroyParticleSystem(ParticleSystemId id);
    std::size_t particleSystemCount() const { return systemOrder_.size(); }
    void burst(ParticleSystemId sys, ParticleTypeId type, double x, double y, int count);
    void burstArea(ParticleSystemId sys, ParticleTypeId type, double x1, double y1, double x2, double y2,
                   int count);
    // The particles' own generator: for what only looks, so effects never change the game's numbers.
    Random& particleRng() { return particleRng_; }

    // ---- tables and services ----
    KindTable& kinds() const { return *tables_.kinds; }
    RoomTable& rooms() const { return *tables_.rooms; }
    SpriteTable& sprites() const { return *tables_.sprites; }
    FontTable& fonts() const { return *tables_.fonts; }
    PathTable& paths() const { return *tables_.paths; }
    TimelineTable& timelines() const { return *tables_.timelines; }
    Globals& globals() const { return *tables_.globals; }
    Services& services() { return services_; }
    Random& rng() { return rng_; }
    Calendar& calendar() { return calendar_; }

  private:
    friend class Instance;
    struct Slot {
        std::unique_ptr<Instance> instance;
        std::uint32_t generation = 0;
    };
    struct SystemSlot {
        std::unique_ptr<ParticleSystem> system;
        std::uint64_t serial = 0;
        int generation = 0; // part of the id, so an old id does not reach the slot's next system
    };

    // Walks the instances of some kinds in creation order (their lists merged by serial), up to
    // the ends the lists had when the walk began: instances created meanwhile are not reached.
    class KindWalk {
      public:
        KindWalk(const World& world, const std::vector<std::uint16_t>& kinds);
        Instance* next();

      private:
        struct Run {
            std::uint16_t kind;
            std::size_t at, end;
        };
        const World& world_;
        std::vector<Run> runs_; // a heap: the run whose next instance is the oldest on top
        bool later(const Run& a, const Run& b) const;
    };

    static const std::vector<Instance*> noInstances_;
    const std::vector<Instance*>& listOf(std::uint16_t kind) const {
        return kind < byKind_.size() ? byKind_[kind] : noInstances_;
    }
    template <class T, class F> void walk(bool activeOnly, F& f) {
        const std::vector<std::uint16_t>& kinds = tables_.kinds->kindsOf(classOf<T>()).kinds;
        auto reach = [&](Instance* p) {
            if (activeOnly ? p->active() : !p->destroyed()) f(*static_cast<T*>(p));
        };
        if (kinds.size() == 1) { // the common case: one kind, its own list is in creation order
            // Indexed afresh each time: a handler may create instances and so grow the lists.
            const std::uint16_t k = kinds[0];
            const std::size_t n = listOf(k).size();
            for (std::size_t i = 0; i < n; ++i) reach(byKind_[k][i]);
            return;
        }
        if (kinds.empty()) return;
        KindWalk w(*this, kinds);
        while (Instance* p = w.next()) reach(p);
    }
    Instance* firstOf(const ClassTest& c, bool activeOnly) const;
    void freeSystemSlot(std::size_t slot);
    void listCollider(Instance& inst);
    // The kinds whose instances `who` collides with, each once.
    void wantedKinds(const Instance& who, std::vector<std::uint16_t>& out) const;
    void prepareShape(const Instance& inst);
    bool hasShape(const Instance& inst) const;

    Instance* adopt(Kind kind, double x, double y); // allocates and lists it; create() not yet run
    [[noreturn]] void refuseKind(Kind kind, const std::type_info& wanted) const;
    void snapshotInput();
    void deliverAnswers();
    void runTimelinesAndAlarms();
    void runTouchHandlers();
    void runSteps();
    void runMovement();
    void runCollisions();
    void drawAll(Canvas& canvas);
    void animate();
    void endOfFrame();
    void buildRoom(const RoomDef& room);
    void sweep();

    WorldTables tables_;
    Services services_;
    Random rng_;
    Random particleRng_;
    Calendar calendar_;
    Canvas* canvas_ = nullptr;
    bool drawing_ = false;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Instance*> order_;
    std::vector<std::vector<Instance*>> byKind_; // by kind id, each in creation order
    std::vector<Instance*> colliders_;           // instances with collision wishes, in creation order
    std::vector<Instance*> newColliders_;        // listed while the collision phase runs
    bool colliding_ = false;
    // The collision phase's masks, by slot index; valid where the pass number is the current one.
    std::uint64_t collisionPass_ = 0;
    std::vector<std::uint64_t> shapePass_;
    std::vector<Polygon> shapes_;
    std::vector<Box> boxes_;
    std::vector<std::uint64_t> kindPass_; // by kind id: the kind's masks are made in that pass
    std::vector<std::uint16_t> wanted_;
    std::uint64_t nextSerial_ = 1;
    bool anyDestroyed_ = false;

    const RoomDef* room_ = nullptr;
    int pendingRoom_ = -1;
    bool pendingRestart_ = false;
    bool ended_ = false;
    View view_;
    Background backgrounds_[2];

    RawInput raw_;
    bool prevDown_ = false;
    TouchState touch_;
    double deltaTime_ = 1.0 / 60.0;
    std::uint64_t frame_ = 0;

    std::vector<ParticleType> particleTypes_;
    std::vector<SystemSlot> systems_;
    std::vector<std::size_t> systemOrder_; // slots of the live systems, in creation order
    std::map<std::string, ParticleTypeId, std::less<>> particleTypeNames_;
    std::map<std::string, ParticleSystemId, std::less<>> roomLayers_; // the current room's, by name
};

} // namespace kv
