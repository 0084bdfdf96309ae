// The endless end screen: an endless run ended by the battle's end button saves the seven
// statistics, posts six scores and leaves every level state alone; the stars of the run, not the
// star slot's 3, reach the statistics, the sound and the success rate; the chain rising into place;
// the two buttons by touch; screenshots of the end of the reveal in every language. End to end
// through the headless world and the save files on disk.
#include "battle/pause.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/base64.h"
#include "results/endless_end.h"
#include "results/experience.h"
#include "tests/battle_fixture.h"
#include "tests/results_level.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

const char* const kStatisticKeys[] = {"mzi-ehgd", "mzi-hm", "mzi-kogs",   "mzi-ta",
                                      "mzi-ky",   "mzi-os", "mzi-mangoal"};
const char* const kBoards[] = {"korvane.sonsuzluk.dusman",   "korvane.sonsuzluk.oyun",
                               "korvane.sonsuzluk.muhimmat", "korvane.sonsuzluk.yildiz",
                               "korvane.sonsuzluk.altin",    "korvane.sonsuzluk.ozelguc"};
constexpr int kRevealFrames = 200; // the chain and the text fades are over

double saved(test::Harness& h, const std::string& section, const std::string& key) {
    return test::savedNumber(h, section, key).value_or(-1);
}

// Every "section/key = value" of the progress file but those an endless end may change: the
// statistics, the metal and the experience bar's four keys.
std::map<std::string, std::string> untouchable(test::Harness& h) {
    const std::set<std::string> mayChange = {"Kullanici/NSteel", "Kullanici/agrar", "Kullanici/lollucal1",
                                             "Kullanici/lollucal2", "Kullanici/lollubarspd"};
    std::map<std::string, std::string> entries;
    std::istringstream in(h.progressText());
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || section == "Mzitats") continue;
        const std::string key = section + "/" + line.substr(0, line.find_last_not_of(" ", eq - 1) + 1);
        if (!mayChange.count(key)) entries[key] = line.substr(eq + 1);
    }
    return entries;
}

Obj_Modsonu& controller(test::Harness& h) {
    auto* c = dynamic_cast<Obj_Modsonu*>(h.instance("Obj_Modsonu"));
    if (!c) throw std::runtime_error("no endless end controller in the room");
    return *c;
}

// The sound requested right after the end stopped every sound.
std::string endSound(test::Harness& h) {
    const std::vector<std::string>& log = h.platform.audio.log;
    const auto stop = std::find(log.rbegin(), log.rend(), "stopAll");
    return stop == log.rbegin() || stop == log.rend() ? "" : *(stop - 1);
}

// The endless end entered straight after a run's globals, in a language.
struct EndlessEnd {
    explicit EndlessEnd(int stars, int language = 2, int wave = 7) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        test::EndedBattle run;
        run.stars = stars;
        run.kills = 41, run.ammunition = 130, run.powers = 1, run.gold = 300, run.magnetGold = 75;
        run.magnet = true; // always in use in an endless run
        test::setEndedBattle(h.globals(), run);
        h.globals()["oyunmodu_sonsuzluk"] = 1;
        h.globals()["dalga"] = wave;
        h.enterRoomNow(room::Rm_Modsonu);
    }
    template <class T> T* piece(const std::string& kind) { return dynamic_cast<T*>(h.instance(kind)); }
    test::Harness h;
};

// The whole way: a run of the battle whose base has half its health left is ended at wave 3 by the
// end button beside the pause button; the endless end saves and posts the run's two stars, though its star
// slot then says 3.
TEST(EndlessEnd, ARunEndedFromWaveThreeSavesSevenStatisticsPostsSixScoresAndTouchesNoLevel) {
    test::BattleLevel l = test::quietFight();
    l.endless = true;
    l.magnet = true;
    test::BattleRoom b(l);
    test::Harness& h = b.h;
    test::saveNumber(h, "Straiech", "G0_1", 4);
    test::saveNumber(h, "Halloens", "As_3", 2);
    test::saveNumber(h, "Halloens", "As_4", 0);
    test::saveNumber(h, "Grolls", "Grollinpow1", 9);
    test::saveNumber(h, "Kullanici", "Allinpow", 9);
    test::saveNumber(h, "Kullanici", "NSteel", 50);
    test::saveNumber(h, "Mzitats", "mzi-ky", 20);
    test::saveNumber(h, "Mzitats", "mzi-os", 4);
    test::saveNumber(h, "Mzitats", "mzi-mangoal", 100);
    const std::map<std::string, std::string> before = untouchable(h);
    double old[7];
    for (int i = 0; i < 7; ++i) old[i] = std::max(0.0, saved(h, "Mzitats", kStatisticKeys[i]));

    Globals& g = b.g();
    g["veri_oldurulendusman"] = 41;
    g["veri_harcanilanmuhimmat"] = 130;
    g["veri_kullanilanozelguc"] = 1;
    g["veri_toplananaltin"] = 300;
    g["veri_toplananmetal"] = 6;
    g["manyetikaltin"] = 75;
    b.world().health = 50;
    g["dalga"] = 3;
    h.frames(1);
    h.platform.dialogs.queueAnswer(true);
    h.tap(205, 80); // the end button
    ASSERT_EQ(h.platform.dialogs.questions.size(), 1u);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Modsonu, 60));

    const double grown[7] = {41, 130, 1, 300, 2, 1, 75};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(saved(h, "Mzitats", kStatisticKeys[i]), old[i] + grown[i]) << kStatisticKeys[i];
    EXPECT_EQ(saved(h, "Kullanici", "NSteel"), 56);
    EXPECT_EQ(untouchable(h), before) << "no level state, mission total or \"Allinpow\" is written";

    const double posted[6] = {old[0] + 41, old[5] + 1, old[1] + 130, old[4] + 2, old[3] + 300, old[2] + 1};
    ASSERT_EQ(h.platform.games.scores.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h.platform.games.scores[i].board, kBoards[i]);
        EXPECT_EQ(h.platform.games.scores[i].score, posted[i]) << kBoards[i];
    }

    Obj_Modsonu& end = controller(h);
    h.frames(1); // the sound controller takes the request
    EXPECT_EQ(endSound(h), "play 20 5");
    EXPECT_EQ(end.veri_basariorani, 50) << "the run's two stars";
    EXPECT_EQ(end.rows[0].value, " %50");
    EXPECT_EQ(end.rows[1].value, " 41");
    EXPECT_EQ(end.rows[2].value, " 3") << "the wave reached";
    EXPECT_EQ(h.globals()["yildiz"].num(), 3) << "the star slot has set it";
    EXPECT_EQ(h.globals()["xp_eklenen"].num(), 10 + 26 + 100 + 18);

    h.frames(kRevealFrames);
    EXPECT_EQ(saved(h, "Mzitats", "mzi-ky"), old[4] + 2) << "saved once";
    auto* star3 = dynamic_cast<EndStar*>(h.instance("Obj_ModYildiz_3"));
    ASSERT_NE(star3, nullptr);
    EXPECT_EQ(star3->y, star3->params().startY) << "the third star was not earned";
}

// The stars the run left, whatever the slot writes: the end sound, the success rate and the stars
// added and posted; a run without metal leaves "NSteel" alone; the wave is shown, never saved.
TEST(EndlessEnd, TheRunsStarsDecideTheSoundTheRateAndTheSavedStars) {
    struct Case {
        int stars;
        const char* sound;
        double rate;
    };
    for (const Case& c : {Case{0, "play 19 5", 0}, Case{1, "play 20 5", 25}, Case{2, "play 20 5", 50},
                          Case{3, "play 20 5", 100}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        EndlessEnd s(c.stars, 2, 12);
        test::Harness& h = s.h;
        h.frames(1);
        EXPECT_EQ(endSound(h), c.sound);
        EXPECT_EQ(controller(h).veri_basariorani, c.rate);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-ky"), c.stars);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-os"), 1);
        EXPECT_EQ(saved(h, "Mzitats", "mzi-mangoal"), 75);
        ASSERT_EQ(h.platform.games.scores.size(), 6u);
        EXPECT_EQ(h.platform.games.scores[3].score, c.stars);
        EXPECT_FALSE(h.iniHas(kProgressFileName, "Kullanici", "NSteel")) << "no metal, no write";
        EXPECT_EQ(controller(h).rows[2].value, " 12");
        EXPECT_EQ(h.progressText().find(encodeNumber(12)), std::string::npos) << "the wave is not saved";
        EXPECT_EQ(controller(h).gosterge_toplananmetal, 0);
    }
}

TEST(EndlessEnd, WithoutTheGamesServiceEverythingIsSavedAndNothingPostedAndTheAdComesOnce) {
    test::Harness h(test::normalStart());
    h.frames(1);
    h.platform.games.setAvailable(false);
    test::EndedBattle run;
    run.stars = 1;
    run.kills = 8;
    test::setEndedBattle(h.globals(), run);
    h.globals()["dalga"] = 4;
    h.enterRoomNow(room::Rm_Modsonu);
    EXPECT_TRUE(h.platform.games.scores.empty());
    EXPECT_EQ(saved(h, "Mzitats", "mzi-ehgd"), 8);
    const auto shows = [&] {
        return std::count(h.platform.ads.requests.begin(), h.platform.ads.requests.end(), "show");
    };
    h.frames(54);
    EXPECT_EQ(shows(), 0);
    h.frames(1);
    EXPECT_EQ(shows(), 1) << "55 frames after the creation";
    h.frames(100);
    EXPECT_EQ(shows(), 1);
}

// The chain, moving up: the slot rises until its y is below 648, each earned star follows the one
// before it into its cradle, unearned ones stay below the screen; panel 1 opens after the slot,
// panels 2 and 3 after it, the title panel stopping on frame 13; the buttons grow in one after the
// other; the experience bar shows once panel 2 has opened.
TEST(EndlessEndReveal, ThePiecesRiseIntoPlaceOneAfterAnotherAndOnlyEarnedStarsMove) {
    for (const int stars : {0, 2, 3}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        EndlessEnd s(stars);
        auto* slot = s.piece<RevealPiece>("Obj_YildizYuvasi_mod");
        auto* panel1 = s.piece<EndPanel>("Obj_ModsonuPanel");
        auto* panel2 = s.piece<EndPanel>("Obj_ModsonuPanel_2");
        auto* title = s.piece<EndPanel>("Obj_ModsonuPanel_3");
        auto* mainMenu = s.piece<EndButton>("Obj_Button_AnaMenu_Sonsuzluk");
        auto* again = s.piece<EndButton>("Obj_Button_YenidenOyna_Sonsuzuk");
        ASSERT_TRUE(slot && panel1 && panel2 && title && mainMenu && again);
        EndStar* star[3];
        for (int i = 0; i < 3; ++i) {
            star[i] = s.piece<EndStar>("Obj_ModYildiz_" + std::to_string(i + 1));
            ASSERT_NE(star[i], nullptr);
            EXPECT_EQ(star[i]->kayacak, i < stars ? 1 : 0) << "judged before the slot said 3";
        }
        int frames = 0;
        while (!slot->yerlestirildi && frames < 100) {
            const double y = slot->y;
            s.h.frames(1), ++frames;
            EXPECT_TRUE(slot->yerlestirildi || slot->y == y - 40);
            if (slot->yerlestirildi) break;
            EXPECT_EQ(panel1->image_index, 0) << "panel 1 waits for the slot";
            EXPECT_EQ(star[0]->y, star[0]->params().startY) << "star 1 waits for the slot";
        }
        EXPECT_EQ(slot->y, 640);
        EXPECT_TRUE(s.h.framesUntil([&] { return again->yerlestirildi == 1; }, 200));
        EXPECT_EQ(mainMenu->yerlestirildi, 1);
        EXPECT_EQ(panel1->gizli, 0);
        EXPECT_GE(panel2->image_index, 19);
        EXPECT_DOUBLE_EQ(title->image_index, 13.5);
        s.h.frames(40);
        const double cradles[3] = {650, 620, 650};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(star[i]->y, i < stars ? cradles[i] : star[i]->params().startY) << "star " << i + 1;
        EXPECT_TRUE(panelHasOpened(s.h.world(), "Obj_ModsonuPanel_2"));
    }
}

// The main-menu button leads to the modes screen; the play-again button shrinks and grows back
// under the finger but starts nothing and asks for no room.
TEST(EndlessEndButtons, MainMenuLeadsToTheModesScreenAndPlayAgainOnlyShrinksUnderTheFinger) {
    EndlessEnd s(2);
    test::Harness& h = s.h;
    h.frames(kRevealFrames);
    const auto fader = [&] { return h.world().first<Obj_odakontrol>(); };
    ASSERT_NE(fader(), nullptr);
    ASSERT_EQ(fader()->gec, 0);

    auto* again = s.piece<EndButton>("Obj_Button_YenidenOyna_Sonsuzuk");
    h.press(600, 920);
    h.frames(3);
    EXPECT_EQ(again->press.bas, 1);
    EXPECT_NEAR(again->image_xscale, 0.9, 1e-9);
    h.release();
    h.frames(3);
    EXPECT_EQ(again->press.bas, 0);
    EXPECT_GT(again->image_xscale, 0.9);
    h.frames(60);
    EXPECT_EQ(h.room(), room::Rm_Modsonu) << "play again does nothing";
    EXPECT_EQ(fader()->gec, 0) << "and asks for no room";
    EXPECT_EQ(h.count("Obj_Kontrol_Dalga"), 0);

    h.tap(400, 920);
    EXPECT_EQ(fader()->gec, 1);
    EXPECT_EQ(fader()->istenilenoda.integer(), room::Rm_Modlar);
}

TEST(EndlessEndShots, TheEndOfTheRevealInEveryLanguage) {
    const auto gold = [](const test::Rgb& c) { return c.r > 200 && c.g > 140 && c.b < 110; };
    const auto white = [](const test::Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    for (const int language : {1, 2, 3}) {
        const std::string name = std::string("endless_end_") + (language == 1   ? "tr"
                                                                : language == 2 ? "en"
                                                                                : "ru");
        SCOPED_TRACE(name);
        EndlessEnd s(2, language, 27);
        s.h.frames(kRevealFrames);
        const std::string path = test::saveScreenshot(s.h.world(), s.h.game.options().assetsDir, name);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        EXPECT_GT(picture.count(280, 600, 380, 700, gold), 2000) << "star 1";
        EXPECT_GT(picture.count(450, 570, 550, 670, gold), 2000) << "star 2";
        EXPECT_EQ(picture.count(620, 600, 720, 700, gold), 0) << "star 3";
        EXPECT_GT(picture.count(180, 290, 820, 370, white), 300) << "the title";
        EXPECT_GT(picture.count(1110, 300, 1640, 490, white), 1000) << "the result labels";
        EXPECT_GT(picture.count(1700, 300, 1890, 490, white), 300) << "the values";
        // The third row stands on the results panel's face, clear of its rim: the first light line
        // below the row's letters (the rim's inner edge) comes at least 12 px lower.
        s.h.setDrawing(true);
        s.h.frames(1);
        const headless::DrawCall* third =
            s.h.canvas.findText(s.h.game.strings().text(language, "modsonu_soltest_dydalga"));
        ASSERT_NE(third, nullptr);
        const int below = static_cast<int>(std::ceil(third->extent.y2));
        int rim = below;
        while (rim < 1080 && picture.at(1200, rim).brightness() < 200) ++rim;
        EXPECT_GE(rim - below, 12) << "the rim at y " << rim << ", the row's letters end at " << below;
    }
}

// ---- one replacement of the progress file ----

// A run ended with two stars, metal gathered, and an award that raises the player a level.
void endedRun(test::Harness& h) {
    test::saveNumber(h, "Kullanici", "NSteel", 50);
    test::saveNumber(h, "Kullanici", "agrar", 2);
    test::saveNumber(h, "Kullanici", "lollucal1", 190);
    test::saveNumber(h, "Kullanici", "lollucal2", 200);
    test::saveNumber(h, "Mzitats", "mzi-os", 4);
    test::EndedBattle run;
    run.stars = 2, run.kills = 41, run.ammunition = 130, run.gold = 300, run.metal = 6, run.magnetGold = 75;
    run.magnet = true;
    test::setEndedBattle(h.globals(), run);
    h.globals()["dalga"] = 9;
}

TEST(EndlessEndCutOff, AKillOrARefusalAtAnyWriteLeavesTheOldFileOrTheWholeNewOne) {
    const test::EndOnFailingStore whole = test::expectWholeOrNothingAtEveryWrite(endedRun, room::Rm_Modsonu);
    EXPECT_EQ(test::savedNumberIn(whole.after, "Mzitats", "mzi-os").value_or(-1), 5);
    EXPECT_EQ(test::savedNumberIn(whole.after, "Kullanici", "agrar").value_or(-1), 3);
    EXPECT_EQ(whole.writes, 1) << "the endless end is one replacement of the progress file";
}

// The progress file an endless end leaves is the one it has always left, byte for byte.
TEST(EndlessEndCutOff, TheFileAfterTheEndlessEndIsTheSameTextAsEver) {
    test::Harness h(test::normalStart());
    h.frames(1);
    h.writeIni(kProgressFileName, "Mzitats", "mzi-ehgd", encodeNumber(7));
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(50));
    test::EndedBattle run;
    run.stars = 1, run.kills = 400, run.metal = 2, run.magnet = true, run.magnetGold = 25;
    test::setEndedBattle(h.globals(), run);
    h.globals()["dalga"] = 5;
    h.enterRoomNow(room::Rm_Modsonu);
    h.frames(3);
    EXPECT_EQ(h.progressText(),
              "[Mzitats]\nmzi-ehgd=NDA3\nmzi-hm=MA==\nmzi-kogs=MA==\nmzi-ta=MA==\nmzi-ky=MQ==\n"
              "mzi-os=MQ==\nmzi-mangoal=MjU=\n"
              "[Kullanici]\nNSteel=NTI=\nagrar=MQ==\nlollucal1=MA==\nlollucal2=MjAw\n"
              "lollubarspd=MS4z\n");
}

} // namespace
} // namespace kv
