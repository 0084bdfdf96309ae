// What moves on the training camp's field: the training enemy `Obj_Egitim_Dusman` (the battle
// enemy's twin on path 0, with fixed health and speed, always showing its health bar), the
// training unit's shot `Obj_Egitim_Mermi` (the battle bullet's homing and hit, with the stage's
// hooks at a kill) and the gold coin `Obj_Altin_Egitim` it leaves at stage 4, which flies to the
// room's corner when touched.
#pragma once
#include "battle/bullets.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerTrainingField(Game& game);

// The path the training enemies follow.
constexpr int kTrainingPath = 0;

class Obj_Egitim_Dusman : public Instance {
  public:
    double can = 100, defcan = 100, hiz = 2;

    void create() override;
    void step() override;
    void draw() override;

  private:
    SpriteId bar_ = noSprite;
};

class Obj_Egitim_Mermi : public HomingShot {
  public:
    int efektler = 1; // always on in the camp

    void create() override;
    void collision(Instance& other) override;

  private:
    void kill(Obj_Egitim_Dusman& enemy);
    void noteKillOfTheWave();
    ParticleSystemId mermitemas_ = -1;
    ParticleTypeId minikates_ = -1;
};

class Obj_Altin_Egitim : public Instance {
  public:
    int toplaniyor = 0; // flying to the corner
    int toplandi = 0;   // its sound was asked for

    void create() override;
    void heldOver() override;
    void step() override;
};

} // namespace kv
