// How a sprite's frame is drawn, the same on the desktop's and the browser's canvas: which file
// frame it takes and what its frame recipe (spin, pulse, blink, unfold) adds to the placement, and
// where a sprite's picture file lies.
#pragma once
#include "engine/color.h"
#include "engine/sprites.h"
#include <string>

namespace kv::headless {

// The display the canvases draw into (display units).
constexpr double kDisplayWidth = 1920, kDisplayHeight = 1080;

// The colour of the box drawn where a sprite's picture is missing or cannot be read.
constexpr Color kMissingPicture{255, 0, 255};

// Where a drawing-space point lands, and how a picture stands there.
struct Placement {
    double x, y, xscale, yscale, angle; // angle in the game's degrees (counter-clockwise)
};

// A frame to draw: the picture of the sprite (its file frame) and how it is placed and faded.
struct SpriteFrame {
    int textureIndex = 0;
    Placement at;
    double alpha = 1;
};

// Whether the circle of `radius` around the display point (x, y) lies wholly off the display.
bool offDisplay(double x, double y, double radius);
// An opacity in [0, 1]; not a number draws nothing.
double clampAlpha(double alpha);
// The frame of an animation: whole frames, wrapping both ways.
int wrapFrame(double frame, int frames);
// The pictures a sprite is made of: one per frame for a sprite of files, else one.
int textureCount(const SpriteInfo& info);
// Frame `frame` of the sprite placed at `at` with opacity `alpha`, its recipe applied.
SpriteFrame spriteFrame(const SpriteInfo& info, double frame, const Placement& at, double alpha);
// Frame `frame` of the sprite stretched over the w x h box at (x, y); of the recipes only blinking
// applies there.
SpriteFrame stretchedFrame(const SpriteInfo& info, double frame, double x, double y, double w, double h,
                           double alpha);
// The SVG file of a sprite's picture: assets/sprites/SVG.svg under `assetsDir`, or SVG_I.svg for the
// frames of a sprite made of one file per frame.
std::string spritePicturePath(const std::string& assetsDir, const SpriteInfo& info, int textureIndex);

} // namespace kv::headless
