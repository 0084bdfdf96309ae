// Measuring texts with a face's metrics, or estimating them without.
#include "platform/headless/text_measure.h"
#include "engine/canvas.h"
#include <algorithm>

namespace kv::headless {

std::size_t codePoints(std::string_view text) {
    std::size_t n = 0;
    // Continuation bytes have the top bits 10, so a two-byte letter such as "é" counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

double estimatedLineWidth(std::string_view line, int pixels) {
    // Ten code points at 20 pixels give 110.
    return 0.55 * pixels * static_cast<double>(codePoints(line));
}

double lineSkipOf(const FontMetrics& face, int pixels) {
    return face.loaded() ? face.lineSkip(pixels) : 1.2 * pixels;
}

double textWidthOf(const FontMetrics& face, std::string_view text, int pixels) {
    // A text with no visible width stays at 0.
    double widest = 0;
    for (std::string_view line : textLines(text))
        widest =
            std::max(widest, face.loaded() ? face.width(line, pixels) : estimatedLineWidth(line, pixels));
    return widest;
}

double textHeightOf(const FontMetrics& face, std::string_view text, int pixels) {
    // Without a loaded face, three lines at 20 pixels are 3 x 24 = 72 high.
    return lineSkipOf(face, pixels) * static_cast<double>(textLines(text).size());
}

} // namespace kv::headless
