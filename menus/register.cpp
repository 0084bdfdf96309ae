// The menus folder's part of the start-up: its kinds, then its rooms.
#include "menus/register.h"

namespace kv {

void registerMenusKinds(Game& game) {
    registerMainMenu(game);
    registerShopPieces(game);
    registerWorkshop(game);
    registerMarket(game);
}

void registerMenusRooms(Game& game) {
    registerMainMenuRoom(game);
    registerWorkshopRoom(game);
    registerMarketRoom(game);
    registerMenuRooms(game);
}

} // namespace kv
