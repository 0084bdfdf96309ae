// Reading the battle map files: the paths and the room files, checked line by line.
#include "battle/map_data.h"
#include "battle/terrain.h"
#include "core/data_files.h"
#include "engine/data_lines.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace kv::maps {

namespace {

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The whole token must be used up, so "12px" is refused instead of being read as 12. Infinity and
// NaN, which strtod accepts by name, are refused too, so the clamping of the view in parseRoom
// works on finite numbers.
double realNumber(std::string_view s, std::string_view what) {
    // A view into a line has no terminating zero, which strtod needs, hence the copy.
    const std::string text(s);
    char* end = nullptr;
    const double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
        throw LineError{"bad " + std::string(what) + ": " + quoted(s)};
    return v;
}

// Takes an optional minus sign followed by digits, so "+5", "1.5" and a lone "-" are bad numbers.
// At most nine characters are allowed, which keeps atoi within an int (999999999 at most). Both
// bounds are inclusive, and a well-formed number outside them gets its own message.
int wholeNumber(std::string_view s, std::string_view what, int minimum, int maximum) {
    bool ok = !s.empty() && s.size() <= 9;
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    ok = ok && i < s.size();
    for (; ok && i < s.size(); ++i) ok = s[i] >= '0' && s[i] <= '9';
    const int v = ok ? std::atoi(std::string(s).c_str()) : 0;
    if (!ok) throw LineError{"bad " + std::string(what) + ": " + quoted(s)};
    if (v < minimum || v > maximum)
        throw LineError{std::string(what) + " out of range (" + std::to_string(minimum) + ".." +
                        std::to_string(maximum) + "): " + quoted(s)};
    return v;
}

constexpr int kFar = 100000; // coordinates may lie beyond the room, but not absurdly far

// Splits at the first comma; in "10,20,30" the y part becomes "20,30" and is refused as a bad y.
// Coordinates are whole numbers, exact as doubles, so checkPolyline and layRoads can compare them
// with ==.
PathPoint pointOf(std::string_view token) {
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos) throw LineError{"bad point (X,Y): " + quoted(token)};
    return PathPoint{static_cast<double>(wholeNumber(token.substr(0, comma), "x", -kFar, kFar)),
                     static_cast<double>(wholeNumber(token.substr(comma + 1), "y", -kFar, kFar))};
}

// After this check every segment is horizontal or vertical, has a length and does not reverse the
// one before it. layRoads and the corner rounding build on that. A path may still cross itself or
// come back to an earlier point.
void checkPolyline(const Polyline& points) {
    if (points.size() < 2) throw LineError{"a path needs at least two points"};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        if (dx != 0 && dy != 0)
            throw LineError{"point " + std::to_string(i + 1) + " is not in line with the one before"};
        if (dx == 0 && dy == 0) throw LineError{"point " + std::to_string(i + 1) + " repeats the one before"};
        if (i >= 2) {
            // The dot product of two neighbouring segments is 0 at a right angle, positive
            // straight on and negative on a reversal. For 0,0 100,0 40,0 it is 100 * -60 = -6000,
            // so point 3 turns back.
            const double px = points[i - 1].x - points[i - 2].x, py = points[i - 1].y - points[i - 2].y;
            if (px * dx + py * dy < 0) throw LineError{"point " + std::to_string(i + 1) + " turns back"};
        }
    }
}

void expectArgs(const std::vector<std::string_view>& t, std::size_t least, std::size_t most) {
    // The first token is the directive itself and does not count as a value.
    const std::size_t n = t.size() - 1;
    if (n < least || n > most)
        throw LineError{
            quoted(t[0]) + " takes " +
            (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
            " values, not " + std::to_string(n)};
}

// Roads follow from the room's paths and the base from its own line, so neither may be placed as a
// piece. A kind with an empty set fits every room; other kinds fit only a room of their own set.
bool placeable(const TerrainKindInfo& k, const std::string& set) {
    if (k.group == TerrainGroup::Road || k.group == TerrainGroup::Base) return false;
    return k.set.empty() || k.set == set;
}

} // namespace

PathLines parsePaths(std::string_view text, std::string_view fileName) {
    PathLines paths;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& t, int) {
        if (t[0] != "path") throw LineError{"expected 'path N: X,Y X,Y ...', not " + quoted(t[0])};
        if (t.size() < 2) throw LineError{"a path line needs its number"};
        std::size_t next = 2;
        std::string_view number = t[1];
        // Accepts both "path 3: 0,0 ..." and "path 3 : 0,0 ...". The first loses its colon and its
        // points start at token 2; in the second they start at token 3. A line with no points
        // passes here and is refused by checkPolyline.
        if (!number.empty() && number.back() == ':')
            number.remove_suffix(1);
        else if (t.size() > 2 && t[2] == ":")
            next = 3;
        else
            throw LineError{"expected ':' after the path number"};
        const int n = wholeNumber(number, "path number", 0, kLastPath);
        if (paths.count(n)) throw LineError{"path " + std::to_string(n) + " is given twice"};
        Polyline points;
        for (std::size_t i = next; i < t.size(); ++i) points.push_back(pointOf(t[i]));
        checkPolyline(points);
        // Stored only once the polyline has passed its checks, so the map never holds an unchecked
        // path.
        paths[n] = std::move(points);
    });
    return paths;
}

// The lines may come in any order. Checks that need more than one line, such as a missing
// directive or a piece that does not fit the set, therefore wait until the whole file is read.
MapRoomData parseRoom(std::string_view text, std::string_view fileName, const PathLines& paths) {
    MapRoomData room;
    room.file = std::string(fileName);
    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> seen;
    struct PlaceLine {
        PiecePlacement piece;
        int line;
    };
    // Pieces wait here with their line numbers, because the `set` line may follow them and a
    // misfit must still be reported as FILE:LINE.
    std::vector<PlaceLine> places;
    bool hasView = false;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& t, int line) {
        const std::string_view d = t[0];
        if (d != "place") {
            // Every directive except `place` may appear once.
            if (seen.count(d)) throw LineError{"duplicate " + quoted(d) + " line"};
            seen.insert(std::string(d));
        }
        if (d == "room") {
            expectArgs(t, 2, 2);
            // A room is at least as large as the view. The clamps at the end rely on it: a
            // narrower room would give std::clamp an upper bound below its lower one.
            room.width = wholeNumber(t[1], "room width", static_cast<int>(kViewWidth), kFar);
            room.height = wholeNumber(t[2], "room height", static_cast<int>(kViewHeight), kFar);
        } else if (d == "set") {
            expectArgs(t, 1, 1);
            if (t[1] != "g1" && t[1] != "g2" && t[1] != "g3") throw LineError{"unknown set " + quoted(t[1])};
            room.set = std::string(t[1]);
        } else if (d == "paths") {
            expectArgs(t, 1, 3);
            for (std::size_t i = 1; i < t.size(); ++i) {
                const int n = wholeNumber(t[i], "path number", 0, kLastPath);
                if (!paths.count(n))
                    throw LineError{"path " + std::to_string(n) + " has no line in paths.txt"};
                for (int other : room.paths)
                    if (other == n) throw LineError{"path " + std::to_string(n) + " is named twice"};
                room.paths.push_back(n);
            }
        } else if (d == "base") {
            expectArgs(t, 2, 2);
            room.base = PathPoint{realNumber(t[1], "base x"), realNumber(t[2], "base y")};
        } else if (d == "view") {
            expectArgs(t, 2, 2);
            room.view = PathPoint{realNumber(t[1], "view x"), realNumber(t[2], "view y")};
            hasView = true;
        } else if (d == "place") {
            // The scales and the angle are given all together or not at all; without them the
            // piece keeps scale 1, 1 and angle 0.
            if (t.size() != 4 && t.size() != 7)
                throw LineError{"'place' takes KIND X Y or KIND X Y XSCALE YSCALE ANGLE"};
            PiecePlacement p;
            p.kind = std::string(t[1]);
            // An unknown kind has to stop here, since the set check after the loop dereferences
            // the result of terrainKind without testing it.
            if (!terrainKind(p.kind)) throw LineError{"unknown terrain kind " + quoted(p.kind)};
            p.x = realNumber(t[2], "x");
            p.y = realNumber(t[3], "y");
            if (t.size() == 7) {
                p.xscale = realNumber(t[4], "x scale");
                p.yscale = realNumber(t[5], "y scale");
                p.angle = realNumber(t[6], "angle");
            }
            places.push_back(PlaceLine{p, line});
        } else {
            throw LineError{"unknown directive " + quoted(d)};
        }
    });
    // `view` is the one single directive that may be left out; its default is worked out from the
    // base below.
    for (const char* needed : {"room", "set", "paths", "base"})
        if (!seen.count(needed))
            throw std::runtime_error(std::string(fileName) + ": no '" + needed + "' line");
    for (const PlaceLine& p : places)
        if (!placeable(*terrainKind(p.piece.kind), room.set))
            throw std::runtime_error(std::string(fileName) + ":" + std::to_string(p.line) + ": " +
                                     p.piece.kind + " cannot be placed on a map of set " + room.set);
    for (PlaceLine& p : places) room.pieces.push_back(std::move(p.piece));
    if (!hasView) {
        // The base in the middle of the view, as far as the room allows.
        room.view = PathPoint{room.base.x - kViewWidth / 2, room.base.y - kViewHeight / 2};
    }
    // A written view is clamped like the default one. In a 2400 x 1350 room with the base at
    // 300,1200 the default is -660,660; x is raised to 0 and y lowered to 1350 - 1080 = 270.
    room.view.x = std::clamp(room.view.x, 0.0, room.width - kViewWidth);
    room.view.y = std::clamp(room.view.y, 0.0, room.height - kViewHeight);
    return room;
}

std::vector<RoomFile> roomFiles() {
    std::vector<RoomFile> files;
    for (int map = 1; map <= 48; ++map) {
        // Map 7 becomes "07", so it gives harita_07.txt and room 16 + 7 = 23.
        const std::string nn = (map < 10 ? "0" : "") + std::to_string(map);
        files.push_back(RoomFile{16 + map, "harita_" + nn + ".txt"});
    }
    for (int map = 1; map <= 3; ++map)
        files.push_back(RoomFile{64 + map, "sonsuzluk_" + std::to_string(map) + ".txt"});
    return files;
}

PathLines loadPaths(const std::string& mapsDir) {
    const std::string pathsFile = joinPath(mapsDir, "paths.txt");
    return parsePaths(readDataFile(pathsFile, "the enemy paths"), pathsFile);
}

MapFiles loadMapFiles(const std::string& mapsDir) {
    MapFiles maps;
    // The paths must be read first, because parseRoom checks each room's path numbers against
    // them.
    maps.paths = loadPaths(mapsDir);
    for (const RoomFile& f : roomFiles()) {
        const std::string file = joinPath(mapsDir, f.name);
        MapRoomData room = parseRoom(readDataFile(file, "a battle room"), file, maps.paths);
        // The number comes from the list of files, not from the file's text, and stays -1 until
        // this line. mapPictureSvg seeds its random numbers with it.
        room.number = f.room;
        maps.rooms.push_back(std::move(room));
    }
    return maps;
}

} // namespace kv::maps
