// The base and the base-health panel: 25 health per enemy through, the sound and the warnings, the
// loss with 0 stars, the steel vest's 150 with the overflow bar, the stars of a won level, and the
// endless run's ends in the endless end room.
#include "battle/base.h"
#include "battle/enemy.h"
#include "battle/waves.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// Leaves every other field at BattleLevel's default. `perWave` has to cover the hits a test needs:
// at 25 health each, four enemies use up 100 health and six use up 150.
BattleLevel oneWave(int perWave) {
    BattleLevel l;
    l.perWave = perWave;
    l.waves = 1;
    return l;
}

// Runs until the base health changes; false when it does not within the limit.
bool untilHealthChanges(BattleRoom& b, int limit = 1000) {
    // The starting health is taken before any frame runs, and the wait stops on the first frame
    // that ends with a different value. Two hits within one frame therefore count as one change.
    const double was = b.world().health;
    return b.framesUntil([&] { return b.world().health != was; }, limit);
}

// Callers dereference the result unchecked, so the room must already hold a fader when this is
// called.
const Obj_odakontrol* fader(BattleRoom& b) {
    return b.world().first<Obj_odakontrol>();
}

TEST(BattleBase, EnemiesThroughWarnAtFiftyAndTwentyFiveAndTheFourthLosesWithNoStars) {
    // Four hits are enough to lose, so the six enemies leave two unspent. Without them the check
    // that the loss clears the field would prove nothing.
    BattleRoom b(oneWave(6));
    const std::vector<std::pair<double, std::string>> steps{
        {75, ""}, {50, "Central defense!"}, {25, " !! The center needs to be defended !! "}};
    for (const auto& [health, warning] : steps) {
        // Counted before the run, so that a warning shows up as exactly one new message, and
        // silence as none.
        const std::size_t messages = b.messages.size();
        ASSERT_TRUE(untilHealthChanges(b));
        EXPECT_EQ(b.world().health, health);
        if (warning.empty()) {
            EXPECT_EQ(b.messages.size(), messages) << "no warning above 50";
        } else {
            ASSERT_EQ(b.messages.size(), messages + 1);
            EXPECT_EQ(b.messages.back().text, warning);
            EXPECT_EQ(b.messages.back().color, colors::consoleRed);
        }
        // The sound count is read a frame after the hit. It is cumulative: at 75 health (100 - 75)
        // / 25 = 1, at 50 it is 2 and at 25 it is 3.
        b.frames(1);
        EXPECT_EQ(b.h.timesPlayed(13), static_cast<int>((100 - health) / 25)) << "the base sound each time";
    }
    // The fourth hit, from 25 to 0, stands outside the loop because it ends the battle.
    ASSERT_TRUE(untilHealthChanges(b));
    EXPECT_EQ(b.world().health, 0);
    b.frames(1);
    EXPECT_EQ(b.h.count("Obj_Dusman1"), 0) << "the loss removes every enemy";
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 0) << "none of them counts as a kill";
    // The stars and the fader's target are read one frame after the enemies are gone, while the
    // battle room is still the current one.
    b.frames(1);
    EXPECT_EQ(b.g()["yildiz"].num(), 0);
    EXPECT_EQ(fader(b)->gec, 1);
    EXPECT_EQ(fader(b)->istenilenoda.integer(), room::Rm_Bolumsonu);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.room() == room::Rm_Bolumsonu; }, 30));
    EXPECT_EQ(b.g()["yildiz"].num(), 0);
}

// The panel's bars in the last drawn frame: the health fill's right end and the overflow's (0: none).
struct Bars {
    // Right ends in screen pixels. A drawn bar starts at 1410, so 0 can't be mistaken for a real
    // end.
    double health = 0, overflow = 0;
    bool back = false;
};
Bars panelBars(BattleRoom& b) {
    Bars bars;
    for (const headless::DrawCall& c : b.h.canvas.calls) {
        // The bars share the left edge 1665 - 255 = 1410 and the height 0 to 22, which sets them
        // apart from other rectangles. Two are then told by colour, and whatever remains is taken
        // as the health fill, whose colour is not checked.
        if (c.type != headless::DrawType::FillRect || c.y != 0 || c.y2 != 22 || c.x != 1665 - 255) continue;
        if (c.color == Color{235, 220, 190} && c.x2 == 1665 + 255)
            bars.back = true;
        else if (c.color == Color{130, 35, 110})
            bars.overflow = c.x2;
        else
            bars.health = c.x2;
    }
    return bars;
}

TEST(BattleBase, TheSteelVestGivesFiftyMoreShownAsAnOverflowBarAndWarnsLater) {
    // With 150 health it takes six hits to lose, so eight enemies leave two over.
    BattleLevel l = oneWave(8);
    l.vest = true;
    // panelBars reads the canvas's draw calls, so this level has to be drawn.
    l.draw = true;
    BattleRoom b(l);
    auto* panel = b.first<Obj_Panel_oyunfooter>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(b.world().health, 150);
    EXPECT_EQ(panel->fazlalikbar, 1);
    b.frames(1);
    ASSERT_NE(b.h.canvas.findSprite("Sr_panel_oyunheader"), nullptr);
    EXPECT_DOUBLE_EQ(b.h.canvas.findSprite("Sr_panel_oyunheader")->x, 1665);
    Bars bars = panelBars(b);
    EXPECT_TRUE(bars.back);
    EXPECT_DOUBLE_EQ(bars.health, 1665 + 255) << "full";
    // The full width of 510 px stands for 100 health, for the overflow too: the extra 50 reach
    // halfway, 1410 + 255 = 1665.
    EXPECT_DOUBLE_EQ(bars.overflow, 1665 - 255 + 510 * 0.5);

    struct Step {
        double health, overflow; // overflow bar's share, 0 for none
        std::string warning;
    };
    const Step steps[] = {{125, 0.25, ""},
                          {100, 0, ""},
                          {75, 0, ""},
                          {50, 0, "Central defense!"},
                          {25, 0, " !! The center needs to be defended !! "}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.health);
        const std::size_t messages = b.messages.size();
        ASSERT_TRUE(untilHealthChanges(b));
        EXPECT_EQ(b.world().health, s.health);
        b.frames(1); // the panel sees the new health in its next step
        bars = panelBars(b);
        // The fill is capped at 100, so it stays full while the vest's extra health is being used
        // up. At 75 it ends at 1410 + 382.5 = 1792.5.
        EXPECT_DOUBLE_EQ(bars.health, 1665 - 255 + 510 * std::min(s.health, 100.0) / 100);
        EXPECT_DOUBLE_EQ(bars.overflow, s.overflow == 0 ? 0 : 1665 - 255 + 510 * s.overflow);
        if (s.warning.empty()) {
            EXPECT_EQ(b.messages.size(), messages);
        } else {
            ASSERT_FALSE(b.messages.empty());
            EXPECT_EQ(b.messages.back().text, s.warning);
        }
    }
    ASSERT_TRUE(untilHealthChanges(b));
    EXPECT_EQ(b.world().health, 0) << "the sixth enemy through ends it";
    ASSERT_TRUE(b.framesUntil([&] { return b.h.room() == room::Rm_Bolumsonu; }, 30));
    EXPECT_EQ(b.g()["yildiz"].num(), 0);
}

TEST(BattleBase, AWonLevelEarnsStarsByTheHealthLeft) {
    BattleRoom b(oneWave(3));
    auto* panel = b.first<Obj_Panel_oyunfooter>();
    for (auto [health, stars] : {std::pair{150.0, 3}, {100.0, 3}, {75.0, 3}, {50.0, 2}, {25.0, 1}}) {
        // Health is set directly, so no enemy has to get through. The passes share one room and
        // one panel, and the stars must follow the new value each time.
        b.world().health = health;
        panel->oyunubitir = 1; // as the wave controller does on a win
        b.frames(1);
        EXPECT_EQ(b.g()["yildiz"].num(), stars) << health;
        // The panel clears the request itself, which is why each pass sets it again.
        EXPECT_EQ(panel->oyunubitir, 0);
        EXPECT_EQ(fader(b)->istenilenoda.integer(), room::Rm_Bolumsonu);
    }
    // The limits are inclusive: 75 earned three stars above, while 74.9 earns two.
    for (auto [health, stars] : {std::pair{74.9, 2}, {49.9, 1}, {24.9, 0}, {0.0, 0}})
        EXPECT_EQ(starsForHealth(health), stars) << health;
}

TEST(BattleBase, TwoEnemiesThroughInOneFrameCostFiftyTogether) {
    BattleLevel l = oneWave(3);
    l.startTime = "15";
    BattleRoom b(l);
    auto* controller = b.first<Obj_Kontrol_Dalga>();
    // Both start at the same point in the same frame, so they arrive together. Had they come
    // through a frame apart, the wait would have stopped at 75.
    b.world().create<Obj_Dusman1>(controller->x, controller->y);
    b.world().create<Obj_Dusman1>(controller->x, controller->y);
    ASSERT_TRUE(untilHealthChanges(b));
    EXPECT_EQ(b.world().health, 50);
    EXPECT_EQ(b.messages.back().text, "Central defense!");
}

TEST(BattleBase, AnEndlessRunEndsInTheEndlessEndRoom) {
    {
        SCOPED_TRACE("lost");
        BattleLevel l = oneWave(1);
        l.endless = true;
        l.zorluk = 0.5;
        BattleRoom b(l);
        // One hit's worth of health, so the wave's single enemy loses the run.
        b.world().health = 25;
        ASSERT_TRUE(untilHealthChanges(b));
        ASSERT_TRUE(b.framesUntil([&] { return fader(b)->gec == 1; }, 30));
        EXPECT_EQ(b.g()["yildiz"].num(), 0);
        ASSERT_TRUE(b.framesUntil([&] { return b.h.room() == room::Rm_Modsonu; }, 30));
    }
    {
        SCOPED_TRACE("ended by the player");
        BattleLevel l = oneWave(3);
        l.endless = true;
        BattleRoom b(l);
        // The run is ended with enemies still on the field and health untouched, hence the three
        // stars below.
        ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Dusman1") == 2; }));
        auto* panel = b.first<Obj_Panel_oyunfooter>();
        panel->oyunsonuonayi = 1; // the end button's confirmation
        b.frames(1);
        EXPECT_EQ(b.g()["yildiz"].num(), 3);
        EXPECT_EQ(fader(b)->istenilenoda.integer(), room::Rm_Modsonu);
        // The confirmation is not given again, yet the stars drop with the health.
        b.world().health = 50;
        b.frames(1);
        EXPECT_EQ(b.g()["yildiz"].num(), 2) << "recomputed every frame until the room changes";
        ASSERT_TRUE(b.framesUntil([&] { return b.h.room() == room::Rm_Modsonu; }, 30));
    }
}

} // namespace
} // namespace kv
