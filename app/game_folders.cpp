// The game folders' entry point: battle/, selection/, results/, menus/ and training/ register
// their kinds and rooms here (each room they own replaces the empty room of the same number).
#include "core/game.h"

namespace kv {

void registerGameFolders(Game& /*game*/) {}

} // namespace kv
