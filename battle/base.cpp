// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Base : public Instance {};
class Obj_Panel_oyunfooter : public Instance {};
} // namespace

void registerBase(Game& game) {
    game.kinds().add<Obj_Base>("Obj_Base");
    game.kinds().add<Obj_Panel_oyunfooter>("Obj_Panel_oyunfooter");
}

} // namespace kv
