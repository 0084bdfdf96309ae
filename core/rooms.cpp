// The room table. The loader room holds the loader and then `Obj_Globaller`: the balance tables
// need the save-file paths that the loader's create handler sets, and must exist before any screen
// that reads them, which all come after this room.
#include "core/rooms.h"
#include "core/game.h"
#include <string>

namespace kv {

namespace {

struct NamedRoom {
    int number;
    const char* name;
};

// The rooms with a name of their own; the numbered families are worked out in roomName. The lists
// in core/menu_screen.txt are matched against these exact spellings.
constexpr NamedRoom kNamedRooms[] = {
    {room::SRm_Loading, "SRm_Loading"},
    {room::SRm_ilkgiris, "SRm_ilkgiris"},
    {room::Rm_Profil, "Rm_Profil"},
    {room::Rm_Gorevler, "Rm_Gorevler"},
    {room::Rm_Modlar, "Rm_Modlar"},
    {room::Rm_Market, "Rm_Market"},
    {room::Rm_Atolye, "Rm_Atolye"},
    {room::Rm_Ayarlar, "Rm_Ayarlar"},
    {room::Rm_Egitimkampi, "Rm_Egitimkampi"},
    {room::Rm_Madalyalar, "Rm_Madalyalar"},
    {room::Rm_Bolumyukleyici, "Rm_Bolumyukleyici"},
    {room::Rm_Modsonu, "Rm_Modsonu"},
    {room::Rm_Bolumsonu, "Rm_Bolumsonu"},
};

// Instances are listed in the order they are needed: `Obj_Globaller` must stay behind the loader.
RoomDef loaderRoom(Game& game) {
    RoomDef room = pictureRoom(room::SRm_Loading, "Spr_Loading_arkaplan");
    room.placed.push_back(Placement{game.kinds().byName("Obj_Yukleyici"), 0, 0});
    room.placed.push_back(Placement{game.kinds().byName("Obj_Globaller"), 0, 0});
    return room;
}

RoomDef firstRunRoom(Game& game) {
    RoomDef room = namedRoom(room::SRm_ilkgiris);
    room.placed.push_back(Placement{game.kinds().byName("Obj_ilkgiris"), 0, 0});
    return room;
}

} // namespace

// Looks in the table first, then in the three numbered families. Subtracting the family's number
// for 0 gives the suffix, so room::harita(5) becomes "Rm_Harita_5" as long as a family's numbers
// are consecutive. The missions count from 0, the other two from 1.
std::string roomName(int number) {
    for (const NamedRoom& r : kNamedRooms)
        if (r.number == number) return r.name;
    if (number >= room::gorev(0) && number <= room::gorev(3))
        return "Rm_Gorev_" + std::to_string(number - room::gorev(0));
    if (number >= room::harita(1) && number <= room::harita(48))
        return "Rm_Harita_" + std::to_string(number - room::harita(0));
    if (number >= room::sonsuzluk(1) && number <= room::sonsuzluk(3))
        return "Rm_Sonsuzluk_" + std::to_string(number - room::sonsuzluk(0));
    // Empty means that no room has this number; addEmptyRooms relies on it to skip gaps.
    return "";
}

// An unknown number is not refused: the room just gets an empty name.
RoomDef namedRoom(int number) {
    RoomDef room;
    room.number = number;
    room.name = roomName(number);
    return room;
}

// The picture goes into background 0, the same slot that pickMenuBackground changes later in a
// running room.
RoomDef pictureRoom(int number, const std::string& background) {
    RoomDef room = namedRoom(number);
    room.backgrounds[0].sprite = background;
    room.backgrounds[0].visible = true;
    return room;
}

// Both builders look their kinds up by name, so the kinds have to be registered before this runs.
void registerCoreRooms(Game& game) {
    game.rooms().add(loaderRoom(game));
    game.rooms().add(firstRunRoom(game));
}

// Belongs after every other registration, because it fills only the numbers still free. A named
// room that nobody built then exists as a bare one, with no instances or background set here.
void addEmptyRooms(Game& game) {
    RoomTable& rooms = game.rooms();
    for (int number = 0; number <= room::last; ++number)
        if (!roomName(number).empty() && !rooms.find(number)) rooms.add(namedRoom(number));
}

} // namespace kv
