// The menus folder's part of the start-up: its kinds, then its rooms.
#include "menus/register.h"

namespace kv {

void registerMenusKinds(Game& game) {
    registerMainMenu(game);
    registerShopPieces(game);
    registerWorkshop(game);
    registerMarket(game);
    registerSettings(game);
    registerProfile(game);
    registerDailyBonus(game);
    registerMedals(game);
}

void registerMenusRooms(Game& game) {
    registerMainMenuRoom(game);
    registerWorkshopRoom(game);
    registerMarketRoom(game);
    registerSettingsRoom(game);
    registerMedalsRoom(game);
}

} // namespace kv
