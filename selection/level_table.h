// The level table: the 76 mission levels in their four missions, read from
// selection/levels/levels.txt when the game is built. Each row fixes the map room, the enemy paths,
// the waves, the enemies per wave, the difficulty and the starting gold of one level, and knows its
// mission and its next level; the level cards carry their row.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct LevelRow {
    // The mission.
    int mission = 0;     // `gidilengorev`, 0 to 3
    std::string section; // `gorev`: the progress-file section of the mission's level states
    std::string starKey; // `gorevyildizlari`: the mission's star-total key in "Grolls"
    // The level.
    int number = 1;         // `bolumno`, 1 to 32
    std::string key;        // `bolumadi`: its key in the section ("As_7")
    std::string kindName;   // its card kind ("Obj_GK_AS_7")
    int mapRoom = 17;       // `istenilenharita`, 17 to 64
    std::vector<int> paths; // one to three path numbers, slot 1 first
    int waves = 1;          // `maxdalga`
    int enemiesPerWave = 1; // `dalgaperdusman`
    double difficulty = 0;  // `zorluk`
    int gold = 0;           // `altin`
    int missingState = 0;   // the state of a level whose key is missing (1 open, 0 locked)
    // The next level: the next row of the mission, or the key the mission names after its last row.
    bool hasNext = false;     // `sonrakibolum`
    std::string nextKey;      // `sonrakibolumno`
    std::string nextKindName; // `sonrakibolumkutusu`
};

struct LevelTable {
    std::vector<LevelRow> rows; // in mission order, each mission's levels in order
    // Kinds named as a next level that have no row of their own ("Obj_GK_G3_3").
    std::vector<std::string> kindsWithoutRow;

    const LevelRow* find(std::string_view key) const;
    std::vector<const LevelRow*> mission(int number) const;
};

constexpr int kMissionCount = 4;

// The card kind of a level key: "Obj_GK_" and the key in capitals ("As_7" gives "Obj_GK_AS_7").
std::string cardKindName(std::string_view key);

// Reads the table's text; a line that does not read throws std::runtime_error("FILE:LINE: what").
LevelTable parseLevelTable(std::string_view text, std::string_view fileName);
// Reads selection/levels/levels.txt under the game's assets folder.
LevelTable readLevelTable(const std::string& assetsDir);

} // namespace kv
