// Text measured as the desktop's SDL_ttf sets it, from a face's metrics (FontMetrics), or estimated
// when the face's file could not be read (0.55 em per code point, 1.2 em a line). The recording
// canvas and the browser's canvas measure with these, so their layouts equal the desktop's.
#pragma once
#include "platform/headless/font_metrics.h"
#include <cstddef>
#include <string_view>

namespace kv::headless {

// Code points of a UTF-8 text (continuation bytes are not counted).
std::size_t codePoints(std::string_view text);
// The width of one line when its face is unknown.
double estimatedLineWidth(std::string_view line, int pixels);
// The distance from one line to the next.
double lineSkipOf(const FontMetrics& face, int pixels);
// The width of the widest line of a text ("\n" and "#" break lines), and the height of its lines.
double textWidthOf(const FontMetrics& face, std::string_view text, int pixels);
double textHeightOf(const FontMetrics& face, std::string_view text, int pixels);

} // namespace kv::headless
