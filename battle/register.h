// The battle folder's kinds and rooms: all its kinds first, then the rooms that place them.
#pragma once
#include "battle/hud.h"
#include <memory>

namespace kv {

class Game;

void registerBattleKinds(Game& game);
void registerBattleRooms(Game& game);

// The kinds, one function per topic file, called by registerBattleKinds.
void registerLevelLoader(Game& game); // level_loader.cpp: the level loader room's three kinds
// hud.cpp: registerHudKinds, one kind per piece of battle/hud.txt, and the placement systems
void registerCamera(Game& game, std::shared_ptr<const HudTable> hud); // camera.cpp: `Obj_Kamera`
void registerConsole(Game& game);                                     // console.cpp: `Obj_Konsol_Oyun`
void registerWaves(Game& game);       // waves.cpp: controller, preview, spare endless spawner
void registerEnemy(Game& game);       // enemy.cpp: `Obj_Dusman1` and the freeze timelines
void registerBase(Game& game);        // base.cpp: `Obj_Base`
void registerTerrain(Game& game);     // terrain.cpp: roads, pools, rocks, trees, figures, base pictures
void registerDeployment(Game& game);  // deployment.cpp: the placement system (the pads are HUD pieces)
void registerPadPanel(Game& game);    // pad_panel.cpp: what the pad panel needs beyond its HUD rows
void registerUnits(Game& game);       // units.cpp: the four unit kinds and the ground mark
void registerUnitMenu(Game& game);    // unit_menu.cpp: the five menu button kinds
void registerObstacles(Game& game);   // obstacles.cpp: the trees' clear button (the trees are terrain)
void registerBullets(Game& game);     // bullets.cpp: the five bullet kinds
void registerPowers(Game& game);      // powers.cpp: the powers' placement system (the pads are HUD pieces)
void registerSpecialUnit(Game& game); // special_unit.cpp: `Obj_OzelBirim`
void registerStrikes(Game& game);     // strikes.cpp: the two crosshairs, the lightning and the missile
void registerPickups(Game& game);     // pickups.cpp: loot roll, drops, coins, metal, spent-gold coins
void registerItems(Game& game);       // items.cpp: the icon slots and the item icons

// The rooms, called by registerBattleRooms.
void registerLevelLoaderRoom(Game& game); // level_loader.cpp: `Rm_Bolumyukleyici`
void registerMapRooms(Game& game);        // map_rooms.cpp: the 51 battle rooms and the paths

} // namespace kv
