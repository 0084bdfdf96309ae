// Screenshots in tests: the current frame rendered through the desktop backend's canvas (SDL's
// offscreen driver) into build/.../screenshots/NAME.png, and read back as RGB pixels to check.
#pragma once
#include "engine/world.h"
#include "platform/sdl/desktop.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace kv::test {

// Beside the test binary, so every build keeps its own pictures to look at.
inline std::filesystem::path screenshotDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
    std::filesystem::create_directories(dir, ec);
    return dir;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return r + g + b; }
    int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// A PNG read back as RGB pixels; not loaded() when the file could not be read.
class Picture {
  public:
    explicit Picture(const std::string& path) : path_(path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    const std::string& path() const { return path_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 3;
        return Rgb{p[0], p[1], p[2]};
    }
    // Distinct colours over a grid of samples, so a flat placeholder stands out.
    std::size_t distinctColours(int stride = 4) const {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < height(); y += stride)
            for (int x = 0; x < width(); x += stride) {
                Rgb c = at(x, y);
                seen.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
            }
        return seen.size();
    }
    // Mean of red + green + blue over a box, sampled every `stride` pixels.
    double meanBrightness(int x1, int y1, int x2, int y2, int stride = 2) const {
        double sum = 0;
        int n = 0;
        for (int y = y1; y < y2; y += stride)
            for (int x = x1; x < x2; x += stride, ++n) sum += at(x, y).brightness();
        return n ? sum / n : 0;
    }
    // Pixels of a box for which `test(Rgb)` holds.
    template <class Test> int count(int x1, int y1, int x2, int y2, Test&& test) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (test(at(x, y))) ++n;
        return n;
    }
    // The share of sampled pixels of a box that differ clearly from the other picture.
    double differingShare(const Picture& other, int x1, int y1, int x2, int y2) const {
        int differ = 0, n = 0;
        for (int y = y1; y < y2; y += 2)
            for (int x = x1; x < x2; x += 2, ++n)
                if (at(x, y).distance(other.at(x, y)) > 60) ++differ;
        return n ? static_cast<double>(differ) / n : 0;
    }

  private:
    std::string path_;
    SDL_Surface* surface_ = nullptr;
};

// Saves the world's current frame as screenshots/NAME.png; the path, or "" when it failed.
inline std::string saveScreenshot(World& world, const std::string& assetsDir, const std::string& name) {
    const std::string path = (screenshotDir() / (name + ".png")).string();
    return sdl::saveScreenshot(world, assetsDir, path) ? path : std::string();
}

} // namespace kv::test
