// The balance tables: prices in gold and nuclear metal, and the per-level figures and pictures of
// the three special powers. `Obj_Globaller` computes them when it is created, partly from the
// power levels saved at that moment; the battle, the workshop, the market and the profile read them.
#pragma once
#include "core/save_keys.h"
#include "engine/world.h"
#include <array>
#include <string>

namespace kv {

class Game;
class ProgressFile;

// A table indexed by level 1..N. A level outside that range (a level of 0 read from a missing
// key, or a tampered save) reads the nearest end of the table.
template <class T, int N> struct PerLevel {
    std::array<T, N> values{};
    const T& operator[](int level) const { return values[static_cast<std::size_t>(clampLevel(level) - 1)]; }
    static int clampLevel(int level) { return level < 1 ? 1 : (level > N ? N : level); }
    static constexpr int size() { return N; }
};

struct BalanceTables {
    // Power levels read from the progress file at the last creation (0 when missing).
    int L1 = 0, L2 = 0, L3 = 0;

    // Special unit.
    int OzelBirim_Maxseviye = 12;
    PerLevel<double, 12> OzelBirim_Guc;    // power of a shot
    PerLevel<double, 12> OzelBirim_Menzil; // range
    PerLevel<double, 12> OzelBirim_Enerji; // validity lost per step
    PerLevel<std::string, 12> OzelBirim_Spr;

    // Lightning.
    int Simsek_Maxseviye = 12;
    PerLevel<double, 12> Simsek_Guc;
    PerLevel<std::string, 12> Simsek_Spr;

    // Nuclear attack.
    int Natak_Maxseviye = 6;
    PerLevel<double, 6> Natak_Guc;
    PerLevel<double, 6> Natak_Menzil;
    PerLevel<std::string, 6> Natak_Spr;

    // Workshop upgrades, in nuclear metal.
    int OzelBirim_YukseltmeFiyati = 0;
    int Simsek_YukseltmeFiyati = 0;
    int Natak_YukseltmeFiyati = 0;

    // Market, in nuclear metal: three uses of a power, and the items.
    int Fiyat_ogkullanim_ozelbirim = 0;
    int Fiyat_ogkullanim_simsek = 0;
    int Fiyat_ogkullanim_nukleeratak = 0;
    int Fiyat_altinmiknatisi = 40;
    int Fiyat_sanscekici = 40;
    int Fiyat_kontak = 30;
    int Fiyat_celikyelek = 260;
    int Fiyat_yakitbidonu = 150;

    // Battle, in gold.
    int Birim_Tank_Fiyat = 100;
    int Birim_Buz_Fiyat = 230;
    int Birim_Uzun_Fiyat = 180;
    int Birim_Nukleer_Fiyat = 300;
    int Fiyat_temizlik = 80;
    int Fiyat_takviye1 = 65;
    int takviye1yuzdesi = 50;
    int Fiyat_takviye2 = 75;
    int takviye2yuzdesi = 45;
};

// The tables for the given power levels.
BalanceTables computeBalance(int L1, int L2, int L3);

// A power's saved level (its level key) as the whole number the tables, the prices and the
// workshop take: 0 when missing, not a number or below 0.
int savedPowerLevel(const ProgressFile& progress, ProgressKey level);

// The tables of the last `Obj_Globaller` creation.
const BalanceTables& balance(World& world);

// `Obj_Globaller`: computes the tables when it is created; it has no other handler.
class Obj_Globaller : public Instance {
  public:
    void create() override;
    bool draws() const override { return false; }
};

void registerBalanceKind(Game& game);

} // namespace kv
