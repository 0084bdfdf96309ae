// The lightning and the nuclear attack end to end in the test battle room with its whole HUD: a
// crosshair held 200 px above the finger, launched with an enemy under it (one use less in the
// progress file) or cancelled without one, the strike flying from the bottom centre of the view, its
// damage, kills, loot and blasts; and, as the desktop draws them, the three placements, the strikes
// and the special unit at work.
#include "battle/enemy.h"
#include "battle/pickups.h"
#include "battle/powers.h"
#include "battle/special_unit.h"
#include "battle/strikes.h"
#include "battle/waves.h"
#include "core/balance.h"
#include "core/save.h"
#include "platform/headless/recording_canvas.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;
using test::standingEnemy;

constexpr double kPadY = 980;
constexpr double kLightningPad = 1400, kNuclearPad = 1535;
constexpr double kCanX = 212, kCanY = 236;

// A fight in its countdown (no enemies come) with five saved uses of each power at the given levels.
struct Strikes : BattleRoom {
    explicit Strikes(int lightningLevel = 1, int nuclearLevel = 1, bool effects = false, bool draw = false)
        : BattleRoom(level(effects, draw)) {
        for (const char* key : {"vovin1", "vovin2", "vovin3"})
            h.writeIni(kProgressFileName, "vovins", key, encodeNumber(5));
        h.writeIni(kProgressFileName, "vovins", "vovin2win", encodeNumber(lightningLevel));
        h.writeIni(kProgressFileName, "vovins", "vovin3win", encodeNumber(nuclearLevel));
        world().restartRoom();
        frames(2);
        messages.clear();
    }
    static BattleLevel level(bool effects, bool draw) {
        BattleLevel l = test::quietFight();
        l.effects = effects;
        l.draw = draw;
        return l;
    }
    double saved(const char* key) {
        const auto n = decodeNumber(h.readIni(kProgressFileName, "vovins", key));
        return n ? *n : -1;
    }
    // Presses a pad and holds its crosshair with the finger at (x, y), 200 px below the crosshair.
    void holdFingerAt(double padX, double x, double y) {
        h.press(padX, kPadY);
        frames(2);
        h.move(x, y);
        frames(2);
    }
    // Holds the crosshair of a pad with its centre at (x, y) and lets go.
    void strikeAt(double padX, double x, double y) {
        holdFingerAt(padX, x, y + 200);
        h.release();
        frames(1);
    }
    std::size_t blastParticles() {
        const ParticleSystem* s = world().particleSystem(battleEffects(world()).blasts);
        return s ? s->count() : 0;
    }
};

// ---- the crosshairs -----------------------------------------------------------------------------------

TEST(Lightning, ReleasedOverAnEnemyItSpendsAUseAndStrikesItFromTheBottomCentre) {
    Strikes b;
    Obj_Dusman1* e = standingEnemy(b, 900, 400);
    b.holdFingerAt(kLightningPad, 900, 620);
    Crosshair* c = b.world().first<Crosshair>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, 900);
    EXPECT_EQ(c->y, 420);
    EXPECT_EQ(c->image_alpha, 0.8);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.world().count<Crosshair>(), 0);
    EXPECT_EQ(b.saved("vovin2"), 4);
    EXPECT_EQ(b.saved("vovin3"), 5);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Special power used (Remaining : 4)"});
    EXPECT_EQ(b.messages.back().color, colors::consoleTurquoise);
    EXPECT_EQ(powerPadOf(b.world(), Power::Lightning)->miktar, 4);
    EXPECT_EQ(b.g()["veri_kullanilanozelguc"].num(), 1);
    for (const char* flag : {"surec_ozelguc", "pinchengel"}) EXPECT_EQ(b.g()[flag].num(), 0) << flag;

    auto* strike = b.world().first<Obj_Simsek>();
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->hedef, e->ref());
    EXPECT_EQ(strike->guc, 18);
    EXPECT_EQ(strike->xstart, 960);
    EXPECT_EQ(strike->ystart, 1080);
    ASSERT_TRUE(b.framesUntil([&] { return b.world().count<Obj_Simsek>() == 0; }, 60));
    EXPECT_EQ(e->can, 1e9 - 18) << "hurt once, and alive";
    EXPECT_EQ(b.h.timesPlayed(3), 1);
}

// A damaged file's fractional count offers one use and is spent to 0, never below.
TEST(Lightning, AFractionalCountOffersOneUseAndIsSpentToZero) {
    Strikes b;
    b.h.writeIni(kProgressFileName, "vovins", "vovin2", encodeNumber(0.5));
    b.world().restartRoom();
    b.frames(2);
    standingEnemy(b, 900, 400);
    b.strikeAt(kLightningPad, 900, 420);
    EXPECT_EQ(b.saved("vovin2"), 0);
    EXPECT_EQ(powerPadOf(b.world(), Power::Lightning)->miktar, 0);
}

TEST(Lightning, ReleasedWithNoEnemyUnderItCancelsSpendingNothingAndRemakesThePad) {
    Strikes b;
    standingEnemy(b, 900, 300); // 100 px above: its mask is clear of the square
    const std::string before = b.h.progressText();
    const std::uint64_t oldPad = powerPadOf(b.world(), Power::Lightning)->serial();
    b.strikeAt(kLightningPad, 900, 400);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.h.progressText(), before);
    EXPECT_EQ(b.world().count<Crosshair>() + b.world().count<Strike>(), 0);
    PowerPad* pad = powerPadOf(b.world(), Power::Lightning);
    EXPECT_NE(pad->serial(), oldPad);
    EXPECT_EQ(pad->miktar, 5);

    // A tap on the pad: the point 200 px above the finger has no enemy either.
    b.messages.clear();
    b.h.press(kLightningPad, kPadY);
    b.frames(1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.saved("vovin2"), 5);
}

TEST(Lightning, AGrazedEnemyLaunchesItAtTheEnemyNearestTheCentre) {
    Strikes b;
    Obj_Dusman1* grazed = standingEnemy(b, 900, 400 - 40 - 31); // its mask reaches 32 px up and down
    Obj_Dusman1* nearer = standingEnemy(b, 900 + 60, 400);
    ASSERT_TRUE(b.world().distanceToObject(*grazed, *nearer) > 0);
    b.strikeAt(kLightningPad, 900, 400);
    auto* strike = b.world().first<Obj_Simsek>();
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->hedef, nearer->ref());
}

TEST(Lightning, OverTheTrashCanItCancelsAndLeavesTheFileAndThePadAlone) {
    Strikes b;
    standingEnemy(b, kCanX, kCanY - 50); // under the crosshair, which is 50 px above the can's point
    const std::string before = b.h.progressText();
    const std::uint64_t oldPad = powerPadOf(b.world(), Power::Lightning)->serial();
    b.holdFingerAt(kLightningPad, kCanX, kCanY + 150);
    ASSERT_EQ(b.g()["ozelguc_iptal"].num(), 1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.h.progressText(), before);
    EXPECT_EQ(powerPadOf(b.world(), Power::Lightning)->serial(), oldPad);
    EXPECT_EQ(b.world().count<Crosshair>() + b.world().count<Strike>(), 0);
    EXPECT_EQ(b.g()["ozelguc_iptal"].num(), 0);
}

// A ground test left at 1 by the last unit held over forbidden ground keeps the crosshair waiting.
TEST(Lightning, AStaleForbiddenGroundFlagKeepsTheCrosshairWaiting) {
    Strikes b;
    standingEnemy(b, 900, 400);
    b.g()["yasakbolge"] = 1;
    b.strikeAt(kLightningPad, 900, 400);
    EXPECT_EQ(b.world().count<Crosshair>(), 1);
    EXPECT_EQ(b.saved("vovin2"), 5);
    b.g()["yasakbolge"] = 0;
    b.h.press(900, 600);
    b.frames(1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.saved("vovin2"), 4);
}

// ---- the strikes --------------------------------------------------------------------------------------

TEST(Lightning, AKillDropsLootWithTheThirdBlastSoundAndNoParticlesWithEffectsOff) {
    for (bool effects : {false, true}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        Strikes b(12, 1, effects);
        Obj_Dusman1* e = standingEnemy(b, 900, 400, 44.5);
        const InstanceRef ref = e->ref();
        b.strikeAt(kLightningPad, 900, 400);
        ASSERT_TRUE(b.framesUntil([&] { return b.world().count<Obj_Simsek>() == 0; }, 60));
        EXPECT_EQ(b.world().get(ref), nullptr) << "44 of the top level leave 0.5";
        EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 1);
        EXPECT_GE(b.world().count<Obj_Altindusur>(), 1);
        b.frames(1);
        EXPECT_EQ(b.h.timesPlayed(17), 1);
        EXPECT_EQ(b.blastParticles() > 0, effects);
        const ParticleSystem* layer = b.world().particleSystem(battleLayer(b.world(), BattleLayer::Strikes));
        EXPECT_EQ(layer && layer->count() > 0, effects) << "trail and impact";
    }
}

TEST(Lightning, AStrikeWhoseTargetIsGoneVanishesAndTheUseStaysSpent) {
    Strikes b;
    Obj_Dusman1* e = standingEnemy(b, 900, 400);
    b.strikeAt(kLightningPad, 900, 400);
    ASSERT_EQ(b.world().count<Obj_Simsek>(), 1);
    e->destroy();
    b.frames(2);
    EXPECT_EQ(b.world().count<Obj_Simsek>(), 0);
    EXPECT_EQ(b.saved("vovin2"), 4);
    EXPECT_EQ(b.g()["veri_kullanilanozelguc"].num(), 1);
}

TEST(Nuclear, KillsEveryEnemyInRangeWithABlastEachEvenWithEffectsOff) {
    Strikes b(1, 6);
    // The target, two more within the range of 137 around the hit, one just beyond it; the strong
    // one in range survives.
    Obj_Dusman1* target = standingEnemy(b, 900, 400, 50);
    Obj_Dusman1* left = standingEnemy(b, 800, 400, 71);
    Obj_Dusman1* below = standingEnemy(b, 900, 520, 60);
    Obj_Dusman1* strong = standingEnemy(b, 1000, 400);
    Obj_Dusman1* far = standingEnemy(b, 900, 800, 10);
    const InstanceRef refs[] = {target->ref(), left->ref(), below->ref()};
    b.holdFingerAt(kNuclearPad, 900, 600);
    auto* crosshair = b.world().first<Obj_Crosshair_natak>();
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->menzil, 137);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.saved("vovin3"), 4);
    auto* missile = b.world().first<Obj_Natak>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->guc, 71);
    EXPECT_EQ(missile->menzil, 137);
    ASSERT_TRUE(b.framesUntil([&] { return b.world().count<Obj_Natak>() == 0; }, 60));
    for (const InstanceRef& r : refs) EXPECT_EQ(b.world().get(r), nullptr);
    EXPECT_EQ(strong->can, 1e9 - 71);
    EXPECT_EQ(far->can, 10);
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 3);
    EXPECT_EQ(b.blastParticles(), 3u * (20 + 20 + 50 + 20));
    b.frames(1);
    EXPECT_EQ(b.h.timesPlayed(17), 1) << "one request a frame";
    // Each kill's loot falls where its enemy stood: gold 40 px right of and 40 px above it.
    int nearLeft = 0;
    b.world().each<Obj_Altindusur>([&](Obj_Altindusur& d) { nearLeft += d.xstart == 840 ? 1 : 0; });
    EXPECT_GE(nearLeft, 1);
}

// ---- as the desktop draws it ---------------------------------------------------------------------------

// A battle on a map room with the camera's HUD and five uses of each power.
struct MapBattle {
    explicit MapBattle(int language = 2) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        for (const char* key : {"vovin1", "vovin2", "vovin3"})
            h.writeIni(kProgressFileName, "vovins", key, encodeNumber(5));
        h.writeIni(kProgressFileName, "vovins", "vovin1win", encodeNumber(10));
        h.writeIni(kProgressFileName, "vovins", "vovin2win", encodeNumber(8));
        h.writeIni(kProgressFileName, "vovins", "vovin3win", encodeNumber(4));
        test::LevelGlobals level;
        level.paths = {5};
        level.effects = true;
        test::enterMap(h, 21, level);
    }
    Obj_Dusman1* enemyOnScreen(double x, double y) {
        const View& v = h.world().view();
        Obj_Dusman1* e = h.world().create<Obj_Dusman1>(v.x + x, v.y + y);
        e->pathEnd();
        e->x = v.x + x, e->y = v.y + y;
        e->can = e->defcan = 1e9;
        return e;
    }
    std::string shot(const std::string& name) {
        return test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
    }
    test::Harness h;
};

TEST(PowerScreens, ThePlacementsTheStrikesAndTheSpecialUnitAtWork) {
    MapBattle m;
    test::Harness& h = m.h;
    const std::string pads = m.shot("powers_pads");
    ASSERT_FALSE(pads.empty());
    const test::Picture padsPicture(pads);
    ASSERT_TRUE(padsPicture.loaded());
    EXPECT_GT(padsPicture.distinctColours(2), 10u);

    // The special unit held over free ground: its white disc and its validity bar.
    h.press(1265, 980);
    h.frames(5);
    h.move(500, 570);
    h.frames(3);
    ASSERT_EQ(h.globals().num("yasakbolge"), 0);
    const test::Picture held(m.shot("powers_special_unit_held"));
    ASSERT_TRUE(held.loaded());
    EXPECT_GT(held.count(500 - 150, 420 - 30, 500 + 150, 420 + 30,
                         [](const test::Rgb& c) { return c.brightness() > 300; }),
              1000)
        << "the disc lightens the ground";
    h.release();
    h.frames(1);
    m.enemyOnScreen(580, 500);
    h.frames(40);
    const test::Picture working(m.shot("powers_special_unit_working"));
    ASSERT_TRUE(working.loaded());
    EXPECT_GT(working.count(500 - 54, 420 - 65, 500 - 20, 420 - 55,
                            [](const test::Rgb& c) { return c.g > c.r + 40 && c.g > c.b; }),
              30)
        << "the green validity bar";

    // The lightning's crosshair over an enemy, then its strike in flight.
    m.enemyOnScreen(700, 250);
    h.press(1400, 980);
    h.frames(2);
    h.move(700, 450);
    h.frames(3);
    const test::Picture lightning(m.shot("powers_lightning_crosshair"));
    ASSERT_TRUE(lightning.loaded());
    EXPECT_GT(lightning.count(630, 180, 770, 320, [](const test::Rgb& c) { return c.b > c.r + 60; }), 200)
        << "the blue sight";
    h.release();
    h.frames(6);
    const test::Picture bolt(m.shot("powers_lightning_strike"));
    ASSERT_TRUE(bolt.loaded());
    h.frames(40);

    // The nuclear crosshair with its range and hint, then the missile.
    m.enemyOnScreen(1300, 420);
    h.press(1535, 980);
    h.frames(2);
    h.move(1300, 620);
    h.frames(3);
    const test::Picture nuclear(m.shot("powers_nuclear_crosshair"));
    ASSERT_TRUE(nuclear.loaded());
    EXPECT_GT(nuclear.count(400, 80, 1000, 120, [](const test::Rgb& c) { return c.brightness() > 600; }), 100)
        << "the hint in white letters";
    h.release();
    h.frames(8);
    const test::Picture missile(m.shot("powers_nuclear_strike"));
    ASSERT_TRUE(missile.loaded());
    h.frames(40);
    ASSERT_FALSE(m.shot("powers_after_the_strikes").empty());
}

// The texts of the powers in Turkish and Russian: the nuclear crosshair's hint and a use's line.
TEST(PowerScreens, TheNuclearHintAndTheUseLineInTurkishAndRussian) {
    for (const auto& [language, name] : {std::pair{1, "tr"}, std::pair{3, "ru"}}) {
        SCOPED_TRACE(name);
        MapBattle m(language);
        test::Harness& h = m.h;
        m.enemyOnScreen(1300, 420);
        h.press(1535, 980);
        h.frames(2);
        h.move(1300, 620);
        h.frames(3);
        const test::Picture nuclear(m.shot(std::string("powers_nuclear_crosshair_") + name));
        ASSERT_TRUE(nuclear.loaded());
        EXPECT_GT(nuclear.count(400, 80, 1000, 120, [](const test::Rgb& c) { return c.brightness() > 600; }),
                  100)
            << "the hint in white letters";
        h.release();
        h.frames(8);
        ASSERT_FALSE(m.shot(std::string("powers_nuclear_strike_") + name).empty());
    }
}

// Every level's picture of the three powers, as the pads and the field show them.
struct PictureBoard : Instance {
    void draw() override {
        const BalanceTables& b = balance(world());
        const View& v = world().view();
        for (int level = 1; level <= 12; ++level) {
            const double x = v.x + 100 + (level - 1) * 150;
            canvas().sprite(sprite(b.OzelBirim_Spr[level]), 0, x, v.y + 150);
            canvas().sprite(sprite(b.Simsek_Spr[level]), 0, x, v.y + 320);
            canvas().sprite(sprite(b.Simsek_Spr[level]), 0, x, v.y + 500, 0.8, 0.8, 90);
            if (level <= 6) canvas().sprite(sprite(b.Natak_Spr[level]), 0, x, v.y + 700);
        }
        canvas().sprite(sprite("Sr_crosshair_simsek"), 0, v.x + 1100, v.y + 720);
        canvas().sprite(sprite("Sr_crosshair_natak"), 3, v.x + 1300, v.y + 720);
        canvas().sprite(sprite("Sr_bar_ozelbirim"), 0, v.x + 1500, v.y + 720);
    }
};

TEST(PowerScreens, EveryLevelsPictureOfThePowers) {
    MapBattle m;
    m.h.game.kinds().add<PictureBoard>("PictureBoard");
    m.h.world().create(m.h.game.kinds().byName("PictureBoard"), 0, 0);
    m.h.frames(1);
    const test::Picture board(m.shot("powers_every_level"));
    ASSERT_TRUE(board.loaded());
    EXPECT_GT(board.distinctColours(2), 500u);
}

} // namespace
} // namespace kv
