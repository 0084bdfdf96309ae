// The four unit kinds: the kind table, placement and the release (deploy, cancel, neither), firing
// (cadence, energy, locking, the ice unit's hold, engines off), the wreck and its clearing, the
// ground mark, and what a unit draws while it is placed.
#include "battle/deployment.h"
#include "battle/enemy.h"
#include "battle/units.h"
#include "tests/battle_army.h"
#include "tests/battle_fixture.h"
#include "tests/screenshot.h"
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;
using test::deployedUnit;
using test::quietFight;
using test::standingEnemy;

// Moves the enemy along the unit's row so that the gap between their boxes is `gap`.
void putAtGap(BattleRoom& b, const Unit& unit, Obj_Dusman1& enemy, double gap) {
    // The rows must match before the distance is measured, so that the gap is purely horizontal
    // and a step left shortens it by the same amount.
    enemy.y = unit.y;
    enemy.x = unit.x + 1000;
    // The enemy starts far to the right, and whatever the measured distance exceeds `gap` by is
    // taken off x. With a measured 950 and a gap of 30 it moves 920 to the left.
    enemy.x -= b.world().distanceToObject(unit, enemy) - gap;
}

// Frames until the unit has fired `shots` more times (or is a wreck); the frames at which it fired.
// `everyFrame` runs before each frame.
std::vector<int> shotFrames(BattleRoom& b, Unit& unit, int shots, int limit = 5000,
                            const std::function<void()>& everyFrame = {}) {
    std::vector<int> at;
    // Three things end the loop: enough shots, the frame limit, or the unit becoming a wreck. The
    // list can therefore be shorter than `shots`, and callers check its size before indexing it.
    for (int i = 0; i < limit && static_cast<int>(at.size()) < shots && unit.yikinti == 0; ++i) {
        const double before = unit.enerji;
        if (everyFrame) everyFrame();
        b.frames(1);
        // A drop in energy is the sign of a shot, so a frame adds at most one entry. Callers must
        // not lower the energy themselves inside `everyFrame`.
        if (unit.enerji < before) at.push_back(b.frame);
    }
    return at;
}

// ---- the kind table ----------------------------------------------------------------------------------

TEST(BattleUnits, TheKindTableGivesEachKindItsValues) {
    BattleRoom b(quietFight());
    struct Row {
        const char* kind;
        double fiyat, guc2, menzil3, fiyat3, satis2;
        const char* bullet;
    };
    // Columns follow the fields of Row. The numbers are those of different upgrade levels, as the
    // suffixes of the compared fields show, so a change of balance in the table has to be repeated
    // here.
    const Row rows[] = {{"Obj_Birim_Tank", 100, 4, 100, 220, 80, "Obj_Mermi_Tank"},
                        {"Obj_Birim_Buz", 230, 0, 100, 220, 100, "Obj_Mermi_Buz"},
                        {"Obj_Birim_Uzun", 180, 4.5, 160, 280, 130, "Obj_Mermi_Uzun"},
                        {"Obj_Birim_Nukleer", 300, 7.5, 90, 350, 220, "Obj_Mermi_Nukleer"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        Unit* u = deployedUnit(b, r.kind);
        EXPECT_EQ(u->Fiyat, r.fiyat);
        EXPECT_EQ(u->guc_2, r.guc2);
        EXPECT_EQ(u->menzil_3, r.menzil3);
        EXPECT_EQ(u->Fiyat_3, r.fiyat3);
        // The next upgrade's price has to agree with the unit's own second-level price, whatever
        // that is, so Row carries no column for it.
        EXPECT_EQ(u->sonrakifiyat, u->Fiyat_2);
        EXPECT_EQ(u->satisfiyati_2, r.satis2);
        EXPECT_EQ(b.world().kinds().name(u->mermi), r.bullet);
        EXPECT_EQ(u->temizlikfiyati, 80);
        EXPECT_EQ(u->takviyefiyati, 65);
        EXPECT_EQ(u->takviye2fiyati, 75);
        EXPECT_EQ(u->takviyeyuzdesi, 50);
        EXPECT_EQ(u->enerji, 100);
        EXPECT_EQ(u->hedefsizlik, 1);
        EXPECT_EQ(u->konuslanabilir, 0);
    }
    // The units were checked in the frame of their creation, where konuslanabilir is still 0. The
    // flag needs frames to run, which is what later keeps a quick tap on a pad from deploying.
    b.frames(3);
    EXPECT_EQ(b.world().first<Unit>()->konuslanabilir, 1) << "armed three frames after creation";
}

TEST(BattleUnits, ABadLineOfTheKindTableNamesFileAndLine) {
    // A complete, valid line without its leading "A ". Each bad line below is built from it with
    // one thing wrong, so a rejection can be traced to that one thing.
    const std::string good = "type=tank price=Birim_Tank_Fiyat guc=3,4,5 menzil=80,90,100 upgrade=160,220 "
                             "sale=50,80,100 reload=0.8 energy=0.8 bullet=Obj_Mermi_Tank looks=65,66,67,69 "
                             "title=oyun_hudbaslik_tank";
    // Cuts "field=value" up to the next space and leaves the spaces around it, so a replacement
    // can be appended at the end. The field must be present in `good`: otherwise find gives npos
    // and erase throws out_of_range.
    auto without = [&](const std::string& field) {
        std::string s = good;
        const std::size_t at = s.find(field + "=");
        s.erase(at, s.find(' ', at) - at);
        return s;
    };
    // Covers an unknown flag, a missing field, an unknown field, a list that is too short, values
    // that are no number, an unknown type or price name, a repeated field, a zero reload and looks
    // that are too large, negative or fractional.
    const std::string bad[] = {
        "A " + good + " flags=hovering",
        "A " + without("price"),
        "A " + good + " colour=red",
        "A " + without("guc") + " guc=3,4",
        "A " + without("menzil") + " menzil=80,x,100",
        "A " + without("type") + " type=boat",
        "A " + without("price") + " price=Altin",
        "A " + good + " type=tank",
        "A " + without("reload") + " reload=0",
        "A " + without("looks") + " looks=65,66,67,99999999999", // beyond an int
        "A " + without("looks") + " looks=65,-66,67,69",
        "A " + without("looks") + " looks=65,66.5,67,69",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        try {
            parseUnitTable("# kinds\n\n" + line + "\n", "units.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, which makes this a "begins with"
            // test. The rest of the message is free to change.
            EXPECT_EQ(std::string(e.what()).rfind("units.txt:3: ", 0), 0u) << e.what();
        }
    }
    // Two valid lines of the same type are refused as well: the fault here is in the table as a
    // whole and not in either line.
    EXPECT_THROW(parseUnitTable("A " + good + "\nA " + good + "\n", "units.txt"), std::runtime_error);
    // flags may be left out, as the other lines do. Given here with one flag, it must set that
    // flag's field and leave the other one false.
    const std::vector<UnitParams> rows = parseUnitTable("A " + good + " flags=hold_on_frozen\n", "units.txt");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].holdsOnFrozen);
    EXPECT_FALSE(rows[0].burstsOnEveryReinforcement);
}

// ---- placement and the release -----------------------------------------------------------------------

// The pads of the pad panel, in the order of the kinds, and the trash can.
constexpr double kPadX[] = {406, 615, 830, 1038};
constexpr double kPadY = 980;
constexpr double kCanX = 212, kCanY = 236;
// The values index kPadX, so the two orders have to change together.
enum PadOf { Tank, Buz, Uzun, Nukleer };

// Presses the pad of a kind (the unit comes 150 px above the finger) and holds it there for
// `frames` frames.
Unit* pressPad(BattleRoom& b, PadOf pad, int frames = 4) {
    b.frames(1); // the pads judge the gold
    b.h.press(kPadX[pad], kPadY);
    b.frames(frames);
    // yenikule refers to the unit being placed. If the press made no unit the lookup gives null,
    // which is why the tests assert on the result before using it.
    return b.world().get<Unit>(b.first<Obj_Sistem_Konuslandirma>()->yenikule);
}

// Moves the finger so that the unit stands at (x, y), and lets the ground under it be tested.
void holdUnitAt(BattleRoom& b, double x, double y) {
    // The unit hangs 150 px above the finger, so the finger goes 150 px below the wanted spot.
    b.h.move(x, y + 150);
    b.frames(3);
}

void release(BattleRoom& b) {
    // The harness only queues the release. The frame after it is what lets the units react, so
    // results can be read as soon as this returns.
    b.h.release();
    b.frames(1);
}

TEST(BattleUnits, AReleaseDeploysAnArmedUnitOnAllowedGroundAndTakesItsPrice) {
    BattleRoom b(quietFight());
    Unit* u = pressPad(b, Tank);
    ASSERT_NE(u, nullptr);
    // The reference is kept to compare with what the placement controller and the ground mark
    // store, since both point at the unit by reference.
    const InstanceRef ref = u->ref();
    auto* placement = b.first<Obj_Sistem_Konuslandirma>();
    EXPECT_EQ(u->x, kPadX[Tank]);
    EXPECT_EQ(u->y, kPadY - 150);
    holdUnitAt(b, 560, 570);
    EXPECT_EQ(u->x, 560);
    EXPECT_EQ(u->y, 570);
    EXPECT_EQ(placement->kontrolbirimi, ref);
    EXPECT_EQ(placement->yasakbolgekontrol, 1);
    EXPECT_EQ(u->enerji, 100) << "a unit being placed does not fire";

    release(b);
    EXPECT_EQ(u->surec_satinalim, 0);
    // The level starts with 1000 gold and the tank costs 100. The price is taken at the release,
    // not at the press.
    EXPECT_EQ(b.g()["altin"].num(), 900);
    EXPECT_EQ(b.g()["surec_yersecimi"].num(), 0);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);
    EXPECT_EQ(placement->yersec, 0);
    EXPECT_EQ(placement->yasakbolgekontrol, 0);
    auto* mark = b.first<Obj_Deformite>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->birim, ref);
    EXPECT_EQ(mark->x, 560);
    EXPECT_EQ(mark->y, 570);
    ASSERT_EQ(b.texts(), std::vector<std::string>{"The unit is deployed"});
    EXPECT_EQ(b.messages.back().color, colors::consoleGreen);
    // The deployment requests its sound, and it is played a frame later.
    b.frames(1);
    EXPECT_EQ(b.h.timesPlayed(5), 1);

    // The unit still exists and would see this release too. It must not pay or leave a mark a
    // second time.
    b.h.tap(1200, 500);
    EXPECT_EQ(b.g()["altin"].num(), 900) << "a later release takes nothing more";
    EXPECT_EQ(b.world().count<Obj_Deformite>(), 1);
}

TEST(BattleUnits, AReleaseTooEarlyOrOnForbiddenGroundKeepsThePlacementGoing) {
    BattleRoom b(quietFight());
    deployedUnit(b, "Obj_Birim_Tank", 900, 500); // units are forbidden ground
    // One frame of holding instead of the usual four, so the unit is not armed yet when the finger
    // lifts.
    Unit* u = pressPad(b, Buz, 1);
    ASSERT_NE(u, nullptr);
    release(b); // a quick tap on the pad: released within the three frames
    b.frames(5);
    EXPECT_EQ(u->surec_satinalim, 1);
    EXPECT_EQ(u->x, kPadX[Buz]) << "waits 150 px above the last touch";
    EXPECT_EQ(u->y, kPadY - 150);

    // The finger goes down 150 px below the target, so the unit lands at (960, 500), 60 px beside
    // the deployed tank and too close to it.
    b.h.press(900 + 60, 500 + 150);
    holdUnitAt(b, 900 + 60, 500);
    EXPECT_EQ(b.g()["yasakbolge"].num(), 1);
    release(b);
    EXPECT_EQ(u->surec_satinalim, 1) << "beside another unit";
    EXPECT_EQ(b.g()["altin"].num(), 1000);
    EXPECT_TRUE(b.messages.empty());

    b.h.press(1200, 650);
    holdUnitAt(b, 1200, 500);
    release(b);
    EXPECT_EQ(u->surec_satinalim, 0) << "the next release on allowed ground deploys it";
    // 1000 less the ice unit's 230. The two releases that failed have cost nothing.
    EXPECT_EQ(b.g()["altin"].num(), 770);
}

TEST(BattleUnits, AReleaseOverTheTrashCanCancelsWithoutTakingGold) {
    BattleRoom b(quietFight());
    // A deployed unit also receives the release, and being older it does so before the placed one.
    // It must neither react to the cancel itself nor clear the state the placed unit still has to
    // read.
    Unit* other = deployedUnit(b, "Obj_Birim_Nukleer", 1200, 300); // it runs the release first
    Unit* u = pressPad(b, Uzun);
    ASSERT_NE(u, nullptr);
    // After the cancel `u` points at a removed unit, so from then on the test asks through the
    // reference.
    const InstanceRef ref = u->ref();
    holdUnitAt(b, kCanX, kCanY);
    ASSERT_EQ(b.g()["iptalsureci"].num(), 1);
    release(b);
    EXPECT_EQ(b.world().get(ref), nullptr);
    EXPECT_FALSE(other->destroyed());
    EXPECT_EQ(b.g()["altin"].num(), 1000);
    EXPECT_EQ(b.g()["iptalsureci"].num(), 0);
    EXPECT_EQ(b.g()["pinchengel"].num(), 0);
    EXPECT_EQ(b.g()["surec_yersecimi"].num(), 0);
    EXPECT_EQ(b.first<Obj_Sistem_Konuslandirma>()->yersec, 0);
    EXPECT_EQ(b.world().count<Obj_Deformite>(), 0);
    ASSERT_EQ(b.texts(), std::vector<std::string>{"Canceled"});
    EXPECT_EQ(b.messages.back().color, colors::consoleTurquoise);
}

TEST(BattleUnits, APlacedUnitShowsItsRangeOrTheTrashCanCircle) {
    BattleLevel l = quietFight();
    // Without drawing switched on the canvas would have no calls to look through.
    l.draw = true;
    BattleRoom b(l);
    deployedUnit(b, "Obj_Birim_Tank", 900, 500);
    Unit* u = pressPad(b, Uzun);
    ASSERT_NE(u, nullptr);
    // Finds the circle by its centre, which must be exactly the unit's position. The pointer leads
    // into the canvas's list of calls, so it has to be used before another frame runs.
    auto circle = [&]() -> const headless::DrawCall* {
        for (const headless::DrawCall& c : b.h.canvas.calls)
            if (c.type == headless::DrawType::Circle && c.x == u->x && c.y == u->y) return &c;
        return nullptr;
    };
    struct Case {
        const char* what;
        double x, y;
        double radius;
        Color colour;
    };
    // Forbidden ground changes the colour but keeps the range radius of 240. Over the can the
    // radius is 100, and the 50 px offset shows that the circle stays centred on the unit and not
    // on the can.
    const Case cases[] = {{"allowed", 1300, 500, 240, colors::white},
                          {"forbidden", 960, 500, 240, Color{255, 0, 0}},
                          {"over the can", kCanX + 50, kCanY, 100, Color{192, 192, 192}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdUnitAt(b, c.x, c.y);
        const headless::DrawCall* drawn = circle();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->radius, c.radius);
        EXPECT_EQ(drawn->alpha, 0.2);
        EXPECT_EQ(drawn->color, c.colour);
    }
    // The last case left the unit over the trash can, where a release would cancel it, so it goes
    // back to allowed ground first.
    holdUnitAt(b, 1300, 500);
    release(b);
    ASSERT_EQ(u->surec_satinalim, 0);
    b.frames(1);
    EXPECT_EQ(circle(), nullptr) << "a deployed unit shows no circle";
}

TEST(BattleUnits, AClosedMenuShowsTheBadgesOfTheUnitsState) {
    BattleLevel l = quietFight();
    l.draw = true;
    BattleRoom b(l);
    struct Case {
        const char* what;
        int motor, takviye, wreck;
        double enerji;
        std::vector<std::string> badges; // in drawing order
        double above;
    };
    // The limits are tested from both sides: 31 shows nothing and 30 warns, while a unit
    // reinforced twice is still quiet at 21 and shows the other badge at 20. An energy of 12
    // without reinforcements stays with the plain warning. Badges that appear together share one
    // position.
    const Case cases[] = {
        {"running", 1, 0, 0, 31, {}, 0},
        {"engine off", 0, 0, 0, 100, {"Sr_Hud_duranbirim"}, 20},
        {"low energy", 1, 1, 0, 30, {"Sr_Hud_enerjiuyari"}, 20},
        {"reinforced twice, 21", 1, 2, 0, 21, {}, 0},
        {"running out", 1, 2, 0, 20, {"Sr_Hud_bitikenerji"}, 20},
        {"engine off, low energy", 0, 0, 0, 12, {"Sr_Hud_duranbirim", "Sr_Hud_enerjiuyari"}, 20},
        {"engine off, running out", 0, 2, 0, 5, {"Sr_Hud_duranbirim", "Sr_Hud_bitikenerji"}, 20},
        {"a wreck", 0, 0, 1, 0, {"Sr_hud_temizleniyor2"}, 50},
    };
    const std::set<std::string> badgeNames{"Sr_Hud_duranbirim", "Sr_Hud_enerjiuyari", "Sr_Hud_bitikenerji",
                                           "Sr_hud_temizleniyor2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* u = deployedUnit(b, "Obj_Birim_Tank", 900, 500);
        u->motor = c.motor;
        u->yapilantakviye = c.takviye;
        u->enerji = c.enerji;
        u->yikinti = c.wreck;
        // The clearing adds 0.1 in the frame that follows, and the plate rounds the result to a
        // whole number, hence %57. Units that are no wreck ignore the value.
        u->temizlikyuzdesi = 56.6; // 56.7 when drawn
        b.frames(1);
        std::vector<std::string> drawn;
        for (const headless::DrawCall& d : b.h.canvas.calls)
            if (d.type == headless::DrawType::Sprite && badgeNames.count(d.name)) {
                // Calls are recorded in drawing order, so comparing the whole list also checks
                // which badge lies on top.
                drawn.push_back(d.name);
                EXPECT_EQ(d.x, 900);
                EXPECT_EQ(d.y, 500 - c.above);
            }
        EXPECT_EQ(drawn, c.badges);
        const headless::DrawCall* plate = b.h.canvas.findText("%");
        EXPECT_EQ(plate != nullptr, c.wreck == 1);
        if (plate) {
            EXPECT_EQ(plate->text, "%57");
            EXPECT_TRUE(plate->boxed);
            EXPECT_EQ(plate->color, (Color{64, 64, 64}));
        }
        // The next case puts its unit on the same spot, so this one and its buttons must be gone
        // or its badges would be counted again.
        u->removeWithButtons();
    }
}

// ---- firing ------------------------------------------------------------------------------------------

TEST(BattleUnits, EachKindFiresAtItsOwnCadenceAndTheFirstShotComesAtOnce) {
    struct Case {
        const char* kind;
        int apart;
        double energyPerShot;
    };
    // The distance between shots is in frames and the energy is per shot. Both differ by kind, so
    // the tank and the nuclear unit spend the same per shot but at a different pace.
    const Case cases[] = {{"Obj_Birim_Tank", 13, 0.8},
                          {"Obj_Birim_Buz", 10, 1.2},
                          {"Obj_Birim_Uzun", 12, 0.5},
                          {"Obj_Birim_Nukleer", 15, 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BattleRoom b(quietFight());
        Unit* u = deployedUnit(b, c.kind);
        b.frames(30); // idle: no energy spent, the counter keeps falling
        EXPECT_EQ(u->enerji, 100);
        // A counter below zero means that a shot is already due, which is why the first one needs
        // no wait once an enemy comes into range.
        EXPECT_LT(u->yenileme, 0);
        Obj_Dusman1* e = standingEnemy(b, 0, 0);
        // One pixel inside the range. At a gap equal to the range there is no lock, as a later
        // test shows.
        putAtGap(b, *u, *e, u->menzil - 1);
        const int placedAt = b.frame;
        auto neverFrozen = [e] { // the ice unit's own bullets would freeze it
            e->donukluk = 0;
            e->timeline_running = false;
        };
        std::vector<int> at = shotFrames(b, *u, 4, 100, neverFrozen);
        ASSERT_EQ(at.size(), 4u);
        EXPECT_EQ(at[0], placedAt + 1) << "locks and fires on the same frame";
        EXPECT_EQ(u->hedef_id, e->ref());
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.apart);
        // Four shots of 0.8 leave the tank with 96.8. The tolerance covers the rounding of
        // repeated subtraction.
        EXPECT_NEAR(u->enerji, 100 - 4 * c.energyPerShot, 1e-9);
        // Frozen or not, the other kinds go on firing; the ice unit holds (below).
        if (std::string(c.kind) != "Obj_Birim_Buz") {
            e->donukluk = 1;
            EXPECT_EQ(shotFrames(b, *u, 1).size(), 1u);
        }
    }
}

TEST(BattleUnits, AShotSoundsOnlyWhileTheUnitsOwnMenuIsOpen) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Buz", 900, 500);
    Obj_Dusman1* e = standingEnemy(b, 0, 0);
    // Well inside the ice unit's range, so that only the state of the menu differs between the two
    // rounds.
    putAtGap(b, *u, *e, 30);
    auto neverFrozen = [e] {
        e->donukluk = 0;
        e->timeline_running = false;
    };
    ASSERT_EQ(shotFrames(b, *u, 3, 100, neverFrozen).size(), 3u);
    // The last shot's sound would be played a frame late, so a count taken at once could miss it.
    b.frames(1);
    EXPECT_EQ(b.h.timesPlayed(21), 0);
    b.h.tap(u->x, u->y); // opens its menu
    ASSERT_EQ(u->hud, 1);
    ASSERT_EQ(shotFrames(b, *u, 3, 100, neverFrozen).size(), 3u);
    b.frames(1);
    // The count runs from the start of the level, so 3 means that the first three shots stayed
    // silent and each of the later ones sounded.
    EXPECT_EQ(b.h.timesPlayed(21), 3);
}

TEST(BattleUnits, DeployingFiringAndAWreckBurstParticlesOnlyWithTheEffectsOn) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        BattleLevel l = quietFight();
        l.effects = effects;
        l.draw = true;
        BattleRoom b(l);
        auto particles = [&] {
            // Particles are drawn as shapes, so the number of shape calls in the last frame stands
            // for the number alive. It relies on drawing being on.
            int n = 0;
            for (const headless::DrawCall& c : b.h.canvas.calls) n += c.type == headless::DrawType::Shape;
            return n;
        };
        pressPad(b, Tank);
        holdUnitAt(b, 900, 500);
        EXPECT_EQ(particles(), 0);
        release(b);
        EXPECT_EQ(particles(), effects ? 10 : 0) << "five of each deployment smoke";

        Unit* wreck = deployedUnit(b, "Obj_Birim_Nukleer", 1300, 300);
        // Running out of energy is what turns a unit into a wreck, so setting it to 0 spares the
        // test from firing it empty.
        wreck->enerji = 0;
        b.frames(50); // the deployment's smoke is gone by now
        ASSERT_EQ(wreck->yikinti, 1);
        // At five a frame, more than 100 means that over twenty frames' worth are alive at the
        // same time.
        EXPECT_EQ(particles() > 100, effects) << "the clearing's sparkle, five a frame";
    }
}

TEST(BattleUnits, AnEnemyJustOutOfRangeIsNotLocked) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Tank");
    Obj_Dusman1* e = standingEnemy(b, 0, 0);
    // The gap equals the range exactly, which counts as outside: the comparison is strict.
    putAtGap(b, *u, *e, u->menzil);
    b.frames(20);
    EXPECT_EQ(u->hedefsizlik, 1);
    EXPECT_EQ(u->enerji, 100);
}

TEST(BattleUnits, ALongRangeUnitFiresTwoHundredShotsThenTurnsIntoAWreckThatClearsItself) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Uzun");
    const InstanceRef ref = u->ref();
    // deployedUnit leaves no ground mark, unlike a real release, so the test makes one and ties it
    // to the unit.
    auto* mark = b.world().create<Obj_Deformite>(u->x, u->y);
    mark->birim = ref;
    Obj_Dusman1* e = standingEnemy(b, 0, 0);
    putAtGap(b, *u, *e, 20);
    // At 0.5 a shot, 100 energy is enough for 200 shots. Asking for 201 makes the helper run on
    // until the unit is a wreck, and the missing entry proves that no further shot came.
    EXPECT_EQ(shotFrames(b, *u, 201).size(), 200u);
    const int wreckSince = b.frame;
    b.frames(5); // the last bullet flies, the sound controller plays the request
    EXPECT_EQ(u->yikinti, 1);
    EXPECT_EQ(u->motor, 0);
    EXPECT_EQ(u->enerji, 0) << "a wreck keeps its energy";
    EXPECT_EQ(b.h.timesPlayed(4), 1);
    EXPECT_EQ(b.g()["veri_harcanilanmuhimmat"].num(), 200) << "every shot hit";

    // It clears itself from 20 to 100 percent at 0.1 a frame.
    b.framesUntil([&] { return b.world().get(ref) == nullptr; }, 1000);
    // The 80 percent still to clear take 800 frames at 0.1 each. wreckSince was read before the
    // five extra frames, so those are included, and the tolerance allows for the frames at either
    // end.
    EXPECT_NEAR(b.frame - wreckSince, 800, 3);
    ASSERT_EQ(b.world().get(ref), nullptr);
    EXPECT_TRUE(b.framesUntil([&] { return !b.world().exists<Obj_Deformite>(); }, 17))
        << "the ground mark fades within 17 frames";
}

TEST(BattleUnits, TheIceUnitHoldsItsFireWhileTheNearestEnemyIsFrozen) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Buz");
    Obj_Dusman1* frozen = standingEnemy(b, 0, 0);
    Obj_Dusman1* farther = standingEnemy(b, 0, 0);
    // Both enemies are within range, so the frozen one is chosen for being nearer and not for
    // being alone.
    putAtGap(b, *u, *frozen, 5);
    putAtGap(b, *u, *farther, 40);
    frozen->donukluk = 1;
    frozen->timeline_running = false; // frozen for as long as the test needs
    b.frames(60);
    EXPECT_EQ(u->enerji, 100) << "no shot at the frozen one, and no turning to the farther one";
    EXPECT_EQ(u->hedef_id, frozen->ref());
    frozen->donukluk = 0;
    // The shot has been due all along, so it comes within a few frames of the thaw instead of
    // after a full reload.
    EXPECT_EQ(shotFrames(b, *u, 1, 3).size(), 1u);
}

TEST(BattleUnits, ATargetThatLeavesTheRangeIsDroppedOnlyWhenTheShotFallsDue) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Tank"); // 13 frames apart
    Obj_Dusman1* first = standingEnemy(b, 0, 0);
    putAtGap(b, *u, *first, 10);
    // This shot both locks the first enemy and restarts the counter, which fixes the frame in
    // which the next one falls due.
    ASSERT_EQ(shotFrames(b, *u, 1, 20).size(), 1u);
    putAtGap(b, *u, *first, 300);
    Obj_Dusman1* second = standingEnemy(b, 0, 0);
    putAtGap(b, *u, *second, 30);
    // The tank's shots are 13 frames apart, so for 12 frames nothing is decided and the lock
    // outlives the target's leaving, even with another enemy in range.
    for (int i = 0; i < 12; ++i) {
        b.frames(1);
        EXPECT_EQ(u->hedef_id, first->ref()) << "still locked, frame " << i;
        EXPECT_EQ(u->hedefsizlik, 0);
    }
    const double energy = u->enerji;
    // Dropping the old target and choosing a new one take separate frames, so the energy must be
    // unchanged here. The counter is not restarted, which lets the next frame fire.
    b.frames(1); // the shot falls due: the lock goes, no shot
    EXPECT_EQ(u->hedefsizlik, 1);
    EXPECT_EQ(u->enerji, energy);
    b.frames(1); // a new lock, and the shot at once
    EXPECT_EQ(u->hedef_id, second->ref());
    EXPECT_LT(u->enerji, energy);
}

TEST(BattleUnits, EnginesOffKeepTheLockAndTheCounterUntilTheyRunAgain) {
    BattleLevel l = quietFight();
    l.ignitionKey = true;
    BattleRoom b(l);
    Unit* tank = deployedUnit(b, "Obj_Birim_Tank", 600, 300);
    Unit* longRange = deployedUnit(b, "Obj_Birim_Uzun", 600, 600);
    Obj_Dusman1* e1 = standingEnemy(b, 0, 0);
    Obj_Dusman1* e2 = standingEnemy(b, 0, 0);
    putAtGap(b, *tank, *e1, 10);
    putAtGap(b, *longRange, *e2, 10);
    // Long enough for both units to lock and fire once, so the tank is stopped with its counter
    // part of the way down.
    b.frames(4);
    const auto tapKey = [&] { // the ignition key's icon switches every engine on its release
        b.h.press(1320, 64);
        b.frames(1);
        b.h.release();
        b.frames(1);
    };
    tapKey();
    ASSERT_EQ(tank->motor, 0);
    ASSERT_EQ(longRange->motor, 0);
    const double counter = tank->yenileme, energy = tank->enerji;
    b.frames(100);
    EXPECT_EQ(tank->yenileme, counter);
    EXPECT_EQ(tank->enerji, energy);
    EXPECT_EQ(tank->hedef_id, e1->ref());
    EXPECT_EQ(longRange->hedef_id, e2->ref());
    // Energy is checked only by a running unit. The old value is put back before the engine
    // starts, or the tank would become a wreck instead of firing.
    tank->enerji = 0;
    b.frames(5);
    EXPECT_EQ(tank->yikinti, 0) << "no wreck while the engine is off";

    // Switched on, the tank goes on from its counter (in the frame of the release already).
    tank->enerji = energy;
    int due = 0;
    // Steps the counter down just as the unit does, 0.8 a frame, so rounding is the same on both
    // sides. A counter of 7.6, for example, takes 10 steps.
    for (double c = counter; c > 0; c -= 0.8) ++due;
    // The press is handled in the next frame and the release in the one after, which is also the
    // first to count down. The shot therefore falls `due` frames after the press.
    const int pressedAt = b.frame + 1;
    tapKey();
    ASSERT_EQ(tank->motor, 1);
    const std::vector<int> at = shotFrames(b, *tank, 1);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0] - pressedAt, due);
    EXPECT_EQ(tank->hedef_id, e1->ref());
}

// ---- the ground mark ---------------------------------------------------------------------------------

TEST(BattleUnits, TheGroundMarkGrowsToItsTargetWhileItsUnitStands) {
    BattleRoom b(quietFight());
    Unit* u = deployedUnit(b, "Obj_Birim_Tank");
    struct Case {
        double target, after;
    };
    std::vector<std::pair<Obj_Deformite*, Case>> marks;
    // One target below the starting scale of 1 and one above it: the mark can grow but does not
    // shrink.
    for (const Case& c : {Case{0.7, 1}, Case{1.15, 1.15}}) {
        auto* mark = b.world().create<Obj_Deformite>(u->x, u->y);
        mark->birim = u->ref();
        mark->boyut_deforme = c.target;
        EXPECT_EQ(mark->image_xscale, 1);
        EXPECT_GE(mark->image_alpha, 0.5);
        EXPECT_LE(mark->image_alpha, 1);
        // The picture must be a whole frame number, since it is picked once for the mark and not
        // animated.
        EXPECT_EQ(mark->image_index, std::floor(mark->image_index));
        marks.push_back({mark, c});
    }
    b.frames(5);
    EXPECT_EQ(marks[0].first->image_xscale, 1) << "a target below 1 stays at 1";
    EXPECT_NEAR(marks[1].first->image_xscale, 1.05, 1e-9) << "0.01 a frame";
    // 35 frames in all, while growing from 1 to 1.15 takes about 15, so growth must have stopped
    // by itself. The last step may overshoot the target by less than 0.01.
    b.frames(30);
    for (auto& [mark, c] : marks) {
        EXPECT_GE(mark->image_xscale, c.after - 1e-9);
        EXPECT_LT(mark->image_xscale, c.after + 0.01);
        EXPECT_EQ(mark->image_yscale, mark->image_xscale);
    }
}

// ---- as the desktop draws it ------------------------------------------------------------------------

TEST(BattleUnitsScreen, UnitsOfEveryKindAndLevelFireAtEnemiesBesideAWreck) {
    test::Harness h(test::normalStart());
    h.frames(1);
    test::LevelGlobals level = test::longMapLevel();
    level.waves = 5;
    level.perWave = 8;
    level.zorluk = 0.5;
    test::enterMap(h, test::kLongMapRoom, level, 1);
    World& w = h.world();
    // Along the middle column of the map's road (x 1680, from y 240 down), a wreck above them.
    const std::vector<Unit*> army = test::deployArmy(w, test::kLongMapPath, 3, 80, 0.555, 0.65);
    ASSERT_EQ(army.size(), 12u);
    auto* wreck = w.create<Unit>(w.kinds().byName("Obj_Birim_Uzun"), 1600, 300);
    wreck->enerji = 0;
    const Kind enemy = w.kinds().byName("Obj_Dusman1");
    int made = 0;
    // Keeps 14 enemies on the road beside the army and the health too high for the level to be
    // lost. The factor 7 modulo 10 gives ten different places in a row before repeating: 0.51,
    // 0.622, 0.574 and so on.
    auto topUp = [&] {
        w.health = 1e9;
        for (int n = w.count(enemy); n < 14; ++n)
            if (Instance* e = w.create(enemy, 0, 0)) e->path_position = 0.51 + 0.16 * (made++ * 7 % 10) / 10;
    };
    for (int i = 0; i < 90; ++i) {
        topUp();
        h.frames(1);
    }
    // Until bullets are in flight and a kill has just burst.
    const double kills = h.globals().num("veri_oldurulendusman");
    ASSERT_TRUE(h.framesUntil(
        [&] {
            topUp();
            return w.count<Bullet>() >= 3 && h.globals().num("veri_oldurulendusman") > kills;
        },
        600));
    h.frames(2);
    // The box around all the units gives the centre for the camera, so the picture follows if the
    // army is placed differently.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Unit* u : army)
        minX = std::min(minX, u->x), maxX = std::max(maxX, u->x), minY = std::min(minY, u->y),
        maxY = std::max(maxY, u->y);
    View& v = w.view();
    // Centres a view of 1920 by 1080 on the army and keeps it inside the room. Units between x
    // 1600 and 1760 would give 1680 - 960 = 720.
    v.x = std::clamp((minX + maxX) / 2 - 960, 0.0, w.room().width - v.w);
    v.y = std::clamp((minY + maxY) / 2 - 540, 0.0, w.room().height - v.h);
    // The view was moved by hand after the last frame, so whatever depends on it has to catch up
    // before the picture is taken.
    w.followView();
    EXPECT_EQ(wreck->yikinti, 1);
    const std::string file = test::saveScreenshot(w, h.game.options().assetsDir, "battle_units_firing");
    ASSERT_FALSE(file.empty());
    const test::Picture picture(file);
    ASSERT_TRUE(picture.loaded());
    // A blank or barely drawn picture would have few colours, so the count tells that the scene
    // was really rendered without comparing pixels.
    EXPECT_GT(picture.distinctColours(), 300u);

    // A close look at the top of the column: the wreck, its plate and the first units.
    v.x = wreck->x - 300, v.y = wreck->y - 120, v.w = 960, v.h = 540;
    w.followView();
    ASSERT_FALSE(test::saveScreenshot(w, h.game.options().assetsDir, "battle_units_close").empty());
}

} // namespace
} // namespace kv
