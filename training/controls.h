// The training camp's two controls on the field: the training pad `Obj_Cpad_Egitim` (stage 2),
// whose press asks the stage script for the training unit, and the wave button
// `Obj_Buton_Egitimdalga` (stage 4), whose release starts the training wave once.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerTrainingControls(Game& game);

class Obj_Cpad_Egitim : public Instance {
  public:
    void create() override;
    void globalPress() override;
    void draw() override;

  private:
    SpriteId pad_ = noSprite, unitLook_ = noSprite;
    Kind unitKind_;
};

class Obj_Buton_Egitimdalga : public Instance {
  public:
    PressButton press; // `bas` is press.bas

    void create() override;
    void step() override;
    void draw() override;

  private:
    Texts texts_;
    std::string label_;
    FontId font_ = -1;
};

} // namespace kv
