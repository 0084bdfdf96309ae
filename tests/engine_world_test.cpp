// The runtime's frame semantics: phase order, creation and destruction inside handlers,
// activation, rooms, persistence, alarms, timelines, paths, queries, touch, drawing order.
#include "engine/world.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

// Shared by all handlers below. SetUp and frameLog() clear it, so its order is the order of the
// calls since then.
std::vector<std::string> gLog;

// Each handler adds its tag and event to gLog, so a test can compare a whole frame as one list.
// Derived types pass their own tag and call the base handler when they override one.
struct Probe : Instance {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void create() override {
        // The Box sprite supplies the mask: 10x10 about the position, so a Probe at 100 covers 95
        // to 105. Touch and collision tests rely on these edges.
        sprite_index = sprite("Box");
        gLog.push_back(tag + ":create");
    }
    void alarm(int n) override { gLog.push_back(tag + ":alarm" + std::to_string(n)); }
    void globalPress() override { gLog.push_back(tag + ":gpress"); }
    void globalRelease() override { gLog.push_back(tag + ":grelease"); }
    void pressOver() override { gLog.push_back(tag + ":press"); }
    void releaseOver() override { gLog.push_back(tag + ":release"); }
    void heldOver() override { gLog.push_back(tag + ":held"); }
    void step() override { gLog.push_back(tag + ":step"); }
    void draw() override { gLog.push_back(tag + ":draw"); }
    void drawGui() override { gLog.push_back(tag + ":gui"); }
    void collision(Instance&) override { gLog.push_back(tag + ":collision"); }
    void timelineMoment(TimelineId, int m) override { gLog.push_back(tag + ":moment" + std::to_string(m)); }
};

// Being a Probe by class but of its own kind, it tells queries by class from queries by kind.
struct Other : Probe {
    Other() : Probe("o") {}
};

// Creates an Other in its first step.
struct Spawner : Probe {
    Spawner() : Probe("s") {}
    // A reference that stops being valid when the child is destroyed, where a plain pointer would
    // dangle. It starts out invalid, so the first step makes the child and later ones do not.
    InstanceRef child;
    void step() override {
        // Logged before the child is made, so "s:step" stands before "o:create".
        Probe::step();
        if (!child.valid()) child = world().create<Other>(x, y)->ref();
    }
};

struct Bumper : Probe {
    Bumper() : Probe("b") {}
    void create() override {
        Probe::create();
        // The class asks for the collisions it wants; Probe itself asks for none, so overlapping
        // Probes log no collision.
        collidesWith<Other>();
    }
    void collision(Instance& other) override {
        Probe::collision(other);
        other.destroy();
        // A destroyed instance is out of every query at once.
        gLog.push_back(world().exists<Other>() ? "other-still-there" : "other-gone");
    }
};

// Draws nothing but lets the draw phases run; tests that expect draw or gui entries in the log set
// one on the world.
class NullCanvas : public Canvas {
  public:
    void beginFrame(Color) override {}
    void endFrame() override {}
    void setTransform(double ox, double oy, double) override { ox_ = ox, oy_ = oy; }
    void setBlend(Blend) override {}
    void sprite(SpriteId, double, double, double, double, double, double, Color, double) override {}
    void spriteStretched(SpriteId, double, double, double, double, double, Color, double) override {}
    void text(FontId, double, double, std::string_view, const TextStyle&) override {}
    double textWidth(FontId, std::string_view) override { return 0; }
    double textHeight(FontId, std::string_view) override { return 0; }
    void fillRect(double, double, double, double, Color, Color, Color, Color, double) override {}
    void outlineRect(double, double, double, double, Color, double, double) override {}
    void circle(double, double, double, Color, Color, double, bool) override {}
    void line(double, double, double, double, double, Color, double) override {}
    void shape(Shape, double, double, double, double, double, Color, double) override { ++shapes; }
    double ox_ = 0, oy_ = 0;
    // Particles are drawn through shape(), so this counter tells how many were shown.
    int shapes = 0;
};

// Inherits the tables, so tests can add kinds, paths and timelines by bare name after the world
// exists and the world sees them. As a member, the world is destroyed before the Tables base it
// refers to.
struct Fixture : ::testing::Test, Tables {
    std::unique_ptr<World> world;

    void SetUp() override {
        gLog.clear();
        // The sprite must be known before any Probe is created, since create() looks it up by
        // name.
        sprites.parse("Box frames=4 size=10x10 origin=5,5 mask=rect:0,0,10,10 svg=box\n", "test");
        kinds.add<Probe>("Probe");
        kinds.add<Other>("Other");
        kinds.add<Spawner>("Spawner");
        kinds.add<Bumper>("Bumper");
        RoomDef a;
        a.number = 0;
        a.name = "A";
        a.width = 3000;
        // Kind and position of an instance that each start of the room makes. The two stand 400
        // apart in both directions, so a touch on one cannot reach the other.
        a.placed.push_back({kinds.byName("Probe"), 100, 100});
        a.placed.push_back({kinds.byName("Other"), 500, 500});
        a.creationCode = [](World&) { gLog.push_back("roomcode"); };
        rooms.add(a);
        RoomDef b;
        // Room 1 has no placed instances; tests start there when they want to make every instance
        // themselves.
        b.number = 1;
        b.name = "B";
        rooms.add(b);
        // No room is started here: each test chooses its own with start(), and may register more
        // kinds first.
        world = std::make_unique<World>(refs(), Services{});
    }
    std::vector<std::string> frameLog() {
        // Entries from start() or from earlier creations are dropped, so the result holds this one
        // frame.
        gLog.clear();
        world->runFrame();
        return gLog;
    }
};

using V = std::vector<std::string>;

TEST_F(Fixture, RoomStartCreatesPlacedInstancesInOrderThenRunsCreationCode) {
    world->start(0);
    // The room is built inside start() itself; no frame has run yet.
    EXPECT_EQ(gLog, (V{"p:create", "o:create", "roomcode"}));
}

TEST_F(Fixture, PhasesRunInTheDocumentedOrder) {
    world->start(0);
    NullCanvas canvas;
    world->setCanvas(&canvas);
    Probe* p = world->first<Probe>();
    // A count of 1 runs out in the very next frame, which puts the alarm at the head of the log.
    p->alarms[3] = 1;
    world->setInput(RawInput{true, 100, 100});
    // The global press reaches both instances, the press over a mask just the Probe at 100,100.
    // The held event already comes in the frame of the press, right after it.
    EXPECT_EQ(frameLog(), (V{"p:alarm3", "p:gpress", "o:gpress", "p:press", "p:held", "p:step", "o:step",
                             "p:draw", "o:draw", "p:gui", "o:gui"}));
    world->setInput(RawInput{false, 100, 100});
    V log = frameLog();
    // Index 1, left out here, is the Other's global release: global events go to all instances
    // before the one over the mask.
    EXPECT_EQ(log[0], "p:grelease");
    EXPECT_EQ(log[2], "p:release");
}

TEST_F(Fixture, DrawOrderIsHigherDepthFirstThenCreationOrderOnBothLayers) {
    world->start(0);
    NullCanvas canvas;
    world->setCanvas(&canvas);
    // The Other was created second, so equal depths would have drawn it last.
    world->first<Other>()->depth = 10; // behind: drawn first
    V log = frameLog();
    V draws, gui;
    for (auto& s : log) {
        if (s.find(":draw") != std::string::npos) draws.push_back(s);
        if (s.find(":gui") != std::string::npos) gui.push_back(s);
    }
    EXPECT_EQ(draws, (V{"o:draw", "p:draw"}));
    EXPECT_EQ(gui, (V{"o:gui", "p:gui"}));
}

TEST_F(Fixture, InstanceCreatedInAStepMovesAndDrawsThatFrameAndStepsFromTheNext) {
    world->start(1);
    NullCanvas canvas;
    world->setCanvas(&canvas);
    world->create<Spawner>(0, 0);
    gLog.clear();
    V log = frameLog();
    // The new Other has no step entry here, as the step phase does not reach instances made during
    // it, but it is in time for both drawing phases.
    EXPECT_EQ(log, (V{"s:step", "o:create", "s:draw", "o:draw", "s:gui", "o:gui"}));
    log = frameLog();
    EXPECT_EQ(log[0], "s:step");
    // The Spawner's reference is still valid, so it makes no second child and the new one's step
    // follows directly.
    EXPECT_EQ(log[1], "o:step");
}

TEST_F(Fixture, DestroyedInstanceLeavesQueriesAtOnceAndItsRefGoesNull) {
    world->start(1);
    Bumper* b = world->create<Bumper>(50, 50);
    // At 50 and 52 the masks cover 45 to 55 and 47 to 57, so they overlap and the Bumper's
    // collision runs in the first frame.
    Other* o = world->create<Other>(52, 52);
    InstanceRef ref = o->ref();
    V log = frameLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "other-gone"), log.end());
    EXPECT_EQ(world->get(ref), nullptr);
    EXPECT_FALSE(world->exists<Other>());
    EXPECT_TRUE(world->exists<Probe>()); // the Bumper is a Probe too
    // Without the base class in mind this looks odd: the one Probe counted is the Bumper.
    EXPECT_EQ(world->count<Probe>(), 1);
    EXPECT_EQ(world->first<Probe>(), b);
}

TEST_F(Fixture, DeactivatedInstancesKeepStateRunNothingAndArePassedByQueries) {
    world->start(0);
    Probe* p = world->first<Probe>();
    // Checked after a frame spent inactive: the count is still 2 and x is still 100, so neither
    // alarms nor movement go on meanwhile.
    p->alarms[0] = 2;
    p->speed = 3;
    world->deactivateAll();
    V log = frameLog();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world->first<Probe>(), nullptr);
    EXPECT_EQ(world->count<Other>(), 0);
    world->activateAll();
    EXPECT_EQ(world->first<Probe>(), p);
    EXPECT_EQ(p->alarms[0], 2);
    EXPECT_DOUBLE_EQ(p->x, 100);
    frameLog();
    // One active frame at speed 3 with the default direction, which points right.
    EXPECT_DOUBLE_EQ(p->x, 103);
}

TEST_F(Fixture, RoomChangeHappensAtTheEndOfTheFrameAndKeepsPersistentInstances) {
    world->start(0);
    Other* o = world->first<Other>();
    o->persistent = true;
    world->gotoRoom(1);
    // gotoRoom() just notes the request, so the rest of the frame's code still runs in the old
    // room.
    EXPECT_EQ(world->roomNumber(), 0);
    frameLog();
    EXPECT_EQ(world->roomNumber(), 1);
    // The same object is carried over, so pointers to a persistent instance stay good across the
    // change.
    EXPECT_EQ(world->first<Other>(), o);
    EXPECT_EQ(world->count<Probe>(), 1); // only the persistent Other (a Probe) is left
    world->gotoRoom(42);                 // no such room: ignored
    frameLog();
    EXPECT_EQ(world->roomNumber(), 1);
}

TEST_F(Fixture, RestartRebuildsTheRoom) {
    world->start(0);
    world->first<Probe>()->x = 900;
    world->restartRoom();
    gLog.clear();
    // Like a room change, the restart waits for the end of a frame.
    world->runFrame();
    EXPECT_EQ(world->first<Probe>()->x, 100);
    // The Probe and the Other, placed once each. A higher count would mean that the old instances
    // had stayed.
    EXPECT_EQ(world->count<Probe>(), 2);
}

TEST_F(Fixture, AlarmFiresAfterItsCountAndCanBeSetAgain) {
    struct Repeater : Instance {
        int fired = 0;
        // Set to 40 at creation: 39 frames pass without a call and the fortieth fires it.
        void create() override { alarms[0] = 40; }
        void alarm(int) override {
            ++fired;
            // An alarm does not repeat by itself. Set to 10 in frame 40, it fires again in frame
            // 50, ten full frames later.
            alarms[0] = 10;
        }
    };
    // Kinds may be registered after the world was built, as long as it is before the first create
    // of the class.
    kinds.add<Repeater>("Repeater");
    world->start(1);
    auto* r = world->create<Repeater>(0, 0);
    for (int i = 0; i < 39; ++i) world->runFrame();
    EXPECT_EQ(r->fired, 0);
    world->runFrame();
    EXPECT_EQ(r->fired, 1);
    for (int i = 0; i < 10; ++i) world->runFrame();
    EXPECT_EQ(r->fired, 2);
}

TEST_F(Fixture, AnAlarmSetByAnotherAlarmCountsFromTheNextFrame) {
    struct Chain : Instance {
        int firedAt1 = -1;
        int frames = 0;
        void create() override { alarms[0] = 1; }
        void step() override { ++frames; }
        void alarm(int n) override {
            // Alarm 1 is set while alarms are being handled. Counted down in that same frame it
            // would fire in frame 5, after four steps, instead of in frame 6, after five.
            if (n == 0) alarms[1] = 5;
            // Alarms run before the step of their frame, so this is the number of frames already
            // finished.
            if (n == 1) firedAt1 = frames;
        }
    };
    kinds.add<Chain>("Chain");
    world->start(1);
    auto* c = world->create<Chain>(0, 0);
    for (int i = 0; i < 7; ++i) world->runFrame();
    EXPECT_EQ(c->firedAt1, 5) << "alarm 0 fires in frame 1, alarm 1 five frames later";
}

TEST_F(Fixture, TimelineMomentsRunWhenThePositionPassesThem) {
    // Moments at positions 0 and 3; the position moves on by one each frame.
    TimelineId t = timelines.add("Tm_test", {0, 3});
    world->start(1);
    Probe* p = world->create<Probe>(0, 0);
    p->timelineStart(t);
    V log = frameLog();
    // Position 0 runs in the first frame after the start, so position 3 is due in the fourth. The
    // moment comes before the step, hence index 0.
    EXPECT_EQ(log[0], "p:moment0");
    frameLog();
    frameLog();
    log = frameLog();
    EXPECT_EQ(log[0], "p:moment3");
}

TEST_F(Fixture, PathFollowingAdvancesAtPathSpeedTurnsAndStopsAtTheEnd) {
    // A right angle 20 long, ten to the right and ten down, under the path number 5 that
    // pathStart() takes.
    paths.set(5, Path({{0, 0}, {10, 0}, {10, 10}}));
    world->start(1);
    Probe* p = world->create<Probe>(300, 300);
    p->pathStart(5, 4);
    // Starting moves the instance onto the first point at once, from 300 to 0, before any frame
    // has run.
    EXPECT_DOUBLE_EQ(p->x, 0);
    world->runFrame();
    EXPECT_NEAR(p->x, 4, 1e-9);
    EXPECT_NEAR(p->direction, 0, 1e-9);
    world->runFrame();
    world->runFrame();
    // After three frames at speed 4 it has gone 12: ten along the first leg and two down the
    // second. The rest of a step is carried round the corner, not lost there.
    EXPECT_NEAR(p->x, 10, 1e-9);
    EXPECT_NEAR(p->y, 2, 1e-9);
    world->runFrame();
    EXPECT_NEAR(p->y, 6, 1e-9);
    EXPECT_NEAR(p->direction, 270, 1e-9); // downwards on screen
    world->runFrame();
    EXPECT_NEAR(p->y, 10, 1e-9);
    // Five frames make 20, the full length. The instance stands on the last point and the path is
    // given up.
    EXPECT_EQ(p->path_index, -1);
}

TEST_F(Fixture, QueriesMeasureBetweenMasks) {
    world->start(1);
    Probe* a = world->create<Probe>(100, 100);
    Other* b = world->create<Other>(130, 100);
    EXPECT_NEAR(world->distanceToObject(*a, *b), 20, 1e-9); // boxes 95..105 and 125..135
    // The query point is 2 from the Other's position and 28 from the Probe's; the Other takes part
    // because it is a Probe by class.
    EXPECT_EQ(world->nearest<Probe>(128, 100), b);
    EXPECT_EQ(world->collisionPoint<Other>(133, 104), b);
    EXPECT_EQ(world->collisionPoint<Other>(140, 100), nullptr);
    // The rectangle reaches the Probe's mask with one small corner, x 104 to 105 and y 95 to 96.
    // The mask counts here, as the position 100,100 lies outside.
    EXPECT_EQ(world->collisionRectangle<Probe>(104, 0, 110, 96), a);
    // The last argument is left out of the search, so an instance can look around itself without
    // being found.
    EXPECT_EQ(world->collisionRectangle<Probe>(104, 0, 110, 96, a), nullptr);
    // Lies in the gap between the two masks, from 105 to 125, and so finds neither although it
    // spans their whole height.
    EXPECT_EQ(world->collisionRectangle<Probe>(106, 0, 120, 300), nullptr);
    EXPECT_EQ(world->collisionRectangle<Probe>(120, 90, 126, 110), b);
}

TEST_F(Fixture, TouchOverUsesTheRoomPositionThroughTheView) {
    world->start(0);
    // Touch input comes in screen coordinates and the view offset is added. Taken as a room
    // position, 52 would miss the mask that starts at 95.
    world->view().x = 50;
    world->setInput(RawInput{true, 52, 100}); // room x 102: inside the Probe at 100
    V log = frameLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "p:press"), log.end());
    EXPECT_DOUBLE_EQ(world->touch().x, 102);
}

TEST_F(Fixture, ScreenFixedInstancesFollowTheView) {
    world->start(0);
    Probe* p = world->first<Probe>();
    // Fixes the offset within the view; each frame then sets the position anew, x to 400+10 and y
    // to 0+20.
    p->fixToView(10, 20);
    world->view().x = 400;
    world->runFrame();
    EXPECT_DOUBLE_EQ(p->x, 410);
    EXPECT_DOUBLE_EQ(p->y, 20);
}

// A screen-fixed piece that fixes itself where it is made, as the menus' pieces do.
struct Badge : Probe {
    Badge() : Probe("badge") {}
    void create() override {
        Probe::create();
        // Takes the offset from where the instance stands in the view at creation, so the caller
        // gives just the position.
        fixWhereMade();
    }
};

// Refresh by re-creation: the fresh instance stands at the start position (a screen-fixed one at
// its place in the view) and has run its create before the call returns; the old one is out of
// every query at once.
TEST_F(Fixture, ReCreationMakesAFreshInstanceAtItsStartWithItsCreateRunAtOnce) {
    kinds.add<Badge>("Badge");
    world->start(0);
    Probe* p = world->first<Probe>();
    // Moved off its start, so that the two possible places for the fresh instance, 300 and 100,
    // can be told apart.
    p->x = 300;
    gLog.clear();
    Instance* fresh = world->recreate(*p);
    EXPECT_EQ(gLog, (V{"p:create"}));
    // The old object can still be asked here because no frame has run since it was destroyed.
    EXPECT_TRUE(p->destroyed());
    // Asked by kind: by class the placed Other would come first, since it is a Probe and older
    // than the fresh one.
    EXPECT_EQ(world->first(kinds.byName("Probe")), fresh);
    EXPECT_DOUBLE_EQ(fresh->x, 100);
    EXPECT_EQ(world->recreate(*p), nullptr) << "gone already";

    Instance* badge = world->create(kinds.byName("Badge"), 200, 50);
    // Made at 200 with the view at 0, the badge has the offset 200. After the view moves to 700,
    // its place is 900.
    world->view().x = 700;
    world->runFrame();
    Instance* again = world->recreate(*badge);
    EXPECT_DOUBLE_EQ(again->x, 900) << "at its place in the view, not at its start in the room";
    EXPECT_DOUBLE_EQ(again->view_offset_x, 200);
    EXPECT_DOUBLE_EQ(again->y, 50);
}

// Every active instance of the kind but the one left out, each once: the fresh ones are not
// reached again, and a deactivated one is passed by.
TEST_F(Fixture, ReCreatingAKindReachesEachActiveInstanceOnceButTheOneLeftOut) {
    world->start(0);
    const Kind other = kinds.byName("Other");
    Instance* kept = world->first(other);
    // Put to sleep next, it must neither be made anew nor keep the walk from the ones after it.
    Instance* asleep = world->create(other, 0, 0);
    asleep->setActive(false);
    world->create(other, 10, 0);
    world->create(other, 20, 0);
    gLog.clear();
    world->recreateEach(other, kept);
    // Four Others exist, one is left out and one is inactive, so two are made anew. Reaching the
    // fresh ones as well would add more entries.
    EXPECT_EQ(gLog, (V{"o:create", "o:create"}));
    EXPECT_FALSE(kept->destroyed());
    EXPECT_FALSE(asleep->destroyed());
    // The kept one and the two fresh ones; count() passes by the inactive one.
    EXPECT_EQ(world->count(other), 3);
}

TEST_F(Fixture, ParticlesOutliveTheirEmitterAndEndWithTheRoom) {
    world->start(0);
    ParticleType t;
    // Equal bounds take chance out of the lifetime: every particle lasts five frames.
    t.lifeMin = t.lifeMax = 5;
    ParticleTypeId type = world->addParticleType(t);
    ParticleSystemId sys = world->createParticleSystem(0);
    Probe* p = world->first<Probe>();
    world->burst(sys, type, p->x, p->y, 7);
    // The system belongs to the room and not to the Probe, so the burst must survive this.
    p->destroy();
    world->runFrame();
    EXPECT_EQ(world->particleSystem(sys)->count(), 7u);
    NullCanvas canvas;
    // redraw() is given the canvas directly, so the counter holds one drawing pass: seven
    // particles, seven shapes.
    world->redraw(canvas);
    EXPECT_EQ(canvas.shapes, 7);
    for (int i = 0; i < 5; ++i) world->runFrame();
    // Six frames in all have now run, past the lifetime of five.
    EXPECT_EQ(world->particleSystem(sys)->count(), 0u);
    world->gotoRoom(1);
    world->runFrame();
    // The system itself goes with the room; until then it was still there, though empty.
    EXPECT_EQ(world->particleSystem(sys), nullptr);
}

TEST_F(Fixture, AnimationAdvancesAndWrapsEveryActiveInstance) {
    world->start(1);
    Probe* p = world->create<Probe>(0, 0);
    p->image_speed = 1.5;
    world->runFrame();
    world->runFrame();
    world->runFrame();
    EXPECT_DOUBLE_EQ(p->image_index, 0.5); // 4.5 wrapped over 4 frames
}

// Walks of a class reach its kinds' instances in creation order, whichever kind each is.
std::vector<Probe*> eachProbe(World& w, bool live = false) {
    // Collects pointers in the order of the walk, so a test can compare both membership and order
    // at once.
    std::vector<Probe*> seen;
    // eachLive() also visits deactivated instances, each() just the active ones; neither visits
    // destroyed ones.
    if (live)
        w.eachLive<Probe>([&](Probe& p) { seen.push_back(&p); });
    else
        w.each<Probe>([&](Probe& p) { seen.push_back(&p); });
    return seen;
}

TEST_F(Fixture, ClassQueriesFollowCreationOrderAcrossKinds) {
    world->start(1);
    // The kinds alternate on purpose of the check: a walk that took one kind after the other would
    // give a different order from a, b, c, d, e.
    Probe* a = world->create<Other>(0, 0);
    Probe* b = world->create<Probe>(0, 0);
    Probe* c = world->create<Other>(0, 0);
    Probe* d = world->create<Spawner>(0, 0);
    Probe* e = world->create<Probe>(0, 0);
    EXPECT_EQ(eachProbe(*world), (std::vector<Probe*>{a, b, c, d, e}));
    a->setActive(false);
    b->setActive(false);
    EXPECT_EQ(eachProbe(*world), (std::vector<Probe*>{c, d, e}));
    EXPECT_EQ(eachProbe(*world, true), (std::vector<Probe*>{a, b, c, d, e})) << "deactivated ones too";
    // The oldest active Probe. firstLive() below still finds a, which is older but deactivated.
    EXPECT_EQ(world->first<Probe>(), c);
    EXPECT_EQ(world->firstLive<Probe>(), a);
    EXPECT_EQ(world->firstLive<Spawner>(), d);
    c->destroy();
    EXPECT_EQ(eachProbe(*world), (std::vector<Probe*>{d, e})) << "destroyed: out at once";
    EXPECT_EQ(world->count<Probe>(), 2);
    // Of the two Others, a is deactivated and c destroyed.
    EXPECT_EQ(world->count(kinds.byName("Other")), 0);

    // Instances made during a walk, of the walked kinds, are not reached by it.
    int reached = 0;
    world->eachLive<Probe>([&](Probe&) {
        ++reached;
        world->create<Probe>(0, 0);
        world->create<Other>(0, 0);
    });
    // The walk covers a, b, d and e, the inactive two included. Reaching its own additions would
    // make it endless.
    EXPECT_EQ(reached, 4);
    // The active d and e plus two new instances from each of the four visits.
    EXPECT_EQ(world->count<Probe>(), 2 + 8);
    // Also when they are the first of a kind added since.
    struct Late : Instance {};
    const Kind late = kinds.add<Late>("Late");
    world->each<Spawner>([&](Spawner&) { world->create(late, 0, 0); });
    // There is one Spawner, so the first walk made one Late and this one makes a hundred. The walk
    // must hold while the list of instances grows under it.
    world->each(kinds.byName("Spawner"), [&](Instance&) {
        for (int i = 0; i < 100; ++i) world->create(late, 0, 0);
    });
    EXPECT_EQ(world->count(late), 101);
    // Works by class, so it wakes a and passes by b.
    world->setActiveAll<Other>(true);
    EXPECT_TRUE(a->active());
    EXPECT_FALSE(b->active()) << "a Probe, not an Other";
}

TEST_F(Fixture, ClassMembershipIsKnownWithoutBuildingAnInstance) {
    // Static because member functions of a local class cannot use the ordinary local variables
    // around them.
    static int built = 0;
    struct Counted : Other {
        Counted() { ++built; }
    };
    struct Apart : Instance {
        Apart() { ++built; }
    };
    // A static keeps its value when the test is run again in the same process, so it starts from
    // zero here.
    built = 0;
    const Kind counted = kinds.add<Counted>("Counted");
    const Kind apart = kinds.add<Apart>("Apart");
    world->start(1);
    EXPECT_TRUE(kinds.isA<Probe>(counted));
    EXPECT_TRUE(kinds.isA<Other>(counted));
    EXPECT_FALSE(kinds.isA<Probe>(apart));
    EXPECT_FALSE(kinds.isA<Counted>(kinds.byName("Other")));
    EXPECT_EQ(world->count<Probe>(), 0);
    EXPECT_EQ(world->first<Apart>(), nullptr);
    // Neither registering, the class tests nor the queries made an object to find out its class;
    // otherwise constructors would run outside the game's control.
    EXPECT_EQ(built, 0);
    Counted* c = world->create<Counted>(0, 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world->first<Other>(), c);
}

// A kind held as a value is made as the class the caller asks for, or not at all.
TEST_F(Fixture, ATypedCreateOfAKindHeldAsAValueChecksItsClassFirst) {
    world->start(1);
    // The template argument states the class the caller needs and the Kind says what is made. An
    // Other is accepted as a Probe, and kindName() shows that it kept its own kind.
    Probe* made = world->create<Probe>(kinds.byName("Other"), 3, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kindName(), "Other");
    EXPECT_EQ(made->x, 3);
    // A Probe is the base of Spawner and not one itself, so it is refused like the empty Kind.
    // Without the check the caller would hold a pointer of the wrong type.
    for (const Kind wrong : {kinds.byName("Probe"), Kind{}}) {
        try {
            world->create<Spawner>(wrong, 0, 0);
            ADD_FAILURE() << "made";
        } catch (const std::logic_error& e) {
            // The message names the refused kind, or says that there was none.
            EXPECT_NE(std::string(e.what()).find(wrong.valid() ? "Probe" : "no kind"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(world->count<Probe>(), 1) << "nothing was made of the refused kinds";
}

// Catches the Others and Probes it meets, keeping the order of its collisions.
struct Catcher : Instance {
    std::vector<Instance*> met;
    void create() override {
        sprite_index = sprite("Box");
        // Asks by class, so kinds derived from Other count too; the next line asks for exactly the
        // one kind Probe. An instance that fits both wishes is still met once.
        collidesWith<Other>();
        collidesWithKind(world().kinds().byName("Probe"));
    }
    void collision(Instance& other) override {
        met.push_back(&other);
        if (met.size() == 1) world().create<Other>(x, y); // joins from the next frame
    }
};

TEST_F(Fixture, CollisionsReachTheWantedKindsInCreationOrder) {
    struct Plain : Probe {};
    kinds.add<Catcher>("Catcher");
    kinds.add<Plain>("Plain");
    world->start(1);
    // The Catcher stands between those it meets, and o2 is made after it. Meetings follow creation
    // order, whichever of the two wishes an instance fits.
    Instance* o1 = world->create<Other>(100, 100);
    Instance* p1 = world->create<Probe>(102, 100);
    Catcher* c = world->create<Catcher>(100, 100);
    Instance* o2 = world->create<Other>(98, 100);
    Instance* off = world->create<Probe>(100, 100);
    world->create<Plain>(100, 100); // a Probe, but neither the kind nor an Other
    world->create<Other>(400, 100); // too far
    off->setActive(false);
    world->runFrame();
    EXPECT_EQ(c->met, (std::vector<Instance*>{o1, p1, o2}));
    // With the list empty, the first meeting of the next frame makes one more Other, which is not
    // reached in that frame either.
    c->met.clear();
    off->setActive(true);
    world->runFrame();
    // Seven instances were created above, at indexes 0 to 6, so index 7 is the one made by the
    // Catcher.
    Instance* made = world->instances()[7]; // by the first collision of the last frame
    EXPECT_EQ(c->met, (std::vector<Instance*>{o1, p1, o2, off, made}));
}

TEST_F(Fixture, ParticleSystemIdsOfAnEndedRoomFindNothingAndNamedTypesAreAddedOnce) {
    world->start(0);
    ParticleType t;
    // The name is the identity: a second add returns the first id, so a type can be added wherever
    // it is needed without piling up.
    const ParticleTypeId spark = world->addParticleType("spark", t);
    EXPECT_EQ(world->addParticleType("spark", t), spark);
    EXPECT_NE(world->addParticleType("ember", t), spark);
    EXPECT_EQ(world->particleTypeCount(), 2u);
    const ParticleSystemId old = world->createParticleSystem(0);
    // Made persistent on the next line, this one survives the room change while the other ends.
    const ParticleSystemId kept = world->createParticleSystem(5);
    world->particleSystem(kept)->persistent = true;
    world->gotoRoom(1);
    world->runFrame();
    EXPECT_EQ(world->particleSystem(old), nullptr);
    // May take the place of the ended system, yet its id must differ, or code still holding the
    // old id would act on the new one.
    const ParticleSystemId next = world->createParticleSystem(0);
    EXPECT_NE(next, old);
    EXPECT_EQ(world->particleSystem(old), nullptr) << "the slot's new system is not the old one";
    ASSERT_NE(world->particleSystem(next), nullptr);
    EXPECT_NE(world->particleSystem(kept), nullptr);
    // The persistent system and the new one; the ended system is no longer counted.
    EXPECT_EQ(world->particleSystemCount(), 2u);
    world->destroyParticleSystem(old); // gone already: nothing else goes
    EXPECT_EQ(world->particleSystemCount(), 2u);
    world->destroyParticleSystem(next);
    EXPECT_EQ(world->particleSystem(next), nullptr);
    EXPECT_EQ(world->particleSystemCount(), 1u);
}

// A room's effect layer is found by its name for as long as the room lasts; a restart ends it.
TEST_F(Fixture, ARoomsEffectLayerIsTheSameByNameUntilTheRoomEnds) {
    world->start(0);
    const ParticleSystemId layer = world->effectLayer("sparks", -10);
    // The depth counts when the layer is first made. Later calls with the same name return it as
    // it is, so the 50 has no effect.
    EXPECT_EQ(world->effectLayer("sparks", 50), layer);
    EXPECT_DOUBLE_EQ(world->particleSystem(layer)->depth, -10);
    EXPECT_NE(world->effectLayer("smoke", -10), layer);
    world->restartRoom();
    // The restart waits for the end of this frame, and until then the layer can still be used.
    world->runFrame();
    EXPECT_EQ(world->particleSystem(layer), nullptr);
    // The name is free again after the restart and makes a new layer under a new id, so ids should
    // be asked for again and not kept across rooms.
    const ParticleSystemId next = world->effectLayer("sparks", -10);
    EXPECT_NE(next, layer);
    EXPECT_NE(world->particleSystem(next), nullptr);
}

} // namespace
} // namespace kv
