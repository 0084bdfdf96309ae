// The unit menu's buttons: `Obj_hudbuton_motorkont`, `Obj_hudbuton_sat`, `Obj_hudbuton_gelistir`,
// `Obj_hudbuton_takviye` and `Obj_hudbuton_hementemizle`, one class with five parameter sets. Each
// asks its owner unit to act by setting one of the owner's request flags; the unit does the work.
// A button is made hidden (deactivated) with its unit and shown only while the unit's menu offers
// it; it stays at its slot on the screen, its label above its picture and its price line below.
#pragma once
#include "battle/menu_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;
class Unit;
void registerUnitMenu(Game& game);

enum class MenuAction { Engine, Sell, Upgrade, Reinforce, ClearNow };

// One button kind's parameter set.
struct MenuButtonParams {
    const char* kind;
    MenuAction action;
    int slot;  // which of the unit's four slots it stands at (0 .. 3, left to right)
    double bg; // half the side of its hit box
    const char* picture;
    double frame;         // the picture's frame (the engine button: while the engine runs)
    double scale;         // the picture's scale before the press shrinks it
    bool shrinks;         // false: always drawn at `scale`
    const char* label;    // text key (the engine button: while the engine runs)
    const char* labelOff; // the engine button's label while the engine is off; null for the others
    int Unit::*request;   // the owner's request flag a release sets
};

// The parameter set of a button kind by its action.
const MenuButtonParams& menuButtonParams(MenuAction action);

class UnitMenuButton : public BattleMenuButton {
  public:
    explicit UnitMenuButton(const MenuButtonParams* params) : params_(params) {}
    const MenuButtonParams& params() const { return *params_; }
    MenuAction action() const { return params_->action; }

    InstanceRef birim; // the owner unit
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;

  protected:
    bool ownerExists() const override;
    void askOwner() override;

  private:
    // "- 160" with the coin, or with the fuel canister "%50" with the canister.
    void drawPrice(const Unit& owner, double cx, double cy, double half);

    const MenuButtonParams* params_;
    SpriteId picture_ = noSprite, coin_ = noSprite, canister_ = noSprite;
    FontId font_ = -1;
    std::string label_, labelOff_;
    // The price line as last drawn, made again only when its number changes.
    std::string line_;
    double lineValue_ = -1;
    bool linePercent_ = false;
};

} // namespace kv
