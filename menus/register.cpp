// The menus folder's part of the start-up: its kinds, then its rooms.
#include "menus/register.h"

namespace kv {

void registerMenusKinds(Game& game) {
    registerMainMenu(game);
    registerShopPieces(game);
    registerWorkshop(game);
}

void registerMenusRooms(Game& game) {
    registerMainMenuRoom(game);
    registerWorkshopRoom(game);
    registerMenuRooms(game);
}

} // namespace kv
