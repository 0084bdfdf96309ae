// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Kamera : public Instance {};
} // namespace

void registerCamera(Game& game) {
    game.kinds().add<Obj_Kamera>("Obj_Kamera");
}

} // namespace kv
