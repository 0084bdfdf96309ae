// The globals a level start leaves for its battle (the card's parameter set, the start script's
// counters and the level loader's switches), for tests and benchmarks that enter a battle room
// directly instead of through a card and the loader.
#pragma once
#include "engine/globals.h"
#include <string>
#include <vector>

namespace kv::test {

struct LevelGlobals {
    std::vector<int> paths{1};        // path numbers of the enabled slots, slot 1 first
    int waves = 1;                    // `maxdalga` (1000 in an endless run)
    int perWave = 3;                  // `dalgaperdusman`
    double zorluk = 0.01;             // difficulty
    int level = 1;                    // `gidilenbolum`
    std::string mission = "Straiech"; // `oynanangorev`
    int missionNumber = 0;            // `gidilengorev`, and the star-total key `gorevyildizlari`
    std::string key = "G0_1";         // `oynananbolum`
    std::string card = "Obj_GK_G0_1"; // `gorevkutusu`
    std::string nextKey = "";         // `sonrakibolumno` ("": no next level, `sonrakibolum` 0)
    std::string nextCard = "";        // `sonrakibolumkutusu`
    bool endless = false;             // `oyunmodu_sonsuzluk`
    bool autoWaves = false;           // `ayarlar_otodalga`
    bool healthBars = true;           // `ayarlar_oyun_dusmancanbari`
    bool effects = false;             // `ayarlar_performans_gorselefektler`
    bool console = true;              // `ayarlar_oyun_konsol`
    bool vest = false;                // `esya_celikyelek`
    bool magnet = false;              // `esya_miknatis`
    bool charm = false;               // `esya_sanscekici`
    bool ignitionKey = false;         // `esya_kontak`
    bool canister = false;            // `esya_yakitbidonu`
    double gold = 1000;               // `altin`
};

// The map of the busy battles: a long winding map of mission 1, and its path.
constexpr int kLongMapRoom = 40, kLongMapPath = 32;

// A battle on a path of that map with the effects on: ten waves of twenty at full difficulty.
inline LevelGlobals longMapLevel(int path = kLongMapPath) {
    LevelGlobals l;
    l.paths = {path};
    l.waves = 10;
    l.perWave = 20;
    l.zorluk = 1;
    l.mission = "Halloens";
    l.effects = true;
    return l;
}

inline void setLevelGlobals(Globals& g, const LevelGlobals& l) {
    const char* slot[] = {"path1", "path2", "path3"};
    const char* number[] = {"kullanilacakpath", "kullanilacakpath2", "kullanilacakpath3"};
    for (std::size_t i = 0; i < 3; ++i) {
        g[slot[i]] = i < l.paths.size() ? 1 : 0;
        if (i < l.paths.size()) g[number[i]] = l.paths[i];
    }
    g["maxdalga"] = l.endless ? 1000 : l.waves;
    g["dalgaperdusman"] = l.perWave;
    g["zorluk"] = l.zorluk;
    g["dalga"] = 1;
    g["gidilenbolum"] = l.level;
    g["oynanangorev"] = l.mission;
    g["gidilengorev"] = l.missionNumber;
    g["gorevyildizlari"] = "Grollinpow" + std::to_string(l.missionNumber);
    g["oynananbolum"] = l.key;
    g["gorevkutusu"] = l.card;
    g["sonrakibolum"] = l.nextKey.empty() ? 0 : 1;
    if (!l.nextKey.empty()) {
        g["sonrakibolumno"] = l.nextKey;
        g["sonrakibolumkutusu"] = l.nextCard;
    }
    g["oyunmodu_sonsuzluk"] = l.endless ? 1 : 0;
    for (const char* counter : {"veri_oldurulendusman", "veri_harcanilanmuhimmat", "veri_kullanilanozelguc",
                                "veri_toplananaltin", "veri_toplananmetal", "manyetikaltin"})
        g[counter] = 0;
    g["hudislem"] = 0;
    g["altin"] = l.gold;
    g["ayarlar_otodalga"] = l.autoWaves ? 1 : 0;
    g["ayarlar_oyun_dusmancanbari"] = l.healthBars ? 1 : 0;
    g["ayarlar_performans_gorselefektler"] = l.effects ? 1 : 0;
    g["ayarlar_oyun_konsol"] = l.console ? 1 : 0;
    g["esya_celikyelek"] = l.vest ? 1 : 0;
    g["esya_miknatis"] = l.magnet ? 1 : 0;
    g["esya_sanscekici"] = l.charm ? 1 : 0;
    g["esya_kontak"] = l.ignitionKey ? 1 : 0;
    g["esya_yakitbidonu"] = l.canister ? 1 : 0;
}

} // namespace kv::test
