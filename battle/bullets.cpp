// The bullets. See bullets.h.
//
// A bullet waits one frame at its unit for the target, then flies 10 px a frame towards the
// target's current place; it hits the first enemy it touches, whichever that is. The hit sparks
// and the kill blast belong to the battle's effect layers, so they play out after the bullet is
// gone.
#include "battle/bullets.h"
#include "battle/enemy.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "engine/geometry.h"

namespace kv {

namespace {

struct BulletKind {
    const char* name;
    BulletEffect effect;
    const char* look;
};
constexpr BulletKind kBulletKinds[] = {
    {"Obj_Mermi_Tank", BulletEffect::Damage, "Sr_Mermi_Tank"},
    {"Obj_Mermi_Uzun", BulletEffect::Damage, "Sr_Mermi_Uzun"},
    {"Obj_Mermi_Nukleer", BulletEffect::Damage, "Sr_Mermi_Nukleer"},
    {"Obj_Mermi_OzelBirim", BulletEffect::Damage, "Sr_Mermi_OzelBirim"},
    {"Obj_Mermi_Buz", BulletEffect::Freeze, "Sr_Mermi_Buz"},
};

constexpr double kBulletDepth = -9; // over the units (-7, an open one -8)
constexpr int kSparks = 1;

ParticleType sparkType() {
    constexpr double kStraightFade = 0.5; // fading from 1 to 0 evenly
    ParticleType t =
        fadingParticle(Shape::Flare, 0.25, 0.45, 1, 2.5, {Color{255, 128, 64}}, 5, 15, kStraightFade);
    t.sizeIncrease = -0.02;
    t.additive = true;
    return t;
}

} // namespace

void registerBullets(Game& game) {
    for (const BulletKind& k : kBulletKinds) game.kinds().add<Bullet>(k.name, k.effect);
}

void hitSparks(World& world, ParticleSystemId& layer, ParticleTypeId& spark) {
    layer = battleLayer(world, BattleLayer::Hits);
    spark = world.addParticleType("Mermi_minikates", sparkType());
}

HomingShot* fireShot(Instance& shooter, Kind kind, const Instance& target) {
    shooter.image_angle = pointDirection(shooter.x, shooter.y, target.x, target.y);
    auto* shot = shooter.world().create<HomingShot>(kind, shooter.x, shooter.y);
    shot->anabirim = shooter.ref();
    return shot;
}

const BulletSource* HomingShot::source() const {
    return dynamic_cast<const BulletSource*>(world().get(anabirim));
}

void HomingShot::step() {
    const BulletSource* unit = source();
    if (!unit) {
        destroy();
        return;
    }
    if (hedefsizlik == 1) {
        hedef = unit->shotTarget();
        hedefsizlik = 0;
    } else if (const Instance* target = world().get(hedef)) {
        moveTowardsPoint(target->x, target->y, hiz);
        image_angle = direction;
        return;
    }
    if (!world().get(hedef)) destroy();
}

void Bullet::create() {
    depth = kBulletDepth;
    image_speed = 0;
    for (const BulletKind& k : kBulletKinds)
        if (kindName() == k.name) sprite_index = sprite(k.look);
    efektler = g().num(gl::ayarlar_performans_gorselefektler) == 1 ? 1 : 0;
    if (efektler == 1) hitSparks(world(), mermitemas_, minikates_);
    collidesWith<Obj_Dusman1>();
}

void Bullet::collision(Instance& other) {
    auto& enemy = static_cast<Obj_Dusman1&>(other);
    if (destroyed() || enemy.destroyed()) return;
    if (efektler == 1 && mermitemas_ >= 0) world().burst(mermitemas_, minikates_, x, y, kSparks);
    visible = false;
    destroy();
    if (const BulletSource* unit = source()) {
        if (effect_ == BulletEffect::Damage)
            damageEnemy(enemy, unit->shotDamage(), KillCause::Bullet, x, y);
        else if (enemy.donukluk == 0)
            freezeEnemy(enemy, unit->shotLevel());
    }
    Value& spent = g()[gl::veri_harcanilanmuhimmat];
    spent = spent.num() + 1;
}

} // namespace kv
