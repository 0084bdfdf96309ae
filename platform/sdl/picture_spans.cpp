// Picture spans: the grid of solid, soft and clear cells of a picture.
#include "platform/sdl/picture_spans.h"
#include <algorithm>

namespace kv::sdl {

namespace {

enum class Cell { Clear, Solid, Soft };

Cell cellOf(const Uint32* pixels, int pitch, int x0, int y0, int x1, int y1) {
    bool anySolid = false, anyClear = false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Uint32 a = pixels[y * pitch + x] >> 24;
            if (a == 0xFF)
                anySolid = true;
            else if (a == 0)
                anyClear = true;
            else
                return Cell::Soft;
            if (anySolid && anyClear) return Cell::Soft;
        }
    return anySolid ? Cell::Solid : Cell::Clear;
}

} // namespace

std::vector<PictureSpan> pictureSpans(const Uint32* pixels, int width, int height, int pitch, int tile) {
    std::vector<PictureSpan> spans;
    if (!pixels || tile <= 0 || width < 2 * tile || height < 2 * tile) return spans;
    int cells = 0, plain = 0; // plain: solid or clear, where cutting saves blending
    for (int y0 = 0; y0 < height; y0 += tile) {
        const int y1 = std::min(height, y0 + tile);
        Cell run = Cell::Clear;
        int runStart = -1;
        const auto endRun = [&](int x) {
            if (runStart >= 0 && run != Cell::Clear)
                spans.push_back(
                    PictureSpan{SDL_Rect{runStart, y0, x - runStart, y1 - y0}, run == Cell::Soft});
            runStart = -1;
        };
        for (int x0 = 0; x0 < width; x0 += tile) {
            const Cell c = cellOf(pixels, pitch, x0, y0, std::min(width, x0 + tile), y1);
            ++cells;
            if (c != Cell::Soft) ++plain;
            if (runStart >= 0 && c == run) continue;
            endRun(x0);
            run = c;
            runStart = x0;
        }
        endRun(width);
    }
    // Each span is a blit of its own: worth it only when a good share of the picture is plain.
    if (plain * 4 < cells) spans.clear();
    return spans;
}

std::vector<PictureSpan> pictureSpans(const SDL_Surface* s, int tile) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return {};
    return pictureSpans(static_cast<const Uint32*>(s->pixels), s->w, s->h, s->pitch / 4, tile);
}

} // namespace kv::sdl
