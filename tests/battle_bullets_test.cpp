// Bullets: the first frame at the unit, the homing at 10 px a frame, the hit on the first enemy
// touched, the kill at the bullet, the ammunition count, vanishing with the target or the unit,
// and the ice bullet's freeze by its unit's level.
#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/units.h"
#include "tests/battle_fixture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;
using test::deployedUnit;
using test::quietFight;
using test::standingEnemy;

// A deployed unit with its engine off (it fires only when the test does) locked on `target`.
Unit* lockedUnit(BattleRoom& b, const char* kind, const Obj_Dusman1& target, double x = 400, double y = 300) {
    auto* u = b.world().create<Unit>(b.world().kinds().byName(kind), x, y);
    u->motor = 0;
    u->hedef = u->hedef_id = target.ref();
    u->hedefsizlik = 0;
    return u;
}

// A shot as the unit fires it: its bullet kind at the unit, with the unit as its shooter.
Bullet* shoot(BattleRoom& b, Unit& u) {
    auto* bullet = b.world().create<Bullet>(u.mermi, u.x, u.y);
    bullet->anabirim = u.ref();
    return bullet;
}

double spent(BattleRoom& b) {
    return b.g()["veri_harcanilanmuhimmat"].num();
}

TEST(BattleBullets, ABulletStandsStillOnItsFirstFrameThenFliesTenPixelsAFrame) {
    BattleRoom b(quietFight());
    Obj_Dusman1* e = standingEnemy(b, 1000, 300);
    Unit* u = lockedUnit(b, "Obj_Birim_Tank", *e);
    Bullet* bullet = shoot(b, *u);
    const InstanceRef ref = bullet->ref();
    b.frames(1);
    EXPECT_EQ(bullet->x, 400);
    EXPECT_EQ(bullet->hedef, e->ref());
    EXPECT_EQ(bullet->hedefsizlik, 0);
    for (int i = 1; i <= 5; ++i) {
        b.frames(1);
        EXPECT_NEAR(bullet->x, 400 + 10 * i, 1e-9);
        EXPECT_NEAR(bullet->y, 300, 1e-9);
    }
    e->y = 400; // it homes on the target's current place
    b.frames(1);
    EXPECT_GT(bullet->y, 300);
    EXPECT_NEAR(std::hypot(bullet->x - bullet->xprevious, bullet->y - bullet->yprevious), 10, 1e-9);
    b.framesUntil([&] { return b.world().get(ref) == nullptr; }, 200);
    EXPECT_EQ(spent(b), 1);
    EXPECT_EQ(e->can, 1e9 - 3) << "the tank's damage";
}

TEST(BattleBullets, ABulletVanishesUncountedWhenItsTargetOrItsUnitIsGone) {
    BattleRoom b(quietFight());
    Obj_Dusman1* e = standingEnemy(b, 1400, 300);
    Unit* u = lockedUnit(b, "Obj_Birim_Nukleer", *e);
    const InstanceRef toDeadTarget = shoot(b, *u)->ref();
    b.frames(3);
    e->destroy(); // killed by something else
    b.frames(1);
    EXPECT_EQ(b.world().get(toDeadTarget), nullptr);

    Obj_Dusman1* e2 = standingEnemy(b, 1400, 300);
    u->hedef_id = e2->ref();
    const InstanceRef a = shoot(b, *u)->ref();
    const InstanceRef c = shoot(b, *u)->ref();
    b.frames(3);
    u->removeWithButtons(); // sold while its bullets fly
    b.frames(1);
    EXPECT_EQ(b.world().get(a), nullptr);
    EXPECT_EQ(b.world().get(c), nullptr);
    b.frames(200);
    EXPECT_EQ(spent(b), 0);
    EXPECT_EQ(e2->can, 1e9);
}

TEST(BattleBullets, ABulletHitsTheFirstEnemyItTouchesOnItsWay) {
    BattleRoom b(quietFight());
    Obj_Dusman1* target = standingEnemy(b, 1200, 300);
    Obj_Dusman1* inTheWay = standingEnemy(b, 700, 300);
    Unit* u = lockedUnit(b, "Obj_Birim_Uzun", *target);
    shoot(b, *u);
    b.frames(100);
    EXPECT_EQ(inTheWay->can, 1e9 - 3.5);
    EXPECT_EQ(target->can, 1e9);
    EXPECT_EQ(spent(b), 1);
}

TEST(BattleBullets, AHitKillsBelowOneHealthWithASoundAndTheLootAtTheBullet) {
    BattleLevel l = quietFight();
    l.effects = true;
    BattleRoom b(l);
    struct LootStandIn : Instance {};
    const bool standIn = !b.world().kinds().find("Obj_Esyadusur").valid();
    if (standIn) b.h.game.kinds().add<LootStandIn>("Obj_Esyadusur");

    Obj_Dusman1* lives = standingEnemy(b, 700, 300, 4);
    const InstanceRef livesRef = lives->ref();
    Unit* u = lockedUnit(b, "Obj_Birim_Tank", *lives);
    shoot(b, *u);
    b.frames(60);
    EXPECT_FALSE(lives->destroyed()) << "exactly 1 left lives";
    EXPECT_EQ(lives->can, 1);
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 0);

    const InstanceRef bullet = shoot(b, *u)->ref();
    double hitX = 0, hitY = 0;
    b.framesUntil([&] {
        const Instance* flying = b.world().get(bullet);
        if (!flying) return true;
        hitX = flying->x, hitY = flying->y;
        return false;
    });
    // The bullet is gone where the collision found it, which is where it moved to in that frame.
    EXPECT_EQ(b.world().get(livesRef), nullptr);
    EXPECT_EQ(b.g()["veri_oldurulendusman"].num(), 1);
    EXPECT_EQ(spent(b), 2);
    if (standIn) {
        Instance* loot = b.h.instance("Obj_Esyadusur");
        ASSERT_NE(loot, nullptr);
        EXPECT_NEAR(loot->x, hitX + 10, 1e-9);
        EXPECT_NEAR(loot->y, hitY, 1e-9);
    }
    b.frames(1);
    ASSERT_FALSE(b.h.platform.audio.played.empty());
    const int sound = b.h.platform.audio.played.back().sound;
    EXPECT_TRUE(sound == 15 || sound == 16) << sound;
}

TEST(BattleBullets, AnIceBulletFreezesByItsUnitsLevelAndAFrozenEnemyOnlyCounts) {
    BattleRoom b(quietFight());
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Obj_Dusman1* e = b.world().create<Obj_Dusman1>(800, 300); // on its path
        e->path_index = -1;
        e->x = 800, e->y = 300;
        e->path_speed = e->hiz;
        const double hiz = e->hiz;
        Unit* u = lockedUnit(b, "Obj_Birim_Buz", *e);
        u->seviye = level;
        const double before = spent(b);
        shoot(b, *u);
        shoot(b, *u); // the second only counts
        b.framesUntil([&] { return e->donukluk == 1; }, 100);
        b.frames(2);
        EXPECT_EQ(e->donukluk, 1);
        EXPECT_NEAR(e->path_speed, hiz / (level + 1), 1e-9);
        EXPECT_EQ(e->can, e->defcan) << "no damage";
        EXPECT_EQ(spent(b), before + 2);
        const double position = e->timeline_position;
        shoot(b, *u); // on a frozen enemy: counted, the freeze not restarted
        b.frames(60);
        EXPECT_EQ(spent(b), before + 3);
        EXPECT_GT(e->timeline_position, position + 50);
        e->destroy();
        u->removeWithButtons();
    }
}

} // namespace
} // namespace kv
