// The room whose screen is still to come, the settings `Rm_Ayarlar`, shows the menu screens' pieces
// (menu bar, emblem, the way back), so no menu path ends in a dead end.
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "menus/register.h"

namespace kv {

void registerMenuRooms(Game& game) {
    for (int number : {room::Rm_Ayarlar}) {
        MenuScreen screen;
        screen.room = number;
        game.rooms().add(menuScreenRoom(std::move(screen)));
    }
}

} // namespace kv
