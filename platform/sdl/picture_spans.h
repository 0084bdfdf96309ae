// Picture spans: a picture with transparent pixels cut into rectangles that are solid (copied),
// partly clear (blended) or clear (skipped), so SDL's software renderer blends only where a
// picture has soft or clear pixels; the result is the same as blending the whole picture.
#pragma once
#include <SDL.h>
#include <vector>

namespace kv::sdl {

struct PictureSpan {
    SDL_Rect rect; // pixels of the picture
    bool blend;    // false: every pixel is solid
};

// The spans of a 32-bit ARGB picture (straight alpha) on a grid of `tile` pixels, neighbouring
// cells of a row of the same kind joined. Empty when cutting does not pay (a small picture, or one
// with few solid or clear cells): then the picture is drawn whole.
std::vector<PictureSpan> pictureSpans(const SDL_Surface* argb, int tile = 32);
std::vector<PictureSpan> pictureSpans(const Uint32* pixels, int width, int height, int pitchPixels,
                                      int tile = 32);

} // namespace kv::sdl
