// The level-end room entered as a battle leaves it: the globals of a level card, the level-start
// script and the ended battle, then room 12 itself. For the level-end and experience-bar tests.
//
//     test::Harness h(test::normalStart());
//     test::EndedBattle battle;           // "G0_1" won with three stars
//     test::enterLevelEnd(h, battle);     // room 12 entered; its controller has saved
//     EXPECT_EQ(test::savedNumber(h, "Straiech", "G0_1"), 4);
#pragma once
#include "core/rooms.h"
#include "core/save.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include <optional>
#include <string>

namespace kv::test {

struct EndedBattle {
    int stars = 3;
    int mission = 0;
    int level = 1;
    std::string section = "Straiech";
    std::string key = "G0_1";
    std::string starKey = "Grollinpow0";
    std::string nextKey = "G0_2"; // "" for a mission's last level
    double kills = 0, ammunition = 0, powers = 0, gold = 0, metal = 0, magnetGold = 0;
    bool magnet = false;
    bool effects = false;
};

inline void setEndedBattle(Globals& g, const EndedBattle& b) {
    LevelGlobals level;
    level.level = b.level;
    level.mission = b.section;
    level.magnet = b.magnet;
    level.effects = b.effects;
    setLevelGlobals(g, level);
    g["gidilengorev"] = b.mission;
    g["oynananbolum"] = b.key;
    g["gorevyildizlari"] = b.starKey;
    g["gorevkutusu"] = "Obj_GK_" + b.key;
    g["sonrakibolum"] = b.nextKey.empty() ? 0 : 1;
    if (!b.nextKey.empty()) {
        g["sonrakibolumno"] = b.nextKey;
        g["sonrakibolumkutusu"] = "Obj_GK_" + b.nextKey;
    }
    g["yildiz"] = b.stars;
    g["veri_oldurulendusman"] = b.kills;
    g["veri_harcanilanmuhimmat"] = b.ammunition;
    g["veri_kullanilanozelguc"] = b.powers;
    g["veri_toplananaltin"] = b.gold;
    g["veri_toplananmetal"] = b.metal;
    g["manyetikaltin"] = b.magnetGold;
}

// From the loader's first frame (the save paths are set) straight into the level-end room.
inline void enterLevelEnd(Harness& h, const EndedBattle& b) {
    if (h.world().frame() == 0) h.frames(1);
    setEndedBattle(h.globals(), b);
    h.enterRoomNow(room::Rm_Bolumsonu);
}

// A progress-file number as the game reads it; nullopt when the key is missing or not a number.
inline std::optional<double> savedNumber(Harness& h, const std::string& section, const std::string& key) {
    if (!h.iniHas(kProgressFileName, section, key)) return std::nullopt;
    return decodeNumber(h.readIni(kProgressFileName, section, key));
}

inline void saveNumber(Harness& h, const std::string& section, const std::string& key, double value) {
    h.writeIni(kProgressFileName, section, key, encodeNumber(value));
}

} // namespace kv::test
