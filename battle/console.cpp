// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Konsol_Oyun : public Instance {};
} // namespace

void registerConsole(Game& game) {
    game.kinds().add<Obj_Konsol_Oyun>("Obj_Konsol_Oyun");
}

} // namespace kv
