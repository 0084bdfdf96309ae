// The power pads and the special unit end to end in the test battle room with its whole HUD: the
// pads read the saved level and uses, a press on a usable pad starts a placement, a use writes one
// use less to the progress file and makes the pad again (hidden when the panel is), the trash can
// cancels without touching the file; the special unit is placed on free ground only, fires at the
// nearest enemy in range and vanishes when its validity is used up.
#include "battle/bullets.h"
#include "battle/deployment.h"
#include "battle/enemy.h"
#include "battle/pad_panel.h"
#include "battle/pause.h"
#include "battle/powers.h"
#include "battle/special_unit.h"
#include "battle/strikes.h"
#include "battle/units.h"
#include "core/save.h"
#include "platform/headless/recording_canvas.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;
using test::standingEnemy;

constexpr double kPadY = 980;
constexpr double kPadX[] = {0, 1265, 1400, 1535}; // by power number
constexpr double kCanX = 212, kCanY = 236;

// A fight that stays in its countdown (no enemies come), with the given saved uses of the three
// powers ("" leaves a key out) and levels.
struct Powers : BattleRoom {
    explicit Powers(std::vector<std::string> uses, std::vector<std::string> levels = {"", "", ""},
                    bool draw = false)
        : BattleRoom(level(draw)) {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            if (!uses[static_cast<std::size_t>(i)].empty())
                h.writeIni(kProgressFileName, "vovins", "vovin" + n,
                           encodeNumber(std::stod(uses[static_cast<std::size_t>(i)])));
            if (!levels[static_cast<std::size_t>(i)].empty())
                h.writeIni(kProgressFileName, "vovins", "vovin" + n + "win",
                           encodeNumber(std::stod(levels[static_cast<std::size_t>(i)])));
        }
        world().restartRoom(); // the pads read the file when they are made
        frames(2);
        messages.clear();
    }
    static BattleLevel level(bool draw) {
        BattleLevel l = test::quietFight();
        l.draw = draw;
        return l;
    }
    PowerPad* pad(Power p) { return powerPadOf(world(), p); }
    double saved(int power) {
        const auto n = decodeNumber(h.readIni(kProgressFileName, "vovins", "vovin" + std::to_string(power)));
        return n ? *n : -1;
    }
    Obj_OzelBirim* held() { return world().get<Obj_OzelBirim>(first<Obj_Sistem_Ozelguc>()->yeniguc); }
    // Presses the pad and holds past the special unit's three unarmed steps.
    void pressPad(int power) {
        h.press(kPadX[power], kPadY);
        frames(5);
    }
    void dragTo(double x, double y) {
        h.move(x, y);
        frames(3);
    }
    void release() {
        h.release();
        frames(1);
    }
    // Places the special unit of the first pad with the finger at (x, y).
    void placeSpecialUnit(double x, double y) {
        pressPad(1);
        dragTo(x, y);
        release();
    }
};

const headless::DrawCall* circleAt(BattleRoom& b, double x, double y) {
    for (const headless::DrawCall& d : b.h.canvas.calls)
        if (d.type == headless::DrawType::Circle && d.x == x && d.y == y) return &d;
    return nullptr;
}

// ---- the pads -----------------------------------------------------------------------------------------

TEST(PowerPads, EachPadShowsItsPowerAtTheSavedLevelAndIsDimmedWithoutUses) {
    struct Case {
        const char* what;
        std::vector<std::string> uses, levels;
        const char* pictures[3];
        double alpha[3];
    };
    const Case cases[] = {
        {"a fresh save",
         {"5", "5", "5"},
         {"1", "1", "1"},
         {"Sr_ozelbirim_6", "Sr_simsek_4", "Sr_nukleeratak_1"},
         {1, 1, 1}},
        {"levels and uses missing",
         {"", "", ""},
         {"", "", ""},
         {"Sr_ozelbirim_6", "Sr_simsek_4", "Sr_nukleeratak_1"},
         {0.5, 0.5, 0.5}},
        {"top levels, one power used up",
         {"0", "2", "1"},
         {"12", "12", "6"},
         {"Sr_ozelbirim_17", "Sr_simsek_15", "Sr_nukleeratak_5"},
         {0.5, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Powers b(c.uses, c.levels, true);
        for (int p = 1; p <= 3; ++p) {
            const headless::DrawCall* bg = nullptr;
            const headless::DrawCall* picture = nullptr;
            for (const headless::DrawCall& d : b.h.canvas.calls)
                if (d.type == headless::DrawType::Sprite && d.x == kPadX[p]) {
                    if (d.name == "Sr_SPad") bg = &d;
                    if (d.name == c.pictures[p - 1]) picture = &d;
                }
            ASSERT_NE(bg, nullptr) << p;
            ASSERT_NE(picture, nullptr) << p;
            EXPECT_EQ(bg->alpha, c.alpha[p - 1]);
            EXPECT_DOUBLE_EQ(picture->alpha, 0.9 * c.alpha[p - 1]);
            EXPECT_EQ(picture->angle, 90);
            EXPECT_EQ(picture->xscale, 0.8);
        }
    }
}

TEST(PowerPads, APressOnAPadWithoutUsesIsRefusedAndMakesNothing) {
    Powers b({"0", "0", "0"});
    for (int p = 1; p <= 3; ++p) {
        b.h.press(kPadX[p] + 64, kPadY - 64); // inside the box's corner
        b.frames(2);
        b.release();
    }
    EXPECT_EQ(b.h.timesPlayed(1), 3);
    EXPECT_EQ(b.texts(), std::vector<std::string>(3, "There is no tenure"));
    EXPECT_EQ(b.messages.back().color, colors::consoleRed);
    EXPECT_EQ(b.g()["surec_ozelguc"].num(), 0);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);
    EXPECT_EQ(b.world().count<PowerPiece>(), 0);
}

TEST(PowerPads, OnlyAPressStrictlyInsideTheBoxIsTaken) {
    Powers b({"5", "5", "5"});
    b.h.press(kPadX[2] + 65, kPadY);
    b.frames(2);
    EXPECT_EQ(b.g()["surec_ozelguc"].num(), 0);
    b.release();
    b.h.press(kPadX[2] + 64.5, kPadY - 64.5);
    b.frames(1);
    EXPECT_EQ(b.g()["surec_ozelguc"].num(), 1);
    EXPECT_EQ(b.g()["pinchengel"].num(), 1);
    ASSERT_EQ(b.world().count<Crosshair>(), 1);
    EXPECT_EQ(b.world().first<Crosshair>()->kindName(), "Obj_Crosshair_simsek");
}

// During a placement the pads are not drawn, but a press on one still changes what the next
// placement makes, and nothing more.
TEST(PowerPads, APressWhileThePadsAreNotDrawnOnlyChangesTheNextPiece) {
    Powers b({"5", "5", "5"}, {"", "", ""}, true);
    b.h.press(kPadX[1], kPadY);
    b.frames(2);
    b.release(); // a quick tap: the special unit waits above the pad
    EXPECT_EQ(b.h.canvas.countSprite("Sr_SPad"), 0);
    b.h.press(kPadX[3], kPadY);
    b.frames(2);
    EXPECT_EQ(b.world().count<PowerPiece>(), 1);
    EXPECT_EQ(b.first<Obj_Sistem_Ozelguc>()->istenilenguc, b.world().kinds().byName("Obj_Crosshair_natak"));
    b.dragTo(900, 650);
    b.release();
    EXPECT_EQ(b.saved(1), 4);
    EXPECT_EQ(b.saved(3), 5);
    EXPECT_EQ(b.world().count<PowerPiece>(), 1) << "the placed unit alone";
}

// ---- spending uses ----------------------------------------------------------------------------------

TEST(PowerUses, ASpecialUnitPlacedOnFreeGroundSpendsOneUseAndRemakesItsPad) {
    Powers b({"3", "5", "5"});
    const std::uint64_t oldPad = b.pad(Power::SpecialUnit)->serial();
    b.pressPad(1);
    Obj_OzelBirim* u = b.held();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->hazirliksureci, 1);
    b.dragTo(900, 650);
    EXPECT_EQ(u->x, 900);
    EXPECT_EQ(u->y, 500);
    b.release();
    EXPECT_EQ(u->hazirliksureci, 0);
    EXPECT_EQ(b.saved(1), 2);
    EXPECT_EQ(b.saved(2), 5);
    PowerPad* pad = b.pad(Power::SpecialUnit);
    EXPECT_NE(pad->serial(), oldPad);
    EXPECT_EQ(pad->miktar, 2);
    EXPECT_EQ(pad->view_offset_x, kPadX[1]);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Special power used (Remaining : 2)"});
    EXPECT_EQ(b.messages.back().color, colors::consoleTurquoise);
    EXPECT_EQ(b.h.timesPlayed(3), 1);
    EXPECT_EQ(b.g()["veri_kullanilanozelguc"].num(), 1);
    EXPECT_EQ(b.g()["surec_ozelguc"].num(), 0);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);
    EXPECT_EQ(b.first<Obj_Sistem_Ozelguc>()->yersec, 0);
    EXPECT_EQ(b.first<Obj_Sistem_Konuslandirma>()->yasakbolgekontrol, 0);
}

TEST(PowerUses, TheLastUseLeavesThePadDimmedAndTheNextPressRefused) {
    Powers b({"1", "5", "5"}, {"", "", ""}, true);
    b.placeSpecialUnit(900, 650);
    EXPECT_EQ(b.saved(1), 0);
    EXPECT_EQ(b.texts().back(), "Special power used (Remaining : 0)");
    b.frames(1);
    EXPECT_EQ(b.pad(Power::SpecialUnit)->kullanilabilir, 0);
    EXPECT_EQ(b.h.canvas.findSprite("Sr_ozelbirim_6")->alpha, 1) << "the placed unit";
    b.h.press(kPadX[1], kPadY);
    b.frames(2);
    EXPECT_EQ(b.texts().back(), "There is no tenure");
    EXPECT_EQ(b.world().count<Obj_OzelBirim>(), 1);
}

TEST(PowerUses, AReleaseOverTheTrashCanCancelsAndLeavesTheFileAndThePadAlone) {
    Powers b({"3", "5", "5"});
    const std::string before = b.h.progressText();
    const std::uint64_t oldPad = b.pad(Power::SpecialUnit)->serial();
    b.pressPad(1);
    b.dragTo(kCanX, kCanY + 150);
    EXPECT_EQ(b.g()["ozelguc_iptal"].num(), 1);
    b.release();
    EXPECT_EQ(b.world().count<Obj_OzelBirim>(), 0);
    EXPECT_EQ(b.h.progressText(), before);
    EXPECT_EQ(b.pad(Power::SpecialUnit)->serial(), oldPad);
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.messages.back().color, colors::consoleTurquoise);
    for (const char* flag : {"surec_ozelguc", "ozelguc_iptal", "pinchengel"})
        EXPECT_EQ(b.g()[flag].num(), 0) << flag;
    EXPECT_EQ(b.first<Obj_Sistem_Ozelguc>()->yersec, 0);
    EXPECT_EQ(b.first<Obj_Sistem_Konuslandirma>()->yasakbolgekontrol, 0);
    b.frames(2);
    EXPECT_FALSE(b.h.instance("Obj_Copkovasi")) << "the can goes with the placement";
}

// A special unit placed earlier carries the cancel too: it is done once, for the piece held now.
TEST(PowerUses, ACancelWithAPlacedSpecialUnitAroundHappensOnce) {
    Powers b({"3", "5", "5"});
    b.placeSpecialUnit(900, 650);
    Obj_OzelBirim* placed = b.world().first<Obj_OzelBirim>();
    b.messages.clear();
    b.pressPad(2);
    b.dragTo(kCanX, kCanY + 150);
    b.release();
    EXPECT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.world().count<Crosshair>(), 0);
    EXPECT_EQ(b.world().first<Obj_OzelBirim>(), placed);
    EXPECT_EQ(b.saved(2), 5);
}

TEST(PowerUses, AUseWhileThePadPanelIsHiddenKeepsThePadHiddenUntilThePanelComesBack) {
    Powers b({"3", "5", "5"}, {"", "", ""}, true);
    b.pressPad(1);
    b.dragTo(900, 650);
    b.first<Obj_Button_Keypadgizle>()->surec_gizle = 1; // as an opening menu does
    b.frames(1);
    ASSERT_EQ(b.h.instance("Obj_Spad_1"), nullptr) << "hidden";
    b.release();
    EXPECT_EQ(b.saved(1), 2);
    PowerPad* pad = b.pad(Power::SpecialUnit);
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(pad->active());
    EXPECT_EQ(pad->miktar, 2);
    b.frames(2);
    EXPECT_EQ(b.h.canvas.countSprite("Sr_SPad"), 0);

    setPadGroupActive(b.world(), true);
    b.frames(1);
    EXPECT_TRUE(b.pad(Power::SpecialUnit)->active());
    EXPECT_EQ(b.h.canvas.countSprite("Sr_SPad"), 3);
}

// ---- the special unit ---------------------------------------------------------------------------------

TEST(SpecialUnit, TakesItsLevelsFiguresAndWaitsForItsArmingAndFreeGround) {
    Powers b({"5", "5", "5"}, {"7", "", ""}, true);
    b.h.press(kPadX[1], kPadY);
    b.frames(2);
    b.release(); // within the three unarmed steps: it waits above the pad
    Obj_OzelBirim* u = b.held();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->sv, 7);
    EXPECT_EQ(u->guc, 22);
    EXPECT_EQ(u->menzil, 100);
    EXPECT_EQ(u->tukenmehizi, 0.15);
    EXPECT_EQ(u->hazirliksureci, 1);
    EXPECT_EQ(b.saved(1), 5);

    // On a unit standing there the ground is forbidden: the disc is red and a release does nothing.
    b.world().create(b.world().kinds().byName("Obj_Birim_Tank"), 600, 400);
    b.h.press(600, 550);
    b.frames(3);
    EXPECT_EQ(b.g()["yasakbolge"].num(), 1);
    const headless::DrawCall* disc = circleAt(b, 600, 400);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->radius, 200);
    EXPECT_EQ(disc->color, (Color{255, 0, 0}));
    b.release();
    EXPECT_EQ(u->hazirliksureci, 1);
    EXPECT_EQ(b.saved(1), 5);
    b.frames(100);
    EXPECT_EQ(u->gecerlilik, 100) << "no drain while it is held";

    b.h.press(900, 650);
    b.frames(2);
    b.release();
    EXPECT_EQ(u->hazirliksureci, 0);
    EXPECT_EQ(b.saved(1), 4);
    b.frames(1);
    EXPECT_DOUBLE_EQ(u->gecerlilik, 100 - 2 * 0.15);
}

// The one-frame spot: a finger that leaves free ground for a unit in its last frame is judged where
// the special unit stands now.
TEST(SpecialUnit, IsJudgedWhereTheFingerPutsItThisFrame) {
    Powers b({"5", "5", "5"});
    b.world().create(b.world().kinds().byName("Obj_Birim_Tank"), 600, 400);
    b.pressPad(1);
    b.dragTo(900, 650);
    b.h.move(600, 550);
    b.frames(1);
    b.release();
    EXPECT_EQ(b.held()->hazirliksureci, 1) << "not placed on the tank";
    EXPECT_EQ(b.saved(1), 5);
}

TEST(SpecialUnit, FiresAtTheNearestEnemyInRangeUntilItsValidityRunsOut) {
    Powers b({"5", "5", "5"});
    b.placeSpecialUnit(900, 650);
    const int placedAt = b.frame;
    Obj_OzelBirim* u = b.world().first<Obj_OzelBirim>();
    ASSERT_NE(u, nullptr);
    b.frames(20); // no enemy: the reload still counts down
    EXPECT_LT(u->Yenileme, 0);
    Obj_Dusman1* far = standingEnemy(b, 1000, 500);
    Obj_Dusman1* near = standingEnemy(b, 950, 530);
    const InstanceRef farRef = far->ref();
    b.frames(1);
    EXPECT_EQ(u->hedef_id, near->ref()) << "the nearest, locked and fired at in the same step";
    EXPECT_EQ(b.world().count<Bullet>(), 1);
    EXPECT_EQ(u->Yenileme, 10);
    EXPECT_NE(u->image_angle, 0);
    const double health = near->can;
    ASSERT_TRUE(b.framesUntil([&] { return near->can < health; }, 30));
    EXPECT_EQ(health - near->can, 10) << "the level-1 power";
    EXPECT_NE(b.world().get(farRef), nullptr);

    // Level 1 drains 0.5 a step: the unit works for 199 steps, the frame of its placement the first.
    ASSERT_TRUE(b.framesUntil([&] { return b.world().count<Obj_OzelBirim>() == 0; }, 400));
    EXPECT_EQ(b.frame - placedAt + 1, 199);
    b.frames(20);
    EXPECT_EQ(b.h.timesPlayed(4), 1);
    EXPECT_EQ(b.world().count<Bullet>(), 0) << "its bullets in flight vanish";
}

// Several special units work at once, one per use, and each is forbidden ground for the next piece.
TEST(SpecialUnit, APlacedSpecialUnitIsForbiddenGroundForTheNextOneAndForUnits) {
    Powers b({"5", "5", "5"});
    b.placeSpecialUnit(900, 650);
    b.pressPad(1);
    b.dragTo(930, 650);
    EXPECT_EQ(b.g()["yasakbolge"].num(), 1);
    b.release();
    EXPECT_EQ(b.saved(1), 4);
    b.h.press(1200, 650);
    b.frames(2);
    b.release();
    EXPECT_EQ(b.saved(1), 3);
    EXPECT_EQ(b.world().count<Obj_OzelBirim>(), 2);

    b.h.press(406, kPadY); // the tank's pad
    b.frames(4);
    b.dragTo(1200, 680);
    EXPECT_EQ(b.g()["yasakbolge"].num(), 1);
    b.release();
    EXPECT_EQ(b.world().first<Unit>()->surec_satinalim, 1) << "not placed on the special unit";
}

// ---- where a release places nothing -------------------------------------------------------------------

// A piece left waiting by a quick tap on its pad, then a tap on the pause button: that release places
// nothing (the battle pauses, the piece waits on), and neither does a release that holds the piece
// outside the room. A crosshair, which a quick tap cancels, is dragged from its pad to the button.
// With the view at the room's top, a piece held over the pause button stands outside the room;
// scrolled down, on the map (an enemy stands under the crosshair there).
TEST(Placement, AReleaseOverThePauseButtonOrOutsideTheRoomPlacesNothing) {
    struct Piece {
        const char* what;
        double padX, heldAbove;
        bool crosshair;
    };
    const Piece pieces[] = {{"special unit", kPadX[1], 150, false},
                            {"lightning", kPadX[2], 200, true},
                            {"tank", 406, 150, false}};
    struct Release {
        const char* what;
        double viewY, x, y;
        bool pause;
    };
    const Release releases[] = {{"over the pause button", 0, 80, 80, true},
                                {"over the pause button, the view scrolled", 270, 80, 80, true},
                                {"with the piece above the room", 0, 700, 120, false}};
    const auto check = [](const Piece& piece, const Release& r) {
        BattleLevel level = test::quietFight();
        level.camera = true; // a room of 2400 x 1350
        BattleRoom b(level);
        b.h.writeIni(kProgressFileName, "vovins", "vovin1", encodeNumber(5));
        b.h.writeIni(kProgressFileName, "vovins", "vovin2", encodeNumber(5));
        b.world().restartRoom();
        b.frames(2);
        b.world().view().y = r.viewY;
        b.frames(1);
        if (piece.crosshair) standingEnemy(b, r.x, r.viewY + r.y - piece.heldAbove);
        const std::string before = b.h.progressText();
        const auto held = [&] {
            const Instance* power = b.world().get(b.world().firstLive<Obj_Sistem_Ozelguc>()->yeniguc);
            const Unit* unit = b.world().get<Unit>(b.world().firstLive<Obj_Sistem_Konuslandirma>()->yenikule);
            return (power && static_cast<const PowerPiece*>(power)->hazirliksureci == 1) ||
                   (unit && unit->surec_satinalim == 1);
        };
        if (piece.crosshair) {
            b.h.press(piece.padX, kPadY);
            b.frames(2);
            b.h.move(r.x, r.y);
            b.frames(2);
            b.h.release();
            b.frames(1);
        } else {
            b.tap(piece.padX, kPadY);
            b.frames(3);
            ASSERT_TRUE(held()) << "waiting above its pad";
            b.tap(r.x, r.y);
        }
        EXPECT_TRUE(held()) << "not placed";
        EXPECT_EQ(b.h.progressText(), before) << "no use spent";
        EXPECT_EQ(b.g()["altin"].num(), 1000) << "no gold paid";
        EXPECT_EQ(b.world().count<Strike>(), 0) << "no strike";
        const bool tappedPause = r.pause && !piece.crosshair;
        EXPECT_EQ(b.world().firstLive<Obj_Button_Durdur>()->paused(), tappedPause) << "a tap there pauses";
        if (tappedPause) b.tap(r.x, r.y); // and resumes
        ASSERT_TRUE(held()) << "the placement goes on";
        b.tap(900, 650);
        EXPECT_FALSE(held()) << "placed, or cancelled, on the map";
    };
    for (const Piece& piece : pieces)
        for (const Release& r : releases) {
            SCOPED_TRACE(std::string(piece.what) + ", " + r.what);
            // A crosshair finds no enemy outside the room: released there, it is cancelled as before.
            if (!piece.crosshair || r.pause) check(piece, r);
        }
}

// A target that leaves the range is dropped only when the next shot is due; the nearest enemy is
// then locked in the following step and fired at at once.
TEST(SpecialUnit, ATargetOutOfRangeIsDroppedWhenTheShotIsDue) {
    Powers b({"5", "5", "5"});
    b.placeSpecialUnit(900, 650);
    Obj_OzelBirim* u = b.world().first<Obj_OzelBirim>();
    b.frames(12);
    Obj_Dusman1* first = standingEnemy(b, 960, 500);
    b.frames(1);
    const InstanceRef firstRef = first->ref();
    ASSERT_EQ(u->hedef_id, firstRef);
    first->y = 150; // out of range
    Obj_Dusman1* second = standingEnemy(b, 880, 540);
    b.frames(5);
    EXPECT_EQ(u->hedef_id, firstRef) << "held between shots";
    EXPECT_EQ(u->hedefsizlik, 0);
    ASSERT_TRUE(b.framesUntil([&] { return u->hedefsizlik == 1; }, 10));
    EXPECT_GT(u->Yenileme, -1);
    b.frames(1);
    EXPECT_EQ(u->hedef_id, second->ref());
    EXPECT_EQ(u->Yenileme, 10) << "fired in the step that locked it";
}

} // namespace
} // namespace kv
