// The level-selection folder's kinds and rooms.
#pragma once

namespace kv {

class Game;

void registerSelection(Game& game);

} // namespace kv
