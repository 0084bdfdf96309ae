// The daily bonus on the profile board: once a UTC calendar day the claim button `Obj_B_bonusual`
// gives 10, 15 or 25 nuclear metal in turn, shows an interstitial and rebuilds the balance tables;
// a day without a claim breaks the run of days (not the turn of rewards). Its tab
// `Obj_B_gunlukbonus`, one of the board's four, makes the claim button and marks a prize waiting.
//
// The four keys in "Kullanici" of the progress file are plain text: "bunopow_bc" the date that began
// the current cycle of three ("d/m/yyyy", or "0"), "bunopow_sy" the step of the next claim ("0", "1",
// "2"), "bunopow_kg" the claims of the current run, "bunopow_sa" the day number of the last claim.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include "menus/profile.h"
#include <cstdint>
#include <string>

namespace kv {

class Obj_B_bonusual;

// `Obj_B_gunlukbonus`: makes the claim button (hidden until the tab is chosen); frame 1 while a prize
// waits.
class Obj_B_gunlukbonus : public BoardTab {
  public:
    Obj_B_gunlukbonus();
    void create() override;

  protected:
    void chosen() override;
};

// `Obj_B_bonusual`: reads the keys at creation (and starts a new run after a gap of two days or
// more); a release inside while today's prize waits claims it in one write of the progress file and
// replaces the button by a fresh one. A device date before the last claim's day is no gap and no
// new day: the prize stays taken until the clock passes that day again.
class Obj_B_bonusual : public Instance {
  public:
    int alindi = 0; // 1 when today's prize is taken
    // The keys' texts as read.
    std::string baslangic, sayac, kacincigun, sonalinan;
    std::int64_t gunceltarih = 0; // today's day number (UTC)
    std::string tarih;            // today's date, "d/m/yyyy"
    PressButton press;            // `bas` is press.bas
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  private:
    void readKeys();
    void claim();
};

} // namespace kv
