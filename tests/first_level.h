// The first level ("G0_1") as a player reaches and wins it: from mission 0's card room a tap on its
// card, and the ten tanks that win it with three stars, each bought at its pad and dragged beside
// the long first straight of the map's road. For tests that play it through the real game; call
// them under ASSERT_NO_FATAL_FAILURE.
#pragma once
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include <gtest/gtest.h>

namespace kv::test {

// From mission 0's card room (asked of the fader, as a script's goto does) a tap on the card.
inline void tapTheFirstLevelsCard(Harness& h) {
    requestRoom(h.world(), room::gorev(0));
    ASSERT_TRUE(h.framesUntilRoom(room::gorev(0)));
    h.frames(30);
    ASSERT_TRUE(h.tapInstance("Obj_GK_G0_1"));
}

// The card tapped, through the level loader into the battle room.
inline void enterTheFirstLevel(Harness& h) {
    ASSERT_NO_FATAL_FAILURE(tapTheFirstLevelsCard(h));
    ASSERT_TRUE(h.framesUntilRoom(room::harita(1), 1000));
}

// Buys a tank at its pad and drags it to the room point (x, y); the unit is held 150 px above the
// finger.
inline void placeTank(Harness& h, double x, double y) {
    ASSERT_TRUE(h.pressInstance("Obj_Cpad_1"));
    h.frames(2);
    const View& view = h.world().view();
    h.move(x - view.x, y + 150 - view.y);
    h.frames(6);
    h.release();
    h.frames(2);
}

// Ten tanks 105 px above the middle of the road's first straight (it runs along y 850): clear of
// the road and within a tank's reach of an enemy passing below.
inline void placeTheTanksThatWinIt(Harness& h) {
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(placeTank(h, 150.0 + 130 * i, 745));
}

} // namespace kv::test
