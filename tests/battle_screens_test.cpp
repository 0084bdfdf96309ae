// Battles of each terrain set as the desktop draws them: the countdown with its red console line
// and the path previews, then enemies walking their roads with their health bars under the HUD.
// The pictures stay in build/.../screenshots/ to be looked at.
#include "core/game.h"
#include "core/save.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace kv {
namespace {

struct Battle {
    int room;
    int path;
    double difficulty;
    const char* section;
};

void setLevel(Globals& g, const Battle& b) {
    test::LevelGlobals l;
    l.paths = {b.path};
    l.waves = 5;
    l.perWave = 8;
    l.zorluk = b.difficulty;
    l.mission = b.section;
    l.effects = true;
    test::setLevelGlobals(g, l);
}

// Health-bar red over the bar's dark frame.
bool barRed(const test::Rgb& c) {
    return c.r > 100 && c.r > 2 * c.g && c.r > 2 * c.b;
}

// The view over the newest enemy, as a player would drag it there.
void lookAtNewestEnemy(World& world) {
    Instance* newest = nullptr;
    for (Instance* in : world.instances())
        if (!in->destroyed() && in->kindName() == "Obj_Dusman1") newest = in;
    if (!newest) return;
    View& v = world.view();
    v.x = std::clamp(newest->x - 700, 0.0, world.room().width - v.w);
    v.y = std::clamp(newest->y - 540, 0.0, world.room().height - v.h);
}

TEST(BattleScreens, CountdownAndEnemiesOnMapsOfEachSet) {
    const Battle battles[] = {{21, 5, 0.05, "Straiech"},
                              {43, 35, 0.1, "Claracoll"},
                              {63, 61, 0.2, "Clarkoalwp"},
                              {38, 28, 2, "Halloens"}};
    for (const Battle& b : battles) {
        SCOPED_TRACE(b.room);
        test::Harness h(test::normalStart());
        h.frames(1);
        setLevel(h.globals(), b);
        h.world().gotoRoom(b.room);
        h.frames(1);

        h.frames(200); // two ticks of the countdown, then just after the third
        const std::string before = h.game.console.text;
        EXPECT_FALSE(before.empty()) << "a countdown number";
        ASSERT_TRUE(h.framesUntil([&] { return h.game.console.text != before; }, 200));
        h.frames(5);
        const std::string countdown = test::saveScreenshot(h.world(), h.game.options().assetsDir,
                                                           "battle_" + std::to_string(b.room) + "_countdown");
        ASSERT_FALSE(countdown.empty());
        const test::Picture first(countdown);
        ASSERT_TRUE(first.loaded());
        EXPECT_GT(first.count(760, 560, 1160, 860, [](const test::Rgb& c) { return c.r > 200 && c.g < 120; }),
                  50)
            << "the red countdown number rising from the console line";

        ASSERT_TRUE(h.framesUntil([&] { return h.count("Obj_Dusman1") >= 3; }, 2000));
        h.frames(240);
        lookAtNewestEnemy(h.world());
        h.frames(1);
        const std::string walking = test::saveScreenshot(h.world(), h.game.options().assetsDir,
                                                         "battle_" + std::to_string(b.room) + "_enemies");
        ASSERT_FALSE(walking.empty());
        const test::Picture second(walking);
        ASSERT_TRUE(second.loaded());
        EXPECT_GT(second.distinctColours(), 300u);
        EXPECT_GT(second.count(0, 140, 1920, 880, barRed), 200) << "enemy health bars in view";
    }
}

} // namespace
} // namespace kv
