// The clearable trees, by touch: the menu a tap opens and a release elsewhere closes, the clear
// button's price and opacity, paying and refusing, the clearing's 495 steps, the shrinking away that
// frees the ground for a unit, and the pictures of the menu and of the clearing badge.
#include "battle/deployment.h"
#include "battle/obstacles.h"
#include "battle/pad_panel.h"
#include "battle/pickups.h"
#include "battle/units.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

constexpr double kButtonX = 1060, kButtonY = 950;
constexpr double kTreeX = 900, kTreeY = 400;

BattleLevel quiet(double gold, bool draw = false) {
    BattleLevel l = test::quietFight(gold);
    l.draw = draw;
    return l;
}

Tree* plantTree(BattleRoom& b, const char* kind = "Obj_g1_agac2", double x = kTreeX, double y = kTreeY) {
    auto* t = b.world().create<Tree>(b.world().kinds().byName(kind), x, y);
    b.frames(1);
    return t;
}

Obj_hudbuton_engeltemizle* buttonOf(BattleRoom& b, const Tree& t) {
    return b.world().get<Obj_hudbuton_engeltemizle>(t.b_temizle);
}

bool offered(BattleRoom& b, const Tree& t) {
    const Obj_hudbuton_engeltemizle* button = buttonOf(b, t);
    return button && button->active();
}

int played(BattleRoom& b, int sound) {
    b.frames(1);
    return b.h.timesPlayed(sound);
}

// The unit being placed, or null.
Unit* placed(BattleRoom& b) {
    return b.world().get<Unit>(b.first<Obj_Sistem_Konuslandirma>()->yenikule);
}

TEST(BattleObstacles, EachTreeKindHasItsPriceAndPaysAtExactlyItOrRefusesOneGoldShort) {
    const std::pair<const char*, double> kinds[] = {
        {"Obj_g1_agac1", 100}, {"Obj_g1_agac2", 80},  {"Obj_g1_agac3", 120}, {"Obj_g1_agac4", 140},
        {"Obj_g3_agac1", 100}, {"Obj_g3_agac2", 100}, {"Obj_g3_agac3", 100}, {"Obj_g3_agac4", 100}};
    for (const auto& [kind, price] : kinds)
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(std::string(kind) + (enough ? " with its price" : " one gold short"));
            BattleRoom b(quiet(enough ? price : price - 1));
            Tree* t = plantTree(b, kind);
            EXPECT_EQ(t->temizlikfiyati, price);
            b.tap(t->x, t->y);
            ASSERT_EQ(t->hud, 1);
            ASSERT_TRUE(offered(b, *t));
            EXPECT_EQ(buttonOf(b, *t)->sropacity, enough ? 1 : 0.5);
            const int refusals = played(b, 1);
            b.tap(kButtonX, kButtonY);
            b.frames(1);
            EXPECT_EQ(t->surec_temizleniyor, enough ? 1 : 0);
            EXPECT_EQ(b.g().num("altin"), enough ? 0 : price - 1);
            EXPECT_EQ(t->hud, 0) << "the menu closes, paid or not";
            EXPECT_FALSE(offered(b, *t));
            ASSERT_FALSE(b.messages.empty());
            EXPECT_EQ(b.messages.back().text, enough ? "Cleaning.." : "Insufficient gold");
            EXPECT_EQ(played(b, 1), refusals) << "a refusal makes no sound";
            if (enough) {
                int coins = 0;
                b.world().each<Obj_Kaybedilenaltin>(
                    [&](Obj_Kaybedilenaltin& c) { coins += c.hedef == t->ref(); });
                EXPECT_GT(coins, 0) << "the spent coins fly to the tree";
            }
        }
}

// Paid for, the tree stands for 495 steps, then shrinks away; until it is gone no unit can stand
// on its ground, afterwards one can.
TEST(BattleObstacles, AClearedTreeFreesItsGroundAfterItsClearingAndShrinking) {
    BattleRoom b(quiet(1000));
    Tree* t = plantTree(b);
    const InstanceRef tree = t->ref();
    const InstanceRef button = t->b_temizle;
    b.tap(t->x, t->y);
    b.h.press(kButtonX, kButtonY);
    b.frames(1);
    b.h.release();
    b.frames(1); // the release asks; the tree pays in this frame's step
    ASSERT_EQ(t->surec_temizleniyor, 1);
    int steps = 0;
    while (t->yokol == 0 && steps < 600) b.frames(1), ++steps;
    EXPECT_EQ(steps, 495);

    // A unit held over the tree: refused while it shrinks.
    b.h.press(406, 980);
    b.frames(4);
    Unit* u = placed(b);
    ASSERT_NE(u, nullptr);
    b.h.move(kTreeX, kTreeY + 150);
    b.frames(3);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(u->surec_satinalim, 1) << "a shrinking tree still blocks";
    EXPECT_TRUE(b.world().get<Tree>(tree));
    b.frames(20);
    EXPECT_FALSE(b.world().get<Tree>(tree)) << "gone after shrinking";
    EXPECT_FALSE(b.world().get(button)) << "its button with it";
    b.h.tap(kTreeX, kTreeY + 150);
    EXPECT_EQ(u->surec_satinalim, 0) << "placed where the tree stood";
    EXPECT_EQ(u->x, kTreeX);
}

TEST(BattleObstacles, OnlyAPressAndAReleaseOnTheTreeToggleItsMenuAndThePads) {
    BattleRoom b(quiet(1000));
    Tree* t = plantTree(b);
    b.frames(1);
    ASSERT_EQ(b.h.count("Obj_Cpad_1"), 1);

    b.h.press(300, 300); // a drag from elsewhere that ends on the tree
    b.frames(1);
    b.h.move(t->x, t->y);
    b.frames(1);
    b.h.release();
    b.frames(2);
    EXPECT_EQ(t->hud, 0);

    const int menuSounds = played(b, 6);
    b.tap(t->x, t->y);
    b.frames(1);
    EXPECT_EQ(t->hud, 1);
    EXPECT_EQ(played(b, 6), menuSounds + 1);
    EXPECT_EQ(b.h.count("Obj_Cpad_1"), 0) << "the pads hide while the menu is open";
    b.tap(t->x, t->y);
    b.frames(1);
    EXPECT_EQ(t->hud, 0) << "a second tap closes it";
    EXPECT_EQ(b.h.count("Obj_Cpad_1"), 1) << "and the pads come back";

    b.tap(t->x, t->y);
    b.tap(300, 300);
    EXPECT_EQ(t->hud, 0) << "a release elsewhere closes it";
    EXPECT_FALSE(offered(b, *t));
}

TEST(BattleObstacles, WhileClearingTheMenuShowsItsTitleOnlyAndTheBadgeHides) {
    BattleRoom b(quiet(1000, true));
    Tree* t = plantTree(b);
    b.tap(t->x, t->y);
    b.tap(kButtonX, kButtonY);
    b.frames(10);
    ASSERT_EQ(t->surec_temizleniyor, 1);
    EXPECT_EQ(b.h.canvas.countSprite("Sr_hud_temizleniyor2"), 1);
    EXPECT_NE(b.h.canvas.findText(numberText(std::round(t->temizlikyuzdesi))), nullptr);
    EXPECT_EQ(b.h.canvas.findText("%"), nullptr) << "a bare number";

    b.tap(t->x, t->y);
    EXPECT_EQ(t->hud, 1);
    EXPECT_FALSE(offered(b, *t)) << "no button once paid";
    EXPECT_NE(b.h.canvas.findText("Obstacle"), nullptr);
    EXPECT_EQ(b.h.canvas.countSprite("Sr_hud_temizleniyor2"), 0) << "the badge hides while the menu is open";
    EXPECT_EQ(b.h.canvas.countSprite("Sr_hudbuton_engeltemizle"), 0);
}

TEST(BattleObstacles, AFingerHeldOnAShrinkingTreeKeepsItNearFullSizeUntilLifted) {
    BattleRoom b(quiet(1000));
    Tree* t = plantTree(b);
    const InstanceRef tree = t->ref();
    t->surec_temizleniyor = 1;
    t->temizlikyuzdesi = 99;
    b.frames(2);
    ASSERT_EQ(t->yokol, 1);
    b.h.press(t->x, t->y);
    b.frames(60);
    ASSERT_TRUE(b.world().get<Tree>(tree));
    EXPECT_GT(t->image_xscale, 0.85);
    b.h.release();
    b.frames(30);
    EXPECT_FALSE(b.world().get<Tree>(tree));
}

TEST(BattleObstacles, AButtonWhoseTreeIsGoneRemovesItself) {
    BattleRoom b(quiet(1000));
    Tree* t = plantTree(b);
    const InstanceRef button = t->b_temizle;
    b.tap(t->x, t->y);
    ASSERT_TRUE(offered(b, *t));
    t->destroy();
    b.frames(2);
    EXPECT_FALSE(b.world().get(button));
}

// The menu of a tree with the clear button, and a tree being cleared with its badge.
TEST(BattleObstacleScreens, TheTreeMenuAndTheClearingBadge) {
    BattleRoom b(quiet(1000));
    Tree* menu = plantTree(b, "Obj_g1_agac4", 900, 600);
    Tree* clearing = plantTree(b, "Obj_g3_agac2", 1400, 400);
    clearing->surec_temizleniyor = 1;
    clearing->temizlikyuzdesi = 57;
    b.tap(menu->x, menu->y);
    b.frames(1);
    ASSERT_EQ(menu->hud, 1);
    const std::string path = test::saveScreenshot(b.world(), b.h.game.options().assetsDir, "tree_menu");
    ASSERT_FALSE(path.empty());
    test::Picture shot(path);
    ASSERT_TRUE(shot.loaded());
    // The clear button's slate plate stands where it is drawn.
    EXPECT_LT(shot.meanBrightness(kButtonX - 30, kButtonY - 30, kButtonX + 30, kButtonY + 30), 400);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// The clear button stands over the map: a unit under it does not take the tap.
TEST(BattleObstacles, ATapOnTheClearButtonIsNoTapOnAUnitUnderIt) {
    BattleRoom b(quiet(1000));
    auto* u = b.world().create<Unit>(b.world().kinds().byName("Obj_Birim_Tank"), kButtonX, kButtonY);
    Tree* t = plantTree(b);
    b.tap(t->x, t->y);
    ASSERT_TRUE(offered(b, *t));
    b.tap(kButtonX, kButtonY);
    b.frames(1);
    EXPECT_EQ(t->surec_temizleniyor, 1);
    EXPECT_EQ(u->hud, 0);
}

// Two trees of one kind: a release off one clears the menu flag of every tree of its kind, also of
// the other tree whose menu opens on that release, when that tree ran its step first.
TEST(BattleObstacles, TwoTreesOfOneKindShareTheirMenuFlagsClosing) {
    BattleRoom b(quiet(1000));
    Tree* first = plantTree(b, "Obj_g1_agac1", 600, 300);
    Tree* second = plantTree(b, "Obj_g1_agac1", 1200, 300);
    Tree* other = plantTree(b, "Obj_g1_agac3", 1500, 300);
    b.tap(first->x, first->y);
    EXPECT_EQ(first->hud, 0) << "the later tree of its kind closed it on the same release";
    EXPECT_TRUE(offered(b, *first)) << "its button stays";
    b.tap(second->x, second->y);
    EXPECT_EQ(second->hud, 1) << "the earlier tree ran first";
    b.tap(other->x, other->y);
    EXPECT_EQ(other->hud, 1);
    EXPECT_EQ(second->hud, 0);
}

} // namespace
} // namespace kv
