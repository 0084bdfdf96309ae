// The training unit `Obj_Birim_Egitim`, the tank's twin: made by the stage script when the pad is
// pressed, it follows the finger until it is released inside the zone, then locks on the training
// enemies and fires at them by the battle units' rule. Its menu offers one button at a time: the
// upgrade button `Obj_buton_egitimgelistir` at stage 3, the refill button `Obj_buton_egitimtakviye`
// at stage 6. Nothing costs, counts or writes; the unit signals the stage script instead.
#pragma once
#include "battle/bullets.h"
#include "battle/units.h"
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerTrainingUnit(Game& game);

// A unit being placed stands this far above the finger.
inline constexpr double kHeldAboveFinger = 150;

class Obj_Birim_Egitim : public Instance, public BulletSource {
  public:
    InstanceRef shotTarget() const override { return hedef_id; }
    double shotDamage() const override { return guc; }
    int shotLevel() const override { return seviye; }

    int surec_satinalim = 0; // being placed (set by the stage script right after it makes the unit)
    int motor = 1;
    int seviye = 1;
    double enerji = 100;
    double vrs_yenileme = 10, yenileme = 10;
    double guc = 30, guc_2 = 30, guc_3 = 30;
    double menzil = 80, menzil_2 = 110, menzil_3 = 110;
    // Every price is 0: the camp costs nothing.
    double Fiyat = 0, Fiyat_2 = 0, Fiyat_3 = 0, sonrakifiyat = 0;
    double satisfiyati = 0, satisfiyati_2 = 0, satisfiyati_3 = 0, temizlikfiyati = 0;
    double takviyefiyati = 0, takviye2fiyati = 0;
    double takviyeyuzdesi = 70;
    SpriteId Spr_1 = noSprite, Spr_2 = noSprite, Spr_3 = noSprite;
    Kind mermi;
    int efektler = 1; // always on in the camp
    int hedefsizlik = 1;
    InstanceRef hedef, hedef_id;

    int surec_gelistirme = 0, surec_takviye = 0; // the menu buttons' requests
    int tiklanma = 0;                            // a press on the unit is held
    int hud = 0, hud_ac = 0, hud_kapat = 0;      // the menu: open, open and close requests
    InstanceRef b_gelistir, b_takviye;

    void create() override;
    void step() override;
    void globalRelease() override;
    void draw() override;

  private:
    void fire();
    void followFinger();
    void place();
    void carryOutUpgrade();
    void carryOutRefill();
    void handleTaps();
    void openMenu();
    void closeMenu();
    void drawMenu();

    Texts texts_;
    UnitEffects effects_;
    const Value* hudislem_ = nullptr;
    SpriteId barEnerji_ = noSprite, enerjiuyari_ = noSprite;
    FontId barFont_ = -1;
};

// The unit's two menu buttons, one class: made with the unit at (860, 950) and hidden until its menu
// offers them. A press on the button's picture holds it (it shrinks to 0.9); the release that
// follows asks the unit to act: the upgrade button wherever the finger is then, the refill button
// only over itself.
class TrainingMenuButton : public Instance {
  public:
    enum class Action { Upgrade, Refill };
    explicit TrainingMenuButton(Action action) : action_(action) {}
    Action action() const { return action_; }

    InstanceRef birim; // the unit
    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
    void globalPress() override;
    void globalRelease() override;
    void draw() override;

  private:
    bool underTouch() const;
    Action action_;
    Texts texts_;
    std::string label_, line_;
    double lineValue_ = -1;
    bool linePercent_ = false;
    FontId font_ = -1;
    SpriteId coin_ = noSprite, canister_ = noSprite;
    double frame_ = 0;
};

} // namespace kv
