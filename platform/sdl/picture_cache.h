// Sprite pictures for the desktop: SVG rasterization, a store of rasterized pictures on disk, and
// the PictureCache that makes the start screen's pictures on worker threads while the window opens.
//
// The store keeps each picture as compact pixels under the cache directory, named after a hash of
// the SVG's bytes and the drawn size, so a start after the first reads pixels instead of
// rasterizing vector art, and a changed SVG simply makes a new entry. An entry that is missing,
// damaged or of another build is ignored and made again; the store never fails the game. Only
// surfaces are made here; textures are made by the canvas on the thread that draws.
#pragma once
#include "engine/sprites.h"
#include <SDL.h>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace kv::sdl {

// SVG text rasterized at the given size; null when it is not a picture.
SDL_Surface* rasterizeSvg(const std::string& text, int width, int height);
// An SVG file rasterized at the given size; null when it is missing or not a picture.
SDL_Surface* rasterizeSvgFile(const std::string& path, int width, int height);

// Replaces a file of the cache directory with these bytes (its directory made when missing); false
// when it cannot be written.
bool replaceCacheFile(const std::string& path, std::initializer_list<std::string_view> parts);
// The same with the bytes written by `write` as they come (false from it leaves the file as it was).
bool replaceCacheFileWith(const std::string& path, const std::function<bool(std::ostream& out)>& write);

// Hands the memory that the C library's allocator keeps after it was freed back to the system
// (glibc holds on to freed heap pages, and to those of the threads that made pictures).
void returnFreedMemory();

// Makes the allocator give every block of a megabyte or more its own pages, handed back to the
// system when freed. Called once, before any thread starts.
void keepLargeBlocksApart();

// The desktop's cache directory: $XDG_CACHE_HOME/korvane (an absolute XDG_CACHE_HOME only, as the
// XDG rules say), else ~/.cache/korvane; "" when neither is known.
std::string defaultCacheDir();

// Rasterized pictures kept in one directory. Safe to use from several threads at once.
class PixelStore {
  public:
    // `dir` is made when first written; "" keeps nothing (every load misses, saves do nothing).
    // Past `limitBytes` of entries, those read or written longest ago are removed.
    explicit PixelStore(std::string dir = "", std::uintmax_t limitBytes = kDefaultLimitBytes);
    static constexpr std::uintmax_t kDefaultLimitBytes = 256u << 20;

    // The picture stored for this SVG text at this size; null when there is none or it is damaged.
    SDL_Surface* load(const std::string& svg, int width, int height) const;
    // Keeps the picture (best effort: a full disk or a read-only directory only loses the entry);
    // false when it was not kept.
    bool save(const std::string& svg, int width, int height, SDL_Surface* surface) const;
    // Whether an entry for this SVG text and size is there (its header read; pixels not checked).
    bool has(const std::string& svg, int width, int height) const;
    // The entry's file for this SVG text and size ("" without a directory).
    std::string entryPath(const std::string& svg, int width, int height) const;
    const std::string& dir() const { return dir_; }

    // The SVG text rasterized through the store: read back when stored, else made and stored.
    SDL_Surface* rasterize(const std::string& svg, int width, int height) const;
    // The same for an SVG file; null when the file is missing or no picture.
    SDL_Surface* rasterizeFile(const std::string& path, int width, int height) const;

  private:
    void keepWithinLimit(const std::string& kept) const;
    std::string dir_;
    std::uintmax_t limitBytes_;
};

struct PictureRequest {
    std::string path;
    int width = 1, height = 1;
};

// Every picture file of a sprite table at its size, in the table's order (the manifest lists the
// start screen first).
std::vector<PictureRequest> pictureRequests(const std::string& assetsDir, const SpriteTable& sprites);

class PictureCache {
  public:
    // Starts making the pictures in the order given, as far as `budgetBytes` of pixels allow, through
    // the store in `storeDir` ("" for none); the workers end when all are made. When the store
    // remembers which of them the last start's first frame drew, only those are made.
    PictureCache(const std::vector<PictureRequest>& requests, std::size_t budgetBytes,
                 std::string storeDir = "");
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture: made ahead (waits while a worker is making it), read from the store, or made now.
    // Null only when the file is missing or no picture. The caller owns the surface.
    SDL_Surface* take(const std::string& path, int width, int height);
    // A picture made from SVG text (the map pictures), through the store.
    SDL_Surface* takeGenerated(const std::string& svg, int width, int height);

    // The first frame has been drawn: frees what was made ahead and not taken (the rest comes from
    // the store when first drawn), and has the store remember what that frame took (made ahead or
    // not) for the next start.
    void dropUntaken();
    // On one background thread, makes and stores every picture of the list that the store lacks,
    // large ones apart, so the rooms entered later read pixels; ends early when the cache is destroyed.
    void fillStoreInBackground(std::vector<PictureRequest> requests);
    // Pictures of this many pixels or more (a quarter of the display: backdrops) are made by the room
    // that first draws them, not in the background.
    static constexpr double kLargePicturePixels = 1920.0 * 1080.0 / 4;

    const PixelStore& store() const { return store_; }

  private:
    enum class State { Queued, Making, Done };
    struct Entry {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
    };
    using Key = std::tuple<std::string, int, int>;
    void work();
    void fill(std::vector<PictureRequest> requests);
    std::string firstFrameList() const;

    std::vector<Key> taken_; // taken before the first frame was over, in order
    bool firstFrameOver_ = false;
    std::string firstFrameText_; // the list as the store had it at the start

    PixelStore store_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Key> queue_;
    std::map<Key, Entry> entries_;
    std::vector<std::thread> workers_;
    std::thread filler_;
    bool stopping_ = false;
};

} // namespace kv::sdl
