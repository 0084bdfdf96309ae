// Pictures for the desktop: SVG rasterization, the on-disk pixel store, and ahead-of-time making.
//
// Sections: rasterization, entry format, the store, requests, the picture cache.
//
// A store entry is a fixed header (magic, size, pixel format, the SVG's hash and length, the pixel
// data's length and hash) followed by the pixels as runs: a 32-bit word n, then n pixels as they
// are, or, with the top bit of n set, one pixel repeated n & 0x7fffffff times. Flat vector art
// packs to a small part of its raw size and unpacks at memory speed.
#include "platform/sdl/picture_cache.h"
#include "platform/headless/file_store.h"
#include "platform/sdl/sdl_canvas.h"
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv::sdl {

// ---- rasterization ------------------------------------------------------------------------------------

// Text without an <svg> element is turned away before SDL_image sees it (its SVG reader leaks a
// little on text that is no SVG at all).
SDL_Surface* rasterizeSvg(const std::string& text, int width, int height) {
    if (text.find("<svg") == std::string::npos) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

SDL_Surface* rasterizeSvgFile(const std::string& path, int width, int height) {
    std::string text;
    return headless::readWholeFile(path, text) ? rasterizeSvg(text, width, height) : nullptr;
}

// Written to a file of its own first and renamed into place, so a reader (another copy of the game
// starting at the same time) never sees half a file; not flushed to disk, as a lost cache file
// is only made again.
bool replaceCacheFile(const std::string& path, std::initializer_list<std::string_view> parts) {
    return replaceCacheFileWith(path, [&](std::ostream& out) {
        for (std::string_view part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
        return true;
    });
}

bool replaceCacheFileWith(const std::string& path, const std::function<bool(std::ostream& out)>& write) {
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path target(path);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const bool wanted = out && write(out);
        out.close();
        written = wanted && static_cast<bool>(out);
    }
    if (written) {
        std::filesystem::rename(temp, target, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// glibc raises the size from which it maps a block apart to the largest block freed so far: after
// the first picture of 1920 x 1080 is freed, the next ones come from the heaps of the threads that
// make them, and the freed pages at the top of a thread's heap are kept (malloc_trim leaves them
// too), 8 to 15 MB on a first start while the store fills. A fixed size keeps pictures apart.
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

std::string defaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/korvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/korvane";
    return "";
}

// ---- entry format -------------------------------------------------------------------------------------

namespace {

constexpr char kMagic[8] = {'K', 'V', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr std::uint32_t kRunBit = 0x80000000u;
constexpr int kLargestSide = 16384;

struct Header {
    char magic[8];
    std::uint32_t width, height, format, reserved;
    std::uint64_t svgHash, svgLength, dataLength, dataHash;
};
static_assert(sizeof(Header) == 56);

std::uint64_t textHash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A quick hash of the pixel data, a word at a time (it only has to notice damage).
class DataHash {
  public:
    explicit DataHash(std::size_t count) : h_(0x9E3779B97F4A7C15ull ^ count) {}
    void add(std::uint32_t word) { h_ = (h_ ^ word) * 0x100000001B3ull + (h_ >> 29); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_;
};

bool storable(const SDL_Surface* s) {
    return s && s->format && s->format->BytesPerPixel == 4 && SDL_BITSPERPIXEL(s->format->format) == 32 &&
           s->w > 0 && s->h > 0 && s->w <= kLargestSide && s->h <= kLargestSide;
}

// The same pixel with its red and blue bytes swapped (RGBA byte order to ARGB, and back).
std::uint32_t swapRedBlue(std::uint32_t p) {
    return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
}

const std::uint32_t* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch);
}

int runAt(const std::uint32_t* row, int x, int width) {
    int run = 1;
    while (x + run < width && row[x + run] == row[x]) ++run;
    return run;
}

// Hands the words of the pixels as runs to `put`, in order; `toArgb` turns SDL_image's RGBA byte
// order into ARGB on the way. A repeat of three or more is a run; the shorter ones between runs
// make one literal. Nothing is held, so a picture is packed into a file as it is walked.
template <class Put> void forEachRunWord(const SDL_Surface* s, bool toArgb, Put&& put) {
    const auto pixel = [toArgb](std::uint32_t p) { return toArgb ? swapRedBlue(p) : p; };
    for (int y = 0; y < s->h; ++y) { // runs stay within a row, so a row's pitch never matters
        const std::uint32_t* row = rowOf(s, y);
        for (int x = 0; x < s->w;) {
            const int run = runAt(row, x, s->w);
            if (run >= 3) {
                put(kRunBit | static_cast<std::uint32_t>(run));
                put(pixel(row[x]));
                x += run;
                continue;
            }
            const int first = x;
            for (x += run; x < s->w;) {
                const int next = runAt(row, x, s->w);
                if (next >= 3) break;
                x += next;
            }
            put(static_cast<std::uint32_t>(x - first));
            for (int i = first; i < x; ++i) put(pixel(row[i]));
        }
    }
}

// The pixel data of an entry read a piece at a time, hashed as it is read.
class WordReader {
  public:
    WordReader(std::istream& in, std::uint64_t words) : in_(in), left_(words), hash_(words) {}
    bool next(std::uint32_t& word) { return take(&word, 1); }
    // The next `count` words into `out`; false when the data ends first.
    bool take(std::uint32_t* out, std::size_t count) {
        while (count > 0) {
            if (at_ == have_ && !refill()) return false;
            const std::size_t n = std::min(count, have_ - at_);
            for (std::size_t i = 0; i < n; ++i) hash_.add(out[i] = buffer_[at_ + i]);
            at_ += n;
            out += n;
            count -= n;
        }
        return true;
    }
    bool allReadWithHash(std::uint64_t hash) const {
        return left_ == 0 && at_ == have_ && hash_.value() == hash;
    }

  private:
    bool refill() {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, kPiece));
        if (n == 0) return false;
        buffer_.resize(n);
        if (!in_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(n * 4)))
            return false;
        left_ -= n;
        at_ = 0;
        have_ = n;
        return true;
    }
    static constexpr std::size_t kPiece = 16384;
    std::istream& in_;
    std::uint64_t left_;
    DataHash hash_;
    std::vector<std::uint32_t> buffer_;
    std::size_t at_ = 0, have_ = 0;
};

// Unpacks into the surface; false when the data does not fill it exactly.
bool unpackRuns(WordReader& data, SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = const_cast<std::uint32_t*>(rowOf(s, y));
        for (std::size_t x = 0, w = static_cast<std::size_t>(s->w); x < w;) {
            std::uint32_t token = 0;
            if (!data.next(token)) return false;
            const std::size_t n = token & ~kRunBit;
            if (n == 0 || n > w - x) return false;
            if (token & kRunBit) {
                std::uint32_t p = 0;
                if (!data.next(p)) return false;
                std::fill(row + x, row + x + n, p);
            } else if (!data.take(row + x, n)) {
                return false;
            }
            x += n;
        }
    }
    return true;
}

bool readHeader(std::ifstream& in, Header& h) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&h), sizeof h)) &&
           std::memcmp(h.magic, kMagic, sizeof kMagic) == 0;
}

bool headerFits(const Header& h, const std::string& svg, int width, int height) {
    return h.width == static_cast<std::uint32_t>(width) && h.height == static_cast<std::uint32_t>(height) &&
           h.svgHash == textHash(svg) && h.svgLength == svg.size();
}

} // namespace

// ---- the store ----------------------------------------------------------------------------------------

PixelStore::PixelStore(std::string dir, std::uintmax_t limitBytes)
    : dir_(std::move(dir)), limitBytes_(limitBytes) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

// The name holds only the hash and the size, so no SVG text ever reaches a path.
std::string PixelStore::entryPath(const std::string& svg, int width, int height) const {
    if (dir_.empty()) return "";
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.px", static_cast<unsigned long long>(textHash(svg)),
                  width, height);
    return dir_ + name;
}

SDL_Surface* PixelStore::load(const std::string& svg, int width, int height) const {
    const std::string path = entryPath(svg, width, height);
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in || !readHeader(in, h) || !headerFits(h, svg, width, height)) return nullptr;
    std::error_code ec;
    if (h.dataLength == 0 || std::filesystem::file_size(path, ec) != sizeof h + h.dataLength * 4 || ec)
        return nullptr;
    const Uint32 format = h.format;
    if (SDL_BITSPERPIXEL(format) != 32 || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!s) return nullptr;
    WordReader data(in, h.dataLength);
    if (!storable(s) || !unpackRuns(data, s) || !data.allReadWithHash(h.dataHash)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec); // in use
    return s;
}

bool PixelStore::has(const std::string& svg, int width, int height) const {
    const std::string path = entryPath(svg, width, height);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    Header h{};
    return in && readHeader(in, h) && headerFits(h, svg, width, height);
}

// The runs go to the file as they are made; their count and hash, known once all are written, go
// into the header last.
bool PixelStore::save(const std::string& svg, int width, int height, SDL_Surface* surface) const {
    const std::string path = entryPath(svg, width, height);
    if (path.empty() || !storable(surface) || surface->w != width || surface->h != height) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Kept in the ARGB format the canvas draws in, whatever SDL_image made.
    const bool toArgb = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height);
    h.format = toArgb ? static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888) : surface->format->format;
    h.svgHash = textHash(svg);
    h.svgLength = svg.size();
    forEachRunWord(surface, toArgb, [&](std::uint32_t) { ++h.dataLength; });
    const bool saved = replaceCacheFileWith(path, [&](std::ostream& out) {
        const auto writeHeader = [&] { out.write(reinterpret_cast<const char*>(&h), sizeof h); };
        writeHeader();
        DataHash hash(static_cast<std::size_t>(h.dataLength));
        std::vector<std::uint32_t> piece;
        piece.reserve(16384);
        const auto flush = [&] {
            out.write(reinterpret_cast<const char*>(piece.data()),
                      static_cast<std::streamsize>(piece.size() * 4));
            piece.clear();
        };
        forEachRunWord(surface, toArgb, [&](std::uint32_t word) {
            hash.add(word);
            piece.push_back(word);
            if (piece.size() == piece.capacity()) flush();
        });
        flush();
        h.dataHash = hash.value();
        out.seekp(0);
        writeHeader();
        return static_cast<bool>(out);
    });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (saved) keepWithinLimit(path);
    return saved;
}

// The entries read or written longest ago go first when the store grows past its limit (a map
// picture is a few MB, and changed art leaves its old entries behind).
void PixelStore::keepWithinLimit(const std::string& kept) const {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".px") continue;
        std::error_code e;
        const std::uintmax_t size = it->file_size(e);
        if (e) continue;
        total += size;
        entries.emplace_back(it->last_write_time(e), it->path());
    }
    if (total <= limitBytes_) return;
    std::sort(entries.begin(), entries.end());
    for (const auto& [when, path] : entries) {
        if (total <= limitBytes_ * 3 / 4) break;
        if (path == fs::path(kept)) continue;
        std::error_code e;
        const std::uintmax_t size = fs::file_size(path, e);
        if (!e && fs::remove(path, e)) total -= size;
    }
}

// Stored and handed out in the 32-bit ARGB format the canvas draws in, so the thread that draws has
// no conversion left to do (the same pixels, their bytes in another order). SDL_image's picture is
// stored and let go before it is read back in that format: a converted copy made beside it would
// hold two full-screen surfaces at once.
SDL_Surface* PixelStore::rasterize(const std::string& svg, int width, int height) const {
    if (SDL_Surface* stored = load(svg, width, height)) return stored;
    SDL_Surface* made = rasterizeSvg(svg, width, height);
    if (!made) return nullptr;
    if (made->format->format == SDL_PIXELFORMAT_ARGB8888) {
        save(svg, width, height, made);
        return made;
    }
    if (save(svg, width, height, made)) {
        SDL_FreeSurface(made);
        if (SDL_Surface* stored = load(svg, width, height)) return stored;
        made = rasterizeSvg(svg, width, height); // removed in the meantime (another start's limit)
        if (!made) return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(made);
    return argb;
}

SDL_Surface* PixelStore::rasterizeFile(const std::string& path, int width, int height) const {
    std::string svg;
    return headless::readWholeFile(path, svg) ? rasterize(svg, width, height) : nullptr;
}

// ---- requests -----------------------------------------------------------------------------------------

std::vector<PictureRequest> pictureRequests(const std::string& assetsDir, const SpriteTable& sprites) {
    std::vector<PictureRequest> requests;
    for (std::size_t id = 0; id < sprites.size(); ++id) {
        const SpriteInfo& info = sprites.info(static_cast<SpriteId>(id));
        if (info.svg.empty()) continue;
        const int pictures = info.recipe == FrameRecipe::Files ? std::max(1, info.frames) : 1;
        for (int i = 0; i < pictures; ++i)
            requests.push_back({spritePicturePath(assetsDir, info, i), info.width, info.height});
    }
    return requests;
}

// ---- the picture cache --------------------------------------------------------------------------------

PictureCache::~PictureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    for (std::thread& t : workers_) t.join();
    if (filler_.joinable()) filler_.join();
    for (auto& [key, entry] : entries_)
        if (entry.surface) SDL_FreeSurface(entry.surface);
}

// The list holds a "WIDTH HEIGHT PATH" line for each picture; it only chooses among the requests.
std::string PictureCache::firstFrameList() const {
    return store_.dir().empty() ? "" : store_.dir() + "/first-frame.txt";
}

PictureCache::PictureCache(const std::vector<PictureRequest>& requests, std::size_t budgetBytes,
                           std::string storeDir)
    : store_(std::move(storeDir)) {
    keepLargeBlocksApart(); // before the workers start
    std::lock_guard<std::mutex> lock(mutex_);
    std::set<Key> drawnFirst;
    if (!firstFrameList().empty() && headless::readWholeFile(firstFrameList(), firstFrameText_)) {
        std::istringstream lines(firstFrameText_);
        int w = 0, h = 0;
        std::string path;
        while (lines >> w >> h && std::getline(lines >> std::ws, path)) drawnFirst.emplace(path, w, h);
    }
    std::size_t used = 0;
    for (const PictureRequest& r : requests) {
        if (!drawnFirst.empty() && !drawnFirst.count(Key{r.path, r.width, r.height})) continue;
        const std::size_t bytes = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4;
        if (used + bytes > budgetBytes) break;
        Key key{r.path, r.width, r.height};
        if (!entries_.emplace(key, Entry{}).second) continue;
        used += bytes;
        queue_.push_back(std::move(key));
    }
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::min<std::size_t>({cores - 1, 4, queue_.size()});
    while (workers_.size() < wanted) workers_.emplace_back([this] { work(); });
}

void PictureCache::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && !queue_.empty()) {
        const Key key = queue_.front();
        queue_.pop_front();
        entries_[key].state = State::Making;
        lock.unlock();
        SDL_Surface* surface = store_.rasterizeFile(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        lock.lock();
        Entry& e = entries_[key];
        e.state = State::Done;
        e.surface = surface;
        done_.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup(); // SDL's error text of this thread, which is not one of SDL's own
}

SDL_Surface* PictureCache::take(const std::string& path, int width, int height) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const Key key{path, width, height};
        if (!firstFrameOver_) taken_.push_back(key);
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.state == State::Queued) {
            queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
            entries_.erase(it);
        } else if (it != entries_.end()) {
            done_.wait(lock, [&] { return entries_.at(key).state == State::Done; });
            it = entries_.find(key);
            SDL_Surface* surface = it->second.surface;
            entries_.erase(it);
            return surface;
        }
    }
    return store_.rasterizeFile(path, width, height);
}

SDL_Surface* PictureCache::takeGenerated(const std::string& svg, int width, int height) {
    return store_.rasterize(svg, width, height);
}

void PictureCache::dropUntaken() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string list;
    for (const auto& [path, w, h] : taken_)
        if (path.find('\n') == std::string::npos)
            list += std::to_string(w) + " " + std::to_string(h) + " " + path + "\n";
    if (!firstFrameList().empty() && !list.empty() && list != firstFrameText_)
        replaceCacheFile(firstFrameList(), {list});
    taken_.clear();
    firstFrameOver_ = true;
    queue_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.state == State::Making) {
            ++it; // its worker is still on it; it is freed with the cache
            continue;
        }
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        it = entries_.erase(it);
    }
}

void PictureCache::fillStoreInBackground(std::vector<PictureRequest> requests) {
    if (filler_.joinable()) return;
    filler_ = std::thread([this, r = std::move(requests)]() mutable { fill(std::move(r)); });
}

// One picture at a time, each surface freed once stored, and the freed heap handed back after each
// (glibc keeps the pages of a freed picture otherwise, and those the start screen's workers used):
// a first start stays near the memory of a later one while the store fills. The large pictures are
// left to the room that first draws them: a backdrop in the making holds 13 MB (its surface and
// the rasterizer's own), which on top of the start screen's took a first start's loader to 52-55
// MB, and the room that draws one holds its surface anyway (the last room's is let go first).
void PictureCache::fill(std::vector<PictureRequest> requests) {
    returnFreedMemory();
    for (const PictureRequest& r : requests) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        if (static_cast<double>(r.width) * r.height >= kLargePicturePixels) continue;
        std::string svg;
        if (!headless::readWholeFile(r.path, svg) || store_.has(svg, r.width, r.height)) continue;
        if (SDL_Surface* made = rasterizeSvg(svg, r.width, r.height)) { // stored, not drawn: no conversion
            store_.save(svg, r.width, r.height, made);
            SDL_FreeSurface(made);
            returnFreedMemory();
        }
    }
    SDL_TLSCleanup();
}

} // namespace kv::sdl
