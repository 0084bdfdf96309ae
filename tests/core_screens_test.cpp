// Screenshots of the loading screen and of a fade, rendered by the desktop backend into PNGs in
// the build folder (screenshots/), and checked to be real pictures: the background, the logo over
// it, the progress bar filling up, and the overlay darkening the screen during a fade.
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kv {
namespace {

using test::Harness;
using test::Picture;

class Screens : public ::testing::Test {
  protected:
    Screens() : h(test::normalStart()) {}
    std::unique_ptr<Picture> shoot(const std::string& name) {
        const std::string path = test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
        EXPECT_FALSE(path.empty()) << name;
        auto picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->loaded()) << name << ": " << IMG_GetError();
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
