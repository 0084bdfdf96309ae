// Stand-in until its kinds come.
#include "results/register.h"

namespace kv {

void registerEndScreen(Game& /*game*/) {}
void registerEndScreenRoom(Game& /*game*/) {}
} // namespace kv
