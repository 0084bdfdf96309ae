// The first level won by the player's hand: from its card into the battle, tanks bought at their
// pad and dragged beside the road in the first seconds, every coin the kills drop picked up by a
// tap, and the level ending with three stars. Every step is a touch, as the script's press-instance,
// move and release would make it.
#include "battle/pickups.h"
#include "core/rooms.h"
#include "platform/headless/locate.h"
#include "tests/first_level.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

TEST(BattleFight, TanksPlacedBesideTheRoadWinTheFirstLevelWithThreeStarsAndEveryTappedCoinPaysTwenty) {
    test::Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(h));
    h.frames(2);

    const double startGold = h.globals()["altin"].num();
    ASSERT_NO_FATAL_FAILURE(test::placeTheTanksThatWinIt(h));
    ASSERT_EQ(h.count("Obj_Birim_Tank"), 10);
    EXPECT_EQ(h.globals()["altin"].num(), startGold - 10 * 100) << "each tank pays its price when placed";
    EXPECT_EQ(h.globals()["surec_yersecimi"].num(), 0) << "no placement is left going on";

    // Until the level-end room: every coin that lies on the map is tapped once; each one that reaches
    // the gold indicator pays 20 in the frame it goes.
    std::set<std::uint64_t> tapped, seen;
    std::size_t coinsBeforeLastKill = 0;
    int arrived = 0;
    double goldBefore = h.globals()["altin"].num();
    for (int i = 0; i < 6000 && h.room() == room::harita(1); ++i) {
        bool tappedOne = false;
        h.world().each<Obj_Altin_25>([&](Obj_Altin_25& coin) {
            seen.insert(coin.serial());
            if (tappedOne || coin.toplaniyor || tapped.count(coin.serial())) return;
            tapped.insert(coin.serial());
            tappedOne = true;
            double dx = 0, dy = 0;
            headless::displayPosition(h.world(), coin, dx, dy);
            h.press(dx, dy);
        });
        const int coinsBefore = h.count("Obj_Altin_25");
        h.frames(1);
        if (tappedOne) h.release();
        if (h.room() != room::harita(1)) break;
        const double gold = h.globals()["altin"].num();
        const int gone = coinsBefore - h.count("Obj_Altin_25");
        if (gold != goldBefore) {
            EXPECT_EQ(gold - goldBefore, 20.0 * gone) << "a coin pays 20 when it reaches the indicator";
            arrived += gone;
        }
        goldBefore = gold;
        if (h.globals()["veri_oldurulendusman"].num() < 3) coinsBeforeLastKill = seen.size();
    }

    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumsonu, 600));
    EXPECT_EQ(h.globals()["veri_oldurulendusman"].num(), 3) << "the three enemies fell to the tanks";
    EXPECT_EQ(h.world().health, 100) << "none reached the base";
    EXPECT_EQ(h.globals()["yildiz"].num(), 3);
    // The last kill ends the level: its coins fall while the screen already fades out.
    EXPECT_GE(coinsBeforeLastKill, 4u);
    EXPECT_EQ(arrived, static_cast<int>(coinsBeforeLastKill))
        << "every coin of the first two kills was picked up";
    EXPECT_EQ(h.globals()["veri_toplananaltin"].num(), 25.0 * arrived);
}

} // namespace
} // namespace kv
