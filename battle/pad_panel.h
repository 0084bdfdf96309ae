// The pad panel `Obj_Panel_CPad` behind the seven pads, and its hide / show button
// `Obj_Button_Keypadgizle`, which the player uses to clear the bottom of the view and which the
// unit and obstacle menus use to hide the pads while they are open. The pad group is the panel, the
// unit pads and the power pads.
#pragma once
#include "battle/hud.h"
#include "core/press_button.h"

namespace kv {

class Game;
void registerPadPanel(Game& game);

// Activates or deactivates the pad group (the pause reads the button's `tiklanma` to call it).
void setPadGroupActive(World& world, bool on);

class Obj_Panel_CPad : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void draw() override {}
    void drawGui() override;

  private:
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
};

class Obj_Button_Keypadgizle : public HudPiece {
  public:
    using HudPiece::HudPiece;
    int tiklanma = 0;        // 1 while the pad group is hidden
    int butonkapatmisti = 0; // the player hid the pads with this button
    int butonkapatisi = 0;   // the button was tapped in this frame
    int surec_islem = 0;     // toggle the pads now
    int surec_gizle = 0;     // hide the pads now (also set by an opening menu)
    int surec_goster = 0;    // show the pads now; nothing sets it
    double bx = 1830, by = 870;

    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

  private:
    void decide();
    void toggle();
    void hide();
    void show();
    void moveTo(double viewY);

    PressButton button_;
    double shownY_ = 870, hiddenY_ = 1013;
    Value* hudkapatisi_ = nullptr;
    Value* hudacisi_ = nullptr;
    const Value* yersecimi_ = nullptr;
    const Value* ozelguc_ = nullptr;
};

} // namespace kv
