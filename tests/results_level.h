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
#include "engine/ini.h"
#include "tests/battle_level.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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

// The same in a progress file's text.
inline std::optional<double> savedNumberIn(const std::string& progress, const std::string& section,
                                           const std::string& key) {
    const IniDocument doc = IniDocument::parse(progress);
    if (!doc.has(section, key)) return std::nullopt;
    return decodeNumber(doc.get(section, key, ""));
}

inline void saveNumber(Harness& h, const std::string& section, const std::string& key, double value) {
    h.writeIni(kProgressFileName, section, key, encodeNumber(value));
}

// An end screen run in a fresh game whose store fails as asked (failAt 0: none): the progress file
// before the end room is entered and after its controller and its experience bar have saved, the
// writes asked for meanwhile, and the messages the player was shown.
struct EndOnFailingStore {
    std::string before, after;
    int writes = 0;
    std::vector<std::string> messages;
};

// `prepare` writes the saves and sets the globals of the ended battle.
inline EndOnFailingStore endOnFailingStore(const std::function<void(Harness&)>& prepare, int endRoom,
                                           int failAt, FailingStore::Mode mode = FailingStore::Kill) {
    Harness h(normalStart());
    h.frames(1);
    prepare(h);
    EndOnFailingStore end;
    end.before = h.progressText();
    FailingStore store(h.platform.files, failAt, mode);
    h.world().services().files = &store;
    h.enterRoomNow(endRoom);
    h.frames(3);
    h.world().services().files = &h.platform.files;
    end.after = h.progressText();
    end.writes = store.writes;
    end.messages = h.platform.dialogs.messages;
    return end;
}

// Cuts the end off at each write it makes, by a kill and by a refusal: each time the progress file
// must be left as it was (and the player told) or as the whole end makes it. The uncut end.
inline EndOnFailingStore expectWholeOrNothingAtEveryWrite(const std::function<void(Harness&)>& prepare,
                                                          int endRoom) {
    const EndOnFailingStore whole = endOnFailingStore(prepare, endRoom, 0);
    EXPECT_NE(whole.after, whole.before);
    for (const FailingStore::Mode mode : {FailingStore::Kill, FailingStore::Refusal})
        for (int n = 1; n <= whole.writes; ++n) {
            SCOPED_TRACE((mode == FailingStore::Kill ? "a kill at write " : "a refusal of write ") +
                         std::to_string(n));
            const EndOnFailingStore cut = endOnFailingStore(prepare, endRoom, n, mode);
            EXPECT_EQ(cut.before, whole.before);
            EXPECT_TRUE(cut.after == whole.before || cut.after == whole.after) << cut.after;
            if (cut.after == whole.before) {
                EXPECT_EQ(cut.messages.size(), 1u) << "the player is told";
            }
        }
    return whole;
}

} // namespace kv::test
