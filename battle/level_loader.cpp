// Placeholder until this topic is built: the kinds exist so rooms can place them.
#include "battle/register.h"
#include "core/game.h"

namespace kv {

void registerLevelLoader(Game& /*game*/) {}

} // namespace kv
