// The four card rooms `Rm_Gorev_0` to `Rm_Gorev_3` (rooms 13 to 16): each mission's cards in order
// on one screen, over a background of their own, and the back button to the mission list.
#pragma once
#include "core/press_button.h"
#include "engine/world.h"
#include "selection/level_table.h"

namespace kv {

class Game;

// `Obj_Button_Geri_Gorevler`: a press button; released inside, it asks the fader for the mission
// list `Rm_Gorevler`. It has no label.
class Obj_Button_Geri_Gorevler : public Instance {
  public:
    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
};

// Where the back button stands in every card room.
constexpr double kBackButtonX = 110, kBackButtonY = 95;

void registerBackButton(Game& game);                         // `Obj_Button_Geri_Gorevler`
void registerCardRooms(Game& game, const LevelTable& table); // the four card rooms

} // namespace kv
