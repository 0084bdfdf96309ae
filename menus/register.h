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
void registerSettings(Game& game);   // settings.cpp: panels, switches, the cycler, language and feedback
void registerProfile(Game& game); // profile.cpp: the profile board, its tabs, the player card, leaderboards
void registerDailyBonus(Game& game); // daily_bonus.cpp: the daily bonus's tab and claim button
void registerMedals(Game& game);     // medals.cpp: the medal panels and the main menu's medals button

// The rooms, called by registerMenusRooms.
void registerMainMenuRoom(Game& game); // main_menu.cpp: `Rm_Profil`
void registerWorkshopRoom(Game& game); // workshop.cpp: `Rm_Atolye`
void registerMarketRoom(Game& game);   // market.cpp: `Rm_Market`
void registerSettingsRoom(Game& game); // settings.cpp: `Rm_Ayarlar`
void registerMedalsRoom(Game& game);   // medals.cpp: `Rm_Madalyalar`

} // namespace kv
