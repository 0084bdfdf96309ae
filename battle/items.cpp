// The battle items' icons. See items.h.
#include "battle/items.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

namespace {

// The icon slots: makes the icons of the items in use.
class Obj_Ozelesyalar : public Instance {
  public:
    bool draws() const override { return false; }
};

} // namespace

void registerItems(Game& game) {
    game.kinds().add<Obj_Ozelesyalar>("Obj_Ozelesyalar");
}

} // namespace kv
