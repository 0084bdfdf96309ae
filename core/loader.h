// The start-up loader `Obj_Yukleyici` in `SRm_Loading`, the first room of every run.
#pragma once
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerLoaderKind(Game& game);

// Sets the save-file paths, brings up the sound controller and the fader, then either sends a
// first run to `SRm_ilkgiris` or prepares a normal start and hands over to `Rm_Profil`.
class Obj_Yukleyici : public Instance {
  public:
    double yuzde = 0; // start counter: 0.08 more on every step
    int yukleme = 0;  // 1 once the create handler has run to its end
    Texts texts;      // loaded only for the no-connection message

    void create() override;
    void step() override;
    void draw() override;
    void asyncAnswer(const AsyncAnswer& answer) override;

  private:
    void setSavePaths();
    bool ensureServiceObjects();
    void warnOfUnreadableSave();
    bool firstRun();
    void warnWithoutNetwork();
    void startSound();
    void readSoundSwitches();
    double progress() const;

    SpriteId logo_ = noSprite, bar_ = noSprite, fill_ = noSprite, spinner_ = noSprite;
};

} // namespace kv
