// Picture runs: a 32-bit ARGB picture (straight alpha) kept as the stretches of its rows that are
// solid or soft, its clear pixels left out, and drawn by the canvas itself into the pixels that SDL's
// software renderer draws into (the window's, or a screenshot's). Solid stretches are copied and
// soft ones blended with the arithmetic of SDL's own alpha blitter, so a picture comes out as SDL
// would draw it, without SDL's cost per call and without blending the solid parts of a soft-edged
// picture. Tinted pictures (particle shapes) are drawn from a grey and alpha mask with SDL's
// modulating arithmetic.
#pragma once
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <vector>

namespace kv::sdl {

// The pixels drawn into: 32-bit XRGB (the window) or ARGB (a screenshot), and the part that may be
// drawn on (the letterboxed box, within the surface).
struct PixelTarget {
    Uint32* pixels = nullptr;
    int pitch = 0; // in pixels
    SDL_Rect clip{};
    bool alpha = false; // the target keeps an alpha channel (ARGB)
};

class PictureRuns {
  public:
    PictureRuns() = default;
    PictureRuns(const Uint32* pixels, int width, int height, int pitchPixels);
    explicit PictureRuns(const SDL_Surface* argb); // empty unless ARGB8888 and not locked

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const;
    // The picture with its top-left corner at target pixel (x, y), clipped to the target's box.
    void draw(const PixelTarget& target, int x, int y) const;
    // The whole picture again, clear pixels transparent black (to make a texture from).
    std::vector<Uint32> unpacked() const;

  private:
    struct Run {
        std::uint16_t x = 0, length = 0;
        bool soft = false;
        std::uint32_t first = 0; // its first pixel in pixels_
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> rowRuns_; // rowRuns_[y] .. rowRuns_[y + 1]: the runs of row y
    std::vector<Run> runs_;
    std::vector<Uint32> pixels_;
};

// A picture's grey and alpha at the size it is drawn at (a white shape, smoothed, turned or
// scaled), drawn tinted: each row keeps the stretch between its first and last pixel that is not
// clear.
class TintMask {
  public:
    TintMask() = default;
    explicit TintMask(const SDL_Surface* argb); // ARGB8888: grey from the red channel
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const { return grey_.size() * 2 + rows_.size() * sizeof(Row); }
    // With its top-left corner at (x, y), its colour times `color`, its alpha times `alpha` / 255,
    // blended or added as SDL's software renderer does with a texture's colour and alpha mods.
    void draw(const PixelTarget& target, int x, int y, SDL_Color color, bool additive) const;

  private:
    struct Row {
        std::uint16_t begin = 0, end = 0;
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> grey_, alpha_;
    std::vector<Row> rows_;
};

// Tint masks by the picture they were made from and the look they are drawn with, up to a byte
// budget (the least recently used go first).
class TintMasks {
  public:
    // The source, its turn (-1: none), its mirroring and the drawn size in pixels.
    using Key = std::tuple<const void*, int, int, int, int>;
    static constexpr std::size_t kDefaultBudget = 8u << 20;

    explicit TintMasks(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
    const TintMask* find(const Key& key);
    const TintMask* add(const Key& key, TintMask mask);
    void clear();
    std::size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        TintMask mask;
        std::list<Key>::iterator age;
    };
    std::size_t budget_, bytes_ = 0;
    std::map<Key, Entry> masks_;
    std::list<Key> ages_; // most recently used first
};

} // namespace kv::sdl
