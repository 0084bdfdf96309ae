// TurnedFrames: making, keeping and forgetting pre-turned pictures.
#include "platform/sdl/turned_frames.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace kv::sdl {

namespace {

// Builds turned copies of ARGB pictures and keeps them in least-recently-used order under a byte
// budget. get() looks a request up by its key; on a miss, turned() sizes the result with
// placement(), fills it by sampling the source backwards from each output pixel, and the outcome
// is stored as runs. frames_ and ages_ hold the same set of keys, and bytes_ is the sum of
// bytesOf() over the entries, so adding or removing one has to touch all three. texture() may add
// a texture to a kept frame later and then raises bytes_ itself.
constexpr double kPi = 3.14159265358979323846;

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0; // clear outside the picture
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Bilinear sample of straight-alpha ARGB at (u, v) in pixel units (pixel centres at .5), with the
// weights in 1/256ths (frames are made while a battle runs, so this is kept cheap).
Uint32 sample(const SDL_Surface* s, double u, double v) {
    // After the shift, whole numbers fall on pixel centres: u = 3.5 becomes 3.0, so x = 3, ax = 0
    // and column 3 comes back unblended.
    u -= 0.5;
    v -= 0.5;
    const double fu = std::floor(u), fv = std::floor(v);
    // A floor of -1 still passes, because the right or lower neighbour is then pixel 0; that blend
    // fades the picture's edge into the clear surroundings.
    if (fu < -1 || fv < -1 || fu >= s->w || fv >= s->h) return 0; // all four neighbours outside
    const int x = static_cast<int>(fu), y = static_cast<int>(fv);
    const Uint32 ax = static_cast<Uint32>((u - fu) * 256 + 0.5),
                 ay = static_cast<Uint32>((v - fv) * 256 + 0.5);
    const Uint32 p[4] = {pixelAt(s, x, y), pixelAt(s, x + 1, y), pixelAt(s, x, y + 1),
                         pixelAt(s, x + 1, y + 1)};
    const Uint32 w[4] = {(256 - ax) * (256 - ay), ax * (256 - ay), (256 - ax) * ay, ax * ay}; // sum 65536
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Half of 65536, so that the shift by 16 rounds to nearest; the largest sum, 255 * 65536 +
        // 32768, still fits in 32 bits.
        Uint32 c = 1u << 15;
        for (int k = 0; k < 4; ++k) c += w[k] * ((p[k] >> shift) & 0xFF);
        out |= std::min<Uint32>(c >> 16, 255) << shift;
    }
    return out;
}

} // namespace

int TurnedFrames::stepOf(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    const double turns = degrees / 360.0;
    // Subtracting the floor brings negative angles into one turn: -90 degrees is -0.25 turns,
    // becomes 0.75 and gives step 135.
    const long step = std::lround((turns - std::floor(turns)) * kSteps);
    // Rounding can reach kSteps itself: 359.5 degrees is 179.75 steps, rounds to 180 and wraps to
    // 0.
    return static_cast<int>(step % kSteps);
}

// Mixes in the same fields that Key::operator== compares; a field added to one has to be added to
// the other, or equal keys could hash differently.
std::size_t TurnedFrames::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.owner);
    for (std::size_t v :
         {static_cast<std::size_t>(k.step), static_cast<std::size_t>(k.flip), std::hash<float>()(k.pivotX),
          std::hash<float>()(k.pivotY), std::hash<float>()(k.scale), static_cast<std::size_t>(k.alpha)})
        h = h * 1000003u ^ v;
    return h;
}

TurnedFrames::Frame TurnedFrames::placement(double w, double h, int step, double pivotX, double pivotY,
                                            double scale) {
    const double a = 2 * kPi * step / kSteps, c = std::cos(a), s = std::sin(a);
    // The turned corners, relative to the turning point; on screen (y down) a clockwise turn.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first corner seeds the bounds. Starting from the zeros would stretch the box to the
    // turning point even when that lies outside the picture.
    bool first = true;
    for (double cx : {0.0, w})
        for (double cy : {0.0, h}) {
            const double u = (cx - pivotX) * scale, v = (cy - pivotY) * scale;
            const double x = u * c - v * s, y = u * s + v * c;
            minX = first ? x : std::min(minX, x), maxX = first ? x : std::max(maxX, x);
            minY = first ? y : std::min(minY, y), maxY = first ? y : std::max(maxY, y);
            first = false;
        }
    // Bounds are rounded outwards to whole pixels. Width 10, pivotX 5, step 0 and scale 0.5 span
    // -2.5 to 2.5, giving left -3, width 6 and pivotX 3.
    const double left = std::floor(minX), top = std::floor(minY);
    Frame f;
    f.width = std::max(1, static_cast<int>(std::ceil(maxX) - left));
    f.height = std::max(1, static_cast<int>(std::ceil(maxY) - top));
    f.pivotX = -left;
    f.pivotY = -top;
    return f;
}

SDL_Surface* TurnedFrames::turned(SDL_Surface* source, int step, SDL_RendererFlip flip, double pivotX,
                                  double pivotY, double scale, int alpha) {
    // sample() reads the pixels directly as 32-bit ARGB words, so other formats and surfaces that
    // need locking are refused. Writing the test as !(scale > 0) turns NaN away too.
    if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(source) || !(scale > 0))
        return nullptr;
    const double a = 2 * kPi * step / kSteps, c = std::cos(a), s = std::sin(a);
    const double w = source->w, h = source->h;
    const Frame at = placement(w, h, step, pivotX, pivotY, scale);
    const int tw = at.width, th = at.height;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
    for (int y = 0; y < th; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const double py = y + 0.5 - at.pivotY;
        for (int x = 0; x < tw; ++x) {
            const double px = x + 0.5 - at.pivotX;
            // Back from the turned picture to the mirrored one, then to the source's pixels.
            double u = (px * c + py * s) / scale + pivotX, v = (-px * s + py * c) / scale + pivotY;
            // The pivot belongs to the mirrored picture, so the mirroring is undone only after the
            // pivot is added back; with w = 10, u = 0.5 becomes 9.5.
            if (mirrorX) u = w - u;
            if (mirrorY) v = h - v;
            row[x] = sample(source, u, v);
            if (alpha < 255)
                row[x] = (row[x] & 0x00FFFFFFu) | ((row[x] >> 24) * static_cast<Uint32>(alpha) / 255) << 24;
        }
    }
    return out;
}

std::size_t TurnedFrames::bytesOf(const Frame& f) {
    return f.runs.bytes() + (f.texture ? static_cast<std::size_t>(f.width) * f.height * 4 : 0);
}

SDL_Texture* TurnedFrames::texture(const Frame& f) {
    if (f.texture || f.runs.empty()) return f.texture;
    std::vector<Uint32> pixels = f.runs.unpacked();
    // The surface borrows the vector's memory rather than copying it, so it must be freed before
    // pixels goes out of scope.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), f.width, f.height, 32, f.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    f.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!f.texture) return nullptr;
    SDL_SetTextureScaleMode(f.texture, SDL_ScaleModeLinear);
    // Nothing is evicted here, so bytes_ may exceed budget_ until the next miss in get().
    bytes_ += static_cast<std::size_t>(f.width) * f.height * 4;
    return f.texture;
}

const TurnedFrames::Frame* TurnedFrames::get(const void* owner, SDL_Surface* source, int step,
                                             SDL_RendererFlip flip, double pivotX, double pivotY,
                                             double scale, int alpha) {
    // Clamped before the key is built, so that alpha 300 and 255 share one entry.
    alpha = std::clamp(alpha, 0, 255);
    const Key key{owner,
                  step,
                  static_cast<int>(flip),
                  static_cast<float>(pivotX),
                  static_cast<float>(pivotY),
                  static_cast<float>(scale),
                  alpha};
    auto it = frames_.find(key);
    if (it != frames_.end()) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        // An entry with empty runs records that there is nothing to draw, so repeated requests get
        // null without the work being done again.
        return it->second.frame.runs.empty() ? nullptr : &it->second.frame;
    }
    Entry made{placement(source ? source->w : 0, source ? source->h : 0, step, pivotX, pivotY, scale), {}};
    if (SDL_Surface* out = turned(source, step, flip, pivotX, pivotY, scale, alpha)) {
        made.frame.runs = PictureRuns(out);
        SDL_FreeSurface(out);
    }
    // Room is made before the new entry goes in, so it cannot evict itself; a frame larger than
    // the whole budget empties the cache and is still kept. Eviction ends the life of frames
    // returned by earlier calls.
    const std::size_t size = bytesOf(made.frame);
    while (bytes_ + size > budget_ && !ages_.empty()) drop(frames_.find(ages_.back()));
    ages_.push_front(key);
    made.age = ages_.begin();
    bytes_ += size;
    auto placed = frames_.emplace(key, made).first;
    return placed->second.frame.runs.empty() ? nullptr : &placed->second.frame;
}

void TurnedFrames::drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    if (it == frames_.end()) return;
    if (it->second.frame.texture) SDL_DestroyTexture(it->second.frame.texture);
    // The texture is destroyed but its pointer is still set, so bytesOf() also takes off the share
    // that texture() added.
    bytes_ -= bytesOf(it->second.frame);
    ages_.erase(it->second.age);
    frames_.erase(it);
}

void TurnedFrames::forget(const void* owner) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // Taken before drop(), which invalidates the iterator to the erased entry.
        auto next = std::next(it);
        if (it->first.owner == owner) drop(it);
        it = next;
    }
}

// The destructor runs this too, so the renderer must outlive the object: SDL destroys a renderer's
// textures along with it.
void TurnedFrames::clear() {
    for (auto& [key, e] : frames_)
        if (e.frame.texture) SDL_DestroyTexture(e.frame.texture);
    frames_.clear();
    ages_.clear();
    bytes_ = 0;
}

} // namespace kv::sdl
