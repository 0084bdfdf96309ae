// The four unit kinds and the ground mark. See units.h.
#include "battle/units.h"
#include "battle/register.h"
#include "core/game.h"

namespace kv {

void registerUnits(Game& /*game*/) {}

void Unit::create() {}
void Unit::alarm(int /*n*/) {}

// The order of a unit's step (the menu's parts come from unit_menu.cpp):
//  1. firing (deployed, not a wreck, engine on), or the request to turn into a wreck;
//  2. carryOutEngineSwitch(); 3. following the finger while being placed; 4. carryOutSale() (the
//  unit may be gone after it); 5. carryOutUpgrade(); 6. carryOutReinforcement(); 7. turning into a
//  wreck; 8. while a wreck: setClearNowOpacity(), then the self-clearing; 9. carryOutClearNow()
//  (the unit may be gone after it); 10. handleTapsAndMenu().
void Unit::step() {}
void Unit::globalRelease() {}
void Unit::draw() {}
void Unit::burstEffect(UnitParticle /*particle*/, int /*count*/) {}
void Unit::removeWithButtons() {
    destroy();
}

void Obj_Deformite::create() {}
void Obj_Deformite::step() {}
void Obj_Deformite::draw() {}

} // namespace kv
