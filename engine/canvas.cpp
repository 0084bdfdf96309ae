// Canvas: the drawing helpers every backend gets for free (the default health bar, text in a box).
#include "engine/canvas.h"
#include <algorithm>
#include <cmath>

namespace kv {

// The helpers work out positions and sizes, then draw through the backend's fillRect, outlineRect
// and text. Both label placers measure their text, build a box of its height and pass it to
// textInBox, which shrinks and draws. The health bar holds its amount within 0..100 and takes NaN
// as 0, which draws no fill; an amount of 25 on a bar 200 wide fills 50.
void Canvas::healthBar(double x1, double y1, double x2, double y2, double amount, Color back, Color minColor,
                       Color maxColor, bool showBack, bool showBorder, double alpha) {
    const double fraction = std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 100.0) / 100.0;
    if (showBack) fillRect(x1, y1, x2, y2, back, alpha);
    if (fraction > 0)
        fillRect(x1, y1, x1 + (x2 - x1) * fraction, y2, mix(minColor, maxColor, fraction), alpha);
    if (showBorder) outlineRect(x1, y1, x2, y2, colors::black, alpha, 1);
}

void Canvas::textInBox(FontId font, const TextBox& box, std::string_view label, const TextStyle& style,
                       const BoxedText& how) {
    if (label.empty()) return;
    const TextBox inner{box.x1 + how.padding, box.y1 + how.padding, box.x2 - how.padding,
                        box.y2 - how.padding};
    const double w = textWidth(font, label) * std::abs(style.xscale),
                 h = textHeight(font, label) * std::abs(style.yscale);
    double fit = 1;
    if (w > inner.width()) fit = std::min(fit, inner.width() / w);
    if (h > inner.height()) fit = std::min(fit, inner.height() / h);
    // The floor comes after both ratios: a text 300 wide in an inner width of 240 gets 0.8, but in
    // 150 its 0.5 is raised to 0.6. It also replaces the negative ratio that padding wider than
    // the box would give.
    fit = std::max(fit, kMinTextFit);

    const double cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
    if (how.plateAlpha > 0) {
        // Capped at half the box, so the plate stays inside even when the text runs over.
        const double halfW = std::min(w * fit / 2 + how.padding, box.width() / 2),
                     halfH = std::min(h * fit / 2 + how.padding, box.height() / 2);
        fillRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH, how.plateColor,
                 how.plateAlpha * style.alpha);
    }
    TextStyle fitted = style;
    fitted.halign = HAlign::Center;
    fitted.valign = VAlign::Middle;
    fitted.xscale *= fit;
    fitted.yscale *= fit;
    // The pointer refers to a local, so it is valid only during the text() call and is cleared
    // right after it.
    boxOfText_ = &inner;
    text(font, cx, cy, label, fitted);
    boxOfText_ = nullptr;
}

void Canvas::textCentredOn(FontId font, double cx, double cy, double halfWidth, std::string_view label,
                           const TextStyle& style) {
    if (label.empty()) return;
    // The box takes the scaled text height, so in effect only the width can force a shrink.
    const double h = textHeight(font, label) * std::abs(style.yscale);
    textInBox(font, TextBox{cx - halfWidth, cy - h / 2, cx + halfWidth, cy + h / 2}, label, style);
}

void Canvas::textFromLeft(FontId font, double left, double cy, double right, std::string_view label,
                          const TextStyle& style) {
    if (label.empty()) return;
    const double w = textWidth(font, label) * std::abs(style.xscale);
    const double h = textHeight(font, label) * std::abs(style.yscale);
    // Centring in a box as wide as the text looks left-aligned. With left 100, right 300 and a
    // text 250 wide, the box ends at 300 and the text shrinks to 0.8. The outer max keeps the
    // width from going negative when right lies before left.
    textInBox(font, TextBox{left, cy - h / 2, std::max(left, std::min(left + w, right)), cy + h / 2}, label,
              style);
}

TextBox spriteTextRoom(const SpriteInfo& sprite, double x, double y, double xscale, double yscale) {
    double x1 = 0, y1 = 0, x2 = sprite.width, y2 = sprite.height;
    if (sprite.hasTextRoom) x1 = sprite.textX1, y1 = sprite.textY1, x2 = sprite.textX2, y2 = sprite.textY2;
    const double ax = x + (x1 - sprite.originX) * xscale, bx = x + (x2 - sprite.originX) * xscale;
    const double ay = y + (y1 - sprite.originY) * yscale, by = y + (y2 - sprite.originY) * yscale;
    // A negative scale swaps the edges: a picture 100 wide with origin 0, drawn at x = 500 with
    // xscale -1, gives 500 and 400, sorted here to 400..500.
    return TextBox{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        // The views point into the caller's text, which must outlive them. "a\n" gives "a" and an
        // empty line.
        lines.push_back(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return lines;
        start = nl + 1;
    }
}

} // namespace kv
