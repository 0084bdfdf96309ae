// The medals room: reached from the main menu's medals button and left by the way back; each medal's
// tiers from the progress file on disk (thresholds inclusive), the locked picture and the hidden
// texts of a medal not earned, the texts of an earned one from the panel's second frame, the mission
// medals that no mission's stars can reach; screenshots in three languages.
#include "core/rooms.h"
#include "core/save.h"
#include "menus/medals.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// A normal start in a language with a saved value, then the medals room entered at once.
struct Medals {
    Medals(const char* section, const char* key, double value, int language = 2) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        if (section) h.writeIni(kProgressFileName, section, key, encodeNumber(value));
        h.setDrawing(true);
        h.world().gotoRoom(room::Rm_Madalyalar);
        h.frames(1); // the room is made at its end; the panels' first frame is the next
    }
    const MedalPanel& panel(const char* kind) { return *static_cast<MedalPanel*>(h.instance(kind)); }
    // The marks drawn in the last frame at the panel's tier places, earned or waiting.
    int marks(const char* kind, const char* mark, int places, double firstDX) {
        const MedalPanel& p = panel(kind);
        int n = 0;
        for (const headless::DrawCall& c : h.canvas.calls)
            for (int i = 0; i < places; ++i)
                if (c.type == headless::DrawType::Sprite && c.name == mark &&
                    c.x == p.x + firstDX + 100 * i && c.y == p.y)
                    ++n;
        return n;
    }
    // The picture drawn 240 px left of the panel.
    std::string picture(const char* kind) {
        const MedalPanel& p = panel(kind);
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Sprite && c.x == p.x - 240 && c.y == p.y) return c.name;
        return "";
    }
    bool drawn(const std::string& text) { return h.canvas.findText(text) != nullptr; }
    test::Harness h;
};

TEST(Medals, ACounterMedalEarnsATierAtEachThresholdReachedAndShowsItsTextsFromItsSecondFrame) {
    struct Case {
        const char* panel;
        const char* key;
        double value;
        int earned;
        const char* picture;
        const char* title;
    };
    const Case cases[] = {
        {"Obj_OMPanel_1", "mzi-ehgd", 9, 0, "Sr_madalya_kilitli", "DEMOLITION"},
        {"Obj_OMPanel_1", "mzi-ehgd", 10, 1, "Sr_madalya_yikim", "DEMOLITION"},
        {"Obj_OMPanel_1", "mzi-ehgd", 119, 3, "Sr_madalya_yikim", "DEMOLITION"},
        {"Obj_OMPanel_1", "mzi-ehgd", 120, 4, "Sr_madalya_yikim", "DEMOLITION"},
        {"Obj_OMPanel_2", "mzi-kogs", 59, 2, "Sr_madalya_ozelkuvvet", "SPECIAL FORCE"},
        {"Obj_OMPanel_2", "mzi-kogs", 60, 3, "Sr_madalya_ozelkuvvet", "SPECIAL FORCE"},
        {"Obj_OMPanel_3", "mzi-mangoal", 199, 3, "Sr_madalya_manyetik", "MAGNETIC"},
        {"Obj_OMPanel_3", "mzi-mangoal", 200, 4, "Sr_madalya_manyetik", "MAGNETIC"},
        {"Obj_OMPanel_3", "mzi-mangoal", 0, 0, "Sr_madalya_kilitli", "MAGNETIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + numberText(c.value));
        Medals m("Mzitats", c.key, c.value);
        m.h.frames(1);
        EXPECT_EQ(m.marks(c.panel, "Sr_madalya_alinmis", 4, -45), c.earned);
        EXPECT_EQ(m.marks(c.panel, "Sr_madalya_bekleniyor", 4, -45), 4 - c.earned);
        EXPECT_EQ(m.picture(c.panel), c.picture);
        EXPECT_FALSE(m.drawn(c.title)) << "hidden on the panel's first frame";
        m.h.frames(1);
        EXPECT_EQ(m.drawn(c.title), c.earned > 0);
        EXPECT_EQ(m.panel(c.panel).gizli, c.earned > 0 ? 0 : 1);
    }
}

// 125 stars in one mission: more than its 32 levels can give, so a mission medal stays locked.
TEST(Medals, TheMissionMedalsStayLockedAtEveryStarTotalAMissionCanReach) {
    for (const char* panel : {"Obj_GMPanel_1", "Obj_GMPanel_2"}) {
        SCOPED_TRACE(panel);
        const char* key = std::string(panel) == "Obj_GMPanel_1" ? "Grollinpow1" : "Grollinpow2";
        Medals best("Grolls", key, 96);
        best.h.frames(3);
        EXPECT_EQ(best.picture(panel), "Sr_madalya_kilitli");
        EXPECT_EQ(best.marks(panel, "Sr_madalya_bekleniyor", 1, 100), 1);
        EXPECT_FALSE(best.drawn("MEDAL"));
        EXPECT_EQ(static_cast<MissionMedal&>(*best.h.instance(panel)).durum, 0);

        Medals beyond("Grolls", key, 125); // only a file written by hand
        beyond.h.frames(1);
        EXPECT_EQ(beyond.marks(panel, "Sr_madalya_alinmis", 1, 100), 1);
        EXPECT_FALSE(beyond.drawn("MEDAL"));
        beyond.h.frames(1);
        EXPECT_TRUE(
            beyond.drawn(std::string(panel) == "Obj_GMPanel_1" ? "Complete task 1" : "Complete task 2"));
    }
}

TEST(Medals, TheIntroPanelTellsHowMedalsAreWon) {
    Medals m(nullptr, nullptr, 0);
    m.h.frames(1);
    const headless::DrawCall* intro = m.h.canvas.findText("Win medals by reaching goals in battle.");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->text,
              "Win medals by reaching goals in battle.\nKeep going to raise them to higher levels.\n\n\n"
              "More medals are coming soon!\n\n\n");
    EXPECT_EQ(m.marks("Obj_OMPanel_2", "Sr_madalya_bekleniyor", 4, -45), 4)
        << "nothing saved: nothing earned";
}

TEST(Medals, TheMedalsButtonOfTheMainMenuLeadsThereAndTheWayBackReturns) {
    test::Harness h(test::normalStart());
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    h.frames(20);
    ASSERT_TRUE(h.tapInstance("Obj_B_madalyalar"));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Madalyalar, 100));
    h.frames(20);
    for (const char* kind :
         {"Obj_Panel_Madalyalar", "Obj_GMPanel_1", "Obj_GMPanel_2", "Obj_OMPanel_1", "Obj_OMPanel_2",
          "Obj_OMPanel_3", "Obj_korvane", "Obj_B_profil", "Obj_Button_Cikis"})
        EXPECT_EQ(h.count(kind), 1) << kind;
    ASSERT_TRUE(h.tapInstance("Obj_Button_Geri_Profil"));
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil, 100));
}

TEST(MedalsScreens, TheMedalsRoomInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        const std::string tag = language == 1 ? "tr" : language == 2 ? "en" : "ru";
        Medals m("Mzitats", "mzi-ehgd", 35, language);
        m.h.writeIni(kProgressFileName, "Mzitats", "mzi-kogs", encodeNumber(120));
        World& w = m.h.world();
        w.recreateEach(w.kinds().byName("Obj_OMPanel_2"));
        m.h.frames(3);
        const std::string path =
            test::saveScreenshot(m.h.world(), m.h.game.options().assetsDir, "medals_" + tag);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        EXPECT_GT(picture.distinctColours(), 200u) << path;
        // The earned marks' gold stars stand out of the slate.
        const auto gold = [](const test::Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 120; };
        EXPECT_GT(picture.count(1290, 290, 1620, 380, gold), 400) << path;
    }
}

} // namespace
} // namespace kv
