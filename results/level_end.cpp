// Stand-in until its kinds come.
#include "results/register.h"

namespace kv {

void registerLevelEnd(Game& /*game*/) {}
} // namespace kv
