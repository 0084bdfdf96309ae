// The start-up loader `Obj_Yukleyici` in `SRm_Loading`, the first room of every run.
#pragma once

namespace kv {

class Game;
void registerLoaderKind(Game& game);

} // namespace kv
