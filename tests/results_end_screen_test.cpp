// The level-end screen: the reveal chain (slot, earned stars, panels, buttons growing in), the
// share text piece by piece, the next-level button's states, and the four buttons by touch: the
// mission list, the share sheet, replay and next level through invisible cards and the level
// loader. Screenshots of the end of the reveal with 0, 2 and 3 stars in every language.
#include "core/fader.h"
#include "core/game.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/base64.h"
#include "results/end_screen.h"
#include "tests/battle_level.h"
#include "tests/first_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/script_run.h"
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

constexpr int kRevealFrames = 200; // the chain and the level end's text fades are over

// What a level start and its battle leave for the level end.
struct Ended {
    int stars = 3;
    int mission = 0;
    int level = 1;
    std::string section = "Straiech";
    std::string key = "G0_1";
    std::string card = "Obj_GK_G0_1";
    bool hasNext = true;
    std::string nextKey = "G0_2";
    std::string nextCard = "Obj_GK_G0_2";
    int kills = 3, hits = 17;
    std::string nickname = "";
};

void setEndedGlobals(test::Harness& h, const Ended& e) {
    test::LevelGlobals level;
    level.level = e.level;
    level.mission = e.section;
    level.missionNumber = e.mission;
    level.key = e.key;
    level.card = e.card;
    if (e.hasNext) {
        level.nextKey = e.nextKey;
        level.nextCard = e.nextCard;
    }
    test::setLevelGlobals(h.globals(), level);
    Globals& g = h.globals();
    g["yildiz"] = e.stars;
    g["veri_oldurulendusman"] = e.kills;
    g["veri_harcanilanmuhimmat"] = e.hits;
    g["istenilenharita"] = room::harita(1);
    g["nickname"] = e.nickname;
}

// The level-end room entered straight after a battle's globals, in a language.
struct EndScreen {
    explicit EndScreen(const Ended& e = {}, int language = 2) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        setEndedGlobals(h, e);
        h.enterRoomNow(room::Rm_Bolumsonu);
    }
    template <class T> T* piece(const std::string& kind) { return dynamic_cast<T*>(h.instance(kind)); }
    test::Harness h;
};

// The reveal, frame by frame: each piece moves only once the pieces it waits for have done their
// part, earned stars slide in one after another and unearned ones never move; with any number of
// stars the panels open and the buttons grow in.
TEST(EndScreenReveal, EachPieceWaitsForThePiecesBeforeItAndOnlyEarnedStarsSlideIn) {
    struct Case {
        int stars;
        bool slid[3];
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}},
                          Case{2, {true, true, false}}, Case{3, {true, true, true}}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        Ended e;
        e.stars = c.stars;
        EndScreen s(e);
        auto* slot = s.piece<Obj_YildizYuvasi>("Obj_YildizYuvasi");
        EndStar* stars[3] = {s.piece<EndStar>("Obj_Yildiz_1"), s.piece<EndStar>("Obj_Yildiz_2"),
                             s.piece<EndStar>("Obj_Yildiz_3")};
        EndPanel* panels[3] = {s.piece<EndPanel>("Obj_OyunsonuPanel"),
                               s.piece<EndPanel>("Obj_OyunsonuPanel_2"),
                               s.piece<EndPanel>("Obj_OyunsonuPanel_3")};
        EndButton* buttons[4] = {
            s.piece<EndButton>("Obj_Button_AnaMenu"), s.piece<EndButton>("Obj_Button_Paylas"),
            s.piece<EndButton>("Obj_Button_YenidenOyna"), s.piece<EndButton>("Obj_Button_SonrakiGorev")};
        ASSERT_TRUE(slot && stars[0] && stars[1] && stars[2] && panels[0] && panels[1] && panels[2]);
        for (EndButton* b : buttons) ASSERT_NE(b, nullptr);
        double startY[3];
        for (int i = 0; i < 3; ++i) startY[i] = stars[i]->y;
        EXPECT_EQ(panels[0]->gizli, 1);
        EXPECT_EQ(panels[0]->image_index, 0);

        for (int frame = 0; frame < kRevealFrames; ++frame) {
            // What moved in a frame was allowed to by the flags its step saw: those of the pieces it
            // waits for, which step before it, as they stand at the end of the frame.
            const double starY[3] = {stars[0]->y, stars[1]->y, stars[2]->y};
            const double panelFrame[3] = {panels[0]->image_index, panels[1]->image_index,
                                          panels[2]->image_index};
            const double scale[4] = {buttons[0]->image_xscale, buttons[1]->image_xscale,
                                     buttons[2]->image_xscale, buttons[3]->image_xscale};
            s.h.frames(1);
            const bool slotPlaced = slot->yerlestirildi == 1;
            const bool starPlaced[2] = {stars[0]->yerlestirildi == 1, stars[1]->yerlestirildi == 1};
            const bool panel1Shows = panels[0]->gizli == 0, panel1Placed = panels[0]->yerlestirildi == 1;
            const bool mainMenuPlaced = buttons[0]->yerlestirildi == 1;
            const bool starMayMove[3] = {slotPlaced, slotPlaced && starPlaced[0],
                                         slotPlaced && starPlaced[0] && starPlaced[1]};
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(stars[i]->y == starY[i] || starMayMove[i])
                    << "star " << i + 1 << ", frame " << frame;
            EXPECT_TRUE(panels[0]->image_index == panelFrame[0] || slotPlaced) << frame;
            for (int i = 1; i < 3; ++i)
                EXPECT_TRUE(panels[i]->image_index == panelFrame[i] || panel1Shows) << "panel " << i + 1;
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(buttons[i]->image_xscale == scale[i] || panel1Placed) << "button " << i;
            for (int i = 2; i < 4; ++i)
                EXPECT_TRUE(buttons[i]->image_xscale == scale[i] || mainMenuPlaced) << "button " << i;
        }

        EXPECT_EQ(slot->yerlestirildi, 1);
        EXPECT_EQ(slot->y, 250);
        const double restY[3] = {260, 230, 260};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars[i]->y, c.slid[i] ? restY[i] : startY[i]) << "star " << i + 1;
        EXPECT_EQ(stars[2]->yerlestirildi, 0) << "the last star sets no flag";
        const double lastFrame[3] = {19.5, 19.5, 19.8};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(panels[i]->image_index, lastFrame[i], 1e-9) << "panel " << i + 1;
            EXPECT_EQ(panels[i]->gizli, 0);
        }
        for (EndButton* b : buttons) {
            EXPECT_EQ(b->buyudu, 1);
            EXPECT_EQ(b->image_xscale, 1);
        }
        EXPECT_EQ(s.h.count("Bolumsonu_showxp"), 1) << "the level end makes its one bar";
    }
}

// A button takes no press while it grows in.
TEST(EndScreenReveal, AButtonTakesNoPressBeforeItHasGrownIn) {
    EndScreen s;
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.instance("Obj_Button_AnaMenu")->image_xscale > 0.5; }, 100));
    s.h.tap(1200, 880);
    s.h.frames(30);
    EXPECT_EQ(s.h.room(), room::Rm_Bolumsonu);
}

// The share text, built from the table's pieces with and without a nickname, in every language.
TEST(EndScreenShare, TheShareTextJoinsTheTablesPiecesWithAndWithoutANickname) {
    for (int language : {1, 2, 3})
        for (const std::string nickname : {"Komutan", ""}) {
            SCOPED_TRACE(std::to_string(language) + " '" + nickname + "'");
            Ended e;
            e.stars = 2;
            e.mission = 1;
            e.level = 7;
            e.kills = 42;
            e.hits = 130;
            e.nickname = nickname;
            EndScreen s(e, language);
            const StringTables& t = s.h.game.strings();
            const auto piece = [&](int n) {
                return t.text(language, "bolumsonu_paylas_" + std::to_string(n));
            };
            const std::string rate = "50"; // two stars
            const std::string want = nickname + " " + piece(1) + " " + "1" + "." + piece(2) + " " + "7" +
                                     "." + piece(3) + " " + "130" + " " + piece(4) + " " + "42" + " " +
                                     piece(5) + " %" + rate + " " + piece(6) + " " + piece(7) + " " +
                                     s.h.game.config().get("store_url");
            auto* share = s.piece<Obj_Button_Paylas>("Obj_Button_Paylas");
            ASSERT_NE(share, nullptr);
            EXPECT_EQ(share->paylasmetni, want);
            if (language == 2 && nickname.empty()) {
                EXPECT_EQ(share->paylasmetni.rfind(
                              " is playing Korvane! 1.task of 7.section 130 used ammunition to "
                              "neutralize 42 enemies and  %",
                              0),
                          0u)
                    << share->paylasmetni;
                EXPECT_NE(share->paylasmetni.find(" success rate #Join the adventure! https://"),
                          std::string::npos);
            }
            // A tap once it has grown in hands the text to the share sheet.
            s.h.frames(kRevealFrames);
            ASSERT_TRUE(s.h.tapInstance("Obj_Button_Paylas"));
            ASSERT_EQ(s.h.platform.share.texts.size(), 1u);
            EXPECT_EQ(s.h.platform.share.texts[0], want);
        }
}

// The next-level button: enabled by this result or a starred earlier one; absent after the last
// level of a mission; a disabled one shrinks under the finger but starts nothing.
TEST(EndScreenNextLevel, TheButtonIsEnabledByAStarNowOrBeforeAndAbsentWithoutANextLevel) {
    struct Case {
        const char* what;
        int stars;
        const char* saved; // the played level's saved state ("" missing)
        bool hasNext;
        int shown; // -1: no button
    };
    const Case cases[] = {
        {"a star now", 1, "1", true, 1},
        {"no star now or before", 0, "1", true, 0},
        {"a star before", 0, "3", true, 1},
        {"missing state, no star", 0, "", true, 0},
        {"the mission's last level", 3, "4", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Harness h(test::normalStart());
        h.frames(1);
        if (*c.saved) h.writeIni(kProgressFileName, "Straiech", "G0_1", base64Encode(c.saved));
        Ended e;
        e.stars = c.stars;
        e.hasNext = c.hasNext;
        setEndedGlobals(h, e);
        h.enterRoomNow(room::Rm_Bolumsonu);
        auto* next = dynamic_cast<Obj_Button_SonrakiGorev*>(h.instance("Obj_Button_SonrakiGorev"));
        if (c.shown < 0) {
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->image_index, c.shown);
        EXPECT_EQ(next->etkin, c.shown);
        if (c.shown) continue;
        h.frames(kRevealFrames);
        EXPECT_EQ(next->image_index, 0) << "the frame does not animate";
        h.press(1800, 880);
        h.frames(3);
        EXPECT_LT(next->image_xscale, 1) << "it still shrinks under the finger";
        h.release();
        h.frames(20);
        EXPECT_EQ(h.count("Obj_GK_G0_2"), 0);
        EXPECT_EQ(h.room(), room::Rm_Bolumsonu);
    }
}

// The buttons by touch: the mission list; replay starts the same level through the loader.
TEST(EndScreenButtons, TheMissionListButtonLeadsToTheMissionList) {
    EndScreen s;
    s.h.frames(kRevealFrames);
    ASSERT_TRUE(s.h.tapInstance("Obj_Button_AnaMenu"));
    EXPECT_TRUE(s.h.framesUntilRoom(room::Rm_Gorevler, 30));
}

TEST(EndScreenButtons, ReplayAfterALossStartsTheSameLevelThroughTheLoaderWithZeroedCounters) {
    test::Harness h(test::normalStart());
    h.frames(1);
    h.writeIni(kProgressFileName, "Straiech", "G0_2", base64Encode("1"));
    Ended e;
    e.stars = 0;
    e.level = 2;
    e.key = "G0_2";
    e.card = "Obj_GK_G0_2";
    e.nextKey = "G0_3";
    e.nextCard = "Obj_GK_G0_3";
    setEndedGlobals(h, e);
    h.enterRoomNow(room::Rm_Bolumsonu);
    h.frames(kRevealFrames);
    ASSERT_TRUE(h.tapInstance("Obj_Button_YenidenOyna"));
    ASSERT_EQ(h.count("Obj_GK_G0_2"), 1) << "an invisible card of the level just played";
    EXPECT_EQ(h.instance("Obj_GK_G0_2")->image_alpha, 0);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 30));
    EXPECT_EQ(h.globals()["oynananbolum"].str(), "G0_2");
    EXPECT_EQ(h.globals()["veri_oldurulendusman"].num(), 0);
    EXPECT_EQ(h.globals()["veri_harcanilanmuhimmat"].num(), 0);
    EXPECT_TRUE(h.framesUntilRoom(room::harita(2), 200));
}

// The last level of mission 3 names a card kind without behaviour: its release creates one, and no
// level starts.
TEST(EndScreenButtons, TheNextLevelOfTheLastLevelOfMissionThreeStartsNothing) {
    test::Harness h(test::normalStart());
    h.frames(1);
    Ended e;
    e.stars = 2;
    e.mission = 3;
    e.level = 2;
    e.section = "Clarkoalwp";
    e.key = "G3_2";
    e.card = "Obj_GK_G3_2";
    e.nextKey = "G3_3";
    e.nextCard = "Obj_GK_G3_3";
    setEndedGlobals(h, e);
    h.enterRoomNow(room::Rm_Bolumsonu);
    h.frames(kRevealFrames);
    ASSERT_TRUE(h.tapInstance("Obj_Button_SonrakiGorev"));
    EXPECT_EQ(h.count("Obj_GK_G3_3"), 1);
    h.frames(60);
    EXPECT_EQ(h.room(), room::Rm_Bolumsonu);
}

// A newcomer's way on: the first level played from its card to its end, then on from the end
// screen by touch: the next level starts the second level through the loader; from the second
// level's end, replay starts it again, and the mission-list button leaves the screen.
TEST(EndScreenButtons, AfterTheFirstLevelTheNextLevelButtonStartsTheSecondLevel) {
    test::Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(test::tapTheFirstLevelsCard(h));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumsonu, 9000));
    ASSERT_GE(h.globals()["yildiz"].num(), 1);
    h.frames(kRevealFrames);
    auto* next = dynamic_cast<Obj_Button_SonrakiGorev*>(h.instance("Obj_Button_SonrakiGorev"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->etkin, 1);
    ASSERT_TRUE(h.tapInstance("Obj_Button_SonrakiGorev"));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 30));
    EXPECT_EQ(h.globals()["oynananbolum"].str(), "G0_2");
    EXPECT_EQ(h.globals()["gorevkutusu"].str(), "Obj_GK_G0_2");
    ASSERT_TRUE(h.framesUntilRoom(room::harita(2), 200));

    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumsonu, 9000));
    h.frames(kRevealFrames);
    ASSERT_TRUE(h.tapInstance("Obj_Button_YenidenOyna"));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 30));
    EXPECT_EQ(h.globals()["oynananbolum"].str(), "G0_2");
    ASSERT_TRUE(h.framesUntilRoom(room::harita(2), 200));

    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumsonu, 9000));
    h.frames(kRevealFrames);
    ASSERT_TRUE(h.tapInstance("Obj_Button_AnaMenu"));
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Gorevler, 30));
}

// The same by a script of the driver, by touch only: the first level from its card, its end, and
// the next-level button to the second level's loader and map.
TEST(EndScreenButtons, AScriptedRunGoesFromTheFirstLevelsEndToTheSecondLevel) {
    test::ScriptRun s;
    s.markFirstRunDone();
    ASSERT_EQ(
        s.run("goto 13\nwait 60\ntap-instance Obj_GK_G0_1\nwait 6000\ndump @end.json\n"
              "tap-instance Obj_Button_SonrakiGorev\nwait 20\ndump @loader.json\nwait 200\ndump @map.json\n"),
        0)
        << s.err;
    const test::Json end = s.dump("end.json");
    EXPECT_EQ(end["room"].number(), room::Rm_Bolumsonu);
    EXPECT_GE(end["globals"]["yildiz"].number(), 1);
    const test::Json loader = s.dump("loader.json");
    EXPECT_EQ(loader["room"].number(), room::Rm_Bolumyukleyici);
    EXPECT_EQ(loader["globals"]["oynananbolum"].string(), "G0_2");
    EXPECT_EQ(s.dump("map.json")["room"].number(), room::harita(2));
}

// Through the desktop canvas at the end of the reveal: the earned stars stand gold in their
// cradles and the others stay dark, and the captions are written on their plates.
TEST(EndScreenShots, TheEndOfTheRevealShowsTheEarnedStarsAndTheCaptionsInEveryLanguage) {
    const auto gold = [](const test::Rgb& c) { return c.r > 200 && c.g > 140 && c.b < 110; };
    const auto label = [](const test::Rgb& c) { return c.distance(test::Rgb{183, 200, 196}) < 60; };
    const int cradleX[3] = {790, 960, 1130}, cradleY[3] = {260, 230, 260};
    for (int language : {1, 2, 3})
        for (int stars : {0, 2, 3}) {
            const std::string name = std::string("end_screen_") +
                                     (language == 1   ? "tr"
                                      : language == 2 ? "en"
                                                      : "ru") +
                                     "_" + std::to_string(stars) + "_stars";
            SCOPED_TRACE(name);
            Ended e;
            e.stars = stars;
            e.mission = 3;
            e.level = 32;
            EndScreen s(e, language);
            s.h.frames(kRevealFrames);
            const std::string path = test::saveScreenshot(s.h.world(), s.h.game.options().assetsDir, name);
            ASSERT_FALSE(path.empty());
            const test::Picture picture(path);
            ASSERT_TRUE(picture.loaded());
            for (int i = 0; i < 3; ++i) {
                const int lit =
                    picture.count(cradleX[i] - 50, cradleY[i] - 50, cradleX[i] + 50, cradleY[i] + 50, gold);
                if (i < stars)
                    EXPECT_GT(lit, 2000) << "star " << i + 1;
                else
                    EXPECT_EQ(lit, 0) << "star " << i + 1;
            }
            EXPECT_GT(picture.count(20, 245, 310, 292, label), 300) << "the mission caption";
            EXPECT_GT(picture.count(1610, 245, 1900, 292, label), 300) << "the section caption";
        }
}

} // namespace
} // namespace kv
