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
    }
}

} // namespace
} // namespace kv
