// The battle rooms and the enemy paths, read from battle/maps/ at start-up. Each room places, in
// this order: its roads and terrain, the base picture, `Obj_Base`, the wave controller, the console
// line, the two placement systems, the item-icon placer and last the camera, whose create handler
// builds the HUD once everything else exists. The creation code then makes the map pictures (once
// per game) and moves the view to the room's starting view.
#include "battle/map_rooms.h"
#include "battle/map_geometry.h"
#include "battle/register.h"
#include "battle/terrain.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/rooms.h"
#include <algorithm>

namespace kv {

namespace {

// The straight road pieces' sprites are 240 px long; they are stretched along their run.
constexpr double kRoadPieceLength = 240;

struct MapPlan {
    maps::MapRoomData data;
    std::vector<maps::Polyline> paths;
    std::shared_ptr<const maps::SetStyles> styles;
};

void placeRoads(Game& game, RoomDef& room, const MapPlan& plan) {
    const maps::RoadNetwork net = maps::layRoads(plan.paths);
    const Kind across = game.kinds().byName(setKindName(plan.data.set, "yol_yatay"));
    const Kind down = game.kinds().byName(setKindName(plan.data.set, "yol_dikey"));
    const Kind square = game.kinds().byName(setKindName(plan.data.set, "yol3"));
    for (const maps::RoadRun& run : net.runs) {
        const double middle = (run.from + run.to) / 2, stretch = (run.to - run.from) / kRoadPieceLength;
        if (run.vertical)
            room.placed.push_back(Placement{down, run.at, middle, 1, stretch, 0});
        else
            room.placed.push_back(Placement{across, middle, run.at, stretch, 1, 0});
    }
    for (const PathPoint& p : net.squares) room.placed.push_back(Placement{square, p.x, p.y});
}

void place(Game& game, RoomDef& room, const char* kind, double x, double y) {
    room.placed.push_back(Placement{game.kinds().byName(kind), x, y});
}

// Makes the two pictures of the room the first time it is entered in this game.
void makePictures(World& world, const MapPlan& plan) {
    SpriteTable& sprites = world.sprites();
    const maps::SetStyle& style = plan.styles->of(plan.data.set);
    for (int layer = 0; layer < 2; ++layer) {
        const std::string name = mapPictureName(plan.data.number, layer);
        if (sprites.find(name) != noSprite) continue;
        // The pause backdrop is a quiet picture: half the pixels are plenty.
        const int w = layer == 0 ? plan.data.width : plan.data.width / 2;
        const int h = layer == 0 ? plan.data.height : plan.data.height / 2;
        sprites.addGenerated(name, w, h,
                             {maps::mapPictureSvg(plan.data, plan.paths, style, layer == 1, w, h)});
    }
}

// The starting view; the objects fixed to the view (the HUD the camera made) move with it.
void startView(World& world, const MapPlan& plan) {
    View& view = world.view();
    view.x = plan.data.view.x;
    view.y = plan.data.view.y;
    view.clampTo(plan.data.width, plan.data.height);
    world.followView();
}

std::shared_ptr<const maps::SetStyles> readStyles(const std::string& folder) {
    auto styles = std::make_shared<maps::SetStyles>();
    const std::string stylesFile = joinPath(folder, "sets.txt");
    styles->parse(readDataFile(stylesFile, "the looks of the terrain sets"), stylesFile);
    return styles;
}

void registerPaths(Game& game, const maps::PathLines& paths) {
    for (const auto& [number, points] : paths) game.paths().set(number, Path(maps::roundedPolyline(points)));
}

} // namespace

std::string mapsFolder(const Game& game) {
    return joinPath(game.options().assetsDir, "battle/maps");
}

std::string mapPictureName(int room, int layer) {
    return "Spr_Harita_" + std::to_string(room) + (layer == 0 ? "" : "_durdur");
}

RoomDef buildMapGround(Game& game, const maps::MapRoomData& data, const maps::PathLines& paths,
                       std::shared_ptr<const maps::SetStyles> styles) {
    auto plan = std::make_shared<MapPlan>();
    plan->data = data;
    plan->styles = std::move(styles);
    for (int n : data.paths) plan->paths.push_back(paths.at(n));

    RoomDef room;
    room.number = data.number;
    room.name = roomName(data.number);
    room.width = data.width;
    room.height = data.height;
    room.color = plan->styles->of(data.set).rgb("ground");
    room.backgrounds[0] = Background{mapPictureName(data.number, 0), true, true, 0, 0};
    room.backgrounds[1] = Background{mapPictureName(data.number, 1), false, true, 0, 0};

    placeRoads(game, room, *plan);
    for (const maps::PiecePlacement& p : data.pieces)
        room.placed.push_back(Placement{game.kinds().byName(p.kind), p.x, p.y, p.xscale, p.yscale, p.angle});
    place(game, room, setKindName(data.set, "us").c_str(), data.base.x, data.base.y);

    room.creationCode = [plan](World& world) {
        makePictures(world, *plan);
        startView(world, *plan);
    };
    return room;
}

RoomDef buildMapRoom(Game& game, const maps::MapRoomData& data, const maps::PathLines& paths,
                     std::shared_ptr<const maps::SetStyles> styles) {
    RoomDef room = buildMapGround(game, data, paths, std::move(styles));
    place(game, room, "Obj_Base", data.base.x, data.base.y);
    const PathPoint& entry = paths.at(data.paths.front()).front();
    place(game, room, "Obj_Kontrol_Dalga", std::clamp(entry.x, 0.0, static_cast<double>(data.width)),
          std::clamp(entry.y, 0.0, static_cast<double>(data.height)));
    for (const char* kind :
         {"Obj_Konsol_Oyun", "Obj_Sistem_Konuslandirma", "Obj_Sistem_Ozelguc", "Obj_Ozelesyalar"})
        place(game, room, kind, data.view.x, data.view.y);
    place(game, room, "Obj_Kamera", data.view.x + maps::kViewWidth / 2, data.view.y + maps::kViewHeight / 2);
    return room;
}

RoomDef mapGroundRoom(Game& game, std::string_view fileName, int number) {
    const std::string folder = mapsFolder(game);
    const maps::PathLines paths = maps::loadPaths(folder);
    const std::string file = joinPath(folder, std::string(fileName));
    maps::MapRoomData data = maps::parseRoom(readDataFile(file, "a map room"), file, paths);
    data.number = number;
    return buildMapGround(game, data, paths, readStyles(folder));
}

void registerMapRooms(Game& game) {
    const std::string folder = mapsFolder(game);
    const std::shared_ptr<const maps::SetStyles> styles = readStyles(folder);
    const maps::MapFiles files = maps::loadMapFiles(folder);
    registerPaths(game, files.paths);
    for (const maps::MapRoomData& data : files.rooms)
        game.rooms().add(buildMapRoom(game, data, files.paths, styles));
}

} // namespace kv
