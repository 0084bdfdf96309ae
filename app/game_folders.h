// The game folders of Korvane, as the programs (the desktop game, the scripted driver, the tests,
// the benchmarks and the tools) hand them to the Game. The order of the list does not matter.
#pragma once
#include "core/game.h"
#include <vector>

namespace kv {

std::vector<GameFolder> gameFolders();

// The options of the whole game: the defaults with every game folder.
GameOptions gameOptions();

} // namespace kv
