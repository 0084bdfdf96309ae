// The unit menu: its five buttons, the taps that open and close it, the actions and the drawing
// while it is open. See unit_menu.h and units.h.
#include "battle/unit_menu.h"
#include "battle/register.h"
#include "battle/units.h"
#include "core/game.h"

namespace kv {

void registerUnitMenu(Game& /*game*/) {}

void Unit::createMenuButtons() {}
void Unit::carryOutEngineSwitch() {}
void Unit::carryOutSale() {}
void Unit::carryOutUpgrade() {}
void Unit::carryOutReinforcement() {}
void Unit::setClearNowOpacity() {}
void Unit::carryOutClearNow() {}
void Unit::handleTapsAndMenu() {}
void Unit::closeMenu() {}
void Unit::drawMenu() {}

void UnitMenuButton::create() {}
void UnitMenuButton::alarm(int /*n*/) {}
void UnitMenuButton::step() {}
void UnitMenuButton::globalRelease() {}
void UnitMenuButton::drawGui() {}

} // namespace kv
