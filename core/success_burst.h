// The success burst of the workshop's upgrade buttons and the market's buy buttons: ten stars
// flying out of the button in every direction, slowing down and fading. It plays whatever the
// visual-effects switch says, on an effect layer of the room, so it plays out after the button
// that made it has replaced itself by a fresh one in the same frame.
#pragma once
#include "engine/world.h"

namespace kv {

void burstSuccess(World& world, double x, double y);

} // namespace kv
