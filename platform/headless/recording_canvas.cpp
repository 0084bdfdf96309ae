// RecordingCanvas: records draw calls in display space; measures texts with the faces' metrics.
#include "platform/headless/recording_canvas.h"
#include "platform/headless/text_measure.h"
#include <algorithm>
#include <cmath>

namespace kv::headless {

namespace {

// Drawing calls go through add(), which appends a DrawCall with its position mapped and the
// current blend, and the caller then fills the fields its type uses. beginFrame() empties the list
// and resets transform and blend, so setTransform() and setBlend() must follow it, and they affect
// just the calls made after them. Texts are measured through metrics(), which keeps each face
// after its first use. The find and count queries read the list as it stands.
bool isSpriteCall(const DrawCall& c) {
    return c.type == DrawType::Sprite || c.type == DrawType::SpriteStretched;
}

} // namespace

void RecordingCanvas::beginFrame(Color clear) {
    calls.clear();
    clearColor = clear;
    ++framesDrawn;
    originX_ = originY_ = 0;
    scale_ = 1;
    blend_ = Blend::Normal;
}

void RecordingCanvas::setTransform(double originX, double originY, double scale) {
    originX_ = originX;
    originY_ = originY;
    scale_ = scale;
}

// The reference points into calls, and a later append may move the elements, so a caller finishes
// with it before the next add(). With origin 100 and scale 2, an x of 150 is stored as 100.
DrawCall& RecordingCanvas::add(DrawType type, double x, double y) {
    DrawCall& c = calls.emplace_back();
    c.type = type;
    c.x = mapX(x);
    c.y = mapY(y);
    c.blend = blend_;
    return c;
}

std::string RecordingCanvas::spriteName(SpriteId id) const {
    // Without a table or a valid id the call is still recorded, with an empty name.
    if (!sprites_ || !sprites_->valid(id)) return "";
    return sprites_->info(id).name;
}

double RecordingCanvas::fontSize(FontId font) const {
    return fonts_ ? fonts_->info(font).size : 24;
}

const FontMetrics& RecordingCanvas::metrics(FontId font) {
    const std::string face = fonts_ ? fonts_->info(font).face : "DejaVuSans";
    auto it = faces_.find(face);
    if (it == faces_.end()) {
        // The entry goes in before the load, so a face that fails to load stays cached as unloaded
        // and its file isn't tried again at every measurement. Fonts sharing a face share the
        // entry, since the size is given when measuring.
        it = faces_.emplace(face, FontMetrics{}).first;
        std::string dir = fontDir_;
        // An empty directory gets no slash, which would turn a relative path into one from the
        // root.
        if (!dir.empty() && dir.back() != '/') dir += '/';
        it->second.load(dir + face + ".ttf");
    }
    return it->second;
}

bool RecordingCanvas::measuresFace(FontId font) {
    return metrics(font).loaded();
}

void RecordingCanvas::sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale,
                             double angle, Color blend, double alpha) {
    DrawCall& c = add(DrawType::Sprite, x, y);
    c.name = spriteName(id);
    c.frame = frame;
    c.xscale = xscale;
    c.yscale = yscale;
    c.angle = angle;
    c.color = blend;
    c.alpha = alpha;
}

void RecordingCanvas::spriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                                      Color blend, double alpha) {
    DrawCall& c = add(DrawType::SpriteStretched, x, y);
    c.name = spriteName(id);
    c.frame = frame;
    // The far corner is mapped as a point: with origin 10 and scale 2, a sprite at 20 and 30 wide
    // spans 20 to 80.
    c.x2 = mapX(x + w);
    c.y2 = mapY(y + h);
    c.color = blend;
    c.alpha = alpha;
}

void RecordingCanvas::text(FontId font, double x, double y, std::string_view text, const TextStyle& style) {
    DrawCall& c = add(DrawType::Text, x, y);
    c.name = fonts_ ? fonts_->info(font).name : "";
    c.text = std::string(text);
    c.color = style.color;
    c.alpha = style.alpha;
    c.xscale = style.xscale;
    c.yscale = style.yscale;
    c.angle = style.angle;
    c.halign = style.halign;
    c.valign = style.valign;
    // Measured sizes carry no scale yet, so the style's and the transform's both apply here. The
    // absolute value keeps the extent's corners in order when a scale is negative.
    const double w = textWidth(font, text) * std::abs(style.xscale * scale_),
                 h = textHeight(font, text) * std::abs(style.yscale * scale_);
    // Distance from the anchor back to the left edge. For an anchor at 500 and a width of 200,
    // Center spans 400 to 600 and the last case 300 to 500.
    const double left = style.halign == HAlign::Left ? 0 : style.halign == HAlign::Center ? w / 2 : w;
    const double top = style.valign == VAlign::Top ? 0 : style.valign == VAlign::Middle ? h / 2 : h;
    c.extent = TextBox{c.x - left, c.y - top, c.x - left + w, c.y - top + h};
    if (const TextBox* box = boxOfText()) {
        c.boxed = true;
        // Mapped like the extent, so the two can be compared directly.
        c.box = TextBox{mapX(box->x1), mapY(box->y1), mapX(box->x2), mapY(box->y2)};
    }
}

double RecordingCanvas::textWidth(FontId font, std::string_view text) {
    // The cast drops any fraction of the size, so 18.7 measures as 18.
    return textWidthOf(metrics(font), text, static_cast<int>(fontSize(font)));
}

double RecordingCanvas::textHeight(FontId font, std::string_view text) {
    return textHeightOf(metrics(font), text, static_cast<int>(fontSize(font)));
}

void RecordingCanvas::fillRect(double x1, double y1, double x2, double y2, Color c1, Color /*c2*/,
                               Color /*c3*/, Color /*c4*/, double alpha) {
    DrawCall& c = add(DrawType::FillRect, x1, y1);
    c.x2 = mapX(x2);
    c.y2 = mapY(y2);
    // The first corner's colour alone is kept, so a gradient is recorded as c1.
    c.color = c1;
    c.alpha = alpha;
}

void RecordingCanvas::outlineRect(double x1, double y1, double x2, double y2, Color color, double alpha,
                                  double /*thickness*/) {
    DrawCall& c = add(DrawType::OutlineRect, x1, y1);
    c.x2 = mapX(x2);
    c.y2 = mapY(y2);
    c.color = color;
    c.alpha = alpha;
}

void RecordingCanvas::circle(double x, double y, double r, Color centre, Color /*rim*/, double alpha,
                             bool /*outline*/) {
    DrawCall& c = add(DrawType::Circle, x, y);
    // A length is scaled but not shifted by the origin.
    c.radius = r * scale_;
    c.color = centre;
    c.alpha = alpha;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, double /*width*/, Color color,
                           double alpha) {
    DrawCall& c = add(DrawType::Line, x1, y1);
    c.x2 = mapX(x2);
    c.y2 = mapY(y2);
    c.color = color;
    c.alpha = alpha;
}

void RecordingCanvas::shape(Shape s, double x, double y, double xscale, double yscale, double angle,
                            Color color, double alpha) {
    DrawCall& c = add(DrawType::Shape, x, y);
    c.shape = static_cast<int>(s);
    c.xscale = xscale;
    c.yscale = yscale;
    c.angle = angle;
    c.color = color;
    c.alpha = alpha;
}

// The pointer looks into calls, so another draw call, beginFrame() or clear() can invalidate it.
// An empty part matches the first text call.
const DrawCall* RecordingCanvas::findText(std::string_view part) const {
    for (const DrawCall& c : calls)
        if (c.type == DrawType::Text && c.text.find(part) != std::string::npos) return &c;
    return nullptr;
}

const DrawCall* RecordingCanvas::findSprite(std::string_view name) const {
    for (const DrawCall& c : calls)
        if (isSpriteCall(c) && c.name == name) return &c;
    return nullptr;
}

int RecordingCanvas::countSprite(std::string_view name) const {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const DrawCall& c) { return isSpriteCall(c) && c.name == name; }));
}

int RecordingCanvas::countText(std::string_view part) const {
    // Counts calls, not occurrences: a text holding the part twice adds one.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const DrawCall& c) {
        return c.type == DrawType::Text && c.text.find(part) != std::string::npos;
    }));
}

} // namespace kv::headless
