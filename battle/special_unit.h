// The special unit `Obj_OzelBirim`, the first special power: dragged from its pad onto free ground
// like a unit, it costs one saved use instead of gold. Placed, it fires `Obj_Mermi_OzelBirim` at the
// nearest enemy in range at most every 10 steps while its validity runs down from 100, and vanishes
// when that is used up. It has no menu and leaves no wreck; its figures follow its level.
#pragma once
#include "battle/bullets.h"
#include "battle/powers.h"
#include <array>
#include <string>

namespace kv {

class Obj_OzelBirim : public PowerPiece, public BulletSource {
  public:
    Obj_OzelBirim();

    // What its bullets read of it.
    InstanceRef shotTarget() const override { return hedef_id; }
    double shotDamage() const override { return guc; }
    int shotLevel() const override { return sv; }

    int sv = 1;               // its level, the pad's at creation
    double gecerlilik = 100;  // validity
    double tukenmehizi = 0.5; // validity lost per step once placed
    double guc = 0;           // damage of a hit
    double menzil = 0;        // range
    double vrs_yenileme = 10; // the reload period
    double Yenileme = 10;     // steps until a shot may go
    Kind mermi;
    int hedefsizlik = 1;
    InstanceRef hedef, hedef_id;
    int konuslanabilir = 0; // armed: three steps after creation
    int efektler = 0;

    void create() override;
    void alarm(int n) override;
    void step() override;
    void draw() override;

  protected:
    void releaseRule() override;
    void cancelOverCan() override;

  private:
    void handToGroundTest();
    void place();
    void work();
    void lockNearest();
    void shootAt(const Instance& target);
    void drawPlacementDisc();
    void drawValidity();
    void burst(int particle, int count);

    SpriteId bar_ = noSprite;
    FontId font_ = -1;
    std::string shownValidity_; // "%87", made again only when the figure changes
    int shownFigure_ = -1;
    ParticleSystemId effects_ = -1;
    std::array<ParticleTypeId, 4> particles_{};
};

} // namespace kv
