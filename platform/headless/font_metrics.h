// FontMetrics: the measures of a TrueType face read from its file (advance widths, the glyphs'
// horizontal extents, line spacing), so that the recording canvas measures a text the way the
// desktop's SDL_ttf sets it: advances rounded to whole pixels as the hinted font has them, no
// kerning, a line as wide as its inked or advanced pixels reach, the line skip rounded up. Nothing
// is drawn.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::headless {

class FontMetrics {
  public:
    // Reads a .ttf file; false, and nothing known, when it cannot be read or is not TrueType.
    bool load(const std::string& path);
    bool loaded() const { return unitsPerEm_ > 0; }

    // Width in pixels of one line of UTF-8 text set at `pixels` per em.
    double width(std::string_view line, int pixels) const;
    // Distance in pixels from one line to the next.
    double lineSkip(int pixels) const;

  private:
    bool parse(const std::vector<std::uint8_t>& file);
    std::uint16_t glyph(std::uint32_t codePoint) const;

    int unitsPerEm_ = 0;
    int ascender_ = 0, descender_ = 0, lineGap_ = 0;
    std::vector<std::uint16_t> advances_;                     // font units, by glyph
    std::unordered_map<std::uint32_t, std::uint16_t> glyphs_; // code point to glyph
    struct Bounds {
        std::int16_t xMin = 0, xMax = 0; // font units
        bool outlined = false;
    };
    std::vector<Bounds> bounds_; // by glyph
};

} // namespace kv::headless
