// Bullets: the damaging bullet (the kinds `Obj_Mermi_Tank`, `Obj_Mermi_Uzun`, `Obj_Mermi_Nukleer`
// and `Obj_Mermi_OzelBirim`, one class) and the ice bullet `Obj_Mermi_Buz`. Both home on the enemy
// their unit had locked when they were fired and act on the first enemy they touch.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerBullets(Game& game);

// The common part: the firing unit, the target taken on the first step, the homing.
class Bullet : public Instance {
  public:
    InstanceRef anabirim; // the firing unit; set by it right after creating the bullet
    double hiz = 10;
    int hedefsizlik = 1;
    InstanceRef hedef;
    int efektler = 0;

    void create() override;
    void step() override;
};

} // namespace kv
