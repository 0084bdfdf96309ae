// The room-change fader `Obj_odakontrol`: darkens the screen, changes the room, clears the
// overlay in the new room and replaces itself; guards the network while it fades.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerFaderKind(Game& game);
// A caller's request: `gec` = 1 and `istenilenoda` = room on the fader, as any caller would.
void requestRoom(World& world, int room);

} // namespace kv
