// The level-selection folder: the level table is read when the game is built (a bad table stops
// the start, naming the file and line); the card kinds are made from it with the other folders'
// kinds, and the card rooms with their rooms; the mission list's kinds and room beside them.
#include "selection/register.h"
#include "core/game.h"
#include "selection/card_rooms.h"
#include "selection/cards.h"
#include "selection/level_table.h"
#include "selection/mission_list.h"
#include "selection/modes.h"

namespace kv {

void registerSelectionKinds(Game& game) {
    registerCards(game, readLevelTable(game.options().assetsDir));
    registerBackButton(game);
    registerModes(game);
    registerMissionList(game);
}

void registerSelectionRooms(Game& game) {
    registerCardRooms(game, readLevelTable(game.options().assetsDir));
    registerModesRoom(game);
    registerMissionListRoom(game);
}

} // namespace kv
