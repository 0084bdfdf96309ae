// The battle rooms built from the map files: the 48 maps and the 3 endless maps, each with its
// roads, terrain, base, battle objects, starting view and two background layers (the map picture,
// made the first time the room is entered, and the pause backdrop), and every enemy path.
#pragma once
#include "battle/map_data.h"
#include "battle/map_picture.h"
#include "engine/room.h"
#include <memory>
#include <string>
#include <string_view>

namespace kv {

class Game;

// battle/maps/ of the game's data.
std::string mapsFolder(const Game& game);
// The sprite names of a map room's background layers (0 the map, 1 the pause backdrop).
std::string mapPictureName(int room, int layer);

// The room of one map file, with its placements in creation order. The pictures are made by the
// room's creation code when it is first entered.
RoomDef buildMapRoom(Game& game, const maps::MapRoomData& data, const maps::PathLines& paths,
                     std::shared_ptr<const maps::SetStyles> styles);
// The same room without its battle: the roads, the terrain and the base picture, the two
// background layers and the creation code (no base, wave controller, HUD or camera).
RoomDef buildMapGround(Game& game, const maps::MapRoomData& data, const maps::PathLines& paths,
                       std::shared_ptr<const maps::SetStyles> styles);
// The ground of a map file of battle/maps/ (read against its paths.txt) as room `number`: a field
// in the battle maps' format for a room of another folder (the training camp's).
RoomDef mapGroundRoom(Game& game, std::string_view fileName, int number);

} // namespace kv
