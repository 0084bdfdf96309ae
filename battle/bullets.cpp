// The bullets. See bullets.h.
#include "battle/bullets.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

void registerBullets(Game& /*game*/) {}

void Bullet::create() {}
void Bullet::step() {}

} // namespace kv
