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
    const char* key;
    double value;
};

// Writes every key of the group when its test key is missing.
void seedGroup(ProgressFile& progress, const char* section, const char* testKey,
               std::initializer_list<Seed> keys) {
    if (progress.has(section, testKey)) return;
    for (const Seed& s : keys) progress.setNumber(section, s.key, s.value);
}

// Writes each key by itself when it is missing.
void seedEach(ProgressFile& progress, const char* section, std::initializer_list<Seed> keys) {
    for (const Seed& s : keys)
        if (!progress.has(section, s.key)) progress.setNumber(section, s.key, s.value);
}

void chooseLanguageByRegion(World& world) {
    const bool turkish = world.services().device && world.services().device->region() == "TR";
    SettingsFile settings(world);
    settings.setText("ayarlar", "Dil", turkish ? "1" : "2");
    settings.close();
    world.globals()[gl::mevcutdil] = turkish ? 1 : 2;
}

void seedProgress(World& world) {
    ProgressFile p(world);
    seedGroup(p, "Kullanici", "NSteel", {{"NSteel", 50}});
    seedGroup(p, "Kullanici", "agrar", {{"agrar", 1}});
    seedGroup(p, "Kullanici", "lollucal1", {{"lollucal1", 10}, {"lollucal2", 100}, {"lollubarspd", 1}});
    if (!p.has("Kullanici", "bunopow_sy"))
        for (const char* key : {"bunopow_bc", "bunopow_sy", "bunopow_kg", "bunopow_sa"})
            p.setPlain("Kullanici", key, "0");
    seedEach(p, "vovins", {{"vovin1", 5}, {"vovin2", 5}, {"vovin3", 5}});
    seedEach(p, "vovins", {{"vovin1win", 1}, {"vovin2win", 1}, {"vovin3win", 1}});
    seedGroup(p, "Kullanici", "Allinpow", {{"Allinpow", 0}});
    seedEach(p, "Glosels", {{"Ngm", 0}, {"Nch", 0}, {"Ltk", 0}, {"Mshir", 0}, {"Bidy", 0}});
    seedEach(p, "Grolls", {{"Grollinas1", 1}, {"Grollinas2", 0}, {"Grollinas3", 0}, {"Grollinas4", 0}});
    seedEach(
        p, "Grolls",
        {{"Grollinpow0", 0}, {"Grollinpow1", 0}, {"Grollinpow2", 0}, {"Grollinpow3", 0}, {"Grollinpow4", 0}});
    seedEach(p, "Straiech", {{"G0_1", 1}, {"G0_2", 0}});
    seedEach(p, "Halloens", {{"As_1", 1}, {"As_2", 0}});
    seedEach(p, "Claracoll", {{"G2_1", 1}, {"G2_2", 0}});
    seedEach(p, "Clarkoalwp", {{"G3_1", 1}, {"G3_2", 0}});
    seedEach(p, "Mzitats",
             {{"mzi-ehgd", 0},
              {"mzi-hm", 0},
              {"mzi-kogs", 0},
              {"mzi-ta", 0},
              {"mzi-ky", 0},
              {"mzi-hnm", 0},
              {"mzi-os", 0},
              {"mzi-mangoal", 0}});
    p.close();
}

void seedSettings(World& world) {
    struct SettingSeed {
        const char* key;
        const char* value;
    };
    static constexpr SettingSeed kSeeds[] = {
        {"Muzik", "acik"},
        {"Ses", "acik"},
        {"Oyun_dusmancanbari", "acik"},
        {"Oyun_konsol", "acik"},
        {"Oyun_otodalga", "kapali"},
        {"Oyun_bzamani", "10"},
        {"Performans_gorselefektler", "acik"},
        {"Bildirimler_onemli", "acik"},
        {"Bildirimler_diger", "acik"},
    };
    SettingsFile settings(world);
    for (const SettingSeed& s : kSeeds)
        if (!settings.has("ayarlar", s.key)) settings.setText("ayarlar", s.key, s.value);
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
