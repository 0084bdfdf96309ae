// The lightning and the nuclear attack, the second and third special powers. A press on the pad
// gives a crosshair 200 px above the finger (`Obj_Crosshair_simsek`, `Obj_Crosshair_natak`);
// released with an enemy under it, it spends one saved use and launches a strike from the bottom
// centre of the view at the enemy nearest to it (`Obj_Simsek` hurts its target, `Obj_Natak` every
// enemy in its range around the hit); released with none, it cancels and spends nothing.
#pragma once
#include "battle/powers.h"
#include <string>

namespace kv {

// The lightning's crosshair, and the base of the nuclear one.
class Crosshair : public PowerPiece {
  public:
    Crosshair(Power power, const char* strike);

    void create() override;
    void step() override;

  protected:
    void releaseRule() override;

  private:
    bool enemyUnder() const;
    void launch();

    const char* strikeName_;
    Kind strike_;
};

using Obj_Crosshair_simsek = Crosshair;

// The nuclear crosshair: also its range and a hint of what it does.
class Obj_Crosshair_natak : public Crosshair {
  public:
    Obj_Crosshair_natak();
    double menzil = 120;

    void create() override;
    void draw() override;
    void drawGui() override;

  private:
    std::string hint_;
    FontId font_ = -1;
};

// A strike: it flies from where it was made at its target, growing clear and small, and acts when it
// reaches the target; a target gone before that takes the strike with it.
class Strike : public Instance {
  public:
    explicit Strike(Power power) : power_(power) {}
    int seviye = 1;
    double guc = 0;
    int efektler = 0;
    InstanceRef hedef; // set by the crosshair right after making it

    void create() override;
    void step() override;

  protected:
    // What the strike does when it reaches its target (then it is gone).
    virtual void hit(Instance& target) = 0;
    virtual int trailParticles() const = 0;
    ParticleSystemId effects_ = -1;
    ParticleTypeId trail_ = -1;

  private:
    bool reaches(const Instance& target) const;
    Power power_;
};

class Obj_Simsek : public Strike {
  public:
    Obj_Simsek() : Strike(Power::Lightning) {}
    void create() override;

  protected:
    void hit(Instance& target) override;
    int trailParticles() const override { return 1; }

  private:
    ParticleTypeId impact_ = -1;
};

class Obj_Natak : public Strike {
  public:
    Obj_Natak() : Strike(Power::Nuclear) {}
    double menzil = 120;
    void create() override;

  protected:
    void hit(Instance& target) override;
    int trailParticles() const override { return 2; }
};

// The blast of a kill by a strike: the lightning's (10 fire, 5 puff, 20 smoke particles) or the
// nuclear attack's (20 fire, 20 puff, 50 smoke and 20 glow particles) at (x, y).
void burstStrikeBlast(World& world, Power power, double x, double y);

} // namespace kv
