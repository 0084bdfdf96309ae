// The battle items' icons: which icons the slots show and where, the ignition key switching every
// unit's engine by a tap on its icon, and the icons staying on screen while the view moves.
#include "battle/items.h"
#include "battle/units.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// Each test sets the item switches on a quiet level, builds a room from it and runs a frame before
// it looks up icons by kind name. The tap tests then press at view coordinates and read the result
// from the motors of the units and, in the longer one, from the console messages.
constexpr const char* kIcons[] = {"Obj_Esya_Kontak", "Obj_Miknatis", "Obj_Sanscekici", "Obj_Esya_Celikyelek",
                                  "Obj_Esya_Yakitbidonu"};

TEST(BattleItems, TheSlotsShowTheIconsOfTheItemsInUseInTheItemOrder) {
    struct Shown {
        const char* icon;
        double x;
    };
    struct Case {
        const char* what;
        bool key, magnet, charm, vest, canister;
        std::vector<Shown> shown;
    };
    // Slots fill from x 1320 leftwards in steps of 100, with no gap for an item not in use. The
    // canister therefore stands at 1220 behind the magnet alone, but at 920 as the fifth icon.
    const Case cases[] = {
        {"no items", false, false, false, false, false, {}},
        {"the vest alone", false, false, false, true, false, {{"Obj_Esya_Celikyelek", 1320}}},
        {"magnet and canister",
         false,
         true,
         false,
         false,
         true,
         {{"Obj_Miknatis", 1320}, {"Obj_Esya_Yakitbidonu", 1220}}},
        {"all five",
         true,
         true,
         true,
         true,
         true,
         {{"Obj_Esya_Kontak", 1320},
          {"Obj_Miknatis", 1220},
          {"Obj_Sanscekici", 1120},
          {"Obj_Esya_Celikyelek", 1020},
          {"Obj_Esya_Yakitbidonu", 920}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleLevel l = test::quietFight();
        l.ignitionKey = c.key, l.magnet = c.magnet, l.charm = c.charm, l.vest = c.vest,
        l.canister = c.canister;
        BattleRoom b(l);
        b.frames(1);
        int icons = 0;
        // Counting all five kinds catches an icon shown for an item not in use, which the loop
        // over the expected icons below would miss.
        for (const char* kind : kIcons) icons += b.h.count(kind);
        EXPECT_EQ(icons, static_cast<int>(c.shown.size()));
        for (const Shown& s : c.shown) {
            SCOPED_TRACE(s.icon);
            Instance* icon = b.h.instance(s.icon);
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->screen_fixed);
            EXPECT_EQ(icon->view_offset_x, s.x);
            EXPECT_EQ(icon->view_offset_y, 64);
        }
    }
}

// A deployed tank at (x, y).
Unit* deployedUnit(BattleRoom& b, double x, double y) {
    return test::deployedUnit(b, "Obj_Birim_Tank", x, y);
}

// The list holds one entry per unit, so comparing it also checks how many units there are. The
// tests expect equal values throughout, so the visiting order does not matter.
std::vector<int> engines(BattleRoom& b) {
    std::vector<int> motors;
    b.world().each<Unit>([&](Unit& u) { motors.push_back(u.motor); });
    return motors;
}

TEST(BattleItems, TappingTheIgnitionKeySwitchesEveryEngineOffThenOnWithAConsoleLine) {
    BattleLevel l = test::quietFight();
    l.ignitionKey = true;
    // Puts the canister's icon in the second slot, at 1220, for the tap further down that must
    // change nothing.
    l.canister = true;
    BattleRoom b(l);
    deployedUnit(b, 500, 400);
    deployedUnit(b, 900, 600);
    b.frames(1);
    Instance* key = b.h.instance("Obj_Esya_Kontak");
    ASSERT_NE(key, nullptr);

    b.h.press(1320, 64);
    b.frames(3);
    EXPECT_NEAR(key->image_xscale, 0.9, 1e-9) << "pressed, the icon shrinks";
    b.h.release();
    b.frames(1);
    EXPECT_EQ(engines(b), (std::vector<int>{0, 0}));
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.back().text, "All units were closed");
    EXPECT_EQ(b.messages.back().color, colors::consoleRed);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);
    b.frames(3);
    EXPECT_NEAR(key->image_xscale, 1, 1e-9) << "released, it grows back";

    // A unit placed after the first tap starts with its engine on; the icon's own count decides.
    deployedUnit(b, 700, 800);
    b.tap(1320, 64);
    // Flipping each motor by itself would turn the first two on and the new one off, so three ones
    // show that all units get the same state.
    EXPECT_EQ(engines(b), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(b.messages.back().text, "All units were opened");
    EXPECT_EQ(b.messages.back().color, colors::consoleTurquoise);

    // Only a press and a release inside the key's 80 x 80 box count.
    const std::size_t lines = b.messages.size();
    // The box reaches 40 from the centre, down to y 104. This gesture starts inside and ends
    // outside at 120; the next starts outside at 110 and ends inside.
    b.h.press(1320, 64);
    b.frames(1);
    b.h.move(1320, 120);
    b.frames(1);
    b.h.release();
    b.frames(1);
    b.h.press(1320, 110);
    b.frames(1);
    b.h.move(1320, 64);
    b.frames(1);
    b.h.release();
    b.frames(1);
    b.tap(1220, 64); // the canister's icon is only a picture
    EXPECT_EQ(engines(b), (std::vector<int>{1, 1, 1}));
    // Two wrong switches would cancel out in the motors, but each would still add a console line.
    EXPECT_EQ(b.messages.size(), lines);
    // This is 39 right of and below the centre at 1320, 64, just within the half-size of 40.
    b.tap(1359, 103);
    EXPECT_EQ(engines(b), (std::vector<int>{0, 0, 0})) << "the box's corner";
}

TEST(BattleItems, TheIconsStayOnScreenWhenTheViewMoves) {
    BattleLevel l = test::quietFight();
    l.camera = true;
    l.ignitionKey = true;
    l.vest = true;
    BattleRoom b(l);
    b.frames(1);
    b.world().view().x = 300;
    b.world().view().y = 200;
    b.frames(1);
    Instance* key = b.h.instance("Obj_Esya_Kontak");
    Instance* vest = b.h.instance("Obj_Esya_Celikyelek");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(vest, nullptr);
    EXPECT_EQ(key->x, 300 + 1320);
    EXPECT_EQ(vest->y, 200 + 64);
    deployedUnit(b, 900, 700);
    // The tap keeps the view position 1320, 64, although the key now lies at 1620, 264 in the
    // room.
    b.tap(1320, 64);
    EXPECT_EQ(engines(b), (std::vector<int>{0})) << "the key is pressed where it shows";
}

} // namespace
} // namespace kv
