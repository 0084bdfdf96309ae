// The battle maps as data: the enemy paths (battle/maps/paths.txt) and one file per battle room
// (harita_NN.txt, sonsuzluk_N.txt), read and checked at start-up. A bad line is an error naming
// FILE:LINE; docs/MAPS.md describes the format.
#pragma once
#include "engine/path.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::maps {

using Polyline = std::vector<PathPoint>;

// Every path of paths.txt by number: the axis-aligned polyline as written.
using PathLines = std::map<int, Polyline>;

struct PiecePlacement {
    std::string kind;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
};

struct MapRoomData {
    int number = -1;
    std::string file; // the file it was read from
    int width = 0, height = 0;
    std::string set;        // "g1", "g2", "g3"
    std::vector<int> paths; // in slot order
    PathPoint base;
    PathPoint view; // top-left corner of the starting view
    std::vector<PiecePlacement> pieces;
};

struct MapFiles {
    PathLines paths;
    std::vector<MapRoomData> rooms; // the 48 maps, then the 3 endless maps
};

constexpr int kLastPath = 63;
constexpr double kViewWidth = 1920, kViewHeight = 1080;

// Parses paths.txt; throws std::runtime_error("FILE:LINE: what") on a bad line.
PathLines parsePaths(std::string_view text, std::string_view fileName);
// Parses one room file against the paths; throws std::runtime_error("FILE:LINE: what").
MapRoomData parseRoom(std::string_view text, std::string_view fileName, const PathLines& paths);

// The room files: harita_01.txt .. harita_48.txt (rooms 17..64), sonsuzluk_1.txt .. _3.txt (65..67).
struct RoomFile {
    int room;
    std::string name;
};
std::vector<RoomFile> roomFiles();
// Reads paths.txt of a maps folder; a missing file is an error naming it.
PathLines loadPaths(const std::string& mapsDir);
// Reads paths.txt and every room file of a maps folder; a missing file is an error naming it.
MapFiles loadMapFiles(const std::string& mapsDir);

} // namespace kv::maps
