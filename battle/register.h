// The battle folder's kinds and rooms.
#pragma once
#include "battle/hud.h"
#include <memory>

namespace kv {

class Game;

void registerBattle(Game& game);

// One per topic file, called in this order by registerBattle (kinds first, the rooms that place
// them last).
void registerLevelLoader(Game& game); // level_loader.cpp: the loader room and its three kinds
// hud.cpp: registerHudKinds, one kind per piece of battle/hud.txt, and the placement systems
void registerCamera(Game& game, std::shared_ptr<const HudTable> hud); // camera.cpp: `Obj_Kamera`
void registerConsole(Game& game);                                     // console.cpp: `Obj_Konsol_Oyun`
void registerWaves(Game& game);    // waves.cpp: controller, preview, next-wave button, indicator
void registerEnemy(Game& game);    // enemy.cpp: `Obj_Dusman1` and the freeze timelines
void registerBase(Game& game);     // base.cpp: `Obj_Base` and the base-health panel
void registerTerrain(Game& game);  // terrain.cpp: roads, pools, rocks, trees, figures, base pictures
void registerMapRooms(Game& game); // map_rooms.cpp: the 51 battle rooms and the paths

} // namespace kv
