// The battle's pause: the pause button `Obj_Button_Durdur` freezes the whole battle (every instance
// deactivated) and opens the pause menu over the darker pause backdrop; a second tap resumes it.
// The pause menu holds the restart and main-menu buttons (each after a yes/no question) and the
// quick-settings panel with its three switches (music, sound, automatic waves), which write the
// settings file at once. In an endless run the HUD also holds the end button `Obj_Button_Onay`,
// which from wave 3 on ends the run after a question.
#pragma once
#include "battle/hud.h"
#include "core/press_button.h"
#include "core/save_keys.h"
#include "core/strings.h"
#include <string>

namespace kv {

// A piece of the pause menu: hidden (deactivated) until the battle is paused.
class PauseMenuPicture : public ScreenPicture {
  public:
    using ScreenPicture::ScreenPicture;
};

class Obj_Button_Durdur : public ScreenPicture {
  public:
    using ScreenPicture::ScreenPicture;
    int dondurma = 0; // 1 while the battle is paused
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;
    bool paused() const { return dondurma == 1; }

  private:
    void pause();
    void resume();

    PressButton button_;
    FontId font_ = -1;
    std::string pausedText_;
};

// Restart (`Obj_Pausebutton_Yenidenoyna`) and main menu (`Obj_Pausebutton_Anamenu`), each after its
// question.
class PauseMenuButton : public PauseMenuPicture {
  public:
    enum class Action { Restart, MainMenu };
    PauseMenuButton(HudLook look, Action action) : PauseMenuPicture(std::move(look)), action_(action) {}
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;

  private:
    void restart();
    void toMainMenu();

    Action action_;
    PressButton button_;
};

// The quick-settings panel `Obj_ayartablosu_hizli`: its picture and title.
class Obj_ayartablosu_hizli : public PauseMenuPicture {
  public:
    using PauseMenuPicture::PauseMenuPicture;
    Texts texts;

    void create() override;
    void drawGui() override;

  private:
    FontId font_ = -1;
    std::string title_;
};

// One switch family: which key of the settings it writes and what turning it off or on does.
struct QuickSwitchParams {
    const char* kind;
    SettingsKey key;   // a missing key counts as "acik"
    const char* label; // text key
    void (*turnedOff)(World&);
    void (*turnedOn)(World&);
};

// A quick switch (`Obj_hizlianahtar_muzik`, `_ses`, `_otodalga`). It knows "acik" and "kapali"
// only: a key holding anything else shows no switch and a tap on it does nothing.
class QuickSwitch : public PauseMenuPicture {
  public:
    QuickSwitch(HudLook look, const QuickSwitchParams* params)
        : PauseMenuPicture(std::move(look)), params_(params) {}
    std::string durum; // the switch's value as saved: "acik" or "kapali"
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;

  private:
    const QuickSwitchParams* params_;
    PressButton button_;
    SpriteId on_ = noSprite, off_ = noSprite;
    FontId font_ = -1;
    std::string label_;
};

// The quick switch's parameter set of a kind name, or null.
const QuickSwitchParams* quickSwitchParams(std::string_view kind);

// The end button of an endless run: gone at once in a mission level; shown and answering from
// wave 3 on.
class Obj_Button_Onay : public ScreenPicture {
  public:
    using ScreenPicture::ScreenPicture;
    Texts texts;

    void create() override;
    void step() override;
    void drawGui() override;

  private:
    bool offered() const;
    PressButton button_;
};

} // namespace kv
