// Colours and the colour names the game uses again and again.
#pragma once
#include <cstdint>

namespace kv {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
};

namespace colors {
constexpr Color white{255, 255, 255};
constexpr Color black{0, 0, 0};
constexpr Color label{183, 200, 196};
constexpr Color darkText{64, 64, 64};
constexpr Color consoleRed{255, 51, 51};
constexpr Color consoleGreen{0, 255, 0};
constexpr Color consoleTurquoise{102, 255, 255};
} // namespace colors

// Linear blend of two colours, t from 0 (a) to 1 (b).
Color mix(Color a, Color b, double t);

} // namespace kv
