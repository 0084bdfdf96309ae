// Finding instances by kind name and their drawn position.
#include "platform/headless/locate.h"

namespace kv::headless {

// Reads the world as it stands now: a scan picks an instance, and the view maps its position.
Instance* findInstance(World& world, const std::string& kindName, int index) {
    const Kind k = world.kinds().find(kindName);
    if (!k.valid() || index < 0) return nullptr;
    int seen = 0;
    for (Instance* i : world.instances())
        if (i->active() && i->kind() == k && seen++ == index) return i;
    return nullptr;
}

void displayPosition(const World& world, const Instance& instance, double& x, double& y) {
    const View& v = world.view();
    // With a view 960 wide at x 100, an instance at 340 lands on 480.
    x = (instance.x - v.x) * 1920.0 / v.w;
    y = (instance.y - v.y) * 1080.0 / v.h;
}

} // namespace kv::headless
