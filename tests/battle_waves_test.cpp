// The wave controller end to end in the tests' battle room: the start countdown and its previews,
// the releases 40 frames apart, the boss hold, the next-wave button (tapped or automatic), the win,
// the endless branch, and the spare endless spawner.
#include "battle/base.h"
#include "battle/enemy.h"
#include "battle/waves.h"
#include "core/rooms.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

constexpr int kTick = 86; // 0.7 a frame reaches 60 on the 86th frame

// A start time of "0" leaves nothing to count down, so the first enemy comes on the first tick,
// frame 86, and the later frames can be worked out from there.
BattleLevel level(int waves, int perWave, const std::string& startTime = "0") {
    BattleLevel l;
    l.waves = waves;
    l.perWave = perWave;
    l.startTime = startTime;
    return l;
}

// Takes two frames, one for the press and one for the release. The controller reacts to the
// confirmation a frame later, so callers run that frame themselves. The point is a place on the
// display, not in the room.
void tapNextWave(BattleRoom& b) {
    b.h.press(1660, 190);
    b.frames(1);
    b.h.release();
    b.frames(1);
}

// Searches by type and returns the first match, hidden or not, so a test can hold the button
// before it is offered. Null means that none exists.
Obj_Button_SonrakiDalga* nextWaveButton(BattleRoom& b) {
    for (Instance* i : b.world().instances())
        if (auto* button = dynamic_cast<Obj_Button_SonrakiDalga*>(i)) return button;
    return nullptr;
}

struct CountdownCase {
    std::string startTime; // "" for a settings file without the key
    std::vector<std::string> numbers;
    int firstEnemy;
};

TEST(BattleWaves, TheCountdownTicksWithAPreviewAndShowsTheSecondsLeftUntilTheFirstEnemy) {
    const std::vector<std::string> tenToZero{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    // A start time of 10 gives ten messages, "9" to "0", on ticks 1 to 10, and the enemy on tick
    // 11, frame 946. A missing key must behave like 10.
    for (const CountdownCase& c : {CountdownCase{"0", {}, kTick}, CountdownCase{"10", tenToZero, 11 * kTick},
                                   CountdownCase{"", tenToZero, 11 * kTick}}) {
        SCOPED_TRACE("Oyun_bzamani = '" + c.startTime + "'");
        BattleRoom b(level(1, 3, c.startTime));
        int previews = 0;
        while (b.frame < c.firstEnemy) {
            b.frames(1);
            if (b.frame % kTick == 0) {
                EXPECT_EQ(b.h.count("Obj_Pather"), 1) << "frame " << b.frame;
                ++previews;
            } else if (b.frame % kTick == kTick - 1) {
                // A preview sent on frame 86 must be gone by frame 171, so that the one sent on
                // 172 is alone. Frame 85 passes too, with none sent yet.
                EXPECT_EQ(b.h.count("Obj_Pather"), 0) << "the preview before has reached the base";
            }
        }
        EXPECT_EQ(previews, c.firstEnemy / kTick) << "the last tick sends a preview too";
        ASSERT_EQ(b.enemyFrames.size(), 1u);
        EXPECT_EQ(b.enemyFrames[0], c.firstEnemy);
        EXPECT_EQ(b.texts(), c.numbers);
        // Message i belongs to tick i + 1: "9" on frame 86, "0" on frame 860, one tick ahead of
        // the enemy.
        for (std::size_t i = 0; i < b.messages.size(); ++i) {
            EXPECT_EQ(b.messages[i].frame, static_cast<int>(i + 1) * kTick);
            EXPECT_EQ(b.messages[i].color, colors::consoleRed);
        }
    }
}

TEST(BattleWaves, OneWaveOfThreeHoldsItsBossAndIsWonOnceTheFieldIsEmpty) {
    BattleRoom b(level(1, 3));
    ASSERT_TRUE(b.framesUntil([&] { return b.enemyFrames.size() == 3; }, 1000));
    // Frames 86, 126 and 666: the usual gap of 40, then 40 plus the 500 frames for which the boss
    // is held.
    EXPECT_EQ(b.enemyFrames, (std::vector<int>{kTick, kTick + 40, kTick + 40 + 540}));
    const auto boss = std::find_if(b.messages.begin(), b.messages.end(), [](const test::ConsoleMessage& m) {
        return m.text == "The boss is coming!";
    });
    ASSERT_NE(boss, b.messages.end());
    EXPECT_EQ(boss->frame, b.enemyFrames[2]) << "the warning and the boss come together";
    EXPECT_EQ(boss->color, colors::consoleRed);
    // The newest enemy has the highest index. Taking it from the count also works when earlier
    // ones have already left the field.
    const auto* bossEnemy =
        dynamic_cast<Obj_Dusman1*>(b.h.instance("Obj_Dusman1", b.h.count("Obj_Dusman1") - 1));
    ASSERT_NE(bossEnemy, nullptr);
    // Health depends on the enemy's own zor flag, so the expected value is picked by it and either
    // kind passes.
    EXPECT_NEAR(bossEnemy->defcan, bossEnemy->zor ? 350.14 : 125.1, 1e-9);

    // Nothing is offered after the last wave; the level ends when the last enemy is gone.
    auto* panel = b.first<Obj_Panel_oyunfooter>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Dusman1") == 0; }, 2000));
    EXPECT_EQ(b.h.count("Obj_Button_SonrakiDalga"), 0);
    EXPECT_EQ(b.world().health, 25);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.room() == room::Rm_Bolumsonu; }, 30));
    EXPECT_EQ(b.g()["yildiz"].num(), 1);
}

TEST(BattleWaves, ATapOnTheNextWaveButtonStartsTheNextWaveWhileTheFirstStillWalks) {
    BattleRoom b(level(2, 2));
    // Stops on frame 165: the last enemy came on 126, and the button is due 40 later, on 166.
    b.frames(kTick + 40 + 40 - 1);
    Obj_Button_SonrakiDalga* button = nextWaveButton(b);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->active()) << "hidden until the wave is out";
    b.frames(1);
    EXPECT_TRUE(button->active()) << "offered 40 frames after the wave's last enemy";
    auto* controller = b.first<Obj_Kontrol_Dalga>();
    // The button reports to the object in islemobjesi, which is the controller here and the
    // spawner in the spare spawner's test.
    EXPECT_EQ(button->islemobjesi, controller->ref());
    b.frames(30);
    EXPECT_TRUE(button->active()) << "waits for the player";
    EXPECT_EQ(b.enemyFrames.size(), 2u);

    // The frame that sees the release, worked out before tapNextWave runs its two frames: from 196
    // it is 198, so the warning is due on 199 and the enemy on 239.
    const int tappedAt = b.frame + 2;
    tapNextWave(b);
    b.frames(1); // the controller takes the confirmation in its next step
    EXPECT_FALSE(button->active());
    EXPECT_EQ(b.g()["dalga"].num(), 2);
    EXPECT_EQ(controller->karsilanandusman, 0);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.back().text, "The attack is coming..");
    EXPECT_EQ(b.messages.back().frame, tappedAt + 1);
    b.frames(40);
    ASSERT_EQ(b.enemyFrames.size(), 3u);
    EXPECT_EQ(b.enemyFrames[2], tappedAt + 1 + 40);
    EXPECT_EQ(b.h.count("Obj_Dusman1"), 3) << "both waves on the field";
    // The first wave's two enemies hold indexes 0 and 1, so index 2 is the first of the second
    // wave. This needs all three on the field, as checked above.
    const auto* first = dynamic_cast<Obj_Dusman1*>(b.h.instance("Obj_Dusman1", 2));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->defcan, first->zor ? 130.1 : 100.042, 1e-9) << "index 1 of the last wave";
    // The second wave is the last: its last enemy is the boss, held 500 frames more.
    ASSERT_TRUE(b.framesUntil([&] { return b.enemyFrames.size() == 4; }, 1000));
    EXPECT_EQ(b.enemyFrames[3], b.enemyFrames[2] + 540);
}

TEST(BattleWaves, AutomaticWavesFollowEachOtherAbout80FramesApart) {
    BattleLevel l = level(3, 2);
    l.autoWaves = true;
    l.draw = true;
    BattleRoom b(l);
    b.world().health = 1000; // keep the base standing
    // Stops at the fifth enemy, the first of the last wave, because the sixth is the boss and is
    // held far longer. The releases fall on 86, 126, 207, 247 and 328.
    ASSERT_TRUE(b.framesUntil([&] { return b.enemyFrames.size() == 5; }, 1500));
    const std::vector<int>& e = b.enemyFrames;
    EXPECT_EQ(e[1] - e[0], 40);
    EXPECT_EQ(e[2] - e[1], 81) << "40 to the button, one to the confirmation, 40 to the release";
    EXPECT_EQ(e[3] - e[2], 40);
    EXPECT_EQ(e[4] - e[3], 81);
    std::vector<std::string> warnings;
    for (const test::ConsoleMessage& m : b.messages)
        if (m.text == "The attack is coming..") warnings.push_back(m.text);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(b.g()["dalga"].num(), 3);
    b.frames(1);
    const headless::DrawCall* icon = b.h.canvas.findSprite("Sr_icon_dalga");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frame, 1) << "the automatic-wave look";
    const headless::DrawCall* number = b.h.canvas.findText("3 / 3");
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->x, 1710 + 120);
    EXPECT_DOUBLE_EQ(number->y, 63);
}

TEST(BattleWaves, TheHudTheCameraMakesStaysInPlaceWhileTheViewPans) {
    BattleLevel l = level(2, 1);
    l.camera = true;
    l.draw = true;
    BattleRoom b(l);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Button_SonrakiDalga") == 1; }, 500));
    b.h.press(900, 700); // drag the map up and left
    b.frames(1);
    b.h.move(500, 400);
    b.frames(2);
    b.h.release();
    b.frames(1);
    const View& view = b.world().view();
    // The pointer goes 400 left and 300 up, so the view goes 400 right and would go 300 down, but
    // it is stopped at 270.
    ASSERT_DOUBLE_EQ(view.x, 400);
    ASSERT_DOUBLE_EQ(view.y, 270) << "clamped to the room";
    const std::pair<const char*, std::pair<double, double>> places[] = {
        {"Obj_Panel_oyunfooter", {1665, 55}},
        {"Obj_Dalga", {1710, 63}},
        {"Obj_Button_SonrakiDalga", {1660, 190}}};
    for (const auto& [kind, at] : places) {
        Instance* i = b.h.instance(kind);
        ASSERT_NE(i, nullptr) << kind;
        EXPECT_DOUBLE_EQ(i->x, view.x + at.first) << kind;
        EXPECT_DOUBLE_EQ(i->y, view.y + at.second) << kind;
    }
    // The canvas holds display positions: the panel stands at x 2065 in the room and is still
    // drawn at 1665.
    EXPECT_DOUBLE_EQ(b.h.canvas.findSprite("Sr_panel_oyunheader")->x, 1665);
    EXPECT_DOUBLE_EQ(b.h.canvas.findSprite("Spr_Button_SonrakiDalga")->y, 190);
    ASSERT_NE(b.h.canvas.findText("NEXT WAVE"), nullptr);
    // The same display point as without a pan. It hits only if the press is turned into the room
    // position, here 2060, 460.
    tapNextWave(b);
    b.frames(1);
    EXPECT_EQ(b.g()["dalga"].num(), 2) << "the button's box moved with it";
}

TEST(BattleWaves, AnEndlessRunOffersEveryWaveAndRaisesTheDifficulty) {
    BattleLevel l = level(1, 1);
    // The level has one wave of one enemy, so reaching wave 6 shows that an endless run does not
    // stop at the wave count.
    l.endless = true;
    l.zorluk = 0.5;
    l.autoWaves = true;
    l.draw = true;
    BattleRoom b(l);
    b.world().health = 1000;
    ASSERT_TRUE(b.framesUntil([&] { return b.g()["dalga"].num() == 6; }, 2000));
    EXPECT_DOUBLE_EQ(b.g()["zorluk"].num(), 3.0);
    b.frames(1);
    EXPECT_NE(b.h.canvas.findText("6"), nullptr);
    EXPECT_EQ(b.h.canvas.findText(" / "), nullptr) << "no last wave in an endless run";
    // No win test: an empty field between waves ends nothing.
    b.frames(600);
    EXPECT_EQ(b.h.room(), test::kBattleRoom);
    EXPECT_EQ(b.first<Obj_Panel_oyunfooter>()->oyunubitir, 0);
}

TEST(BattleWaves, TheSpareEndlessSpawnerReleasesItsWavesBesideTheController) {
    // With 15 the controller's own first enemy is due on tick 16, frame 1376, far beyond this
    // test, so the enemies counted here come from the spare.
    BattleLevel l = level(5, 2, "15"); // the controller is still counting down
    BattleRoom b(l);
    auto* spare =
        b.world().create<Obj_Mod_sonsuzluk>(b.world().kinds().byName("Obj_Mod_sonsuzluk"), 100, test::kPathY);
    b.frames(80);
    // The spare has no countdown: its first enemy comes after 40 frames, not after a tick of 86.
    EXPECT_EQ(b.enemyFrames, (std::vector<int>{40, 80}));
    b.frames(40);
    Obj_Button_SonrakiDalga* button = nextWaveButton(b);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->active());
    EXPECT_EQ(button->islemobjesi, spare->ref());
    tapNextWave(b);
    b.frames(1);
    EXPECT_EQ(b.g()["dalga"].num(), 2);
    EXPECT_EQ(spare->karsilanandusman, 0);
    EXPECT_EQ(b.messages.back().text, "The attack is coming..");
    EXPECT_DOUBLE_EQ(b.g()["zorluk"].num(), 0.01) << "no difficulty rise";
}

} // namespace
} // namespace kv
