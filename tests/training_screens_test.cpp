// The training camp as the desktop draws it, in Turkish, English and Russian: stage 1's welcome,
// stage 2 with the zone and the pointer over the pad, stage 4 with the wave button and its pointer,
// stage 6 with the unit's menu and the refill button, the rows of the powers at stage 13 and the
// congratulations of stage 14. The pictures stay in build/.../screenshots/ to be looked at.
#include "tests/screenshot.h"
#include "tests/training_camp.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

const char* const kLanguages[] = {"tr", "en", "ru"};

// The field's bottom-left corner, which no box covers at the stages shown (the pad stands at
// stage 2 a little to its right).
constexpr int kCornerX1 = 0, kCornerY1 = 880, kCornerX2 = 60, kCornerY2 = 1080;

TEST(TrainingScreens, EveryShownStageLooksFinishedInEveryLanguage) {
    for (int language = 1; language <= 3; ++language) {
        const std::string lang = kLanguages[language - 1];
        SCOPED_TRACE(lang);
        test::CampPlayer p;
        ASSERT_TRUE(p.enterAsFirstRun());
        p.h.globals()["mevcutdil"] = language;
        p.h.world().restartRoom(); // the controller loads its texts in the language
        p.h.frames(30);
        double fieldBrightness = 0; // the corner of the field at stage 2, not dimmed
        const auto shoot = [&](int stage) {
            ASSERT_EQ(p.stage(), stage);
            const std::string path = test::saveScreenshot(p.h.world(), p.h.game.options().assetsDir,
                                                          "training_" + std::to_string(stage) + "_" + lang);
            ASSERT_FALSE(path.empty());
            const test::Picture picture(path);
            ASSERT_TRUE(picture.loaded());
            EXPECT_GT(picture.distinctColours(), 200u) << stage;
            const double corner = picture.meanBrightness(kCornerX1, kCornerY1, kCornerX2, kCornerY2);
            if (stage == 2) fieldBrightness = corner;
            if (p.camp()->stage().dim && fieldBrightness > 0) {
                EXPECT_LT(corner, 0.6 * fieldBrightness) << stage << ": the field is dimmed";
            }
        };
        shoot(1);
        ASSERT_TRUE(p.tapOn());
        p.h.frames(20);
        shoot(2);
        p.dragUnitTo(325, 385);
        ASSERT_TRUE(p.reach(3));
        p.h.tapInstance("Obj_Birim_Egitim");
        p.h.frames(1);
        p.h.tapInstance("Obj_buton_egitimgelistir");
        ASSERT_TRUE(p.reach(4));
        p.h.frames(10);
        shoot(4);
        p.h.tapInstance("Obj_Buton_Egitimdalga");
        ASSERT_TRUE(p.reach(5, 1000));
        p.h.tapInstance("Obj_Altin_Egitim");
        ASSERT_TRUE(p.reach(6));
        p.h.tapInstance("Obj_Birim_Egitim");
        p.h.frames(5);
        shoot(6);
        p.h.tapInstance("Obj_buton_egitimtakviye");
        ASSERT_TRUE(p.reach(7));
        for (int stage = 7; stage < 13; ++stage) ASSERT_TRUE(p.tapOn());
        p.h.frames(20);
        shoot(13);
        ASSERT_TRUE(p.tapOn());
        p.h.frames(20);
        shoot(14);
    }
}

} // namespace
} // namespace kv
