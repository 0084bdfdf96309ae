// Picture runs and tint masks: cutting a picture into the solid and soft stretches of its rows, and
// drawing those, and tinted masks, into the software renderer's pixels.
#include "platform/sdl/picture_runs.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::sdl {

namespace {

// Clear pixels fewer than this between two that are not clear stay inside one soft stretch (the
// blend skips them one by one), so an anti-aliased edge does not become many short runs.
constexpr int kClearGap = 4;
// Solid pixels fewer than this in a row are blended with the soft ones around them (a blend copies
// a solid pixel), since a run of its own costs more than it saves.
constexpr int kShortestSolid = 8;

Uint32 alphaOf(Uint32 pixel) {
    return pixel >> 24;
}

// SDL's per-pixel alpha blit of ARGB onto 32-bit RGB (its MMX version): each channel is
// s * a / 256 + d * (255 - a) / 256, alpha as if its own source were 255; solid pixels are copied
// and clear ones left alone.
Uint32 blendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = alphaOf(s);
    if (a == 0) return d;
    if (a == 0xFF) return s;
    const Uint32 na = 0xFF - a;
    const Uint32 rb = (((s & 0xFF00FFu) * a >> 8) & 0xFF00FFu) + (((d & 0xFF00FFu) * na >> 8) & 0xFF00FFu);
    const Uint32 g = (((s & 0xFF00u) * a >> 8) & 0xFF00u) + (((d & 0xFF00u) * na >> 8) & 0xFF00u);
    const Uint32 da = (a * 0xFF >> 8) + (alphaOf(d) * na >> 8);
    return rb | g | da << 24;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel, blended as blendPixel does.
__m128i blendWide(__m128i s, __m128i d, __m128i alpha) {
    const __m128i sourceWeight = _mm_or_si128(alpha, _mm_set1_epi64x(0x00FF000000000000));
    const __m128i targetWeight = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, targetWeight), 8));
}
#endif

void blendRow(Uint32* dst, const Uint32* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i pairs = _mm_or_si128(a, _mm_slli_epi32(a, 16)); // the alpha in both halves
        const __m128i low = blendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                      _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = blendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                       _mm_unpackhi_epi32(pairs, pairs));
        __m128i blended = _mm_packus_epi16(low, high);
        blended = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, blended));
        blended = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blended));
        _mm_storeu_si128(out, blended);
    }
#endif
    for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

// The part of [x, x + n) inside [left, right): its start and length (length <= 0: none).
struct Cut {
    int from, skip, length;
};
Cut cut(int x, int n, int left, int right) {
    const int from = std::max(x, left), to = std::min(x + n, right);
    return Cut{from, from - x, to - from};
}

} // namespace

// ---- picture runs --------------------------------------------------------------------------------------

PictureRuns::PictureRuns(const Uint32* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0 || width > 0xFFFF) return;
    width_ = width;
    height_ = height;
    rowRuns_.reserve(static_cast<std::size_t>(height) + 1);
    const auto add = [&](const Uint32* row, int x, int n, bool soft) {
        runs_.push_back(Run{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(n), soft,
                            static_cast<std::uint32_t>(pixels_.size())});
        pixels_.insert(pixels_.end(), row + x, row + x + n);
    };
    for (int y = 0; y < height; ++y) {
        rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const Uint32* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        int x = 0;
        while (x < width) {
            while (x < width && alphaOf(row[x]) == 0) ++x;
            if (x == width) break;
            // A stretch that is not clear: up to a gap of kClearGap clear pixels or the row's end.
            int end = x + 1, clear = 0;
            for (int i = x + 1; i < width && clear < kClearGap; ++i) {
                if (alphaOf(row[i]) == 0) {
                    ++clear;
                } else {
                    clear = 0;
                    end = i + 1;
                }
            }
            // Cut into solid runs (long enough) and the soft ones between them.
            int softFrom = x;
            for (int i = x; i < end;) {
                if (alphaOf(row[i]) != 0xFF) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && alphaOf(row[j]) == 0xFF) ++j;
                if (j - i >= kShortestSolid) {
                    if (i > softFrom) add(row, softFrom, i - softFrom, true);
                    add(row, i, j - i, false);
                    softFrom = j;
                }
                i = j;
            }
            if (end > softFrom) add(row, softFrom, end - softFrom, true);
            x = end;
        }
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    runs_.shrink_to_fit();
    pixels_.shrink_to_fit();
}

PictureRuns::PictureRuns(const SDL_Surface* s)
    : PictureRuns(s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)
                      ? static_cast<const Uint32*>(s->pixels)
                      : nullptr,
                  s ? s->w : 0, s ? s->h : 0, s ? s->pitch / 4 : 0) {}

std::size_t PictureRuns::bytes() const {
    return pixels_.size() * sizeof(Uint32) + runs_.size() * sizeof(Run) +
           rowRuns_.size() * sizeof(std::uint32_t);
}

void PictureRuns::draw(const PixelTarget& target, int x, int y) const {
    const int left = target.clip.x, right = target.clip.x + target.clip.w;
    const int top = std::max(y, target.clip.y), bottom = std::min(y + height_, target.clip.y + target.clip.h);
    for (int ty = top; ty < bottom; ++ty) {
        Uint32* row = target.pixels + static_cast<std::ptrdiff_t>(ty) * target.pitch;
        const std::size_t r = static_cast<std::size_t>(ty - y);
        for (std::uint32_t k = rowRuns_[r]; k < rowRuns_[r + 1]; ++k) {
            const Run& run = runs_[k];
            const Cut c = cut(x + run.x, run.length, left, right);
            if (c.length <= 0) continue;
            const Uint32* src = pixels_.data() + run.first + c.skip;
            if (run.soft)
                blendRow(row + c.from, src, c.length);
            else
                std::memcpy(row + c.from, src, static_cast<std::size_t>(c.length) * sizeof(Uint32));
        }
    }
}

std::vector<Uint32> PictureRuns::unpacked() const {
    std::vector<Uint32> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (int y = 0; y < height_; ++y)
        for (std::uint32_t k = rowRuns_[static_cast<std::size_t>(y)];
             k < rowRuns_[static_cast<std::size_t>(y) + 1]; ++k) {
            const Run& run = runs_[k];
            std::copy_n(pixels_.data() + run.first, run.length,
                        out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + run.x);
        }
    return out;
}

// ---- tint masks ----------------------------------------------------------------------------------------

TintMask::TintMask(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || s->w > 0xFFFF) return;
    width_ = s->w;
    height_ = s->h;
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    grey_.resize(n);
    alpha_.resize(n);
    rows_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Row& r = rows_[static_cast<std::size_t>(y)];
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x;
            grey_[i] = static_cast<std::uint8_t>(row[x] >> 16);
            alpha_[i] = static_cast<std::uint8_t>(alphaOf(row[x]));
            if (alpha_[i] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) r = Row{static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last + 1)};
    }
}

// As SDL's generated blitters do it with a colour and an alpha mod: the channels times the mod,
// then times the source's alpha, then over (or added to) the target. Untinted and fully opaque,
// SDL blends through its plain alpha blitter instead, and so does this.
void TintMask::draw(const PixelTarget& target, int x, int y, SDL_Color color, bool additive) const {
    const bool plain = !additive && color.r == 0xFF && color.g == 0xFF && color.b == 0xFF && color.a == 0xFF;
    const int left = target.clip.x, right = target.clip.x + target.clip.w;
    const int top = std::max(y, target.clip.y), bottom = std::min(y + height_, target.clip.y + target.clip.h);
    const Uint32 mr = color.r, mg = color.g, mb = color.b, ma = color.a;
    for (int ty = top; ty < bottom; ++ty) {
        const std::size_t r = static_cast<std::size_t>(ty - y);
        const Row& span = rows_[r];
        const Cut c = cut(x + span.begin, span.end - span.begin, left, right);
        if (c.length <= 0) continue;
        Uint32* dst = target.pixels + static_cast<std::ptrdiff_t>(ty) * target.pitch + c.from;
        const std::size_t at =
            r * static_cast<std::size_t>(width_) + span.begin + static_cast<std::size_t>(c.skip);
        const std::uint8_t* grey = grey_.data() + at;
        const std::uint8_t* alpha = alpha_.data() + at;
        for (int i = 0; i < c.length; ++i) {
            if (alpha[i] == 0) continue;
            if (plain) {
                const Uint32 g = grey[i];
                dst[i] = blendPixel(Uint32{alpha[i]} << 24 | g << 16 | g << 8 | g, dst[i]);
                continue;
            }
            const Uint32 sa = alpha[i] * ma / 255;
            Uint32 sr = grey[i] * mr / 255, sg = grey[i] * mg / 255, sb = grey[i] * mb / 255;
            if (sa < 255) {
                sr = sr * sa / 255;
                sg = sg * sa / 255;
                sb = sb * sa / 255;
            }
            const Uint32 d = dst[i];
            Uint32 dr = d >> 16 & 0xFF, dg = d >> 8 & 0xFF, db = d & 0xFF, da = d >> 24;
            if (additive) {
                dr = std::min<Uint32>(255, sr + dr);
                dg = std::min<Uint32>(255, sg + dg);
                db = std::min<Uint32>(255, sb + db);
            } else {
                dr = sr + (255 - sa) * dr / 255;
                dg = sg + (255 - sa) * dg / 255;
                db = sb + (255 - sa) * db / 255;
                da = sa + (255 - sa) * da / 255;
            }
            dst[i] = (target.alpha ? da << 24 : 0) | dr << 16 | dg << 8 | db;
        }
    }
}

const TintMask* TintMasks::find(const Key& key) {
    auto it = masks_.find(key);
    if (it == masks_.end()) return nullptr;
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return &it->second.mask;
}

const TintMask* TintMasks::add(const Key& key, TintMask mask) {
    if (auto it = masks_.find(key); it != masks_.end()) {
        bytes_ -= it->second.mask.bytes();
        ages_.erase(it->second.age);
        masks_.erase(it);
    }
    const std::size_t size = mask.bytes();
    while (bytes_ + size > budget_ && !ages_.empty()) {
        auto old = masks_.find(ages_.back());
        bytes_ -= old->second.mask.bytes();
        masks_.erase(old);
        ages_.pop_back();
    }
    ages_.push_front(key);
    bytes_ += size;
    return &masks_.emplace(key, Entry{std::move(mask), ages_.begin()}).first->second.mask;
}

void TintMasks::clear() {
    masks_.clear();
    ages_.clear();
    bytes_ = 0;
}

} // namespace kv::sdl
