// TurnedFrames: pictures turned ahead of time at a fixed step of angle, for SDL's software
// renderer, which otherwise turns (and smooths) every turned image again on every draw. A turned
// frame is made once from the picture's pixels with bilinear sampling, the way the renderer's own
// smooth turn samples, and is kept as picture runs (drawn by the canvas into the target's pixels);
// a texture of it is made only when it has to be drawn through the renderer (tinted, say). Frames
// are kept up to a byte budget, which holds every step of a battle's army (twelve unit looks at 180
// steps); the least recently used go first.
#pragma once
#include "platform/sdl/picture_runs.h"
#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace kv::sdl {

class TurnedFrames {
  public:
    static constexpr int kSteps = 180; // a frame every 2 degrees
    static constexpr std::size_t kDefaultBudget = 96u << 20;

    struct Frame {
        int width = 0, height = 0;     // pixels of the turned frame
        double pivotX = 0, pivotY = 0; // where the picture's turning point lies in it
        PictureRuns runs;
        mutable SDL_Texture* texture = nullptr; // made when first asked for (texture())
    };
    // Where a picture of w x h turned by `step` about (pivotX, pivotY) at `scale` lands: its size and
    // its turning point in it (the texture and runs are left empty).
    static Frame placement(double w, double h, int step, double pivotX, double pivotY, double scale);
    // The turned picture itself (see get), null when it cannot be made; the caller frees it.
    static SDL_Surface* turned(SDL_Surface* source, int step, SDL_RendererFlip flip, double pivotX,
                               double pivotY, double scale = 1, int alpha = 255);

    explicit TurnedFrames(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~TurnedFrames() { clear(); }
    TurnedFrames(const TurnedFrames&) = delete;
    TurnedFrames& operator=(const TurnedFrames&) = delete;

    // The step nearest to an angle in degrees (SDL's sense: clockwise on screen), 0..kSteps-1.
    static int stepOf(double degrees);

    // `source` (ARGB8888, straight alpha) mirrored by `flip` and turned clockwise by `step` steps
    // about its point (pivotX, pivotY) of the mirrored picture, at `scale` of its size and with its
    // opacity multiplied by alpha / 255; `owner` names the source in the cache (forget(owner) drops
    // its frames). Null when it cannot be made.
    const Frame* get(const void* owner, SDL_Surface* source, int step, SDL_RendererFlip flip, double pivotX,
                     double pivotY, double scale = 1, int alpha = 255);
    // A texture of the frame, for drawing it through the renderer; null when it cannot be made.
    SDL_Texture* texture(const Frame& frame);
    void forget(const void* owner);
    void clear();
    std::size_t bytes() const { return bytes_; }

  private:
    struct Key {
        const void* owner;
        int step, flip;
        float pivotX, pivotY, scale;
        int alpha;
        bool operator==(const Key& o) const {
            return owner == o.owner && step == o.step && flip == o.flip && pivotX == o.pivotX &&
                   pivotY == o.pivotY && scale == o.scale && alpha == o.alpha;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Frame frame;
        std::list<Key>::iterator age;
    };
    static std::size_t bytesOf(const Frame& f);
    void drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> frames_;
    std::list<Key> ages_; // most recently used first
};

} // namespace kv::sdl
