// The pinch-zoom view scripts through a camera of the test's own (no kind of the game holds them):
// the first pair zooms in while two fingers spread, ignores fingers that come together or only
// tremble, springs back when lifted and stands still while a control holds the touch; the second
// drags the camera so the content follows the finger, zooms within its limits, springs back a
// step at a time, follows an object and keeps half a view inside the room.
#include "core/pinch_zoom.h"
#include "tests/harness.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr int kRoom = 981;
constexpr double kRoomW = 3840, kRoomH = 2160;
constexpr double kStep = 1.0 / 60; // a headless frame, in seconds

class Obj_TestKamera_Pinch : public Instance {
  public:
    KameraPinch pinch;
    void create() override { pinch.kamera_create(*this); }
    void step() override { pinch.kamera_step(*this); }
    bool draws() const override { return false; }
};

class Obj_TestKamera_Simple : public Instance {
  public:
    SimplePinch pinch;
    void create() override {
        pinch.zoomOut = 1;
        pinch.zoomOutSpeed = 0.5;
        pinch.minZoomOut = 0.5;
        pinch.maxZoomOut = 1;
        pinch.simplePinch_initializeView(*this);
    }
    void step() override { pinch.simplePinch_updateView(*this); }
    bool draws() const override { return false; }
};

class Obj_TestHedef : public Instance {
    bool draws() const override { return false; }
};

void registerCameraKinds(Game& game) {
    game.kinds().add<Obj_TestKamera_Pinch>("Obj_TestKamera_Pinch");
    game.kinds().add<Obj_TestKamera_Simple>("Obj_TestKamera_Simple");
    game.kinds().add<Obj_TestHedef>("Obj_TestHedef");
}

void registerCameraRooms(Game& game) {
    for (int i = 0; i < 2; ++i) {
        RoomDef room;
        room.number = kRoom + i;
        room.name = i == 0 ? "Rm_TestPinch" : "Rm_TestSimplePinch";
        room.width = static_cast<int>(kRoomW);
        room.height = static_cast<int>(kRoomH);
        room.placed.push_back({game.kinds().byName(i == 0 ? "Obj_TestKamera_Pinch" : "Obj_TestKamera_Simple"),
                               kRoomW / 2, kRoomH / 2});
        game.rooms().add(room);
    }
}

struct CameraRoom {
    explicit CameraRoom(int room) : h(options()) {
        h.enterRoomNow(room);
        h.world().view() = View{kRoomW / 2 - 960, kRoomH / 2 - 540, 1920, 1080};
    }
    static test::HarnessOptions options() {
        test::HarnessOptions o = test::notStarted();
        o.folders.push_back({"pinch", registerCameraKinds, registerCameraRooms});
        return o;
    }
    // Two fingers `apart` px apart across the middle of the display, for one frame.
    void pinchFor(double apart) {
        h.press(960 - apart / 2, 540);
        h.secondTouch(960 + apart / 2, 540);
        h.frames(1);
    }
    void lift() {
        h.release();
        h.liftSecondTouch();
        h.frames(1);
    }
    test::Harness h;
};

TEST(PinchZoom, TheFirstPairZoomsInWhileTheFingersSpreadAndSpringsBackOnceLifted) {
    CameraRoom r(kRoom);
    auto& camera = *r.h.world().first<Obj_TestKamera_Pinch>();
    KameraPinch& p = camera.pinch;
    ASSERT_EQ(p.default_w, 1920);
    View& view = r.h.world().view();
    const double middleX = view.x + view.w / 2;

    r.pinchFor(200); // from nothing apart: a spread
    for (int i = 1; i <= 9; ++i) r.pinchFor(200 + 10 * i);
    EXPECT_NEAR(p.zoom, 1 - 10 * 0.5 * kStep, 1e-9);
    EXPECT_EQ(p.pinching, 1);
    EXPECT_EQ(r.h.globals().num("pinching"), 1);
    EXPECT_NEAR(view.w, 1920 * p.zoom, 1e-9);
    EXPECT_NEAR(view.h, 1080 * p.zoom, 1e-9);
    EXPECT_NEAR(view.x + view.w / 2, middleX, 1e-9) << "around the view's middle";

    const double zoomed = p.zoom;
    for (double apart : {290.0, 280.0, 282.0, 284.0, 287.0}) r.pinchFor(apart); // together, then trembling
    EXPECT_EQ(p.zoom, zoomed);

    // The first finger alone changes nothing; lifted, the view springs back a whole 0.5 at once.
    r.h.liftSecondTouch();
    r.h.frames(3);
    EXPECT_EQ(p.zoom, zoomed);
    r.lift();
    EXPECT_EQ(p.zoom, 1);
    EXPECT_EQ(p.pinching, 0);
    EXPECT_EQ(r.h.globals().num("pinching"), 0);
    EXPECT_EQ(view.w, 1920);

    // A control holding the touch freezes the pinch.
    r.h.globals()["pinchengel"] = 1;
    for (int i = 0; i < 10; ++i) r.pinchFor(100 + 20 * i);
    EXPECT_EQ(p.zoom, 1);
    r.h.globals()["pinchengel"] = 0;

    // A spread held for long never shrinks the view to nothing.
    for (int i = 0; i < 400; ++i) r.pinchFor(100 + 5 * i);
    EXPECT_GE(p.zoom, 0.1);
    EXPECT_GT(view.w, 0);
}

TEST(PinchZoom, TheSecondPairDragsTheCameraZoomsWithinItsLimitsAndFollowsItsObject) {
    CameraRoom r(kRoom + 1);
    World& w = r.h.world();
    auto& camera = *w.first<Obj_TestKamera_Simple>();
    SimplePinch& p = camera.pinch;
    View& view = w.view();

    // One finger: the room point under it stays under it.
    r.h.press(900, 500);
    r.h.frames(1);
    EXPECT_EQ(p.clickPrev, 1);
    const double underX = view.x + 900, underY = view.y + 500;
    r.h.move(700, 400);
    r.h.frames(1);
    EXPECT_DOUBLE_EQ(view.x + 700, underX);
    EXPECT_DOUBLE_EQ(view.y + 400, underY);
    // Dragged far, the camera stays half a view inside the room.
    r.h.move(1900, 1070);
    r.h.frames(1);
    EXPECT_EQ(camera.x, 960);
    EXPECT_EQ(camera.y, 540);
    r.lift();
    EXPECT_EQ(p.clickPrev, 0);

    // Spreading zooms in down to its limit; lifted, the view grows back 0.07 a step.
    for (int i = 0; i < 200; ++i) r.pinchFor(100 + 20 * i);
    EXPECT_EQ(p.zoomOut, 0.5);
    EXPECT_EQ(view.w, 960);
    EXPECT_EQ(r.h.globals().num("pinching"), 1);
    r.lift();
    EXPECT_NEAR(p.zoomOut, 0.57, 1e-9);
    EXPECT_EQ(r.h.globals().num("pinching"), 0);
    r.h.frames(10);
    EXPECT_EQ(p.zoomOut, 1);

    // Following an object, a drag moves the offset from it.
    Instance* target = w.create(w.kinds().byName("Obj_TestHedef"), 2000, 1200);
    p.followingObject = target->ref();
    p.simplePinch_initializeView(camera);
    EXPECT_EQ(camera.x, 2000);
    target->x = 2300;
    r.h.frames(1);
    EXPECT_EQ(camera.x, 2300);
    r.h.press(1000, 500);
    r.h.frames(1);
    r.h.move(900, 500);
    r.h.frames(1);
    EXPECT_EQ(p.objectOffsetX, 100);
    target->x = 2400;
    r.h.frames(1);
    EXPECT_EQ(camera.x, 2500);
    r.lift();

    // A camera that does not move by touch ignores the fingers.
    p.movingCamera = 0;
    r.h.press(1000, 500);
    r.h.frames(1);
    r.h.move(500, 200);
    r.h.frames(1);
    EXPECT_EQ(camera.x, 2500);
    r.lift();
}

} // namespace
} // namespace kv
