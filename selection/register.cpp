// The level-selection folder: the level table is read when the game is built (a bad table stops
// the start, naming the file and line), then the card kinds and the card rooms are made from it.
#include "selection/register.h"
#include "core/game.h"
#include "selection/card_rooms.h"
#include "selection/cards.h"
#include "selection/level_table.h"

namespace kv {

void registerSelection(Game& game) {
    const LevelTable table = readLevelTable(game.options().assetsDir);
    registerCards(game, table);
    registerCardRooms(game, table);
}

} // namespace kv
