// SdlCanvas: the game's Canvas over an SDL_Renderer, drawing the 1920 x 1080 display space into
// the renderer's current target (the desktop's frame texture, or a software surface for
// screenshots).
//
// Sprites are rasterized from their SVG on first use at the manifest size and kept as textures;
// the frame recipes (spin, pulse, blink, unfold) are applied at draw time. A sprite whose picture
// is missing or cannot be read draws a magenta box. Text is set with SDL_ttf from the font table's
// faces; rendered lines are kept in a bounded cache (least recently used go first) and tinted at
// draw time, so a menu does not set its text again every frame. Rectangles, circles and lines are
// triangle geometry, gathered into one call until something drawn over them needs them there;
// particle shapes are soft white images made once and tinted.
//
// Cheap on SDL's software renderer: pictures are kept in the target's pixel format; a picture with
// no transparent pixel is copied without blending, and when drawn scaled, from a copy made once at
// the drawn size; the clear of a frame is skipped when an opaque picture covers the whole display;
// turned pictures come from frames turned ahead at a fixed step (TurnedFrames) where the renderer
// would turn them on every draw. Where the canvas knows the pixels the renderer draws into
// (drawInto), it draws soft-edged pictures there itself, row by row (PictureRuns), and particle
// shapes from masks made at the size they are drawn at (TintMask), with SDL's arithmetic.
#pragma once
#include "engine/canvas.h"
#include "platform/headless/shapes.h"
#include "platform/headless/sprite_frames.h"
#include "platform/sdl/picture_runs.h"
#include "platform/sdl/picture_spans.h"
#include "platform/sdl/turned_frames.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kv::sdl {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

class PictureCache;

// The SVG file of a sprite's picture (the picture cache and the window's icon read it too).
using headless::spritePicturePath;

class SdlCanvas : public Canvas {
  public:
    // `assetsDir` holds assets/sprites/; `fontDir` holds FACE.ttf for every face of the font table.
    SdlCanvas(SDL_Renderer* renderer, const SpriteTable& sprites, const FontTable& fonts,
              std::string assetsDir, std::string fontDir = kFontDir);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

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

    // Pictures made ahead of time are taken from here when there (may be null).
    void setPictureCache(PictureCache* pictures) { pictures_ = pictures; }
    // Target pixels per display unit when the renderer scales the drawing (the window's frame):
    // text is set sharp for it and hairlines stay a pixel wide.
    void setOutputScale(double scale) { outputScale_ = scale > 0 && std::isfinite(scale) ? scale : 1; }
    // Turned pictures sampled without smoothing, which SDL's software renderer draws several times
    // faster (the window uses that renderer on machines without a GPU; screenshots keep smoothing).
    void setFastTurns(bool on) { fastTurns_ = on; }
    // The surface a software renderer made for it draws into (a screenshot's), so the canvas draws
    // pictures there itself, as it does into the window of a software renderer made for a window.
    void drawInto(SDL_Surface* surface) { intoSurface_ = surface; }
    // Draws what is still gathered (geometry, the frame's clear): before the target is shown.
    void flush();
    // Forgets every texture (the renderer lost them); they are made again when next drawn.
    void dropTextures();
    // Forgets the textures of the sprites not drawn in the last `frames` frames (those of a room
    // left behind); they are made again when next drawn.
    void dropSpritesNotDrawnFor(unsigned frames);
    // The room shown changed: the large pictures (backdrops) of the rooms left are let go as soon as
    // the next room makes a large picture of its own, before it, so two are never held at once.
    void roomLeft() { roomLeftIn_ = framesBegun_; }
    std::size_t cachedTextCount() const { return texts_.size(); }
    static constexpr std::size_t kTextCacheLimit = 512;

  private:
    struct Frame {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept to turn ahead (small pictures, software renderer)
        bool opaque = false;            // no pixel is transparent
        std::vector<PictureSpan> spans; // where it is solid and where soft (software renderer)
        PictureRuns runs;               // the same, row by row, to draw into the target's pixels
        bool tried = false;             // rasterized, or failed to: not tried again
    };
    // What drawImage needs of a picture besides its texture.
    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        Frame* frame = nullptr; // null for text and shapes
    };
    // A picture, its drawn size, its mirroring and its opacity.
    using SizedKey = std::tuple<const Frame*, int, int, int, int>;
    struct SizedCopy {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::vector<PictureSpan> spans;
        PictureRuns runs;
        std::list<SizedKey>::iterator age;
    };
    struct SpriteTextures {
        std::vector<Frame> frames;
        std::vector<std::string> madeFrom; // the SVG texts of a generated sprite
        unsigned drawnIn = 0;              // the frame it was last drawn in
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // texture pixels
        std::list<std::string>::iterator age;
    };
    using Placement = headless::Placement;

    void syncSprites();
    SDL_Texture* spriteFrame(SpriteId id, int textureIndex);
    SDL_Surface* rasterize(const SpriteInfo& info, int textureIndex) const;
    SDL_Texture* shapeTexture(Shape s);
    TTF_Font* font(const std::string& face, int pixels);
    TTF_Font* fontOf(FontId id, int pixels);
    const CachedText* textLine(FontId id, int pixels, std::string_view line);
    void forgetSprite(SpriteTextures& s);
    void dropLargePicturesOfRoomsLeft();

    // Draws a w x h image (display units at scale 1) with its point (ox, oy) at `at`.
    void drawImage(const Image& image, double w, double h, double ox, double oy, const Placement& at,
                   Color color, double alpha);
    bool drawTurnedAhead(const Image& image, double w, double h, const SDL_FPoint& at, double sx, double sy,
                         double cx, double cy, double angle, int flip);
    void drawStraight(const Image& image, const SDL_FRect& dst, Color color, double alpha, bool opaque,
                      SDL_RendererFlip flip);
    const SizedCopy* sizedCopy(const SizedKey& key);
    bool heldSteady(const SizedKey& key);
    void drawSpans(SDL_Texture* texture, const std::vector<PictureSpan>& spans, const SDL_FRect& dst);
    // The target's pixels, when the canvas may draw into them now (what SDL has queued drawn first).
    const PixelTarget* pixelTarget();
    bool findPixelTarget();
    // Where a picture drawn at `dst` (drawing space) lands in the target's pixels, cut as SDL cuts it.
    SDL_Rect targetPixels(const SDL_FRect& dst) const;
    bool drawRuns(const PictureRuns& runs, const SDL_FRect& dst);
    bool drawShape(SDL_Surface* shape, int step, int flip, double pivotX, double pivotY, const SDL_FRect& dst,
                   Color color, double alpha);
    void dropSized(const Frame& frame);
    void dropSizedAt(std::map<SizedKey, SizedCopy>::iterator it);
    Image spriteImage(SpriteId id, int textureIndex);
    SDL_Texture* opaqueTexture(SDL_Surface* surface);
    void beforeImage(const SDL_FRect& box);
    void clearIfPending();
    void addGeometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    void flushGeometry();
    // The w x h box with its point (ox, oy) at `at`, filled with one colour (missing pictures).
    void drawBox(double w, double h, double ox, double oy, const Placement& at, Color color, double alpha);
    void quad(const SDL_FPoint (&corners)[4], const SDL_Color (&colors)[4]);
    void sampling(SDL_Texture* texture, SDL_ScaleMode mode);
    SDL_FPoint toDisplay(double x, double y) const;

    SDL_Renderer* renderer_;
    const SpriteTable& sprites_;
    const FontTable& fonts_;
    std::string assetsDir_, fontDir_;
    PictureCache* pictures_ = nullptr;
    bool ttfStarted_ = false;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0; // 0: no limit

    double originX_ = 0, originY_ = 0, scale_ = 1;
    double outputScale_ = 1;
    bool fastTurns_ = false;
    Blend blend_ = Blend::Normal;

    std::vector<SpriteTextures> spriteTextures_;
    unsigned framesBegun_ = 0;
    unsigned roomLeftIn_ = 0; // the last frame drawn before the room changed
    int spriteRevision_ = -1;
    std::array<SDL_Texture*, headless::kShapeCount> shapes_{};
    std::array<SDL_Surface*, headless::kShapeCount> shapePixels_{};
    bool software_ = false;
    std::unique_ptr<TurnedFrames> turned_; // on the software renderer
    TintMasks masks_;                      // of shapes, at the sizes they are drawn at
    SDL_Surface* intoSurface_ = nullptr;
    // The target's pixels, looked up once a frame (the window's change with its size).
    bool targetKnown_ = false, targetUsable_ = false;
    PixelTarget target_;
    float targetScaleX_ = 1, targetScaleY_ = 1; // the renderer's scale then
    SDL_Point targetOrigin_{};                  // the viewport's corner in pixels
    bool clearPending_ = false;
    Color clearColour_{};
    // Geometry gathered for one call, the boxes it covers, and the blend mode it is drawn with.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_FRect> batchBoxes_;
    // Copies of pictures at the size they are drawn at (software renderer), by frame and size.
    std::map<SizedKey, SizedCopy> sized_;
    std::list<SizedKey> sizedAges_; // most recently used first
    std::size_t sizedBytes_ = 0;
    std::map<SizedKey, unsigned> sizesSeen_; // sizes drawn once yet, and the frame they were drawn in
    std::map<std::pair<std::string, int>, TTF_Font*> openFonts_;
    std::unordered_map<std::string, CachedText> texts_;
    std::list<std::string> textAges_; // most recently used first
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace kv::sdl
