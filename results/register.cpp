// The results folder's part of the start-up: its kinds, then its rooms.
#include "results/register.h"

namespace kv {

void registerResultsKinds(Game& game) {
    registerLevelEnd(game);
    registerExperience(game);
    registerEndScreen(game);
    registerEndlessEnd(game);
}

void registerResultsRooms(Game& game) {
    registerEndScreenRoom(game);
    registerEndlessEndRoom(game);
}

} // namespace kv
