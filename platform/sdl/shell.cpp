// Shell: the window, the frame texture, the banner placeholder, and the game-drawn dialogs and
// leaderboard view as nested loops.
//
// Sections: helpers, window and renderer, events and frames, modal loop, dialogs, leaderboards.
#include "platform/sdl/shell.h"
#include "engine/value.h"
#include "platform/sdl/text_wrap.h"
#include <SDL_image.h>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace kv::sdl {

// ---- helpers ------------------------------------------------------------------------------------------

namespace {

constexpr Color kPanelTop{42, 59, 54};
constexpr Color kPanelBottom{20, 32, 29};
constexpr double kDim = 0.6;

// Dialog panel (centred on the display): text area and button row, from the panel art's layout.
constexpr double kDialogW = 1100, kDialogH = 520;
constexpr double kDialogLeft = 960 - kDialogW / 2, kDialogTop = 540 - kDialogH / 2;
constexpr double kDialogTitleY = 540 - 204;
constexpr double kDialogTextLeft = kDialogLeft + 26, kDialogTextRight = kDialogLeft + 1066;
constexpr double kDialogTextTop = kDialogTop + 116;
constexpr double kButtonY = kDialogTop + 486 - 60;
constexpr double kButtonHalfW = 150, kButtonHalfH = 55;
constexpr double kDialogTextBottom = kButtonY - kButtonHalfH - 10;

// Leaderboard panel: title band and table well.
constexpr double kBoardsW = 1500, kBoardsH = 900;
constexpr double kBoardsTitleY = 540 - 384;
constexpr double kWellLeft = 960 - kBoardsW / 2 + 44, kWellRight = 960 - kBoardsW / 2 + 1456;
constexpr double kWellTop = 540 - kBoardsH / 2 + 150, kWellBottom = 540 - kBoardsH / 2 + 844;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool isEnter(SDL_Scancode s) {
    return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER || s == SDL_SCANCODE_RETURN2;
}

bool isBack(SDL_Scancode s) {
    return s == SDL_SCANCODE_ESCAPE || s == SDL_SCANCODE_AC_BACK;
}

} // namespace

// ---- window and renderer ------------------------------------------------------------------------------

Shell::Shell(const ShellOptions& options) : assetsDir_(options.assetsDir) {
    if (!assetsDir_.empty() && assetsDir_.back() != '/') assetsDir_ += '/';
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video: ") + SDL_GetError());
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    makeTargets();

    std::string text;
    try {
        if (readFile(assetsDir_ + "assets/sprites.txt", text)) sprites_.parse(text, "assets/sprites.txt");
        if (readFile(assetsDir_ + "assets/fonts.txt", text)) fonts_.parse(text, "assets/fonts.txt");
    } catch (const std::exception& e) {
        std::cerr << "korvane: " << e.what() << "\n";
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, sprites_, fonts_, assetsDir_);
    setIcon();
}

Shell::~Shell() {
    canvas_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (compose_) SDL_DestroyTexture(compose_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Shell::makeTargets() {
    for (SDL_Texture** t : {&frame_, &compose_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDisplayWidth,
                               kDisplayHeight);
        if (!*t) throw std::runtime_error(std::string("cannot make the frame texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer_, *t);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
}

void Shell::setIcon() {
    const SpriteId icon = sprites_.find("Spr_Icon");
    if (icon == noSprite || sprites_.info(icon).svg.empty()) return;
    const std::string path = assetsDir_ + "assets/sprites/" + sprites_.info(icon).svg + ".svg";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return;
    if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 128, 128)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    SDL_RWclose(rw);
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
        makeTargets();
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
    SDL_SetRenderTarget(renderer_, frame_);
}

void Shell::present(SDL_Texture* texture) {
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst = letterboxRect(w, h);
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void Shell::presentFrame(const StandInAds& ads) {
    if (ads.bannerShown) {
        SDL_SetRenderTarget(renderer_, frame_);
        canvas_->setTransform(0, 0, 1);
        canvas_->setBlend(Blend::Normal);
        const SpriteId banner = sprites_.find("Spr_Banner_placeholder");
        if (banner != noSprite)
            canvas_->sprite(banner, 0, ads.bannerX, ads.bannerY);
        else
            canvas_->outlineRect(ads.bannerX, ads.bannerY, ads.bannerX + 1020, ads.bannerY + 160,
                                 colors::label, 0.6, 2);
    }
    present(frame_);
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

int Shell::buttonAt(const Modal& modal, double x, double y) const {
    for (std::size_t i = 0; i < modal.buttons.size(); ++i) {
        const Button& b = modal.buttons[i];
        if (std::abs(x - b.x) <= kButtonHalfW && std::abs(y - b.y) <= kButtonHalfH)
            return static_cast<int>(i);
    }
    return -1;
}

// Runs until the player answers: a button tapped (pressed and released over it), Enter, or the
// back key. Keys and taps count only when they also began inside the loop, so the release of the
// tap or key that opened it does not answer it, and nothing of the answer reaches the game.
int Shell::runModal(const Modal& modal) {
    if (quit_ || inModal_) return modal.onEscape;
    inModal_ = true;
    SDL_Texture* const savedTarget = SDL_GetRenderTarget(renderer_);
    bool enterDown = false, backDown = false, tapping = false;
    int pressed = -1, shownPressed = -1;
    bool redraw = true;
    int answer = -1;
    while (answer < 0) {
        if (redraw) {
            drawModal(modal, shownPressed);
            redraw = false;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 500)) continue;
        do {
            handleWindowEvent(e);
            if (quit_) answer = modal.onEscape;
            if (e.type == SDL_WINDOWEVENT) redraw = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                enterDown = enterDown || isEnter(e.key.keysym.scancode);
                backDown = backDown || isBack(e.key.keysym.scancode);
            }
            if (e.type == SDL_KEYUP && isEnter(e.key.keysym.scancode) && enterDown) answer = modal.onEnter;
            if (e.type == SDL_KEYUP && isBack(e.key.keysym.scancode) && backDown) answer = modal.onEscape;
            double x = 0, y = 0;
            if (answer < 0 && displayPoint(e, x, y)) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
                const bool up = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
                if (down && !tapping) {
                    tapping = true;
                    pressed = buttonAt(modal, x, y);
                } else if (up && tapping) {
                    tapping = false;
                    if (modal.anyTapCloses)
                        answer = 0;
                    else if (pressed >= 0 && buttonAt(modal, x, y) == pressed)
                        answer = pressed;
                    pressed = -1;
                }
                const int shown = tapping && pressed >= 0 && buttonAt(modal, x, y) == pressed ? pressed : -1;
                if (shown != shownPressed) shownPressed = shown, redraw = true;
            }
        } while (answer < 0 && SDL_PollEvent(&e));
    }
    SDL_SetRenderTarget(renderer_, savedTarget);
    input_.releaseAll();
    interrupted_ = true;
    inModal_ = false;
    return answer;
}

void Shell::drawModal(const Modal& modal, int pressed) {
    SDL_SetRenderTarget(renderer_, compose_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    canvas_->setTransform(0, 0, 1);
    canvas_->setBlend(Blend::Normal);
    canvas_->fillRect(0, 0, kDisplayWidth, kDisplayHeight, colors::black, kDim);
    if (modal.drawContent) modal.drawContent();
    for (std::size_t i = 0; i < modal.buttons.size(); ++i)
        drawButton(modal.buttons[i], static_cast<int>(i) == pressed);
    present(compose_);
}

void Shell::drawButton(const Button& b, bool pressed) {
    const SpriteId art = sprites_.find("Spr_Dialog_button");
    const double sink = pressed ? 1 : 0;
    if (art != noSprite) {
        canvas_->sprite(art, pressed ? 1 : 0, b.x, b.y);
    } else {
        canvas_->fillRect(b.x - kButtonHalfW, b.y - kButtonHalfH, b.x + kButtonHalfW, b.y + kButtonHalfH,
                          pressed ? kPanelBottom : kPanelTop, pressed ? kPanelTop : kPanelBottom,
                          pressed ? kPanelTop : kPanelBottom, pressed ? kPanelBottom : kPanelTop, 1);
        canvas_->outlineRect(b.x - kButtonHalfW, b.y - kButtonHalfH, b.x + kButtonHalfW, b.y + kButtonHalfH,
                             colors::label, 1, 3);
    }
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.color = colors::white;
    canvas_->text(fonts_.find("Fnt_system"), b.x + 3 * sink, b.y + 4 * sink, b.label, style);
}

// ---- dialogs ------------------------------------------------------------------------------------------

void Shell::drawDialog(const std::string& text) {
    const SpriteId panel = sprites_.find("Spr_Dialog_panel");
    if (panel != noSprite) {
        canvas_->sprite(panel, 0, 960, 540);
    } else {
        canvas_->fillRect(kDialogLeft, kDialogTop, kDialogLeft + kDialogW, kDialogTop + kDialogH, kPanelTop,
                          kPanelTop, kPanelBottom, kPanelBottom, 1);
        canvas_->outlineRect(kDialogLeft, kDialogTop, kDialogLeft + kDialogW, kDialogTop + kDialogH,
                             colors::label, 1, 3);
    }
    const FontId font = fonts_.find("Fnt_system");
    TextStyle title;
    title.halign = HAlign::Center;
    title.valign = VAlign::Middle;
    title.color = colors::label;
    canvas_->text(font, 960, kDialogTitleY, "Korvane", title);

    const double areaWidth = kDialogTextRight - kDialogTextLeft - 20;
    const std::vector<std::string> lines =
        wrapText(text, areaWidth, [&](std::string_view s) { return canvas_->textWidth(font, s); });
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    // A text too long for the area is drawn smaller rather than over the buttons.
    const double height = canvas_->textHeight(font, joined), room = kDialogTextBottom - kDialogTextTop;
    TextStyle body;
    body.halign = HAlign::Center;
    body.valign = VAlign::Middle;
    body.xscale = body.yscale = height > room ? room / height : 1;
    canvas_->text(font, 960, (kDialogTextTop + kDialogTextBottom) / 2, joined, body);
}

void Shell::message(const std::string& text) {
    Modal m;
    m.buttons = {{960, kButtonY, "OK"}};
    m.onEnter = m.onEscape = 0;
    m.drawContent = [&] { drawDialog(text); };
    runModal(m);
}

bool Shell::question(const std::string& text) {
    Modal m;
    m.buttons = {{960 - 190, kButtonY, "Yes"}, {960 + 190, kButtonY, "No"}};
    m.onEnter = 0;
    m.onEscape = 1;
    m.drawContent = [&] { drawDialog(text); };
    return runModal(m) == 0;
}

// ---- leaderboards -------------------------------------------------------------------------------------

void Shell::drawBoards(const std::vector<BoardScore>& scores) {
    const SpriteId panel = sprites_.find("Spr_Overlay_panel");
    const double left = 960 - kBoardsW / 2, top = 540 - kBoardsH / 2;
    if (panel != noSprite) {
        canvas_->sprite(panel, 0, 960, 540);
    } else {
        canvas_->fillRect(left, top, left + kBoardsW, top + kBoardsH, kPanelTop, kPanelTop, kPanelBottom,
                          kPanelBottom, 1);
        canvas_->outlineRect(left, top, left + kBoardsW, top + kBoardsH, colors::label, 1, 3);
    }
    const FontId font = fonts_.find("Fnt_system");
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.color = colors::label;
    canvas_->text(font, 960, kBoardsTitleY, "Leaderboards", style);
    style.color = colors::white;
    if (scores.empty()) {
        canvas_->text(font, 960, (kWellTop + kWellBottom) / 2, "No scores yet", style);
        return;
    }
    const double rowHeight = 52;
    double y = kWellTop + 20 + rowHeight / 2;
    for (const BoardScore& s : scores) {
        if (y + rowHeight / 2 > kWellBottom - 10) break;
        style.halign = HAlign::Left;
        canvas_->text(font, kWellLeft + 36, y, s.board, style);
        style.halign = HAlign::Right;
        canvas_->text(font, kWellRight - 36, y, numberText(s.best), style);
        y += rowHeight;
    }
}

void Shell::showBoards(const std::vector<BoardScore>& scores) {
    Modal m;
    m.anyTapCloses = true;
    m.drawContent = [&] { drawBoards(scores); };
    runModal(m);
}

} // namespace kv::sdl
