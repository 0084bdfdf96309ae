// saveScreenshot: the world drawn by the SDL canvas into a software surface, saved as PNG. The
// software renderer needs no video driver, so this works with no display at all.
#include "platform/sdl/desktop.h"
#include "platform/sdl/input_map.h"
#include "platform/sdl/sdl_canvas.h"
#include <SDL.h>
#include <SDL_image.h>
#include <iostream>

namespace kv::sdl {

bool saveScreenshot(World& world, const std::string& assetsDir, const std::string& pngPath) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDisplayWidth, kDisplayHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        std::cerr << "korvane: screenshot: " << SDL_GetError() << "\n";
        return false;
    }
    bool saved = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            SdlCanvas canvas(renderer, world.sprites(), world.fonts(), assetsDir);
            canvas.drawInto(surface);
            world.redraw(canvas);
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    }
    if (!saved) std::cerr << "korvane: screenshot " << pngPath << ": " << SDL_GetError() << "\n";
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace kv::sdl
