// The main menu and the pieces every menu screen shares: the tabs and their marks, the emblem's
// figures by room from the progress file on disk, the buttons by touch (settings, training camp,
// support, back), the back key's question, the main menu's start (its interstitial load and its
// two backgrounds), the list of menu screen pieces as data, and screenshots in three languages.
#include "core/fader.h"
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "menus/main_menu.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

const char* const kTabKinds[] = {"Obj_B_profil", "Obj_B_gorevler", "Obj_B_modlar", "Obj_B_market",
                                 "Obj_B_atolye"};
constexpr int kTabRooms[] = {room::Rm_Profil, room::Rm_Gorevler, room::Rm_Modlar, room::Rm_Market,
                             room::Rm_Atolye};

// A normal start through the loader to the main menu, drawing recorded.
struct MainMenu {
    explicit MainMenu(int language = 2, bool toMenu = true) : h(test::normalStart()) {
        h.writeIni(kSettingsFileName, "ayarlar", "Dil", std::to_string(language));
        h.setDrawing(true);
        if (toMenu) enterMenu();
    }
    void enterMenu() {
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        settle();
    }
    // Past the fader's clearing, so touches reach the screen.
    void settle() { h.frames(20); }
    // Through the fader to another room, and past its clearing.
    bool fadesTo(int room) {
        const bool reached = h.framesUntilRoom(room, 100);
        settle();
        return reached;
    }
    int loads() {
        const auto& r = h.platform.ads.requests;
        return static_cast<int>(std::count(r.begin(), r.end(), std::string("load")));
    }
    const headless::DrawCall* tabDrawn(int tab) {
        const Instance* t = h.instance(kTabKinds[tab]);
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Sprite && c.name == "Sr_panelbuton" && t &&
                c.x == t->x - h.world().view().x)
                return &c;
        return nullptr;
    }
    test::Harness h;
};

TEST(MainMenu, TheMenuBarMarksTheCurrentScreenAndEveryTabFadesToItsRoom) {
    MainMenu m;
    for (const char* kind : {"Obj_P_header", "Obj_B_Baslik", "Obj_korvane", "Obj_Button_Cikis",
                             "Obj_Button_Ayarlar", "Obj_Button_viki", "B_egitimkampi", "B_destekol"})
        EXPECT_EQ(m.h.count(kind), 1) << kind;
    EXPECT_EQ(m.h.count("Obj_Button_Geri_Profil"), 0) << "the main menu needs no way back to itself";
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(kTabKinds[tab]);
        const headless::DrawCall* drawn = m.tabDrawn(tab);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->frame, tab == 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(drawn->alpha, tab == 0 ? 1 : 0.5);
    }
    ASSERT_NE(m.h.canvas.findText("Workshop"), nullptr);
    EXPECT_EQ(m.h.canvas.findText("Workshop")->color, (Color{204, 204, 204}));

    for (int tab : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(kTabKinds[tab]);
        ASSERT_TRUE(m.h.tapInstance(kTabKinds[tab]));
        ASSERT_TRUE(m.fadesTo(kTabRooms[tab]));
        const headless::DrawCall* drawn = m.tabDrawn(tab);
        ASSERT_NE(drawn, nullptr) << "every menu screen shows the menu bar";
        EXPECT_EQ(drawn->frame, 1);
        EXPECT_DOUBLE_EQ(drawn->alpha, 1);
        EXPECT_EQ(m.h.count("Obj_korvane"), 1);
        EXPECT_EQ(m.h.count("Obj_Button_Geri_Profil"), tab == 0 ? 0 : 1);
    }
}

// A tab's first frame is drawn opaque; from its second the opacity follows the room.
TEST(MainMenu, ATabIsDrawnOpaqueOnItsFirstFrameAndAtHalfOpacityAwayFromItsRoomAfter) {
    MainMenu m;
    m.h.world().gotoRoom(room::Rm_Ayarlar);
    m.h.frames(2); // the change happens at the end of the first; the second is the room's first
    for (int tab = 0; tab < 5; ++tab) EXPECT_DOUBLE_EQ(m.tabDrawn(tab)->alpha, 1) << kTabKinds[tab];
    m.h.frames(1);
    for (int tab = 0; tab < 5; ++tab) {
        EXPECT_DOUBLE_EQ(m.tabDrawn(tab)->alpha, 0.5) << "no tab belongs to the settings";
        EXPECT_EQ(m.tabDrawn(tab)->frame, 0);
    }
}

TEST(MainMenu, TheProfileTabOnTheMainMenuEntersItAnewWithAnotherInterstitialLoad) {
    MainMenu m;
    EXPECT_EQ(m.loads(), 1) << "the main menu's start loads an interstitial";
    std::set<std::string> backgrounds;
    for (int visit = 0; visit < 12; ++visit) {
        backgrounds.insert(m.h.world().background(0).sprite);
        const Instance* before = m.h.instance("Obj_B_profil");
        ASSERT_TRUE(m.h.tapInstance("Obj_B_profil"));
        ASSERT_TRUE(m.h.framesUntil([&] { return m.h.instance("Obj_B_profil") != before; }, 100))
            << "a full fade into the same room";
        EXPECT_EQ(m.h.room(), room::Rm_Profil);
        m.settle();
        EXPECT_EQ(m.loads(), visit + 2);
    }
    EXPECT_EQ(backgrounds, (std::set<std::string>{"Sr_menu_arkaplan_1", "Sr_menu_arkaplan_2"}));
}

TEST(MainMenu, TheButtonsLeadToTheirRoomsAndTheWayBackToTheMainMenu) {
    struct Case {
        const char* button;
        int room;
    };
    for (const Case& c :
         {Case{"Obj_Button_Ayarlar", room::Rm_Ayarlar}, Case{"Obj_Button_viki", room::Rm_Egitimkampi},
          Case{"B_egitimkampi", room::Rm_Egitimkampi}}) {
        SCOPED_TRACE(c.button);
        MainMenu m;
        ASSERT_TRUE(m.h.tapInstance(c.button));
        ASSERT_TRUE(m.fadesTo(c.room));
        if (c.room == room::Rm_Egitimkampi) {
            // The camp's way out is its last stage (tests/training_camp_test.cpp).
            EXPECT_EQ(m.h.count("Obj_Button_Geri_Profil"), 0);
            continue;
        }
        ASSERT_EQ(m.h.count("Obj_Button_Geri_Profil"), 1) << "no menu path ends in a dead end";
        ASSERT_TRUE(m.h.tapInstance("Obj_Button_Geri_Profil"));
        EXPECT_TRUE(m.fadesTo(room::Rm_Profil));
    }
}

// A press that leaves the button before the release does nothing; the button grows back.
TEST(MainMenu, APressReleasedOutsideAButtonDoesNothing) {
    MainMenu m;
    Instance* settings = m.h.instance("Obj_Button_Ayarlar");
    ASSERT_TRUE(m.h.pressInstance("Obj_Button_Ayarlar"));
    m.h.frames(4);
    EXPECT_LT(settings->image_xscale, 1);
    const headless::DrawCall* drawn = m.h.canvas.findSprite("Sr_buton_ayarlar");
    ASSERT_NE(drawn, nullptr);
    EXPECT_DOUBLE_EQ(drawn->xscale, settings->image_xscale) << "drawn at the press scale";
    m.h.move(960, 600);
    m.h.frames(1);
    m.h.release();
    m.h.frames(10);
    EXPECT_DOUBLE_EQ(settings->image_xscale, 1);
    m.h.frames(60);
    EXPECT_EQ(m.h.room(), room::Rm_Profil);
}

TEST(MainMenu, TheSupportButtonAsksAndOpensTheStorePageOrThanksThePlayer) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "accepted" : "declined");
        MainMenu m;
        m.h.platform.dialogs.queueAnswer(yes);
        ASSERT_TRUE(m.h.tapInstance("B_destekol"));
        ASSERT_EQ(m.h.platform.dialogs.questions.size(), 1u);
        EXPECT_EQ(m.h.platform.dialogs.questions[0], "You like the game? You can support us by saying");
        if (yes) {
            EXPECT_EQ(m.h.platform.web.urls, std::vector<std::string>{m.h.game.config().get("store_url")});
            EXPECT_TRUE(m.h.platform.dialogs.messages.empty());
        } else {
            EXPECT_TRUE(m.h.platform.web.urls.empty());
            EXPECT_EQ(m.h.platform.dialogs.messages, std::vector<std::string>{"Thanks for everything!"});
        }
        m.h.frames(60);
        EXPECT_EQ(m.h.room(), room::Rm_Profil);
    }
}

// Declining goes straight to the main menu, without the fader, from any menu screen and from the
// main menu itself (which starts anew); accepting ends the game. (The training camp has no way out
// before its last stage, the back key's neither.)
TEST(MainMenu, TheBackKeyAsksToCloseTheGameAndADeclineGoesStraightToTheMainMenu) {
    for (int from : {room::Rm_Gorevler, room::Rm_Modlar, room::gorev(1), room::Rm_Market, room::Rm_Ayarlar,
                     room::Rm_Profil}) {
        SCOPED_TRACE(roomName(from));
        MainMenu m;
        if (from != room::Rm_Profil) {
            m.h.world().gotoRoom(from);
            m.h.frames(2);
        }
        const int loads = m.loads();
        const std::uint64_t before = m.h.instance("Obj_Button_Cikis")->serial();
        m.h.platform.dialogs.queueAnswer(false);
        m.h.back();
        ASSERT_EQ(m.h.platform.dialogs.questions, std::vector<std::string>{"You want to close the game?"});
        EXPECT_EQ(m.h.room(), room::Rm_Profil) << "at the end of the back key's frame";
        EXPECT_GT(m.h.instance("Obj_Button_Cikis")->serial(), before) << "the main menu started anew";
        EXPECT_EQ(m.loads(), loads + 1);
        m.h.frames(1);
        const auto* fader = m.h.instance("Obj_odakontrol");
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(static_cast<const Obj_odakontrol*>(fader)->gec, 0) << "no fade";
        EXPECT_FALSE(m.h.world().ended());
    }
    MainMenu m;
    m.h.platform.dialogs.queueAnswer(true);
    m.h.back();
    EXPECT_TRUE(m.h.world().ended());
}

// ---- the emblem ----

struct Emblem {
    explicit Emblem(const std::string& stars, const std::string& metal) : m(2, false) {
        if (!stars.empty()) m.h.writeIni(kProgressFileName, "Kullanici", "Allinpow", stars);
        if (!metal.empty()) m.h.writeIni(kProgressFileName, "Kullanici", "NSteel", metal);
        m.enterMenu();
    }
    // Enters the room; an emblem is made there when the room's own screen does not make one.
    void enter(int room) {
        World& w = m.h.world();
        w.gotoRoom(room);
        m.h.frames(1);
        ASSERT_EQ(m.h.room(), room);
        if (!m.h.instance("Obj_korvane")) w.create(w.kinds().byName("Obj_korvane"), 1620, 90);
        m.h.frames(1);
    }
    // The figure written beside the emblem: that text, in the label colour.
    const headless::DrawCall* figure(const std::string& text) const {
        for (const headless::DrawCall& c : m.h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == text && c.color == colors::label) return &c;
        return nullptr;
    }
    MainMenu m;
};

TEST(MenuEmblem, ShowsTheSavedStarsOrMetalAsDecodedOrZeroWhenTheKeysAreMissing) {
    struct Case {
        std::string stars, metal;
        std::string shownStars, shownMetal;
    };
    for (const Case& c : {Case{encodeNumber(47), encodeNumber(1250), "47", "1250"}, Case{"", "", "0", "0"},
                          Case{"not base64!", encodeNumber(2.5), "0", "2.5"}}) {
        SCOPED_TRACE(c.shownStars + " / " + c.shownMetal);
        Emblem e(c.stars, c.metal);
        EXPECT_EQ(e.m.h.globals().str("toplamyildiz"), c.shownStars);
        EXPECT_EQ(e.m.h.globals().str("nukleermetal"), c.shownMetal);
        EXPECT_NE(e.m.h.canvas.findSprite("Sr_korvane"), nullptr) << "the main menu shows the emblem alone";
        EXPECT_EQ(e.figure(c.shownStars), nullptr);

        e.enter(room::Rm_Gorevler);
        const double emblemX = e.m.h.instance("Obj_korvane")->x - e.m.h.world().view().x;
        EXPECT_EQ(e.m.h.canvas.findSprite("Sr_korvane"), nullptr);
        const headless::DrawCall* star = e.m.h.canvas.findSprite("Sr_kucukyildiz");
        ASSERT_NE(star, nullptr);
        EXPECT_DOUBLE_EQ(star->x, emblemX - 50);
        const headless::DrawCall* text = e.figure(c.shownStars);
        ASSERT_NE(text, nullptr);
        EXPECT_DOUBLE_EQ((text->box.x1 + text->box.x2) / 2, emblemX + 50);
        e.m.h.writeIni(kProgressFileName, "Kullanici", "Allinpow", encodeNumber(99));
        e.m.h.frames(1);
        EXPECT_NE(e.figure(c.shownStars), nullptr) << "the total as read when the room started";

        for (int room : {room::Rm_Market, room::Rm_Atolye}) {
            e.enter(room);
            EXPECT_EQ(e.m.h.canvas.findSprite("Sr_korvane"), nullptr);
            EXPECT_NE(e.m.h.canvas.findSprite("Spr_Nukleermetal"), nullptr);
            EXPECT_NE(e.figure(c.shownMetal), nullptr);
        }
    }
}

// The emblem reads the file at creation only: a balance saved later shows once a fresh emblem is made.
TEST(MenuEmblem, AFreshEmblemShowsTheBalanceSavedSinceTheOldOne) {
    Emblem e(encodeNumber(3), encodeNumber(100));
    e.enter(room::Rm_Market);
    e.m.h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(40));
    e.m.h.frames(1);
    EXPECT_NE(e.figure("100"), nullptr);
    World& w = e.m.h.world();
    w.recreateEach(w.kinds().byName("Obj_korvane"));
    e.m.h.frames(1);
    EXPECT_EQ(e.m.h.globals().str("nukleermetal"), "40");
    EXPECT_NE(e.figure("40"), nullptr);
    EXPECT_EQ(e.figure("100"), nullptr);
    EXPECT_EQ(e.m.h.count("Obj_korvane"), 1);
}

// In the card rooms of missions 1 and 2 the nickname stands beside the emblem; in those of 0 and 3
// the emblem stands alone.
TEST(MenuEmblem, InTheCardRoomsOfMissionsOneAndTwoTheNicknameStandsBesideTheEmblem) {
    Emblem e(encodeNumber(3), "");
    e.m.h.globals()["nickname"] = "Komutan";
    for (int mission = 0; mission < 4; ++mission) {
        SCOPED_TRACE(mission);
        e.enter(room::gorev(mission));
        EXPECT_NE(e.m.h.canvas.findSprite("Sr_korvane"), nullptr);
        const headless::DrawCall* name = e.m.h.canvas.findText("Komutan");
        if (mission == 1 || mission == 2) {
            ASSERT_NE(name, nullptr);
            EXPECT_DOUBLE_EQ(name->box.x1, e.m.h.instance("Obj_korvane")->x + 120);
            EXPECT_LE(name->extent.x2, 1920);
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
    e.m.h.globals()["nickname"] = "";
    e.enter(room::gorev(1));
    EXPECT_NE(e.m.h.canvas.findSprite("Sr_korvane"), nullptr) << "before the games service has answered";
}

// ---- the list of pieces as data ----

TEST(MenuScreenPieces, TheListReadsRoomsToStandInAndRefusesBadLines) {
    const std::vector<MenuScreenPiece> pieces =
        parseMenuScreenPieces("# a comment\nObj_A 10 20\nObj_B 1.5 -2 not=Rm_Profil,Rm_Gorev_1\n"
                              "Obj_C 0 0 only=Rm_Market\n",
                              "pieces.txt");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].kind, "Obj_B");
    EXPECT_DOUBLE_EQ(pieces[1].y, -2);
    EXPECT_TRUE(pieces[0].standsIn("Rm_Profil"));
    EXPECT_FALSE(pieces[1].standsIn("Rm_Gorev_1"));
    EXPECT_TRUE(pieces[1].standsIn("Rm_Gorev_0"));
    EXPECT_TRUE(pieces[2].standsIn("Rm_Market"));
    EXPECT_FALSE(pieces[2].standsIn("Rm_Atolye"));
    for (const char* bad : {"Obj_A 10\n", "Obj_A x 20\n", "Obj_A 1 2 elsewhere\n", "Obj_A 1 2 only=\n",
                            "Obj_A 1 2 not=Rm_Profil,,Rm_Market\n", "Obj_A 1 2 only=X extra\n"}) {
        SCOPED_TRACE(bad);
        try {
            parseMenuScreenPieces(std::string("\n") + bad, "pieces.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("pieces.txt:2: ", 0), 0u) << e.what();
        }
    }
}

// Made by any room's creation code at its place in the current view, also when the view has moved
// (a sliding screen); screen-fixed, they keep that place as the view moves on.
TEST(MenuScreenPieces, APieceTakesItsPlaceInTheViewAndKeepsItWhenTheViewMoves) {
    MainMenu m;
    World& w = m.h.world();
    const Instance* tab = m.h.instance("Obj_B_atolye");
    const double tabX = tab->x, tabY = tab->y;
    w.gotoRoom(room::Rm_Gorev_0 + 3);
    m.h.frames(2);
    w.view().x = 700;
    createMenuScreenPieces(w);
    m.h.frames(1);
    const Instance* moved = m.h.instance("Obj_B_atolye");
    ASSERT_NE(moved, nullptr);
    EXPECT_DOUBLE_EQ(moved->x, 700 + tabX);
    EXPECT_DOUBLE_EQ(moved->y, tabY);
    w.view().x = 300;
    m.h.frames(1);
    EXPECT_DOUBLE_EQ(moved->x, 300 + tabX);
    EXPECT_EQ(m.h.count("Obj_Button_Geri_Profil"), 0) << "a card room has its own way back";
}

// ---- screenshots ----

TEST(MainMenuScreens, TheMainMenuAndAMenuScreenInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        const std::string tag = language == 1 ? "tr" : language == 2 ? "en" : "ru";
        Emblem e(encodeNumber(47), encodeNumber(1250));
        e.m.h.globals()["mevcutdil"] = language;
        e.enter(room::Rm_Profil);
        for (int room : {room::Rm_Profil, room::Rm_Market}) {
            if (room != room::Rm_Profil) e.enter(room);
            e.m.h.frames(3);
            const std::string path = test::saveScreenshot(e.m.h.world(), e.m.h.game.options().assetsDir,
                                                          "menus_" + roomName(room) + "_" + tag);
            ASSERT_FALSE(path.empty());
            const test::Picture picture(path);
            ASSERT_TRUE(picture.loaded());
            EXPECT_GT(picture.distinctColours(), 200u) << path;
            // The lit tab of the current screen is brighter than the others.
            const int lit = room == room::Rm_Profil ? 0 : 3;
            const Instance* litTab = e.m.h.instance(kTabKinds[lit]);
            const Instance* otherTab = e.m.h.instance(kTabKinds[(lit + 2) % 5]);
            const auto face = [&](const Instance* t) {
                return picture.meanBrightness(int(t->x) - 100, int(t->y) - 30, int(t->x) + 100,
                                              int(t->y) + 30);
            };
            EXPECT_GT(face(litTab), face(otherTab) + 20) << path;
        }
    }
}

} // namespace
} // namespace kv
