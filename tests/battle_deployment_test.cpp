// Deployment end to end in the test battle room with its whole HUD: a press on a unit pad starts a
// placement, the unit follows the finger 150 px above it, the placement system refuses forbidden
// ground, and a release over the trash can cancels. Also the pad panel's button and its table of
// states with the unit menus.
#include "battle/deployment.h"
#include "battle/pad_panel.h"
#include "battle/units.h"
#include "engine/data_lines.h"
#include "platform/headless/recording_canvas.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

struct Pad {
    const char* name;
    double x;
    const char* unit;
    double price;
    const char* look; // the unit's level-1 look, drawn on the pad
};
const Pad kPads[] = {{"Obj_Cpad_1", 406, "Obj_Birim_Tank", 100, "Sr_Birim_Tank_1"},
                     {"Obj_Cpad_2", 615, "Obj_Birim_Buz", 230, "Sr_Birim_Buz_1"},
                     {"Obj_Cpad_3", 830, "Obj_Birim_Uzun", 180, "Sr_Birim_Uzun_1"},
                     {"Obj_Cpad_4", 1038, "Obj_Birim_Nukleer", 300, "Sr_Birim_Nukleer_1"}};
constexpr double kPadY = 980;
constexpr double kCanX = 212, kCanY = 236;
constexpr double kToggleX = 1830, kToggleY = 870;

// A fight that stays in its countdown: no enemies come.
BattleLevel fight(double gold = 1000, bool draw = false) {
    BattleLevel l = test::quietFight(gold);
    l.draw = draw;
    return l;
}

// The room after its first frame, when the pads have judged the gold.
struct Fight : BattleRoom {
    explicit Fight(BattleLevel level) : BattleRoom(level) { frames(1); }
};

double global(BattleRoom& b, const char* name) {
    return b.g()[name].num();
}

// The unit being placed, or null.
Unit* placed(BattleRoom& b) {
    return b.world().get<Unit>(b.first<Obj_Sistem_Konuslandirma>()->yenikule);
}

// Presses a pad and keeps the finger on it past the unit's three unarmed frames.
Unit* pressPad(BattleRoom& b, const Pad& pad) {
    b.h.press(pad.x, kPadY);
    b.frames(4);
    return placed(b);
}

// Drags the finger to (x, y) and holds it there for a few frames, so the ground under the unit
// has been tested where it now stands.
void dragTo(BattleRoom& b, double x, double y) {
    b.h.move(x, y);
    b.frames(3);
}

void release(BattleRoom& b) {
    b.h.release();
    b.frames(1);
}

// A deployed unit made directly, standing at (x, y).
Unit* standingUnit(BattleRoom& b, const char* kind, double x, double y) {
    return b.world().create<Unit>(b.world().kinds().byName(kind), x, y);
}

const headless::DrawCall* spriteCall(BattleRoom& b, const std::string& name, double x) {
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Sprite && c.name == name && c.x == x) return &c;
    return nullptr;
}

// ---- the pads ----------------------------------------------------------------------------------------

TEST(BattleDeployment, EachPadOffersItsUnitAtExactlyItsPriceAndRefusesOneGoldShort) {
    for (const Pad& pad : kPads) {
        SCOPED_TRACE(pad.name);
        {
            Fight b(fight(pad.price, true));
            const headless::DrawCall* drawn = spriteCall(b, "Sr_CPad", pad.x);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->alpha, 1) << "bright";
            const headless::DrawCall* look = spriteCall(b, pad.look, pad.x);
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->angle, 90);
            EXPECT_EQ(look->alpha, 0.9);

            b.h.press(pad.x + 79, kPadY - 79); // the corner of the press box
            b.frames(1);
            EXPECT_EQ(global(b, "surec_yersecimi"), 1);
            EXPECT_EQ(global(b, "pinchengel"), 1);
            Unit* u = placed(b);
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->kindName(), pad.unit);
            EXPECT_EQ(u->surec_satinalim, 1);
            EXPECT_EQ(u->x, pad.x + 79);
            EXPECT_EQ(u->y, kPadY - 79 - 150);
            EXPECT_EQ(global(b, "altin"), pad.price) << "the unit pays when it is placed";
            EXPECT_EQ(b.h.canvas.countSprite("Sr_CPad"), 0) << "no pads while a unit is placed";
            EXPECT_EQ(b.h.canvas.countSprite("Sr_Panel_CPad"), 0);
            EXPECT_EQ(b.h.canvas.countSprite("Sr_buton_keypadgizle"), 0);
        }
        {
            Fight b(fight(pad.price - 1, true));
            ASSERT_NE(spriteCall(b, "Sr_CPad", pad.x), nullptr);
            EXPECT_EQ(spriteCall(b, "Sr_CPad", pad.x)->alpha, 0.5) << "dimmed";
            b.h.press(pad.x, kPadY);
            b.frames(2);
            EXPECT_EQ(global(b, "surec_yersecimi"), 0);
            EXPECT_EQ(global(b, "pinchengel"), 0);
            EXPECT_EQ(b.world().count<Unit>(), 0);
            ASSERT_EQ(b.texts(), std::vector<std::string>{"Insufficient gold (" +
                                                          std::to_string(static_cast<int>(pad.price)) + ")"});
            EXPECT_EQ(b.messages.back().color, colors::consoleRed);
            EXPECT_EQ(b.h.timesPlayed(1), 1);
        }
    }
}

// A unit pad's row names its unit, its price and its look; anything else stops the start.
TEST(BattleDeployment, APadRowNeedsItsUnitPriceAndLook) {
    const HudTable rows =
        parseHudTable("Obj_P 0 0 unit_pad Sr_CPad unit=Obj_U price=P_Fiyat look=65\n"
                      "Obj_P1 0 0 unit_pad Sr_CPad unit=Obj_U look=65\n"
                      "Obj_P2 0 0 unit_pad Sr_CPad unit=Obj_U price=P_Fiyat look=6.5\n"
                      "Obj_P3 0 0 unit_pad Sr_CPad unit=Obj_U price=P_Fiyat look=65 fiyat=1\n",
                      "hud.txt");
    const PadOffer offer = padOfferOf(rows[0]);
    EXPECT_EQ(offer.unit, "Obj_U");
    EXPECT_EQ(offer.price, "P_Fiyat");
    EXPECT_EQ(offer.look, 65);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_THROW(padOfferOf(rows[i]), LineError);
    }
}

// A press just outside the box, or a second press while a unit is placed, makes no unit.
TEST(BattleDeployment, APressOutsideThePadOrDuringAPlacementMakesNoOtherUnit) {
    Fight b(fight());
    b.h.press(kPads[0].x + 80, kPadY);
    b.frames(2);
    EXPECT_EQ(global(b, "surec_yersecimi"), 0);
    EXPECT_EQ(b.world().count<Unit>(), 0);
    release(b);

    b.h.tap(kPads[0].x, kPadY); // a quick tap: the unit waits above the pad
    b.frames(3);
    b.h.press(kPads[1].x, kPadY);
    b.frames(2);
    EXPECT_EQ(b.world().count<Unit>(), 1);
    EXPECT_EQ(placed(b)->kindName(), "Obj_Birim_Tank");
}

// ---- placing -----------------------------------------------------------------------------------------

TEST(BattleDeployment, AQuickTapLeavesTheUnitWaitingAboveThePadUntilAReleaseOnAllowedGround) {
    Fight b(fight());
    b.h.press(kPads[2].x, kPadY);
    b.frames(2);
    release(b); // within the three unarmed frames
    b.frames(5);
    Unit* u = placed(b);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->surec_satinalim, 1);
    EXPECT_EQ(u->x, kPads[2].x);
    EXPECT_EQ(u->y, kPadY - 150);
    EXPECT_EQ(global(b, "altin"), 1000);

    b.h.press(900, 500);
    b.frames(3);
    release(b);
    EXPECT_EQ(u->surec_satinalim, 0);
    EXPECT_EQ(u->x, 900);
    EXPECT_EQ(u->y, 350);
    EXPECT_EQ(global(b, "altin"), 1000 - 180);
    EXPECT_EQ(global(b, "surec_yersecimi"), 0);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"The unit is deployed"});
}

TEST(BattleDeployment, AUnitCannotBeReleasedOnTheRoadAndIsPlacedAndPaidOffIt) {
    Fight b(fight(1000, true));
    b.world().create(b.world().kinds().byName("Obj_g1_yol_yatay"), 900, 400); // 240 x 120
    Unit* u = pressPad(b, kPads[0]);
    dragTo(b, 900, 550);
    EXPECT_EQ(global(b, "yasakbolge"), 1);
    EXPECT_EQ(global(b, "pinchengel"), 1);
    const auto rangeCircle = [&]() -> const headless::DrawCall* {
        for (const headless::DrawCall& c : b.h.canvas.calls)
            if (c.type == headless::DrawType::Circle && c.x == u->x && c.y == u->y) return &c;
        return nullptr;
    };
    ASSERT_NE(rangeCircle(), nullptr);
    EXPECT_EQ(rangeCircle()->color, (Color{255, 0, 0})) << "the range circle turns red";
    ASSERT_NE(b.h.canvas.findSprite("Spr_CopKovasi"), nullptr) << "the trash can is shown";
    release(b);
    EXPECT_EQ(u->surec_satinalim, 1);
    EXPECT_EQ(global(b, "altin"), 1000);
    EXPECT_TRUE(b.messages.empty());

    // The square under the unit reaches 40 px: the road ends at y 460.
    b.h.press(900, 460 + 39 + 150);
    b.frames(3);
    EXPECT_EQ(global(b, "yasakbolge"), 1) << "39 px below the road";
    b.h.move(900, 460 + 41 + 150);
    b.frames(2);
    EXPECT_EQ(global(b, "yasakbolge"), 0) << "41 px below the road";
    release(b);
    EXPECT_EQ(u->surec_satinalim, 0);
    EXPECT_EQ(u->y, 501);
    EXPECT_EQ(global(b, "altin"), 900);
}

// A tap that lasts a single frame is judged where it puts the unit, not where the unit stood before.
TEST(BattleDeployment, AOneFrameTapOnTheRoadDoesNotPlaceTheUnitThere) {
    Fight b(fight());
    b.world().create(b.world().kinds().byName("Obj_g1_yol_yatay"), 900, 400);
    b.h.tap(kPads[0].x, kPadY); // the unit waits above the pad
    b.frames(5);
    Unit* u = placed(b);
    ASSERT_NE(u, nullptr);
    b.h.tap(900, 550);
    EXPECT_EQ(u->y, 400);
    EXPECT_EQ(u->surec_satinalim, 1) << "not placed on the road";
    EXPECT_EQ(global(b, "altin"), 1000);
    b.h.tap(600, 700);
    EXPECT_EQ(u->surec_satinalim, 0) << "a one-frame tap on free ground places it";
    EXPECT_EQ(u->y, 550);
    EXPECT_EQ(global(b, "altin"), 900);
}

TEST(BattleDeployment, NoPlacementTouchesAUnitAWreckTheBaseHealthPanelOrThePauseButton) {
    enum class Other { Unit, Wreck, Hud };
    // A unit's box is 56 x 56 around it at full size (a standing unit rests a little smaller): one
    // standing at (900, 500) meets the test square of a unit held some 64 px away on an axis. The base-health
    // panel is 580 x 130 around (1665, 55) less its origin's offset (down to y 127); the pause button 110 x
    // 110 around (80, 80).
    struct Case {
        const char* what;
        Other other;
        double unitX, unitY; // where the placed unit is held
        bool forbidden;
    };
    const Case cases[] = {
        {"beside a unit", Other::Unit, 900 + 60, 500, true},
        {"just clear of a unit", Other::Unit, 900 + 70, 500, false},
        {"beside a wreck", Other::Wreck, 900, 500 + 60, true},
        {"just clear of a wreck", Other::Wreck, 900, 500 + 70, false},
        {"on the base-health panel", Other::Hud, 1665, 127 + 39, true},
        {"on the pause button", Other::Hud, 135 + 39, 80, true},
        {"just clear of the pause button", Other::Hud, 135 + 41, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fight b(fight());
        if (c.other != Other::Hud) {
            Unit* standing = standingUnit(b, "Obj_Birim_Uzun", 900, 500);
            if (c.other == Other::Wreck) {
                standing->enerji = 0;
                b.frames(2);
                ASSERT_EQ(standing->yikinti, 1);
            }
        }
        Unit* u = pressPad(b, kPads[1]);
        dragTo(b, c.unitX, c.unitY + 150);
        ASSERT_EQ(u->x, c.unitX);
        EXPECT_EQ(global(b, "yasakbolge"), c.forbidden ? 1 : 0);
        release(b);
        EXPECT_EQ(u->surec_satinalim, c.forbidden ? 1 : 0);
    }
}

// Only the press tests the gold: a pad refused for want of gold stays refused when gold comes in
// while the finger is down.
TEST(BattleDeployment, GoldEarnedWhileTheFingerIsDownDoesNotMatter) {
    Fight b(fight(99));
    b.h.press(kPads[0].x, kPadY);
    b.frames(1);
    b.g()["altin"] = 500;
    dragTo(b, 900, 500);
    release(b);
    EXPECT_EQ(b.world().count<Unit>(), 0);
    EXPECT_EQ(global(b, "surec_yersecimi"), 0);
    EXPECT_EQ(global(b, "altin"), 500);
}

// The gold is tested at the press, but a unit waiting after a quick tap can be released much later:
// gold spent meanwhile (an upgrade from another unit's menu) must not let it be paid below zero.
// Taps on the other unit and on its menu's button hold the waiting unit over roads, so it waits on.
TEST(BattleDeployment, AWaitingUnitThatCanNoLongerBePaidIsRefusedOnItsRelease) {
    Fight b(fight(200));
    Unit* other = standingUnit(b, "Obj_Birim_Tank", 600, 300);
    for (const PathPoint road : {PathPoint{600, 150}, PathPoint{1060, 800}})
        b.world().create(b.world().kinds().byName("Obj_g1_yol_yatay"), road.x, road.y);
    b.h.tap(kPads[0].x, kPadY); // the tank waits above its pad
    b.frames(3);
    Unit* waiting = placed(b);
    ASSERT_NE(waiting, nullptr);
    b.tap(other->x, other->y);
    b.frames(1);
    ASSERT_EQ(other->hud, 1) << "the other unit's menu is open";
    b.tap(1060, 950); // its upgrade, for 160
    ASSERT_EQ(other->seviye, 2);
    ASSERT_EQ(global(b, "altin"), 40);
    ASSERT_EQ(waiting->surec_satinalim, 1);
    const int refusals = b.h.timesPlayed(1);

    b.tap(900, 650); // on free ground
    b.frames(1);
    EXPECT_EQ(global(b, "altin"), 40) << "nothing paid";
    EXPECT_EQ(placed(b), nullptr) << "the placement ends with its unit";
    EXPECT_EQ(b.world().count<Unit>(), 1);
    EXPECT_EQ(global(b, "surec_yersecimi"), 0);
    EXPECT_EQ(global(b, "pinchengel"), 0);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.back().text, "Insufficient gold (100)");
    EXPECT_EQ(b.messages.back().color, colors::consoleRed);
    EXPECT_EQ(b.h.timesPlayed(1), refusals + 1) << "the refusal sound";
}

// ---- the trash can -----------------------------------------------------------------------------------

TEST(BattleDeployment, TheTrashCanIsThereOnlyDuringAPlacementAndAReleaseOverItCancels) {
    Fight b(fight(1000, true));
    EXPECT_FALSE(b.first<Obj_Copkovasi>()) << "inactive while nothing is placed";
    EXPECT_EQ(b.h.canvas.findSprite("Spr_CopKovasi"), nullptr);

    Unit* u = pressPad(b, kPads[3]);
    const InstanceRef ref = u->ref();
    ASSERT_NE(b.first<Obj_Copkovasi>(), nullptr);
    EXPECT_EQ(global(b, "iptalsureci"), 0);
    EXPECT_EQ(b.h.canvas.findText("Leave to cancel"), nullptr);

    // The unit, 150 px above the finger, is over the can within 100 px of it on both axes.
    dragTo(b, kCanX + 99, kCanY + 150 - 99);
    EXPECT_EQ(global(b, "iptalsureci"), 1);
    EXPECT_EQ(global(b, "yasakbolge"), 0) << "the ground under the can is free";
    const headless::DrawCall* hint = b.h.canvas.findText("Leave to cancel");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->name, "Fnt_copkovasi");
    EXPECT_EQ(hint->alpha, 0.8);
    EXPECT_TRUE(hint->boxed);
    bool disc = false;
    for (const headless::DrawCall& c : b.h.canvas.calls)
        disc |= c.type == headless::DrawType::Circle && c.x == kCanX && c.y == kCanY && c.radius == 100 &&
                c.alpha == 0.3;
    EXPECT_TRUE(disc);

    dragTo(b, kCanX + 100, kCanY + 150);
    EXPECT_EQ(global(b, "iptalsureci"), 0) << "100 px away is no longer over it";
    dragTo(b, kCanX, kCanY + 150);
    EXPECT_EQ(global(b, "iptalsureci"), 1);
    release(b);
    EXPECT_EQ(b.world().get(ref), nullptr);
    EXPECT_EQ(global(b, "altin"), 1000);
    EXPECT_EQ(global(b, "iptalsureci"), 0);
    EXPECT_EQ(global(b, "surec_yersecimi"), 0);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    b.frames(1);
    EXPECT_FALSE(b.first<Obj_Copkovasi>());
    EXPECT_NE(b.h.canvas.findSprite("Sr_CPad"), nullptr) << "the pads are back";
}

TEST(BattleDeployment, ACancelOverForbiddenGroundLeavesItForbiddenUntilTheNextTest) {
    Fight b(fight());
    b.world().create(b.world().kinds().byName("Obj_g1_havuz"), kCanX, kCanY); // a pool under the can
    pressPad(b, kPads[0]);
    dragTo(b, kCanX, kCanY + 150);
    ASSERT_EQ(global(b, "yasakbolge"), 1);
    ASSERT_EQ(global(b, "iptalsureci"), 1);
    release(b);
    EXPECT_EQ(b.world().count<Unit>(), 0) << "cancelled, whatever the ground";
    b.frames(10);
    EXPECT_EQ(global(b, "yasakbolge"), 1);

    pressPad(b, kPads[0]);
    dragTo(b, 900, 600);
    EXPECT_EQ(global(b, "yasakbolge"), 0) << "the next placement tests again";
}

// ---- the pad panel's button ----------------------------------------------------------------------------

struct PadsState {
    bool shown;
    bool byPlayer;
};

PadsState padsState(BattleRoom& b) {
    auto* toggle = b.first<Obj_Button_Keypadgizle>();
    const bool shown = toggle->tiklanma == 0;
    EXPECT_EQ(b.first<Obj_Panel_CPad>() != nullptr, shown);
    EXPECT_EQ(b.h.instance("Obj_Cpad_3") != nullptr, shown);
    EXPECT_EQ(b.h.instance("Obj_Spad_2") != nullptr, shown);
    EXPECT_EQ(toggle->by, shown ? 870 : 1013);
    EXPECT_EQ(toggle->image_index, shown ? 0 : 1);
    return PadsState{shown, toggle->butonkapatmisti == 1};
}

void tapToggle(BattleRoom& b) {
    auto* toggle = b.first<Obj_Button_Keypadgizle>();
    b.h.tap(kToggleX, toggle->by);
    b.frames(1);
}
// As a unit's or obstacle's menu does when it opens and when it closes.
void menuOpens(BattleRoom& b) {
    b.first<Obj_Button_Keypadgizle>()->surec_gizle = 1;
    b.g()["hudkapatisi"] = 1;
    b.frames(2);
}
void menuCloses(BattleRoom& b) {
    b.g()["hudacisi"] = 1;
    b.frames(2);
}

TEST(BattleDeployment, ThePadButtonFollowsItsTableOfStates) {
    enum class Start { Shown, HiddenByMenu, HiddenByPlayer };
    enum class Event { Tap, MenuOpens, MenuCloses };
    struct Case {
        Start start;
        Event event;
        bool shown, byPlayer;
    };
    const Case cases[] = {
        {Start::Shown, Event::Tap, false, true},
        {Start::HiddenByMenu, Event::Tap, true, false},
        {Start::HiddenByPlayer, Event::Tap, true, false},
        {Start::Shown, Event::MenuOpens, false, false},
        {Start::HiddenByMenu, Event::MenuOpens, false, false},
        {Start::HiddenByPlayer, Event::MenuOpens, false, true},
        {Start::Shown, Event::MenuCloses, false, false},
        {Start::HiddenByMenu, Event::MenuCloses, true, false},
        {Start::HiddenByPlayer, Event::MenuCloses, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "start " << static_cast<int>(c.start) << ", event " << static_cast<int>(c.event));
        Fight b(fight());
        if (c.start == Start::HiddenByMenu) menuOpens(b);
        if (c.start == Start::HiddenByPlayer) tapToggle(b);
        if (c.event == Event::Tap) tapToggle(b);
        if (c.event == Event::MenuOpens) menuOpens(b);
        if (c.event == Event::MenuCloses) menuCloses(b);
        const PadsState s = padsState(b);
        EXPECT_EQ(s.shown, c.shown);
        EXPECT_EQ(s.byPlayer, c.byPlayer);
        EXPECT_EQ(global(b, "hudkapatisi"), 0);
        EXPECT_EQ(global(b, "hudacisi"), 0);
    }
}

// Shown by hand while a menu hid them, the pads hide again when that menu closes.
TEST(BattleDeployment, PadsShownByHandWhileAMenuHidThemHideAgainWhenItCloses) {
    Fight b(fight());
    menuOpens(b);
    tapToggle(b);
    EXPECT_TRUE(padsState(b).shown);
    menuCloses(b);
    EXPECT_FALSE(padsState(b).shown);
    EXPECT_FALSE(padsState(b).byPlayer);
}

// The real unit menu: a tap on a unit hides the pads, a tap elsewhere closes it and gives them back;
// hidden by the player first, they stay hidden.
TEST(BattleDeployment, AUnitsMenuHidesThePadsAndGivesThemBackUnlessThePlayerHadHiddenThem) {
    Fight b(fight());
    Unit* u = standingUnit(b, "Obj_Birim_Tank", 900, 500);
    b.frames(1);
    b.h.tap(900, 500);
    b.frames(1);
    ASSERT_EQ(u->hud, 1);
    EXPECT_FALSE(padsState(b).shown);
    b.h.tap(1200, 300);
    b.frames(1);
    ASSERT_EQ(u->hud, 0);
    EXPECT_TRUE(padsState(b).shown);

    tapToggle(b);
    b.h.tap(900, 500);
    b.frames(1);
    b.h.tap(1200, 300);
    b.frames(1);
    ASSERT_EQ(u->hud, 0);
    EXPECT_FALSE(padsState(b).shown);
    EXPECT_TRUE(padsState(b).byPlayer);
}

// ---- as the desktop draws it ---------------------------------------------------------------------------

TEST(BattleDeploymentScreens, APlacementOverTheRoadAndOverTheTrashCan) {
    test::Harness h(test::normalStart());
    h.frames(1);
    test::LevelGlobals level;
    level.paths = {5};
    level.gold = 1000;
    test::enterMap(h, 21, level);
    const double roadX = 958, roadY = 260; // on the road that runs up from the base, in the view

    h.press(kPads[2].x, kPadY);
    h.frames(4);
    h.move(roadX, roadY + 150);
    h.frames(3);
    ASSERT_EQ(h.globals().num("yasakbolge"), 1);
    const std::string overRoad =
        test::saveScreenshot(h.world(), h.game.options().assetsDir, "deployment_over_the_road");
    ASSERT_FALSE(overRoad.empty());
    const test::Picture first(overRoad);
    ASSERT_TRUE(first.loaded());
    // The range circle (radius 240) tints the ground red around the unit.
    const int x = static_cast<int>(roadX), y = static_cast<int>(roadY);
    EXPECT_GT(
        first.count(x - 200, y + 80, x + 200, y + 200, [](const test::Rgb& c) { return c.r > c.g + 20; }),
        2000);
    EXPECT_GT(first.count(162, 186, 262, 286, [](const test::Rgb& c) { return c.brightness() > 400; }), 50)
        << "the trash can";

    h.move(kCanX, kCanY + 150);
    h.frames(3);
    ASSERT_EQ(h.globals().num("iptalsureci"), 1);
    const std::string overCan =
        test::saveScreenshot(h.world(), h.game.options().assetsDir, "deployment_over_the_can");
    ASSERT_FALSE(overCan.empty());
    const test::Picture second(overCan);
    ASSERT_TRUE(second.loaded());
    EXPECT_GT(second.count(560, 80, 840, 120, [](const test::Rgb& c) { return c.brightness() > 600; }), 100)
        << "the hint in white letters";
    EXPECT_LT(second.meanBrightness(560, 71, 840, 77), 250) << "on its dark plate";
}

} // namespace
} // namespace kv
