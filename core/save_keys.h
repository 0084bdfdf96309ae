// The declared sections and keys of the two save files: the one place that spells them. Game code
// opens a file (core/save.h) and names what it reads or writes through these
// (`progress.number(save::NSteel, 0)`, `settings.switchOn(save::Muzik, "acik")`), so a misspelt
// key does not compile; scripts/check-save-keys.sh keeps quoted key and section names out of the
// game folders. A new key gets its line here, under its section; a numbered family gets a helper.
//
// Keys whose names the level table gives (the level states and a mission's star total, carried by
// the level rows and the globals the level cards set) are made by the helpers at the end, from the
// texts as they stand.
#pragma once
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// A key of the settings file: its section and its name.
struct SettingsKey {
    std::string_view section;
    std::string_view name;
};

// A key of the progress file: its section and its name.
struct ProgressKey {
    std::string_view section;
    std::string_view name;
};

namespace save {

// ---- the settings file ----

inline constexpr std::string_view ayarlar = "ayarlar"; // the settings
inline constexpr std::string_view Sistem = "Sistem";   // the first-run marker

inline constexpr SettingsKey Dil{ayarlar, "Dil"}; // "1" Turkish, "2" English, "3" Russian
inline constexpr SettingsKey Muzik{ayarlar, "Muzik"};
inline constexpr SettingsKey Ses{ayarlar, "Ses"};
inline constexpr SettingsKey Oyun_dusmancanbari{ayarlar, "Oyun_dusmancanbari"};
inline constexpr SettingsKey Oyun_konsol{ayarlar, "Oyun_konsol"};
inline constexpr SettingsKey Oyun_otodalga{ayarlar, "Oyun_otodalga"};
inline constexpr SettingsKey Oyun_bzamani{ayarlar, "Oyun_bzamani"}; // seconds of the start countdown
inline constexpr SettingsKey Performans_gorselefektler{ayarlar, "Performans_gorselefektler"};
inline constexpr SettingsKey Performans_titresim{ayarlar, "Performans_titresim"};
inline constexpr SettingsKey Bildirimler_onemli{ayarlar, "Bildirimler_onemli"};
inline constexpr SettingsKey Bildirimler_diger{ayarlar, "Bildirimler_diger"};

inline constexpr SettingsKey ilkgiris{Sistem, "ilkgiris"}; // only its presence counts

// ---- the progress file: the player ----

inline constexpr std::string_view Kullanici = "Kullanici";

inline constexpr ProgressKey NSteel{Kullanici, "NSteel"}; // the nuclear metal balance
// The player level and experience.
inline constexpr ProgressKey agrar{Kullanici, "agrar"};
inline constexpr ProgressKey lollucal1{Kullanici, "lollucal1"};
inline constexpr ProgressKey lollucal2{Kullanici, "lollucal2"};
inline constexpr ProgressKey lollubarspd{Kullanici, "lollubarspd"};
inline constexpr ProgressKey Allinpow{Kullanici, "Allinpow"}; // the stars of missions 1 to 3
// The daily bonus: plain text, not the number codec.
inline constexpr ProgressKey bunopow_bc{Kullanici, "bunopow_bc"};
inline constexpr ProgressKey bunopow_sy{Kullanici, "bunopow_sy"};
inline constexpr ProgressKey bunopow_kg{Kullanici, "bunopow_kg"};
inline constexpr ProgressKey bunopow_sa{Kullanici, "bunopow_sa"};
inline constexpr ProgressKey kDailyBonus[] = {bunopow_bc, bunopow_sy, bunopow_kg, bunopow_sa};

// ---- the powers: uses left and level of each ----

inline constexpr std::string_view vovins = "vovins";

struct PowerKeys {
    ProgressKey uses;
    ProgressKey level;
};
// Power 1 the special unit, 2 the lightning, 3 the nuclear attack.
inline constexpr PowerKeys kPowers[] = {
    {{vovins, "vovin1"}, {vovins, "vovin1win"}},
    {{vovins, "vovin2"}, {vovins, "vovin2win"}},
    {{vovins, "vovin3"}, {vovins, "vovin3win"}},
};
inline const PowerKeys& power(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kPowers))) throw std::out_of_range("no such power");
    return kPowers[number - 1];
}

// ---- the items: battles left of each ----

inline constexpr std::string_view Glosels = "Glosels";

inline constexpr ProgressKey Ngm{Glosels, "Ngm"};     // the magnet
inline constexpr ProgressKey Nch{Glosels, "Nch"};     // the lucky charm
inline constexpr ProgressKey Ltk{Glosels, "Ltk"};     // the ignition key
inline constexpr ProgressKey Mshir{Glosels, "Mshir"}; // the steel vest
inline constexpr ProgressKey Bidy{Glosels, "Bidy"};   // the fuel canister
inline constexpr ProgressKey kItems[] = {Ngm, Nch, Ltk, Mshir, Bidy};

// Item 1 the magnet .. 5 the fuel canister, in the order above.
inline ProgressKey item(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kItems))) throw std::out_of_range("no such item");
    return kItems[number - 1];
}

// ---- the star totals ----

inline constexpr std::string_view Grolls = "Grolls";

// The stars of missions 0 to 3; the fifth belongs to no mission and stays 0.
inline constexpr ProgressKey kStarTotals[] = {
    {Grolls, "Grollinpow0"}, {Grolls, "Grollinpow1"}, {Grolls, "Grollinpow2"},
    {Grolls, "Grollinpow3"}, {Grolls, "Grollinpow4"},
};

inline ProgressKey starTotal(int number) {
    if (number < 0 || number >= static_cast<int>(std::size(kStarTotals)))
        throw std::out_of_range("no such star total");
    return kStarTotals[number];
}

// Written by the first run only; read by nothing.
inline constexpr ProgressKey Grollinas1{Grolls, "Grollinas1"};
inline constexpr ProgressKey Grollinas2{Grolls, "Grollinas2"};
inline constexpr ProgressKey Grollinas3{Grolls, "Grollinas3"};
inline constexpr ProgressKey Grollinas4{Grolls, "Grollinas4"};

// ---- the all-time statistics ----

inline constexpr std::string_view Mzitats = "Mzitats";

inline constexpr ProgressKey mzi_ehgd{Mzitats, "mzi-ehgd"};       // enemies killed
inline constexpr ProgressKey mzi_hm{Mzitats, "mzi-hm"};           // ammunition spent
inline constexpr ProgressKey mzi_kogs{Mzitats, "mzi-kogs"};       // special powers used
inline constexpr ProgressKey mzi_ta{Mzitats, "mzi-ta"};           // gold collected
inline constexpr ProgressKey mzi_ky{Mzitats, "mzi-ky"};           // stars earned
inline constexpr ProgressKey mzi_hnm{Mzitats, "mzi-hnm"};         // written by the first run only
inline constexpr ProgressKey mzi_os{Mzitats, "mzi-os"};           // battles played
inline constexpr ProgressKey mzi_mangoal{Mzitats, "mzi-mangoal"}; // gold gathered by the magnet

// ---- the level states, one section per mission ----

inline constexpr std::string_view Straiech = "Straiech";     // mission 0, the training
inline constexpr std::string_view Halloens = "Halloens";     // mission 1
inline constexpr std::string_view Claracoll = "Claracoll";   // mission 2
inline constexpr std::string_view Clarkoalwp = "Clarkoalwp"; // mission 3

// The first two levels of each mission (0 to 3): the ones the first run writes.
struct OpeningLevels {
    ProgressKey first;
    ProgressKey second;
};
inline constexpr OpeningLevels kOpeningLevels[] = {
    {{Straiech, "G0_1"}, {Straiech, "G0_2"}},
    {{Halloens, "As_1"}, {Halloens, "As_2"}},
    {{Claracoll, "G2_1"}, {Claracoll, "G2_2"}},
    {{Clarkoalwp, "G3_1"}, {Clarkoalwp, "G3_2"}},
};

// ---- keys named by the level table ----
// The key refers to the texts it is made from, so they are taken only as lasting strings.

// A level's state: the mission's section and the level's key.
inline ProgressKey levelState(const std::string& section, const std::string& level) {
    return {section, level};
}
ProgressKey levelState(std::string&&, const std::string&) = delete;
ProgressKey levelState(const std::string&, std::string&&) = delete;

// A mission's star total by its key's name (`gorevyildizlari`).
inline ProgressKey starTotalNamed(const std::string& name) {
    return {Grolls, name};
}
ProgressKey starTotalNamed(std::string&&) = delete;

} // namespace save

} // namespace kv
