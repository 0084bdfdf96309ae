// Canvas: everything the game draws goes through this interface. Positions are in the fixed
// 1920 x 1080 display space after the current transform (room space through the view, or the GUI
// layer); backends letterbox that space into the window or record the calls.
#pragma once
#include "engine/color.h"
#include "engine/sprites.h"
#include <string_view>
#include <vector>

namespace kv {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class Blend { Normal, Additive };
// Built-in particle and primitive shapes (drawn soft-edged by the backends).
enum class Shape {
    Pixel,
    Disk,
    Square,
    Line,
    Star,
    Circle,
    Ring,
    Sphere,
    Flare,
    Spark,
    Explosion,
    Cloud,
    Smoke,
    Snow
};

struct TextStyle {
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    Color color = colors::white;
    double alpha = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;
};

// The lines of a text broken at "\n" (a text without one is one line).
std::vector<std::string_view> textLines(std::string_view text);

// A box in drawing space (x1, y1 the top-left corner).
struct TextBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};

// The text room of a sprite drawn with its origin at (x, y) and the given scale, in drawing space;
// the whole picture when the manifest gives it none.
TextBox spriteTextRoom(const SpriteInfo& sprite, double x, double y, double xscale = 1, double yscale = 1);

// How a text sits in its box (Canvas::textInBox).
struct BoxedText {
    double padding = 0;    // kept free inside every side of the box
    double plateAlpha = 0; // a dark plate behind the letters at this opacity (0: none)
    Color plateColor = colors::black;
};

// A boxed text is shrunk to fit, but never below this share of its nominal size: below it a text
// would no longer read, so it is drawn at this size and runs over its box (the label test catches
// it, and the text is shortened).
inline constexpr double kMinTextFit = 0.6;

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void beginFrame(Color clear) = 0;
    virtual void endFrame() = 0;
    // Maps a drawn point p to the display as (p - origin) * scale.
    virtual void setTransform(double originX, double originY, double scale) = 0;
    virtual void setBlend(Blend blend) = 0;

    virtual void sprite(SpriteId id, double frame, double x, double y, double xscale = 1, double yscale = 1,
                        double angle = 0, Color blend = colors::white, double alpha = 1) = 0;
    // The sprite stretched over a box (backgrounds).
    virtual void spriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                                 Color blend = colors::white, double alpha = 1) = 0;
    // Text: "\n" breaks lines (the game's text helper turns "#" into it).
    virtual void text(FontId font, double x, double y, std::string_view text, const TextStyle& style) = 0;
    virtual double textWidth(FontId font, std::string_view text) = 0;
    virtual double textHeight(FontId font, std::string_view text) = 0;

    // Corner colours top-left, top-right, bottom-right, bottom-left.
    virtual void fillRect(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                          double alpha) = 0;
    virtual void outlineRect(double x1, double y1, double x2, double y2, Color c, double alpha,
                             double thickness = 1) = 0;
    // A disc shading from the centre colour to the rim colour, or its outline.
    virtual void circle(double x, double y, double r, Color centre, Color rim, double alpha,
                        bool outline) = 0;
    virtual void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) = 0;
    virtual void shape(Shape s, double x, double y, double xscale, double yscale, double angle, Color c,
                       double alpha) = 0;

    // A health bar: `amount` 0..100 fills from the left; the fill colour runs from minColor (empty)
    // to maxColor (full). Drawn through fillRect and outlineRect unless a backend knows better.
    virtual void healthBar(double x1, double y1, double x2, double y2, double amount, Color back,
                           Color minColor, Color maxColor, bool showBack, bool showBorder, double alpha = 1);

    void fillRect(double x1, double y1, double x2, double y2, Color c, double alpha = 1) {
        fillRect(x1, y1, x2, y2, c, c, c, c, alpha);
    }

    // The one way to write a label on a plate, button or panel: the text centred in the box,
    // shrunk (never grown) from the style's scale so that it fits inside the padding, down to
    // kMinTextFit of that scale. The style's alignment is not used. With a plate, a dark box just
    // around the letters (and the padding) is drawn first, inside the box.
    void textInBox(FontId font, const TextBox& box, std::string_view label, const TextStyle& style,
                   const BoxedText& how = {});
    // A label through textInBox in a box as high as the text, centred on (cx, cy), `halfWidth` to
    // either side (a longer text shrinks).
    void textCentredOn(FontId font, double cx, double cy, double halfWidth, std::string_view label,
                       const TextStyle& style);
    // A left-aligned label through textInBox: its box starts at `left`, is as wide as the text but
    // ends at `right` at most (a longer text shrinks), and is as high as the text, centred on `cy`.
    void textFromLeft(FontId font, double left, double cy, double right, std::string_view label,
                      const TextStyle& style);

  protected:
    // While textInBox's text() call runs: the part of the box the text must stay in (the box less
    // its padding), so a recording backend can keep it with the text; null otherwise.
    const TextBox* boxOfText() const { return boxOfText_; }

  private:
    const TextBox* boxOfText_ = nullptr;
};

} // namespace kv
