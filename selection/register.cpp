// Placeholder until the level cards are built.
#include "selection/register.h"
#include "core/game.h"

namespace kv {

void registerSelection(Game& /*game*/) {}

} // namespace kv
