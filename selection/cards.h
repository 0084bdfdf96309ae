// The level cards. Each of the 76 levels has its own card kind (`Obj_GK_G0_1` ... `Obj_GK_G3_2`),
// all of them LevelCard with the level's row of the level table. A card shows its level's saved
// state and number; a tap on an open card, or a card created with `pratik` set, starts the level:
// the level parameter set, the level-start script `Sr_GK_sabitler` and the fader to the level
// loader room, on every frame until the room changes.
//
// Replay, next level and restart create the kind named in `gorevkutusu` or `sonrakibolumkutusu`
// through core/card_start.h (invisible, `pratik` = 1); a kind named there may be a card without a
// level (`Obj_GK_G3_3`), which is no level card and does nothing.
#pragma once
#include "core/card_start.h"
#include "core/press_button.h"
#include "engine/world.h"
#include "selection/level_table.h"
#include <string>

namespace kv {

class Game;

// `Sr_GK_sabitler`, the level-start script: a mission level (not an endless run), wave 1, the
// played mission's section, level key and number, and the battle counters at 0.
void Sr_GK_sabitler(World& world, const Value& gorev, const Value& bolumadi, const Value& bolumno);

class LevelCard : public StartableCard {
  public:
    explicit LevelCard(LevelRow row) : row_(std::move(row)) {}

    int yukle = 0;          // a release over the card asked for the start; never cleared
    PressButton press;      // `bas` is press.bas
    std::string gorev;      // the mission's save section
    std::string bolumadi;   // the level's save key
    int bolumno = 1;        // the level number within the mission
    double bolumdurumu = 0; // the saved state: 0 locked, 1 open, 2 to 4 one to three stars
    std::string kayitmetni; // the value stored under the level's key, as read (the game names
                            // this field like the key)

    const LevelRow& row() const { return row_; }

    void create() override;
    void step() override;
    void draw() override;

  private:
    void readState();
    void startLevel();
    void writeLevelParameters();

    LevelRow row_;
    FontId font_ = -1;
};

// A kind named only as the next level of a mission's last level (`Obj_GK_G3_3`): no behaviour.
class CardWithoutLevel : public Instance {
  public:
    bool draws() const override { return false; }
};

// The card kinds of every row, and the kinds named after a mission's last level.
void registerCards(Game& game, const LevelTable& table);

} // namespace kv
