// The clearable trees and their clear button `Obj_hudbuton_engeltemizle`. A tree is forbidden
// ground for as long as it stands; a tap opens its menu with one button, CLEAN, at the tree's price
// in gold. Paid, the clearing runs by itself (0 to 99 at 0.2 a step), then the tree shrinks away and
// is gone, with its button. The eight tree kinds (two sets of four) differ only in their price.
#pragma once
#include "battle/menu_button.h"
#include "battle/terrain.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;
void registerObstacles(Game& game);

// The clear price of a tree kind in gold; 0 for a kind that is no tree.
double treeClearPrice(std::string_view kindName);

class Tree : public TerrainPiece {
  public:
    Tree(std::string spriteName, double price)
        : TerrainPiece(std::move(spriteName), terrain_depth::tree, true), temizlikfiyati(price) {}

    double temizlikfiyati;      // the clear price in gold
    double temizlikhizi = 0.2;  // clearing progress per step
    double temizlikyuzdesi = 0; // clearing progress, 0 up to 99
    int surec_temizlik = 0;     // the clear button asked for the clearing
    int surec_temizleniyor = 0; // paid for and under way
    int yokol = 0;              // cleared: shrinking away
    int hud = 0;                // its menu is open
    int hud_ac = 0, hud_kapat = 0;
    int hud_acildi = 0; // from an opening of its menu to the next closing
    int tiklanma = 0;   // a press that began on the tree is held
    InstanceRef b_temizle;
    double slot_xkord = 1060, slot_ykord = 950;
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
    void drawGui() override;

  private:
    void payOrRefuse();
    void advanceClearing();
    void handleTaps();
    void openMenu();
    void closeMenu();
    void shrinkAway();

    SpriteId badge_ = noSprite;
    FontId badgeFont_ = -1, titleFont_ = -1;
    std::string badgeText_;
    double badgeValue_ = -1;
};

class Obj_hudbuton_engeltemizle : public BattleMenuButton {
  public:
    InstanceRef engel; // the tree that owns it
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;

  protected:
    bool ownerExists() const override;
    void askOwner() override;

  private:
    SpriteId picture_ = noSprite, coin_ = noSprite;
    FontId font_ = -1;
    std::string label_, priceLine_;
};

} // namespace kv
