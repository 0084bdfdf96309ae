// The pinch-zoom view scripts. See pinch_zoom.h.
//
// A pinch zooms in only while the fingers spread by more than 3 px a step; fingers moving together
// change nothing. The scale falls by its speed times the last frame's length in seconds.
#include "core/pinch_zoom.h"
#include "core/globals_names.h"
#include "engine/geometry.h"
#include <algorithm>

namespace kv {

namespace {

constexpr double kDisplayWidth = 1920, kDisplayHeight = 1080;
constexpr double kSpreadAtLeast = 3; // px a step: less is a trembling hand, not a pinch
constexpr double kSimpleSpringBack = 0.07;
// The first pair sets no lower limit of its own; below this the view would shrink to nothing.
constexpr double kSmallestZoom = 0.1;

double fingersApart(const TouchState& t) {
    return pointDistance(t.displayX, t.displayY, t.secondDisplayX, t.secondDisplayY);
}

bool twoFingers(const TouchState& t) {
    return t.held && t.secondDown;
}

// Whether the fingers spread since the last step, by more than a tremble.
bool spreading(double crtDist, double prvDist) {
    return crtDist - prvDist > kSpreadAtLeast;
}

bool touchGateOpen(Instance& camera) {
    return camera.g().numOrZero(gl::pinchengel) == 0;
}

// The view of the given size around a middle point, kept in the room.
void placeView(World& world, double midX, double midY, double w, double h) {
    View& view = world.view();
    view.w = w;
    view.h = h;
    view.x = midX - w / 2;
    view.y = midY - h / 2;
    view.clampTo(world.room().width, world.room().height);
}

double keptBetween(double v, double low, double high) {
    return low <= high ? std::clamp(v, low, high) : (low + high) / 2;
}

} // namespace

// ---- the first pair ----

void KameraPinch::kamera_create(Instance& camera) {
    zoom = 1;
    max_uzaklasma = 1;
    zoomhizi = 0.5;
    pinching = 0;
    camera.g()[gl::pinching] = 0;
    crtDist = prvDist = 0;
    const View& view = camera.world().view();
    default_w = view.w;
    default_h = view.h;
}

void KameraPinch::kamera_step(Instance& camera) {
    World& world = camera.world();
    const TouchState& t = world.touch();
    if (touchGateOpen(camera)) {
        if (twoFingers(t)) {
            pinching = 1;
            crtDist = fingersApart(t);
            if (spreading(crtDist, prvDist)) {
                zoom = std::max(kSmallestZoom, zoom - zoomhizi * world.deltaTime());
                camera.g()[gl::pinching] = 1;
            }
        } else if (!t.held) {
            if (zoom != max_uzaklasma) {
                zoom = std::min(1.0, zoom + zoomhizi);
                camera.g()[gl::pinching] = 0;
            }
            pinching = 0;
        }
        prvDist = crtDist;
    }
    const View& view = world.view();
    placeView(world, view.x + view.w / 2, view.y + view.h / 2, default_w * zoom, default_h * zoom);
}

// ---- the second pair ----

void SimplePinch::simplePinch_initializeView(Instance& controller) {
    controller.g()[gl::pinching] = 0;
    pinching = 0;
    clickPrev = 0;
    pMouse0x = prevControllerX = controller.x;
    pMouse0y = prevControllerY = controller.y;
    crtDist = prvDist = 0;
    if (const Instance* followed = controller.world().get(followingObject)) {
        controller.x = followed->x;
        controller.y = followed->y;
    }
    objectOffsetX = objectOffsetY = 0;
    placeView(controller.world(), controller.x, controller.y, kDisplayWidth * zoomOut,
              kDisplayHeight * zoomOut);
}

void SimplePinch::simplePinch_updateView(Instance& controller) {
    World& world = controller.world();
    const TouchState& t = world.touch();
    const Instance* followed = world.get(followingObject);
    double& heldX = followed ? objectOffsetX : controller.x;
    double& heldY = followed ? objectOffsetY : controller.y;
    if (movingCamera == 1 && touchGateOpen(controller)) {
        if (twoFingers(t)) {
            pinching = 1;
            crtDist = fingersApart(t);
            if (spreading(crtDist, prvDist)) {
                zoomOut -= zoomOutSpeed * world.deltaTime();
                controller.g()[gl::pinching] = 1;
            }
            zoomOut = keptBetween(zoomOut, minZoomOut, maxZoomOut);
        } else if (t.held && pinching == 0) {
            if (clickPrev == 0) {
                pMouse0x = t.displayX;
                pMouse0y = t.displayY;
                prevControllerX = heldX;
                prevControllerY = heldY;
                clickPrev = 1;
            } else {
                // The finger's move in room pixels: the content under it moves with it.
                heldX = prevControllerX - (t.displayX - pMouse0x) * zoomOut;
                heldY = prevControllerY - (t.displayY - pMouse0y) * zoomOut;
            }
        } else if (!t.held) {
            if (zoomOut != 1) {
                zoomOut = std::min(1.0, zoomOut + kSimpleSpringBack);
                controller.g()[gl::pinching] = 0;
            }
            clickPrev = 0;
            pinching = 0;
        }
    }
    if (followed) {
        controller.x = followed->x + objectOffsetX;
        controller.y = followed->y + objectOffsetY;
    }
    const double w = kDisplayWidth * zoomOut, h = kDisplayHeight * zoomOut;
    controller.x = keptBetween(controller.x, w / 2, world.room().width - w / 2);
    controller.y = keptBetween(controller.y, h / 2, world.room().height - h / 2);
    prvDist = crtDist;
    placeView(world, controller.x, controller.y, w, h);
}

} // namespace kv
