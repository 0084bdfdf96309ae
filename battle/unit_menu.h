// The unit menu's buttons: `Obj_hudbuton_motorkont`, `Obj_hudbuton_sat`, `Obj_hudbuton_gelistir`,
// `Obj_hudbuton_takviye` and `Obj_hudbuton_hementemizle`, one class with five parameter sets. Each
// asks its owner unit to act by setting one of the owner's request flags; the unit does the work.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerUnitMenu(Game& game);

enum class MenuAction { Engine, Sell, Upgrade, Reinforce, ClearNow };

class UnitMenuButton : public Instance {
  public:
    explicit UnitMenuButton(MenuAction action) : action_(action) {}
    MenuAction action() const { return action_; }

    InstanceRef birim;    // the owner unit
    int bas = 0;          // a press began inside its box
    double sropacity = 1; // drawing opacity, set by the owner
    double bg = 90;       // half the side of its hit box
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double xx = 0, yy = 0; // the touch position of its last step

    void create() override;
    void alarm(int n) override;
    void step() override;
    void globalRelease() override;
    void draw() override {}
    void drawGui() override;

  private:
    MenuAction action_;
};

} // namespace kv
