// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Dusman1 : public Instance {};
} // namespace

void registerEnemy(Game& game) {
    game.kinds().add<Obj_Dusman1>("Obj_Dusman1");
}

} // namespace kv
