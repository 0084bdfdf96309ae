// The player level and experience as the progress file keeps them, read by whoever shows them
// (the end screens' experience bars, the profile board). Only the end screens change them
// (results/experience.h).
#pragma once
#include "core/save.h"
#include "engine/world.h"

namespace kv {

// The saved player level, in "Kullanici" of the progress file.
struct PlayerLevel {
    double agrar = 0;       // level
    double lollucal1 = 0;   // experience gathered toward the next level
    double lollucal2 = 100; // experience needed for it
    double lollubarspd = 1; // the bar's fill speed, percent points a frame
};
PlayerLevel readPlayerLevel(World& world);
PlayerLevel readPlayerLevel(const ProgressFile& progress);

} // namespace kv
