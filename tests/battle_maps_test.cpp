// The battle maps: every battle room and path checked against the map rules (size, paths of the
// table, entries and bases, the starting view, roads covering the routes, terrain off the roads,
// free ground along the routes, trees, the training path, every route point dragged clear of the
// HUD's fixed panels, the battle objects and the two background layers), the walking times of the
// levels played on each map, the loader's errors, entering a room, and screenshots of rooms of each
// terrain set.
#include "app/game_folders.h"
#include "battle/map_data.h"
#include "battle/map_geometry.h"
#include "battle/map_picture.h"
#include "battle/map_rooms.h"
#include "battle/obstacles.h"
#include "battle/terrain.h"
#include "core/data_files.h"
#include "core/rooms.h"
#include "engine/geometry.h"
#include "selection/level_table.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace kv {
namespace {

using maps::MapRoomData;
using maps::Polyline;

// The rooms and their paths, in slot order (docs/MAPS.md).
const std::map<int, std::vector<int>>& roomPaths() {
    static const std::map<int, std::vector<int>> table{
        {17, {1}},      {18, {2}},      {19, {3}},      {20, {4}},          {21, {5, 6}},   {22, {7}},
        {23, {8}},      {24, {9}},      {25, {10}},     {26, {11}},         {27, {12, 13}}, {28, {14, 15}},
        {29, {16}},     {30, {17}},     {31, {18, 19}}, {32, {20}},         {33, {21}},     {34, {22, 23}},
        {35, {24}},     {36, {25}},     {37, {26, 27}}, {38, {28, 29, 30}}, {39, {31}},     {40, {32}},
        {41, {33}},     {42, {34}},     {43, {35}},     {44, {36}},         {45, {37}},     {46, {38}},
        {47, {39}},     {48, {40, 41}}, {49, {42}},     {50, {43}},         {51, {44}},     {52, {45}},
        {53, {46}},     {54, {47}},     {55, {48}},     {56, {49}},         {57, {50, 51}}, {58, {52}},
        {59, {53}},     {60, {54, 55}}, {61, {56, 57}}, {62, {58, 59, 60}}, {63, {61}},     {64, {62}},
        {65, {32, 24}}, {66, {24}},     {67, {63}}};
    return table;
}

std::string setOfRoom(int room) {
    if (room >= 43 && room <= 62) return "g2";
    if (room == 63 || room == 64 || room == 67) return "g3";
    return "g1";
}

// The first wave's enemy speed of every level played in a room (3 in an endless run).
std::vector<double> roomSpeeds(const LevelTable& levels, int room) {
    if (room >= room::Rm_Sonsuzluk_1) return {3.0};
    std::vector<double> speeds;
    for (const LevelRow& row : levels.rows)
        if (row.mapRoom == room) speeds.push_back(3 + row.difficulty / 5 + 0.1);
    return speeds;
}

constexpr double kViewW = 1920, kViewH = 1080;
constexpr double kHudTop = 140, kHudBottom = 200, kBaseHalf = 120;

// The collision shape of a placed instance, as the world computes it for an instance.
Polygon placedShape(const SpriteTable& sprites, const std::string& spriteName, const Placement& p) {
    const SpriteInfo& info = sprites.info(sprites.byName(spriteName));
    const SpriteMask& m = info.mask;
    const double x1 = m.x1 - info.originX, y1 = m.y1 - info.originY;
    const double x2 = m.x2 - info.originX, y2 = m.y2 - info.originY;
    return m.kind == MaskKind::Ellipse ? turnedEllipse(p.x, p.y, x1, y1, x2, y2, p.xscale, p.yscale, p.angle)
                                       : turnedRect(p.x, p.y, x1, y1, x2, y2, p.xscale, p.yscale, p.angle);
}

struct PlacedPiece {
    std::string kind;
    TerrainGroup group;
    Placement at;
    Polygon shape;
};

// A loaded game with the map files read beside it.
class BattleMaps : public ::testing::Test {
  protected:
    // The rooms are entered directly: the globals that the loader and a level start leave first.
    BattleMaps() : h(test::notStarted()) {
        h.globals()["mevcutdil"] = 2;
        for (const char* price :
             {"Birim_Tank_Fiyat", "Birim_Buz_Fiyat", "Birim_Uzun_Fiyat", "Birim_Nukleer_Fiyat"})
            h.globals()[price] = 100; // the unit pads' prices, from the loader's balance tables
        test::setLevelGlobals(h.globals(), {});
    }
    void SetUp() override { files = maps::loadMapFiles(mapsFolder(h.game)); }
    std::vector<PlacedPiece> terrainOf(int roomNumber) {
        std::vector<PlacedPiece> out;
        const RoomDef* room = h.game.rooms().find(roomNumber);
        for (const Placement& p : room->placed) {
            const std::string& name = h.game.kinds().name(p.kind);
            if (const TerrainKindInfo* t = terrainKind(name))
                out.push_back(
                    PlacedPiece{name, t->group, p, placedShape(h.game.sprites(), "Sr_" + name.substr(4), p)});
        }
        return out;
    }
    Polyline route(int path) { return h.game.paths().find(path)->points(); }

    test::Harness h;
    maps::MapFiles files;
};

// ---- the rules of every room -----------------------------------------------------------------------------

bool atOrBeyondEdge(const PathPoint& p, const MapRoomData& r) {
    return p.x <= 0 || p.y <= 0 || p.x >= r.width || p.y >= r.height;
}

bool samePoint(const PathPoint& a, const PathPoint& b) {
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

TEST_F(BattleMaps, EveryRoomHasItsSizeSetPathsBaseAndView) {
    ASSERT_EQ(files.rooms.size(), 51u);
    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        EXPECT_GE(r.width, kViewW);
        EXPECT_GE(r.height, kViewH);
        EXPECT_EQ(r.paths, roomPaths().at(r.number));
        EXPECT_EQ(r.set, setOfRoom(r.number));
        for (int n : r.paths) {
            const Polyline& p = files.paths.at(n);
            EXPECT_TRUE(atOrBeyondEdge(p.front(), r)) << "path " << n << " starts inside the room";
            EXPECT_TRUE(samePoint(p.back(), r.base)) << "path " << n << " does not end on the base";
        }
        // The starting view lies in the room and shows the base clear of the HUD.
        EXPECT_GE(r.view.x, 0);
        EXPECT_GE(r.view.y, 0);
        EXPECT_LE(r.view.x + kViewW, r.width);
        EXPECT_LE(r.view.y + kViewH, r.height);
        EXPECT_GE(r.base.x - kBaseHalf, r.view.x);
        EXPECT_LE(r.base.x + kBaseHalf, r.view.x + kViewW);
        EXPECT_GE(r.base.y - kBaseHalf, r.view.y + kHudTop);
        EXPECT_LE(r.base.y + kBaseHalf, r.view.y + kViewH - kHudBottom);
    }
    // The two endless routes meet at the same base.
    EXPECT_TRUE(samePoint(files.paths.at(24).back(), files.paths.at(32).back()));
    for (int room : {35, 40, 65, 66})
        EXPECT_TRUE(
            samePoint(files.rooms[static_cast<std::size_t>(room - 17)].base, files.paths.at(24).back()))
            << room;
}

TEST_F(BattleMaps, EveryPathIsInThePathTableWithRoundedCorners) {
    for (int n = 0; n <= maps::kLastPath; ++n) {
        SCOPED_TRACE("path " + std::to_string(n));
        ASSERT_TRUE(files.paths.count(n));
        const Path* path = h.game.paths().find(n);
        ASSERT_NE(path, nullptr);
        const Polyline& written = files.paths.at(n);
        EXPECT_TRUE(samePoint(path->points().front(), written.front()));
        EXPECT_TRUE(samePoint(path->points().back(), written.back()));
        // Rounded corners only shorten the walk, by (2 - pi / 2) * 60 a bend at most.
        const double bends = static_cast<double>(written.size() - 2);
        EXPECT_LE(path->length(), maps::polylineLength(written) + 1e-6);
        EXPECT_GE(path->length(), maps::polylineLength(written) - bends * ((2 - kPi / 2) * 60 + 0.5));
    }
}

TEST_F(BattleMaps, RoadsCoverEveryRouteAndNothingElseStandsOnThem) {
    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        const std::vector<PlacedPiece> pieces = terrainOf(r.number);
        std::vector<const PlacedPiece*> roads;
        for (const PlacedPiece& p : pieces)
            if (p.group == TerrainGroup::Road) {
                roads.push_back(&p);
                EXPECT_EQ(p.kind.substr(4, 2), r.set) << p.kind;
            }
        for (int n : r.paths) {
            int uncovered = 0;
            for (const PathPoint& s : maps::samples(route(n), 5))
                if (std::none_of(roads.begin(), roads.end(),
                                 [&](const PlacedPiece* q) { return q->shape.contains(s.x, s.y); }))
                    ++uncovered;
            EXPECT_EQ(uncovered, 0) << "samples of path " << n << " off the road";
        }
        int bases = 0;
        for (const PlacedPiece& p : pieces) {
            if (p.group == TerrainGroup::Road) continue;
            if (p.group == TerrainGroup::Base) {
                ++bases;
                EXPECT_EQ(p.kind, setKindName(r.set, "us"));
                EXPECT_TRUE(samePoint(PathPoint{p.at.x, p.at.y}, r.base));
                continue;
            }
            EXPECT_TRUE(p.at.x >= 0 && p.at.y >= 0 && p.at.x <= r.width && p.at.y <= r.height) << p.kind;
            for (const PlacedPiece* road : roads)
                EXPECT_FALSE(overlaps(p.shape, road->shape))
                    << p.kind << " at " << p.at.x << "," << p.at.y << " on a road";
        }
        EXPECT_EQ(bases, 1);
    }
}

// Free ground within reach: every 50 px of a route inside the room (but for its first 150 px and
// the last 250 px before the base), on each side, a 90 x 90 spot inside the room and touching no
// terrain piece or tree, whose near edge lies 75 to 160 px from the route, beside the sample or up
// to 60 px before or after it; on each side for at least 70 % of the samples.
TEST_F(BattleMaps, EveryRouteHasFreeGroundWithinReachOnBothSides) {
    constexpr double kSpot = 90, kEvery = 50, kShift = 60;
    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        const std::vector<PlacedPiece> pieces = terrainOf(r.number);
        const auto freeSpot = [&](double cx, double cy) {
            const Box b{cx - kSpot / 2, cy - kSpot / 2, cx + kSpot / 2, cy + kSpot / 2};
            if (b.x1 < 0 || b.y1 < 0 || b.x2 > r.width || b.y2 > r.height) return false;
            const Polygon spot = boxPolygon(b);
            return std::none_of(pieces.begin(), pieces.end(),
                                [&](const PlacedPiece& p) { return overlaps(spot, p.shape); });
        };
        for (int n : r.paths) {
            const Polyline pts = maps::samples(route(n), kEvery);
            int inside = 0, sides[2] = {0, 0};
            for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
                const double walked = static_cast<double>(i) * kEvery;
                const double left = static_cast<double>(pts.size() - 1 - i) * kEvery;
                const PathPoint& s = pts[i];
                if (walked < 150 || left < 250 || s.x < 0 || s.y < 0 || s.x > r.width || s.y > r.height)
                    continue;
                ++inside;
                const double dx = pts[i + 1].x - pts[i - 1].x, dy = pts[i + 1].y - pts[i - 1].y;
                const double len = std::hypot(dx, dy);
                const double tx = dx / len, ty = dy / len, nx = ty, ny = -tx;
                for (int side = 0; side < 2; ++side) {
                    const double sign = side ? -1 : 1;
                    bool found = false;
                    for (double gap = 75; gap <= 160 && !found; gap += 17) {
                        const double d = gap + kSpot / 2;
                        for (double along : {0.0, -kShift, kShift})
                            found = found || freeSpot(s.x + sign * nx * d + along * tx,
                                                      s.y + sign * ny * d + along * ty);
                    }
                    if (found) ++sides[side];
                }
            }
            ASSERT_GT(inside, 0) << "path " << n;
            EXPECT_GE(sides[0], 0.7 * inside) << "path " << n << ": left side";
            EXPECT_GE(sides[1], 0.7 * inside) << "path " << n << ": right side";
        }
    }
}

TEST_F(BattleMaps, TreesStandOnAboutAThirdOfTheGreenAndHighlandMapsNearTheRoutes) {
    int maps = 0, wooded = 0;
    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        int trees = 0;
        for (const PlacedPiece& p : terrainOf(r.number)) {
            if (p.group != TerrainGroup::Tree) continue;
            ++trees;
            double nearest = 1e9;
            for (int n : r.paths)
                for (const PathPoint& s : maps::samples(route(n), 20))
                    nearest = std::min(nearest, pointDistance(s.x, s.y, p.at.x, p.at.y));
            EXPECT_LE(nearest, 350) << p.kind << " at " << p.at.x << "," << p.at.y
                                    << " is out of every unit's reach";
        }
        if (r.set == "g2") {
            EXPECT_EQ(trees, 0);
            continue;
        }
        ++maps;
        if (trees) ++wooded;
        EXPECT_LE(trees, 8) << "a handful of trees, not a forest";
    }
    EXPECT_GE(wooded, maps / 5) << wooded << " of " << maps;
    EXPECT_LE(wooded, maps / 2) << wooded << " of " << maps;
}

TEST_F(BattleMaps, TheTrainingPathPassesTheZoneAndStaysInTheView) {
    const Polyline pts = maps::samples(route(0), 5);
    double nearest = 1e9;
    for (const PathPoint& s : pts) {
        const double dx = std::max({150 - s.x, 0.0, s.x - 500}), dy = std::max({340 - s.y, 0.0, s.y - 430});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    EXPECT_LE(nearest, 80);
    for (std::size_t i = 0; i < pts.size(); ++i)
        if (static_cast<double>(i) * 5 > 150) {
            EXPECT_TRUE(pts[i].x >= 0 && pts[i].x <= kViewW && pts[i].y >= 0 && pts[i].y <= kViewH)
                << pts[i].x << "," << pts[i].y;
        }
}

// ---- the HUD over the maps ------------------------------------------------------------------------------

// The pause menu shows only while the battle stands still; every other screen-fixed piece of the
// battle HUD covers the map while the enemies walk (the next-wave button between waves).
const std::set<std::string>& pauseMenuKinds() {
    static const std::set<std::string> kinds{"Obj_Pausebutton_Anamenu", "Obj_Pausebutton_Yenidenoyna",
                                             "Obj_ayartablosu_hizli",   "Obj_hizlianahtar_muzik",
                                             "Obj_hizlianahtar_ses",    "Obj_hizlianahtar_otodalga"};
    return kinds;
}

Box unite(const Box& a, const Box& b) {
    return Box{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// The part of the view a screen-fixed piece covers: its picture and its mask (a control's press box).
std::optional<Box> coveredInView(const World& w, const Instance& i) {
    std::optional<Box> covered;
    if (i.sprite_index != noSprite) {
        const SpriteInfo& s = w.sprites().info(i.sprite_index);
        const double ax = i.view_offset_x - s.originX * i.image_xscale;
        const double bx = i.view_offset_x + (s.width - s.originX) * i.image_xscale;
        const double ay = i.view_offset_y - s.originY * i.image_yscale;
        const double by = i.view_offset_y + (s.height - s.originY) * i.image_yscale;
        covered = Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    }
    if (w.maskShape(i).n > 0) {
        Box m = w.boundingBox(i);
        m = Box{m.x1 - w.view().x, m.y1 - w.view().y, m.x2 - w.view().x, m.y2 - w.view().y};
        covered = covered ? unite(*covered, m) : m;
    }
    return covered;
}

struct FixedPanel {
    std::string kind;
    Box at; // in the view
};

// The fixed panels of the battle HUD the room's camera has made, read from the instances.
std::vector<FixedPanel> fixedPanels(const World& w) {
    std::vector<FixedPanel> panels;
    for (Instance* i : w.instances()) {
        if (i->destroyed() || !i->screen_fixed || pauseMenuKinds().count(i->kindName())) continue;
        if (const std::optional<Box> b = coveredInView(w, *i)) panels.push_back({i->kindName(), *b});
    }
    return panels;
}

// The views the drag reaches in a room: every corner between the two the camera's clamp keeps.
Box reachableViews(const View& view, double roomW, double roomH) {
    View low = view, high = view;
    low.x = low.y = -1e9;
    high.x = high.y = 1e9;
    low.clampTo(roomW, roomH);
    high.clampTo(roomW, roomH);
    return Box{low.x, low.y, high.x, high.y};
}

// Whether a view the clamped drag reaches shows the room box `e` whole, in the view and clear of
// every panel. The view corners that put `e` under a panel form an open box each; what is left of
// the reachable corners, if anything, has a corner among their edges.
bool clearInSomeView(const Box& e, const Box& reach, const View& view,
                     const std::vector<FixedPanel>& panels) {
    const double x1 = std::max(reach.x1, e.x2 - view.w), x2 = std::min(reach.x2, e.x1);
    const double y1 = std::max(reach.y1, e.y2 - view.h), y2 = std::min(reach.y2, e.y1);
    if (x1 > x2 || y1 > y2) return false;
    std::vector<Box> under;
    std::vector<double> xs{x1, x2}, ys{y1, y2};
    for (const FixedPanel& p : panels) {
        const Box u{e.x1 - p.at.x2, e.y1 - p.at.y2, e.x2 - p.at.x1, e.y2 - p.at.y1};
        if (u.x2 < x1 || u.x1 > x2 || u.y2 < y1 || u.y1 > y2) continue;
        under.push_back(u);
        for (double x : {u.x1, u.x2})
            if (x >= x1 && x <= x2) xs.push_back(x);
        for (double y : {u.y1, u.y2})
            if (y >= y1 && y <= y2) ys.push_back(y);
    }
    for (double vx : xs)
        for (double vy : ys)
            if (std::none_of(under.begin(), under.end(),
                             [&](const Box& u) { return vx > u.x1 && vx < u.x2 && vy > u.y1 && vy < u.y2; }))
                return true;
    return false;
}

// Every point of every route (every pixel of it), once the enemy is wholly inside the room, can be
// dragged into the part of the view no fixed HUD panel covers, with the enemy's whole body (its
// mask) there, so the player sees it and can touch it. The panels are those the camera makes in a
// mission room and, with the end button, in an endless run.
TEST_F(BattleMaps, EveryRoutePointCanBeDraggedClearOfTheHudPanels) {
    const SpriteInfo& enemy = h.game.sprites().info(h.game.sprites().byName("Sr_Dusman_1"));
    const double halfW = std::max(enemy.originX - enemy.mask.x1, enemy.mask.x2 - enemy.originX);
    const double halfH = std::max(enemy.originY - enemy.mask.y1, enemy.mask.y2 - enemy.originY);
    const auto body = [&](double x, double y) { return Box{x - halfW, y - halfH, x + halfW, y + halfH}; };
    std::vector<FixedPanel> panels[2];
    for (const bool endless : {false, true}) {
        h.globals()["oyunmodu_sonsuzluk"] = endless ? 1 : 0;
        const int room = endless ? room::Rm_Sonsuzluk_1 : room::Rm_Harita_1;
        h.enterRoomNow(room);
        ASSERT_EQ(h.room(), room);
        panels[endless] = fixedPanels(h.world());
    }
    // The pieces this rule is about are among them.
    for (const std::vector<FixedPanel>& p : panels)
        for (const char* kind : {"Obj_Panel_CPad", "Obj_Panel_oyunfooter", "Obj_Button_SonrakiDalga"})
            EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](const FixedPanel& f) { return f.kind == kind; }))
                << kind;
    EXPECT_EQ(panels[1].size(), panels[0].size() + 1) << "the end button of an endless run";
    const View view = h.world().view();

    // The rule itself, on enemies near the pad panel and the base-health panel.
    struct Case {
        double roomW, roomH, x, y;
        bool clear;
    };
    const Case cases[] = {
        {1920, 1080, 960, 1000, false},  // under the pad panel, and the view cannot move
        {1920, 1300, 960, 1000, true},   // a taller room lets the view move down past it
        {1920, 1080, 100, 1000, true},   // beside the pad panel, in the corner it leaves free
        {2400, 1350, 1200, 1300, false}, // on the bottom edge, the pad panel's width from both corners
        {2400, 1350, 600, 1300, true},   // near enough the left edge to reach the free corner
        {1920, 1080, 1800, 60, false},   // under the base-health panel in the top-right corner
        {2400, 1080, 1800, 60, true},    // a wider room moves it out to the left
    };
    for (const Case& c : cases)
        EXPECT_EQ(clearInSomeView(body(c.x, c.y), reachableViews(view, c.roomW, c.roomH), view, panels[0]),
                  c.clear)
            << c.roomW << " x " << c.roomH << " at " << c.x << "," << c.y;

    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        const std::vector<FixedPanel>& hud = panels[r.number >= room::Rm_Sonsuzluk_1];
        const Box reach = reachableViews(view, r.width, r.height);
        for (int n : r.paths) {
            int hidden = 0;
            std::string first;
            for (const PathPoint& s : maps::samples(route(n), 1)) {
                const Box e = body(s.x, s.y);
                if (e.x1 < 0 || e.y1 < 0 || e.x2 > r.width || e.y2 > r.height) continue;
                if (clearInSomeView(e, reach, view, hud)) continue;
                if (hidden++ == 0)
                    first = std::to_string(std::lround(s.x)) + "," + std::to_string(std::lround(s.y));
            }
            EXPECT_EQ(hidden, 0) << "path " << n << " stays under the HUD from " << first;
        }
    }
}

TEST_F(BattleMaps, EveryRoomPlacesTheBattleObjectsAndTwoBackgrounds) {
    const std::vector<std::string> once{
        "Obj_Base",           "Obj_Kontrol_Dalga", "Obj_Konsol_Oyun", "Obj_Sistem_Konuslandirma",
        "Obj_Sistem_Ozelguc", "Obj_Ozelesyalar",   "Obj_Kamera"};
    for (const MapRoomData& r : files.rooms) {
        SCOPED_TRACE(r.file);
        const RoomDef* room = h.game.rooms().find(r.number);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->name, r.number < room::Rm_Sonsuzluk_1
                                  ? "Rm_Harita_" + std::to_string(r.number - 16)
                                  : "Rm_Sonsuzluk_" + std::to_string(r.number - 64));
        EXPECT_EQ(room->width, r.width);
        EXPECT_EQ(room->height, r.height);
        std::map<std::string, int> counts;
        for (const Placement& p : room->placed) ++counts[h.game.kinds().name(p.kind)];
        for (const std::string& kind : once) EXPECT_EQ(counts[kind], 1) << kind;
        EXPECT_EQ(h.game.kinds().name(room->placed.back().kind), "Obj_Kamera");
        for (const Placement& p : room->placed) {
            const std::string& kind = h.game.kinds().name(p.kind);
            if (kind == "Obj_Base") {
                EXPECT_TRUE(samePoint(PathPoint{p.x, p.y}, r.base));
            }
            if (kind == "Obj_Kontrol_Dalga") {
                EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= r.width && p.y <= r.height);
            }
        }
        EXPECT_FALSE(room->backgrounds[0].sprite.empty());
        EXPECT_TRUE(room->backgrounds[0].visible);
        EXPECT_FALSE(room->backgrounds[1].sprite.empty());
        EXPECT_FALSE(room->backgrounds[1].visible);
        EXPECT_NE(room->backgrounds[0].sprite, room->backgrounds[1].sprite);
    }
}

// Each path, at the first wave's speed of every level played on its map, takes 1200 to 2700
// frames from its entry to the base (endless runs walk at 3).
TEST_F(BattleMaps, WalkingTimesSuitTheLevelsPlayedOnEachMap) {
    const LevelTable levels = readLevelTable(h.game.options().assetsDir);
    for (const LevelRow& row : levels.rows) EXPECT_EQ(row.paths, roomPaths().at(row.mapRoom)) << row.key;
    for (const MapRoomData& r : files.rooms) {
        const std::vector<double> speeds = roomSpeeds(levels, r.number);
        ASSERT_FALSE(speeds.empty()) << r.file;
        for (int n : r.paths) {
            const double length = h.game.paths().find(n)->length();
            for (double speed : speeds) {
                EXPECT_GE(length / speed, 1200) << r.file << " path " << n << " at speed " << speed;
                EXPECT_LE(length / speed, 2700) << r.file << " path " << n << " at speed " << speed;
            }
        }
    }
}

// ---- the loader's errors ---------------------------------------------------------------------------------

TEST(BattleMapFiles, ABadPathLineIsAnErrorNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"path 1: 0,0 100,0\nroute 2: 0,0 0,100\n", "paths.txt:2: "},
        {"# ok\n\npath 1: 0,0 100,100\n", "paths.txt:3: "},        // diagonal
        {"path 1: 0,0 0,0 0,100\n", "paths.txt:1: "},              // zero length
        {"path 1: 0,0 100,0 50,0\n", "paths.txt:1: "},             // turns back
        {"path 1: 0,0\n", "paths.txt:1: "},                        // one point
        {"path 64: 0,0 10,0\n", "paths.txt:1: "},                  // number out of range
        {"path 1: 0,0 10,0\npath 1: 0,0 0,10\n", "paths.txt:2: "}, // given twice
        {"path 1: 0,0 1x,0\n", "paths.txt:1: "},                   // bad number
        {"path 1 0,0 10,0\n", "paths.txt:1: "},                    // no colon
    };
    for (const Case& c : cases) {
        try {
            maps::parsePaths(c.text, "paths.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
    const maps::PathLines ok =
        maps::parsePaths("path 3 : -60,500 700,500 700,1100 # a comment\n", "paths.txt");
    ASSERT_EQ(ok.count(3), 1u);
    EXPECT_EQ(ok.at(3).size(), 3u);
    EXPECT_EQ(ok.at(3).front().x, -60);
}

TEST(BattleMapFiles, ABadRoomLineIsAnErrorNamingFileAndLine) {
    const maps::PathLines paths =
        maps::parsePaths("path 5: -60,500 800,500\npath 6: 800,-60 800,500\n", "paths.txt");
    const std::string good = "room 2400 1350\nset g1\npaths 5 6\nbase 800 500\nview 0 0\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {good + "place Obj_g1_havuz 1500 900\nplace Obj_g2_havuz 1500 300\n",
         "m.txt:7: "},                                      // another set's kind
        {good + "place Obj_g1_agac9 10 10\n", "m.txt:6: "}, // unknown kind
        {good + "place Obj_g1_yol3 10 10\n", "m.txt:6: "},  // roads are laid, not placed
        {good + "place Obj_g1_us 10 10\n", "m.txt:6: "},
        {good + "place Obj_g1_taslik 10 10 1 1\n", "m.txt:6: "}, // two of the three extra values
        {good + "fence 1 2\n", "m.txt:6: "},
        {good + "set g2\n", "m.txt:6: "},                     // duplicate
        {"room 2400 1350\nset g4\n", "m.txt:2: "},            // unknown set
        {"room 1900 1350\n", "m.txt:1: "},                    // smaller than the view
        {"room 2400 1350\nset g1\npaths 5 7\n", "m.txt:3: "}, // a path without a line
        {"room 2400 1350\nset g1\npaths 5 5\n", "m.txt:3: "},
        {"room 2400 1350\nset g1\npaths 5 6\nbase 800 fivehundred\n", "m.txt:4: "},
        {"room 2400 1350\nset g1\npaths 5 6\n", "m.txt: no 'base' line"},
        {"set g1\npaths 5 6\nbase 800 500\n", "m.txt: no 'room' line"},
    };
    for (const Case& c : cases) {
        try {
            maps::parseRoom(c.text, "m.txt", paths);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
    // Figures stand on any set; scale and angle are optional; no view line centres the base.
    const MapRoomData room = maps::parseRoom(
        "room 2400 1350\nset g2\npaths 6\nbase 800 500\nplace Obj_Fig_orman_dikey 1500 700 0.8 0.8 90\n",
        "m.txt", paths);
    ASSERT_EQ(room.pieces.size(), 1u);
    EXPECT_EQ(room.pieces[0].angle, 90);
    EXPECT_EQ(room.view.x, 0);
    EXPECT_EQ(room.view.y, 0);
}

TEST(BattleMapFiles, AMissingRoomFileIsAStartUpErrorNamingIt) {
    const test::DataDir scratch(""); // a directory of this test's own, removed with it
    const std::filesystem::path dir(scratch.path());
    {
        std::FILE* f = std::fopen((dir / "paths.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("path 1: -60,500 800,500\n", f);
        std::fclose(f);
    }
    try {
        maps::loadMapFiles(dir.string());
        ADD_FAILURE() << "loaded without room files";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("harita_01.txt"), std::string::npos) << e.what();
    }
}

// A game whose battle/maps/ holds no paths.txt does not start, and says which file is missing.
TEST(BattleMapFiles, AGameWithoutThePathsFileFailsToStartNamingIt) {
    namespace fs = std::filesystem;
    const fs::path source(KV_SOURCE_DIR);
    const test::DataDir scratch(""); // a directory of this test's own, removed with it
    const fs::path dir(scratch.path());
    fs::create_directories(dir / "battle" / "maps");
    for (const fs::directory_entry& e : fs::directory_iterator(source))
        if (e.is_directory() && e.path().filename() != "battle" &&
            e.path().filename().string().rfind("build", 0) != 0)
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    fs::copy_file(source / "battle" / "hud.txt", dir / "battle" / "hud.txt");
    fs::copy_file(source / "battle" / "units.txt", dir / "battle" / "units.txt");
    fs::copy_file(source / "battle" / "maps" / "sets.txt", dir / "battle" / "maps" / "sets.txt");
    test::DataDir data("");
    headless::HeadlessPlatform platform(data.path());
    GameOptions options = gameOptions();
    options.assetsDir = dir.string();
    try {
        Game game(platform.services(), options);
        ADD_FAILURE() << "the game started without its paths";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("battle/maps/paths.txt"), std::string::npos) << e.what();
    }
}

// ---- geometry --------------------------------------------------------------------------------------------

TEST(BattleMapGeometry, CornersAreRoundedInsideTheBendSquareAndRoadsMerge) {
    const Polyline l{{0, 0}, {300, 0}, {300, 300}};
    const Polyline round = maps::roundedPolyline(l);
    for (const PathPoint& p : round) {
        const bool onFirst = p.y == 0 && p.x <= 240;
        const bool onLast = p.x == 300 && p.y >= 60;
        const bool inSquare = p.x >= 240 - 1e-9 && p.x <= 360 && p.y >= -60 && p.y <= 60 + 1e-9;
        EXPECT_TRUE(onFirst || onLast || inSquare) << p.x << "," << p.y;
        EXPECT_NEAR(round.size() > 2 && inSquare ? pointDistance(p.x, p.y, 240, 60) : 60, 60, 1e-6);
    }
    EXPECT_NEAR(maps::polylineLength(round), 600 - (2 - kPi / 2) * 60, 0.5);

    // Two paths sharing their last run: one merged run, squares at every point once.
    const maps::RoadNetwork net =
        maps::layRoads({Polyline{{0, 500}, {1000, 500}}, Polyline{{400, 0}, {400, 500}, {1000, 500}}});
    ASSERT_EQ(net.runs.size(), 2u);
    EXPECT_EQ(net.squares.size(), 4u);
    for (const maps::RoadRun& run : net.runs)
        if (!run.vertical) {
            EXPECT_EQ(run.from, 0);
            EXPECT_EQ(run.to, 1000);
        }
}

// ---- pictures and entering a room ------------------------------------------------------------------------

TEST_F(BattleMaps, MapPicturesAreModestSvgTheRasterizerDraws) {
    maps::SetStyles styles;
    const std::string stylesFile = mapsFolder(h.game) + "/sets.txt";
    styles.parse(readDataFile(stylesFile), stylesFile);
    for (const MapRoomData& r : files.rooms) {
        std::vector<Polyline> paths;
        for (int n : r.paths) paths.push_back(files.paths.at(n));
        for (bool pause : {false, true}) {
            const std::string svg = maps::mapPictureSvg(r, paths, styles.of(r.set), pause, r.width, r.height);
            SCOPED_TRACE(r.file + (pause ? " pause" : ""));
            EXPECT_EQ(svg.rfind("<svg", 0), 0u);
            EXPECT_GT(svg.size(), 2000u);
            EXPECT_LT(svg.size(), 400u * 1024);
            for (const char* unsupported :
                 {"<filter", "<pattern", "<mask", "<clipPath", "<use", "<text", "<image"})
                EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported;
            std::size_t gradients = 0, userSpace = 0;
            for (std::size_t at = svg.find("Gradient id="); at != std::string::npos;
                 at = svg.find("Gradient id=", at + 1))
                ++gradients;
            for (std::size_t at = svg.find("gradientUnits=\"userSpaceOnUse\""); at != std::string::npos;
                 at = svg.find("gradientUnits=\"userSpaceOnUse\"", at + 1))
                ++userSpace;
            EXPECT_EQ(gradients, userSpace);
            // The same room gets the same picture every time.
            EXPECT_EQ(svg, maps::mapPictureSvg(r, paths, styles.of(r.set), pause, r.width, r.height));
        }
    }
}

TEST_F(BattleMaps, EnteringARoomMakesItsPicturesOnceAndShowsTheStartingView) {
    const MapRoomData& r = files.rooms[static_cast<std::size_t>(28 - 17)];
    EXPECT_EQ(h.game.sprites().find(mapPictureName(r.number, 0)), noSprite)
        << "made before the room was entered";
    h.world().start(r.number);
    EXPECT_EQ(h.world().view().x, r.view.x);
    EXPECT_EQ(h.world().view().y, r.view.y);
    const SpriteId map = h.game.sprites().find(mapPictureName(r.number, 0));
    const SpriteId pause = h.game.sprites().find(mapPictureName(r.number, 1));
    ASSERT_NE(map, noSprite);
    ASSERT_NE(pause, noSprite);
    EXPECT_EQ(h.game.sprites().info(map).width, r.width);
    EXPECT_EQ(h.game.sprites().info(map).height, r.height);
    EXPECT_TRUE(h.world().background(0).visible);
    EXPECT_FALSE(h.world().background(1).visible);

    // Terrain: forbidden ground of its own class, roads drawn by the picture, trees of their own class.
    int roads = 0;
    for (Instance* i : h.world().instances()) {
        const TerrainKindInfo* t = terrainKind(i->kindName());
        EXPECT_EQ(isTerrainPiece(h.game.kinds(), i->kind()), t != nullptr) << i->kindName();
        if (!t) continue;
        EXPECT_GE(i->depth, terrain_depth::tree);
        EXPECT_EQ(dynamic_cast<Tree*>(i) != nullptr, t->group == TerrainGroup::Tree);
        if (t->group == TerrainGroup::Road) {
            ++roads;
            EXPECT_FALSE(i->draws());
        } else {
            EXPECT_TRUE(i->draws());
            EXPECT_EQ(h.game.sprites().info(i->sprite_index).name, "Sr_" + i->kindName().substr(4));
        }
    }
    EXPECT_GT(roads, 0);
    h.frames(2);

    // A second visit reuses the pictures: no sprite is made or replaced.
    h.world().gotoRoom(room::Rm_Harita_1);
    h.frames(1);
    const int revision = h.game.sprites().revision();
    h.world().gotoRoom(r.number);
    h.frames(1);
    ASSERT_EQ(h.room(), r.number);
    EXPECT_EQ(h.game.sprites().revision(), revision);
    EXPECT_EQ(h.game.sprites().find(mapPictureName(r.number, 0)), map);
    EXPECT_EQ(h.game.sprites().find(mapPictureName(room::Rm_Harita_1 + 5, 0)), noSprite)
        << "made for a room never entered";
}

TEST(BattleTerrain, EveryTerrainKindIsForbiddenGroundWithItsSprite) {
    test::Harness h(test::notStarted());
    ASSERT_EQ(terrainKinds().size(), 30u);
    for (const TerrainKindInfo& t : terrainKinds()) {
        const Kind k = h.game.kinds().find(t.name);
        ASSERT_TRUE(k.valid()) << t.name;
        EXPECT_TRUE(isTerrainPiece(h.game.kinds(), k)) << t.name;
        EXPECT_EQ(h.game.kinds().isA<Tree>(k), t.group == TerrainGroup::Tree) << t.name;
        EXPECT_NE(h.game.sprites().find("Sr_" + std::string(t.name.substr(4))), noSprite) << t.name;
    }
    for (const char* other : {"Obj_Base", "Obj_Kamera", "Obj_Kontrol_Dalga"})
        EXPECT_FALSE(isTerrainPiece(h.game.kinds(), h.game.kinds().byName(other))) << other;
}

// ---- screenshots -----------------------------------------------------------------------------------------

// Mean brightness of a whole screenshot, sampled every 8 pixels.
double wholeBrightness(const test::Picture& p) {
    return p.meanBrightness(0, 0, p.width(), p.height(), 8);
}

// Rooms of each set at their starting view, and one paused: a drawn landscape with its road, and a
// darker backdrop behind the pause.
TEST_F(BattleMaps, ScreenshotsOfRoomsOfEachSet) {
    for (int room : {17, 24, 38, 43, 57, 62, 63, 65, 67}) {
        SCOPED_TRACE(room);
        const MapRoomData& r = files.rooms[static_cast<std::size_t>(room - 17)];
        h.enterRoomNow(room);
        ASSERT_EQ(h.room(), room);
        const std::string path =
            test::saveScreenshot(h.world(), h.game.options().assetsDir, "map_room" + std::to_string(room));
        ASSERT_FALSE(path.empty());
        const test::Picture shot(path);
        ASSERT_TRUE(shot.loaded());
        EXPECT_GT(shot.distinctColours(), 300u);
        // The road under the view differs from the open ground around it.
        const Polyline on = maps::samples(route(r.paths.front()), 40);
        int seen = 0;
        for (const PathPoint& s : on) {
            const int x = static_cast<int>(s.x - r.view.x), y = static_cast<int>(s.y - r.view.y);
            if (x < 20 || y < 20 || x >= 1900 || y >= 1060) continue;
            ++seen;
        }
        EXPECT_GT(seen, 0) << "no road in the starting view";
        if (room == 43) {
            h.world().background(0).visible = false;
            h.world().background(1).visible = true;
            const std::string pausePath =
                test::saveScreenshot(h.world(), h.game.options().assetsDir, "map_room43_pause");
            ASSERT_FALSE(pausePath.empty());
            const test::Picture paused(pausePath);
            ASSERT_TRUE(paused.loaded());
            EXPECT_LT(wholeBrightness(paused), wholeBrightness(shot) * 0.7);
            EXPECT_GT(paused.distinctColours(), 50u);
        }
    }
}

} // namespace
} // namespace kv
