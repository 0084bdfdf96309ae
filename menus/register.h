// The menus folder's part of the start-up: its kinds, then its rooms.
#pragma once

namespace kv {

class Game;

void registerMenusKinds(Game& game);
void registerMenusRooms(Game& game);

// The kinds, one function per topic file, called by registerMenusKinds.
void registerMainMenu(Game& game);   // main_menu.cpp: menu bar, header pieces, emblem, buttons, back key
void registerShopPieces(Game& game); // shop_pieces.cpp: the workshop's and the market's lines, the camera
void registerWorkshop(Game& game);   // workshop.cpp: the upgrade panels and buttons
void registerMarket(Game& game);     // market.cpp: the market's shelves and buy buttons

// The rooms, called by registerMenusRooms.
void registerMainMenuRoom(Game& game); // main_menu.cpp: `Rm_Profil`
void registerWorkshopRoom(Game& game); // workshop.cpp: `Rm_Atolye`
void registerMarketRoom(Game& game);   // market.cpp: `Rm_Market`
void registerMenuRooms(Game& game);    // menu_rooms.cpp: the menu rooms without a screen of their own yet

} // namespace kv
