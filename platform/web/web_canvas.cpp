// WebCanvas: the game's drawing turned into calls of the page's script (platform/web/canvas.js).
//
// Sections: the page's functions, helpers, life and frame state, sprites, text, geometry, shapes.
#include "platform/web/web_canvas.h"
#include "platform/headless/shapes.h"
#include "platform/headless/text_measure.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

// ---- the page's functions (platform/web/canvas.js) -------------------------------------------------

extern "C" {
// Turns the game's drawing calls into display coordinates, skips those that are invisible or not
// finite, and hands the rest to the page's script as plain numbers. beginFrame() resets the
// origin, scale and blend that the drawing methods share, and setTransform() and setBlend() change
// them during the frame. A sprite passes through syncSprites(), which matches the slot table to
// the sprite table, then pictureSlot(), which requests or reuses a page slot, then drawImage(),
// which shapes use as well. Text is measured here with cached faces, so the page follows the
// game's layout. A slot below zero means that no picture has been obtained.
int kvCanvasInit();
int kvCanvasPending();
int kvCanvasPictureFile(const char* path, int w, int h);
int kvCanvasPictureSvg(const char* text, int w, int h);
void kvCanvasDropPicture(int slot);
int kvCanvasShapePicture(const std::uint8_t* alpha, int n);
// drawImage() reads the result in three ways: below zero makes it return false, so that a sprite
// is replaced by the missing-picture box; zero sets missedPictures_; above zero needs nothing
// more.
int kvCanvasDraw(int slot, double a, double b, double c, double d, double e, double f, int rgb, double alpha);
void kvCanvasBox(double a, double b, double c, double d, double e, double f, double w, double h, int rgb,
                 double alpha);
void kvCanvasFill(double x, double y, double w, double h, int c1, int c2, int c3, int c4, double alpha);
void kvCanvasOutline(double x, double y, double w, double h, double t, int rgb, double alpha);
// circle() passes a width of 0 for a filled disc and at least 1 for an outline.
void kvCanvasCircle(double x, double y, double r, int centre, int rim, double alpha, double width);
void kvCanvasLine(double x1, double y1, double x2, double y2, double width, int rgb, double alpha);
int kvCanvasFont(const char* path);
int kvCanvasFontsPending();
// widths holds one entry per line of the text, and length is needed because the text comes from a
// string_view, which need not end in a zero. align is 0 for left, 1 for centre and 2 for right.
void kvCanvasText(int font, int size, const char* text, int length, const double* widths, double a, double b,
                  double c, double d, double e, double f, int align, double top, double skip, int rgb,
                  double alpha);
void kvCanvasBegin(int rgb);
void kvCanvasBlend(int additive);
void kvCanvasFreeze();
void kvCanvasDrawFrozen(double dim);
}

namespace kv::web {

// ---- helpers ----------------------------------------------------------------------------------------

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFallbackFace = "DejaVuSans";

// Packs channels of 0 to 255 as 0xRRGGBB: (255, 128, 0) gives 0xFF8000.
int rgbOf(Color c) {
    return c.r << 16 | c.g << 8 | c.b;
}

// A picture's pixels (u, v) mapped to the display: turned, scaled and placed as the desktop does.
struct Affine {
    // Column order, as a browser canvas takes it: x = a * u + c * v + e and y = b * u + d * v + f.
    double a, b, c, d, e, f;
};

} // namespace

// ---- life and frame state ----------------------------------------------------------------------------

WebCanvas::WebCanvas(const SpriteTable& sprites, const FontTable& fonts) : sprites_(sprites), fonts_(fonts) {
    kvCanvasInit();
    face(kFallbackFace);
    // Requesting the faces of the font table up front lets ready() wait for them before the first
    // text is drawn.
    for (std::size_t i = 0; i < fonts_.size(); ++i) face(fonts_.info(static_cast<FontId>(i)).face);
    syncSprites();
    // syncSprites() has to run first, since it sizes the table indexed here. It requests only
    // generated pictures; this loop adds those that come from files, and slots already obtained
    // are reused.
    for (std::size_t i = 0; i < sprites_.size(); ++i) askForPictures(static_cast<SpriteId>(i));
}

void WebCanvas::beginFrame(Color clear) {
    originX_ = originY_ = 0;
    scale_ = 1;
    // No kvCanvasBlend call goes with this reset; endFrame() is what sends the page back to normal
    // blending, so a frame should be closed before the next begins.
    blend_ = Blend::Normal;
    missedPictures_ = false;
    kvCanvasBegin(rgbOf(clear));
}

void WebCanvas::endFrame() {
    setBlend(Blend::Normal);
}

void WebCanvas::setTransform(double originX, double originY, double scale) {
    // A value that is not finite is replaced by a neutral one, so a single bad transform does not
    // make every later draw of the frame vanish.
    originX_ = std::isfinite(originX) ? originX : 0;
    originY_ = std::isfinite(originY) ? originY : 0;
    scale_ = std::isfinite(scale) ? scale : 1;
}

void WebCanvas::setBlend(Blend blend) {
    // Repeated settings are not sent, which works only while blend_ matches the page's real mode.
    if (blend == blend_) return;
    blend_ = blend;
    kvCanvasBlend(blend == Blend::Additive ? 1 : 0);
}

void WebCanvas::freezeFrame() {
    kvCanvasFreeze();
}

void WebCanvas::drawFrozenFrame(double dim) {
    kvCanvasDrawFrozen(headless::clampAlpha(dim));
    // Recorded without a call of its own, so it relies on the page being in normal mode after
    // drawing the frozen frame; otherwise a later setBlend(Normal) would return early and send
    // nothing.
    blend_ = Blend::Normal;
}

bool WebCanvas::ready() {
    // Once true, the answer stays true and the page is no longer asked, even if another face is
    // requested later.
    if (!ready_) ready_ = kvCanvasFontsPending() == 0;
    return ready_;
}

int WebCanvas::picturesPending() const {
    return kvCanvasPending();
}

// ---- sprites ------------------------------------------------------------------------------------------

// A generated sprite may be made anew under its id (a map picture each time its room starts): its
// pictures are dropped when its SVG texts change, and the new ones asked for at once.
void WebCanvas::syncSprites() {
    // This runs on each sprite draw, so the usual case of an unchanged table must leave early.
    if (spriteRevision_ == sprites_.revision() && pictures_.size() == sprites_.size()) return;
    spriteRevision_ = sprites_.revision();
    pictures_.resize(sprites_.size());
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const SpriteInfo& info = sprites_.info(static_cast<SpriteId>(i));
        SpritePictures& s = pictures_[i];
        // Compares the SVG texts themselves, so a revision that leaves a sprite's texts and
        // texture count alone keeps its slots.
        const bool remade = s.madeFrom != info.generatedFrames;
        if (remade || s.slots.size() != static_cast<std::size_t>(headless::textureCount(info))) {
            // The old slots are released before assign() overwrites their numbers, after which
            // they could no longer be dropped.
            for (int slot : s.slots)
                if (slot >= 0) kvCanvasDropPicture(slot);
            s.slots.assign(static_cast<std::size_t>(headless::textureCount(info)), -1);
            s.madeFrom = info.generatedFrames;
            if (!info.generatedFrames.empty()) askForPictures(static_cast<SpriteId>(i));
        }
    }
}

void WebCanvas::askForPictures(SpriteId id) {
    SpritePictures& s = pictures_[static_cast<std::size_t>(id)];
    for (std::size_t i = 0; i < s.slots.size(); ++i) pictureSlot(id, static_cast<int>(i));
}

int WebCanvas::pictureSlot(SpriteId id, int textureIndex) {
    // Held by reference so that a new slot is stored in the table. One that stays below zero is
    // requested again at the next draw.
    int& slot = pictures_[static_cast<std::size_t>(id)].slots[static_cast<std::size_t>(textureIndex)];
    if (slot >= 0) return slot;
    const SpriteInfo& info = sprites_.info(id);
    const int w = std::max(1, info.width), h = std::max(1, info.height);
    if (!info.generatedFrames.empty()) {
        const auto i = static_cast<std::size_t>(textureIndex);
        // A texture index beyond the generated texts leaves the slot at -1, and drawImage() then
        // draws a plain box.
        if (i < info.generatedFrames.size()) slot = kvCanvasPictureSvg(info.generatedFrames[i].c_str(), w, h);
    } else if (!info.svg.empty()) {
        slot = kvCanvasPictureFile(headless::spritePicturePath(kAssetsDir, info, textureIndex).c_str(), w, h);
    }
    return slot;
}

void WebCanvas::sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale,
                       double angle, Color blend, double alpha) {
    if (id == noSprite) return;
    // Needed before pictureSlot(), which indexes pictures_ by id without a range check; a sprite
    // added since the last draw gets its entry here.
    syncSprites();
    Placement at{x, y, xscale, yscale, angle};
    if (!sprites_.valid(id)) {
        // An unknown id has no size of its own, so a 32 x 32 box centred on the position marks it.
        drawMissing(32, 32, 16, 16, at, alpha);
        return;
    }
    const SpriteInfo& info = sprites_.info(id);
    const headless::SpriteFrame f = headless::spriteFrame(info, frame, at, alpha);
    const int slot = pictureSlot(id, f.textureIndex);
    if (!drawImage(slot, info.width, info.height, info.originX, info.originY, f.at, blend, f.alpha))
        drawMissing(info.width, info.height, info.originX, info.originY, f.at, f.alpha);
}

void WebCanvas::spriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                                Color blend, double alpha) {
    if (id == noSprite) return;
    syncSprites();
    if (!sprites_.valid(id)) {
        drawMissing(w, h, 0, 0, Placement{x, y, 1, 1, 0}, alpha);
        return;
    }
    const SpriteInfo& info = sprites_.info(id);
    // The origin is passed to drawImage() as 0, 0, so the rectangle is placed by its corner and
    // the sprite's own origin plays no part.
    const headless::SpriteFrame f = headless::stretchedFrame(info, frame, x, y, w, h, alpha);
    const int slot = pictureSlot(id, f.textureIndex);
    if (!drawImage(slot, info.width, info.height, 0, 0, f.at, blend, f.alpha))
        drawMissing(info.width, info.height, 0, 0, f.at, f.alpha);
}

// The picture's pixel (u, v) lands at S * (R * ((u - ox) * xscale, (v - oy) * yscale) + at - origin),
// R turning counter-clockwise on screen; a negative scale mirrors about the origin, as the desktop's
// flipped copy does.
bool WebCanvas::drawImage(int slot, double w, double h, double ox, double oy, const Placement& at,
                          Color color, double alpha) {
    alpha = headless::clampAlpha(alpha);
    const double sx = at.xscale * scale_, sy = at.yscale * scale_;
    // Having nothing to draw counts as success; returning false would make the callers draw the
    // missing-picture box.
    if (alpha <= 0 || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return true;
    const double px = displayX(at.x), py = displayY(at.y);
    // Distance from the origin to the farthest corner, which bounds the picture at any angle. A 40
    // x 20 picture with origin (10, 10) at scale 2 reaches hypot(60, 20), about 63 pixels.
    const double reach = std::hypot(std::max(std::abs(ox), std::abs(w - ox)) * std::abs(sx),
                                    std::max(std::abs(oy), std::abs(h - oy)) * std::abs(sy));
    if (!std::isfinite(px) || !std::isfinite(py) || headless::offDisplay(px, py, reach)) return true;
    const double turn = (std::isfinite(at.angle) ? std::fmod(at.angle, 360.0) : 0.0) * kPi / 180;
    const double cs = std::cos(turn), sn = std::sin(turn);
    // With y pointing down, the minus sign on b makes the turn counter-clockwise: at 90 degrees
    // the picture's rightward axis (1, 0) maps to (0, -sx), which is up on screen for a positive
    // scale.
    Affine m{cs * sx, -sn * sx, sn * sy, cs * sy, 0, 0};
    // Chosen so that the origin pixel (ox, oy) lands exactly on (px, py), whatever the turn and
    // scale.
    m.e = px - (m.a * ox + m.c * oy);
    m.f = py - (m.b * ox + m.d * oy);
    if (slot < 0) {
        kvCanvasBox(m.a, m.b, m.c, m.d, m.e, m.f, w, h, rgbOf(color), alpha);
        return true;
    }
    const int drawn = kvCanvasDraw(slot, m.a, m.b, m.c, m.d, m.e, m.f, rgbOf(color), alpha);
    if (drawn == 0) missedPictures_ = true;
    return drawn >= 0;
}

void WebCanvas::drawMissing(double w, double h, double ox, double oy, const Placement& at, double alpha) {
    drawImage(-1, w, h, ox, oy, at, headless::kMissingPicture, alpha);
}

// ---- text ---------------------------------------------------------------------------------------------

const WebCanvas::Face& WebCanvas::face(const std::string& name) {
    // Metrics and page slot are obtained once per face name, so fonts that differ only in size
    // share them.
    auto it = faces_.find(name);
    if (it != faces_.end()) return it->second;
    Face made;
    const std::string path = std::string(kFontDir) + name + ".ttf";
    made.metrics.load(path);
    made.slot = kvCanvasFont(path.c_str());
    return faces_.emplace(name, std::move(made)).first->second;
}

const WebCanvas::Face& WebCanvas::faceOf(FontId id) {
    return face(fonts_.info(id).face);
}

// Measured as the recording canvas measures (the faces' metrics, or an estimate without them), so
// the page lays text out as the desktop and the label tests do.
double WebCanvas::textWidth(FontId id, std::string_view text) {
    return headless::textWidthOf(faceOf(id).metrics, text, fonts_.info(id).size);
}

double WebCanvas::textHeight(FontId id, std::string_view text) {
    return headless::textHeightOf(faceOf(id).metrics, text, fonts_.info(id).size);
}

// Each line is stretched by the page to the width measured here, so the browser's own rounding of
// the letters never moves a label off the place the game gave it.
void WebCanvas::text(FontId id, double x, double y, std::string_view text, const TextStyle& style) {
    const double alpha = headless::clampAlpha(style.alpha);
    if (text.empty() || alpha <= 0) return;
    const double sx = style.xscale * scale_, sy = style.yscale * scale_;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;
    const Face& f = faceOf(id);
    const int size = fonts_.info(id).size;
    const std::vector<std::string_view> lines = textLines(text);
    const double skip = headless::lineSkipOf(f.metrics, size);
    // The block is shifted as a whole: three lines with a skip of 20 are 60 high, so Middle starts
    // at -30, Bottom at -60 and the remaining alignment at 0.
    const double height = skip * static_cast<double>(lines.size());
    double top = 0;
    if (style.valign == VAlign::Middle) top = -height / 2;
    if (style.valign == VAlign::Bottom) top = -height;
    // The page receives the whole text beside these widths, so it has to break lines just as
    // textLines() does for each width to meet its own line.
    lineWidths_.clear();
    for (std::string_view line : lines) lineWidths_.push_back(textWidth(id, line));

    const double px = displayX(x), py = displayY(y);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    const double turn = (std::isfinite(style.angle) ? std::fmod(style.angle, 360.0) : 0.0) * kPi / 180;
    const double cs = std::cos(turn), sn = std::sin(turn);
    const int align = style.halign == HAlign::Center ? 1 : style.halign == HAlign::Right ? 2 : 0;
    // The matrix matches drawImage()'s, but the anchor goes in directly as the offset, since
    // align, top and skip place the lines around it.
    kvCanvasText(f.slot, size, text.data(), static_cast<int>(text.size()), lineWidths_.data(), cs * sx,
                 -sn * sx, sn * sy, cs * sy, px, py, align, top, skip, rgbOf(style.color), alpha);
}

// ---- geometry -----------------------------------------------------------------------------------------

void WebCanvas::fillRect(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                         double alpha) {
    alpha = headless::clampAlpha(alpha);
    if (alpha <= 0) return;
    double l = displayX(x1), t = displayY(y1), r = displayX(x2), b = displayY(y2);
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b)) return;
    // Corners follow the drawn rectangle when it is given right to left or bottom to top.
    if (l > r) std::swap(l, r), std::swap(c1, c2), std::swap(c4, c3);
    if (t > b) std::swap(t, b), std::swap(c1, c4), std::swap(c2, c3);
    if (r < 0 || l > headless::kDisplayWidth || b < 0 || t > headless::kDisplayHeight || r == l || b == t)
        return;
    kvCanvasFill(l, t, r - l, b - t, rgbOf(c1), rgbOf(c2), rgbOf(c3), rgbOf(c4), alpha);
}

void WebCanvas::outlineRect(double x1, double y1, double x2, double y2, Color c, double alpha,
                            double thickness) {
    alpha = headless::clampAlpha(alpha);
    if (alpha <= 0) return;
    double l = displayX(std::min(x1, x2)), t = displayY(std::min(y1, y2)), r = displayX(std::max(x1, x2)),
           b = displayY(std::max(y1, y2));
    // Ordering the game coordinates is not enough, because a negative scale reverses them on the
    // display.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(r) || !std::isfinite(b)) return;
    // The band is at least one pixel and at most half a side plus 0.5, so that a thick outline
    // closes up instead of spilling over. Thickness 6 on a 10 x 4 rectangle at scale 1 gives
    // min(6, 5.5, 2.5) = 2.5.
    const double width = std::isfinite(thickness) ? thickness : 1;
    const double band =
        std::min({std::max(1.0, width * std::abs(scale_)), (r - l) / 2 + 0.5, (b - t) / 2 + 0.5});
    kvCanvasOutline(l, t, r - l, b - t, band, rgbOf(c), alpha);
}

void WebCanvas::circle(double x, double y, double r, Color centre, Color rim, double alpha, bool outline) {
    alpha = headless::clampAlpha(alpha);
    // Written as !(r > 0) so that a NaN radius is refused along with zero and negative ones.
    if (alpha <= 0 || !(r > 0)) return;
    const double cx = displayX(x), cy = displayY(y), radius = r * std::abs(scale_);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) ||
        headless::offDisplay(cx, cy, radius))
        return;
    // An outline is 2 game units wide but never thinner than a pixel: at scale 0.25 the 0.5 is
    // raised to 1.
    const double width = outline ? std::max(1.0, 2.0 * std::abs(scale_)) : 0;
    kvCanvasCircle(cx, cy, radius, rgbOf(centre), rgbOf(rim), alpha, width);
}

void WebCanvas::line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    alpha = headless::clampAlpha(alpha);
    if (alpha <= 0) return;
    const double ax = displayX(x1), ay = displayY(y1), bx = displayX(x2), by = displayY(y2);
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
    // A line without length is skipped, so equal end points leave no dot.
    if (!(std::hypot(bx - ax, by - ay) > 0)) return;
    // Thin lines stay visible when scaled down: width 3 at scale 0.2 would be 0.6 and is drawn as
    // 1. A negative width also ends up as 1.
    const double drawn = std::max(1.0, (std::isfinite(width) ? width : 1) * std::abs(scale_));
    kvCanvasLine(ax, ay, bx, by, drawn, rgbOf(c), alpha);
}

// ---- shapes -------------------------------------------------------------------------------------------

void WebCanvas::shape(Shape s, double x, double y, double xscale, double yscale, double angle, Color c,
                      double alpha) {
    const int index = static_cast<int>(s);
    // The enum value indexes shapes_, so one outside the known range has to be stopped here.
    if (index < 0 || index >= headless::kShapeCount) return;
    if (shapes_.empty()) shapes_.assign(headless::kShapeCount, -1);
    int& slot = shapes_[static_cast<std::size_t>(index)];
    const int n = headless::shapeSize(s);
    // A shape's mask is sent to the page when it is first drawn and its slot reused afterwards; a
    // slot still below zero is tried again at the next draw.
    if (slot < 0) slot = kvCanvasShapePicture(headless::shapeAlpha(s).data(), n);
    // The origin n / 2 centres the shape on (x, y), and the scales multiply its n-pixel picture: n
    // = 64 at xscale 0.5 is 32 display pixels wide when scale_ is 1.
    drawImage(slot, n, n, n / 2.0, n / 2.0, Placement{x, y, xscale, yscale, angle}, c, alpha);
}

} // namespace kv::web
