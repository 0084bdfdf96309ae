// The pieces every menu screen shows. See menu_screen.h.
#include "core/menu_screen.h"

namespace kv {

void createMenuScreenPieces(World& /*world*/) {}

} // namespace kv
