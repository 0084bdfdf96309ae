// The five battle items as the battle shows them: the icon slots `Obj_Ozelesyalar`, the ignition
// key `Obj_Esya_Kontak` (a tap switches every unit's engine), the magnet `Obj_Miknatis` (it pulls
// the loot in after a kill) and the three icons that only show that their item is in use.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;
void registerItems(Game& game);

} // namespace kv
