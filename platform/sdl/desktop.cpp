// DesktopPlatform: the desktop services wired to the window, and the fixed-tick loop.
//
// The loop keeps the real-time accumulator: 60 ticks a second, at most four catch-up ticks after a
// slow frame (the rest of the backlog is dropped), the world drawn on the last tick of each
// presented frame, and a sleep until the next tick is due, so an idle screen does not spin.
#include "platform/sdl/desktop.h"
#include "platform/headless/file_store.h"
#include "platform/headless/services_of.h"
#include "platform/sdl/device.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/shell.h"
#include "platform/sdl/stand_ins.h"
#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace kv::sdl {

namespace {

constexpr double kTickSeconds = 1.0 / 60.0;
constexpr int kMostTicksPerFrame = 4;
// Pixels of the manifest's first pictures made ahead while the window opens: the start screen's
// (its backdrop, logo, bar, fill and spinner, 9.7 MB). On a first start, with no list of what the
// first frame drew, more would make the dialogs' and overlays' pictures too, held until the first
// frame and then let go unused (9 MB more on a first start's loader).
constexpr std::size_t kPicturesAhead = 10u << 20;

class DrawnDialogs : public Dialogs {
  public:
    explicit DrawnDialogs(Shell& shell) : shell_(shell) {}
    void message(const std::string& text) override { shell_.message(text); }
    bool question(const std::string& text) override { return shell_.question(text); }

  private:
    Shell& shell_;
};

std::vector<PictureRequest> firstPictures(const std::string& assetsDir) {
    std::ifstream in(assetsDir + "/assets/sprites.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SpriteTable sprites;
    try {
        sprites.parse(text.str(), "assets/sprites.txt");
    } catch (const std::exception&) {
        return {}; // the game reports a bad manifest itself
    }
    return pictureRequests(assetsDir, sprites);
}

std::string pictureStore(const std::string& cacheDir) {
    return cacheDir.empty() ? "" : cacheDir + "/pictures";
}

// A room's pictures are known once it has been shown for a second (its fade-in is over): the
// textures of the rooms left behind are let go then.
constexpr int kRoomSettleFrames = 60;

struct RoomWatch {
    int room = -1, frames = 0;
    // True once, when the room shown has stayed the same for kRoomSettleFrames presented frames.
    bool settledIn(int now) {
        if (now != room) {
            room = now;
            frames = 0;
            return false;
        }
        return ++frames == kRoomSettleFrames;
    }
};

double seconds(Uint64 counterTicks) {
    return static_cast<double>(counterTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

struct DesktopPlatform::Parts {
    explicit Parts(const DesktopOptions& o)
        : options(o), rendererCheck(o.cacheDir),
          pictures(firstPictures(o.assetsDir), kPicturesAhead, pictureStore(o.cacheDir)),
          shell(ShellOptions{o.assetsDir, o.fullscreen, o.windowWidth, o.windowHeight, &pictures, o.cacheDir,
                             &rendererCheck}),
          files(o.dataDir), device(o.region), dialogs(shell), notifications(files),
          games(files, [this](const std::vector<BoardScore>& scores) { shell.showBoards(scores); }),
          share([this](const std::string& text) { shell.message(text); }), audio(o.assetsDir, o.cacheDir) {}

    DesktopOptions options;
    RendererCheck rendererCheck; // first: it forks, so before the picture threads start
    PictureCache pictures;
    Shell shell;
    headless::DiskFileStore files;
    DesktopClock clock;
    DesktopDevice device;
    DrawnDialogs dialogs;
    FileNotifications notifications;
    LocalGamesService games;
    ClipboardShare share;
    BrowserWeb web;
    StandInAds ads;
    MixerAudio audio;
    std::unique_ptr<SdlCanvas> canvas;

    SdlCanvas& canvasFor(World& world) {
        if (!canvas) {
            canvas = std::make_unique<SdlCanvas>(shell.renderer(), world.sprites(), world.fonts(),
                                                 options.assetsDir);
            canvas->setPictureCache(&pictures);
            canvas->setFastTurns(shell.softwareRenderer());
        }
        return *canvas;
    }
};

DesktopPlatform::DesktopPlatform(DesktopOptions options) : parts_(std::make_unique<Parts>(options)) {}

DesktopPlatform::~DesktopPlatform() = default;

Services DesktopPlatform::services() {
    return headless::servicesOf(*parts_);
}

void DesktopPlatform::attach(World& world) {
    parts_->shell.setBackdropPainter([this, &world] {
        SdlCanvas& canvas = parts_->canvasFor(world);
        parts_->shell.drawIntoFrame();
        canvas.setOutputScale(parts_->shell.frameScale());
        world.redraw(canvas);
    });
}

// The start screen is shown: what was made ahead for it and not drawn is let go, and the rest of
// the work of a start goes to the background (every sound, and the pictures the store lacks).
void DesktopPlatform::afterFirstFrame(World& world) {
    parts_->pictures.dropUntaken();
    if (!parts_->options.cacheDir.empty())
        parts_->pictures.fillStoreInBackground(pictureRequests(parts_->options.assetsDir, world.sprites()));
    parts_->audio.renderAheadInBackground();
}

int DesktopPlatform::run(World& world) {
    attach(world);
    Shell& shell = parts_->shell;
    TouchTracker& input = shell.input();
    SdlCanvas& canvas = parts_->canvasFor(world);
    Uint64 lastTime = SDL_GetPerformanceCounter(), lastPresent = lastTime;
    double backlog = kTickSeconds; // the first frame runs at once
    double frameSeconds = kTickSeconds;
    bool presentedOnce = false;
    int presents = 0;
    RoomWatch roomWatch;
    shell.takeInterrupted(); // a dialog before the loop (during the start) is not game time

    while (!shell.quitRequested() && !world.ended()) {
        shell.pumpEvents();
        if (shell.takeTexturesLost()) canvas.dropTextures();
        const Uint64 now = SDL_GetPerformanceCounter();
        backlog = std::min(backlog + seconds(now - lastTime), kMostTicksPerFrame * kTickSeconds);
        lastTime = now;
        if (parts_->options.uncapped) backlog = kTickSeconds;
        if (backlog < kTickSeconds) {
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>((kTickSeconds - backlog) * 1000)));
            continue;
        }
        while (backlog >= kTickSeconds && !world.ended() && !shell.quitRequested()) {
            backlog -= kTickSeconds;
            const bool lastTick = backlog < kTickSeconds;
            if (parts_->options.beforeTick) parts_->options.beforeTick(world);
            world.setInput(input.forTick());
            world.setDeltaTime(frameSeconds);
            if (lastTick) {
                shell.drawIntoFrame();
                canvas.setOutputScale(shell.frameScale());
            }
            world.setCanvas(lastTick ? &canvas : nullptr);
            const int room = world.roomNumber();
            world.runFrame();
            if (world.roomNumber() != room) canvas.roomLeft();
            world.setCanvas(nullptr);
            input.tickDone();
        }
        shell.presentFrame(parts_->ads);
        const Uint64 presented = SDL_GetPerformanceCounter();
        // The time a dialog waited for the player is not game time: the clock starts again after it.
        if (shell.takeInterrupted()) {
            frameSeconds = kTickSeconds;
            lastTime = presented;
            backlog = 0;
        } else {
            frameSeconds = seconds(presented - lastPresent);
        }
        lastPresent = presented;
        ++presents;
        if (parts_->options.afterPresent) parts_->options.afterPresent(presents);
        if (presents == parts_->options.maxFrames) break;
        if (!presentedOnce) {
            presentedOnce = true;
            afterFirstFrame(world);
        }
        if (roomWatch.settledIn(world.roomNumber())) {
            canvas.dropSpritesNotDrawnFor(kRoomSettleFrames);
            returnFreedMemory();
        }
    }
    return 0;
}

} // namespace kv::sdl
