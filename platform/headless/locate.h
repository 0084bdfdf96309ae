// Finding instances the way a script or a test names them: by kind name and creation order, and
// where they are drawn on the 1920 x 1080 display (through the view).
#pragma once
#include "engine/world.h"
#include <string>

namespace kv::headless {

// The index-th (0-based, creation order) active instance of the named kind, or null.
Instance* findInstance(World& world, const std::string& kindName, int index = 0);
// Where an instance's position lands in the display space through the current view.
void displayPosition(const World& world, const Instance& instance, double& x, double& y);

} // namespace kv::headless
