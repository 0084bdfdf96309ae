// The sound controller `Obj_Seskontrol` and the sound table: every sound of the game is played
// through it, on request, while the matching switch is on.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerSoundKind(Game& game);
// A caller's request: `ver` = 1 and `istek` = number on the controller.
void requestSound(World& world, int number);
// Asks the controller to read the music and sound switches again (`ayaroku` = 1).
void rereadSoundSwitches(World& world);
bool isMusicNumber(int number);
// The handled numbers that are not music (0 to 23 without 7, 11, 12, 18 and 23).
bool isEffectNumber(int number);

// One slot: a later request replaces a pending one. A request waits while its switch is off.
class Obj_Seskontrol : public Instance {
  public:
    int ver = 0;     // 1 while a request is pending
    int istek = 0;   // the pending request's sound number
    int ayaroku = 0; // 1 asks for a re-read of the switches

    void create() override;
    void step() override;
    bool draws() const override { return false; }

  private:
    void playPending();
    void readSwitches();
};

} // namespace kv
