// Shell: the window, the frame texture, the banner placeholder, and the game-drawn dialogs and
// leaderboard view as nested loops.
//
// Sections: helpers, window and renderer, events and frames, modal loop, dialogs, leaderboards.
#include "platform/sdl/shell.h"
#include "engine/value.h"
#include "platform/headless/file_store.h"
#include "platform/sdl/picture_cache.h"
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::sdl {

// ---- helpers ------------------------------------------------------------------------------------------

namespace {

// Whether the renderer's OpenGL is Mesa's CPU rasterizer: on a machine without a GPU it is slower
// than SDL's own software renderer drawing straight into the window.
bool isCpuOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name =
        getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "SwiftShader"));
}

// What the GPU check depends on: the video driver and the machine's GPU devices. The check itself
// loads and starts the OpenGL driver (about a tenth of a second with Mesa's CPU rasterizer), so its
// answer "software" is remembered in the cache directory for the next start on the same machine.
std::string rendererKey() {
    std::string key =
        std::string("video ") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "");
    std::vector<std::string> devices;
    std::error_code ec;
    for (const char* dir : {"/dev/dri", "/dev"}) {
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (std::strcmp(dir, "/dev/dri") == 0 || name.rfind("nvidia", 0) == 0) devices.push_back(name);
        }
        ec.clear();
    }
    std::sort(devices.begin(), devices.end());
    for (const std::string& d : devices) key += " " + d;
    return key;
}

std::string rememberedChoicePath(const std::string& cacheDir) {
    return cacheDir.empty() ? "" : cacheDir + "/renderer.txt";
}

bool softwareRemembered(const std::string& cacheDir, const std::string& key) {
    std::string text;
    const std::string path = rememberedChoicePath(cacheDir);
    return !path.empty() && headless::readWholeFile(path, text) && text == "software\n" + key + "\n";
}

void rememberSoftware(const std::string& cacheDir, const std::string& key) {
    const std::string path = rememberedChoicePath(cacheDir);
    if (!path.empty()) replaceCacheFile(path, {"software\n" + key + "\n"});
}

void forgetChoice(const std::string& cacheDir) {
    std::error_code ec;
    if (!cacheDir.empty()) std::filesystem::remove(rememberedChoicePath(cacheDir), ec);
}

// An accelerated renderer with vsync when the machine has a GPU, else the software one. SDL makes
// the software renderer's window picture through OpenGL unless told not to, so it is told.
SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& cacheDir) {
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const std::string key = rendererKey();
    SDL_Renderer* r = nullptr;
    if (driverChosen || !softwareRemembered(cacheDir, key)) {
        r = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (r && !driverChosen && isCpuOpenGl(r)) {
            SDL_DestroyRenderer(r);
            r = nullptr;
            rememberSoftware(cacheDir, key);
        } else if (r && !driverChosen) {
            forgetChoice(cacheDir);
        }
    }
    if (!r) {
        if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return r;
}

// SDL's X11 start opens an input method, and Xlib reads and parses the locale's compose table for
// it (half a megabyte of text, about 10 ms). The game takes no text input (keys count by scancode),
// so the video starts with an empty table; the player's setting, if any, is kept, and the variable
// is taken away again at once, so programs the game starts (the browser) never see it.
void startVideo() {
    const bool composeChosen = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeChosen) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!composeChosen) unsetenv("XCOMPOSEFILE");
    if (started != 0) throw std::runtime_error(std::string("cannot start the video: ") + SDL_GetError());
}

// The software renderer draws straight into the window's pixels, fresh shared memory under X11:
// the first frame would fault in its pages one by one (2,000 faults at 1920 x 1080, about 8 ms),
// where the kernel maps them all in one call. Done when the first frame begins, not earlier, so
// the pages do not add to what the picture threads hold while the window opens.
// The pixels are not changed.
void mapWindowPixels(SDL_Window* window) {
#if defined(MADV_POPULATE_WRITE)
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    if (!pixels || !pixels->pixels) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(pixels->pixels) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(pixels->pixels) +
                     static_cast<std::uintptr_t>(pixels->pitch) * static_cast<std::uintptr_t>(pixels->h);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE); // a hint: failing is fine
#else
    (void)window;
#endif
}

// The whole check in a process of its own: its answer is remembered, and the process ends.
[[noreturn]] void checkInThisProcess(const std::string& cacheDir) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r =
            w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (w && (!r || isCpuOpenGl(r)))
            rememberSoftware(cacheDir, rendererKey());
        else if (r)
            forgetChoice(cacheDir);
    }
    std::_Exit(0); // nothing of the game's to clean up or flush here
}

} // namespace

RendererCheck::RendererCheck(const std::string& cacheDir) {
    std::string text;
    if (cacheDir.empty() || SDL_GetHint(SDL_HINT_RENDER_DRIVER) ||
        (headless::readWholeFile(rememberedChoicePath(cacheDir), text) && text.rfind("software\n", 0) == 0))
        return; // nothing to find out (a changed machine is checked by the window itself)
    child_ = fork();
    if (child_ == 0) checkInThisProcess(cacheDir);
}

RendererCheck::~RendererCheck() {
    wait();
}

void RendererCheck::wait() {
    if (child_ <= 0) return;
    constexpr int kMostMilliseconds = 5000;
    int status = 0;
    for (int waited = 0; waitpid(child_, &status, WNOHANG) == 0; ++waited) {
        if (waited == kMostMilliseconds) { // a driver that hangs: the window checks for itself
            kill(child_, SIGKILL);
            waitpid(child_, &status, 0);
            break;
        }
        SDL_Delay(1);
    }
    child_ = -1;
}

namespace {

bool isEnter(SDL_Scancode s) {
    return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_RETURN2;
}

bool isBack(SDL_Scancode s) {
    return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK;
}

} // namespace

// ---- window and renderer ------------------------------------------------------------------------------

Shell::Shell(const ShellOptions& options) : assetsDir_(options.assetsDir), pictures_(options.pictures) {
    if (!assetsDir_.empty() && assetsDir_.back() != '/') assetsDir_ += '/';
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    startVideo();
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.windowWidth), std::max(1, options.windowHeight), flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    if (options.rendererCheck) options.rendererCheck->wait();
    renderer_ = makeRenderer(window_, options.cacheDir);
    if (!renderer_) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    direct_ = softwareRenderer();
    fitTargetsToWindow();

    // The game reports a bad manifest or font table itself; the overlays then draw plain panels.
    std::string text;
    try {
        if (headless::readWholeFile(assetsDir_ + "assets/sprites.txt", text))
            sprites_.parse(text, "assets/sprites.txt");
    } catch (const std::exception&) {
    }
    try {
        if (headless::readWholeFile(assetsDir_ + "assets/fonts.txt", text))
            fonts_.parse(text, "assets/fonts.txt");
    } catch (const std::exception&) {
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, sprites_, fonts_, assetsDir_);
    canvas_->setPictureCache(options.pictures);
    canvas_->setOutputScale(frameScale_);
    canvas_->setFastTurns(softwareRenderer());
    setIcon();
}

Shell::~Shell() {
    canvas_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (compose_) SDL_DestroyTexture(compose_);
    if (frozen_) SDL_DestroyTexture(frozen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Shell::softwareRenderer() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A texture to draw into, cleared to black. On the software renderer the frame is kept in the
// window's own pixels, so showing it is a plain copy (the opaque pictures of the canvas are kept in
// that format too).
SDL_Texture* Shell::makeTarget(int width, int height) {
    const Uint32 format = softwareRenderer() && SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888
                              ? SDL_PIXELFORMAT_RGB888
                              : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) throw std::runtime_error(std::string("cannot make the frame texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return t;
}

// Makes the frame texture at a new size; the last frame is kept, scaled, so a dialog still has its
// backdrop after the window changed size. The dialog's texture is made while a dialog is open.
void Shell::makeTargets(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (direct_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        setFrameSize(width, height);
        return;
    }
    SDL_Texture* old = frame_;
    const bool composing = compose_ != nullptr;
    if (compose_) SDL_DestroyTexture(compose_);
    frame_ = compose_ = nullptr;
    frame_ = makeTarget(width, height);
    if (composing) compose_ = makeTarget(width, height);
    if (old) {
        SDL_SetRenderTarget(renderer_, frame_);
        SDL_RenderCopy(renderer_, old, nullptr, nullptr);
        SDL_DestroyTexture(old);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    setFrameSize(width, height);
}

void Shell::setFrameSize(int width, int height) {
    frameWidth_ = width;
    frameHeight_ = height;
    frameScale_ = static_cast<double>(width) / kDisplayWidth;
    if (canvas_) canvas_->setOutputScale(frameScale_);
}

void Shell::fitTargetsToWindow() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect box = letterboxRect(w, h);
    const bool fits =
        direct_ ? box.x == frameBox_.x && box.y == frameBox_.y && box.w == frameBox_.w && box.h == frameBox_.h
                : frame_ && box.w == frameWidth_ && box.h == frameHeight_;
    frameBox_ = box;
    if (!fits) makeTargets(box.w, box.h);
}

// Draws into a texture of the window's letterboxed size, or into the window's letterboxed box
// (null), in display coordinates.
void Shell::target(SDL_Texture* texture) {
    SDL_SetRenderTarget(renderer_, texture);
    if (!texture) { // the viewport is given in the scale of the moment
        SDL_RenderSetScale(renderer_, 1, 1);
        SDL_RenderSetViewport(renderer_, &frameBox_);
    }
    SDL_RenderSetScale(renderer_, static_cast<float>(frameScale_), static_cast<float>(frameScale_));
}

void Shell::setIcon() {
    const SpriteId icon = sprites_.find("Spr_Icon");
    if (icon == noSprite || sprites_.info(icon).svg.empty()) return;
    const std::string path = spritePicturePath(assetsDir_, sprites_.info(icon), 0);
    SDL_Surface* s = pictures_ ? pictures_->take(path, 128, 128) : rasterizeSvgFile(path, 128, 128);
    if (s) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
}

// ---- events and frames --------------------------------------------------------------------------------

void Shell::handleWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
        quit_ = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
    if (e.type == SDL_RENDER_DEVICE_RESET) {
        SDL_Texture* lost = frame_;
        frame_ = nullptr; // its contents are gone
        if (lost) SDL_DestroyTexture(lost);
        if (frozen_) SDL_DestroyTexture(frozen_);
        frozen_ = nullptr;
        makeTargets(frameWidth_, frameHeight_);
        canvas_->dropTextures();
        texturesLost_ = true;
    }
}

void Shell::pumpEvents() {
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    while (SDL_PollEvent(&e)) {
        handleWindowEvent(e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SDL_GetWindowSize(window_, &w, &h);
        input_.handle(e, w, h);
    }
}

bool Shell::takeInterrupted() {
    const bool was = interrupted_;
    interrupted_ = false;
    return was;
}

bool Shell::takeTexturesLost() {
    const bool was = texturesLost_;
    texturesLost_ = false;
    return was;
}

void Shell::drawIntoFrame() {
    fitTargetsToWindow();
    if (direct_ && !windowPixelsMapped_) {
        mapWindowPixels(window_);
        windowPixelsMapped_ = true;
    }
    target(frame_); // null when drawing straight into the window
}

// Shows the frame drawn straight into the window: the bars beside its box are made black again (a
// clear of the frame clears the whole window).
void Shell::presentWindow() {
    canvas_->flush();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect& b = frameBox_;
    const SDL_Rect bars[4] = {{0, 0, w, b.y},
                              {0, b.y + b.h, w, h - b.y - b.h},
                              {0, b.y, b.x, b.h},
                              {b.x + b.w, b.y, w - b.x - b.w, b.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    SDL_RenderPresent(renderer_);
}

void Shell::present(SDL_Texture* texture) {
    if (!texture) {
        presentWindow();
        return;
    }
    canvas_->flush();
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect dst = letterboxRect(w, h);
    if (dst.x > 0 || dst.y > 0 || dst.w < w || dst.h < h) { // black bars beside the frame
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // A window resized since the frame was drawn shows it stretched until the next frame.
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void Shell::presentFrame(const StandInAds& ads) {
    if (ads.bannerShown) {
        target(frame_);
        painter_.drawBanner(*canvas_, ads);
    }
    present(frame_);
    framePresented_ = true;
}

// ---- modal loop ---------------------------------------------------------------------------------------

bool Shell::displayPoint(const SDL_Event& e, double& x, double& y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Letterbox box = letterboxFor(w, h);
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        windowToDisplay(box, e.button.x, e.button.y, x, y);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        windowToDisplay(box, e.motion.x, e.motion.y, x, y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        windowToDisplay(box, e.tfinger.x * w, e.tfinger.y * h, x, y);
        return true;
    default:
        return false;
    }
}

// Runs until the player answers: a button tapped (pressed and released over it), Enter, or the
// back key. Keys and taps count only when they also began inside the loop, so the release of the
// tap or key that opened it does not answer it, and nothing of the answer reaches the game.
int Shell::runModal(const headless::DialogModal& modal) {
    if (quit_ || inModal_) return modal.onEscape;
    inModal_ = true;
    const bool wasDrawingFrame = SDL_GetRenderTarget(renderer_) == frame_;
    if (!framePresented_ && backdropPainter_) {
        backdropPainter_();
        framePresented_ = true;
    }
    if (direct_) freezeWindow();
    headless::ModalAnswer answer(modal);
    bool redraw = true;
    while (!answer.answered()) {
        if (redraw) {
            drawModal(modal, answer.shownPressed());
            redraw = false;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 500)) continue;
        do {
            handleWindowEvent(e);
            if (quit_) answer.cancel();
            if (e.type == SDL_WINDOWEVENT) redraw = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (isEnter(e.key.keysym.scancode)) answer.enterDown();
                if (isBack(e.key.keysym.scancode)) answer.backDown();
            }
            if (e.type == SDL_KEYUP && isEnter(e.key.keysym.scancode)) answer.enterUp();
            if (e.type == SDL_KEYUP && isBack(e.key.keysym.scancode)) answer.backUp();
            double x = 0, y = 0;
            if (!answer.answered() && displayPoint(e, x, y)) {
                if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)
                    answer.pointerDown(x, y);
                else if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP)
                    answer.pointerUp(x, y);
                else
                    answer.pointerMove(x, y);
                if (answer.takeChanged()) redraw = true;
            }
        } while (!answer.answered() && SDL_PollEvent(&e));
    }
    // Dialogs are rare: their texture and pictures are let go (the pictures come back from the
    // picture store when the next one opens).
    SDL_DestroyTexture(compose_);
    SDL_DestroyTexture(frozen_);
    compose_ = frozen_ = nullptr;
    canvas_->dropTextures();
    if (wasDrawingFrame) drawIntoFrame();
    input_.releaseAll();
    interrupted_ = true;
    inModal_ = false;
    return answer.answer();
}

// Keeps what the window shows (the last frame) as the backdrop of a dialog drawn straight into it.
void Shell::freezeWindow() {
    canvas_->flush();
    target(nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, format);
    if (shot && SDL_RenderReadPixels(renderer_, nullptr, format, shot->pixels, shot->pitch) == 0)
        frozen_ = SDL_CreateTextureFromSurface(renderer_, shot);
    if (shot) SDL_FreeSurface(shot);
    if (frozen_) SDL_SetTextureBlendMode(frozen_, SDL_BLENDMODE_NONE);
}

void Shell::drawModal(const headless::DialogModal& modal, int pressed) {
    fitTargetsToWindow();
    if (direct_) {
        target(nullptr);
        SDL_RenderSetScale(renderer_, 1, 1);
        if (frozen_) SDL_RenderCopy(renderer_, frozen_, nullptr, nullptr);
    } else {
        if (!compose_) compose_ = makeTarget(frameWidth_, frameHeight_);
        SDL_SetRenderTarget(renderer_, compose_);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    target(direct_ ? nullptr : compose_);
    painter_.draw(*canvas_, modal, pressed);
    present(direct_ ? nullptr : compose_);
}

// ---- dialogs and leaderboards -------------------------------------------------------------------------

void Shell::message(const std::string& text) {
    runModal(painter_.message(text));
}

bool Shell::question(const std::string& text) {
    return runModal(painter_.question(text)) == 0;
}

void Shell::showBoards(const std::vector<BoardScore>& scores) {
    runModal(painter_.boards(scores));
}

} // namespace kv::sdl
