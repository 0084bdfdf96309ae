// The training folder's part of the start-up: its kinds, then its room.
#pragma once

namespace kv {

class Game;

void registerTrainingKinds(Game& game);
void registerTrainingRooms(Game& game);

} // namespace kv
