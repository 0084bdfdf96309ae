// The game folders' list: battle/, selection/, results/, menus/ and training/, each with the two
// steps of its registration.
#include "app/game_folders.h"
#include "battle/register.h"
#include "menus/register.h"
#include "results/register.h"
#include "selection/register.h"
#include "training/register.h"

namespace kv {

std::vector<GameFolder> gameFolders() {
    return {
        {"selection", registerSelectionKinds, registerSelectionRooms},
        {"battle", registerBattleKinds, registerBattleRooms},
        {"results", registerResultsKinds, registerResultsRooms},
        {"menus", registerMenusKinds, registerMenusRooms},
        {"training", registerTrainingKinds, registerTrainingRooms},
    };
}

GameOptions gameOptions() {
    GameOptions options;
    options.folders = gameFolders();
    return options;
}

} // namespace kv
