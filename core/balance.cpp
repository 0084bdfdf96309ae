// The balance tables and `Obj_Globaller`, which computes them from the saved power levels when it
// is created. The tables live in the Game; the scalar prices are also shared as globals under
// their own names, for the screens that read them that way.
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include <algorithm>

namespace kv {

namespace {

// The special unit's pictures run Sr_ozelbirim_6 .. Sr_ozelbirim_17, the lightning's Sr_simsek_4 ..
// Sr_simsek_15 and the missile's Sr_nukleeratak_1 .. Sr_nukleeratak_5 (level 6 keeps the fifth).
template <int N>
PerLevel<std::string, N> numberedPictures(const std::string& stem, int firstNumber, int lastNumber) {
    PerLevel<std::string, N> pictures;
    for (int level = 1; level <= N; ++level) {
        const int number = std::min(firstNumber + level - 1, lastNumber);
        pictures.values[static_cast<std::size_t>(level - 1)] = stem + std::to_string(number);
    }
    return pictures;
}

// A saved power level as a whole number. The game never saves one below 0 (missing reads as 0), so a
// tampered negative level counts as 0: no price falls below its bare addend, and a purchase can
// never pay the buyer. Bounded above, so the price arithmetic cannot overflow.
int savedLevel(const ProgressFile& progress, int power) {
    const double level = progress.number(save::power(power).level, 0);
    return static_cast<int>(std::clamp(level, 0.0, 1e6));
}

void shareScalars(Globals& g, const BalanceTables& b) {
    g[gl::OzelBirim_Maxseviye] = b.OzelBirim_Maxseviye;
    g[gl::Simsek_Maxseviye] = b.Simsek_Maxseviye;
    g[gl::Natak_Maxseviye] = b.Natak_Maxseviye;
    g[gl::OzelBirim_YukseltmeFiyati] = b.OzelBirim_YukseltmeFiyati;
    g[gl::Simsek_YukseltmeFiyati] = b.Simsek_YukseltmeFiyati;
    g[gl::Natak_YukseltmeFiyati] = b.Natak_YukseltmeFiyati;
    g[gl::Fiyat_ogkullanim_ozelbirim] = b.Fiyat_ogkullanim_ozelbirim;
    g[gl::Fiyat_ogkullanim_simsek] = b.Fiyat_ogkullanim_simsek;
    g[gl::Fiyat_ogkullanim_nukleeratak] = b.Fiyat_ogkullanim_nukleeratak;
    g[gl::Fiyat_altinmiknatisi] = b.Fiyat_altinmiknatisi;
    g[gl::Fiyat_sanscekici] = b.Fiyat_sanscekici;
    g[gl::Fiyat_kontak] = b.Fiyat_kontak;
    g[gl::Fiyat_celikyelek] = b.Fiyat_celikyelek;
    g[gl::Fiyat_yakitbidonu] = b.Fiyat_yakitbidonu;
    g[gl::Birim_Tank_Fiyat] = b.Birim_Tank_Fiyat;
    g[gl::Birim_Buz_Fiyat] = b.Birim_Buz_Fiyat;
    g[gl::Birim_Uzun_Fiyat] = b.Birim_Uzun_Fiyat;
    g[gl::Birim_Nukleer_Fiyat] = b.Birim_Nukleer_Fiyat;
    g[gl::Fiyat_temizlik] = b.Fiyat_temizlik;
    g[gl::Fiyat_takviye1] = b.Fiyat_takviye1;
    g[gl::takviye1yuzdesi] = b.takviye1yuzdesi;
    g[gl::Fiyat_takviye2] = b.Fiyat_takviye2;
    g[gl::takviye2yuzdesi] = b.takviye2yuzdesi;
}

} // namespace

BalanceTables computeBalance(int L1, int L2, int L3) {
    BalanceTables b;
    b.L1 = L1;
    b.L2 = L2;
    b.L3 = L3;

    b.OzelBirim_Guc.values = {10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
    b.OzelBirim_Menzil.values = {70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 135, 140};
    b.OzelBirim_Enerji.values = {0.5, 0.8, 0.1, 0.12, 0.14, 0.16, 0.15, 0.14, 0.12, 0.1, 0.13, 0.12};
    b.OzelBirim_Spr = numberedPictures<12>("Sr_ozelbirim_", 6, 17);

    b.Simsek_Guc.values = {18, 20, 22, 24, 26, 28, 30, 33, 36, 39, 42, 44};
    b.Simsek_Spr = numberedPictures<12>("Sr_simsek_", 4, 15);

    b.Natak_Guc.values = {29, 39, 49, 59, 69, 71};
    b.Natak_Menzil.values = {120, 125, 128, 130, 135, 137};
    b.Natak_Spr = numberedPictures<6>("Sr_nukleeratak_", 1, 5);

    b.OzelBirim_YukseltmeFiyati = L1 * 10 + 100;
    b.Simsek_YukseltmeFiyati = L2 * 10 + 145;
    b.Natak_YukseltmeFiyati = L3 * 10 + 175;

    b.Fiyat_ogkullanim_ozelbirim = L1 * 5 + 10;
    b.Fiyat_ogkullanim_simsek = L2 * 5 + 10;
    b.Fiyat_ogkullanim_nukleeratak = L3 * 5 + 15;
    return b;
}

const BalanceTables& balance(World& world) {
    return gameOf(world).balanceTables();
}

void Obj_Globaller::create() {
    ProgressFile progress(world());
    const int L1 = savedLevel(progress, 1);
    const int L2 = savedLevel(progress, 2);
    const int L3 = savedLevel(progress, 3);
    progress.close();

    BalanceTables& tables = gameOf(world()).balanceTables();
    tables = computeBalance(L1, L2, L3);
    shareScalars(g(), tables);
}

void registerBalanceKind(Game& game) {
    game.kinds().add<Obj_Globaller>("Obj_Globaller");
}

} // namespace kv
