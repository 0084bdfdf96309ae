// The unit menu, by touch: opening and closing it (a tap on the unit, a release elsewhere, another
// unit's menu, a slide from the map), the buttons it offers, the five actions with their prices,
// lines, sounds and opacities, and what it draws while open.
#include "battle/deployment.h"
#include "battle/pad_panel.h"
#include "battle/pickups.h"
#include "battle/unit_menu.h"
#include "battle/units.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// The sell and clear-now buttons share the slot at 860: a working unit offers the sale and a wreck
// offers the clearing, so the two do not meet there. The reinforcement starts at 1260 and moves to
// the upgrade's 1060 at level 3.
constexpr double kSlotY = 950;
constexpr double kEngineX = 660, kSellX = 860, kClearX = 860, kUpgradeX = 1060, kSupportX = 1260;

// A fight room whose controller counts down for a long while, so no enemy comes; drawn.
BattleLevel quiet(double gold) {
    BattleLevel l = test::quietFight(gold);
    // The tests read prices, titles and opacities back from the recorded canvas calls, so the room
    // has to draw.
    l.draw = true;
    return l;
}

// A deployed unit, made as the placement leaves it, away from the roads, after its first frame.
Unit* unitAfterAFrame(BattleRoom& b, const char* kind, double x = 600, double y = 300) {
    Unit* u = test::deployedUnit(b, kind, x, y);
    b.frames(1);
    return u;
}

// A tap on the unit, and the frame in which the pads hide (or come back).
void tapUnit(BattleRoom& b, const Unit& u) {
    // The same tap opens a closed menu and closes an open one, so a test must know which state it
    // starts from. A finished action also closes the menu, and the next one needs a new tap on the
    // unit.
    b.tap(u.x, u.y);
    b.frames(1);
}

bool padsShown(BattleRoom& b) {
    // One pad kind is taken as the sign for the whole row.
    return b.h.count("Obj_Cpad_1") == 1;
}

UnitMenuButton* button(BattleRoom& b, InstanceRef ref) {
    // Gives null once the button is gone, and several callers read through the result directly, so
    // call it while the menu that owns the button is open.
    return b.world().get<UnitMenuButton>(ref);
}

bool offered(BattleRoom& b, InstanceRef ref) {
    // A valid reference is not enough: a button can exist while its menu is closed and is then
    // inactive. Both a missing and an inactive button count as not offered.
    const UnitMenuButton* button = b.world().get<UnitMenuButton>(ref);
    return button && button->active();
}

// The sounds played so far; the sound controller plays a request on its next frame, so one frame runs
// first.
int played(BattleRoom& b, int sound) {
    // The call moves the battle on by a frame, so anything read after it is one frame later. The
    // count adds up over the test: a menu opened, closed and opened again gives 2.
    b.frames(1);
    return b.h.timesPlayed(sound);
}

// The spent-gold coins flying to the unit (the gold indicator sends them to a payer).
int coinsFlyingTo(BattleRoom& b, const Unit& u) {
    int n = 0;
    // Coins heading for another payer are left out; each comparison adds 1 or 0.
    b.world().each<Obj_Kaybedilenaltin>([&](Obj_Kaybedilenaltin& coin) { n += coin.hedef == u.ref(); });
    return n;
}

double gold(BattleRoom& b) {
    return b.g().num("altin");
}

void setGold(BattleRoom& b, double gold) {
    b.g()["altin"] = gold;
}

const test::ConsoleMessage& lastLine(BattleRoom& b) {
    // Calling back() on an empty list is undefined, so an empty console yields a blank line that
    // fails the caller's comparison instead. It is static because a reference to it is returned.
    static const test::ConsoleMessage none;
    return b.messages.empty() ? none : b.messages.back();
}

// The menu's title line as drawn in the last frame (the console's font, with its parentheses), or "".
std::string title(BattleRoom& b) {
    // The title is found by its font and by " (", and the first match in drawing order wins. Any
    // other text in that font with an opening bracket after a space, drawn earlier, would be
    // returned in its place.
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Text && c.name == "Fnt_Oyun_Konsol" &&
            c.text.find(" (") != std::string::npos)
            return c.text;
    return "";
}

constexpr int kMenuSound = 6, kRefusalSound = 1, kUpgradeSound = 8, kSupportSound = 9, kSaleSound = 10;

// ---- opening and closing ------------------------------------------------------------------------------

TEST(UnitMenu, ATapOnTheUnitOpensItsMenuAndASecondTapOrAReleaseElsewhereClosesIt) {
    BattleRoom b(quiet(1000));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    tapUnit(b, *u);
    EXPECT_EQ(u->hud, 1);
    EXPECT_EQ(u->depth, -8) << "drawn over the other units";
    EXPECT_EQ(played(b, kMenuSound), 1);
    EXPECT_TRUE(offered(b, u->b_sat));
    EXPECT_TRUE(offered(b, u->b_gelistir));
    EXPECT_FALSE(offered(b, u->b_takviye)) << "full energy needs no reinforcement";
    EXPECT_FALSE(offered(b, u->b_hementemizle));
    EXPECT_EQ(title(b), "Unit: Tank (Sv 1)");
    EXPECT_FALSE(padsShown(b));

    // A tap on the unit works as a switch: the depth returns to -7 and the pads come back in the
    // frame that tapUnit adds.
    tapUnit(b, *u);
    EXPECT_EQ(u->hud, 0);
    EXPECT_EQ(u->depth, -7);
    EXPECT_TRUE(padsShown(b));
    EXPECT_FALSE(offered(b, u->b_sat));

    tapUnit(b, *u);
    ASSERT_EQ(u->hud, 1);
    // This point is clear of the unit at (600, 300) and of the button row at y 950, so the release
    // can only mean "elsewhere".
    b.tap(1300, 250); // on the map
    EXPECT_EQ(u->hud, 0);
    // Two openings and two closings have happened by now, so a count of 2 shows that closing makes
    // no menu sound.
    EXPECT_EQ(played(b, kMenuSound), 2);
}

TEST(UnitMenu, OnlyAPressThatBeganOnTheUnitOpensItsMenu) {
    BattleRoom b(quiet(1000));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    // A finger sliding from the map over the unit and lifted there.
    b.h.press(300, 300);
    b.frames(1);
    // Six moves, from 350 to 600, each get a frame of their own, so the battle really sees the
    // finger arrive over the unit before it is lifted there.
    for (double x = 350; x <= u->x; x += 50) {
        b.h.move(x, u->y);
        b.frames(1);
    }
    b.h.release();
    b.frames(2);
    EXPECT_EQ(u->hud, 0);
    EXPECT_EQ(played(b, kMenuSound), 0);
    // Pressed on the unit and lifted on the map.
    b.h.press(u->x, u->y);
    b.frames(1);
    // The reverse case, ending 300 px to the right of the unit: a press that began on it is not
    // enough, the release must be on it as well.
    b.h.move(u->x + 300, u->y);
    b.frames(1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(u->hud, 0);
}

TEST(UnitMenu, ThePressedUnitGrowsAndRestsSmallerOnceLetGo) {
    BattleRoom b(quiet(1000));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    b.frames(5);
    // The resting scale is compared with a tolerance because steps of 0.07 are not exact in
    // binary.
    EXPECT_NEAR(u->image_xscale, 0.86, 1e-9);
    b.h.press(u->x, u->y);
    // From 0.86 to 1 is 0.14, two steps of 0.07, so three frames are enough and also show that the
    // growth stops at 1.
    b.frames(3);
    EXPECT_NEAR(u->image_xscale, 1, 1e-9) << "grown back by 0.07 a frame";
    b.h.release();
    b.frames(5);
    EXPECT_NEAR(u->image_xscale, 0.86, 1e-9);
}

TEST(UnitMenu, OpeningASecondUnitsMenuClosesTheFirst) {
    BattleRoom b(quiet(1000));
    Unit* first = unitAfterAFrame(b, "Obj_Birim_Tank", 500, 300);
    Unit* second = unitAfterAFrame(b, "Obj_Birim_Uzun", 900, 300);
    tapUnit(b, *first);
    ASSERT_EQ(first->hud, 1);
    tapUnit(b, *second);
    EXPECT_EQ(first->hud, 0);
    EXPECT_EQ(second->hud, 1);
    EXPECT_FALSE(offered(b, first->b_sat));
    EXPECT_TRUE(offered(b, second->b_sat));
    // Closing the first menu would normally bring the pads back; with the second opening on the
    // same tap they must stay away, or they would show together with its buttons.
    EXPECT_FALSE(padsShown(b)) << "the pads stay hidden";
    // Both units' menus use the same slots, so a sell button left from the first would lie under
    // the second's and could take its taps.
    EXPECT_EQ(b.h.count("Obj_hudbuton_sat"), 1);
    EXPECT_EQ(title(b), "Long-range unit (Sv 1)");
}

TEST(UnitMenu, AButtonTappedOverAnotherUnitActsWithoutOpeningThatUnitsMenu) {
    BattleRoom b(quiet(1000));
    Unit* seller = unitAfterAFrame(b, "Obj_Birim_Tank");
    // This unit stands exactly where the sell button will appear, so a single tap falls on both.
    Unit* under = unitAfterAFrame(b, "Obj_Birim_Buz", kSellX, kSlotY);
    tapUnit(b, *seller);
    ASSERT_TRUE(offered(b, seller->b_sat));
    // The sale destroys the unit and leaves the pointer dangling, so the check afterwards goes
    // through a reference taken beforehand.
    const InstanceRef sold = seller->ref();
    b.tap(kSellX, kSlotY);
    EXPECT_EQ(b.world().get(sold), nullptr);
    EXPECT_EQ(under->hud, 0);
    EXPECT_EQ(played(b, kMenuSound), 1) << "only the sold unit's menu opened";
    // The same point is tapped again with the button gone. This shows that the earlier tap was
    // taken by the button, and not that the unit there cannot be reached.
    tapUnit(b, *under);
    EXPECT_EQ(under->hud, 1) << "with no button over it, it opens as any unit";
}

// ---- reinforcement ------------------------------------------------------------------------------------

TEST(UnitMenu, TwoReinforcementsAtTheirPricesThenNoThird) {
    BattleRoom b(quiet(64));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    // The energy must be lowered before the tap, since the offer is decided when the menu opens;
    // 30 is still low enough, 31 is not.
    u->enerji = 30;
    tapUnit(b, *u);
    ASSERT_TRUE(offered(b, u->b_takviye));
    EXPECT_EQ(title(b), "Unit: Tank (Need Reinforcement!)");
    EXPECT_EQ(button(b, u->b_takviye)->sropacity, 0.5) << "64 gold does not cover 65";
    b.tap(kSupportX, kSlotY);
    EXPECT_EQ(u->enerji, 30) << "refused";
    EXPECT_EQ(lastLine(b).text, "Insufficient gold");
    EXPECT_EQ(lastLine(b).color, colors::consoleRed);
    EXPECT_EQ(played(b, kRefusalSound), 1);
    EXPECT_EQ(u->hud, 0) << "the menu closes";

    // Exactly the price is enough: 65 gold lights the button, pays for it and leaves 0. The
    // refusal closed the menu, so it has to be opened again. The first reinforcement adds 50, from
    // 30 to 80.
    setGold(b, 65);
    tapUnit(b, *u);
    EXPECT_EQ(button(b, u->b_takviye)->sropacity, 1);
    b.tap(kSupportX, kSlotY);
    EXPECT_EQ(u->enerji, 80);
    EXPECT_EQ(gold(b), 0);
    EXPECT_EQ(played(b, kSupportSound), 1);
    EXPECT_EQ(played(b, kRefusalSound), 1) << "no refusal this time";
    EXPECT_EQ(lastLine(b).text, "Energy reinforcement was done");
    EXPECT_EQ(lastLine(b).color, colors::consoleTurquoise);
    EXPECT_GT(coinsFlyingTo(b, *u), 0) << "the spent gold flies to the unit";
    EXPECT_EQ(u->yapilantakviye, 1);

    // The amount and the price depend on how many reinforcements the unit has had: with one behind
    // it, 30 + 45 = 75 energy for 75 gold.
    u->enerji = 30;
    setGold(b, 75);
    tapUnit(b, *u);
    b.tap(kSupportX, kSlotY);
    EXPECT_EQ(u->enerji, 75) << "the second adds 45";
    EXPECT_EQ(gold(b), 0) << "and costs 75";
    EXPECT_EQ(u->yapilantakviye, 2);

    setGold(b, 1000);
    // At 21 the energy would be low enough for an offer, but two have been used, so the title
    // shows the plain level again. At 20 the title changes to the warning, and it does so while
    // the menu is open.
    u->enerji = 21;
    tapUnit(b, *u);
    EXPECT_FALSE(offered(b, u->b_takviye)) << "never a third";
    EXPECT_EQ(title(b), "Unit: Tank (Sv 1)");
    u->enerji = 20;
    b.frames(1);
    EXPECT_EQ(title(b), "Unit: Tank (Energy is running out!)");
}

TEST(UnitMenu, WithTheFuelCanisterReinforcementsCostNothing) {
    BattleLevel level = quiet(0);
    level.canister = true;
    BattleRoom b(level);
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Nukleer");
    // Both passes use the same unit, so their order matters: the first is its first reinforcement
    // (30 + 50 = 80), the second its second (30 + 45 = 75). The label shows the percentage where a
    // price would stand.
    for (const auto& [percent, energy] : {std::pair{"%50", 80.0}, std::pair{"%45", 75.0}}) {
        SCOPED_TRACE(percent);
        u->enerji = 30;
        tapUnit(b, *u);
        ASSERT_TRUE(offered(b, u->b_takviye));
        EXPECT_EQ(button(b, u->b_takviye)->sropacity, 1) << "never dimmed with the canister";
        const headless::DrawCall* line = b.h.canvas.findText(percent);
        ASSERT_NE(line, nullptr);
        EXPECT_NE(b.h.canvas.findSprite("Sr_yakitbidonu_oyun"), nullptr);
        EXPECT_EQ(b.h.canvas.findText("- 65"), nullptr);
        b.tap(kSupportX, kSlotY);
        EXPECT_EQ(u->enerji, energy);
        EXPECT_EQ(gold(b), 0);
        // Coins would need time to appear, so a further frame passes before their absence is
        // checked.
        b.frames(1);
        EXPECT_EQ(coinsFlyingTo(b, *u), 0) << "nothing was paid";
    }
    EXPECT_EQ(played(b, kSupportSound), 2);
}

TEST(UnitMenu, TheReinforcementIsOfferedOnlyIfTheEnergyWasLowAtTheOpening) {
    BattleRoom b(quiet(1000));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Buz");
    u->enerji = 31;
    tapUnit(b, *u);
    ASSERT_EQ(u->hud, 1);
    EXPECT_FALSE(offered(b, u->b_takviye));
    // The energy reaches the limit with the menu already open. The offer is not judged again in
    // the three frames that follow; it takes the closing and reopening below.
    u->enerji = 30;
    b.frames(3);
    EXPECT_FALSE(offered(b, u->b_takviye)) << "not while the menu stays open";
    tapUnit(b, *u); // closes
    tapUnit(b, *u);
    EXPECT_TRUE(offered(b, u->b_takviye));
}

// ---- upgrade -------------------------------------------------------------------------------------------

TEST(UnitMenu, TwoUpgradesThenTheReinforcementTakesTheUpgradesPlace) {
    BattleRoom b(quiet(159));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    tapUnit(b, *u);
    EXPECT_EQ(button(b, u->b_gelistir)->sropacity, 0.5);
    ASSERT_NE(b.h.canvas.findText("- 160"), nullptr);
    b.tap(kUpgradeX, kSlotY);
    EXPECT_EQ(u->seviye, 1);
    EXPECT_EQ(lastLine(b).text, "Insufficient gold");
    EXPECT_EQ(played(b, kRefusalSound), 1);

    setGold(b, 1000);
    // Low energy is needed here only to have a reinforcement offered; the upgrade does not depend
    // on it.
    u->enerji = 30;
    tapUnit(b, *u);
    b.tap(kSupportX, kSlotY); // one reinforcement first: it still counts after the upgrades
    ASSERT_EQ(u->yapilantakviye, 1);
    tapUnit(b, *u);
    b.tap(kUpgradeX, kSlotY);
    EXPECT_EQ(u->seviye, 2);
    // 1000 - 65 - 160 leaves 775. The upgrade also fills the energy, which the reinforcement had
    // brought to 80, up to 100.
    EXPECT_EQ(gold(b), 1000 - 65 - 160);
    EXPECT_EQ(u->enerji, 100);
    EXPECT_EQ(u->guc, 4);
    EXPECT_EQ(u->menzil, 90);
    EXPECT_EQ(u->satisfiyati, 80);
    EXPECT_EQ(u->sonrakifiyat, 220);
    EXPECT_EQ(u->sprite_index, b.world().sprites().byName("Sr_Birim_Tank_2"));
    EXPECT_EQ(lastLine(b).text, "Unit developed");
    EXPECT_EQ(lastLine(b).color, colors::consoleTurquoise);
    EXPECT_EQ(played(b, kUpgradeSound), 1);
    EXPECT_GT(coinsFlyingTo(b, *u), 0);

    tapUnit(b, *u);
    EXPECT_EQ(title(b), "Unit: Tank (Sv 2)");
    b.tap(kUpgradeX, kSlotY);
    EXPECT_EQ(u->seviye, 3);
    // 775 - 220 leaves 555. Level 3 is the last, so the next price has nothing to move on to.
    EXPECT_EQ(gold(b), 1000 - 65 - 160 - 220);
    EXPECT_EQ(u->guc, 5);
    EXPECT_EQ(u->menzil, 100);
    EXPECT_EQ(u->sonrakifiyat, 220) << "stays at the last price";
    EXPECT_EQ(u->sprite_index, b.world().sprites().byName("Sr_Birim_Tank_3"));

    u->enerji = 30;
    tapUnit(b, *u);
    EXPECT_FALSE(offered(b, u->b_gelistir));
    ASSERT_TRUE(offered(b, u->b_takviye));
    // With no upgrade left to offer, its slot at 1060 goes to the reinforcement, which stood at
    // 1260 before.
    EXPECT_EQ(button(b, u->b_takviye)->x, kUpgradeX);
    EXPECT_EQ(button(b, u->b_takviye)->y, kSlotY);
    EXPECT_EQ(b.h.count("Obj_hudbuton_takviye"), 1) << "the old one is gone";
    b.tap(kUpgradeX, kSlotY);
    // The count was 1 before the two upgrades and they did not reset it, so this is the second
    // reinforcement: 45 energy, from 30 to 75, and not 50. The level staying at 3 shows that the
    // tap in this slot no longer upgrades.
    EXPECT_EQ(u->yapilantakviye, 2);
    EXPECT_EQ(u->enerji, 75);
    EXPECT_EQ(u->seviye, 3);
}

// ---- sale ------------------------------------------------------------------------------------------------

TEST(UnitMenu, ASaleAddsTheUnitsValueAndRemovesItWithItsButtons) {
    struct Case {
        const char* kind;
        int level;
        double value;
        int saleSounds;
    };
    // The sale sound is not common to every sale: the level 2 Obj_Birim_Uzun goes silently, the
    // level 1 tank with one sound.
    for (const Case& c : {Case{"Obj_Birim_Uzun", 2, 130, 0}, Case{"Obj_Birim_Tank", 1, 50, 1}}) {
        SCOPED_TRACE(c.kind);
        BattleRoom b(quiet(1000));
        Unit* u = unitAfterAFrame(b, c.kind);
        // Runs once for level 2 and not at all for level 1. Each upgrade closes the menu, so every
        // pass opens it anew.
        for (int level = 1; level < c.level; ++level) {
            tapUnit(b, *u);
            b.tap(kUpgradeX, kSlotY);
        }
        ASSERT_EQ(u->seviye, c.level);
        // Taken after the upgrades, so that their cost does not enter the comparison with the
        // sale's value.
        const double before = gold(b);
        const InstanceRef unit = u->ref();
        tapUnit(b, *u);
        // The sale's value is drawn with the same leading "- " as a cost, for example "- 130",
        // although it is added to the gold.
        ASSERT_NE(b.h.canvas.findText("- " + numberText(c.value)), nullptr);
        b.tap(kSellX, kSlotY);
        EXPECT_EQ(b.world().get(unit), nullptr);
        EXPECT_EQ(gold(b), before + c.value);
        EXPECT_EQ(b.g().num("altintoplaniyor"), 1);
        EXPECT_EQ(lastLine(b).text, "Unit sold");
        EXPECT_EQ(lastLine(b).color, colors::consoleGreen);
        EXPECT_EQ(played(b, kSaleSound), c.saleSounds);
        b.frames(1);
        int buttons = 0;
        b.world().eachLive<UnitMenuButton>([&](UnitMenuButton&) { ++buttons; });
        EXPECT_EQ(buttons, 0);
    }
}

// The whole way: a tank bought at its pad and placed on the grass, then sold from its menu.
TEST(UnitMenu, ATankDeployedFromItsPadSellsForFiftyAndLeavesItsMarkToFade) {
    BattleRoom b(quiet(1000));
    b.frames(1);         // the pads judge the gold
    b.h.press(406, 980); // the tank's pad
    b.frames(4);
    b.h.move(600, 450);
    b.frames(3);
    b.h.release();
    b.frames(2);
    auto* u = b.first<Unit>();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->surec_satinalim, 0) << "deployed";
    // The purchase took 100 of the 1000; the sale gives back 50, which makes the 950 below.
    ASSERT_EQ(gold(b), 900);
    tapUnit(b, *u);
    ASSERT_EQ(u->hud, 1);
    b.tap(kSellX, kSlotY);
    EXPECT_EQ(b.first<Unit>(), nullptr);
    EXPECT_EQ(gold(b), 950);
    EXPECT_EQ(played(b, kSaleSound), 1);
    EXPECT_TRUE(b.framesUntil([&] { return !b.h.instance("Obj_Deformite"); }, 17)) << "its mark fades";
}

// ---- the wreck -------------------------------------------------------------------------------------------

TEST(UnitMenu, AWreckIsClearedAtOnceOnlyForItsFullPrice) {
    BattleRoom b(quiet(79));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    // The ground mark is made by hand and tied to the unit through birim, so that the end of the
    // test can watch it go once the wreck is cleared.
    auto* mark = b.world().create<Obj_Deformite>(u->x, u->y);
    mark->birim = u->ref();
    // Energy 0 turns the unit into a wreck within the two frames that follow.
    u->enerji = 0;
    b.frames(2);
    ASSERT_EQ(u->yikinti, 1);
    b.h.platform.audio.played.clear();

    tapUnit(b, *u);
    b.frames(1); // the menu's sound
    ASSERT_EQ(u->hud, 1);
    EXPECT_TRUE(offered(b, u->b_hementemizle));
    EXPECT_FALSE(offered(b, u->b_sat)) << "a wreck cannot be sold";
    EXPECT_FALSE(offered(b, u->b_gelistir));
    EXPECT_EQ(button(b, u->b_hementemizle)->sropacity, 0.5);
    const headless::DrawCall* picture = b.h.canvas.findSprite("Sr_hudbuton_hementemizle");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->alpha, 0.5);
    EXPECT_EQ(picture->x, kClearX);
    EXPECT_NE(b.h.canvas.findText("CLEANING.."), nullptr);
    EXPECT_EQ(title(b), "Unit: Tank (Sv 1)") << "a wreck asks for nothing";

    // The menu's own sound has been played by now; emptying the list leaves only what the refusal
    // might add. Unlike a refused upgrade or reinforcement, a refused clearing must add nothing.
    b.h.platform.audio.played.clear();
    b.tap(kClearX, kSlotY);
    EXPECT_EQ(lastLine(b).text, "Insufficient gold");
    EXPECT_EQ(lastLine(b).color, colors::consoleRed);
    b.frames(1);
    EXPECT_TRUE(b.h.platform.audio.played.empty()) << "refused without a sound";
    EXPECT_EQ(gold(b), 79);
    const double clearing = u->temizlikyuzdesi;
    b.frames(10);
    // The wreck clears by 0.1 a frame, so ten frames add 1, and neither the open menu nor the
    // refusal stops it.
    EXPECT_NEAR(u->temizlikyuzdesi, clearing + 1, 1e-9) << "it goes on clearing itself";

    setGold(b, 80);
    const InstanceRef unit = u->ref();
    tapUnit(b, *u);
    EXPECT_EQ(button(b, u->b_hementemizle)->sropacity, 1);
    b.tap(kClearX, kSlotY);
    EXPECT_EQ(b.world().get(unit), nullptr);
    EXPECT_EQ(gold(b), 0);
    EXPECT_EQ(lastLine(b).text, "Debris cleaned");
    EXPECT_EQ(lastLine(b).color, colors::consoleTurquoise);
    b.frames(1);
    EXPECT_EQ(b.h.count("Obj_Kaybedilenaltin"), 0) << "no spent-gold coins for a clearing";
    EXPECT_TRUE(b.framesUntil([&] { return !b.h.instance("Obj_Deformite"); }, 17)) << "its mark fades";
}

TEST(UnitMenu, PricedButtonsAreDimmedWhileTheGoldIsShortOfTheirPrice) {
    struct Case {
        const char* what;
        double price;
        bool wreck;
        // A pointer to member lets one loop reach a different button of each new unit.
        InstanceRef Unit::*button;
        const char* picture;
    };
    for (const Case& c : {Case{"upgrade", 160, false, &Unit::b_gelistir, "Sr_hudbuton_gelistir"},
                          Case{"reinforcement", 65, false, &Unit::b_takviye, "Sr_hudbuton_takviye"},
                          Case{"clear now", 80, true, &Unit::b_hementemizle, "Sr_hudbuton_hementemizle"}}) {
        SCOPED_TRACE(c.what);
        // One gold short of each price: 159, 64 and 79.
        BattleRoom b(quiet(c.price - 1));
        Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
        // A wreck needs 0; 30 is low enough for the reinforcement and does not hinder the upgrade.
        // It is set before the tap because the menu chooses its buttons on opening.
        u->enerji = c.wreck ? 0 : 30;
        b.frames(2);
        tapUnit(b, *u);
        ASSERT_TRUE(offered(b, u->*c.button));
        EXPECT_EQ(b.h.canvas.findSprite(c.picture)->alpha, 0.5);
        setGold(b, c.price);
        // The menu stays open here: the opacity follows the gold from frame to frame, unlike the
        // offer of a reinforcement, which is fixed at the opening.
        b.frames(1);
        EXPECT_EQ(b.h.canvas.findSprite(c.picture)->alpha, 1);
    }
}

// ---- the engine switch ----------------------------------------------------------------------------------

TEST(UnitMenu, TheEngineButtonComesOnlyWithTheIgnitionKeyAndSwitchesTheEngine) {
    {
        BattleRoom b(quiet(1000));
        Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
        // Without the key the button is not made at all, while with it the button exists but is
        // inactive until the menu opens.
        EXPECT_FALSE(u->b_motorkont.valid());
        tapUnit(b, *u);
        EXPECT_EQ(b.h.canvas.findSprite("Sr_hudbuton_kontak"), nullptr);
    }
    BattleLevel level = quiet(1000);
    level.ignitionKey = true;
    BattleRoom b(level);
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Tank");
    ASSERT_TRUE(u->b_motorkont.valid());
    EXPECT_FALSE(offered(b, u->b_motorkont)) << "hidden until the menu opens";
    struct Step {
        const char* label;
        double frame;
        int motorAfter;
        const char* line;
        Color colour;
    };
    // The steps depend on their order: the unit starts with its engine running, so the button
    // first says CLOSE, and the second step starts from the engine that the first turned off.
    for (const Step& s : {Step{"CLOSE", 0, 0, "The unit's engine was turned off", colors::consoleRed},
                          Step{"OPEN", 1, 1, "The unit's engine was turned on", colors::consoleTurquoise}}) {
        SCOPED_TRACE(s.label);
        tapUnit(b, *u);
        ASSERT_TRUE(offered(b, u->b_motorkont));
        const headless::DrawCall* picture = b.h.canvas.findSprite("Sr_hudbuton_kontak");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->frame, s.frame);
        EXPECT_EQ(picture->xscale, 1.1);
        EXPECT_NE(b.h.canvas.findText(s.label), nullptr);
        b.tap(kEngineX, kSlotY);
        EXPECT_EQ(u->motor, s.motorAfter);
        EXPECT_EQ(lastLine(b).text, s.line);
        EXPECT_EQ(lastLine(b).color, s.colour);
        EXPECT_EQ(u->hud, 0);
    }
}

// ---- drawing ---------------------------------------------------------------------------------------------

TEST(UnitMenu, AnOpenMenuShowsTheRangeTheEnergyAndTheButtonsLabels) {
    BattleRoom b(quiet(1000));
    Unit* u = unitAfterAFrame(b, "Obj_Birim_Uzun");
    // The fraction shows that the label is a whole number, %57. At this energy no reinforcement is
    // offered, which leaves two priced buttons, the sale and the upgrade.
    u->enerji = 57.4;
    tapUnit(b, *u);
    const headless::DrawCall* disc = nullptr;
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Circle && c.x == u->x && c.y == u->y) disc = &c;
    ASSERT_NE(disc, nullptr);
    // The disc's radius is twice the unit's range: 240 px for a range of 120.
    EXPECT_EQ(disc->radius, 2 * 120);
    EXPECT_EQ(disc->alpha, 0.1);
    EXPECT_NE(b.h.canvas.findSprite("Sr_bar_enerji"), nullptr);
    EXPECT_NE(b.h.canvas.findText("ENERGY"), nullptr);
    EXPECT_NE(b.h.canvas.findText("%57"), nullptr);
    for (const char* label : {"SELL", "IMPROVE", "- 90", "- 220"}) {
        const headless::DrawCall* text = b.h.canvas.findText(label);
        ASSERT_NE(text, nullptr) << label;
        EXPECT_TRUE(text->boxed) << label;
        EXPECT_EQ(text->color, (Color{28, 61, 53})) << label;
    }
    int coins = 0;
    for (const headless::DrawCall& c : b.h.canvas.calls)
        coins += c.type == headless::DrawType::Sprite && c.name == "Anim_Altin_donmesi" && c.xscale == 0.5;
    // One coin for the sale and one for the upgrade; a reinforcement on offer would bring a third
    // price.
    EXPECT_EQ(coins, 2) << "a coin at half size beside each price";
}

// ---- screenshots ----------------------------------------------------------------------------------------

// A battle on a grass map with the camera's HUD and the ignition key, drawn by the desktop's canvas.
struct MapBattle {
    MapBattle() : h(test::normalStart()) {
        h.frames(1);
        test::LevelGlobals level;
        level.paths = {5};
        level.ignitionKey = true;
        level.gold = 1000;
        test::enterMap(h, 21, level);
    }
    // A unit at a point of the screen.
    Unit* unitAt(const char* kind, double sx, double sy) {
        // Units live in room coordinates, so the view's corner is added to the screen point;
        // tapUnit takes it off again because touches are given on the screen.
        const View& v = h.world().view();
        auto* u = h.world().create<Unit>(h.world().kinds().byName(kind), v.x + sx, v.y + sy);
        h.frames(1);
        return u;
    }
    void tapUnit(const Unit& u) {
        const View& v = h.world().view();
        h.tap(u.x - v.x, u.y - v.y);
        h.frames(2);
    }
    std::string shot(const std::string& name) {
        return test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
    }
    test::Harness h;
};

bool buttonTextColour(const test::Rgb& c) {
    // The tolerance also accepts shades close to the labels' colour, so pixels need not match it
    // exactly.
    return c.distance(test::Rgb{28, 61, 53}) < 40;
}

TEST(UnitMenuScreens, AnOpenMenuWithEveryButtonAndAWrecksMenu) {
    MapBattle b;
    Unit* u = b.unitAt("Obj_Birim_Uzun", 760, 560);
    b.unitAt("Obj_Birim_Tank", 1100, 420);
    // 24 is low enough for the reinforcement to be offered, and at level 1 with the ignition key
    // the other three buttons come too, so all four slots are filled.
    u->enerji = 24;
    b.tapUnit(*u);
    ASSERT_EQ(u->hud, 1);
    const std::string open = b.shot("unit_menu_open");
    ASSERT_FALSE(open.empty());
    const test::Picture menu(open);
    ASSERT_TRUE(menu.loaded());
    // Each button's label and price line in its dark green on a light plate.
    for (double slot : {kEngineX, kSellX, kUpgradeX, kSupportX}) {
        SCOPED_TRACE(slot);
        const int x = static_cast<int>(slot);
        // The slots are 200 px apart and each window is 180 px wide, so a neighbour's label is not
        // counted: the engine's ends at 750 and the next begins at 770.
        EXPECT_GT(menu.count(x - 90, 850, x + 90, 886, buttonTextColour), 40) << "the label";
        // The engine switch costs nothing and has no price line to look for.
        if (slot != kEngineX) {
            EXPECT_GT(menu.count(x - 90, 1014, x + 90, 1050, buttonTextColour), 30) << "the price";
        }
    }
    // The area is 800 by 50, about 40,000 pixels, so a fifth of it must be dark.
    EXPECT_GT(menu.count(560, 795, 1360, 845, [](const test::Rgb& c) { return c.brightness() < 120; }), 8000)
        << "the title's dark plate";

    Unit* wreck = b.unitAt("Obj_Birim_Tank", 1300, 600);
    wreck->enerji = 0;
    // At 0.1 a frame, 200 frames clear about 20 of the wreck, so it is still there to be tapped.
    b.h.frames(200);
    ASSERT_EQ(wreck->yikinti, 1);
    b.tapUnit(*wreck);
    ASSERT_EQ(wreck->hud, 1);
    // The first unit's menu was left open until now; opening the wreck's closed it, so the picture
    // holds one menu only.
    ASSERT_EQ(u->hud, 0);
    const std::string cleared = b.shot("unit_menu_wreck");
    ASSERT_FALSE(cleared.empty());
    const test::Picture wreckMenu(cleared);
    ASSERT_TRUE(wreckMenu.loaded());
    EXPECT_GT(wreckMenu.count(770, 850, 950, 886, buttonTextColour), 40) << "the clear-now label";
    // This window surrounds the slot at 1060, which must hold no label for a wreck, neither an
    // upgrade nor a reinforcement moved there.
    EXPECT_EQ(wreckMenu.count(970, 850, 1150, 886, buttonTextColour), 0) << "no upgrade button";
}

} // namespace
} // namespace kv
