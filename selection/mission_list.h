// The mission list `Rm_Gorevler` (room 3): the four missions as panels side by side in a room wider
// than the view, a camera that slides to mission 1 on entry and is dragged sideways by the finger,
// and an entry button under each panel that opens the mission's card room. Missions 2 and 3 are
// locked by the saved total of stars; the training panel hides once 20 stars were earned in it.
// The panels read the progress file once, when the room starts; nothing here writes a file.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "core/view_drag.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;

// `Obj_Kamera_Gorev`: slides the view to panel 1 until the first touch, then keeps the touched
// room point under the finger. The background layer stays still on the screen.
class Obj_Kamera_Gorev : public Instance {
  public:
    ViewDrag drag;                                // `drag_x`, `drag_y` are drag.drag_x, drag.drag_y
    int takip = 1;                                // the slide to mission 1 still runs
    double kisitlama = 1;                         // left limit of the view while dragging
    std::string takipobjesi = "Obj_Panel_gorev1"; // the kind the slide goes to

    void create() override;
    void step() override;
    bool draws() const override { return false; }

  private:
    void slide();
    void follow();
};

// What the four panels share: the texts, the entry request, the star total.
class MissionPanel : public Instance {
  public:
    struct Params {
        int mission;          // 0 (training) to 3
        const char* picture;  // the open panel's picture
        int room;             // the card room it opens
        double gerekliyildiz; // the total of stars that opens it; 0: never locked
        bool showsStars;      // panels 1 to 3
    };
    explicit MissionPanel(Params p) : params_(p) {}

    int islem = 0;         // entering the mission was asked for
    std::string yildiz;    // the mission's star total as read
    double maxyildiz = 96; // shown after the star total
    int kilit = 0;         // 1 while the mission is locked
    double gerekliyildiz = 0;

    const Params& params() const { return params_; }

    void create() override;
    void step() override;
    void draw() override;

  protected:
    Texts texts;

  private:
    void drawOpen();
    void drawLocked();
    void drawInBand(FontId font, double dy1, double dy2, const std::string& text);
    void drawStarTotal();

    Params params_;
    FontId titleFont_ = -1, textFont_ = -1;
};

// `Obj_B_gorevgiris0` to `Obj_B_gorevgiris3`: a press button under its panel; released inside, it
// sets the panel's `islem` (for panels 2 and 3 only while the panel is open). Its label is
// "Enter mission", "Join Training", or the stars needed while its panel is locked.
class MissionEntryButton : public Instance {
  public:
    explicit MissionEntryButton(int mission) : mission_(mission) {}

    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
    void draw() override;

  private:
    MissionPanel* panel() const; // the first active panel of its mission, or null
    std::string label() const;

    int mission_;
    Texts texts_;
    FontId font_ = -1;
};

// `Obj_B_gorevgidis0`: a kind without behaviour; the training panel deactivates it when it hides.
class Obj_B_gorevgidis0 : public Instance {
  public:
    bool draws() const override { return false; }
};

void registerMissionList(Game& game);     // the kinds
void registerMissionListRoom(Game& game); // room 3

} // namespace kv
