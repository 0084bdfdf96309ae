// The room table. The loader room holds the loader and then `Obj_Globaller`: the balance tables
// need the save-file paths that the loader's create handler sets, and must exist before any screen
// that reads them, which all come after this room.
#include "core/rooms.h"
#include "core/game.h"
#include <string>

namespace kv {

namespace {

RoomDef namedRoom(int number, std::string name) {
    RoomDef room;
    room.number = number;
    room.name = std::move(name);
    return room;
}

RoomDef loaderRoom(Game& game) {
    RoomDef room = namedRoom(room::SRm_Loading, "SRm_Loading");
    room.backgrounds[0].sprite = "Spr_Loading_arkaplan";
    room.backgrounds[0].visible = true;
    room.placed.push_back(Placement{game.kinds().byName("Obj_Yukleyici"), 0, 0});
    room.placed.push_back(Placement{game.kinds().byName("Obj_Globaller"), 0, 0});
    return room;
}

RoomDef firstRunRoom(Game& game) {
    RoomDef room = namedRoom(room::SRm_ilkgiris, "SRm_ilkgiris");
    room.placed.push_back(Placement{game.kinds().byName("Obj_ilkgiris"), 0, 0});
    return room;
}

} // namespace

void registerRooms(Game& game) {
    RoomTable& rooms = game.rooms();
    rooms.add(loaderRoom(game));
    rooms.add(firstRunRoom(game));
    rooms.add(namedRoom(room::Rm_Profil, "Rm_Profil"));
    rooms.add(namedRoom(room::Rm_Gorevler, "Rm_Gorevler"));
    rooms.add(namedRoom(room::Rm_Modlar, "Rm_Modlar"));
    rooms.add(namedRoom(room::Rm_Market, "Rm_Market"));
    rooms.add(namedRoom(room::Rm_Atolye, "Rm_Atolye"));
    rooms.add(namedRoom(room::Rm_Ayarlar, "Rm_Ayarlar"));
    rooms.add(namedRoom(room::Rm_Egitimkampi, "Rm_Egitimkampi"));
    rooms.add(namedRoom(room::Rm_Bolumyukleyici, "Rm_Bolumyukleyici"));
    rooms.add(namedRoom(room::Rm_Modsonu, "Rm_Modsonu"));
    rooms.add(namedRoom(room::Rm_Bolumsonu, "Rm_Bolumsonu"));
    for (int mission = 0; mission <= 3; ++mission)
        rooms.add(namedRoom(room::gorev(mission), "Rm_Gorev_" + std::to_string(mission)));
    for (int map = 1; map <= 48; ++map)
        rooms.add(namedRoom(room::harita(map), "Rm_Harita_" + std::to_string(map)));
    for (int map = 1; map <= 3; ++map)
        rooms.add(namedRoom(room::sonsuzluk(map), "Rm_Sonsuzluk_" + std::to_string(map)));
}

} // namespace kv
