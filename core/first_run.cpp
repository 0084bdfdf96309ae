// The first run. Everything happens in the create handler of `Obj_ilkgiris`, in this order:
// language by region, the texts, the progress seeds, the settings seeds, the welcome
// notification, and straight on to the training camp. Seeding only ever adds missing keys; only
// "Dil" is written again every time.
#include "core/first_run.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include <initializer_list>

namespace kv {

namespace {

constexpr std::int64_t kWelcomeDelaySeconds = 5000;

struct Seed {
    ProgressKey key;
    double value;
};

// Writes every key of the group when its test key is missing.
void seedGroup(ProgressFile& progress, ProgressKey testKey, std::initializer_list<Seed> keys) {
    if (progress.has(testKey)) return;
    for (const Seed& s : keys) progress.setNumber(s.key, s.value);
}

// Writes each key by itself when it is missing.
void seedEach(ProgressFile& progress, std::initializer_list<Seed> keys) {
    for (const Seed& s : keys)
        if (!progress.has(s.key)) progress.setNumber(s.key, s.value);
}

void chooseLanguageByRegion(World& world) {
    const bool turkish = world.services().device && world.services().device->region() == "TR";
    SettingsFile settings(world);
    settings.setText(save::Dil, turkish ? "1" : "2");
    settings.close();
    world.globals()[gl::mevcutdil] = turkish ? 1 : 2;
}

void seedProgress(World& world) {
    ProgressFile p(world);
    seedGroup(p, save::NSteel, {{save::NSteel, 50}});
    seedGroup(p, save::agrar, {{save::agrar, 1}});
    seedGroup(p, save::lollucal1, {{save::lollucal1, 10}, {save::lollucal2, 100}, {save::lollubarspd, 1}});
    if (!p.has(save::bunopow_sy))
        for (const ProgressKey& key : save::kDailyBonus) p.setPlain(key, "0");
    for (const save::PowerKeys& power : save::kPowers) seedEach(p, {{power.uses, 5}});
    for (const save::PowerKeys& power : save::kPowers) seedEach(p, {{power.level, 1}});
    seedGroup(p, save::Allinpow, {{save::Allinpow, 0}});
    for (const ProgressKey& item : save::kItems) seedEach(p, {{item, 0}});
    seedEach(p, {{save::Grollinas1, 1}, {save::Grollinas2, 0}, {save::Grollinas3, 0}, {save::Grollinas4, 0}});
    for (const ProgressKey& total : save::kStarTotals) seedEach(p, {{total, 0}});
    for (const save::OpeningLevels& mission : save::kOpeningLevels)
        seedEach(p, {{mission.first, 1}, {mission.second, 0}});
    seedEach(p, {{save::mzi_ehgd, 0},
                 {save::mzi_hm, 0},
                 {save::mzi_kogs, 0},
                 {save::mzi_ta, 0},
                 {save::mzi_ky, 0},
                 {save::mzi_hnm, 0},
                 {save::mzi_os, 0},
                 {save::mzi_mangoal, 0}});
    p.close();
}

void seedSettings(World& world) {
    struct SettingSeed {
        SettingsKey key;
        const char* value;
    };
    static constexpr SettingSeed kSeeds[] = {
        {save::Muzik, "acik"},
        {save::Ses, "acik"},
        {save::Oyun_dusmancanbari, "acik"},
        {save::Oyun_konsol, "acik"},
        {save::Oyun_otodalga, "kapali"},
        {save::Oyun_bzamani, "10"},
        {save::Performans_gorselefektler, "acik"},
        {save::Bildirimler_onemli, "acik"},
        {save::Bildirimler_diger, "acik"},
    };
    SettingsFile settings(world);
    for (const SettingSeed& s : kSeeds)
        if (!settings.has(s.key)) settings.setText(s.key, s.value);
    settings.close();
}

// The notification switches are not consulted: the welcome goes out on every first run.
void scheduleWelcome(World& world, const Texts& texts) {
    Services& services = world.services();
    if (!services.notifications || !services.clock) return;
    services.notifications->schedule(services.clock->nowUtcSeconds() + kWelcomeDelaySeconds, "Korvane ",
                                     texts["bildirim_hosgeldin"], "welcome");
}

} // namespace

void Obj_ilkgiris::create() {
    chooseLanguageByRegion(world());
    texts.load(world());
    seedProgress(world());
    seedSettings(world());
    scheduleWelcome(world(), texts);
    world().gotoRoom(room::Rm_Egitimkampi);
}

void registerFirstRunKind(Game& game) {
    game.kinds().add<Obj_ilkgiris>("Obj_ilkgiris");
}

} // namespace kv
