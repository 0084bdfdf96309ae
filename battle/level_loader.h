// The level loader room `Rm_Bolumyukleyici`: the short screen between a level card and its map.
// A title and a caption show "LOADING" with the mission and level numbers; `Obj_Nukleyici` reads the
// battle switches, takes one of each owned battle item from the progress file, preloads an ad and,
// from its 100th step on, asks the fader for the level's map room `istenilenharita`.
#pragma once
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

// The title: its picture and `bolumyukleyici_yukleniyor` centred on its position.
class Obj_Baslik_bolumyukleyici : public Instance {
  public:
    Texts texts;
    void create() override;
    void draw() override;
};

// The caption: its picture and "MISSION: m SECTION: l" (in the current language) centred on it.
class Obj_Gost_bolumyukleyici : public Instance {
  public:
    Texts texts;
    void create() override;
    void draw() override;
    // The caption's text from `gidilengorev` and `gidilenbolum`.
    std::string caption() const;
};

// The loader itself; its picture turns one frame a step.
class Obj_Nukleyici : public Instance {
  public:
    int yuklemeyuzdesi = 0; // steps since creation

    void create() override;
    void step() override;

  private:
    void startLoadingSound();
    void readBattleSwitches();
    void takeItems();
};

} // namespace kv
