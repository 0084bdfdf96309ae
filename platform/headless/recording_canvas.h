// RecordingCanvas: a canvas that draws nothing and remembers every call of the last frame, with
// positions mapped to the 1920 x 1080 display space, so tests can ask what was shown. Texts are
// measured from the font table's faces as the desktop sets them (see FontMetrics); a face whose
// file cannot be read is estimated (0.55 em per code point, 1.2 em a line).
#pragma once
#include "engine/canvas.h"
#include "platform/headless/font_metrics.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::headless {

// Where the desktop backend finds the font table's faces (FACE.ttf).
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

enum class DrawType { Sprite, SpriteStretched, Text, FillRect, OutlineRect, Circle, Line, Shape };

struct DrawCall {
    DrawType type = DrawType::Sprite;
    std::string name; // sprite or font name ("" for the default font or an unknown sprite)
    std::string text;
    double x = 0, y = 0;   // display space
    double x2 = 0, y2 = 0; // far corner or line end (rectangles, lines, stretched sprites)
    double radius = 0;     // circles, in display pixels
    double frame = 0;
    Color color = colors::white;
    double alpha = 1;
    double xscale = 1, yscale = 1, angle = 0; // as passed
    Blend blend = Blend::Normal;
    int shape = 0; // the Shape of a shape call
    // Texts: the alignment as passed, and where the letters stand as measured (display space).
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    TextBox extent;
    // A text drawn by textInBox: the part of its box it must stay in (display space).
    bool boxed = false;
    TextBox box;
};

class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas(const SpriteTable* sprites = nullptr, const FontTable* fonts = nullptr,
                    std::string fontDir = kSystemFontDir)
        : sprites_(sprites), fonts_(fonts), fontDir_(std::move(fontDir)) {}
    void setTables(const SpriteTable* sprites, const FontTable* fonts) { sprites_ = sprites, fonts_ = fonts; }

    // A frame starts a fresh list: `calls` holds what the last drawn frame showed.
    void beginFrame(Color clear) override;
    void endFrame() override {}
    void setTransform(double originX, double originY, double scale) override;
    void setBlend(Blend blend) override { blend_ = blend; }

    void sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale, double angle,
                Color blend, double alpha) override;
    void spriteStretched(SpriteId id, double frame, double x, double y, double w, double h, Color blend,
                         double alpha) override;
    void text(FontId font, double x, double y, std::string_view text, const TextStyle& style) override;
    double textWidth(FontId font, std::string_view text) override;
    double textHeight(FontId font, std::string_view text) override;
    // Whether the font's face was read from its file (else its texts are estimated).
    bool measuresFace(FontId font);
    void fillRect(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                  double alpha) override;
    using Canvas::fillRect;
    void outlineRect(double x1, double y1, double x2, double y2, Color c, double alpha,
                     double thickness) override;
    void circle(double x, double y, double r, Color centre, Color rim, double alpha, bool outline) override;
    void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) override;
    void shape(Shape s, double x, double y, double xscale, double yscale, double angle, Color c,
               double alpha) override;

    void clear() { calls.clear(); }
    // The first text call whose text contains `part`, or null.
    const DrawCall* findText(std::string_view part) const;
    // The first sprite call (plain or stretched) of the named sprite, or null.
    const DrawCall* findSprite(std::string_view name) const;
    int countSprite(std::string_view name) const;
    int countText(std::string_view part) const;

    std::vector<DrawCall> calls;
    Color clearColor = colors::black;
    int framesDrawn = 0;

  private:
    DrawCall& add(DrawType type, double x, double y);
    double mapX(double x) const { return (x - originX_) * scale_; }
    double mapY(double y) const { return (y - originY_) * scale_; }
    std::string spriteName(SpriteId id) const;
    double fontSize(FontId font) const;
    const FontMetrics& metrics(FontId font);

    const SpriteTable* sprites_;
    const FontTable* fonts_;
    std::string fontDir_;
    std::map<std::string, FontMetrics, std::less<>> faces_; // read on first use
    double originX_ = 0, originY_ = 0, scale_ = 1;
    Blend blend_ = Blend::Normal;
};

} // namespace kv::headless
