// The balance tables: computed from the saved power levels whenever an `Obj_Globaller` is created
// (the loader room holds one), shared as a typed table and, for the scalars, as globals.
#include "core/balance.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

using test::Harness;
using test::normalStart;

struct Prices {
    int upgrade1, upgrade2, upgrade3, uses1, uses2, uses3;
};

void expectPrices(Harness& h, const Prices& p) {
    const BalanceTables& b = balance(h.world());
    EXPECT_EQ(b.OzelBirim_YukseltmeFiyati, p.upgrade1);
    EXPECT_EQ(b.Simsek_YukseltmeFiyati, p.upgrade2);
    EXPECT_EQ(b.Natak_YukseltmeFiyati, p.upgrade3);
    EXPECT_EQ(b.Fiyat_ogkullanim_ozelbirim, p.uses1);
    EXPECT_EQ(b.Fiyat_ogkullanim_simsek, p.uses2);
    EXPECT_EQ(b.Fiyat_ogkullanim_nukleeratak, p.uses3);
    EXPECT_EQ(h.globals().num("OzelBirim_YukseltmeFiyati"), p.upgrade1);
    EXPECT_EQ(h.globals().num("Simsek_YukseltmeFiyati"), p.upgrade2);
    EXPECT_EQ(h.globals().num("Natak_YukseltmeFiyati"), p.upgrade3);
    EXPECT_EQ(h.globals().num("Fiyat_ogkullanim_ozelbirim"), p.uses1);
    EXPECT_EQ(h.globals().num("Fiyat_ogkullanim_simsek"), p.uses2);
    EXPECT_EQ(h.globals().num("Fiyat_ogkullanim_nukleeratak"), p.uses3);
}

void recreateGloballer(Harness& h) {
    h.world().each<Obj_Globaller>([](Obj_Globaller& g) { g.destroy(); });
    h.world().create<Obj_Globaller>(0, 0);
}

TEST(BalanceTables, TheLoaderRoomComputesThemFromTheSavedLevels) {
    Harness h;
    // The very first pass finds no progress file yet: every level reads as 0.
    expectPrices(h, {100, 145, 175, 10, 10, 15});
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));

    // The next pass through the loader reads the seeded levels 1, 1, 1.
    h.world().gotoRoom(room::SRm_Loading);
    h.frames(1);
    expectPrices(h, {110, 155, 185, 15, 15, 20});
    EXPECT_EQ(h.globals().num("Birim_Tank_Fiyat"), 100);
    EXPECT_EQ(h.globals().num("Birim_Buz_Fiyat"), 230);
    EXPECT_EQ(h.globals().num("Birim_Uzun_Fiyat"), 180);
    EXPECT_EQ(h.globals().num("Birim_Nukleer_Fiyat"), 300);
    EXPECT_EQ(h.globals().num("Fiyat_temizlik"), 80);
    EXPECT_EQ(h.globals().num("Fiyat_takviye1"), 65);
    EXPECT_EQ(h.globals().num("takviye1yuzdesi"), 50);
    EXPECT_EQ(h.globals().num("Fiyat_takviye2"), 75);
    EXPECT_EQ(h.globals().num("takviye2yuzdesi"), 45);
    EXPECT_EQ(h.globals().num("Fiyat_altinmiknatisi"), 40);
    EXPECT_EQ(h.globals().num("Fiyat_sanscekici"), 40);
    EXPECT_EQ(h.globals().num("Fiyat_kontak"), 30);
    EXPECT_EQ(h.globals().num("Fiyat_celikyelek"), 260);
    EXPECT_EQ(h.globals().num("Fiyat_yakitbidonu"), 150);
}

TEST(BalanceTables, PricesFollowTheLevelsSavedAtTheLastCreation) {
    test::HarnessOptions options = normalStart();
    options.start = false;
    Harness h(options);
    h.writeIni(kProgressFileName, "vovins", "vovin1win", encodeNumber(2));
    h.writeIni(kProgressFileName, "vovins", "vovin2win", encodeNumber(3));
    h.writeIni(kProgressFileName, "vovins", "vovin3win", encodeNumber(4));
    h.start(); // the first pass of the run already reads the saved levels
    expectPrices(h, {120, 175, 215, 20, 25, 35});

    // An upgrade does not change the prices until the tables are created again.
    h.writeIni(kProgressFileName, "vovins", "vovin1win", encodeNumber(7));
    h.writeIni(kProgressFileName, "vovins", "vovin2win", encodeNumber(12));
    h.writeIni(kProgressFileName, "vovins", "vovin3win", encodeNumber(5));
    h.frames(1);
    expectPrices(h, {120, 175, 215, 20, 25, 35});
    recreateGloballer(h);
    expectPrices(h, {170, 265, 225, 45, 70, 40});
    EXPECT_EQ(h.count("Obj_Globaller"), 1);
}

TEST(BalanceTables, PerLevelFiguresOfTheThreePowers) {
    const BalanceTables b = computeBalance(1, 1, 6);
    EXPECT_EQ(b.OzelBirim_Maxseviye, 12);
    EXPECT_EQ(b.Simsek_Maxseviye, 12);
    EXPECT_EQ(b.Natak_Maxseviye, 6);
    EXPECT_EQ(b.Natak_Guc[6], 71);
    EXPECT_EQ(b.Natak_Menzil[6], 137);
    EXPECT_EQ(b.Natak_Guc[6] - b.Natak_Guc[5], 2); // the workshop's gain for the last step
    EXPECT_EQ(b.Natak_Menzil[6] - b.Natak_Menzil[5], 2);
    EXPECT_EQ(b.Natak_Guc[1], 29);
    EXPECT_EQ(b.OzelBirim_Guc[1], 10);
    EXPECT_EQ(b.OzelBirim_Menzil[11], 135);
    EXPECT_EQ(b.OzelBirim_Enerji[2], 0.8);
    EXPECT_EQ(b.OzelBirim_Enerji[3], 0.1);
    EXPECT_EQ(b.Simsek_Guc[8], 33);
    EXPECT_EQ(b.Simsek_Guc[12], 44);

    // Twelve pictures for the special unit and the lightning; five for the missile, the sixth
    // level showing the fifth's.
    std::set<std::string> unit, lightning, missile;
    for (int level = 1; level <= 12; ++level)
        unit.insert(b.OzelBirim_Spr[level]), lightning.insert(b.Simsek_Spr[level]);
    for (int level = 1; level <= 6; ++level) missile.insert(b.Natak_Spr[level]);
    EXPECT_EQ(unit.size(), 12u);
    EXPECT_EQ(lightning.size(), 12u);
    EXPECT_EQ(missile.size(), 5u);
    EXPECT_EQ(b.Natak_Spr[6], b.Natak_Spr[5]);
}

// A tampered save with levels below 0 would make the prices negative, and a purchase pay the buyer.
TEST(BalanceTables, ASavedLevelBelowZeroCountsAsZero) {
    test::HarnessOptions options = normalStart();
    options.start = false;
    Harness h(options);
    h.writeIni(kProgressFileName, "vovins", "vovin1win", encodeNumber(-40));
    h.writeIni(kProgressFileName, "vovins", "vovin2win", encodeNumber(-1));
    h.writeIni(kProgressFileName, "vovins", "vovin3win", encodeNumber(-1e300));
    h.start();
    expectPrices(h, {100, 145, 175, 10, 10, 15});
}

TEST(BalanceTables, LevelsOutsideATableReadItsNearestEnd) {
    const BalanceTables b = computeBalance(0, 40, -3);
    EXPECT_EQ(b.OzelBirim_Guc[b.L1], 10);
    EXPECT_EQ(b.Simsek_Guc[b.L2], 44);
    EXPECT_EQ(b.Natak_Spr[b.L3], b.Natak_Spr[1]);
    EXPECT_EQ(b.Simsek_YukseltmeFiyati, 545);
}

} // namespace
} // namespace kv
