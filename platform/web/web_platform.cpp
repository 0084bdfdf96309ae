// WebPlatform: the browser's services wired to the page, and the fixed-tick loop.
//
// The loop waits for each animation frame of the browser and runs as many 60 Hz ticks as the real
// time since the last one asks for, at most four (the rest of the backlog is dropped, so a tab that
// was hidden for minutes does not run minutes of catch-up), the world drawn on the last tick.
#include "platform/web/web_platform.h"
#include "platform/headless/file_store.h"
#include "platform/headless/headless.h"
#include "platform/headless/recording_canvas.h"
#include "platform/web/web_audio.h"
#include <algorithm>
#include <emscripten.h>

namespace kv::web {

namespace {

constexpr double kTickSeconds = 1.0 / 60.0;
constexpr int kMostTicksPerFrame = 4;
constexpr const char* kFontDir = "/fonts/";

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

EM_JS(void, kv_web_mark_ready, (), {
    window.korvane.ready = true;
    if (window.korvaneBoot) window.korvaneBoot.started();
});

// Frames presented and the mean cost of a frame's ticks and drawing, over the last second.
class FrameMeter {
  public:
    void presented(double nowMs, double workMs) {
        ++frames_;
        workMs_ += workMs;
        if (startMs_ < 0) startMs_ = nowMs;
        if (nowMs - startMs_ < 1000) return;
        const double seconds = (nowMs - startMs_) / 1000;
        fps_ = frames_ / seconds;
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

} // namespace

struct WebPlatform::Parts {
    explicit Parts(std::string dir) : assetsDir(std::move(dir)), files("/data") {}

    std::string assetsDir;
    headless::DiskFileStore files;
    headless::FakeClock clock;
    headless::FakeDevice device;
    headless::ScriptedDialogs dialogs;
    headless::RecordedNotifications notifications;
    headless::RecordedShare share;
    headless::RecordedWeb web;
    headless::FakeGamesService games;
    headless::RecordedAds ads;
    WebAudio audio{soundRecipes(assetsDir)};
    std::unique_ptr<Canvas> canvas;

    Canvas& canvasFor(World& world) {
        if (!canvas)
            canvas = std::make_unique<headless::RecordingCanvas>(&world.sprites(), &world.fonts(), kFontDir);
        return *canvas;
    }
};

WebPlatform::WebPlatform(std::string assetsDir) : parts_(std::make_unique<Parts>(std::move(assetsDir))) {}

WebPlatform::~WebPlatform() = default;

Services WebPlatform::services() {
    Services s;
    s.files = &parts_->files;
    s.clock = &parts_->clock;
    s.device = &parts_->device;
    s.dialogs = &parts_->dialogs;
    s.notifications = &parts_->notifications;
    s.share = &parts_->share;
    s.web = &parts_->web;
    s.games = &parts_->games;
    s.ads = &parts_->ads;
    s.audio = &parts_->audio;
    return s;
}

void WebPlatform::attach(World& world) {
    parts_->canvasFor(world);
}

int WebPlatform::run(World& world, const PageFigures& figures) {
    Canvas& canvas = parts_->canvasFor(world);
    FrameMeter meter;
    double lastMs = kv_web_next_frame();
    double backlog = kTickSeconds; // the first frame runs at once
    double frameSeconds = kTickSeconds;
    bool presentedOnce = false;
    while (!world.ended()) {
        const double workStart = emscripten_get_now();
        while (backlog >= kTickSeconds && !world.ended()) {
            backlog -= kTickSeconds;
            const bool lastTick = backlog < kTickSeconds;
            world.setInput(RawInput{});
            world.setDeltaTime(frameSeconds);
            world.setCanvas(lastTick ? &canvas : nullptr);
            world.runFrame();
            world.setCanvas(nullptr);
        }
        meter.presented(workStart, emscripten_get_now() - workStart);
        const int enemies = figures.enemies ? figures.enemies(world) : 0;
        kv_web_publish(world.room().name.c_str(), static_cast<double>(world.frame()), meter.fps(),
                       meter.tickMs(), enemies);
        if (!presentedOnce) {
            presentedOnce = true;
            kv_web_mark_ready();
        }
        const double nowMs = kv_web_next_frame();
        frameSeconds = (nowMs - lastMs) / 1000;
        backlog = std::min(backlog + frameSeconds, kMostTicksPerFrame * kTickSeconds);
        lastMs = nowMs;
    }
    return 0;
}

} // namespace kv::web
