// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {
class Obj_Sistem_Konuslandirma : public Instance {};
class Obj_Sistem_Ozelguc : public Instance {};
class Obj_Ozelesyalar : public Instance {};
} // namespace

void registerHud(Game& game) {
    game.kinds().add<Obj_Sistem_Konuslandirma>("Obj_Sistem_Konuslandirma");
    game.kinds().add<Obj_Sistem_Ozelguc>("Obj_Sistem_Ozelguc");
    game.kinds().add<Obj_Ozelesyalar>("Obj_Ozelesyalar");
}

} // namespace kv
