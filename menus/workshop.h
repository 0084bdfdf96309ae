// The workshop `Rm_Atolye` (room 6), where nuclear metal raises the levels of the three special
// powers: for each power an upgrade panel (its saved level, its figures at that level from the
// balance tables, its uses left and, below the top level, what the next level adds, in yellow) and
// an upgrade button under it (the price of the next level, green when the balance covers it, red
// when not; "Complated" at the top level). A tap that the balance covers writes the new balance,
// level and uses in one replacement of the progress file and refreshes the screen by re-creation:
// the emblem first, then each panel before its button, the tapped button last. The buttons put
// their messages on the workshop's message line `Obj_Konsol_Atolye` (menus/shop_pieces.h). The
// workshop plays no sound.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;

struct WorkshopPower; // one power's kinds, save keys, balance-table figures and texts

// `Obj_Yukpanel_Ozelbirim`, `Obj_Yukpanel_Simsek`, `Obj_Yukpanel_Natak`: reads the power's level
// and uses when it is made and shows them with the power's figures in five fixed row slots.
class UpgradePanel : public Instance {
  public:
    explicit UpgradePanel(const WorkshopPower& power) : power_(power) {}

    std::string seviye;      // the saved level, as decoded ("0" when missing or not a number)
    std::string miktar;      // the uses left, as decoded ("0" when missing or not a number)
    int yukseltilebilir = 0; // 1 while the level is below the power's top level
    // What the next level adds; set only while upgradable.
    double fark_seviye = 0, fark_guc = 0, fark_menzil = 0, fark_enerji = 0, fark_kullanimhakki = 0;
    Texts texts; // `dil` is texts.dil

    void create() override;
    void draw() override;
    // The level as the whole number the tables, the prices and the battle's pads use.
    int level() const { return level_; }

  private:
    void drawRow(int slot, const char* labelKey, const std::string& value, double difference);

    const WorkshopPower& power_;
    int level_ = 0;
    SpriteId picture_ = noSprite;
};

// `Obj_Button_Yukselt_Ozelbirim`, `Obj_Button_Yukselt_Simsek`, `Obj_Button_Yukselt_Natak`: a press
// button that shows the price of its power's next level and, released over it, makes the upgrade
// or says why not.
class UpgradeButton : public Instance {
  public:
    explicit UpgradeButton(const WorkshopPower& power) : power_(power) {}

    std::string seviye;         // the level, copied from the panel
    double yukseltmefiyati = 0; // the price of the next level; set only while upgradable
    int metalyeterli = 0;       // 1 when the balance covers the price; set only while upgradable
    std::string miktar;         // the uses left, read again from the save
    PressButton press;          // `bas` is press.bas
    Color renk_metalyeterli{51, 255, 51};
    Color renk_metalyetersiz{255, 51, 51};
    Color renk_gelistirmetamam{102, 255, 255};
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  private:
    UpgradePanel* panel() const;
    bool upgradable() const;
    // The upgrade itself: false when the progress file could not be written (nothing changed).
    bool saveUpgrade();
    void refreshScreen();
    void say(const char* key);

    const WorkshopPower& power_;
    int level_ = 0;   // the panel's whole level
    double uses_ = 0; // the uses as a number
};

} // namespace kv
