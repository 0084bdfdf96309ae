// The experience bar: the award added to the saved experience once (by the level end, with the rest
// of its progress), one level-up at most, the fresh bar that shows the values after it, the bar and
// its icon hidden until their panel has opened, the fill, the particle burst, and the endless end's
// bar kind. End to end through the level-end room and the progress file on disk; the screenshot
// through the desktop's canvas.
#include "results/experience.h"
#include "results/level_end.h"
#include "tests/results_level.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

ExperienceBar& bar(test::Harness& h, const char* kind = "Bolumsonu_showxp") {
    auto* b = dynamic_cast<ExperienceBar*>(h.instance(kind));
    if (!b) throw std::runtime_error(std::string("no ") + kind);
    return *b;
}

double saved(test::Harness& h, const std::string& key) {
    return test::savedNumber(h, "Kullanici", key).value_or(-1);
}

void savePlayerLevel(test::Harness& h, double level, double xp, double need, double speed) {
    test::saveNumber(h, "Kullanici", "agrar", level);
    test::saveNumber(h, "Kullanici", "lollucal1", xp);
    if (need >= 0) test::saveNumber(h, "Kullanici", "lollucal2", need);
    if (speed >= 0) test::saveNumber(h, "Kullanici", "lollubarspd", speed);
}

// A battle whose award is `award` (four kills a point).
test::EndedBattle awarding(double award) {
    test::EndedBattle b;
    b.kills = award * 4;
    return b;
}

TEST(ExperienceBar, AnAwardRaisesTheLevelOnceWhenTheNeedIsReachedAndIsOtherwiseAdded) {
    struct Case {
        const char* what;
        double xp, need, speed, award; // need or speed -1: missing from the file
        double level, xpAfter, needAfter, speedAfter;
    };
    const Case cases[] = {
        {"90 of 100 plus 30: the rest is lost", 90, 100, 1, 30, 3, 0, 200, 1.3},
        {"10 of 100 plus 90 reaches the need", 10, 100, 1, 90, 3, 0, 200, 1.3},
        {"10 of 100 plus 500: one level only", 10, 100, 1, 500, 3, 0, 200, 1.3},
        {"an award of 0 writes the experience back", 10, 100, 1, 0, 2, 10, 100, 1},
        {"below the need", 150, 400, 1.69, 73, 2, 223, 400, 1.69},
        {"a missing need counts as 100, a missing speed as 1", 95, -1, -1, 5, 3, 0, 200, 1.3},
        {"the speed grows again", 300, 400, 1.69, 100, 3, 0, 800, 2.197},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(test::normalStart());
        savePlayerLevel(h, 2, c.xp, c.need, c.speed);
        test::enterLevelEnd(h, awarding(c.award));
        EXPECT_EQ(bar(h).xpekle, 1);
        EXPECT_EQ(bar(h).xp_eklenecek, c.award);
        // The award is saved with the rest of the level end; the first bar holds the values before it.
        EXPECT_EQ(saved(h, "lollucal1"), c.xpAfter) << "saved in the level end's one replacement";
        EXPECT_EQ(bar(h).saved.lollucal1, c.xp);
        h.frames(1);
        EXPECT_EQ(saved(h, "agrar"), c.level);
        EXPECT_EQ(saved(h, "lollucal1"), c.xpAfter);
        EXPECT_EQ(saved(h, "lollucal2"), c.needAfter);
        EXPECT_NEAR(saved(h, "lollubarspd"), c.speedAfter, 1e-9);
        // A fresh bar shows the values after the award and applies nothing; a later frame adds nothing.
        ASSERT_EQ(h.count("Bolumsonu_showxp"), 1);
        EXPECT_EQ(bar(h).xpekle, 0);
        EXPECT_EQ(bar(h).saved.agrar, c.level);
        EXPECT_EQ(bar(h).saved.lollucal1, c.xpAfter);
        EXPECT_EQ(bar(h).saved.lollucal2, c.needAfter);
        h.frames(5);
        EXPECT_EQ(saved(h, "agrar"), c.level);
        EXPECT_EQ(saved(h, "lollucal1"), c.xpAfter);
    }
}

// Until panel 3 has opened, neither the bar nor its icons are drawn; then the bar shows the values
// after the award, the award and the metal gain, and its fill grows by the speed to the target.
TEST(ExperienceBar, TheBarWaitsForItsPanelThenShowsTheAwardTheMetalAndAFillGrowingToTheTarget) {
    test::Harness h(test::normalStart());
    savePlayerLevel(h, 4, 100, 800, 2.197);
    test::EndedBattle battle = awarding(60);
    battle.metal = 0;
    test::enterLevelEnd(h, battle);
    h.setDrawing(true);
    h.frames(1);
    EXPECT_EQ(h.count("Obj_icon_xp"), 2) << "each bar made its icon";
    EXPECT_EQ(h.canvas.countSprite("Spr_icon_xp"), 0);
    EXPECT_EQ(h.canvas.findText("Xp: "), nullptr);
    Instance* panel = h.instance("Obj_OyunsonuPanel_3");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(h.framesUntil([&] { return panel->image_index > 19; }, 300));
    EXPECT_EQ(bar(h).doluluk, 0) << "the fill waits for the panel too";
    h.frames(1);
    EXPECT_EQ(h.canvas.countSprite("Spr_icon_xp"), 2);
    ASSERT_NE(h.canvas.findText("Xp: 160/800"), nullptr);
    EXPECT_NE(h.canvas.findText("+ 60"), nullptr);
    EXPECT_NE(h.canvas.findText("+ 0"), nullptr) << "no metal: a gain of 0";
    const auto* metal = h.canvas.findSprite("Spr_Nukleermetal");
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->xscale, 1.7);
    EXPECT_LT(metal->angle, 0) << "turning clockwise";
    EXPECT_NEAR(bar(h).doluluk, 2.197, 1e-9);
    ASSERT_TRUE(h.framesUntil([&] { return bar(h).doluluk >= 20; }, 20));
    const double stopped = bar(h).doluluk;
    EXPECT_LT(stopped, 20 + 2.197);
    h.frames(10);
    EXPECT_EQ(bar(h).doluluk, stopped) << "the fill stays once past the target";
}

TEST(ExperienceBar, AfterALevelUpTheBarShowsTheDoubledNeedAndTheMetalOfTheBattle) {
    test::Harness h(test::normalStart());
    savePlayerLevel(h, 1, 90, 100, 1);
    test::EndedBattle battle;
    battle.kills = 40, battle.metal = 6; // 10 + 18
    test::enterLevelEnd(h, battle);
    h.setDrawing(true);
    Instance* panel = h.instance("Obj_OyunsonuPanel_3");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(h.framesUntil([&] { return panel->image_index > 19; }, 300));
    h.frames(30);
    EXPECT_NE(h.canvas.findText("Xp: 0/200"), nullptr);
    EXPECT_NE(h.canvas.findText("+ 28"), nullptr);
    EXPECT_NE(h.canvas.findText("+ 6"), nullptr);
    EXPECT_EQ(bar(h).doluluk, 0) << "an empty bar";
}

// With the effects on, each bar's creation bursts five particles into a system of its own at depth -10.
TEST(ExperienceBar, EachBarBurstsFiveParticlesWhenTheEffectsAreOn) {
    for (bool effects : {false, true}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        test::Harness h(test::normalStart());
        test::EndedBattle battle;
        battle.effects = effects;
        h.frames(1);
        const std::size_t before = h.world().particleSystemCount();
        test::enterLevelEnd(h, battle);
        h.frames(1);
        EXPECT_EQ(h.world().particleSystemCount() - before, effects ? 2u : 0u);
    }
}

// The endless end's bar, made by its controller: the same rule with its own icon, hidden until its
// panel has opened.
TEST(ExperienceBar, TheEndlessEndsBarAppliesItsAwardAndMakesItsOwnIcon) {
    test::Harness h(test::normalStart());
    savePlayerLevel(h, 3, 390, 400, 1.69);
    h.frames(1);
    test::EndedBattle run;
    run.kills = 60; // an award of 15
    test::setEndedBattle(h.globals(), run);
    h.enterRoomNow(room::Rm_Modsonu);
    EXPECT_EQ(h.count("Obj_icon_xp"), 0);
    const Instance* icon = h.instance("Obj_icon_modxp");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x, 1185);
    EXPECT_EQ(icon->y, 815);
    h.setDrawing(true);
    h.frames(2);
    EXPECT_EQ(saved(h, "agrar"), 4);
    EXPECT_EQ(saved(h, "lollucal2"), 800);
    EXPECT_EQ(h.count("Modsonu_showxp"), 1);
    EXPECT_EQ(h.count("Obj_icon_modxp"), 2);
    EXPECT_EQ(h.canvas.findText("Xp: "), nullptr) << "the panel has not opened yet";
    EXPECT_EQ(h.canvas.countSprite("Spr_icon_modxp"), 0);
    ASSERT_TRUE(h.framesUntil([&] { return h.canvas.findText("Xp: 0/800") != nullptr; }, 100));
    EXPECT_EQ(h.canvas.countSprite("Spr_icon_modxp"), 2);
}

// The finished level-end screen in a window: the result rows, the verdict and the bar over its panel,
// in each language.
TEST(ExperienceBarScreen, TheLevelEndShowsItsResultsAndTheBarOnTheirPanels) {
    struct Case {
        int stars, language;
        const char* name;
    };
    for (const Case& c : {Case{0, 1, "tr_0"}, Case{1, 3, "ru_1"}, Case{3, 2, "en_3"}}) {
        SCOPED_TRACE(c.name);
        test::Harness h(test::normalStart());
        savePlayerLevel(h, 3, 250, 400, 1.69);
        test::EndedBattle battle;
        battle.stars = c.stars, battle.kills = 48, battle.ammunition = 310, battle.gold = 75,
        battle.metal = 4;
        h.frames(1);
        h.globals()["mevcutdil"] = c.language;
        test::enterLevelEnd(h, battle);
        h.frames(300);
        const std::string path =
            test::saveScreenshot(h.world(), h.game.options().assetsDir, std::string("level_end_") + c.name);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        const auto white = [](const test::Rgb& rgb) { return rgb.r > 235 && rgb.g > 235 && rgb.b > 235; };
        EXPECT_GT(picture.count(180, 425, 700, 610, white), 1500) << "the three labels";
        EXPECT_GT(picture.count(1120, 425, 1880, 530, white), 1000) << "the verdict";
        // 361 of 400: the bar is green up to 90 % of its length, in the label colour after it.
        const auto label = [](const test::Rgb& rgb) { return rgb.distance({183, 200, 196}) < 20; };
        const auto green = [](const test::Rgb& rgb) { return rgb.g > rgb.r + 40 && rgb.g > rgb.b + 40; };
        EXPECT_GT(picture.count(200, 890, 460, 910, green), 4000);
        EXPECT_GT(picture.count(485, 890, 505, 910, label), 300);
    }
}

} // namespace
} // namespace kv
