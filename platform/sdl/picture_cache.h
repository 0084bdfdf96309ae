// PictureCache: sprite pictures rasterized from their SVG files on worker threads ahead of their
// first use, so the first frame does not wait for each big picture in turn (the start screen's
// backdrop alone takes a quarter of a second). Only surfaces are made here; textures are made by the
// canvas on the thread that draws.
#pragma once
#include "engine/sprites.h"
#include <SDL.h>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv::sdl {

// SVG text rasterized at the given size; null when it is not a picture.
SDL_Surface* rasterizeSvg(const std::string& text, int width, int height);
// An SVG file rasterized at the given size; null when it is missing or not a picture.
SDL_Surface* rasterizeSvgFile(const std::string& path, int width, int height);

struct PictureRequest {
    std::string path;
    int width = 1, height = 1;
};

// Every picture file of a sprite table at its size, in the table's order (the manifest lists the
// start screen first).
std::vector<PictureRequest> pictureRequests(const std::string& assetsDir, const SpriteTable& sprites);

class PictureCache {
  public:
    // Starts making the pictures in the order given, as far as `budgetBytes` of pixels allow; the
    // workers end when all are made.
    PictureCache(const std::vector<PictureRequest>& requests, std::size_t budgetBytes);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture, made ahead: waits while a worker is making it; null when it was never queued
    // or not started yet (the caller then makes it itself). The caller owns the surface.
    SDL_Surface* take(const std::string& path, int width, int height);

  private:
    enum class State { Queued, Making, Done };
    struct Entry {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
    };
    using Key = std::tuple<std::string, int, int>;
    void work();

    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Key> queue_;
    std::map<Key, Entry> entries_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

} // namespace kv::sdl
