// The endless end screen `Rm_Modsonu` (room 11). Its controller `Obj_Modsonu` does what the level
// end's does without anything that belongs to a level: the end sound, the success rate, the
// all-time statistics and six leaderboards, the collected metal and the experience award for its
// bar; it shows the success rate, the enemies killed and the wave reached. Around it a star slot,
// three stars, three panels (the last one with the mode's title) and two buttons reveal themselves
// in a chain, moving up into place. The main-menu button leads to the modes screen; the play-again
// button only shrinks and grows under the finger.
//
// The star slot sets `yildiz` to 3 when it is created, so the room makes the controller and the
// stars first: they judge the run by the stars its battle left.
#pragma once
#include "results/end_screen.h"
#include "results/level_end.h"

namespace kv {

class Obj_Modsonu : public BattleEnd {
  public:
    Obj_Modsonu();
    void create() override;
};

// `Obj_YildizYuvasi_mod`: slides up into place and draws only its sprite.
class Obj_YildizYuvasi_mod : public RevealPiece {
  public:
    Obj_YildizYuvasi_mod() : RevealPiece({}) {}
    void create() override;
    void step() override;
};

// `Obj_ModsonuPanel_3`: opens to frame 13 and from then on carries the mode's title.
class Obj_ModsonuPanel_3 : public EndPanel {
  public:
    explicit Obj_ModsonuPanel_3(PanelParams p) : EndPanel(std::move(p)) {}
    Texts texts;
    void create() override;
    void draw() override;
};

// Back to the modes screen, where a new run can be chosen.
class Obj_Button_AnaMenu_Sonsuzluk : public EndButton {
  public:
    Obj_Button_AnaMenu_Sonsuzluk();

  protected:
    void act() override;
};

// Shrinks and grows under the finger; a release does nothing.
class Obj_Button_YenidenOyna_Sonsuzuk : public EndButton {
  public:
    Obj_Button_YenidenOyna_Sonsuzuk();

  protected:
    void act() override {}
};

} // namespace kv
