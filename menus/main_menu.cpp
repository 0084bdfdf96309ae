// Stand-in until its kinds come.
#include "menus/register.h"

namespace kv {

void registerMainMenu(Game& /*game*/) {}
void registerMainMenuRoom(Game& /*game*/) {}

} // namespace kv
