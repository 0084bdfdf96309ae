// The menu rooms whose screens are still to come: the market `Rm_Market`, the workshop `Rm_Atolye`
// and the settings `Rm_Ayarlar` show the menu screens' pieces (menu bar, emblem, the way back),
// the training camp `Rm_Egitimkampi` a way back to the main menu, so no menu path ends in a dead end.
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "menus/main_menu.h"
#include "menus/register.h"

namespace kv {

namespace {

RoomDef menuRoom(int number) {
    RoomDef room;
    room.number = number;
    room.name = roomName(number);
    room.backgrounds[0].sprite = kMenuBackgrounds[0];
    room.backgrounds[0].visible = true;
    return room;
}

constexpr double kBackX = 110, kBackY = 90;

} // namespace

void registerMenuRooms(Game& game) {
    for (int number : {room::Rm_Market, room::Rm_Atolye, room::Rm_Ayarlar}) {
        RoomDef room = menuRoom(number);
        room.creationCode = createMenuScreenPieces;
        game.rooms().add(room);
    }
    RoomDef camp = menuRoom(room::Rm_Egitimkampi);
    KindTable& kinds = game.kinds();
    camp.placed.push_back(Placement{kinds.byName("Obj_Button_Geri_Profil"), kBackX, kBackY});
    camp.placed.push_back(Placement{kinds.byName("Obj_Button_Cikis"), 0, 0});
    game.rooms().add(camp);
}

} // namespace kv
