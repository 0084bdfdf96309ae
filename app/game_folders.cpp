// The game folders' entry point: battle/, selection/, results/, menus/ and training/ register
// their kinds and rooms here (each room they own replaces the empty room of the same number).
// Selection comes first: the battle's restart creates level cards by kind.
#include "battle/register.h"
#include "core/game.h"
#include "selection/register.h"

namespace kv {

void registerGameFolders(Game& game) {
    registerSelection(game);
    registerBattle(game);
}

} // namespace kv
