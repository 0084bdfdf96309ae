// A level from its card to the end room, with no input after the tap: through the level loader,
// the countdown, the waves, the enemies walking to the base and the base's end of the battle.
// Once in process (frame by frame, with the rooms passed on the way) and once as a script.
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/base64.h"
#include "tests/harness.h"
#include "tests/script_run.h"
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

// Enough for the slowest of these levels: loader, countdown, boss hold and the walk.
constexpr int kBattleFrames = 9000;

struct LevelRun {
    std::vector<int> rooms;     // every room the run passed through, in order
    int enemiesSeen = 0;        // distinct enemies that existed
    double lowestHealth = 1000; // base health, lowest seen during the battle
};

// From the card room of `mission` (reached with `goto`, as a script does) a tap on the card,
// then frames until the level-end room with no further input.
LevelRun playFromCard(test::Harness& h, int mission, const std::string& card) {
    LevelRun run;
    requestRoom(h.world(), room::gorev(mission));
    EXPECT_TRUE(h.framesUntilRoom(room::gorev(mission)));
    h.frames(30);
    EXPECT_TRUE(h.tapInstance(card)) << card;
    std::set<std::uint64_t> enemies;
    int last = h.room(); // the card room, still shown while the fade runs
    for (int i = 0; i < kBattleFrames && h.room() != room::Rm_Bolumsonu; ++i) {
        h.frames(1);
        if (h.room() != last) run.rooms.push_back(last = h.room());
        for (Instance* in : h.world().instances())
            if (!in->destroyed() && in->kindName() == "Obj_Dusman1") enemies.insert(in->serial());
        if (h.room() >= room::Rm_Harita_1) run.lowestHealth = std::min(run.lowestHealth, h.world().health);
    }
    run.enemiesSeen = static_cast<int>(enemies.size());
    return run;
}

TEST(BattleFlow, TheFirstLevelEndsWithOneStarWhenItsThreeEnemiesReachTheBase) {
    test::Harness h(test::normalStart());
    const LevelRun run = playFromCard(h, 0, "Obj_GK_G0_1");
    EXPECT_EQ(run.rooms, (std::vector<int>{room::Rm_Bolumyukleyici, room::harita(1), room::Rm_Bolumsonu}));
    EXPECT_EQ(run.enemiesSeen, 3);
    EXPECT_EQ(h.world().health, 25);
    EXPECT_EQ(h.globals()["yildiz"].num(), 1);
    EXPECT_EQ(h.globals()["oynananbolum"].str(), "G0_1");
}

TEST(BattleFlow, ALevelIsLostWithNoStarsAfterTheFourthEnemyThrough) {
    test::Harness h(test::normalStart());
    h.writeIni(kProgressFileName, "Straiech", "G0_2", base64Encode("1"));
    const LevelRun run = playFromCard(h, 0, "Obj_GK_G0_2");
    ASSERT_EQ(h.room(), room::Rm_Bolumsonu);
    EXPECT_EQ(run.rooms, (std::vector<int>{room::Rm_Bolumyukleyici, room::harita(2), room::Rm_Bolumsonu}));
    EXPECT_EQ(run.enemiesSeen, 4) << "the first wave of four; the second never came";
    EXPECT_LE(h.world().health, 0);
    EXPECT_EQ(h.globals()["yildiz"].num(), 0);
}

TEST(BattleFlow, TheScriptedFirstLevelEndsInTheLevelEndRoomWithOneStar) {
    test::ScriptRun s;
    s.markFirstRunDone();
    ASSERT_EQ(s.run("goto 13\nwait 60\ntap-instance Obj_GK_G0_1\nwait 6000\ndump @end.json\n"), 0) << s.err;
    const test::Json end = s.dump("end.json");
    EXPECT_EQ(end["room"].number(), room::Rm_Bolumsonu);
    EXPECT_EQ(end["globals"]["yildiz"].number(), 1);
    EXPECT_EQ(end["globals"]["istenilenharita"].number(), room::harita(1));
}

} // namespace
} // namespace kv
