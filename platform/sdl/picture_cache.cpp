// PictureCache: ahead-of-time SVG rasterization on worker threads.
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_canvas.h"
#include <SDL_image.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace kv::sdl {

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return rasterizeSvg(text.str(), width, height);
}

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

PictureCache::~PictureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    for (std::thread& t : workers_) t.join();
    for (auto& [key, entry] : entries_)
        if (entry.surface) SDL_FreeSurface(entry.surface);
}

PictureCache::PictureCache(const std::vector<PictureRequest>& requests, std::size_t budgetBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t used = 0;
    for (const PictureRequest& r : requests) {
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
        SDL_Surface* surface = rasterizeSvgFile(std::get<0>(key), std::get<1>(key), std::get<2>(key));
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
    std::unique_lock<std::mutex> lock(mutex_);
    const Key key{path, width, height};
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == State::Queued) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        entries_.erase(it);
        return nullptr;
    }
    done_.wait(lock, [&] { return entries_.at(key).state == State::Done; });
    it = entries_.find(key);
    SDL_Surface* surface = it->second.surface;
    entries_.erase(it);
    return surface;
}

} // namespace kv::sdl
