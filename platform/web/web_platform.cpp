// WebPlatform: the browser's services wired to the page, the fixed-tick loop and the game-drawn
// dialogs.
//
// The loop waits for each animation frame of the browser and runs as many 60 Hz ticks as the real
// time since the last one asks for, at most four (the rest of the backlog is dropped, so a tab that
// was hidden for minutes does not run minutes of catch-up), the world drawn on the last tick. A
// dialog is a nested loop of animation frames over the frozen last frame that returns the answer.
#include "platform/web/web_platform.h"
#include "platform/headless/drawn_dialogs.h"
#include "platform/headless/services_of.h"
#include "platform/headless/stand_ins.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"
#include "platform/web/web_services.h"
#include <algorithm>
#include <emscripten.h>

namespace kv::web {

namespace {

constexpr double kTickSeconds = 1.0 / 60.0;
constexpr int kMostTicksPerFrame = 4;
constexpr double kFirstPicturesWaitMs = 4000;

// Waits for the browser's next animation frame; its time in milliseconds.
EM_ASYNC_JS(double, kv_web_next_frame, (),
            { return await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });

// The page's test hooks: window.korvane.state() answers what the loop last published.
EM_JS(void, kv_web_publish, (const char* room, double frame, double fps, double tickMs, int enemies), {
    var korvane = window.korvane || (window.korvane = {});
    korvane
        .figures = {room : UTF8ToString(room), frame : frame, fps : fps, tickMs : tickMs, enemies : enemies};
    korvane.state = korvane.state || function() {
        return Object.assign({}, window.korvane.figures);
    };
});

// The player closed the game: the page says how to play again (a page cannot close its own tab).
EM_JS(void, kv_web_game_ended, (), {
    if (window.korvaneBoot) window.korvaneBoot.ended();
});

EM_JS(void, kv_web_mark_ready, (), {
    window.korvane.ready = true;
    if (window.korvaneBoot) window.korvaneBoot.started();
});

// The download's line goes once the game shows something (a dialog of the start, or its first frame).
EM_JS(void, kv_web_hide_status, (), {
    if (window.korvaneBoot) window.korvaneBoot.started();
});

EM_JS(void, kv_web_failed, (const char* what), {
    console.error("korvane: " + UTF8ToString(what));
    if (window.korvaneBoot) window.korvaneBoot.failed();
});

// Frames drawn and the mean cost of a frame's ticks and drawing, over the last second.
class FrameMeter {
  public:
    void presented(double nowMs, double workMs) {
        ++frames_;
        workMs_ += workMs;
        if (startMs_ < 0) startMs_ = nowMs;
        if (nowMs - startMs_ < 1000) return;
        fps_ = frames_ * 1000 / (nowMs - startMs_);
        tickMs_ = workMs_ / frames_;
        frames_ = 0;
        workMs_ = 0;
        startMs_ = nowMs;
    }
    double fps() const { return fps_; }
    double tickMs() const { return tickMs_; }

  private:
    double startMs_ = -1;
    int frames_ = 0;
    double workMs_ = 0;
    double fps_ = 0, tickMs_ = 0;
};

// The Dialogs service: `ask` runs a message (false) or a question (true) and gives its answer.
class PageDialogs : public Dialogs {
  public:
    explicit PageDialogs(std::function<int(bool, const std::string&)> ask) : ask_(std::move(ask)) {}
    void message(const std::string& text) override { ask_(false, text); }
    bool question(const std::string& text) override { return ask_(true, text) == 0; }

  private:
    std::function<int(bool, const std::string&)> ask_;
};

} // namespace

struct WebPlatform::Parts {
    explicit Parts(std::string dir)
        : assetsDir(std::move(dir)),
          dialogs([this](bool question, const std::string& text) { return ask(question, text); }),
          notifications(files),
          games(files, [this](const std::vector<headless::BoardScore>& s) { showBoards(s); }),
          share([this](const std::string& text) { dialogs.message(text); }) {}

    std::string assetsDir;
    World* world = nullptr;
    std::unique_ptr<headless::DialogPainter> painter; // once a world is attached
    LocalStorageFiles files;
    BrowserClock clock;
    BrowserDevice device;
    PageDialogs dialogs;
    headless::FileNotifications notifications;
    headless::LocalGamesService games;
    PageShare share;
    PageWeb web;
    headless::StandInAds ads;
    WebAudio audio{soundRecipes(assetsDir)};
    PageInput input;
    std::unique_ptr<WebCanvas> canvas;
    bool presentedOnce = false;
    bool inModal = false;
    bool interrupted = false;

    WebCanvas& canvasFor(World& w) {
        if (!canvas) canvas = std::make_unique<WebCanvas>(w.sprites(), w.fonts());
        return *canvas;
    }

    // The world's current state on the canvas, with the banner placeholder over it.
    void drawWorld() {
        Canvas& c = canvasFor(*world);
        world->redraw(c);
        painter->drawBanner(c, ads);
    }
    // Until the font faces can be drawn with, and the pictures of the world's first frame are
    // decoded (the page stays black meanwhile, a few seconds at most); the time of the last frame
    // waited for.
    double waitForFonts(double lastMs) {
        WebCanvas& c = canvasFor(*world);
        while (!c.ready()) lastMs = kv_web_next_frame();
        const double until = emscripten_get_now() + kFirstPicturesWaitMs;
        while (!presentedOnce && emscripten_get_now() < until) {
            world->redraw(c);
            if (!c.missedPictures()) break;
            c.beginFrame(colors::black);
            lastMs = kv_web_next_frame();
        }
        return lastMs;
    }

    int ask(bool question, const std::string& text) {
        if (!painter) return question ? 1 : 0; // before the game has its tables: no, as the back key
        return runModal(question ? painter->question(text) : painter->message(text));
    }
    void showBoards(const std::vector<headless::BoardScore>& scores) {
        if (painter) runModal(painter->boards(scores));
    }

    void feedModal(headless::ModalAnswer& answer);
    int runModal(const headless::DialogModal& modal);
};

// Input while a modal is open goes to the modal, not the game.
void WebPlatform::Parts::feedModal(headless::ModalAnswer& answer) {
    PageInput::Event e;
    while (input.take(e)) {
        switch (e.kind) {
        case PageInput::Kind::Down:
            answer.pointerDown(e.x, e.y);
            break;
        case PageInput::Kind::Move:
            answer.pointerMove(e.x, e.y);
            break;
        case PageInput::Kind::Up:
            answer.pointerUp(e.x, e.y);
            break;
        case PageInput::Kind::BackDown:
            answer.backDown();
            break;
        case PageInput::Kind::Back:
            answer.backUp();
            break;
        case PageInput::Kind::EnterDown:
            answer.enterDown();
            break;
        case PageInput::Kind::EnterUp:
            answer.enterUp();
            break;
        case PageInput::Kind::LetGo:
            break;
        }
    }
}

// Runs until the player answers; the time it takes is not game time.
int WebPlatform::Parts::runModal(const headless::DialogModal& modal) {
    if (inModal || !world) return modal.onEscape;
    inModal = true;
    WebCanvas& c = canvasFor(*world);
    waitForFonts(0);
    kv_web_hide_status();
    // A dialog of the start stands over the game's picture, drawn anew until its pictures are in;
    // a later one over the frozen last frame.
    const bool overWorld = !presentedOnce;
    if (!overWorld) c.freezeFrame();
    headless::ModalAnswer answer(modal);
    bool redraw = true;
    while (!answer.answered()) {
        if (redraw) {
            const bool pending = c.picturesPending() > 0;
            if (overWorld) {
                drawWorld();
            } else {
                c.beginFrame(colors::black);
                c.drawFrozenFrame(0);
            }
            painter->draw(c, modal, answer.shownPressed());
            c.endFrame();
            redraw = pending;
        }
        kv_web_next_frame();
        feedModal(answer);
        if (answer.takeChanged()) redraw = true;
    }
    input.pointers().releaseAll();
    interrupted = true;
    inModal = false;
    return answer.answer();
}

WebPlatform::WebPlatform(std::string assetsDir) : parts_(std::make_unique<Parts>(std::move(assetsDir))) {
    parts_->input.start();
}

WebPlatform::~WebPlatform() = default;

Services WebPlatform::services() {
    return headless::servicesOf(*parts_);
}

void WebPlatform::attach(World& world) {
    parts_->world = &world;
    parts_->painter = std::make_unique<headless::DialogPainter>(world.sprites(), world.fonts());
    parts_->canvasFor(world);
}

void reportFailure(const std::string& what) {
    kv_web_failed(what.c_str());
}

int WebPlatform::run(World& world, const PageFigures& figures) {
    if (parts_->world != &world) attach(world); // the start attaches it before the game starts
    Parts& p = *parts_;
    WebCanvas& canvas = p.canvasFor(world);
    headless::PointerTracker& pointers = p.input.pointers();
    FrameMeter meter;
    double lastMs = p.waitForFonts(kv_web_next_frame()); // the fonts are loaded before the first frame
    double backlog = kTickSeconds;                       // the first frame runs at once
    double frameSeconds = kTickSeconds;
    p.interrupted = false; // a dialog before the loop (during the start) is not game time
    while (!world.ended()) {
        const double workStart = emscripten_get_now();
        p.input.pump();
        // A screen faster than 60 Hz gives frames with no tick due: they show the last picture.
        const bool drawn = backlog >= kTickSeconds;
        while (backlog >= kTickSeconds && !world.ended()) {
            backlog -= kTickSeconds;
            const bool lastTick = backlog < kTickSeconds;
            world.setInput(pointers.forTick());
            world.setDeltaTime(frameSeconds);
            world.setCanvas(lastTick ? &canvas : nullptr);
            world.runFrame();
            world.setCanvas(nullptr);
            pointers.tickDone();
            if (lastTick) p.painter->drawBanner(canvas, p.ads);
        }
        if (drawn) meter.presented(workStart, emscripten_get_now() - workStart);
        const int enemies = figures.enemies ? figures.enemies(world) : 0;
        kv_web_publish(world.room().name.c_str(), static_cast<double>(world.frame()), meter.fps(),
                       meter.tickMs(), enemies);
        if (!p.presentedOnce) {
            p.presentedOnce = true;
            kv_web_mark_ready();
        }
        const double nowMs = kv_web_next_frame();
        if (p.interrupted) {
            // The time a dialog waited for the player is not game time: the clock starts again.
            p.interrupted = false;
            frameSeconds = kTickSeconds;
            backlog = kTickSeconds;
        } else {
            // A tab that was hidden gets no animation frames: the time it was away is not game time
            // either, neither as ticks nor as the frame's duration.
            frameSeconds = std::min((nowMs - lastMs) / 1000, kMostTicksPerFrame * kTickSeconds);
            backlog = std::min(backlog + frameSeconds, kMostTicksPerFrame * kTickSeconds);
        }
        lastMs = nowMs;
    }
    kv_web_game_ended();
    return 0;
}

} // namespace kv::web
