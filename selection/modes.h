// The modes room `Rm_Modlar` (room 4): the endless panel `Obj_Modpanel_sonsuzluk`, which shows one
// of the three endless maps and moves on to the next at each tap, and the play button
// `Obj_B_mod_sonsuzluk`, which writes the endless run's parameter set when the room is entered and
// on a tap goes straight to the chosen map room (no level loader in between).
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;

// The endless panel. A tap counts when its press falls in the band of 250 px above the panel's
// origin (the map picture) and its release anywhere on the panel.
class Obj_Modpanel_sonsuzluk : public Instance {
  public:
    int bas = 0;     // a counted press is under way
    int basildi = 0; // the entry of the map cycle that the next tap selects

    void create() override;
    void step() override;
    void draw() override;

  private:
    bool inPressBand(double px, double py) const;
    void selectNextMap();
    // A text centred in `place`, a box in the picture's pixels, drawn where the picture stands.
    void drawText(FontId font, const TextBox& place, const std::string& text);

    Texts texts;
    FontId titleFont_ = -1, textFont_ = -1;
};

// The play button. Its create handler writes the run's parameter set and reads the battle switches
// of the settings file; a tap asks for an interstitial and the fader for the run's map room.
class Obj_B_mod_sonsuzluk : public Instance {
  public:
    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
    void draw() override;

  private:
    void writeRunParameters();

    Texts texts;
    FontId font_ = -1;
};

void registerModes(Game& game);     // the two kinds
void registerModesRoom(Game& game); // `Rm_Modlar`

} // namespace kv
