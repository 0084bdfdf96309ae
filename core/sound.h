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

} // namespace kv
