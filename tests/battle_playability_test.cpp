// Every battle room plays: on each of its own paths, the enemies of the first wave walk from their
// entry to the base in 20 to 45 seconds of game time (1200 to 2700 frames at 60), at the speed of
// the first level that uses the room (endless rooms at the endless speed).
#include "battle/map_data.h"
#include "core/data_files.h"
#include "core/save.h"
#include "selection/level_table.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <map>

namespace kv {
namespace {

constexpr int kFastest = 1200, kSlowest = 2700;

struct Walk {
    int room = 0, path = 0;
    std::vector<int> frames; // entry to base, one per enemy that arrived
};

void setLevel(Globals& g, const LevelRow* level, int path) {
    test::LevelGlobals l;
    l.paths = {path};
    l.waves = 2; // the first wave is not the last: no boss among them
    l.perWave = 3;
    l.endless = !level;
    l.zorluk = level ? level->difficulty : 0.5;
    l.mission = level ? level->section : "";
    test::setLevelGlobals(g, l);
}

Walk walk(int room, int path, const LevelRow* level) {
    test::Harness h(test::normalStart());
    h.writeIni(kSettingsFileName, "ayarlar", "Oyun_bzamani", "0");
    h.frames(1);
    setLevel(h.globals(), level, path);
    h.world().gotoRoom(room);
    h.frames(1);
    Walk w{room, path, {}};
    std::map<std::uint64_t, int> entered; // enemy serial -> frame first seen
    for (int frame = 0; frame < 200 + 3 * 40 + kSlowest + 100 && static_cast<int>(w.frames.size()) < 3;
         ++frame) {
        h.frames(1);
        std::map<std::uint64_t, int> still;
        for (Instance* in : h.world().instances())
            if (!in->destroyed() && in->kindName() == "Obj_Dusman1") {
                auto it = entered.find(in->serial());
                still[in->serial()] = it == entered.end() ? frame : it->second;
            }
        for (const auto& [serial, since] : entered)
            if (!still.count(serial)) w.frames.push_back(frame - since);
        entered = still;
    }
    return w;
}

TEST(BattlePlayability, FirstWaveEnemiesReachTheBaseInTwentyToFortyFiveSecondsOnEveryPath) {
    const maps::MapFiles files = maps::loadMapFiles(joinPath(KV_SOURCE_DIR, "battle/maps"));
    const LevelTable levels = readLevelTable(KV_SOURCE_DIR);
    ASSERT_EQ(files.rooms.size(), 51u);
    for (const maps::MapRoomData& room : files.rooms) {
        const LevelRow* first = nullptr;
        for (const LevelRow& row : levels.rows)
            if (row.mapRoom == room.number && !first) first = &row;
        for (int path : room.paths) {
            const Walk w = walk(room.number, path, first);
            ASSERT_EQ(w.frames.size(), 3u) << "room " << room.number << " path " << path;
            for (int f : w.frames) {
                EXPECT_GE(f, kFastest) << "room " << room.number << " path " << path;
                EXPECT_LE(f, kSlowest) << "room " << room.number << " path " << path;
            }
        }
    }
}

} // namespace
} // namespace kv
