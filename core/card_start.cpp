// Starting a level from another folder. See card_start.h.
#include "core/card_start.h"
#include "engine/value.h"

namespace kv {

Instance* startCardNamedBy(World& world, GlobalName global, double x, double y) {
    const Kind kind = world.kinds().find(world.globals().get(global).str());
    if (!kind.valid()) return nullptr;
    Instance* card = world.create(kind, x, y);
    card->image_alpha = 0;
    if (auto* startable = dynamic_cast<StartableCard*>(card)) startable->pratik = 1;
    return card;
}

} // namespace kv
