// Starting a level from another folder: replay and next level on the level-end screen, restart in
// the pause menu. They create the card kind named in a global (`gorevkutusu`, `sonrakibolumkutusu`),
// invisible, and ask it to start its level as a tap would by setting its `pratik`. The card class
// lives with the level selection; this is the part of it other folders may see.
#pragma once
#include "engine/globals.h"
#include "engine/world.h"

namespace kv {

// What every level card is to its creators.
class StartableCard : public Instance {
  public:
    int pratik = 0; // start without a tap; set by the card's creator; never cleared
};

// Creates the kind named by the global at (x, y) with opacity 0 and, when it is a level card, sets
// its `pratik` to 1. A name of no kind creates nothing and gives null; a kind that is no level card
// (the last level's next level) is created and does nothing.
Instance* startCardNamedBy(World& world, GlobalName global, double x, double y);

} // namespace kv
