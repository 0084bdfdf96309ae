// The level-selection folder's kinds (the level cards, the back button) and rooms (the card rooms).
#pragma once

namespace kv {

class Game;

void registerSelectionKinds(Game& game);
void registerSelectionRooms(Game& game);

} // namespace kv
