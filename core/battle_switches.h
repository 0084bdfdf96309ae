// The battle switches of the settings file (enemy health bars, console, visual effects, automatic
// waves), copied into their globals before a battle: by the level loader for a mission level and
// by the modes room's play button for an endless run. The battle reads only the globals.
#pragma once
#include "engine/world.h"

namespace kv {

// Reads the four switches from section "ayarlar" (a missing or unknown value counts as the
// switch's default: all on but the automatic waves) and writes 1 or 0 into their globals.
void readBattleSwitches(World& world);

} // namespace kv
