// The battle switches. See battle_switches.h.
#include "core/battle_switches.h"
#include "core/globals_names.h"
#include "core/save.h"

namespace kv {

namespace {

struct BattleSwitch {
    SettingsKey key;
    const char* fallback; // what a missing key counts as
    GlobalName global;
};
// In the order they are read.
constexpr BattleSwitch kBattleSwitches[] = {
    {save::Oyun_dusmancanbari, "acik", gl::ayarlar_oyun_dusmancanbari},
    {save::Oyun_konsol, "acik", gl::ayarlar_oyun_konsol},
    {save::Performans_gorselefektler, "acik", gl::ayarlar_performans_gorselefektler},
    {save::Oyun_otodalga, "kapali", gl::ayarlar_otodalga},
};

} // namespace

void readBattleSwitches(World& world) {
    SettingsFile settings(world);
    for (const BattleSwitch& s : kBattleSwitches)
        world.globals()[s.global] = settings.switchOn(s.key, s.fallback) ? 1 : 0;
    settings.close();
}

} // namespace kv
