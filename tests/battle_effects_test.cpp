// The battle's particle effects over battles played in a row: the effect types are added once for
// the world, and the effect layers of an ended battle are gone, their old ids finding nothing.
#include "battle/waves.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// A path preview sets the room's effects up and draws its trail into them.
BattleEffects effectsInUse(BattleRoom& b) {
    b.world().create(b.world().kinds().byName("Obj_Pather"), test::kPathStartX, test::kPathY);
    b.frames(2);
    return battleEffects(b.world());
}

TEST(BattleEffects, BattlesInARowReuseTheEffectTypesAndFreeTheirLayers) {
    BattleLevel l;
    l.effects = true;
    BattleRoom b(l);
    World& w = b.world();
    const BattleEffects first = effectsInUse(b);
    ASSERT_GE(first.trails, 0);
    ASSERT_NE(w.particleSystem(first.trails), nullptr);
    const std::size_t types = w.particleTypeCount();
    const std::size_t systems = w.particleSystemCount();
    BattleEffects previous = first;
    for (int battle = 2; battle <= 4; ++battle) {
        SCOPED_TRACE(battle);
        if (battle % 2 == 0)
            w.restartRoom();
        else
            w.gotoRoom(test::kBattleRoom);
        b.frames(1);
        EXPECT_EQ(w.particleSystem(previous.trails), nullptr) << "the last battle's layers ended with it";
        EXPECT_EQ(w.particleSystem(previous.blasts), nullptr);
        const BattleEffects e = effectsInUse(b);
        EXPECT_EQ(w.particleTypeCount(), types);
        EXPECT_EQ(w.particleSystemCount(), systems);
        for (ParticleTypeId id : {e.trail, e.fire, e.flare, e.smoke}) EXPECT_LT(id, static_cast<int>(types));
        EXPECT_EQ(e.trail, first.trail);
        EXPECT_EQ(e.smoke, first.smoke);
        EXPECT_NE(e.trails, previous.trails);
        EXPECT_EQ(w.particleSystem(previous.trails), nullptr)
            << "a new layer in the old slot is not the old one";
        ASSERT_NE(w.particleSystem(e.trails), nullptr);
        EXPECT_GT(w.particleSystem(e.trails)->count(), 0u);
        previous = e;
    }
}

} // namespace
} // namespace kv
