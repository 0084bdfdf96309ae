// Shell: the desktop window and everything the backend draws itself. It owns the window, the
// renderer (accelerated with vsync, or the software one), the 1920 x 1080 frame texture that the
// world draws into, and a canvas of its own for what is drawn over the game: the banner
// placeholder, the message and yes/no dialogs and the leaderboard view. Dialogs and the view are
// nested loops over the frozen, dimmed last frame that return only when the player has answered,
// so the game's callers stay synchronous.
#pragma once
#include "engine/sprites.h"
#include "platform/headless/drawn_dialogs.h"
#include "platform/sdl/input_map.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/stand_ins.h"
#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::sdl {

class PictureCache;

// Finds out whether the machine's "accelerated" renderer is a CPU OpenGL in a child process, and
// remembers the answer in the cache directory as the window's own check does: the OpenGL driver
// that the check loads (70 MB with Mesa's llvmpipe) then never stays in the game's memory, and the
// window makes the software renderer at once. Made before any thread of the game is started (it
// forks); does nothing when an answer is remembered, a render driver is chosen, or without a cache
// directory.
class RendererCheck {
  public:
    explicit RendererCheck(const std::string& cacheDir);
    ~RendererCheck();
    RendererCheck(const RendererCheck&) = delete;
    RendererCheck& operator=(const RendererCheck&) = delete;
    // Until the check has ended (a few seconds at most).
    void wait();

  private:
    int child_ = -1;
};

struct ShellOptions {
    std::string assetsDir;
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720;
    PictureCache* pictures = nullptr;       // pictures made ahead of time, if any
    std::string cacheDir;                   // where the renderer choice is remembered ("" for nowhere)
    RendererCheck* rendererCheck = nullptr; // a check started ahead, waited for before the renderer
};

class Shell {
  public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit Shell(const ShellOptions& options);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    bool softwareRenderer() const;
    TouchTracker& input() { return input_; }
    // Takes every waiting event: input goes to the tracker, F11 toggles full screen, closing the
    // window asks the game to end.
    void pumpEvents();
    bool quitRequested() const { return quit_; }
    // True once after a dialog or the leaderboard view: the time it took is not game time.
    bool takeInterrupted();
    // True once after the renderer lost its textures (canvases must drop theirs).
    bool takeTexturesLost();

    // The world draws into the frame texture from now on, in display coordinates.
    void drawIntoFrame();
    // Window pixels per display unit: the frame is kept at the letterboxed size of the window, so
    // showing it is a plain copy.
    double frameScale() const { return frameScale_; }
    // Draws the banner placeholder (when one stands) over the frame and shows the frame.
    void presentFrame(const StandInAds& ads);

    // Paints the game's current state into the frame: used when a dialog opens before the first
    // frame was shown (a message during the start), so it stands over the game, not over black.
    void setBackdropPainter(std::function<void()> painter) { backdropPainter_ = std::move(painter); }

    void message(const std::string& text);
    bool question(const std::string& text);
    void showBoards(const std::vector<BoardScore>& scores);

  private:
    int runModal(const headless::DialogModal& modal);
    void drawModal(const headless::DialogModal& modal, int pressed);
    void present(SDL_Texture* texture);
    void presentWindow();
    void freezeWindow();
    void setFrameSize(int width, int height);
    void handleWindowEvent(const SDL_Event& e);
    SDL_Texture* makeTarget(int width, int height);
    void makeTargets(int width, int height);
    void fitTargetsToWindow();
    void target(SDL_Texture* texture);
    void setIcon();
    bool displayPoint(const SDL_Event& e, double& x, double& y) const;

    std::string assetsDir_;
    PictureCache* pictures_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;   // the last frame of the game
    SDL_Texture* compose_ = nullptr; // a dialog over the frozen frame, while one is open
    SDL_Texture* frozen_ = nullptr;  // the window's last frame, while a dialog is open over it
    // On the software renderer the frame is drawn straight into the window's letterboxed box (no
    // frame texture, so no copy of each frame and 8 MB less at 1920 x 1080); the window keeps the
    // last frame for a dialog's backdrop.
    bool direct_ = false;
    SDL_Rect frameBox_{0, 0, 0, 0};
    int frameWidth_ = 0, frameHeight_ = 0;
    double frameScale_ = 1;
    bool videoStarted_ = false;
    SpriteTable sprites_;
    FontTable fonts_;
    headless::DialogPainter painter_{sprites_, fonts_};
    std::unique_ptr<SdlCanvas> canvas_;
    TouchTracker input_;
    bool quit_ = false;
    bool interrupted_ = false;
    bool texturesLost_ = false;
    bool inModal_ = false;
    bool framePresented_ = false;
    bool windowPixelsMapped_ = false; // see mapWindowPixels in shell.cpp
    std::function<void()> backdropPainter_;
};

} // namespace kv::sdl
