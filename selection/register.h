// The level-selection folder's kinds (the level cards, the back button, the mission list's pieces)
// and rooms (the card rooms, the mission list).
#pragma once

namespace kv {

class Game;

void registerSelectionKinds(Game& game);
void registerSelectionRooms(Game& game);

} // namespace kv
