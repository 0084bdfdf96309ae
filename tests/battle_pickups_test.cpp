// Loot and pickups: what a kill drops (with and without the lucky charm), coins and metal collected
// by touch and flying to the gold indicator, the fade, the magnet's pull, the indicator's spin and
// the spent-gold coins that fly to a payer; and a screenshot of all of it over a map.
#include "battle/enemy.h"
#include "battle/items.h"
#include "battle/pickups.h"
#include "battle/units.h"
#include "battle/waves.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// Kills an enemy with a bullet hit at (x, y), as a unit's bullet would.
void killAt(BattleRoom& b, double x, double y) {
    // The enemy stands at the wave controller while the hit is reported at (x, y). The loot tests
    // therefore show that drops go by the place of the hit and not by where the enemy is. Damage
    // of 1e9 makes one hit enough.
    auto* controller = b.first<Obj_Kontrol_Dalga>();
    auto* enemy = b.world().create<Obj_Dusman1>(controller->x, controller->y);
    ASSERT_TRUE(damageEnemy(*enemy, 1e9, KillCause::Bullet, x, y));
}

// The pointers are good only as long as the instances live. Tests call this again after running
// frames instead of keeping an old list, except where the pieces are known to stay.
template <class T> std::vector<T*> all(BattleRoom& b) {
    std::vector<T*> found;
    b.world().each<T>([&](T& t) { found.push_back(&t); });
    return found;
}

int soundsOf(BattleRoom& b, int number) {
    int n = 0;
    for (const auto& played : b.h.platform.audio.played)
        if (played.sound == number) ++n;
    return n;
}

// EXPECT is used because gtest's ASSERT macros need a function that returns void, and this one
// returns a reference.
Obj_Altin_gosterge& indicator(BattleRoom& b) {
    auto* g = b.first<Obj_Altin_gosterge>();
    EXPECT_NE(g, nullptr);
    return *g;
}

// A deployed tank, as the placement leaves it.
Unit* tankAt(BattleRoom& b, double x, double y) {
    return b.world().create<Unit>(b.world().kinds().byName("Obj_Birim_Tank"), x, y);
}

// Opens the unit's menu with a tap on the unit, then taps one of its buttons.
void tapMenuButton(BattleRoom& b, Unit& unit, InstanceRef Unit::*button) {
    b.tap(unit.x, unit.y);
    ASSERT_EQ(unit.hud, 1) << "the menu opened";
    Instance* pressed = b.world().get(unit.*button);
    ASSERT_NE(pressed, nullptr);
    b.tap(pressed->x, pressed->y);
}

// ---- the loot of a kill ----

// Killed between two frames, the drops turn into coins on the twelfth frame, once their animation
// has run eleven frames (in a frame with a kill, that frame's animation counts too).
TEST(BattlePickups, AKillRollsOnceAndItsDropsTurnIntoCoinsOnceTheirPicturePassesFrameFour) {
    BattleRoom b(test::quietFight());
    killAt(b, 700, 500);
    EXPECT_EQ(b.h.count("Obj_Esyadusur"), 0) << "the roll removes itself at once";
    const std::vector<Obj_Altindusur*> drops = all<Obj_Altindusur>(b);
    ASSERT_FALSE(drops.empty());
    // One kill gives one or two drops, and each drop later turns into two coins: that is where the
    // two or four coins of a kill come from.
    EXPECT_LE(drops.size(), 2u);
    for (Obj_Altindusur* drop : drops) {
        // A drop lies 40 pixels right of the hit and 40 above it: 700 + 40 = 740 and 500 - 40 =
        // 460.
        EXPECT_DOUBLE_EQ(drop->x, 740);
        EXPECT_DOUBLE_EQ(drop->y, 460);
    }
    b.frames(11);
    EXPECT_EQ(b.h.count("Obj_Altin_25"), 0);
    EXPECT_EQ(b.h.count("Obj_Altindusur"), static_cast<int>(drops.size()));
    b.frames(1);
    EXPECT_EQ(b.h.count("Obj_Altindusur"), 0);
    EXPECT_EQ(b.h.count("Obj_Altin_25"), static_cast<int>(2 * drops.size()));
    for (Obj_Altin_25* coin : all<Obj_Altin_25>(b)) {
        // The coins scatter around the drop, up to 60 pixels sideways and 30 up or down, so x may
        // be 680 to 800 and y 430 to 490.
        EXPECT_GE(coin->x, 740 - 60);
        EXPECT_LE(coin->x, 740 + 60);
        EXPECT_GE(coin->y, 460 - 30);
        EXPECT_LE(coin->y, 460 + 30);
    }
}

TEST(BattlePickups, KillsDropTwoOrFourCoinsOrWithTheCharmFourOrSixAndAtMostOneMetalPiece) {
    struct Case {
        bool charm;
        int fewCoins, manyCoins;
        double shareOfRare; // of the rarer count: 2 coins without the charm, 6 with it
        int rareCoins;
        double metalShare;
    };
    // The shares are out of 101 possible results. Without the charm 15 / 101 is about 0.149, or 74
    // of 500 kills; with the tolerance of 0.06 anything from 45 to 104 passes. The fixed seed
    // makes the counts repeat from run to run.
    for (const Case& c :
         {Case{false, 2, 4, 15.0 / 101, 2, 20.0 / 101}, Case{true, 4, 6, 20.0 / 101, 6, 40.0 / 101}}) {
        SCOPED_TRACE(c.charm ? "with the charm" : "without the charm");
        BattleLevel l = test::quietFight();
        l.charm = c.charm;
        l.seed = 7;
        BattleRoom b(l);
        constexpr int kKills = 500;
        int rare = 0, metal = 0;
        for (int i = 0; i < kKills; ++i) {
            killAt(b, 700, 500);
            // Twelve frames are what a drop needs to become coins, as the test above pins down;
            // counted earlier, there would be none.
            b.frames(12);
            const int coins = b.h.count("Obj_Altin_25"), pieces = b.h.count("Obj_Metal_2");
            ASSERT_TRUE(coins == c.fewCoins || coins == c.manyCoins) << coins << " coins, kill " << i;
            ASSERT_LE(pieces, 1);
            for (Obj_Metal_2* piece : all<Obj_Metal_2>(b)) {
                // Metal lands left of the hit and above it, at most 120 and 60 pixels away, so it
                // falls on the other side from the coins' centre.
                EXPECT_GE(piece->x, 700 - 120);
                EXPECT_LE(piece->x, 700);
                EXPECT_GE(piece->y, 500 - 60);
                EXPECT_LE(piece->y, 500);
            }
            if (coins == c.rareCoins) ++rare;
            metal += pieces;
            // The pieces are taken away so that the next kill's counts start from zero. Left
            // lying, they would add up and fail the check on the number of coins.
            for (Instance* in : b.world().instances())
                if (in->kindName() == "Obj_Altin_25" || in->kindName() == "Obj_Metal_2") in->destroy();
        }
        EXPECT_NEAR(double(rare) / kKills, c.shareOfRare, 0.06);
        EXPECT_NEAR(double(metal) / kKills, c.metalShare, 0.06);
    }
}

TEST(BattlePickups, ATanksKillingShotDropsTheLootOfOneKillWhereItHit) {
    BattleRoom b(test::quietFight());
    tankAt(b, 600, 300);
    auto* enemy = b.world().create<Obj_Dusman1>(0, 0);
    // Taken off its path first, so that the position set on the next line holds and the enemy
    // stays 120 pixels from the tank.
    enemy->pathEnd();
    enemy->x = 720, enemy->y = 300;
    // With half a point of health the first hit is meant to kill, which leaves one kill and one
    // roll of loot to count.
    enemy->can = enemy->defcan = 0.5;
    ASSERT_TRUE(b.framesUntil([&] { return b.g()["veri_oldurulendusman"].num() == 1; }, 200));
    b.frames(12);
    const std::vector<Obj_Altin_25*> coins = all<Obj_Altin_25>(b);
    ASSERT_TRUE(coins.size() == 2 || coins.size() == 4) << coins.size();
    EXPECT_LE(b.h.count("Obj_Metal_2"), 1);
    for (Obj_Altin_25* coin : coins) {
        // The margin of 100 covers the scatter of 60 and leaves room for the bullet hitting
        // somewhat off the enemy's centre.
        EXPECT_NEAR(coin->x, 720 + 40, 100) << "around the hit, 40 px right";
        EXPECT_NEAR(coin->y, 300 - 40, 100) << "and 40 px up";
    }
    b.h.press(coins[0]->x, coins[0]->y);
    b.frames(1);
    b.h.release();
    // One coin raises this counter by 25, while the player's gold grows by 20 for the same coin,
    // as the cases of the next test show.
    ASSERT_TRUE(b.framesUntil([&] { return b.g()["veri_toplananaltin"].num() == 25; }, 100));
}

// ---- collecting ----

TEST(BattlePickups, ATouchedPieceFliesToTheIndicatorAndPaysThere) {
    struct Case {
        const char* what;
        bool metal, magnet;
        double gold, counted, magnetic, metalCounted;
        int sounds;
    };
    // With the magnet the coin's 25 is counted a second time in manyetikaltin, though the gold
    // paid stays at 20. Metal pays no gold, adds 2 to its own counter and makes no sound.
    const Case cases[] = {{"a coin", false, false, 20, 25, 0, 0, 1},
                          {"a coin with the magnet", false, true, 20, 25, 25, 0, 1},
                          {"a metal piece", true, false, 0, 0, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleLevel l = test::quietFight();
        l.magnet = c.magnet;
        l.draw = true;
        BattleRoom b(l);
        Instance* piece = c.metal ? static_cast<Instance*>(b.world().create<Obj_Metal_2>(700, 600))
                                  : b.world().create<Obj_Altin_25>(700, 600);
        b.frames(1);
        b.h.press(700, 600);
        b.frames(1);
        EXPECT_EQ(b.g()["pinchengel"].num(), 1) << "the camera leaves this touch alone";
        EXPECT_EQ(b.g()["altintoplaniyor"].num(), 1);
        b.h.release();
        b.frames(1);
        EXPECT_EQ(b.g()["pinchengel"].num(), 0);
        // The piece disappears on arrival, so the loop asks the reference each time before it
        // touches the pointer.
        const InstanceRef ref = piece->ref();
        const Obj_Altin_gosterge& target = indicator(b);
        int flight = 0;
        double last = 1e9;
        while (b.world().get(ref) && flight < 200) {
            const double gap = pointDistance(piece->x, piece->y, target.x, target.y);
            // The gap must shrink on each frame, which rules out detours and overshooting. The
            // starting value of 1e9 lets the first comparison pass.
            EXPECT_LT(gap, last) << "straight in";
            last = gap;
            b.frames(1);
            ++flight;
        }
        EXPECT_LT(flight, 40) << "about 830 px at 20 px a frame and more";
        // The fixture's battle starts with 1000 gold, so a coin makes it 1020, the number looked
        // for on the indicator below.
        EXPECT_EQ(b.g()["altin"].num(), 1000 + c.gold);
        EXPECT_EQ(b.g()["veri_toplananaltin"].num(), c.counted);
        EXPECT_EQ(b.g()["manyetikaltin"].num(), c.magnetic);
        EXPECT_EQ(b.g()["veri_toplananmetal"].num(), c.metalCounted);
        EXPECT_EQ(soundsOf(b, 2), c.sounds);
        if (!c.metal) {
            EXPECT_NE(b.h.canvas.findText("1020"), nullptr) << "the indicator shows the new gold";
        }
    }
}

TEST(BattlePickups, AHeldFingerSlidingOverCoinsCollectsEachWithItsOwnSound) {
    BattleRoom b(test::quietFight());
    for (double x : {600, 700, 800}) b.world().create<Obj_Altin_25>(x, 650);
    b.frames(1);
    b.h.press(520, 650);
    // The finger covers 360 pixels in steps of 10, one frame each, so it rests on each coin for
    // several frames. Paying or sounding once per frame instead of once per coin would show in the
    // totals.
    for (double x = 520; x <= 880; x += 10) {
        b.h.move(x, 650);
        b.frames(1);
    }
    EXPECT_EQ(b.g()["pinchengel"].num(), 1) << "the camera leaves this touch alone";
    b.h.release();
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Altin_25") == 0; }, 100));
    // Three coins at 20 gold make 1060, and at 25 in the counter 75.
    EXPECT_EQ(b.g()["altin"].num(), 1060);
    EXPECT_EQ(b.g()["veri_toplananaltin"].num(), 75);
    EXPECT_EQ(soundsOf(b, 2), 3) << "once per coin, however long the finger stays on it";
}

TEST(BattlePickups, AnUntouchedCoinFadesAndVanishesAndOneStillFlyingWhenItsTimeRunsOutIsLost) {
    BattleRoom b(test::quietFight());
    auto* lying = b.world().create<Obj_Altin_25>(400, 700);
    auto* late = b.world().create<Obj_Altin_25>(300, 900);
    const InstanceRef lyingRef = lying->ref(), lateRef = late->ref();
    EXPECT_GE(lying->alarms[0], 300);
    EXPECT_LE(lying->alarms[0], 600);
    // The lying time is drawn between 300 and 600 frames; cutting it to 10 lets the fade of this
    // coin be followed by exact frame counts.
    late->alarms[0] = 10;
    b.frames(10);
    EXPECT_EQ(late->siliniyor, 1);
    EXPECT_EQ(late->alarms[1], 150);
    // Of the 150 frames left, 148 pass here, one more with the press and one with the release: the
    // alarm reaches 0 just after the touch has been accepted.
    b.frames(148);
    EXPECT_EQ(late->image_alpha, 0) << "transparent after 34 frames of fading";
    b.h.press(300, 900); // still there to be touched
    b.frames(1);
    // Being fully transparent doesn't stop a coin from being collected, but taking off doesn't
    // stop its alarm either.
    EXPECT_EQ(late->toplaniyor, 1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.world().get(lateRef), nullptr) << "its time ran out in flight";
    // Time enough for a payment that was still under way to arrive, so the unchanged 1000 below
    // means that the coin is really lost.
    b.frames(100);
    EXPECT_EQ(b.g()["altin"].num(), 1000);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);

    ASSERT_TRUE(b.framesUntil([&] { return lying->siliniyor == 1; }, 600));
    // The fade lasts 150 frames from the moment siliniyor is set; the limit allows one more.
    ASSERT_TRUE(b.framesUntil([&] { return b.world().get(lyingRef) == nullptr; }, 151));
    EXPECT_EQ(b.g()["altin"].num(), 1000) << "a coin nobody collects pays nothing";
    EXPECT_EQ(b.g()["veri_toplananaltin"].num(), 0);
}

TEST(BattlePickups, TheMagnetPullsTheLootOfTwoKillsTogetherFiftyFramesAfterTheFirstCoinsLie) {
    BattleLevel l = test::quietFight();
    l.magnet = true;
    BattleRoom b(l);
    auto* magnet = b.first<Obj_Miknatis>();
    ASSERT_NE(magnet, nullptr);
    killAt(b, 600, 500);
    int firstCoins = 0;
    // Holds the frame in which each coin was first seen flying; later frames don't overwrite it.
    // The addresses serve only as keys and are not followed, since the coins are gone by the time
    // the map is read.
    std::map<const Obj_Altin_25*, int> pulledAt;
    int metalPulled = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        // Killed just before frame 21, the second enemy leaves its coins on frame 32, well before
        // the pull on frame 63. Both kills' coins must then fly on that same frame.
        if (frame == 21) killAt(b, 900, 700);
        b.frames(1);
        if (!firstCoins && b.h.count("Obj_Altin_25") > 0) firstCoins = frame;
        for (Obj_Altin_25* coin : all<Obj_Altin_25>(b))
            if (coin->toplaniyor == 1 && !pulledAt.count(coin)) pulledAt[coin] = frame;
        for (Obj_Metal_2* piece : all<Obj_Metal_2>(b))
            if (piece->toplaniyor == 1 && !metalPulled) metalPulled = frame;
        // Frame 12 + 51 + 15 = 78 lies halfway between the pull on 63 and the rearming 30 frames
        // later, so kontrolet is still 0 there.
        if (frame == firstCoins + 51 + 15) {
            EXPECT_EQ(magnet->kontrolet, 0);
            EXPECT_GT(magnet->image_speed, 0) << "the icon moves while it pulls";
        }
    }
    ASSERT_EQ(firstCoins, 12);
    // Each kill gives at least two coins, so fewer than four would mean that one kill's loot was
    // left out.
    ASSERT_GE(pulledAt.size(), 4u) << "the coins of both kills";
    // The magnet, older than the coins, steps before the drop that makes them: it sees them on the
    // next frame and waits 50 frames from there.
    for (const auto& [coin, frame] : pulledAt) EXPECT_EQ(frame, firstCoins + 51);
    if (metalPulled) {
        EXPECT_EQ(metalPulled, firstCoins + 51);
    }
    EXPECT_EQ(soundsOf(b, 2), 0) << "pulled coins make no sound";
    EXPECT_EQ(b.g()["manyetikaltin"].num(), 25.0 * pulledAt.size());
    EXPECT_EQ(magnet->kontrolet, 1) << "armed again 30 frames after the pull";
    EXPECT_EQ(magnet->image_index, 0);
    EXPECT_EQ(magnet->image_speed, 0);
}

// ---- the gold indicator ----

TEST(BattlePickups, TheIndicatorSpinsOnceForAnIncomingPieceAndRestsOnItsFirstFrame) {
    BattleRoom b(test::quietFight());
    Obj_Altin_gosterge& coin = indicator(b);
    EXPECT_EQ(coin.image_speed, 0);
    // The flag is raised by hand, without a coin, so the spin is tested alone. The indicator
    // lowers it again when the turn is over, and the loop's 100 only guards against its never
    // doing so.
    b.g()["altintoplaniyor"] = 1;
    int frames = 0;
    while (b.g()["altintoplaniyor"].num() == 1 && frames < 100) {
        b.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(coin.image_index, 0);
    EXPECT_EQ(coin.image_speed, 0);
    // The offsets are whole numbers from 0 to 150 and carry no sign. The direction comes in where
    // they are used: the spent coins add some of them and subtract others.
    for (double offset : {coin.a1x, coin.a1y, coin.a2x, coin.a2y, coin.a3x, coin.a3y, coin.a4x, coin.a4y}) {
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 150);
        EXPECT_EQ(offset, std::floor(offset));
    }
}

TEST(BattlePickups, AnUpgradeSendsFiveSpentCoinsToTheUnitAndASecondOneTurnsThemToTheNewPayer) {
    BattleRoom b(test::quietFight());
    const Obj_Altin_gosterge& gauge = indicator(b);
    Unit* first = tankAt(b, 400, 800);
    Unit* second = tankAt(b, 1200, 850);
    b.frames(5);
    tapMenuButton(b, *first, &Unit::b_gelistir);
    ASSERT_EQ(first->seviye, 2);
    b.frames(1); // the indicator, older than the unit, sees the payment in the next frame
    // Back at 0, the payment has been taken note of, so the same upgrade can't send a second five
    // coins on the next frame.
    EXPECT_EQ(b.g()["harcama"].num(), 0);
    std::vector<Obj_Kaybedilenaltin*> coins = all<Obj_Kaybedilenaltin>(b);
    ASSERT_EQ(coins.size(), 5u);
    for (Obj_Kaybedilenaltin* coin : coins) EXPECT_EQ(coin->hedef, first->ref());
    // They start at the indicator and its four offsets, and head straight for the unit.
    const double starts[][2] = {{0, 0},
                                {gauge.a1x, gauge.a1y},
                                {-gauge.a2x, -gauge.a2y},
                                {gauge.a3x, gauge.a3y},
                                {-gauge.a4x, -gauge.a4y}};
    for (std::size_t i = 0; i < 5; ++i) {
        // Compared by where the coins started, because they move on towards the unit and their
        // current position says nothing about the offsets.
        EXPECT_NEAR(
            pointDistance(coins[i]->xstart, coins[i]->ystart, gauge.x + starts[i][0], gauge.y + starts[i][1]),
            0, 1e-9)
            << "coin " << i;
    }
    b.frames(1);
    for (Obj_Kaybedilenaltin* coin : coins)
        EXPECT_NEAR(coin->direction, pointDirection(coin->x, coin->y, first->x, first->y), 1e-6);

    tapMenuButton(b, *second, &Unit::b_gelistir);
    ASSERT_EQ(second->seviye, 2);
    b.frames(1);
    coins = all<Obj_Kaybedilenaltin>(b);
    // The first five are still flying when the second unit pays, so ten are in the air. All of
    // them must name the second unit, the older ones included.
    ASSERT_EQ(coins.size(), 10u);
    for (Obj_Kaybedilenaltin* coin : coins) EXPECT_EQ(coin->hedef, second->ref());
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Kaybedilenaltin") == 0; }, 120))
        << "all ten reach the second unit";

    // A unit sold while its coins fly leaves them where they are.
    b.frames(30); // the menu may open again
    tapMenuButton(b, *first, &Unit::b_gelistir);
    ASSERT_EQ(first->seviye, 3);
    // Taken before the sale: afterwards the pointer to the unit must not be followed, while the
    // reference can still be asked whether it exists.
    const InstanceRef sold = first->ref();
    tapMenuButton(b, *first, &Unit::b_sat);
    b.frames(1);
    ASSERT_EQ(b.world().get(sold), nullptr);
    coins = all<Obj_Kaybedilenaltin>(b);
    ASSERT_EQ(coins.size(), 5u);
    std::vector<double> xs;
    for (Obj_Kaybedilenaltin* coin : coins) xs.push_back(coin->x);
    b.frames(30);
    // The coins stay in the room with their target gone, neither moving on nor vanishing, so the
    // pointers collected above can still be read after 30 frames.
    for (std::size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->x, xs[i]);
}

// ---- how it looks ----

// Loot over a map: coins and metal lying, a drop bursting, a coin flying in, the indicator spinning,
// spent-gold coins on their way to a payer and the five item icons.
TEST(BattlePickupsScreens, LootCoinsSpentGoldAndTheItemIconsOverAMap) {
    test::Harness h(test::normalStart());
    h.frames(1);
    test::LevelGlobals level;
    level.paths = {5};
    level.waves = 2;
    level.perWave = 1;
    level.magnet = level.charm = level.vest = level.ignitionKey = level.canister = true;
    test::enterMap(h, 21, level);
    World& w = h.world();
    // Instances are placed in room coordinates, while the picture is measured from the view's
    // corner. Adding the corner lets the coin at (700, 520) be looked for at that very pixel.
    const double vx = w.view().x, vy = w.view().y;
    for (const auto& p : {std::pair{700.0, 520.0}, {760.0, 545.0}, {820.0, 500.0}, {1000.0, 640.0}})
        w.create<Obj_Altin_25>(vx + p.first, vy + p.second);
    w.create<Obj_Metal_2>(vx + 880, vy + 600);
    auto* flying = w.create<Obj_Altin_25>(vx + 900, vy + 420);
    Instance* payer = w.create(h.game.kinds().byName("Obj_Birim_Tank"), vx + 420, vy + 560);
    h.frames(4);
    flying->toplaniyor = 1; // as a touch does
    h.globals()["altintoplaniyor"] = 1;
    noteSpending(*payer);
    h.frames(5);
    // Created last, because a drop turns into coins after some twelve frames. Three frames on, it
    // is still bursting when the picture is taken.
    w.create<Obj_Altindusur>(vx + 560, vy + 700);
    w.create<Obj_Metaldusur>(vx + 660, vy + 760);
    h.frames(3); // bursting
    const std::string path = test::saveScreenshot(w, h.game.options().assetsDir, "battle_pickups");
    ASSERT_FALSE(path.empty());
    const test::Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    const auto gold = [](const test::Rgb& c) { return c.r > 200 && c.g > 140 && c.b < 100; };
    // The 40 by 40 pixels around the coin hold 1600, and more than 200 of them must be golden:
    // strong red, a fair amount of green, little blue.
    EXPECT_GT(picture.count(680, 500, 720, 540, gold), 200) << "a coin lying at (700, 520)";
    // The five item icons stand 100 pixels apart, from 1320 down to 920. Each is searched for dark
    // pixels in a square of 80, so neighbouring squares don't overlap.
    for (double slot : {1320, 1220, 1120, 1020, 920}) {
        const int x = static_cast<int>(slot);
        EXPECT_GT(
            picture.count(x - 40, 24, x + 40, 104, [](const test::Rgb& c) { return c.brightness() < 150; }),
            500)
            << "the dark rim of the icon at " << x;
    }
    EXPECT_EQ(h.count("Obj_Kaybedilenaltin"), 5);
    // Eight frames have passed since the flag was raised, and a spin takes twelve, so the
    // indicator is caught in the middle of its turn.
    EXPECT_NE(w.first<Obj_Altin_gosterge>()->image_index, 0) << "spinning";
}

} // namespace
} // namespace kv
