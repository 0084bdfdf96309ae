// Stand-in until its kinds come.
#include "results/register.h"

namespace kv {

void registerExperience(Game& /*game*/) {}
} // namespace kv
