// The reader of the saved player level. See player_level.h.
#include "core/player_level.h"

namespace kv {

PlayerLevel readPlayerLevel(const ProgressFile& progress) {
    PlayerLevel p;
    p.agrar = progress.number(save::agrar, 0);
    p.lollucal1 = progress.number(save::lollucal1, 0);
    p.lollucal2 = progress.number(save::lollucal2, 100);
    p.lollubarspd = progress.number(save::lollubarspd, 1);
    return p;
}

PlayerLevel readPlayerLevel(World& world) {
    ProgressFile progress(world);
    const PlayerLevel p = readPlayerLevel(progress);
    progress.close();
    return p;
}

} // namespace kv
