// The training folder's part of the start-up: the camp's controller and pieces, then the camp's room.
#include "training/register.h"
#include "training/camp.h"
#include "training/controls.h"
#include "training/field.h"
#include "training/unit.h"

namespace kv {

void registerTrainingKinds(Game& game) {
    registerCamp(game);
    registerTrainingUnit(game);
    registerTrainingField(game);
    registerTrainingControls(game);
}

void registerTrainingRooms(Game& game) {
    registerCampRoom(game);
}

} // namespace kv
