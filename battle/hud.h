// The battle HUD's common piece: a picture kept at a fixed place of the view, and the stand-in kinds
// of the HUD controls whose behaviour comes with later work (pause menu, quick switches, pads, trash
// can, gold indicator). Each stand-in fixes itself to the view where the camera created it and
// draws its picture there; the pause button and the endless run's end button also do what their
// creation must do for the rest of the battle (the pause menu starts closed; the end button exists
// only in an endless run).
#pragma once
#include "engine/world.h"

namespace kv {

// The six objects of the pause menu, which stay deactivated until the battle is paused.
inline constexpr const char* kPauseMenuKinds[] = {
    "Obj_Pausebutton_Yenidenoyna", "Obj_Pausebutton_Anamenu", "Obj_ayartablosu_hizli",
    "Obj_hizlianahtar_muzik",      "Obj_hizlianahtar_ses",    "Obj_hizlianahtar_otodalga",
};

// Keeps an instance at the place of the view where it stands now (its create, by the camera).
void fixAtViewPlace(Instance& instance);

struct HudLook {
    const char* sprite = nullptr; // none: nothing is drawn
    double frame = 0;
    double xscale = 1;
};

// A screen-fixed picture of the HUD. It is drawn on the GUI layer at its place in the view, so it
// stays put while the view is dragged and stands over everything the map shows; HUD pieces cover
// each other in the order the camera creates them.
class ScreenPicture : public Instance {
  public:
    explicit ScreenPicture(HudLook look = {}) : look_(look) {}
    void create() override;
    void draw() override {}
    void drawGui() override;
    bool draws() const override { return look_.sprite != nullptr; }

  private:
    HudLook look_;
};

// The pause button: the battle starts running, with the pause menu closed.
class Obj_Button_Durdur : public ScreenPicture {
  public:
    Obj_Button_Durdur();
    void create() override;
};

// The end button of an endless run: gone at once in a mission level.
class Obj_Button_Onay : public ScreenPicture {
  public:
    Obj_Button_Onay();
    void create() override;
};

} // namespace kv
