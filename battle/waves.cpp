// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Kontrol_Dalga : public Instance {};
class Obj_Dalga : public Instance {};
class Obj_Button_SonrakiDalga : public Instance {};
} // namespace

void registerWaves(Game& game) {
    game.kinds().add<Obj_Kontrol_Dalga>("Obj_Kontrol_Dalga");
    game.kinds().add<Obj_Dalga>("Obj_Dalga");
    game.kinds().add<Obj_Button_SonrakiDalga>("Obj_Button_SonrakiDalga");
}

} // namespace kv
