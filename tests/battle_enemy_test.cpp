// The enemy: health, speed and look from the wave's numbers, the hard variant, the second look, the
// path slots, the health bar, freezing and the kill rule.
#include "battle/enemy.h"
#include "battle/waves.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// A battle room whose controller is still counting down, so only the test makes enemies.
BattleLevel quiet() {
    // The 15 has to outlast the longest run of frames in a test below, about 130, or the
    // controller's own enemies would join in.
    BattleLevel l;
    l.startTime = "15";
    return l;
}

// An enemy made as the controller makes one: `k` is its place in the wave.
Obj_Dusman1* makeEnemy(BattleRoom& b, int k) {
    // The count goes in before the create, because the enemy settles its health and speed while it
    // is being made. Setting it again on each call lets a test ask for the same place many times
    // over.
    auto* controller = b.first<Obj_Kontrol_Dalga>();
    controller->karsilanandusman = k - 1;
    return b.world().create<Obj_Dusman1>(controller->x, controller->y);
}

// W, M, D, z and b go into `dalga`, `maxdalga`, `dalgaperdusman`, `zorluk` and `gidilenbolum`. The
// enemy is the boss when it is the last of the last wave (k = D and W = M) outside endless mode.
struct HealthCase {
    const char* what;
    double W, M, D, z, b;
    int k;
    bool endless;
    double normalCan, hardCan;
    double startSpeed;         // the path speed it walks at from the start
    double normalHiz, hardHiz; // `hiz` after the table: the speed a freeze restores
};

TEST(BattleEnemy, HealthSpeedAndLookFollowTheWaveAndThePlaceInIt) {
    // In the endless rows each place adds `zorluk`: 100 + 1 * 0.5 = 100.5 and 100 + 6 * 0.5 = 103.
    // The 6th is also the last of its wave, yet it gets no boss health.
    const HealthCase cases[] = {
        {"last wave, 1st", 1, 1, 3, 0.01, 1, 1, false, 100.021, 130.05, 3.102, 3.102, 3.5},
        {"last wave, 2nd", 1, 1, 3, 0.01, 1, 2, false, 100.042, 130.1, 3.102, 3.102, 3.5},
        {"boss", 1, 1, 3, 0.01, 1, 3, false, 125.1, 350.14, 3.102, 3.5, 4},
        {"boss of level 7", 4, 4, 5, 1.5, 7, 5, false, 545, 938, 3.7, 3.5, 4},
        {"late", 3, 4, 5, 1, 1, 2, false, 106.6, 130, 3.5, 3.5, 3.5},
        {"early", 1, 4, 5, 2, 1, 3, false, 106, 106, 3.5, 3.5, 3.3},
        {"endless, 1st", 1, 1000, 6, 0.5, 1, 1, true, 100.5, 100.5, 3, 3, 3.3},
        {"endless, 6th", 1, 1000, 6, 0.5, 1, 6, true, 103, 103, 3, 3, 3.3},
    };
    // One room serves all the cases, since the globals are read at each creation. No frame runs
    // here, so the enemies pile up at the path's start without moving.
    BattleRoom b(quiet());
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.what);
        b.g()["dalga"] = c.W;
        b.g()["maxdalga"] = c.M;
        b.g()["dalgaperdusman"] = c.D;
        b.g()["zorluk"] = c.z;
        b.g()["gidilenbolum"] = c.b;
        b.g()["oyunmodu_sonsuzluk"] = c.endless ? 1 : 0;
        int hard = 0;
        // Whether an enemy is hard is drawn at its creation, so forty are made and each is checked
        // against the column of its own variant. The counts after the loop make sure both columns
        // were really used.
        for (int i = 0; i < 40; ++i) {
            const Obj_Dusman1* e = makeEnemy(b, c.k);
            hard += e->zor ? 1 : 0;
            EXPECT_NEAR(e->can, e->zor ? c.hardCan : c.normalCan, 1e-9);
            // `defcan` keeps the full health, which the health bar later divides by.
            EXPECT_EQ(e->defcan, e->can);
            EXPECT_NEAR(e->path_speed, c.startSpeed, 1e-9) << "the table's speed waits for a freeze";
            EXPECT_NEAR(e->hiz, e->zor ? c.hardHiz : c.normalHiz, 1e-9);
            // This ties the frame to the enemy's own health; the thresholds themselves are checked
            // in the next test. Image speed 0 keeps the picture on that frame instead of running
            // through the looks.
            EXPECT_EQ(e->image_index, enemyFrameFor(e->can));
            EXPECT_EQ(e->image_speed, 0);
        }
        EXPECT_GT(hard, 0);
        EXPECT_LT(hard, 40);
    }
}

TEST(BattleEnemy, TheLookGoesByTheHealthAtCreation) {
    // Each upper bound belongs to the lower look: 115 is still frame 0 and 115.01 is frame 1.
    // Above 210 it stays at frame 8, however high the health.
    const std::pair<double, int> table[] = {{100, 0}, {115, 0},   {115.01, 1}, {130, 1}, {130.05, 2},
                                            {150, 2}, {150.1, 3}, {160, 3},    {161, 4}, {175, 4},
                                            {176, 5}, {185, 5},   {186, 6},    {195, 6}, {196, 7},
                                            {210, 7}, {210.5, 8}, {350.14, 8}};
    for (auto [health, frame] : table) EXPECT_EQ(enemyFrameFor(health), frame) << health;

    BattleRoom b(quiet());
    b.g()["maxdalga"] = 1;
    b.g()["dalgaperdusman"] = 3;
    // Third of three in the last wave, so the boss. 350.14 is past 210 and gives frame 8; 125.1
    // lies between 115 and 130 and gives frame 1.
    const Obj_Dusman1* e = makeEnemy(b, 3);
    EXPECT_EQ(e->image_index, e->zor ? 8 : 1) << "the boss: 350.14 or 125.1";
    EXPECT_EQ(e->sprite_index, b.world().sprites().byName("Sr_Dusman_1"));
    // The mission picks the sprite at creation, so a new enemy is made after the switch.
    b.g()["oynanangorev"] = "Claracoll";
    EXPECT_EQ(makeEnemy(b, 1)->sprite_index, b.world().sprites().byName("Sr_Dusman_2"));
}

TEST(BattleEnemy, EnemiesAndPreviewsTakeOneOfTheEnabledPaths) {
    // The fixture fills the third slot with the first path again, which a set of ids could not
    // tell from two slots.
    constexpr PathId kThirdPath = 92;
    const std::set<PathId> expected[] = {{test::kBattlePath},
                                         {test::kBattlePath, test::kBattlePath2},
                                         {test::kBattlePath, test::kBattlePath2, kThirdPath}};
    for (int slots : {1, 2, 3}) {
        SCOPED_TRACE(slots);
        BattleLevel l = quiet();
        l.paths = slots;
        BattleRoom b(l);
        if (slots == 3) { // a third path of its own, so the third slot shows
            b.h.game.paths().set(kThirdPath,
                                 Path({{test::kPathStartX, 340}, {test::kPathEndX, test::kPathY}}));
            b.g()["kullanilacakpath3"] = kThirdPath;
        }
        std::set<PathId> paths;
        // The path is drawn at random. With three even slots, the chance that 60 draws miss one of
        // them is below one in a billion.
        for (int i = 0; i < 60; ++i) paths.insert(makeEnemy(b, 1)->path);
        // Previews add to the same set, so a path from a slot that is not enabled fails the
        // comparison whichever kind took it.
        for (int i = 0; i < 60; ++i)
            paths.insert(b.world().create(b.world().kinds().byName("Obj_Pather"), 0, 0)->path_index);
        EXPECT_EQ(paths, expected[slots - 1]);
    }
}

TEST(BattleEnemy, TheEnemyWalksItsPathTurnedToItsWay) {
    BattleRoom b(quiet());
    Obj_Dusman1* e = makeEnemy(b, 1);
    // The controller that it was created on stands at x 100, the path starts at 200.
    EXPECT_DOUBLE_EQ(e->x, test::kPathStartX) << "jumps to the start of its path";
    b.frames(10);
    // The first frame already moves it: 200 + 10 * 3.102 = 231.02. Normal and hard enemies start
    // at the same speed, so the draw does not matter here.
    EXPECT_NEAR(e->x, test::kPathStartX + 10 * 3.102, 1e-6);
    EXPECT_DOUBLE_EQ(e->image_angle, 0) << "east";
}

// The divisor is the freeze level plus one.
struct FreezeCase {
    int level;
    double divisor;
};

TEST(BattleEnemy, AFreezeTakesHoldAtOnceLastsTwoSecondsAndIsNotRenewedWhileItRuns) {
    for (FreezeCase c : {FreezeCase{1, 2}, FreezeCase{2, 3}, FreezeCase{3, 4}}) {
        SCOPED_TRACE(c.level);
        BattleRoom b(quiet());
        Obj_Dusman1* e = makeEnemy(b, 1);
        b.frames(5);
        freezeEnemy(*e, c.level);
        EXPECT_EQ(e->donukluk, 1);
        double before = e->x;
        b.frames(1);
        // The slowed speed comes from `hiz`, not from the speed it was walking at: a hard enemy at
        // level 1 moves 3.5 / 2 = 1.75, not 3.102 / 2 = 1.551.
        EXPECT_NEAR(e->x - before, e->hiz / c.divisor, 1e-9) << "slowed in the very next move";
        // The frame above was the first slowed one, so this runs to the 120th, two seconds at 60
        // frames a second. If the hit at frame 60 counted, levels 2 and 3 would change their
        // divisor and the thaw would come late.
        for (int n = 2; n <= 120; ++n) {
            if (n == 60) freezeEnemy(*e, 1); // a second ice hit while frozen changes nothing
            before = e->x;
            b.frames(1);
            ASSERT_NEAR(e->x - before, e->hiz / c.divisor, 1e-9) << "frame " << n;
            ASSERT_EQ(e->donukluk, 1);
        }
        before = e->x;
        b.frames(1);
        EXPECT_NEAR(e->x - before, e->hiz, 1e-9) << "back to speed on the 121st frame";
        EXPECT_EQ(e->donukluk, 0);
        freezeEnemy(*e, c.level);
        EXPECT_EQ(e->donukluk, 1) << "free again, it can be frozen again";
    }
}

TEST(BattleEnemy, AHardEnemyTakesItsOwnSpeedAfterItsFirstFreeze) {
    BattleRoom b(quiet());
    b.g()["maxdalga"] = 4; // the early case: hard enemies walk at 3.3 once thawed
    // Enemies are made until the draw gives a hard one. The others stay and walk too, but in 121
    // frames they cover far less than the 1200 px to the base.
    Obj_Dusman1* e = nullptr;
    while (!e || !e->zor) e = makeEnemy(b, 1);
    EXPECT_NEAR(e->path_speed, 3.102, 1e-9);
    freezeEnemy(*e, 1);
    // 120 slowed frames and the one that gives the speed back.
    b.frames(121);
    EXPECT_NEAR(e->path_speed, 3.3, 1e-9);
}

TEST(BattleEnemy, AnAttackKillsBelowOneHealthWithLootCountSoundAndBlast) {
    // Both switches are needed: one lets the blast be made, the other records the draw calls it is
    // counted from.
    BattleLevel l = quiet();
    l.effects = true;
    l.draw = true;
    BattleRoom b(l);
    // Until the items bring the real loot roll, a stand-in shows where it would be made.
    struct LootStandIn : Instance {};
    const bool standIn = !b.world().kinds().find("Obj_Esyadusur").valid();
    if (standIn) b.h.game.kinds().add<LootStandIn>("Obj_Esyadusur");

    Obj_Dusman1* e = makeEnemy(b, 1);
    e->can = 10;
    EXPECT_FALSE(damageEnemy(*e, 9, KillCause::Bullet, 300, 540)) << "exactly 1 left lives";
    EXPECT_DOUBLE_EQ(e->can, 1);
    EXPECT_FALSE(e->destroyed());
    // The last two numbers are the point of the hit. The loot is expected there, at 310, 545, and
    // not at the enemy's own place at 200, 540.
    EXPECT_TRUE(damageEnemy(*e, 0.3, KillCause::Bullet, 310, 545)) << "0.7 left is a kill";
    EXPECT_TRUE(e->destroyed());
    // No frame has run since the kill, so the pointer still holds. The kill count of 1 below shows
    // that this call added nothing.
    EXPECT_FALSE(damageEnemy(*e, 5, KillCause::Bullet, 310, 545)) << "a dead enemy dies once";
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 1);
    if (standIn) {
        Instance* loot = b.h.instance("Obj_Esyadusur");
        ASSERT_NE(loot, nullptr);
        EXPECT_DOUBLE_EQ(loot->x, 310);
        EXPECT_DOUBLE_EQ(loot->y, 545);
    }
    // The blast reaches the canvas when a frame is drawn, so one has to run before the shapes are
    // counted.
    b.frames(1);
    ASSERT_FALSE(b.h.platform.audio.played.empty());
    const int sound = b.h.platform.audio.played.back().sound;
    EXPECT_TRUE(sound == 15 || sound == 16) << sound;
    int blast = 0;
    // Trail particles are disks and those of the blast are not, which lets the two be counted
    // apart: 3 + 3 + 5 = 11 here.
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Shape && c.shape != static_cast<int>(Shape::Disk)) ++blast;
    EXPECT_EQ(blast, 11) << "three fire, three flare and five smoke";
    b.world().create(b.world().kinds().byName("Obj_Pather"), 0, 0);
    b.frames(2);
    int trail = 0;
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Shape && c.shape == static_cast<int>(Shape::Disk)) ++trail;
    EXPECT_EQ(trail, 14) << "the preview's trail: 7 a frame, each living 10 frames";

    // A strike has its own sound, 17 instead of 15 or 16, but adds to the same kill count.
    Obj_Dusman1* struck = makeEnemy(b, 1);
    EXPECT_TRUE(damageEnemy(*struck, 500, KillCause::Strike, struck->x, struck->y));
    b.frames(1);
    EXPECT_EQ(b.h.platform.audio.played.back().sound, 17);
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 2);
}

TEST(BattleEnemy, WithTheEffectsOffNeitherKillsNorPreviewsShowParticles) {
    BattleLevel l = quiet();
    l.draw = true;
    BattleRoom b(l);
    Obj_Dusman1* e = makeEnemy(b, 1);
    damageEnemy(*e, 1000, KillCause::Bullet, e->x, e->y);
    b.world().create(b.world().kinds().byName("Obj_Pather"), 0, 0);
    b.frames(3);
    // The preview's sprite must be there first; on an empty canvas the check for shapes would pass
    // without proving anything.
    ASSERT_NE(b.h.canvas.findSprite("Sr_pather"), nullptr);
    for (const headless::DrawCall& c : b.h.canvas.calls) EXPECT_NE(c.type, headless::DrawType::Shape);
}

TEST(BattleEnemy, TheHealthBarShowsTheShareLeftWhenTheSettingAsks) {
    for (bool bars : {true, false}) {
        BattleLevel l = quiet();
        l.draw = true;
        l.healthBars = bars;
        BattleRoom b(l);
        Obj_Dusman1* e = makeEnemy(b, 1);
        // A quarter left fills 104 * 0.25 = 26 px, from 54 to 28 px left of the enemy's centre.
        e->can = e->defcan / 4;
        b.frames(1);
        const headless::DrawCall* frame = b.h.canvas.findSprite("Sr_bar_dusman");
        // The fill is a plain rectangle with no sprite name, so it is found by its colour.
        const headless::DrawCall* fill = nullptr;
        for (const headless::DrawCall& c : b.h.canvas.calls)
            if (c.type == headless::DrawType::FillRect && c.color == Color{200, 55, 55}) fill = &c;
        if (!bars) {
            EXPECT_EQ(frame, nullptr);
            EXPECT_EQ(fill, nullptr);
            continue;
        }
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(fill, nullptr);
        // The enemy moved in this same frame, so the match also shows that the bar is drawn at the
        // place after the move.
        EXPECT_DOUBLE_EQ(frame->x, e->x);
        EXPECT_DOUBLE_EQ(frame->y, e->y - 60);
        EXPECT_NEAR(fill->x, e->x - 54, 1e-9);
        EXPECT_NEAR(fill->x2, e->x - 54 + 104 * 0.25, 1e-9);
        EXPECT_NEAR(fill->y, e->y - 65, 1e-9);
        EXPECT_NEAR(fill->y2, e->y - 55, 1e-9);
        EXPECT_DOUBLE_EQ(fill->alpha, 0.6);
    }
}

} // namespace
} // namespace kv
