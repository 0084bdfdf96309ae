#include "battle/register.h"

namespace kv {

void registerBattle(Game& game) {
    registerLevelLoader(game);
    registerCamera(game, registerHudKinds(game));
    registerConsole(game);
    registerWaves(game);
    registerEnemy(game);
    registerBase(game);
    registerTerrain(game);
    registerMapRooms(game);
}

} // namespace kv
