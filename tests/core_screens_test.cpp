// Screenshots of the loading screen and of a fade, rendered by the desktop backend into PNGs in
// the build folder (screenshots/), and checked to be real pictures: the background, the logo over
// it, the progress bar filling up, and the overlay darkening the screen during a fade.
#include "core/fader.h"
#include "core/rooms.h"
#include "platform/sdl/desktop.h"
#include "tests/harness.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace kv {
namespace {

using test::Harness;

std::filesystem::path screenshotDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path dir = (ec ? std::filesystem::current_path() : exe.parent_path()) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return r + g + b; }
    int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// A screenshot read back from its PNG, as 1920 x 1080 RGB pixels.
class Picture {
  public:
    explicit Picture(const std::string& path) {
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
    double meanBrightness(int x1, int y1, int x2, int y2) const {
        double sum = 0;
        int n = 0;
        for (int y = y1; y < y2; y += 2)
            for (int x = x1; x < x2; x += 2, ++n) sum += at(x, y).brightness();
        return n ? sum / n : 0;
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
    SDL_Surface* surface_ = nullptr;
};

class Screens : public ::testing::Test {
  protected:
    Screens() : h(test::normalStart()) {}
    std::unique_ptr<Picture> shoot(const std::string& name) {
        const std::string path = (screenshotDir() / (name + ".png")).string();
        EXPECT_TRUE(sdl::saveScreenshot(h.world(), h.game.options().assetsDir, path)) << path;
        auto picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->loaded()) << path << ": " << IMG_GetError();
        return picture;
    }

    Harness h;
};

// Layout of the loading screen.
constexpr int kLogoX1 = 960 - 500, kLogoY1 = 430 - 120, kLogoX2 = 960 + 500, kLogoY2 = 430 + 120;
constexpr int kBarY = 820, kBarLeft = 510, kBarRight = 1410;

TEST_F(Screens, LoadingScreenShowsBackgroundLogoAndAFillingBar) {
    h.frames(5);
    std::unique_ptr<Picture> early = shoot("loading_frame5");
    h.frames(45);
    std::unique_ptr<Picture> full = shoot("loading_frame50");
    ASSERT_TRUE(early->loaded() && full->loaded());
    ASSERT_EQ(full->width(), 1920);
    ASSERT_EQ(full->height(), 1080);

    // A drawn picture, not a flat placeholder; the background covers the corners.
    EXPECT_GT(full->distinctColours(), 500u);
    for (auto [x, y] : {std::pair{5, 5}, {1914, 5}, {5, 1074}, {1914, 1074}})
        EXPECT_GT(full->at(x, y).brightness(), 0) << x << "," << y;

    // Without the loader only the background is left: the logo stands out of it.
    Instance* loader = h.instance("Obj_Yukleyici");
    ASSERT_NE(loader, nullptr);
    loader->setActive(false);
    std::unique_ptr<Picture> background = shoot("loading_background");
    loader->setActive(true);
    ASSERT_TRUE(background->loaded());
    EXPECT_GT(full->differingShare(*background, kLogoX1, kLogoY1, kLogoX2, kLogoY2), 0.2);
    EXPECT_GT(background->distinctColours(), 50u);

    // The bar fills from the left: after 5 steps only its left end has changed, after 50 all.
    const int rightPart = kBarLeft + (kBarRight - kBarLeft) * 3 / 4;
    EXPECT_GT(full->differingShare(*early, rightPart, kBarY - 10, kBarRight - 20, kBarY + 10), 0.5);
    EXPECT_LT(early->differingShare(*background, rightPart, kBarY - 10, kBarRight - 20, kBarY + 10),
              full->differingShare(*background, rightPart, kBarY - 10, kBarRight - 20, kBarY + 10));
}

TEST_F(Screens, TheFadeDarkensTheLoadingScreen) {
    h.frames(50);
    std::unique_ptr<Picture> before = shoot("fade_before");
    h.frames(7); // seven darkening steps: the overlay's opacity is 0.595
    ASSERT_EQ(dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol"))->gec, 1);
    std::unique_ptr<Picture> mid = shoot("fade_middle");
    ASSERT_TRUE(before->loaded() && mid->loaded());
    const double was = before->meanBrightness(0, 0, 1920, 1080);
    const double is = mid->meanBrightness(0, 0, 1920, 1080);
    EXPECT_GT(was, 0);
    EXPECT_NEAR(is / was, 1 - 0.595, 0.06);
    // The overlay darkens; it does not wipe the picture out.
    EXPECT_GT(mid->distinctColours(), 100u);
    h.frames(5);
    EXPECT_EQ(h.room(), room::Rm_Profil);
}

} // namespace
} // namespace kv
