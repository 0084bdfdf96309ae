// WebCanvas: the game's Canvas on the page's <canvas id="game"> (1920 x 1080, a 2D context),
// drawing what the desktop's SdlCanvas draws: the same pictures, shapes, colours and text places.
//
// The browser draws the SVG pictures itself: every picture of the manifest starts decoding when the
// canvas is made (in manifest order, so the start screen's come first) and is rasterized once, at
// its manifest size, into an offscreen canvas; a picture not decoded yet is left out of the frame.
// Tints are multiplied into copies kept per colour. Text is measured with the faces' metrics
// exactly as the recording canvas measures it, so layout equals the desktop's, and drawn with
// fillText in web fonts made from the same font files. Each draw call is one call into the page's
// script (platform/web/canvas.js), with numbers only (a text passes its string once).
#pragma once
#include "engine/canvas.h"
#include "platform/headless/font_metrics.h"
#include "platform/headless/sprite_frames.h"
#include <map>
#include <string>
#include <vector>

namespace kv::web {

// Where the page's file system holds the game's data and the font faces (FACE.ttf).
constexpr const char* kAssetsDir = "/assets/";
constexpr const char* kFontDir = "/fonts/";

class WebCanvas : public Canvas {
  public:
    WebCanvas(const SpriteTable& sprites, const FontTable& fonts);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    void beginFrame(Color clear) override;
    void endFrame() override;
    void setTransform(double originX, double originY, double scale) override;
    void setBlend(Blend blend) override;

    void sprite(SpriteId id, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, Color blend = colors::white, double alpha = 1) override;
    void spriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                         Color blend = colors::white, double alpha = 1) override;
    void text(FontId font, double x, double y, std::string_view text, const TextStyle& style) override;
    double textWidth(FontId font, std::string_view text) override;
    double textHeight(FontId font, std::string_view text) override;
    void fillRect(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                  double alpha) override;
    using Canvas::fillRect;
    void outlineRect(double x1, double y1, double x2, double y2, Color c, double alpha,
                     double thickness = 1) override;
    void circle(double x, double y, double r, Color centre, Color rim, double alpha, bool outline) override;
    void line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) override;
    void shape(Shape s, double x, double y, double xscale, double yscale, double angle, Color c,
               double alpha) override;

    // Keeps a copy of what the page's canvas shows now; drawFrozenFrame draws it back, under a black
    // veil of opacity `dim` (the game-drawn dialogs stand over it).
    void freezeFrame();
    void drawFrozenFrame(double dim);
    // True once the font faces can be drawn with (wait for it before the first frame).
    bool ready();
    // Pictures asked for and not decoded yet (all canvases of the page).
    int picturesPending() const;
    // Whether the frame being drawn left out a picture not decoded yet (it is decoded next).
    bool missedPictures() const { return missedPictures_; }

  private:
    struct Face {
        int slot = -1; // the web font's number in the page's script
        headless::FontMetrics metrics;
    };
    struct SpritePictures {
        std::vector<int> slots;            // a picture of the page's script per texture, -1 none yet
        std::vector<std::string> madeFrom; // the SVG texts of a generated sprite
    };
    using Placement = headless::Placement;

    void syncSprites();
    void askForPictures(SpriteId id);
    int pictureSlot(SpriteId id, int textureIndex);
    const Face& faceOf(FontId id);
    const Face& face(const std::string& name);
    // Draws a w x h image (`slot`, or a box of `color` for -1) with its point (ox, oy) at `at`.
    // False when the picture could not be made (nothing drawn).
    bool drawImage(int slot, double w, double h, double ox, double oy, const Placement& at, Color color,
                   double alpha);
    void drawMissing(double w, double h, double ox, double oy, const Placement& at, double alpha);
    double displayX(double x) const { return (x - originX_) * scale_; }
    double displayY(double y) const { return (y - originY_) * scale_; }

    const SpriteTable& sprites_;
    const FontTable& fonts_;
    double originX_ = 0, originY_ = 0, scale_ = 1;
    Blend blend_ = Blend::Normal;
    int spriteRevision_ = -1;
    std::vector<SpritePictures> pictures_;
    std::map<std::string, Face> faces_;
    std::vector<int> shapes_;        // the page's picture of each shape, -1 until first drawn
    std::vector<double> lineWidths_; // of the text being drawn, handed to the page
    bool ready_ = false;
    bool missedPictures_ = false;
};

} // namespace kv::web
