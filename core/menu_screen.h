// The pieces every menu screen shows (the menu bar's tabs, the header pieces, the emblem, the back
// button and the back-key handler): a menu room of any folder makes them in its creation code with
// this one call, so every menu screen has the same set at the same places. The kinds are the menus
// folder's; they are made by name.
#pragma once
#include "engine/world.h"

namespace kv {

void createMenuScreenPieces(World& world);

} // namespace kv
