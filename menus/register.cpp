// The menus folder's part of the start-up: its kinds, then its rooms.
#include "menus/register.h"

namespace kv {

void registerMenusKinds(Game& game) {
    registerMainMenu(game);
    registerShopPieces(game);
}

void registerMenusRooms(Game& game) {
    registerMainMenuRoom(game);
    registerMenuRooms(game);
}

} // namespace kv
