// The pinch-zoom view scripts, in two pairs, as pieces a camera kind can hold (like the press
// button): the kind calls the pair's first script from its create and the second from its step, and
// the piece keeps the camera's variables under their names. Both pairs zoom the main view in while
// two fingers spread apart, spring back once the first finger is lifted, stand still while a
// control holds the touch (`pinchengel`), and write the global `pinching`, which nothing reads.
//
//   KameraPinch   `kamera_create`, `kamera_step`: the view's size follows `zoom`, around the view's
//                 middle; the spring back is a whole `zoomhizi` (0.5) a step.
//   SimplePinch   `simplePinch_initializeView`, `simplePinch_updateView`: the view, centred on the
//                 camera object, is the display times `zoomOut` within its limits; one finger drags
//                 the camera (or its offset from a followed object) so the content follows the
//                 finger; the camera stays half a view inside the room.
//
// No kind of the game holds either: the battle camera drags its view and never zooms.
#pragma once
#include "engine/world.h"

namespace kv {

struct KameraPinch {
    double zoom = 1;          // the view's scale, 1 = its size at the create
    double max_uzaklasma = 1; // the scale it springs back to
    double zoomhizi = 0.5;
    int pinching = 0;
    double crtDist = 0, prvDist = 0;     // the fingers' distance this step and the last
    double default_w = 0, default_h = 0; // the view's size at the create

    void kamera_create(Instance& camera);
    void kamera_step(Instance& camera);
};

struct SimplePinch {
    // Set by the camera before simplePinch_initializeView.
    double zoomOut = 1;          // the view's size against the display's
    InstanceRef followingObject; // the object the camera follows; none: it stands where it is put
    int movingCamera = 1;        // 1: the touch controls the camera
    double zoomOutSpeed = 0.5, minZoomOut = 0.5, maxZoomOut = 1;

    // Kept by the scripts.
    int pinching = 0;
    int clickPrev = 0;                               // a one-finger drag has begun
    double pMouse0x = 0, pMouse0y = 0;               // the finger where the drag began (display)
    double prevControllerX = 0, prevControllerY = 0; // the camera, or its offset, then
    double objectOffsetX = 0, objectOffsetY = 0;     // the camera's offset from the followed object
    double crtDist = 0, prvDist = 0;

    void simplePinch_initializeView(Instance& controller);
    void simplePinch_updateView(Instance& controller);
};

} // namespace kv
