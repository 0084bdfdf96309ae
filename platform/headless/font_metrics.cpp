// FontMetrics: reads the head, hhea, maxp, hmtx, cmap (format 4), loca and glyf tables of a
// TrueType file. A table that is missing or runs past the end of the file makes the font unknown.
#include "platform/headless/font_metrics.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kv::headless {

namespace {

// Big-endian reads that throw when they would leave the file.
class Reader {
  public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) << 16 | static_cast<std::uint32_t>(u16(at + 2));
    }
    // The offset of the table with this tag.
    std::size_t table(const char (&tag)[5]) const {
        const std::uint16_t count = u16(4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = 12 + 16 * i;
            need(record, 16);
            if (std::equal(tag, tag + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(record)))
                return u32(record + 8);
        }
        throw std::out_of_range(tag);
    }

  private:
    void need(std::size_t at, std::size_t n) const {
        if (at + n > bytes_.size()) throw std::out_of_range("past the end");
    }
    const std::vector<std::uint8_t>& bytes_;
};

// The next code point of a UTF-8 text from `i` on (a broken sequence reads as U+FFFD).
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace

bool FontMetrics::load(const std::string& path) {
    *this = FontMetrics{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    try {
        if (parse(file)) return true;
    } catch (const std::out_of_range&) {
    }
    *this = FontMetrics{};
    return false;
}

bool FontMetrics::parse(const std::vector<std::uint8_t>& file) {
    const Reader r(file);
    const std::size_t head = r.table("head"), hhea = r.table("hhea"), maxp = r.table("maxp"),
                      hmtx = r.table("hmtx"), cmap = r.table("cmap");
    const int unitsPerEm = r.u16(head + 18);
    ascender_ = r.i16(hhea + 4);
    descender_ = r.i16(hhea + 6);
    lineGap_ = r.i16(hhea + 8);
    const std::size_t longMetrics = r.u16(hhea + 34), glyphCount = r.u16(maxp + 4);
    if (unitsPerEm == 0 || longMetrics == 0 || glyphCount == 0) return false;
    for (std::size_t g = 0; g < glyphCount; ++g)
        advances_.push_back(r.u16(hmtx + 4 * std::min(g, longMetrics - 1)));

    // The Unicode BMP subtable (Windows 3/1 or Unicode 0/3), format 4.
    std::size_t sub = 0;
    for (std::size_t i = 0, n = r.u16(cmap + 2); i < n; ++i) {
        const std::size_t rec = cmap + 4 + 8 * i;
        const int platform = r.u16(rec), encoding = r.u16(rec + 2);
        if ((platform == 3 && encoding == 1) || (platform == 0 && encoding == 3)) sub = cmap + r.u32(rec + 4);
    }
    if (sub == 0 || r.u16(sub) != 4) return false;
    const std::size_t segments = r.u16(sub + 6) / 2;
    const std::size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      ranges = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint32_t first = r.u16(starts + 2 * s), last = r.u16(ends + 2 * s);
        const std::uint16_t delta = r.u16(deltas + 2 * s), range = r.u16(ranges + 2 * s);
        for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
            std::uint16_t g = range == 0 ? static_cast<std::uint16_t>(c + delta)
                                         : r.u16(ranges + 2 * s + range + 2 * (c - first));
            if (range != 0 && g != 0) g = static_cast<std::uint16_t>(g + delta);
            if (g != 0 && g < glyphCount) glyphs_[c] = g;
        }
    }

    // The horizontal extent of every glyph's outline (a glyph without one has none).
    const std::size_t loca = r.table("loca"), glyf = r.table("glyf");
    const bool longOffsets = r.i16(head + 50) != 0;
    const auto offset = [&](std::size_t g) {
        return longOffsets ? std::size_t{r.u32(loca + 4 * g)} : std::size_t{r.u16(loca + 2 * g)} * 2;
    };
    bounds_.assign(glyphCount, Bounds{});
    for (std::size_t g = 0; g < glyphCount; ++g) {
        const std::size_t at = offset(g);
        if (offset(g + 1) > at) bounds_[g] = Bounds{r.i16(glyf + at + 2), r.i16(glyf + at + 6), true};
    }
    unitsPerEm_ = unitsPerEm;
    return true;
}

std::uint16_t FontMetrics::glyph(std::uint32_t codePoint) const {
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? 0 : it->second;
}

// The pen moves by whole-pixel advances; the line spans from the leftmost to the rightmost pixel
// of any glyph's outline or advance.
double FontMetrics::width(std::string_view line, int pixels) const {
    if (!loaded()) return 0;
    const double scale = static_cast<double>(pixels) / unitsPerEm_;
    double pen = 0, left = 0, right = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::uint16_t g = glyph(nextCodePoint(line, i));
        const double advance = std::round(advances_[g] * scale);
        right = std::max(right, pen + advance);
        if (bounds_[g].outlined) {
            left = std::min(left, pen + std::floor(bounds_[g].xMin * scale));
            right = std::max(right, pen + std::ceil(bounds_[g].xMax * scale));
        }
        pen += advance;
    }
    return right - left;
}

double FontMetrics::lineSkip(int pixels) const {
    if (!loaded()) return 0;
    return std::ceil((ascender_ - descender_ + lineGap_) * static_cast<double>(pixels) / unitsPerEm_);
}

} // namespace kv::headless
