// The profile on the main menu: the board `Obj_P_profil` with its four panels (message centre,
// inventory, daily bonus, statistics) and the tabs that choose them, the player card
// `Obj_P_profil2` (level, experience bar, rank, nickname) and the leaderboards button
// `Obj_B_liderler`. All of it only reads the progress file; the daily bonus's tab and claim button
// are in daily_bonus.h.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include <string>
#include <vector>

namespace kv {

// The words of the board's panels, as the tabs write them into `istenilen`.
inline constexpr const char* kPanelMesajlar = "panel_mesajlar";
inline constexpr const char* kPanelEnvanter = "panel_envanter";
inline constexpr const char* kPanelGunlukbonus = "panel_gunlukbonus";
inline constexpr const char* kPanelIstatistikler = "panel_istatistikler";

// `Obj_P_profil`: shows the panel that the tabs ask for; while the inventory is chosen it reads the
// metal and the powers' uses and levels again on every frame.
class Obj_P_profil : public Instance {
  public:
    std::string istenilen; // the panel asked for; "" until the first tap on a tab
    int panel_mesajlar = 1, panel_envanter = 0, panel_gunlukbonus = 0, panel_istatistikler = 0;
    int verireload = 0; // 1: read the inventory again in the next step
    // The inventory: uses and levels of the special unit, the lightning and the nuclear attack, as
    // decoded texts ("0" when missing); the metal goes into the global `nukleermetal`.
    std::string vovin1, vovin1win, vovin2, vovin2win, vovin3, vovin3win;
    std::string metin_mesajlar;   // the message centre's eight lines
    std::string metin_istatistik; // the six statistics lines, joined by "#"
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  private:
    void readInventory();
    void drawTitle(const char* key, const char* lineKey = nullptr);
    void drawMessages();
    void drawInventory();
    void drawStatistics();
};

// A tab of the board: a press button drawn with its own picture at the press scale; released
// inside, it asks every board for its panel and hides the daily bonus's claim button.
struct BoardTabParams {
    const char* panel;
    const char* spriteName;
};

class BoardTab : public Instance {
  public:
    explicit BoardTab(BoardTabParams p) : params_(p) {}
    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
    void draw() override;

  protected:
    // What choosing the tab does besides asking for the panel.
    virtual void chosen();

  private:
    BoardTabParams params_;
};

// `Obj_P_profil2`: the saved level and experience, read at creation; the bar fills from empty at
// the saved speed up to the share of the need that the experience makes.
class Obj_P_profil2 : public Instance {
  public:
    double agrar = 0, lollucal1 = 0, lollucal2 = 100, lollubarspd = 1;
    double xp_lvicinkalan = 0; // experience left: needed - experience
    std::string mrutbe;        // the rank title's key
    double deger_sekil = 0;    // the fill shown, in percent
    double deger_gosterge = 0; // the fill it moves to
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
};

// The rank title's key for a player level (a level below 1, only in a damaged file, gives the first).
const char* rankKey(double level);

// `Obj_B_liderler`: logs in when needed, asks for the first 100 entries of the endless mode's
// enemies board and opens the games service's leaderboard view.
class Obj_B_liderler : public MenuButton {
  public:
    Obj_B_liderler();

  protected:
    void act() override;
};

// The main menu's profile pieces in their creation order, at their places.
std::vector<Placement> profilePieces(KindTable& kinds);

} // namespace kv
