// The battle folder's part of the start-up: its kinds, then its rooms.
#include "battle/register.h"

namespace kv {

void registerBattleKinds(Game& game) {
    registerLevelLoader(game);
    registerCamera(game, registerHudKinds(game));
    registerConsole(game);
    registerWaves(game);
    registerEnemy(game);
    registerBase(game);
    registerTerrain(game);
    registerDeployment(game);
    registerPadPanel(game);
    registerUnits(game);
    registerUnitMenu(game);
    registerObstacles(game);
    registerBullets(game);
    registerPowers(game);
    registerSpecialUnit(game);
    registerStrikes(game);
    registerPickups(game);
    registerItems(game);
}

void registerBattleRooms(Game& game) {
    registerLevelLoaderRoom(game);
    registerMapRooms(game);
}

} // namespace kv
