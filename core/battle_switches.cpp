// The battle switches. See battle_switches.h.
#include "core/battle_switches.h"
#include "core/globals_names.h"
#include "core/save.h"

namespace kv {

namespace {

struct BattleSwitch {
    const char* key;      // in section "ayarlar" of the settings file
    const char* fallback; // what a missing key counts as
    GlobalName global;
};
// In the order they are read.
constexpr BattleSwitch kBattleSwitches[] = {
    {"Oyun_dusmancanbari", "acik", gl::ayarlar_oyun_dusmancanbari},
    {"Oyun_konsol", "acik", gl::ayarlar_oyun_konsol},
    {"Performans_gorselefektler", "acik", gl::ayarlar_performans_gorselefektler},
    {"Oyun_otodalga", "kapali", gl::ayarlar_otodalga},
};

} // namespace

void readBattleSwitches(World& world) {
    SettingsFile settings(world);
    for (const BattleSwitch& s : kBattleSwitches)
        world.globals()[s.global] = settings.switchOn(s.key, s.fallback) ? 1 : 0;
    settings.close();
}

} // namespace kv
