// Bullets: the damaging bullet (the kinds `Obj_Mermi_Tank`, `Obj_Mermi_Uzun`, `Obj_Mermi_Nukleer`
// and `Obj_Mermi_OzelBirim`, one class) and the ice bullet `Obj_Mermi_Buz`. Both home on the enemy
// their unit had locked when they were fired and act on the first enemy they touch.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerBullets(Game& game);

// What a bullet reads of whatever fired it (the four units; the special unit takes it on too):
// its locked enemy (`hedef_id`) on the bullet's first step, its damage (`guc`) and its level
// (`seviye`) at the hit.
class BulletSource {
  public:
    virtual ~BulletSource() = default;
    virtual InstanceRef shotTarget() const = 0;
    virtual double shotDamage() const = 0;
    virtual int shotLevel() const = 0;
};

// What a bullet does to the enemy it touches.
enum class BulletEffect { Damage, Freeze };

// A bullet: the firing unit, the target taken on the first step, the homing and the hit.
class Bullet : public Instance {
  public:
    explicit Bullet(BulletEffect effect) : effect_(effect) {}
    BulletEffect effect() const { return effect_; }

    InstanceRef anabirim; // the firing unit; set by it right after creating the bullet
    double hiz = 10;
    int hedefsizlik = 1;
    InstanceRef hedef;
    int efektler = 0;

    void create() override;
    void step() override;
    void collision(Instance& other) override;

  private:
    const BulletSource* source() const;
    BulletEffect effect_;
    ParticleSystemId mermitemas_ = -1; // the battle's layer of hit sparks
    ParticleTypeId minikates_ = -1;
};

} // namespace kv
