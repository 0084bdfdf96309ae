// The main menu `Rm_Profil` (room 2) and the pieces every menu screen shares: the five tabs of the
// menu bar, the two header pieces, the emblem `Obj_korvane`, the back button to the main menu and
// the back-key handler `Obj_Button_Cikis` (made by core's createMenuScreenPieces from its list),
// and the main menu's own buttons: settings, the two ways to the training camp and support. The
// profile on the main menu is menus/profile.h.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;

// Where the main menu's own buttons stand (1920 x 1080).
inline constexpr double kSettingsButtonX = 110, kSettingsButtonY = 985;
inline constexpr double kGuideButtonX = 260, kGuideButtonY = 985;
inline constexpr double kTrainingButtonX = 1330, kTrainingButtonY = 990;
inline constexpr double kSupportButtonX = 1700, kSupportButtonY = 990;

// A tab of the menu bar: a press button that asks the fader for its room (also the current one),
// shown in frame 1 and fully opaque in its room, in frame 0 at half opacity elsewhere.
struct TabParams {
    const char* labelKey;
    int room; // asked for, and the room in which the tab is marked
};

class MenuTab : public Instance {
  public:
    explicit MenuTab(TabParams p) : params_(p) {}
    PressButton press; // `bas` is press.bas
    int odada = 0;     // 1 while the current room is the tab's
    double alpha = 1;  // the opacity of the next drawing
    Texts texts;       // `dil` is texts.dil

    void create() override;
    void step() override;
    void draw() override;
    const TabParams& params() const { return params_; }

  private:
    TabParams params_;
    double drawnAlpha_ = 1; // the opacity of this frame's drawing
};

// `Obj_P_header` and `Obj_B_Baslik`: screen-fixed pictures of the header band; no touch.
class HeaderPiece : public Instance {
  public:
    HeaderPiece(const char* spriteName, double depth) : spriteName_(spriteName), depth_(depth) {}
    void create() override;

  private:
    const char* spriteName_;
    double depth_;
};

// `Obj_korvane`: screen-fixed; reads the total stars and the metal balance at creation into
// `toplamyildiz` and `nukleermetal`, and shows by room the stars, the metal, the emblem with the
// nickname, or the emblem alone.
class Obj_korvane : public Instance {
  public:
    void create() override;
    void draw() override;

  private:
    void drawFigure(SpriteId icon, const std::string& text);
    void drawNickname();
};

// A press button of the menus drawn at its press scale, with an optional white label centred on
// it that does not shrink with the press.
struct MenuButtonLook {
    const char* spriteName;
    double imageSpeed = 0;
    const char* labelKey = nullptr;
    bool pressScaleDrawn = true; // false: always drawn at scale 1
    bool screenFixed = false;
};

class MenuButton : public Instance {
  public:
    PressButton press; // `bas` is press.bas
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  protected:
    explicit MenuButton(MenuButtonLook look) : look_(look) {}
    virtual void act() = 0;

  private:
    MenuButtonLook look_;
};

// `Obj_Button_Ayarlar`, `Obj_Button_viki`, `B_egitimkampi`, `Obj_Button_Geri_Profil`: released
// inside, they ask the fader for their room.
class RoomButton : public MenuButton {
  public:
    RoomButton(MenuButtonLook look, int room) : MenuButton(look), room_(room) {}
    int room() const { return room_; }

  protected:
    void act() override;

  private:
    int room_;
};

// `B_destekol`: asks whether the player will support the game; yes opens the store page, no
// thanks them.
class B_destekol : public MenuButton {
  public:
    B_destekol();

  protected:
    void act() override;
};

// `Obj_Button_Cikis`: on the release of the back key, asks whether to close the game; yes ends it,
// no goes straight (without the fader) to the main menu, which starts anew.
class Obj_Button_Cikis : public Instance {
  public:
    Texts texts;
    void create() override;
    void keyRelease(Key key) override;
    bool draws() const override { return false; }
};

} // namespace kv
