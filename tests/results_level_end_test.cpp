// The level end: what a finished battle leaves in the progress file (the level's state, the star
// totals, the next level, the statistics, the metal), the leaderboards, the end sound, the result
// texts fading in with their pointers, and the interstitial 55 frames later. End to end through the
// headless world and the save files on disk.
#include "core/fader.h"
#include "results/level_end.h"
#include "tests/first_level.h"
#include "tests/results_level.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

const char* const kStatisticKeys[] = {"mzi-ehgd", "mzi-hm", "mzi-kogs",   "mzi-ta",
                                      "mzi-ky",   "mzi-os", "mzi-mangoal"};

Obj_Bolumsonu& controller(test::Harness& h) {
    auto* c = dynamic_cast<Obj_Bolumsonu*>(h.instance("Obj_Bolumsonu"));
    if (!c) throw std::runtime_error("no level-end controller in the room");
    return *c;
}

double saved(test::Harness& h, const std::string& section, const std::string& key) {
    return test::savedNumber(h, section, key).value_or(-1);
}

TEST(LevelEnd, WinningTheFirstLevelWithThreeStarsSavesTheResultUnlocksTheNextLevelAndPostsFiveScores) {
    test::Harness h(test::normalStart());
    test::saveNumber(h, "Kullanici", "Allinpow", 7);
    test::saveNumber(h, "Kullanici", "NSteel", 50);
    test::saveNumber(h, "Mzitats", "mzi-ehgd", 100);
    test::saveNumber(h, "Mzitats", "mzi-os", 9);
    test::EndedBattle battle;
    battle.kills = 12, battle.ammunition = 40, battle.powers = 2, battle.gold = 150, battle.metal = 4;
    test::enterLevelEnd(h, battle);

    EXPECT_EQ(saved(h, "Straiech", "G0_1"), 4);
    EXPECT_EQ(saved(h, "Grolls", "Grollinpow0"), 3);
    EXPECT_EQ(saved(h, "Kullanici", "Allinpow"), 7) << "the training mission's stars are not summed";
    EXPECT_EQ(saved(h, "Straiech", "G0_2"), 1) << "the next level opens";
    EXPECT_EQ(h.readIni(kProgressFileName, "Straiech", "G0_2"), "MQ==");
    const double statistics[] = {112, 40, 2, 150, 3, 10, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(saved(h, "Mzitats", kStatisticKeys[i]), statistics[i]) << kStatisticKeys[i];
    EXPECT_EQ(saved(h, "Kullanici", "NSteel"), 54);

    const std::vector<std::pair<std::string, double>> posted = {{"korvane.gorev.dusman", 112},
                                                                {"korvane.gorev.oyun", 10},
                                                                {"korvane.gorev.muhimmat", 40},
                                                                {"korvane.gorev.altin", 150},
                                                                {"korvane.gorev.ozelguc", 2}};
    ASSERT_EQ(h.platform.games.scores.size(), posted.size());
    for (std::size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(h.platform.games.scores[i].board, posted[i].first);
        EXPECT_EQ(h.platform.games.scores[i].score, posted[i].second);
    }

    Obj_Bolumsonu& end = controller(h);
    EXPECT_EQ(end.veri_basariorani, 100);
    EXPECT_EQ(end.gosterge_toplananmetal, 4);
    EXPECT_EQ(h.globals()["xp_eklenen"].num(), 73) << "3 + 8 + 50 + 12";
    EXPECT_EQ(end.rows[0].value, " %100");
    EXPECT_EQ(end.rows[1].value, " 12");
    EXPECT_EQ(end.rows[2].value, " 40");
    EXPECT_EQ(end.verdict, "Mission completed successfully");

    // The end sound follows a stop of every sound; the interstitial comes 55 frames after the start.
    h.frames(1);
    const std::vector<std::string>& log = h.platform.audio.log;
    const auto stop = std::find(log.rbegin(), log.rend(), "stopAll");
    ASSERT_NE(stop, log.rbegin()) << "a sound follows the stop";
    EXPECT_EQ(*(stop - 1), "play 20 5") << "victory";
    const auto shows = [&] {
        return std::count(h.platform.ads.requests.begin(), h.platform.ads.requests.end(), "show");
    };
    h.frames(53);
    EXPECT_EQ(shows(), 0);
    h.frames(1);
    EXPECT_EQ(shows(), 1);
    h.frames(100);
    EXPECT_EQ(shows(), 1) << "once";
}

// Saved state, stars and mission: the level keeps its best result, the mission total the sum of
// the best stars, "Allinpow" the sum of missions 1 to 3, and the next level opens on a first star.
TEST(LevelEnd, TheLevelKeepsItsBestResultAndTheNextLevelOpensOnlyOnAFirstStar) {
    struct Case {
        const char* what;
        test::EndedBattle battle;
        double oldState, oldTotal, oldNext; // -1: missing
        double state, total, next, allinpow;
    };
    test::EndedBattle lost;
    lost.stars = 0;
    test::EndedBattle firstStar;
    firstStar.stars = 1, firstStar.mission = 1, firstStar.level = 3;
    firstStar.section = "Halloens", firstStar.key = "As_3", firstStar.starKey = "Grollinpow1",
    firstStar.nextKey = "As_4";
    test::EndedBattle twoStars = firstStar;
    twoStars.stars = 2;
    test::EndedBattle lastLevel = firstStar;
    lastLevel.key = "As_32", lastLevel.nextKey = "";
    const Case cases[] = {
        {"a loss on an open level", lost, 1, 5, 0, 1, 5, 0, 4},
        {"a first star in mission 1", firstStar, 1, 5, 0, 2, 6, 1, 8},
        {"a first star with the next level missing", firstStar, 1, 5, -1, 2, 6, 1, 8},
        {"a first star when the next level already has stars", firstStar, 1, 5, 3, 2, 6, 3, 8},
        {"two stars after three", twoStars, 4, 5, 1, 4, 5, 1, 7},
        {"two stars after one", twoStars, 2, 5, 1, 3, 6, 1, 8},
        {"a first star on a mission's last level", lastLevel, 1, 5, -1, 2, 6, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(test::normalStart());
        const test::EndedBattle& b = c.battle;
        test::saveNumber(h, "Grolls", "Grollinpow0", 30);
        test::saveNumber(h, b.section, b.key, c.oldState);
        test::saveNumber(h, "Grolls", b.starKey, c.oldTotal);
        const std::string next = b.nextKey.empty() ? "As_33" : b.nextKey;
        if (c.oldNext >= 0) test::saveNumber(h, b.section, next, c.oldNext);
        test::saveNumber(h, "Grolls", b.starKey == "Grollinpow1" ? "Grollinpow2" : "Grollinpow1", 2);
        test::saveNumber(h, "Kullanici", "Allinpow", 4);
        test::enterLevelEnd(h, b);
        EXPECT_EQ(saved(h, b.section, b.key), c.state);
        EXPECT_EQ(saved(h, "Grolls", b.starKey), c.total);
        EXPECT_EQ(saved(h, b.section, next), c.next);
        EXPECT_EQ(saved(h, "Kullanici", "Allinpow"), c.allinpow);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-os"), 1) << "every battle counts";
        EXPECT_EQ(saved(h, "Mzitats", "mzi-ky"), b.stars);
        EXPECT_EQ(controller(h).veri_basariorani, b.stars == 0 ? 0 : b.stars == 1 ? 25 : 50);
    }
}

TEST(LevelEnd, ALostBattlePlaysTheDefeatAndSaysTryAgain) {
    test::Harness h(test::normalStart());
    test::EndedBattle battle;
    battle.stars = 0;
    test::enterLevelEnd(h, battle);
    h.frames(1);
    EXPECT_EQ(h.platform.audio.log.back(), "play 19 5");
    EXPECT_EQ(controller(h).verdict, "Try again with\na better strategy");
    EXPECT_EQ(controller(h).rows[0].value, " %0");
    EXPECT_EQ(saved(h, "Straiech", "G0_2"), -1) << "nothing unlocked";
}

// The magnet's gold counts only while the magnet was in use; metal is added only when there is some;
// without the games service nothing is posted but everything is saved.
TEST(LevelEnd, MagnetGoldMetalAndAnAbsentGamesService) {
    struct Case {
        const char* what;
        bool magnet;
        double metal;
        bool gamesService;
        double mangoal, nsteel;
        std::size_t posts;
    };
    const Case cases[] = {
        {"magnet, metal", true, 6, true, 20 + 75, 56, 5},
        {"no magnet, gold gathered all the same", false, 6, true, 20, 56, 5},
        {"no metal, no games service", true, 0, false, 95, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(test::normalStart());
        test::saveNumber(h, "Mzitats", "mzi-mangoal", 20);
        test::saveNumber(h, "Kullanici", "NSteel", 50);
        h.platform.games.setAvailable(c.gamesService);
        test::EndedBattle battle;
        battle.magnet = c.magnet, battle.magnetGold = 75, battle.metal = c.metal;
        test::enterLevelEnd(h, battle);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-mangoal"), c.mangoal);
        EXPECT_EQ(saved(h, "Kullanici", "NSteel"), c.nsteel);
        EXPECT_EQ(h.platform.games.scores.size(), c.posts);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-os"), 1);
        EXPECT_EQ(saved(h, "Straiech", "G0_1"), 4);
    }
}

TEST(LevelEnd, TheAwardIsRoundedToTheNearestWholeNumber) {
    EXPECT_EQ(experienceAward(12, 40, 150, 4), 73);
    EXPECT_EQ(experienceAward(1, 1, 0, 0), 0);   // 0.45
    EXPECT_EQ(experienceAward(2, 0, 0, 0), 1);   // 0.5
    EXPECT_EQ(experienceAward(3, 3, 25, 0), 10); // 0.75 + 0.6 + 8.33
    EXPECT_EQ(successRate(3), 100);
}

// The rows fade in at their own speeds; the pointers slide one after the other; what is drawn stands
// where the layout puts it.
TEST(LevelEnd, TheResultTextsFadeInAndThePointersSlideOneAfterTheOther) {
    test::Harness h(test::normalStart());
    test::EndedBattle battle;
    battle.stars = 2, battle.kills = 30, battle.ammunition = 200;
    test::enterLevelEnd(h, battle);
    Obj_Bolumsonu& end = controller(h);
    EXPECT_EQ(end.rows[0].alpha, 0);
    EXPECT_EQ(end.verdictAlpha, 0);
    h.frames(10);
    EXPECT_DOUBLE_EQ(end.rows[0].alpha, 1);
    EXPECT_NEAR(end.rows[1].alpha, 0.08, 1e-9);
    EXPECT_NEAR(end.rows[2].alpha, 0.07, 1e-9);
    EXPECT_NEAR(end.verdictAlpha, 0.06, 1e-9);
    h.frames(4);
    EXPECT_EQ(end.rows[0].pointer, 560) << "14 frames of 40 px";
    EXPECT_EQ(end.rows[1].pointer, 0);
    h.frames(1);
    EXPECT_EQ(end.rows[1].pointer, 40) << "pointer 2 starts when pointer 1 is found at its end";
    h.frames(13);
    EXPECT_EQ(end.rows[1].pointer, 560);
    EXPECT_EQ(end.rows[2].pointer, 0);
    h.frames(15);
    EXPECT_EQ(end.rows[2].pointer, 560);
    h.frames(200);
    EXPECT_EQ(end.verdictAlpha, 1);
    EXPECT_EQ(end.rows[2].pointer, 560) << "and there they stay";

    h.setDrawing(true);
    h.frames(1);
    const auto* label = h.canvas.findText("Destroyed enemy");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->extent.x1, 180, 0.5);
    EXPECT_NEAR(label->extent.y1, 495, 0.5);
    const auto* value = h.canvas.findText(" 200");
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(value->extent.x1, 780, 0.5);
    EXPECT_NEAR(value->extent.y1, 565, 0.5);
    const auto* verdict = h.canvas.findText("Mission accomplished!");
    ASSERT_NE(verdict, nullptr);
    EXPECT_NEAR((verdict->extent.x1 + verdict->extent.x2) / 2, 1500, 0.5);
    EXPECT_NEAR(verdict->extent.y1, 425, 0.5);
    EXPECT_EQ(h.canvas.countSprite("Spr_Degerucgeni"), 3);
}

// The first level played from its card: ten tanks bought at their pad and dragged beside the road
// win it with three stars, and the level end writes the result.
TEST(LevelEndPlayed, TheFirstLevelWonFromItsCardIsSavedWithThreeStarsAndOpensTheSecond) {
    test::Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(h));
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(test::placeTheTanksThatWinIt(h));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumsonu, 8000));
    ASSERT_EQ(h.globals()["yildiz"].num(), 3);
    EXPECT_EQ(saved(h, "Straiech", "G0_1"), 4);
    EXPECT_EQ(saved(h, "Grolls", "Grollinpow0"), 3);
    EXPECT_EQ(saved(h, "Straiech", "G0_2"), 1);
    EXPECT_EQ(saved(h, "Mzitats", "mzi-os"), 1);
    EXPECT_EQ(saved(h, "Mzitats", "mzi-ehgd"), 3);
    EXPECT_EQ(saved(h, "Mzitats", "mzi-ky"), 3);
    EXPECT_EQ(saved(h, "Mzitats", "mzi-hm"), h.globals()["veri_harcanilanmuhimmat"].num());
    EXPECT_GT(saved(h, "Mzitats", "mzi-hm"), 0);
    EXPECT_EQ(h.platform.games.scores.size(), 5u);
    h.frames(1);
    EXPECT_GT(saved(h, "Kullanici", "lollucal1"), 10) << "the award is added";
}

// Leaving before the 55th frame shows no interstitial.
TEST(LevelEnd, LeavingTheRoomEarlyShowsNoInterstitial) {
    test::Harness h(test::normalStart());
    test::enterLevelEnd(h, test::EndedBattle{});
    h.frames(20);
    h.enterRoomNow(room::Rm_Gorevler);
    h.frames(60);
    EXPECT_EQ(std::count(h.platform.ads.requests.begin(), h.platform.ads.requests.end(), "show"), 0);
}

// ---- one replacement of the progress file ----

// A game in the middle of mission 1 won on "As_3" with three stars: every group of the level end
// writes (the level and the mission's total, "Allinpow", the next level, the statistics, the metal)
// and the award raises the player a level.
void midMissionWin(test::Harness& h) {
    test::saveNumber(h, "Halloens", "As_3", 1);
    test::saveNumber(h, "Halloens", "As_4", 0);
    test::saveNumber(h, "Grolls", "Grollinpow1", 6);
    test::saveNumber(h, "Kullanici", "Allinpow", 6);
    test::saveNumber(h, "Kullanici", "NSteel", 50);
    test::saveNumber(h, "Kullanici", "agrar", 2);
    test::saveNumber(h, "Kullanici", "lollucal1", 190);
    test::saveNumber(h, "Kullanici", "lollucal2", 200);
    test::EndedBattle b;
    b.mission = 1, b.level = 3, b.section = "Halloens", b.key = "As_3", b.starKey = "Grollinpow1",
    b.nextKey = "As_4";
    b.kills = 40, b.ammunition = 100, b.gold = 150, b.metal = 4;
    test::setEndedBattle(h.globals(), b);
}

// A save that an older game, killed in the middle of its level end, left with a won level and the
// next one still locked: the next win opens it; a loss opens nothing.
TEST(LevelEndCutOff, ANextLevelLeftLockedAfterAWinOpensOnTheNextWin) {
    struct Case {
        const char* what;
        double oldState;
        int stars;
        double oldNext, next; // -1: missing
    };
    const Case cases[] = {
        {"one star again", 2, 1, 0, 1},
        {"two stars after three, the next key missing", 4, 2, -1, 1},
        {"a loss", 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(test::normalStart());
        test::saveNumber(h, "Halloens", "As_3", c.oldState);
        if (c.oldNext >= 0) test::saveNumber(h, "Halloens", "As_4", c.oldNext);
        test::EndedBattle b;
        b.stars = c.stars, b.mission = 1, b.level = 3, b.section = "Halloens", b.key = "As_3",
        b.starKey = "Grollinpow1", b.nextKey = "As_4";
        test::enterLevelEnd(h, b);
        EXPECT_EQ(saved(h, "Halloens", "As_4"), c.next);
        EXPECT_EQ(saved(h, "Halloens", "As_3"), c.oldState) << "the best result stays";
    }
}

// Cut off at any replacement of a file, by a kill or a refused write, the level end leaves the
// progress file as it was or as the whole level end makes it, never a part of it.
TEST(LevelEndCutOff, AKillOrARefusalAtAnyWriteLeavesTheOldFileOrTheWholeNewOne) {
    const test::EndOnFailingStore whole =
        test::expectWholeOrNothingAtEveryWrite(midMissionWin, room::Rm_Bolumsonu);
    EXPECT_EQ(test::savedNumberIn(whole.after, "Halloens", "As_4").value_or(-1), 1);
    EXPECT_EQ(test::savedNumberIn(whole.after, "Kullanici", "agrar").value_or(-1), 3);
    EXPECT_EQ(whole.writes, 1) << "the level end is one replacement of the progress file";
}

// The progress file a level end leaves is the one it has always left, byte for byte: keys that
// were missing come in the same places, in the same order.
TEST(LevelEndCutOff, TheFileAfterTheLevelEndIsTheSameTextAsEver) {
    test::Harness h(test::normalStart());
    h.frames(1);
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(50));
    h.writeIni(kProgressFileName, "Halloens", "As_3", encodeNumber(1));
    h.writeIni(kProgressFileName, "Mzitats", "mzi-os", encodeNumber(9));
    test::EndedBattle b;
    b.stars = 2, b.mission = 1, b.level = 3, b.section = "Halloens", b.key = "As_3",
    b.starKey = "Grollinpow1", b.nextKey = "As_4";
    b.kills = 400, b.ammunition = 10, b.metal = 2;
    test::enterLevelEnd(h, b);
    h.frames(3);
    // Missing keys go after the last key of their section, missing sections at the end.
    EXPECT_EQ(h.progressText(),
              "[Kullanici]\nNSteel=NTI=\nAllinpow=Mg==\nagrar=MQ==\nlollucal1=MA==\n"
              "lollucal2=MjAw\nlollubarspd=MS4z\n"
              "[Halloens]\nAs_3=Mw==\nAs_4=MQ==\n"
              "[Mzitats]\nmzi-os=MTA=\nmzi-ehgd=NDAw\nmzi-hm=MTA=\nmzi-kogs=MA==\nmzi-ta=MA==\n"
              "mzi-ky=Mg==\nmzi-mangoal=MA==\n"
              "[Grolls]\nGrollinpow1=Mg==\n");
}

} // namespace
} // namespace kv
