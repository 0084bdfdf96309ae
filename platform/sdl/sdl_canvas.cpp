// SdlCanvas: sprites, text, shapes and geometry on an SDL_Renderer.
//
// Sections: helpers, life and frame state, sprites, text, geometry, shapes.
#include "platform/sdl/sdl_canvas.h"
#include "platform/headless/text_measure.h"
#include "platform/sdl/picture_cache.h"
#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace kv::sdl {

// ---- helpers ----------------------------------------------------------------------------------------

namespace {

constexpr double kPi = 3.14159265358979323846;

Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(headless::clampAlpha(alpha) * 255));
}

SDL_Color sdlColor(Color c, double alpha) {
    return SDL_Color{c.r, c.g, c.b, alphaByte(alpha)};
}

// Pictures up to this many pixels keep their pixels on the software renderer, to be turned ahead.
constexpr int kTurnablePixels = 256 * 256;
// Pictures of this many pixels or more (a quarter of the display: backdrops, maps) are large.
constexpr double kLargePixels = 1920.0 * 1080.0 / 4;

bool isLarge(const SpriteInfo& info) {
    return static_cast<double>(info.width) * info.height >= kLargePixels;
}
// Bytes of the copies of pictures at the size they are drawn at.
constexpr std::size_t kSizedBudget = 32u << 20;
// Sizes drawn once that are remembered, to make a copy when one is drawn again.
constexpr std::size_t kSizesRemembered = 256;

bool noTransparentPixel(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// The surface in the 32-bit ARGB format the frames are drawn in (SDL's software renderer blits
// that format onto itself along its fast paths, but converts any other on every draw); takes
// ownership of `s`.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

// ---- life and frame state ----------------------------------------------------------------------------

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const SpriteTable& sprites, const FontTable& fonts,
                     std::string assetsDir, std::string fontDir)
    : renderer_(renderer), sprites_(sprites), fonts_(fonts), assetsDir_(std::move(assetsDir)),
      fontDir_(std::move(fontDir)) {
    if (!assetsDir_.empty() && assetsDir_.back() != '/') assetsDir_ += '/';
    if (!fontDir_.empty() && fontDir_.back() != '/') fontDir_ += '/';
    ttfStarted_ = TTF_Init() == 0;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureWidth_ = info.max_texture_width;
        maxTextureHeight_ = info.max_texture_height;
        software_ = info.flags & SDL_RENDERER_SOFTWARE;
    }
    if (software_) turned_ = std::make_unique<TurnedFrames>(renderer_);
}

SdlCanvas::~SdlCanvas() {
    dropTextures();
    for (auto& [key, f] : openFonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

void SdlCanvas::dropTextures() {
    for (SpriteTextures& s : spriteTextures_) forgetSprite(s);
    for (SDL_Texture*& t : shapes_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    for (SDL_Surface*& s : shapePixels_) {
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    if (turned_) turned_->clear();
    masks_.clear();
    for (auto& [key, copy] : sized_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    sized_.clear();
    sizesSeen_.clear();
    sizedAges_.clear();
    sizedBytes_ = 0;
    batchVertices_.clear();
    batchIndices_.clear();
    batchBoxes_.clear();
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    texts_.clear();
    textAges_.clear();
}

void SdlCanvas::beginFrame(Color clear) {
    ++framesBegun_;
    targetKnown_ = false;
    originX_ = originY_ = 0;
    scale_ = 1;
    setBlend(Blend::Normal);
    flushGeometry();
    clearPending_ = true; // done before the first drawing, unless an opaque picture covers it all
    clearColour_ = clear;
}

void SdlCanvas::endFrame() {
    setBlend(Blend::Normal);
    flush();
    targetKnown_ = false;
}

void SdlCanvas::flush() {
    clearIfPending();
    flushGeometry();
}

void SdlCanvas::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, 255);
    SDL_RenderClear(renderer_);
}

// An image drawn over gathered geometry draws that first; one beside it may go ahead of it.
void SdlCanvas::beforeImage(const SDL_FRect& box) {
    clearIfPending();
    for (const SDL_FRect& b : batchBoxes_)
        if (overlaps(b, box)) {
            flushGeometry();
            return;
        }
}

void SdlCanvas::addGeometry(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    clearIfPending();
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].position.x), right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y), bottom = std::max(bottom, vertices[i].position.y);
    }
    batchBoxes_.push_back(SDL_FRect{left - 1, top - 1, right - left + 2, bottom - top + 2});
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + count);
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

void SdlCanvas::flushGeometry() {
    if (batchIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
    batchBoxes_.clear();
}

void SdlCanvas::setTransform(double originX, double originY, double scale) {
    originX_ = std::isfinite(originX) ? originX : 0;
    originY_ = std::isfinite(originY) ? originY : 0;
    scale_ = std::isfinite(scale) ? scale : 1;
}

void SdlCanvas::setBlend(Blend blend) {
    if (blend != blend_) flushGeometry(); // gathered geometry is drawn in the blend mode of its time
    blend_ = blend;
    SDL_SetRenderDrawBlendMode(renderer_, blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

SDL_FPoint SdlCanvas::toDisplay(double x, double y) const {
    return SDL_FPoint{static_cast<float>((x - originX_) * scale_),
                      static_cast<float>((y - originY_) * scale_)};
}

void SdlCanvas::drawImage(const Image& image, double w, double h, double ox, double oy, const Placement& at,
                          Color color, double alpha) {
    SDL_Texture* texture = image.texture;
    alpha = headless::clampAlpha(alpha);
    double sx = at.xscale * scale_, sy = at.yscale * scale_;
    if (alpha <= 0 || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;
    const SDL_FPoint p = toDisplay(at.x, at.y);
    int flip = SDL_FLIP_NONE;
    double cx = ox, cy = oy;
    if (sx < 0) flip |= SDL_FLIP_HORIZONTAL, sx = -sx, cx = w - ox;
    if (sy < 0) flip |= SDL_FLIP_VERTICAL, sy = -sy, cy = h - oy;
    const double reach = std::hypot(std::max(std::abs(cx), std::abs(w - cx)) * sx,
                                    std::max(std::abs(cy), std::abs(h - cy)) * sy);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || headless::offDisplay(p.x, p.y, reach)) return;

    const SDL_FRect dst{static_cast<float>(p.x - cx * sx), static_cast<float>(p.y - cy * sy),
                        static_cast<float>(w * sx), static_cast<float>(h * sy)};
    const double angle = std::isfinite(at.angle) ? std::fmod(at.angle, 360.0) : 0.0;
    // Mirrored pictures count as straight where they are drawn from a mirrored copy.
    const bool straight = angle == 0 && (flip == SDL_FLIP_NONE || (software_ && image.frame));
    const bool opaque =
        straight && image.frame && image.frame->opaque && alphaByte(alpha) == 255 && blend_ == Blend::Normal;
    if (opaque && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= headless::kDisplayWidth &&
        dst.y + dst.h >= headless::kDisplayHeight)
        clearPending_ = false; // nothing of the clear would show
    beforeImage(straight ? dst
                         : SDL_FRect{static_cast<float>(p.x - reach), static_cast<float>(p.y - reach),
                                     static_cast<float>(2 * reach), static_cast<float>(2 * reach)});
    const bool shape = !image.frame && image.pixels;
    if (straight && shape && flip == SDL_FLIP_NONE &&
        drawShape(image.pixels, -1, flip, 0, 0, dst, color, alpha))
        return;
    if (straight) {
        drawStraight(image, dst, color, alpha, opaque, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, alphaByte(alpha));
    SDL_SetTextureBlendMode(texture, blend_ == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (drawTurnedAhead(image, w, h, p, sx, sy, cx, cy, angle, flip)) return;
    if (fastTurns_) sampling(texture, SDL_ScaleModeNearest);
    // SDL turns clockwise; the game's angles turn counter-clockwise on screen.
    const SDL_FPoint centre{static_cast<float>(cx * sx), static_cast<float>(cy * sy)};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

// A turned picture from its frame turned ahead (software renderer, pictures with their pixels
// kept, the same scale both ways); false when it has to be turned by the renderer.
bool SdlCanvas::drawTurnedAhead(const Image& image, double w, double h, const SDL_FPoint& at, double sx,
                                double sy, double cx, double cy, double angle, int flip) {
    if (!turned_ || !image.pixels || std::abs(sx - sy) > 1e-9 * std::max(sx, sy)) return false;
    if (image.pixels->w != std::lround(w) || image.pixels->h != std::lround(h)) return false;
    // A sprite's frame is turned at the size it is drawn in the window's pixels (in steps of a
    // hundredth) and, when blended, at its opacity, so a picture drawn turned and scaled (a unit at
    // rest) or see-through (a ground mark) is a plain blit too. Shapes (particles, whose size and
    // opacity change every frame) are turned at their own size and stretched.
    const bool bake = image.frame != nullptr;
    float rx = 1, ry = 1;
    SDL_RenderGetScale(renderer_, &rx, &ry);
    const double frameScale = bake ? std::round(sx * rx * 100) / 100 : 1;
    if (!(frameScale > 0) || (bake && std::abs(rx - ry) > 1e-6f)) return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(image.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(image.texture, &a);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(image.texture, &mode);
    const int frameAlpha = bake && mode == SDL_BLENDMODE_BLEND ? a : 255;
    const int step = TurnedFrames::stepOf(-angle);
    const double kx = bake ? 1 / rx : sx, ky = bake ? 1 / ry : sy; // the frame's pixels in drawing space
    const auto placed = [&](const TurnedFrames::Frame& f) {
        return SDL_FRect{static_cast<float>(at.x - f.pivotX * kx), static_cast<float>(at.y - f.pivotY * ky),
                         static_cast<float>(f.width * kx), static_cast<float>(f.height * ky)};
    };
    if (!bake) {
        const TurnedFrames::Frame place =
            TurnedFrames::placement(image.pixels->w, image.pixels->h, step, cx, cy, 1);
        if (drawShape(image.pixels, step, flip, cx, cy, placed(place), Color{r, g, b}, a / 255.0))
            return true;
    }
    const TurnedFrames::Frame* f =
        turned_->get(image.pixels, image.pixels, step, static_cast<SDL_RendererFlip>(flip), cx, cy,
                     frameScale, frameAlpha);
    if (!f) return false;
    if (frameAlpha != 255) a = 255;
    const SDL_FRect dst = placed(*f);
    if (a == 255 && mode == SDL_BLENDMODE_BLEND && (r & g & b) == 255 && drawRuns(f->runs, dst)) return true;
    SDL_Texture* t = turned_->texture(*f);
    if (!t) return false;
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return true;
}

// A picture drawn without turning; an opaque one is copied, not blended. On the software renderer a
// picture drawn scaled, mirrored or see-through is drawn from a copy of it at the drawn size,
// mirrored, at the drawn opacity (the renderer would otherwise scale and mirror it into a scratch
// picture on every draw, and blend a see-through one through its slow modulating blitter).
void SdlCanvas::drawStraight(const Image& image, const SDL_FRect& dst, Color color, double alpha, bool opaque,
                             SDL_RendererFlip flip) {
    SDL_Texture* t = image.texture;
    const std::vector<PictureSpan>* spans = image.frame ? &image.frame->spans : nullptr;
    const PictureRuns* runs = image.frame ? &image.frame->runs : nullptr;
    Uint8 opacity = opaque ? 255 : alphaByte(alpha);
    if (software_ && image.frame) {
        float rx = 1, ry = 1;
        SDL_RenderGetScale(renderer_, &rx, &ry);
        // SDL's software renderer cuts the drawn rectangle to whole pixels the same way.
        const int pw = static_cast<int>(dst.w * rx), ph = static_cast<int>(dst.h * ry);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const bool seeThrough = opacity != 255 && blend_ == Blend::Normal && color == colors::white;
        if (pw != tw || ph != th || flip != SDL_FLIP_NONE || seeThrough) {
            spans = nullptr; // they are the picture's own pixels
            runs = nullptr;
            // A copy only for a look held from one frame to the next: a scale that changes every
            // frame (the loader's bar filling up, a pulsing button) would make a copy a frame and
            // fill the memory with them. One picture may stand at several sizes at once (terrain
            // pieces of one kind).
            const SizedKey key{image.frame, pw, ph, static_cast<int>(flip), seeThrough ? opacity : 255};
            const SizedCopy* sized =
                pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096 && heldSteady(key) ? sizedCopy(key) : nullptr;
            if (sized) {
                t = sized->texture;
                spans = &sized->spans;
                runs = &sized->runs;
                flip = SDL_FLIP_NONE;
                if (seeThrough) opacity = 255;
            }
        }
    } else if (fastTurns_) {
        sampling(t, SDL_ScaleModeLinear);
    }
    if (!opaque && runs && opacity == 255 && blend_ == Blend::Normal && color == colors::white &&
        flip == SDL_FLIP_NONE && drawRuns(*runs, dst))
        return;
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, opacity);
    if (!opaque && software_ && spans && !spans->empty() && opacity == 255 && blend_ == Blend::Normal) {
        drawSpans(t, *spans, dst);
        return;
    }
    SDL_SetTextureBlendMode(t, opaque                      ? SDL_BLENDMODE_NONE
                               : blend_ == Blend::Additive ? SDL_BLENDMODE_ADD
                                                           : SDL_BLENDMODE_BLEND);
    if (flip != SDL_FLIP_NONE)
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0, nullptr, flip);
    else
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

// An unscaled picture span by span: solid ones copied, soft ones blended, clear ones left out. The
// spans land on the whole pixels the renderer would put the picture on (it cuts positions toward
// zero).
void SdlCanvas::drawSpans(SDL_Texture* texture, const std::vector<PictureSpan>& spans, const SDL_FRect& dst) {
    float rx = 1, ry = 1;
    SDL_RenderGetScale(renderer_, &rx, &ry);
    const int left = static_cast<int>(dst.x * rx), top = static_cast<int>(dst.y * ry);
    const auto logical = [](int pixels, float scale) {
        return (static_cast<float>(pixels) + (pixels < 0 ? -0.25f : 0.25f)) / scale;
    };
    for (const PictureSpan& span : spans) {
        SDL_SetTextureBlendMode(texture, span.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_FRect to{logical(left + span.rect.x, rx), logical(top + span.rect.y, ry),
                           logical(span.rect.w, rx), logical(span.rect.h, ry)};
        SDL_RenderCopyF(renderer_, texture, &span.rect, &to);
    }
}

// ---- drawing into the target's pixels (software renderer) --------------------------------------------

bool SdlCanvas::findPixelTarget() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : intoSurface_;
    if (!s || SDL_MUSTLOCK(s) || !s->pixels || s->pitch % 4 != 0 ||
        (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    // The viewport in pixels: SDL gives it in the units of the scale of the moment.
    SDL_RenderGetScale(renderer_, &targetScaleX_, &targetScaleY_);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetScale(renderer_, targetScaleX_, targetScaleY_);
    const SDL_Rect whole{0, 0, s->w, s->h};
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&viewport, &whole, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    target_ = PixelTarget{static_cast<Uint32*>(s->pixels), s->pitch / 4, clip,
                          s->format->format == SDL_PIXELFORMAT_ARGB8888};
    targetOrigin_ = SDL_Point{viewport.x, viewport.y};
    return true;
}

const PixelTarget* SdlCanvas::pixelTarget() {
    if (!software_ || (!intoSurface_ && !SDL_RenderGetWindow(renderer_)) || SDL_GetRenderTarget(renderer_))
        return nullptr;
    if (!targetKnown_) {
        targetKnown_ = true;
        targetUsable_ = findPixelTarget();
    }
    if (!targetUsable_) return nullptr;
    clearIfPending();
    SDL_RenderFlush(renderer_); // what SDL has queued lands first
    return &target_;
}

// As SDL's software renderer places a copy: the drawing rectangle scaled, each number cut toward
// zero, then moved by the viewport.
SDL_Rect SdlCanvas::targetPixels(const SDL_FRect& dst) const {
    return SDL_Rect{targetOrigin_.x + static_cast<int>(dst.x * targetScaleX_),
                    targetOrigin_.y + static_cast<int>(dst.y * targetScaleY_),
                    static_cast<int>(dst.w * targetScaleX_), static_cast<int>(dst.h * targetScaleY_)};
}

bool SdlCanvas::drawRuns(const PictureRuns& runs, const SDL_FRect& dst) {
    if (runs.empty()) return false;
    const PixelTarget* target = pixelTarget();
    if (!target) return false;
    const SDL_Rect at = targetPixels(dst);
    if (at.w != runs.width() || at.h != runs.height()) return false;
    runs.draw(*target, at.x, at.y);
    return true;
}

// A shape (straight when `step` is negative) from its mask at the drawn size: what the renderer
// would do on every draw (turn it ahead, stretch it smoothly into a scratch picture, then tint and
// blend that) is done once for the size, and the tint and blend here.
bool SdlCanvas::drawShape(SDL_Surface* shape, int step, int flip, double pivotX, double pivotY,
                          const SDL_FRect& dst, Color color, double alpha) {
    const PixelTarget* target = pixelTarget();
    if (!target || !shape) return false;
    const SDL_Rect at = targetPixels(dst);
    if (at.w <= 0 || at.h <= 0) return true;
    if (at.w > 4096 || at.h > 4096) return false;
    const TintMasks::Key key{shape, step, flip, at.w, at.h};
    const TintMask* mask = masks_.find(key);
    if (!mask) {
        // A turned shape is turned once a step (kept with the turned frames), then stretched.
        std::vector<Uint32> turnedPixels;
        SDL_Surface* source = shape;
        if (step >= 0) {
            const TurnedFrames::Frame* f =
                turned_
                    ? turned_->get(shape, shape, step, static_cast<SDL_RendererFlip>(flip), pivotX, pivotY)
                    : nullptr;
            if (!f) return false;
            turnedPixels = f->runs.unpacked();
            source = SDL_CreateRGBSurfaceWithFormatFrom(turnedPixels.data(), f->width, f->height, 32,
                                                        f->width * 4, SDL_PIXELFORMAT_ARGB8888);
        }
        if (!source) return false;
        SDL_Surface* sized = source;
        if (source->w != at.w || source->h != at.h) {
            sized = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (sized && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) != 0) {
                SDL_FreeSurface(sized);
                sized = nullptr;
            }
        }
        if (sized) mask = masks_.add(key, TintMask(sized));
        if (sized && sized != source) SDL_FreeSurface(sized);
        if (source != shape) SDL_FreeSurface(source);
        if (!mask) return false;
    }
    mask->draw(*target, at.x, at.y, sdlColor(color, alpha), blend_ == Blend::Additive);
    return true;
}

// Whether the picture was drawn with this look in the frame before as well.
bool SdlCanvas::heldSteady(const SizedKey& key) {
    if (sized_.count(key)) return true;
    if (sizesSeen_.size() > kSizesRemembered) sizesSeen_.clear();
    const auto [it, first] = sizesSeen_.try_emplace(key, framesBegun_);
    if (first || it->second == framesBegun_) return false;
    if (it->second + 1 != framesBegun_) {
        it->second = framesBegun_;
        return false;
    }
    sizesSeen_.erase(it);
    return true;
}

const SdlCanvas::SizedCopy* SdlCanvas::sizedCopy(const SizedKey& key) {
    auto it = sized_.find(key);
    if (it != sized_.end()) {
        sizedAges_.splice(sizedAges_.begin(), sizedAges_, it->second.age);
        return &it->second;
    }
    const auto& [picture, width, height, mirroring, opacity] = key;
    const Frame& frame = *picture;
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>(mirroring);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > kSizedBudget / 2) return nullptr;
    while (sizedBytes_ + bytes > kSizedBudget && !sizedAges_.empty())
        dropSizedAt(sized_.find(sizedAges_.back()));
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(frame.texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* sized = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!sized) return nullptr;
    flushGeometry(); // drawn into the current target before it changes
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    float rx = 1, ry = 1;
    SDL_RenderGetScale(renderer_, &rx, &ry);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(frame.texture, &mode);
    SDL_SetTextureScaleMode(frame.texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(frame.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(frame.texture, static_cast<Uint8>(opacity)); // the alpha scaled, not blended
    SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_NONE);
    bool made = SDL_SetRenderTarget(renderer_, sized) == 0;
    made = made && SDL_RenderCopyEx(renderer_, frame.texture, nullptr, nullptr, 0, nullptr, flip) == 0;
    std::vector<PictureSpan> spans;
    PictureRuns runs;
    if (made && !frame.opaque) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) ==
            0) {
            spans = pictureSpans(pixels.data(), width, height, width);
            runs = PictureRuns(pixels.data(), width, height, width);
        }
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetScale(renderer_, rx, ry);
    SDL_SetTextureScaleMode(frame.texture, mode);
    if (!made) {
        SDL_DestroyTexture(sized);
        return nullptr;
    }
    sizedAges_.push_front(key);
    sizedBytes_ += bytes;
    return &sized_
                .emplace(key, SizedCopy{sized, bytes, std::move(spans), std::move(runs), sizedAges_.begin()})
                .first->second;
}

void SdlCanvas::dropSizedAt(std::map<SizedKey, SizedCopy>::iterator it) {
    if (it == sized_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sizedBytes_ -= it->second.bytes;
    sizedAges_.erase(it->second.age);
    sized_.erase(it);
}

void SdlCanvas::dropSized(const Frame& frame) {
    const SizedKey first{&frame, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0, 0};
    auto it = sized_.lower_bound(first);
    while (it != sized_.end() && std::get<0>(it->first) == &frame) dropSizedAt(it++);
    auto seen = sizesSeen_.lower_bound(first);
    while (seen != sizesSeen_.end() && std::get<0>(seen->first) == &frame) seen = sizesSeen_.erase(seen);
}

// Queued draws read the texture's sampling when they run, so the queue is run before it changes.
void SdlCanvas::sampling(SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, mode);
}

void SdlCanvas::drawBox(double w, double h, double ox, double oy, const Placement& at, Color color,
                        double alpha) {
    const double a = (std::isfinite(at.angle) ? at.angle : 0) * kPi / 180;
    const double c = std::cos(a), s = std::sin(a);
    const double lx[4] = {-ox, w - ox, w - ox, -ox};
    const double ly[4] = {-oy, -oy, h - oy, h - oy};
    SDL_FPoint corners[4];
    for (int k = 0; k < 4; ++k) {
        const double px = lx[k] * at.xscale, py = ly[k] * at.yscale;
        corners[k] = toDisplay(at.x + px * c + py * s, at.y - px * s + py * c);
    }
    const SDL_Color col = sdlColor(color, alpha);
    quad(corners, {col, col, col, col});
}

void SdlCanvas::quad(const SDL_FPoint (&corners)[4], const SDL_Color (&cols)[4]) {
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        if (!std::isfinite(corners[k].x) || !std::isfinite(corners[k].y)) return;
        v[k] = SDL_Vertex{corners[k], cols[k], SDL_FPoint{0, 0}};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    addGeometry(v, 4, kIndices, 6);
}

// ---- sprites ------------------------------------------------------------------------------------------

void SdlCanvas::forgetSprite(SpriteTextures& s) {
    for (Frame& f : s.frames) {
        if (f.texture) SDL_DestroyTexture(f.texture);
        dropSized(f);
        if (f.pixels) {
            if (turned_) turned_->forget(f.pixels);
            SDL_FreeSurface(f.pixels);
        }
        f = Frame{};
    }
}

// A generated sprite may be made anew under its id (a map picture each time its room starts): its
// textures are dropped when its SVG texts change.
void SdlCanvas::syncSprites() {
    if (spriteRevision_ == sprites_.revision() && spriteTextures_.size() == sprites_.size()) return;
    spriteRevision_ = sprites_.revision();
    spriteTextures_.resize(sprites_.size());
    for (std::size_t i = 0; i < spriteTextures_.size(); ++i) {
        const SpriteInfo& info = sprites_.info(static_cast<SpriteId>(i));
        SpriteTextures& s = spriteTextures_[i];
        if (s.madeFrom != info.generatedFrames) {
            forgetSprite(s);
            s.madeFrom = info.generatedFrames;
        }
        if (s.frames.size() != static_cast<std::size_t>(headless::textureCount(info))) {
            forgetSprite(s);
            s.frames.assign(static_cast<std::size_t>(headless::textureCount(info)), Frame{});
        }
    }
}

SDL_Surface* SdlCanvas::rasterize(const SpriteInfo& info, int textureIndex) const {
    int w = info.width, h = info.height;
    // A picture bigger than the renderer's textures is made smaller and drawn stretched.
    if (maxTextureWidth_ > 0 && maxTextureHeight_ > 0 && (w > maxTextureWidth_ || h > maxTextureHeight_)) {
        const double f =
            std::min(static_cast<double>(maxTextureWidth_) / w, static_cast<double>(maxTextureHeight_) / h);
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
    }
    std::string source;
    SDL_Surface* surface = nullptr;
    if (!info.generatedFrames.empty()) {
        const std::string& text = info.generatedFrames[static_cast<std::size_t>(textureIndex)];
        source = "generated frame " + std::to_string(textureIndex);
        surface = pictures_ ? pictures_->takeGenerated(text, w, h) : rasterizeSvg(text, w, h);
    } else {
        source = spritePicturePath(assetsDir_, info, textureIndex);
        if (pictures_) surface = pictures_->take(source, w, h);
        if (!surface) surface = rasterizeSvgFile(source, w, h);
    }
    if (!surface) std::cerr << "korvane: sprite " << info.name << ": cannot load " << source << "\n";
    return surface;
}

void SdlCanvas::dropLargePicturesOfRoomsLeft() {
    for (std::size_t i = 0; i < spriteTextures_.size(); ++i) {
        SpriteTextures& s = spriteTextures_[i];
        if (s.drawnIn <= roomLeftIn_ && isLarge(sprites_.info(static_cast<SpriteId>(i)))) forgetSprite(s);
    }
}

void SdlCanvas::dropSpritesNotDrawnFor(unsigned frames) {
    for (SpriteTextures& s : spriteTextures_)
        if (framesBegun_ - s.drawnIn >= frames) forgetSprite(s);
}

SDL_Texture* SdlCanvas::spriteFrame(SpriteId id, int textureIndex) {
    SpriteTextures& sprite = spriteTextures_[static_cast<std::size_t>(id)];
    sprite.drawnIn = framesBegun_;
    Frame& f = sprite.frames[static_cast<std::size_t>(textureIndex)];
    if (f.tried) return f.texture;
    f.tried = true;
    // SDL clears a new texture's pixels at once, so a large one and its picture are both held while
    // it is made: the heap freed until then (by the threads that made the start screen's pictures,
    // and by the rooms left) goes back to the system first.
    if (isLarge(sprites_.info(id))) {
        dropLargePicturesOfRoomsLeft();
        returnFreedMemory();
    }
    if (SDL_Surface* surface = toArgb(rasterize(sprites_.info(id), textureIndex))) {
        f.opaque = noTransparentPixel(surface);
        if (software_ && !f.opaque) {
            f.spans = pictureSpans(surface);
            f.runs = PictureRuns(surface);
        }
        f.texture =
            f.opaque && software_ ? opaqueTexture(surface) : SDL_CreateTextureFromSurface(renderer_, surface);
        if (f.texture) SDL_SetTextureScaleMode(f.texture, SDL_ScaleModeLinear);
        if (turned_ && f.texture && surface->w * surface->h <= kTurnablePixels && !SDL_MUSTLOCK(surface))
            f.pixels = surface;
        else
            SDL_FreeSurface(surface);
    }
    return f.texture;
}

// An opaque picture without its alpha channel, in the 32-bit format of the desktop's frame on the
// software renderer, so drawing it there is a row-by-row copy (streaming: SDL would keep a static
// texture without alpha run-length coded as well, and blit it through that code).
SDL_Texture* SdlCanvas::opaqueTexture(SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       surface->w, surface->h);
    if (!t) return SDL_CreateTextureFromSurface(renderer_, surface);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) { // converted in place: no third copy
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGB888, pixels, pitch);
        SDL_UnlockTexture(t);
    }
    return t;
}

SdlCanvas::Image SdlCanvas::spriteImage(SpriteId id, int textureIndex) {
    SDL_Texture* t = spriteFrame(id, textureIndex);
    Frame& f = spriteTextures_[static_cast<std::size_t>(id)].frames[static_cast<std::size_t>(textureIndex)];
    return Image{t, f.pixels, &f};
}

void SdlCanvas::sprite(SpriteId id, double frame, double x, double y, double xscale, double yscale,
                       double angle, Color blend, double alpha) {
    if (id == noSprite) return;
    syncSprites();
    Placement at{x, y, xscale, yscale, angle};
    if (!sprites_.valid(id)) {
        drawBox(32, 32, 16, 16, at, headless::kMissingPicture, alpha);
        return;
    }
    const SpriteInfo& info = sprites_.info(id);
    const headless::SpriteFrame f = headless::spriteFrame(info, frame, at, alpha);
    if (const Image image = spriteImage(id, f.textureIndex); image.texture)
        drawImage(image, info.width, info.height, info.originX, info.originY, f.at, blend, f.alpha);
    else
        drawBox(info.width, info.height, info.originX, info.originY, f.at, headless::kMissingPicture,
                f.alpha);
}

void SdlCanvas::spriteStretched(SpriteId id, double frame, double x, double y, double w, double h,
                                Color blend, double alpha) {
    if (id == noSprite) return;
    syncSprites();
    if (!sprites_.valid(id)) {
        drawBox(w, h, 0, 0, Placement{x, y, 1, 1, 0}, headless::kMissingPicture, alpha);
        return;
    }
    const SpriteInfo& info = sprites_.info(id);
    const headless::SpriteFrame f = headless::stretchedFrame(info, frame, x, y, w, h, alpha);
    if (const Image image = spriteImage(id, f.textureIndex); image.texture)
        drawImage(image, info.width, info.height, 0, 0, f.at, blend, f.alpha);
    else
        drawBox(info.width, info.height, 0, 0, f.at, headless::kMissingPicture, f.alpha);
}

// ---- text ---------------------------------------------------------------------------------------------

TTF_Font* SdlCanvas::font(const std::string& face, int pixels) {
    const auto key = std::make_pair(face, pixels);
    auto it = openFonts_.find(key);
    if (it != openFonts_.end()) return it->second;
    TTF_Font* f = ttfStarted_ ? TTF_OpenFont((fontDir_ + face + ".ttf").c_str(), pixels) : nullptr;
    if (!f && ttfStarted_) std::cerr << "korvane: font " << face << ": " << TTF_GetError() << "\n";
    openFonts_.emplace(key, f);
    return f;
}

TTF_Font* SdlCanvas::fontOf(FontId id, int pixels) {
    const FontInfo& info = fonts_.info(id);
    TTF_Font* f = font(info.face, pixels);
    return f ? f : font("DejaVuSans", pixels);
}

const SdlCanvas::CachedText* SdlCanvas::textLine(FontId id, int pixels, std::string_view line) {
    std::string key = std::to_string(id) + '\n' + std::to_string(pixels) + '\n';
    key.append(line);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        textAges_.splice(textAges_.begin(), textAges_, it->second.age);
        return &it->second;
    }
    CachedText made;
    if (TTF_Font* f = fontOf(id, pixels)) {
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(f, std::string(line).c_str(), SDL_Color{255, 255, 255, 255})) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, s);
            made.width = s->w;
            made.height = s->h;
            SDL_FreeSurface(s);
            if (made.texture) SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        }
    }
    while (texts_.size() >= kTextCacheLimit && !textAges_.empty()) {
        auto old = texts_.find(textAges_.back());
        if (old != texts_.end()) {
            if (old->second.texture) SDL_DestroyTexture(old->second.texture);
            texts_.erase(old);
        }
        textAges_.pop_back();
    }
    textAges_.push_front(key);
    made.age = textAges_.begin();
    return &texts_.emplace(std::move(key), made).first->second;
}

double SdlCanvas::textWidth(FontId id, std::string_view text) {
    const FontInfo& info = fonts_.info(id);
    TTF_Font* f = fontOf(id, info.size);
    double widest = 0;
    for (std::string_view line : textLines(text)) {
        int w = 0, h = 0;
        if (line.empty()) continue;
        if (f && TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0)
            widest = std::max(widest, static_cast<double>(w));
        else if (!f)
            widest = std::max(widest, headless::estimatedLineWidth(line, info.size));
    }
    return widest;
}

double SdlCanvas::textHeight(FontId id, std::string_view text) {
    const FontInfo& info = fonts_.info(id);
    TTF_Font* f = fontOf(id, info.size);
    const double lineHeight = f ? TTF_FontLineSkip(f) : 1.2 * info.size;
    return lineHeight * static_cast<double>(textLines(text).size());
}

// Lines are set at the font's size, or at twice or four times that when the text is drawn much
// bigger, so big text stays sharp while text that grows frame by frame reuses a few renderings.
void SdlCanvas::text(FontId id, double x, double y, std::string_view text, const TextStyle& style) {
    if (text.empty() || headless::clampAlpha(style.alpha) <= 0) return;
    const FontInfo& info = fonts_.info(id);
    const double drawn =
        std::max(std::abs(style.xscale), std::abs(style.yscale)) * std::abs(scale_) * outputScale_;
    int sharpness = 1;
    while (sharpness < 4 && drawn > sharpness * 1.25) sharpness *= 2;
    TTF_Font* nominal = fontOf(id, info.size);
    const double lineHeight = nominal ? TTF_FontLineSkip(nominal) : 1.2 * info.size;
    const std::vector<std::string_view> lines = textLines(text);
    const double height = lineHeight * static_cast<double>(lines.size());
    double top = 0;
    if (style.valign == VAlign::Middle) top = -height / 2;
    if (style.valign == VAlign::Bottom) top = -height;
    const Placement at{x, y, style.xscale, style.yscale, style.angle};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const CachedText* t = textLine(id, info.size * sharpness, lines[i]);
        if (!t || !t->texture) continue;
        const double w = static_cast<double>(t->width) / sharpness,
                     h = static_cast<double>(t->height) / sharpness;
        double left = 0;
        if (style.halign == HAlign::Center) left = -w / 2;
        if (style.halign == HAlign::Right) left = -w;
        drawImage(Image{t->texture, nullptr, nullptr}, w, h, -left,
                  -(top + lineHeight * static_cast<double>(i)), at, style.color, style.alpha);
    }
}

// ---- geometry -----------------------------------------------------------------------------------------

void SdlCanvas::fillRect(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
                         double alpha) {
    if (headless::clampAlpha(alpha) <= 0) return;
    quad({toDisplay(x1, y1), toDisplay(x2, y1), toDisplay(x2, y2), toDisplay(x1, y2)},
         {sdlColor(c1, alpha), sdlColor(c2, alpha), sdlColor(c3, alpha), sdlColor(c4, alpha)});
}

void SdlCanvas::outlineRect(double x1, double y1, double x2, double y2, Color c, double alpha,
                            double thickness) {
    if (headless::clampAlpha(alpha) <= 0) return;
    SDL_FPoint a = toDisplay(std::min(x1, x2), std::min(y1, y2)),
               b = toDisplay(std::max(x1, x2), std::max(y1, y2));
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    const float t = static_cast<float>(std::min({std::max(1 / outputScale_, thickness * std::abs(scale_)),
                                                 (b.x - a.x) / 2.0 + 0.5, (b.y - a.y) / 2.0 + 0.5}));
    const SDL_Color col = sdlColor(c, alpha);
    const auto band = [&](float l, float tp, float r, float bt) {
        quad({SDL_FPoint{l, tp}, SDL_FPoint{r, tp}, SDL_FPoint{r, bt}, SDL_FPoint{l, bt}},
             {col, col, col, col});
    };
    band(a.x, a.y, b.x, a.y + t);
    band(a.x, b.y - t, b.x, b.y);
    band(a.x, a.y + t, a.x + t, b.y - t);
    band(b.x - t, a.y + t, b.x, b.y - t);
}

void SdlCanvas::circle(double x, double y, double r, Color centre, Color rim, double alpha, bool outline) {
    if (headless::clampAlpha(alpha) <= 0 || !(r > 0)) return;
    const SDL_FPoint c = toDisplay(x, y);
    const double radius = r * std::abs(scale_);
    if (!std::isfinite(radius) || headless::offDisplay(c.x, c.y, radius)) return;
    const int n = std::clamp(static_cast<int>(radius / 4) + 16, 16, 128);
    const SDL_Color inner = sdlColor(centre, alpha), edge = sdlColor(rim, alpha);
    vertices_.clear();
    indices_.clear();
    const auto at = [&](double rr, int i) {
        const double t = 2 * kPi * i / n;
        return SDL_FPoint{static_cast<float>(c.x + rr * std::cos(t)),
                          static_cast<float>(c.y + rr * std::sin(t))};
    };
    if (!outline) {
        vertices_.push_back(SDL_Vertex{c, inner, SDL_FPoint{0, 0}});
        for (int i = 0; i < n; ++i) {
            vertices_.push_back(SDL_Vertex{at(radius, i), edge, SDL_FPoint{0, 0}});
            indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
    } else {
        const double width = std::max(1 / outputScale_, 2.0 * std::abs(scale_));
        const double in = std::max(0.0, radius - width);
        for (int i = 0; i < n; ++i) {
            vertices_.push_back(SDL_Vertex{at(radius, i), edge, SDL_FPoint{0, 0}});
            vertices_.push_back(SDL_Vertex{at(in, i), edge, SDL_FPoint{0, 0}});
            const int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
            indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
        }
    }
    addGeometry(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                static_cast<int>(indices_.size()));
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    if (headless::clampAlpha(alpha) <= 0) return;
    const SDL_FPoint a = toDisplay(x1, y1), b = toDisplay(x2, y2);
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (!(length > 0)) return;
    const double half = std::max(1 / outputScale_, (std::isfinite(width) ? width : 1) * std::abs(scale_)) / 2;
    const float nx = static_cast<float>(-dy / length * half), ny = static_cast<float>(dx / length * half);
    const SDL_Color col = sdlColor(c, alpha);
    quad({SDL_FPoint{a.x + nx, a.y + ny}, SDL_FPoint{b.x + nx, b.y + ny}, SDL_FPoint{b.x - nx, b.y - ny},
          SDL_FPoint{a.x - nx, a.y - ny}},
         {col, col, col, col});
}

// ---- shapes -------------------------------------------------------------------------------------------

SDL_Texture* SdlCanvas::shapeTexture(Shape s) {
    const int index = static_cast<int>(s);
    if (index < 0 || index >= headless::kShapeCount) return nullptr;
    SDL_Texture*& t = shapes_[static_cast<std::size_t>(index)];
    if (t) return t;
    const int n = headless::shapeSize(s);
    const std::vector<std::uint8_t> alpha = headless::shapeAlpha(s);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < n; ++x)
            row[x] = (Uint32{alpha[static_cast<std::size_t>(y * n + x)]} << 24) | 0xFFFFFFu;
    }
    t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (turned_ && t)
        shapePixels_[static_cast<std::size_t>(index)] = surface;
    else
        SDL_FreeSurface(surface);
    return t;
}

void SdlCanvas::shape(Shape s, double x, double y, double xscale, double yscale, double angle, Color c,
                      double alpha) {
    SDL_Texture* t = shapeTexture(s);
    if (!t) return;
    const double n = headless::shapeSize(s);
    drawImage(Image{t, shapePixels_[static_cast<std::size_t>(s)], nullptr}, n, n, n / 2, n / 2,
              Placement{x, y, xscale, yscale, angle}, c, alpha);
}

} // namespace kv::sdl
