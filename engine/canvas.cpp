// Canvas: the drawing helpers every backend gets for free (the default health bar).
#include "engine/canvas.h"
#include <algorithm>
#include <cmath>

namespace kv {

void Canvas::healthBar(double x1, double y1, double x2, double y2, double amount, Color back, Color minColor,
                       Color maxColor, bool showBack, bool showBorder, double alpha) {
    const double fraction = std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 100.0) / 100.0;
    if (showBack) fillRect(x1, y1, x2, y2, back, alpha);
    if (fraction > 0)
        fillRect(x1, y1, x1 + (x2 - x1) * fraction, y2, mix(minColor, maxColor, fraction), alpha);
    if (showBorder) outlineRect(x1, y1, x2, y2, colors::black, alpha, 1);
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        lines.push_back(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return lines;
        start = nl + 1;
    }
}

} // namespace kv
