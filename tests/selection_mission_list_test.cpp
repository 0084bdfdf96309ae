// The mission list, end to end through the headless game and save files on disk: the locks of
// missions 2 and 3 by the saved total of stars, the training panel hiding at 20 stars, the entry
// buttons reaching the card rooms by touch (and a locked one or the hidden training's doing
// nothing), the camera's slide and drag with its limits, the way back from a card room, and
// screenshots in the three languages.
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/strings.h"
#include "selection/mission_list.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

using test::Harness;

constexpr int kFadeFrames = 30;

void saveNumber(Harness& h, const char* section, const char* key, double value) {
    h.writeIni(kProgressFileName, section, key, encodeNumber(value));
}

void enterMissionList(Harness& h) {
    requestRoom(h.world(), room::Rm_Gorevler);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Gorevler));
    h.frames(kFadeFrames); // the fade clears and the slide has ended
}

MissionPanel* panel(Harness& h, int mission) {
    return dynamic_cast<MissionPanel*>(h.instance("Obj_Panel_gorev" + std::to_string(mission)));
}

Obj_Kamera_Gorev& camera(Harness& h) {
    auto* c = h.world().first<Obj_Kamera_Gorev>();
    EXPECT_NE(c, nullptr);
    return *c;
}

std::string english(Harness& h, const char* key) {
    return drawnText(h.game.strings().text(2, key));
}

// Where an instance's origin is on the screen now.
double screenX(Harness& h, const Instance& i) {
    return i.x - h.world().view().x;
}

// Brings an instance's origin to the middle of the screen by dragging the view.
void dragIntoView(Harness& h, const Instance& i) {
    h.drag(960 + (screenX(h, i) - 960) / 2, 500, 960 - (screenX(h, i) - 960) / 2, 500);
}

// ---- the locks ----

TEST(MissionList, TheTotalOfStarsOpensMissionTwoAtEightySixAndNeverMissionThree) {
    struct Case {
        const char* what;
        double total; // < 0: no key
        bool twoOpen;
    };
    const Case cases[] = {{"no saved total", -1, false},
                          {"85 stars", 85, false},
                          {"86 stars", 86, true},
                          {"both missions full, 96 + 96", 192, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(test::normalStart());
        if (c.total >= 0) saveNumber(h, "Kullanici", "Allinpow", c.total);
        ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
        h.setDrawing(true);
        h.frames(1);
        MissionPanel* two = panel(h, 2);
        MissionPanel* three = panel(h, 3);
        ASSERT_TRUE(two && three);
        EXPECT_EQ(two->kilit, c.twoOpen ? 0 : 1);
        EXPECT_EQ(h.world().sprites().info(two->sprite_index).name,
                  c.twoOpen ? "Sr_gorevpaneli_2" : "Sr_gorevpaneli_kilitli");
        EXPECT_EQ(two->y, c.twoOpen ? 622 : 510);
        EXPECT_EQ(three->kilit, 1);
        EXPECT_EQ(three->y, 510);
        EXPECT_EQ(h.world().sprites().info(three->sprite_index).name, "Sr_gorevpaneli_kilitli");
        // Panel 3 stands at the right end, half out of the view after the slide: drag to it.
        dragIntoView(h, *three);
        h.frames(1);
        EXPECT_EQ(h.canvas.countText(english(h, "gorevler_giris")), c.twoOpen ? 2 : 1)
            << "missions 1 and (when open) 2";
        EXPECT_NE(h.canvas.findText("193 " + english(h, "gorevler_xyildizgerekli")), nullptr);
        EXPECT_EQ(h.canvas.findText("86 " + english(h, "gorevler_xyildizgerekli")) != nullptr, !c.twoOpen);
        EXPECT_EQ(h.canvas.countText(english(h, "gorevler_kilitli")), c.twoOpen ? 1 : 2);

        // A tap on each of the two entry buttons: only an open mission's card room is asked for.
        ASSERT_TRUE(h.tapInstance("Obj_B_gorevgiris3"));
        h.frames(2);
        EXPECT_EQ(three->islem, 0);
        EXPECT_EQ(h.world().first<Obj_odakontrol>()->gec, 0) << "a locked mission does nothing";
        dragIntoView(h, *h.instance("Obj_B_gorevgiris2"));
        ASSERT_TRUE(h.tapInstance("Obj_B_gorevgiris2"));
        if (c.twoOpen) {
            EXPECT_TRUE(h.framesUntilRoom(room::gorev(2), 60));
        } else {
            h.frames(30);
            EXPECT_EQ(h.room(), room::Rm_Gorevler);
            EXPECT_EQ(two->islem, 0);
        }
    }
}

// Only a total the two missions cannot give (a save edited by hand) reaches 193: mission 3 opens.
TEST(MissionList, ATotalOfOneHundredNinetyThreeOpensMissionThree) {
    Harness h(test::normalStart());
    saveNumber(h, "Kullanici", "Allinpow", 193);
    ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
    MissionPanel* three = panel(h, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->kilit, 0);
    EXPECT_EQ(three->y, 622);
    EXPECT_EQ(h.world().sprites().info(three->sprite_index).name, "Sr_gorevpaneli_3");
    dragIntoView(h, *h.instance("Obj_B_gorevgiris3"));
    ASSERT_TRUE(h.tapInstance("Obj_B_gorevgiris3"));
    EXPECT_TRUE(h.framesUntilRoom(room::gorev(3), 60));
}

TEST(MissionList, PanelsShowTheirMissionsStarTotalsOutOfNinetySix) {
    Harness h(test::normalStart());
    saveNumber(h, "Grolls", "Grollinpow1", 57);
    saveNumber(h, "Grolls", "Grollinpow3", 4);
    h.writeIni(kProgressFileName, "Grolls", "Grollinpow2", "not base64 at all");
    ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
    EXPECT_EQ(panel(h, 1)->yildiz, "57");
    EXPECT_EQ(panel(h, 2)->yildiz, "0") << "a value that does not decode counts as missing";
    EXPECT_EQ(panel(h, 3)->yildiz, "4");
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(panel(h, m)->maxyildiz, 96);
    saveNumber(h, "Kullanici", "Allinpow", 100);
    requestRoom(h.world(), room::Rm_Gorevler); // read again on entry
    h.frames(2 * kFadeFrames);
    h.setDrawing(true);
    h.frames(1);
    EXPECT_NE(h.canvas.findText("57/"), nullptr);
    EXPECT_NE(h.canvas.findText("0/"), nullptr);
    EXPECT_GE(h.canvas.countText("96"), 2);
    EXPECT_NE(h.canvas.findText(english(h, "gorevler_gorev2")), nullptr) << "open at 100";
}

// ---- the training panel ----

TEST(MissionList, TheTrainingPanelHidesAtTwentyStarsAndItsButtonThenDoesNothing) {
    for (double stars : {19.0, 20.0}) {
        SCOPED_TRACE(stars);
        const bool hidden = stars >= 20;
        Harness h(test::normalStart());
        saveNumber(h, "Grolls", "Grollinpow0", stars);
        requestRoom(h.world(), room::Rm_Gorevler);
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Gorevler));
        EXPECT_EQ(panel(h, 0) == nullptr, hidden);
        EXPECT_EQ(camera(h).kisitlama, hidden ? 730 : 1);

        // The button stays, in sight while the slide begins; a tap on it enters only a shown panel.
        ASSERT_NE(h.instance("Obj_B_gorevgiris0"), nullptr);
        h.frames(2);
        ASSERT_TRUE(h.tapInstance("Obj_B_gorevgiris0"));
        if (!hidden) {
            EXPECT_TRUE(h.framesUntilRoom(room::gorev(0), 60));
            continue;
        }
        h.frames(kFadeFrames);
        EXPECT_EQ(h.room(), room::Rm_Gorevler);
        EXPECT_EQ(h.world().first<Obj_odakontrol>()->gec, 0);
        EXPECT_EQ(h.world().view().x, 731) << "the tap's touch put the view at its limit";
        h.drag(200, 500, 1800, 500);
        EXPECT_EQ(h.world().view().x, 731) << "dragged as far left as it goes";
    }
}

TEST(MissionList, DraggingLeftStopsTwoPixelsFromTheLeftEnd) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
    h.drag(200, 500, 1800, 500);
    EXPECT_EQ(h.world().view().x, 2);
}

// ---- the camera ----

TEST(MissionList, TheViewSlidesToMissionOneUntilTheFirstTouch) {
    Harness h(test::normalStart());
    requestRoom(h.world(), room::Rm_Gorevler);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Gorevler));
    // The slide runs 30 px a frame from the left end until panel 1 is 400 px from the left edge.
    EXPECT_EQ(camera(h).takip, 1);
    const double x0 = h.world().view().x;
    h.frames(3);
    EXPECT_EQ(h.world().view().x, x0 + 90);
    h.frames(40);
    EXPECT_EQ(camera(h).takip, 0);
    const double end = h.world().view().x;
    EXPECT_GT(end, panel(h, 1)->x - 400);
    EXPECT_LE(end, panel(h, 1)->x - 400 + 30);
    EXPECT_EQ(h.world().background(0).x, end) << "the background stands still on the screen";

    // Entered anew, a touch in the middle of the slide stops it where the view is.
    const std::uint64_t before = camera(h).serial();
    requestRoom(h.world(), room::Rm_Gorevler);
    ASSERT_TRUE(h.framesUntil([&] { return camera(h).serial() != before && h.world().view().x > 0; }, 200));
    h.frames(4);
    h.press(900, 500);
    h.frames(1);
    const double stopped = h.world().view().x;
    EXPECT_EQ(camera(h).takip, 0);
    h.frames(5);
    h.release();
    h.frames(10);
    EXPECT_EQ(h.world().view().x, stopped);
    EXPECT_LT(stopped, end);
}

TEST(MissionList, TheBackgroundIsOneOfTheMainMenusTwoPicturesAndStandsStillOnTheScreen) {
    Harness h(test::normalStart());
    std::set<std::string> seen;
    for (int entry = 0; entry < 16; ++entry) {
        ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
        seen.insert(h.world().background(0).sprite);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Sr_menu_arkaplan_1", "Sr_menu_arkaplan_2"}));
    h.drag(1500, 500, 700, 500);
    EXPECT_GT(h.world().view().x, 1000);
    EXPECT_EQ(h.world().background(0).x, h.world().view().x);
    EXPECT_FALSE(h.world().background(0).stretch);
}

TEST(MissionList, DraggingKeepsThePressedPointUnderTheFingerWithinTheRoom) {
    Harness h(test::normalStart());
    saveNumber(h, "Kullanici", "Allinpow", 90);
    ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
    const double start = h.world().view().x;
    h.press(1000, 500);
    h.frames(1);
    h.move(700, 300);
    h.frames(1);
    EXPECT_EQ(h.world().view().x, start + 300);
    EXPECT_EQ(h.world().view().y, 0) << "the room is as high as the view";
    h.move(-4000, 300);
    h.frames(1);
    EXPECT_EQ(h.world().view().x, h.world().room().width - 1920) << "the right end";
    h.release();
    h.frames(1);

    // A press on mission 2's button that drags the view still ends on the button: it enters.
    Instance* button = h.instance("Obj_B_gorevgiris2");
    ASSERT_NE(button, nullptr);
    const double bx = screenX(h, *button);
    h.press(bx, button->y);
    h.frames(1);
    for (int i = 1; i <= 5; ++i) {
        h.move(bx + 60 * i, button->y);
        h.frames(1);
    }
    EXPECT_EQ(screenX(h, *button), bx + 300);
    h.release();
    EXPECT_TRUE(h.framesUntilRoom(room::gorev(2), 60));
}

// ---- the way in and back ----

TEST(MissionList, EachOpenMissionsCardRoomIsReachedByTouchAndLeadsBack) {
    Harness h(test::normalStart());
    saveNumber(h, "Kullanici", "Allinpow", 120);
    for (int m = 0; m <= 2; ++m) {
        SCOPED_TRACE(m);
        ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
        Instance* button = h.instance("Obj_B_gorevgiris" + std::to_string(m));
        ASSERT_NE(button, nullptr);
        dragIntoView(h, *button);
        ASSERT_TRUE(h.tapInstance("Obj_B_gorevgiris" + std::to_string(m)));
        ASSERT_TRUE(h.framesUntilRoom(room::gorev(m), 60));
        h.frames(kFadeFrames);
        ASSERT_TRUE(h.tapInstance("Obj_Button_Geri_Gorevler"));
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Gorevler, 60));
    }
}

// ---- screenshots ----

TEST(MissionList, ScreenshotsInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        Harness h(test::normalStart());
        saveNumber(h, "Kullanici", "Allinpow", 91);
        saveNumber(h, "Grolls", "Grollinpow0", 12);
        saveNumber(h, "Grolls", "Grollinpow1", 88);
        saveNumber(h, "Grolls", "Grollinpow2", 3);
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        ASSERT_NO_FATAL_FAILURE(enterMissionList(h));
        const char* names[] = {"", "tr", "en", "ru"};
        for (const auto& [where, dx] : {std::pair{"left", 1800.0}, std::pair{"right", -1800.0}}) {
            h.drag(960 - dx / 2, 500, 960 + dx / 2, 500);
            const std::string name = std::string("mission_list_") + names[language] + "_" + where;
            const std::string path = test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
            ASSERT_FALSE(path.empty()) << name;
            const test::Picture shot(path);
            ASSERT_TRUE(shot.loaded()) << IMG_GetError();
            EXPECT_GT(shot.distinctColours(), 200u) << name;
        }
    }
}

} // namespace
} // namespace kv
