// The built-in particle and primitive shapes as soft-edged white images (alpha only), made once
// when a canvas first draws them and tinted at draw time (the desktop's and the browser's canvas).
#pragma once
#include "engine/canvas.h"
#include <cstdint>
#include <vector>

namespace kv::headless {

constexpr int kShapeCount = static_cast<int>(Shape::Snow) + 1;

// The side of a shape's square image in display pixels at scale 1 (the pixel is tiny, the rest 64).
int shapeSize(Shape shape);
// Coverage of every pixel of the shape's image, row by row, 0 (clear) to 255 (solid).
std::vector<std::uint8_t> shapeAlpha(Shape shape);

} // namespace kv::headless
