// Bullets: the damaging bullet (the kinds `Obj_Mermi_Tank`, `Obj_Mermi_Uzun`, `Obj_Mermi_Nukleer`
// and `Obj_Mermi_OzelBirim`, one class) and the ice bullet `Obj_Mermi_Buz`. Both home on the enemy
// their unit had locked when they were fired and act on the first enemy they touch; the homing is
// every shot's (HomingShot).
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

// What every shot shares (the bullets, and the training camp's shot): the firing unit, the target
// it takes from the unit on its first step (standing still on that frame), and then the homing on
// that target at `hiz` px a frame; a shot whose unit or target is gone vanishes.
class HomingShot : public Instance {
  public:
    InstanceRef anabirim; // the firing unit; set by it right after creating the shot
    double hiz = 10;
    int hedefsizlik = 1;
    InstanceRef hedef;

    void step() override;

  protected:
    const BulletSource* source() const;
};

// A shot of kind `kind` from `shooter` (a BulletSource) at `target`: the shooter turns to the target
// and the shot is made at it, with `anabirim` set. A kind that is no shot is refused (a logic error).
HomingShot* fireShot(Instance& shooter, Kind kind, const Instance& target);

// The hit sparks' layer of the room (over the units' bursts) and their particle kind.
void hitSparks(World& world, ParticleSystemId& layer, ParticleTypeId& spark);

// What a bullet does to the enemy it touches.
enum class BulletEffect { Damage, Freeze };

// A bullet: a homing shot that acts on the first enemy it touches.
class Bullet : public HomingShot {
  public:
    explicit Bullet(BulletEffect effect) : effect_(effect) {}
    BulletEffect effect() const { return effect_; }

    int efektler = 0;

    void create() override;
    void collision(Instance& other) override;

  private:
    BulletEffect effect_;
    ParticleSystemId mermitemas_ = -1; // the battle's layer of hit sparks
    ParticleTypeId minikates_ = -1;
};

} // namespace kv
