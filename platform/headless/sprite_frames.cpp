// The frame recipes of sprites, applied at draw time by the canvases that draw pictures.
#include "platform/headless/sprite_frames.h"
#include <algorithm>
#include <cmath>

namespace kv::headless {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlinkFade = 0.35; // the opacity of a blinking sprite's odd frames
// A pulsing sprite grows by at most this share of its size, to 1.12 times.
constexpr double kPulseGrowth = 0.12;

} // namespace

bool offDisplay(double x, double y, double radius) {
    // The comparisons are strict, so a circle that just touches an edge still counts as on the
    // display.
    return x + radius < 0 || x - radius > kDisplayWidth || y + radius < 0 || y - radius > kDisplayHeight;
}

double clampAlpha(double alpha) {
    // Infinities give 0 as well, so even a positive one draws nothing instead of becoming 1.
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
}

int wrapFrame(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    // Rounding down comes first, so -0.5 becomes -1 and not 0. fmod keeps the sign, hence the
    // added length: of 4 frames, -1 wraps to 3 and 5.7 to 1.
    double f = std::fmod(std::floor(frame), frames);
    if (f < 0) f += frames;
    return std::clamp(static_cast<int>(f), 0, frames - 1);
}

int textureCount(const SpriteInfo& info) {
    return info.recipe == FrameRecipe::Files ? std::max(1, info.frames) : 1;
}

SpriteFrame spriteFrame(const SpriteInfo& info, double frame, const Placement& at, double alpha) {
    const int frames = std::max(1, info.frames);
    const int i = wrapFrame(frame, frames);
    SpriteFrame drawn{info.recipe == FrameRecipe::Files ? i : 0, at, alpha};
    switch (info.recipe) {
    case FrameRecipe::Files:
        break;
    case FrameRecipe::Spin: // the frames turn the picture clockwise on screen
        // Placement angles run counter-clockwise, so turning clockwise subtracts: frame 2 of 8
        // takes off 90 degrees.
        drawn.at.angle -= 360.0 * i / frames;
        break;
    case FrameRecipe::Pulse: {
        // Half a sine wave spans the animation: with 8 frames, frame 0 has the plain size, frame 4
        // is the largest, and no frame is smaller than plain.
        const double grow = 1 + kPulseGrowth * std::sin(kPi * i / frames);
        drawn.at.xscale *= grow;
        drawn.at.yscale *= grow;
        break;
    }
    case FrameRecipe::Blink:
        if (i % 2) drawn.alpha *= kBlinkFade;
        break;
    case FrameRecipe::Unfold:
        // Counting from 1 keeps the first frame visible: 4 frames give 0.25, 0.5, 0.75 and the
        // full height.
        drawn.at.yscale *= (i + 1.0) / frames;
        break;
    }
    return drawn;
}

SpriteFrame stretchedFrame(const SpriteInfo& info, double frame, double x, double y, double w, double h,
                           double alpha) {
    const int i = wrapFrame(frame, std::max(1, info.frames));
    if (info.recipe == FrameRecipe::Blink && i % 2) alpha *= kBlinkFade;
    return SpriteFrame{info.recipe == FrameRecipe::Files ? i : 0,
                       Placement{x, y, w / info.width, h / info.height, 0}, alpha};
}

std::string spritePicturePath(const std::string& assetsDir, const SpriteInfo& info, int textureIndex) {
    std::string path = assetsDir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "assets/sprites/" + info.svg;
    // A sprite of files with a single frame has no number in its file name.
    if (info.recipe == FrameRecipe::Files && info.frames > 1) path += "_" + std::to_string(textureIndex);
    return path + ".svg";
}

} // namespace kv::headless
