// Colour blending.
#include "engine/color.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Each channel is blended on its own and rounded to the nearest whole value: halfway from 0 to 255
// gives 128.
std::uint8_t mixChannel(std::uint8_t a, std::uint8_t b, double t) {
    const double v = a + (static_cast<double>(b) - a) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

Color mix(Color a, Color b, double t) {
    // NaN is handled apart because clamp would not catch it.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0, 1.0);
    return Color{mixChannel(a.r, b.r, t), mixChannel(a.g, b.g, t), mixChannel(a.b, b.b, t)};
}

} // namespace kv
