// The workshop end to end, through the headless game and the progress file on disk: the panels'
// figures and differences from the balance tables, the upgrade by touch (one replacement of the
// file, the refresh in its order, the price as last computed), the refusals that change nothing,
// saves a player may have tampered with, the same as a driver script, and the screen as it looks.
#include "core/game.h"
#include "core/rooms.h"
#include "core/save.h"
#include "menus/shop_pieces.h"
#include "menus/workshop.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/script_run.h"
#include <array>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

const char* const kPanels[] = {"Obj_Yukpanel_Ozelbirim", "Obj_Yukpanel_Simsek", "Obj_Yukpanel_Natak"};
const char* const kButtons[] = {"Obj_Button_Yukselt_Ozelbirim", "Obj_Button_Yukselt_Simsek",
                                "Obj_Button_Yukselt_Natak"};
const char* const kLevelKeys[] = {"vovin1win", "vovin2win", "vovin3win"};
const char* const kUsesKeys[] = {"vovin1", "vovin2", "vovin3"};

constexpr Color kGreen{51, 255, 51}, kRed{255, 51, 51}, kTurquoise{102, 255, 255};
constexpr Color kYellow{252, 252, 83};

// What the progress file holds when the game starts: the balance tables are computed from these
// levels, so the prices are those of these levels for the whole run.
struct Save {
    std::array<double, 3> levels{1, 1, 1};
    std::array<double, 3> uses{5, 5, 5};
    double metal = 0;
};

// Levels 1 and 5 uses of each power, and the balance.
Save withMetal(double metal) {
    Save save;
    save.metal = metal;
    return save;
}

void writeSave(Harness& h, const Save& save) {
    for (int i = 0; i < 3; ++i) {
        h.writeIni(kProgressFileName, "vovins", kLevelKeys[i], encodeNumber(save.levels[i]));
        h.writeIni(kProgressFileName, "vovins", kUsesKeys[i], encodeNumber(save.uses[i]));
    }
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(save.metal));
}

test::HarnessOptions startLater() {
    test::HarnessOptions o = test::normalStart();
    o.start = false;
    return o;
}

// A game started on the given save, on the main menu, drawing into the recording canvas.
struct Workshop {
    explicit Workshop(const Save& save = {}) : h(startLater()) {
        writeSave(h, save);
        h.start();
        h.setDrawing(true);
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20); // past the fader's clearing
    }
    void enter() {
        h.world().gotoRoom(room::Rm_Atolye);
        h.frames(2);
        ASSERT_EQ(h.room(), room::Rm_Atolye);
    }
    UpgradePanel* panel(int power) { return dynamic_cast<UpgradePanel*>(h.instance(kPanels[power])); }
    UpgradeButton* button(int power) { return dynamic_cast<UpgradeButton*>(h.instance(kButtons[power])); }
    Obj_Konsol_Atolye* line() { return h.world().first<Obj_Konsol_Atolye>(); }
    void tap(int power) { ASSERT_TRUE(h.tapInstance(kButtons[power])); }
    double saved(const char* section, const char* key) {
        return decodeNumber(h.readIni(kProgressFileName, section, key)).value_or(-12345);
    }
    // A text of the last frame in the colour, inside the instance's horizontal reach.
    const headless::DrawCall* text(const std::string& t, Color colour, const Instance* near = nullptr) {
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == t && c.color == colour &&
                (!near || std::abs(c.x - (near->x - h.world().view().x)) < 290))
                return &c;
        return nullptr;
    }
    // The texts of the last frame in the colour over the instance's reach.
    std::vector<std::string> texts(Color colour, const Instance* near) {
        std::vector<std::string> found;
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.color == colour && std::abs(c.x - near->x) < 290)
                found.push_back(c.text);
        return found;
    }
    Harness h;
};

// Every instance of the room that is not persistent, by creation serial.
std::vector<std::uint64_t> roomSerials(Harness& h) {
    std::vector<std::uint64_t> serials;
    for (const Instance* i : h.world().instances())
        if (!i->persistent && !i->destroyed()) serials.push_back(i->serial());
    return serials;
}

int starsDrawn(Harness& h) {
    int n = 0;
    for (const headless::DrawCall& c : h.canvas.calls)
        if (c.type == headless::DrawType::Shape && c.shape == static_cast<int>(Shape::Star)) ++n;
    return n;
}

// ---- the upgrade ----

// The prices are those of the levels saved when the game started (110, 155 and 185 at level 1):
// the second upgrade of a visit costs what the first did, and exactly the price leaves nothing.
TEST(WorkshopUpgrade, ThePriceIsSpentInOneWriteAndTheScreenIsMadeAgainInItsOrder) {
    Workshop w(withMetal(220));
    w.enter();
    test::FailingStore store(w.h.platform.files, 0);
    w.h.world().services().files = &store;
    const std::size_t sounds = w.h.platform.audio.played.size();
    const std::uint64_t line = w.line()->serial();
    const std::vector<std::uint64_t> before = roomSerials(w.h);
    EXPECT_EQ(w.button(0)->image_index, 0);
    EXPECT_NE(w.text("110", kGreen, w.button(0)), nullptr);
    EXPECT_EQ(w.button(1)->image_index, 0);

    w.tap(0);
    EXPECT_EQ(store.writes, 1) << "balance, level and uses in one replacement of the file";
    EXPECT_EQ(w.saved("Kullanici", "NSteel"), 110);
    EXPECT_EQ(w.saved("vovins", "vovin1win"), 2);
    EXPECT_EQ(w.saved("vovins", "vovin1"), 8);
    EXPECT_EQ(w.saved("vovins", "vovin2win"), 1);
    EXPECT_EQ(w.saved("vovins", "vovin3"), 5);

    // Made again: the emblem, each panel before its button, the tapped button last; the line kept.
    const char* const order[] = {"Obj_korvane", kPanels[0],  kPanels[1], kButtons[1],
                                 kPanels[2],    kButtons[2], kButtons[0]};
    std::uint64_t last = before.back();
    for (const char* kind : order) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(w.h.count(kind), 1);
        EXPECT_GT(w.h.instance(kind)->serial(), last);
        last = w.h.instance(kind)->serial();
    }
    EXPECT_EQ(w.line()->serial(), line);
    EXPECT_EQ(w.line()->metin, "Upgrade succeeded!");
    EXPECT_EQ(w.line()->renk, colors::label);
    EXPECT_EQ(w.h.game.console.text, "Upgrade succeeded!") << "what the driver's dump shows";
    EXPECT_EQ(starsDrawn(w.h), 10) << "the burst outlives the button that made it";

    EXPECT_EQ(w.h.globals().str("nukleermetal"), "110");
    EXPECT_NE(w.text("110", colors::label), nullptr) << "the emblem shows the new balance";
    EXPECT_EQ(w.panel(0)->seviye, "2");
    EXPECT_EQ(w.panel(0)->miktar, "8");
    EXPECT_NE(w.text("Strong:  12", colors::white, w.panel(0)), nullptr);
    EXPECT_EQ(w.button(0)->yukseltmefiyati, 110) << "the price as last computed, not that of level 2";
    EXPECT_EQ(w.button(0)->image_index, 0);
    EXPECT_EQ(w.button(1)->image_index, 1) << "155 is no longer covered";
    EXPECT_EQ(w.button(2)->image_index, 1);
    EXPECT_NE(w.text("155", kRed, w.button(1)), nullptr);

    w.tap(0);
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(w.saved("Kullanici", "NSteel"), 0);
    EXPECT_EQ(w.saved("vovins", "vovin1win"), 3);
    EXPECT_EQ(w.saved("vovins", "vovin1"), 11);
    EXPECT_EQ(w.button(0)->image_index, 1);
    EXPECT_NE(w.text("110", kRed, w.button(0)), nullptr);
    EXPECT_NE(w.text("0", colors::label), nullptr);
    EXPECT_EQ(w.h.platform.audio.played.size(), sounds) << "the workshop plays no sound";
}

// A refused tap changes nothing but the message line: no write, nothing made again, no burst.
TEST(WorkshopUpgrade, BelowThePriceOrAtTheTopLevelATapOnlySaysWhy) {
    struct Case {
        const char* what;
        std::array<double, 3> levels;
        double metal;
        int power;
        int frame;
        const char* word; // on the button
        Color wordColour;
        const char* message;
    };
    const char* const kShort = "Insufficient metal";
    const char* const kTop = "This feature is already in the end";
    const Case cases[] = {
        {"one short of the price", {1, 1, 1}, 109, 0, 1, "110", kRed, kShort},
        {"the lightning one short", {1, 1, 1}, 154, 1, 1, "155", kRed, kShort},
        {"the special unit at its top", {12, 1, 1}, 5000, 0, 2, "Complated", kTurquoise, kTop},
        {"the lightning at its top", {1, 12, 1}, 5000, 1, 2, "Complated", kTurquoise, kTop},
        {"the nuclear attack at its top", {1, 1, 6}, 5000, 2, 2, "Complated", kTurquoise, kTop},
        {"a nuclear attack saved past its top", {1, 1, 9}, 5000, 2, 2, "Complated", kTurquoise, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save save;
        save.levels = c.levels;
        save.metal = c.metal;
        Workshop w(save);
        w.enter();
        const UpgradeButton* button = w.button(c.power);
        EXPECT_EQ(button->image_index, c.frame);
        EXPECT_NE(w.text(c.word, c.wordColour, button), nullptr);
        if (c.frame == 2) {
            EXPECT_EQ(w.panel(c.power)->yukseltilebilir, 0);
            EXPECT_TRUE(w.texts(kYellow, w.panel(c.power)).empty()) << "no differences at the top";
            EXPECT_EQ(w.text("Upgrade", {255, 255, 0}, button), nullptr);
        }
        const std::string file = w.h.progressText();
        const std::vector<std::uint64_t> serials = roomSerials(w.h);

        w.tap(c.power);
        EXPECT_EQ(w.line()->metin, c.message);
        EXPECT_EQ(w.line()->renk, colors::label);
        EXPECT_EQ(w.h.progressText(), file) << "the file is untouched, byte for byte";
        EXPECT_EQ(roomSerials(w.h), serials);
        EXPECT_EQ(starsDrawn(w.h), 0);
    }
}

TEST(WorkshopUpgrade, APressReleasedAwayFromTheButtonDoesNothing) {
    Workshop w(withMetal(500));
    w.enter();
    const std::string file = w.h.progressText();
    UpgradeButton* button = w.button(0);
    w.h.press(button->x, button->y);
    w.h.frames(3);
    EXPECT_EQ(button->press.bas, 1);
    EXPECT_LT(button->image_xscale, 1) << "it shrinks while pressed";
    w.h.move(button->x, button->y - 300);
    w.h.frames(1);
    w.h.release();
    w.h.frames(1);
    EXPECT_EQ(button->press.bas, 0);
    EXPECT_EQ(w.line()->metin, "");
    EXPECT_EQ(w.h.progressText(), file);
}

// A disk that refuses the write keeps the old save: the screen says no success and shows the old
// figures, and the player is told once.
TEST(WorkshopUpgrade, AnUpgradeTheDiskRefusesIsNotTakenForASuccess) {
    Workshop w(withMetal(110));
    w.enter();
    const std::string file = w.h.progressText();
    const std::vector<std::uint64_t> serials = roomSerials(w.h);
    test::FailingStore store(w.h.platform.files, 1, test::FailingStore::Refusal);
    w.h.world().services().files = &store;
    w.tap(0);
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(w.h.progressText(), file);
    EXPECT_EQ(w.line()->metin, "");
    EXPECT_EQ(roomSerials(w.h), serials);
    EXPECT_EQ(starsDrawn(w.h), 0);
    EXPECT_EQ(w.h.platform.dialogs.messages.size(), 1u);
}

// ---- the panels ----

// The differences of the balance tables as the panels show them, in yellow at the rows' ends.
TEST(WorkshopPanels, TheDifferencesFollowTheBalanceTables) {
    struct Gain {
        int power, level;
        double UpgradePanel::*field;
        double value;
        const char* shown;
    };
    std::vector<Gain> gains = {
        {0, 2, &UpgradePanel::fark_enerji, -0.7, " +  -0.70"},
        {0, 10, &UpgradePanel::fark_menzil, 20, " +  20"},
        {0, 11, &UpgradePanel::fark_guc, 2, " +  2"},
        // Level 0 (a missing key): every figure counts as 0, the differences are level 1's.
        {0, 0, &UpgradePanel::fark_guc, 10, " +  10"},
        {0, 0, &UpgradePanel::fark_menzil, 70, " +  70"},
        {0, 0, &UpgradePanel::fark_enerji, 0.5, " +  0.50"},
        {2, 5, &UpgradePanel::fark_menzil, 2, " +  2"},
        {2, 0, &UpgradePanel::fark_menzil, 120, " +  120"},
    };
    for (int level = 1; level <= 11; ++level) {
        const bool big = level >= 7 && level <= 10;
        gains.push_back({1, level, &UpgradePanel::fark_guc, big ? 3.0 : 2.0, big ? " +  3" : " +  2"});
    }
    for (int level = 1; level <= 5; ++level)
        gains.push_back(
            {2, level, &UpgradePanel::fark_guc, level <= 4 ? 10.0 : 2.0, level <= 4 ? " +  10" : " +  2"});

    Workshop w;
    for (const Gain& g : gains) {
        SCOPED_TRACE(std::string(kPanels[g.power]) + " at level " + std::to_string(g.level));
        w.h.writeIni(kProgressFileName, "vovins", kLevelKeys[g.power], encodeNumber(g.level));
        w.enter();
        const UpgradePanel* panel = w.panel(g.power);
        ASSERT_EQ(panel->yukseltilebilir, 1);
        EXPECT_NEAR(panel->*g.field, g.value, 1e-9);
        EXPECT_NE(w.text(g.shown, kYellow, panel), nullptr);
        EXPECT_NE(w.text(" +  1", kYellow, panel), nullptr) << "the level";
        EXPECT_NE(w.text(" +  3", kYellow, panel), nullptr) << "the uses";
        if (g.level == 0) {
            EXPECT_NE(w.text("Strong:  0", colors::white, panel), nullptr);
        }
    }
}

// The uses stand in the fifth slot on every panel, also where the range or the energy is missing.
TEST(WorkshopPanels, EachRowKeepsItsSlotOnEveryPanel) {
    Workshop w;
    w.enter();
    std::vector<double> usesRows;
    for (const headless::DrawCall& c : w.h.canvas.calls)
        if (c.type == headless::DrawType::Text && c.text.rfind("Tenure:  5", 0) == 0) usesRows.push_back(c.y);
    ASSERT_EQ(usesRows.size(), 3u);
    EXPECT_DOUBLE_EQ(usesRows[1], usesRows[0]);
    EXPECT_DOUBLE_EQ(usesRows[2], usesRows[0]);
    for (int power = 0; power < 3; ++power) {
        const std::vector<std::string> white = w.texts(colors::white, w.panel(power));
        const auto shown = [&](const std::string& label) {
            for (const std::string& t : white)
                if (t.rfind(label, 0) == 0) return true;
            return false;
        };
        EXPECT_EQ(shown("Range:"), power != 1);
        EXPECT_EQ(shown("Engergy:"), power == 0);
    }
}

// A save without the powers' keys: every level and use count is 0, the prices are the bare
// addends, and an upgrade makes level 1 with 3 uses.
TEST(WorkshopPanels, MissingKeysCountAsLevelZeroWithoutUses) {
    Harness h(test::normalStart());
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(100));
    h.world().gotoRoom(room::Rm_Atolye);
    h.frames(2);
    const double prices[] = {100, 145, 175};
    for (int power = 0; power < 3; ++power) {
        const auto* panel = dynamic_cast<UpgradePanel*>(h.instance(kPanels[power]));
        const auto* button = dynamic_cast<UpgradeButton*>(h.instance(kButtons[power]));
        EXPECT_EQ(panel->seviye, "0");
        EXPECT_EQ(panel->miktar, "0");
        EXPECT_EQ(button->yukseltmefiyati, prices[power]);
    }
    ASSERT_TRUE(h.tapInstance(kButtons[0]));
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "NSteel"), encodeNumber(0));
    EXPECT_EQ(h.readIni(kProgressFileName, "vovins", "vovin1win"), encodeNumber(1));
    EXPECT_EQ(h.readIni(kProgressFileName, "vovins", "vovin1"), encodeNumber(3));
}

// ---- tampered saves ----

// A balance or a use count the game never writes (not a number, below 0, a fraction) never leaves
// a negative balance: a balance that is no number or below 0 covers no price; uses below none count
// as none; fractions are kept.
TEST(WorkshopSaves, ADamagedNegativeOrFractionalBalanceOrUseCountNeverLeavesANegativeBalance) {
    struct Case {
        const char* what;
        std::string metal; // as stored
        std::string uses;  // the special unit's, as stored
        bool upgrades;
        double metalAfter, usesAfter;
    };
    const Case cases[] = {
        {"a balance that is no number", "%%%%", encodeNumber(5), false, 0, 0},
        {"a balance that decodes to no number", encodeNumber(0) + "x", encodeNumber(5), false, 0, 0},
        {"a negative balance", encodeNumber(-500), encodeNumber(5), false, 0, 0},
        {"a fractional balance", encodeNumber(110.5), encodeNumber(5), true, 0.5, 8},
        {"a fraction short of the price", encodeNumber(109.99), encodeNumber(5), false, 0, 0},
        {"a use count that is no number", encodeNumber(110), "~~", true, 0, 3},
        {"a negative use count", encodeNumber(110), encodeNumber(-4), true, 0, 3},
        {"a fractional use count", encodeNumber(110), encodeNumber(2.5), true, 0, 5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workshop w;
        w.h.writeIni(kProgressFileName, "Kullanici", "NSteel", c.metal);
        w.h.writeIni(kProgressFileName, "vovins", "vovin1", c.uses);
        w.enter();
        const std::string file = w.h.progressText();
        w.tap(0);
        if (!c.upgrades) {
            EXPECT_EQ(w.line()->metin, "Insufficient metal");
            EXPECT_EQ(w.h.progressText(), file);
            continue;
        }
        EXPECT_EQ(w.line()->metin, "Upgrade succeeded!");
        EXPECT_DOUBLE_EQ(w.saved("Kullanici", "NSteel"), c.metalAfter);
        EXPECT_DOUBLE_EQ(w.saved("vovins", "vovin1"), c.usesAfter);
        EXPECT_EQ(w.saved("vovins", "vovin1win"), 2);
    }
}

// ---- as a driver script ----

constexpr int kButtonY = 885;
constexpr int kButtonX[] = {336, 960, 1584};

int pixelsOf(const test::Picture& p, int power, Color colour) {
    return p.count(
        kButtonX[power] - 220, kButtonY - 50, kButtonX[power] + 220, kButtonY + 50, [&](test::Rgb c) {
            return std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < 40;
        });
}

std::string progressFile(const test::ScriptRun& r) {
    return test::readText(r.data() + "/" + kProgressFileName);
}

// Three runs on one save: the tops refused, an upgrade with exactly the price, then one short.
TEST(WorkshopScript, TheUpgradeAndItsRefusalsByTouchAsADriverScript) {
    test::ScriptRun r;
    r.markFirstRunDone();
    {
        std::ofstream progress(r.data() + "/" + kProgressFileName);
        progress << "[Kullanici]\nNSteel=" << encodeNumber(110) << "\n[vovins]\n";
        const double levels[] = {1, 12, 6};
        for (int i = 0; i < 3; ++i)
            progress << kLevelKeys[i] << "=" << encodeNumber(levels[i]) << "\n"
                     << kUsesKeys[i] << "=" << encodeNumber(5) << "\n";
    }
    const std::string toTheWorkshop = "wait 300\ntap-instance Obj_B_atolye\nwait 150\n";

    const std::string saved = progressFile(r);
    ASSERT_EQ(r.run(toTheWorkshop + "screenshot @tops.png\n"
                                    "tap-instance Obj_Button_Yukselt_Simsek\ndump @lightning.json\n"
                                    "tap-instance Obj_Button_Yukselt_Natak\ndump @nuclear.json\n"),
              0)
        << r.err;
    for (const char* dump : {"lightning.json", "nuclear.json"}) {
        SCOPED_TRACE(dump);
        EXPECT_EQ(r.dump(dump)["room"].number(), room::Rm_Atolye);
        EXPECT_EQ(r.dump(dump)["console"]["text"].string(), "This feature is already in the end");
    }
    EXPECT_EQ(progressFile(r), saved);
    const test::Picture tops(r.path("tops.png"));
    ASSERT_TRUE(tops.loaded());
    EXPECT_GT(pixelsOf(tops, 0, kGreen), 100) << "the price covered";
    for (int power : {1, 2}) EXPECT_GT(pixelsOf(tops, power, kTurquoise), 300) << "\"Complated\"";

    ASSERT_EQ(
        r.run(toTheWorkshop + "tap-instance Obj_Button_Yukselt_Ozelbirim\nwait 2\ndump @upgrade.json\n"), 0)
        << r.err;
    EXPECT_EQ(r.dump("upgrade.json")["console"]["text"].string(), "Upgrade succeeded!");
    EXPECT_EQ(r.dump("upgrade.json")["globals"]["nukleermetal"].string(), "0");
    std::string after = progressFile(r);
    EXPECT_NE(after.find("NSteel=" + encodeNumber(0) + "\n"), std::string::npos) << after;
    EXPECT_NE(after.find("vovin1win=" + encodeNumber(2) + "\n"), std::string::npos) << after;
    EXPECT_NE(after.find("vovin1=" + encodeNumber(8) + "\n"), std::string::npos) << after;

    ASSERT_EQ(r.run(toTheWorkshop + "tap-instance Obj_Button_Yukselt_Ozelbirim\ndump @short.json\n"), 0)
        << r.err;
    EXPECT_EQ(r.dump("short.json")["console"]["text"].string(), "Insufficient metal");
    EXPECT_EQ(progressFile(r), after);
}

// ---- the screen ----

TEST(WorkshopScreens, TheWorkshopInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        const std::string tag = language == 1 ? "tr" : language == 2 ? "en" : "ru";
        Save save;
        save.levels = {3, 7, 6};
        save.uses = {5, 12, 0};
        save.metal = 150;
        Workshop w(save);
        w.h.globals()["mevcutdil"] = language;
        w.enter();
        w.h.frames(3);
        const std::string path =
            test::saveScreenshot(w.h.world(), w.h.game.options().assetsDir, "menus_workshop_" + tag);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        EXPECT_GT(picture.distinctColours(), 200u) << path;
        // The prices covered and not, the top level's word, the differences on the first two panels.
        EXPECT_GT(pixelsOf(picture, 0, kGreen), 100) << path;
        EXPECT_GT(pixelsOf(picture, 1, kRed), 100) << path;
        EXPECT_GT(pixelsOf(picture, 2, kTurquoise), 300) << path;
        const auto yellow = [](test::Rgb c) { return c.r > 220 && c.g > 220 && c.b < 130; };
        for (int power = 0; power < 3; ++power) {
            const int shown = picture.count(kButtonX[power], 510, kButtonX[power] + 240, 770, yellow);
            if (power < 2)
                EXPECT_GT(shown, 100) << path;
            else
                EXPECT_EQ(shown, 0) << path;
            const Box target = w.h.world().boundingBox(*w.button(power));
            EXPECT_GE(target.x2 - target.x1, 100);
            EXPECT_GE(target.y2 - target.y1, 100);
        }

        // Just after an upgrade: the burst over the button, the message rising from under it.
        w.tap(0);
        w.h.frames(4);
        const std::string upgraded =
            test::saveScreenshot(w.h.world(), w.h.game.options().assetsDir, "menus_workshop_upgraded_" + tag);
        const test::Picture after(upgraded);
        ASSERT_TRUE(after.loaded());
        EXPECT_GT(after.count(560, 900, 1360, 1060, [](test::Rgb c) { return c.brightness() > 450; }), 300)
            << "the message";
    }
}

} // namespace
} // namespace kv
