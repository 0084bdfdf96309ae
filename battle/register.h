// The battle folder's kinds and rooms.
#pragma once

namespace kv {

class Game;

void registerBattle(Game& game);

// One per topic file, called in this order by registerBattle (kinds first, the rooms that place
// them last).
void registerLevelLoader(Game& game); // level_loader.cpp: the loader room and its three kinds
void registerCamera(Game& game);      // camera.cpp: `Obj_Kamera`
void registerHud(Game& game);         // hud.cpp: HUD kinds whose behaviour comes with later work
void registerConsole(Game& game);     // console.cpp: `Obj_Konsol_Oyun`
void registerWaves(Game& game);       // waves.cpp: controller, preview, next-wave button, indicator
void registerEnemy(Game& game);       // enemy.cpp: `Obj_Dusman1` and the freeze timelines
void registerBase(Game& game);        // base.cpp: `Obj_Base` and the base-health panel
void registerTerrain(Game& game);     // terrain.cpp: roads, pools, rocks, trees, figures, base pictures
void registerMapRooms(Game& game);    // map_rooms.cpp: the 51 battle rooms and the paths

} // namespace kv
