// The settings screen `Rm_Ayarlar` (room 7): six panels with their headings, nine on/off switches,
// the start countdown's cycler, three language buttons and the feedback button. Every control
// writes its one key of the settings file the moment it is tapped; the switches and the cycler
// read their key when they are made and afterwards show what they wrote. The switches follow the
// switch rule the pause menu's quick switches follow too (core/switch_rule.h). Where the pieces
// stand is data: menus/settings.txt.
#pragma once
#include "core/press_button.h"
#include "core/save_keys.h"
#include "core/strings.h"
#include "core/switch_rule.h"
#include "menus/main_menu.h"
#include <string>

namespace kv {

inline constexpr const char* kSettingsLayoutFile = "menus/settings.txt";

// A panel (`Obj_Ayartablosu_dil` ...): its picture and its heading, centred 200 px above its
// position on the picture's title band.
struct SettingsPanelParams {
    const char* sprite;
    const char* headingKey;
};

class SettingsPanel : public Instance {
  public:
    explicit SettingsPanel(SettingsPanelParams p) : params_(p) {}
    Texts texts;

    void create() override;
    void draw() override;

  private:
    SettingsPanelParams params_;
};

// A switch (`Obj_Anahtar_muzik` ...): its key, what a missing key counts as, its label, and what a
// tap does besides the write (`on` tells which way it turned).
struct SettingsSwitchParams {
    SettingsKey key;
    const char* fallback;
    const char* labelKey;
    double labelWidth; // the label's box, as wide as the switch's column allows
    void (*turned)(World& world, bool on);
};

class SettingsSwitch : public Instance {
  public:
    explicit SettingsSwitch(const SettingsSwitchParams* p) : params_(p) {}
    PressButton press; // `bas` is press.bas
    std::string durum; // "acik" or "kapali" as read and written; any other word leaves it inert
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  private:
    const SettingsSwitchParams* params_;
    SwitchPictures pictures_;
};

// The start countdown's cycler: "0", "5", "10" and "15" seconds, one frame each; a tap writes the
// next value and makes a fresh cycler in its place, which reads it. A stored value outside the
// four shows frame 0 and the value itself, and a tap changes nothing.
class Obj_Ayaranahtar_oyun_bzamani : public Instance {
  public:
    PressButton press; // `bas` is press.bas
    std::string durum; // the seconds as stored
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
};

// A language button (`Obj_Button_Dil_Tr`, `_En`, `_Rusca`): the language's own name on it in every
// language; a tap writes "Dil", sets `mevcutdil` and starts the room again at once, without the
// fader, so that every text of the screen comes in the new language.
struct LanguageParams {
    const char* name; // the label, the same in every language
    int language;     // 1 Turkish, 2 English, 3 Russian
};

class LanguageButton : public MenuButton {
  public:
    explicit LanguageButton(LanguageParams p);
    void draw() override;

  protected:
    void act() override;

  private:
    LanguageParams params_;
};

// `Obj_Buton_Geribildirim`: opens the feedback page (a setting, the same for every language); its
// hint stands 160 px above it.
class Obj_Buton_Geribildirim : public MenuButton {
  public:
    Obj_Buton_Geribildirim();
    void create() override;
    void draw() override;

  protected:
    void act() override;
};

} // namespace kv
