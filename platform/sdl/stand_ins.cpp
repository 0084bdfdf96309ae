// The desktop's own stand-ins: sharing by SDL's clipboard, web addresses through SDL_OpenURL.
#include "platform/sdl/stand_ins.h"
#include <SDL.h>
#include <iostream>

namespace kv::sdl {

void ClipboardShare::shareText(const std::string& text) {
    const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
    // Logged before tell_ runs, because SDL calls made in there could replace the error text.
    if (!copied) std::cerr << "korvane: clipboard: " << SDL_GetError() << "\n";
    // An empty tell_ is skipped; calling it would throw std::bad_function_call.
    if (tell_) tell_(copied ? headless::kCopiedText : headless::kNotCopiedText);
}

void BrowserWeb::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        std::cerr << "korvane: not a web address, not opened: " << oneField(url) << "\n";
        return;
    }
    // Zero means the launch was accepted, not that the page loaded; failure reaches only the log.
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "korvane: cannot open " << url << ": " << SDL_GetError() << "\n";
}

} // namespace kv::sdl
