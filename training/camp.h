// The training camp `Rm_Egitimkampi` (room 8) and its stage script `Obj_Egitimkampi`: fourteen
// stages (training/stages.txt), each a text box with its pictures and pointers, advanced by a tap
// or by a training piece's signal after the box has slid out; at the last stage a tap writes the
// first-run marker and asks the fader for the loader.
#pragma once
#include "core/strings.h"
#include "engine/world.h"
#include "training/stages.h"
#include <memory>
#include <vector>

namespace kv {

class Game;
void registerCamp(Game& game);
void registerCampRoom(Game& game);

// The zone of stage 2, where the training unit must be placed (a unit counts as in it when its
// position lies strictly inside).
constexpr double kZoneLeft = 150, kZoneTop = 340, kZoneRight = 500, kZoneBottom = 430;
inline bool inDeployZone(double x, double y) {
    return x > kZoneLeft && x < kZoneRight && y > kZoneTop && y < kZoneBottom;
}

class Obj_Egitimkampi : public Instance {
  public:
    explicit Obj_Egitimkampi(std::shared_ptr<const std::vector<Stage>> stages) : stages_(std::move(stages)) {}

    // The box is the controller itself: its position, opacity (`image_alpha`) and scale
    // (`image_xscale`); its animation frame runs the pointers and the deploy animation.
    int asama = 1;           // the stage, 1 to 14
    int asamagecisi = 0;     // 1: slide the box out and go on to the next stage
    int bas = 0;             // a press is held (the tap handling)
    Kind istenilenbirim;     // the unit kind the training pad asks for
    int unitCreated = 0;     // the unit was made for placement (once a visit)
    int konuslandirildi = 0; // the training unit has been placed
    int sondalgabaslat = 0;  // start the training wave
    int ikincitur = 0;       // the wave's first enemy has been killed

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;

    const Stage& stage() const;

  private:
    void handleTaps();
    void endCamp();
    void slideOut();
    void enterStage(const Stage& s);
    void makeUnitForPlacement();
    void releaseEnemy();

    void drawBox(const Stage& s);
    void drawTexts(const Stage& s, const TextBox& face);
    void drawMarks(const Stage& s);
    void drawPointer(SpriteId pointer, double px, double py);

    std::shared_ptr<const std::vector<Stage>> stages_;
    Texts texts_;
    FontId titleFont_ = -1, bodyFont_ = -1;
    SpriteId dikey_ = noSprite, yatay_ = noSprite;
    std::vector<SpriteId> panels_;                // by stage
    std::vector<std::vector<SpriteId>> pictures_; // by stage, in the order of its pictures
    Kind enemyKind_, padKind_, waveButtonKind_;
};

// The camp's controller in the room, or null.
Obj_Egitimkampi* trainingCamp(World& world);

} // namespace kv
