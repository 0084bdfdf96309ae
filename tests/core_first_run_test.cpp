// The first run: language by region, the seeds of both save files, the welcome notification and
// the way on to the training camp; and the first runs that follow while the training camp is
// unfinished or after the settings file was lost.
#include "core/rooms.h"
#include "core/save.h"
#include "engine/base64.h"
#include "engine/ini.h"
#include "tests/harness.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace kv {
namespace {

using test::Harness;
using test::HarnessOptions;
using Section = std::map<std::string, std::string>;
using FileKeys = std::map<std::string, Section>;

// Sets only the folder and the region. The other options keep their defaults, which lead into a
// first run, where normalStart() leads to the main menu.
test::HarnessOptions inDir(const std::string& dataDir, std::string region = "US") {
    test::HarnessOptions o;
    o.dataDir = dataDir;
    o.region = std::move(region);
    return o;
}

// Every key of a saved file with its value, progress values decoded.
FileKeys keysOf(const std::string& text, bool decode) {
    const IniDocument doc = IniDocument::parse(text);
    FileKeys out;
    for (const std::string& section : doc.sections())
        for (const std::string& key : doc.keys(section)) {
            std::string value = doc.get(section, key, "");
            // rfind(prefix, 0) == 0 is a starts-with test: the bunopow_ keys are stored as plain
            // text and are taken as they stand. A value that fails to decode becomes a marker
            // text, so the comparison in the test fails and shows which key it was.
            if (decode && key.rfind("bunopow_", 0) != 0) value = base64Decode(value).value_or("<not base64>");
            out[section][key] = value;
        }
    return out;
}

// The values are in decoded form, as keysOf(text, true) returns them; in the file all but the
// bunopow_ keys are base64. The sections hold 10 + 6 + 5 + 9 + 2 + 2 + 2 + 2 + 8 = 46 keys, the
// count the fresh-install test expects, so a new seed changes both places.
const FileKeys kSeededProgress = {
    {"Kullanici",
     {{"NSteel", "50"},
      {"agrar", "1"},
      {"lollucal1", "10"},
      {"lollucal2", "100"},
      {"lollubarspd", "1"},
      {"bunopow_bc", "0"},
      {"bunopow_sy", "0"},
      {"bunopow_kg", "0"},
      {"bunopow_sa", "0"},
      {"Allinpow", "0"}}},
    {"vovins",
     {{"vovin1", "5"},
      {"vovin2", "5"},
      {"vovin3", "5"},
      {"vovin1win", "1"},
      {"vovin2win", "1"},
      {"vovin3win", "1"}}},
    {"Glosels", {{"Ngm", "0"}, {"Nch", "0"}, {"Ltk", "0"}, {"Mshir", "0"}, {"Bidy", "0"}}},
    {"Grolls",
     {{"Grollinas1", "1"},
      {"Grollinas2", "0"},
      {"Grollinas3", "0"},
      {"Grollinas4", "0"},
      {"Grollinpow0", "0"},
      {"Grollinpow1", "0"},
      {"Grollinpow2", "0"},
      {"Grollinpow3", "0"},
      {"Grollinpow4", "0"}}},
    {"Straiech", {{"G0_1", "1"}, {"G0_2", "0"}}},
    {"Halloens", {{"As_1", "1"}, {"As_2", "0"}}},
    {"Claracoll", {{"G2_1", "1"}, {"G2_2", "0"}}},
    {"Clarkoalwp", {{"G3_1", "1"}, {"G3_2", "0"}}},
    {"Mzitats",
     {{"mzi-ehgd", "0"},
      {"mzi-hm", "0"},
      {"mzi-kogs", "0"},
      {"mzi-ta", "0"},
      {"mzi-ky", "0"},
      {"mzi-hnm", "0"},
      {"mzi-os", "0"},
      {"mzi-mangoal", "0"}}},
};

// "Dil" is left out because it depends on the region: the tests check it on its own and erase it
// before they compare with this table.
const Section kSeededSettings = {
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

std::size_t keyCount(const FileKeys& keys) {
    std::size_t n = 0;
    for (const auto& [section, entries] : keys) n += entries.size();
    return n;
}

// Through the loader and the first-run room to the training camp.
void runFirstRun(Harness& h) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run and may fail as a consequence.
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
}

// Starts with no save files and checks three results of the first run in turn: the progress file,
// the settings file and the scheduled welcome.
TEST(FirstRun, FreshInstallSeedsBothFilesSchedulesTheWelcomeAndEntersTheTrainingCamp) {
    Harness h;
    runFirstRun(h);

    const FileKeys progress = keysOf(h.progressText(), true);
    EXPECT_EQ(keyCount(progress), 46u);
    EXPECT_EQ(progress, kSeededProgress);
    // keysOf has already decoded the values, so the stored form is checked here on one key of each
    // kind: "NTA=" is base64 for "50", while bunopow_sy stays a plain "0".
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "NSteel"), "NTA=");
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "bunopow_sy"), "0");

    FileKeys settings = keysOf(h.settingsText(), false);
    // Nine seeded switches plus "Dil". The count covers the whole file, so it also catches a key
    // in another section, which the comparison of "ayarlar" alone would miss.
    EXPECT_EQ(keyCount(settings), 10u);
    EXPECT_EQ(settings["ayarlar"]["Dil"], "2");
    settings["ayarlar"].erase("Dil");
    EXPECT_EQ(settings["ayarlar"], kSeededSettings);
    EXPECT_FALSE(h.iniHas(kSettingsFileName, "Sistem", "ilkgiris")); // only the training camp writes it

    ASSERT_EQ(h.platform.notifications.scheduled.size(), 1u);
    const auto& welcome = h.platform.notifications.scheduled[0];
    // The clock is read after the run, so this holds only while the test clock still shows the
    // time at which the welcome was scheduled.
    EXPECT_EQ(welcome.when, h.platform.clock.nowUtcSeconds() + 5000);
    EXPECT_EQ(welcome.title, "Korvane ");
    EXPECT_EQ(welcome.text, "Welcome, Commander! I'm glad I saw you..");
    EXPECT_EQ(welcome.payload, "welcome");

    // A first run starts no ads and stays in the training camp.
    h.frames(200);
    EXPECT_EQ(h.room(), room::Rm_Egitimkampi);
    EXPECT_TRUE(h.platform.ads.requests.empty());
}

TEST(FirstRun, LanguageFollowsTheRegion) {
    struct Case {
        std::string region;
        std::string dil;
        int mevcutdil;
    };
    // Only "TR" selects language 1; another region, or none at all, falls to 2. The choice must
    // agree in three places: the saved key, the global and the text of the welcome.
    for (const Case& c : {Case{"TR", "1", 1}, Case{"US", "2", 2}, Case{"RU", "2", 2}, Case{"", "2", 2}}) {
        SCOPED_TRACE("region \"" + c.region + "\"");
        Harness h(inDir("", c.region));
        runFirstRun(h);
        EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), c.dil);
        EXPECT_EQ(h.globals().get("mevcutdil").num(), c.mevcutdil);
        // An ASSERT, because the next line indexes the list.
        ASSERT_EQ(h.platform.notifications.scheduled.size(), 1u);
        EXPECT_EQ(h.platform.notifications.scheduled[0].text,
                  h.game.strings().text(c.mevcutdil, "bildirim_hosgeldin"));
    }
}

TEST(FirstRun, AnotherFirstRunKeepsEveryValueButTheLanguageAndSchedulesAnotherWelcome) {
    Harness h(inDir("", "TR"));
    runFirstRun(h);
    // Each value written here differs from its seed (377 against 50, 3 against 0, "2" against "0",
    // "kapali" against "acik"), so a second seeding that overwrote existing keys would show.
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(377));
    h.writeIni(kProgressFileName, "Straiech", "G0_2", encodeNumber(3));
    h.writeIni(kProgressFileName, "Kullanici", "bunopow_sy", "2");
    h.writeIni(kSettingsFileName, "ayarlar", "Muzik", "kapali");
    // 3 is neither the 1 that the first pass saved nor the 2 that region "US" gives, so finding
    // "2" later proves that the language was written again.
    h.writeIni(kSettingsFileName, "ayarlar", "Dil", "3");
    // Taken after the edits: the second pass must leave the progress file identical down to its
    // text, not just equal in its values.
    const std::string progressBefore = h.progressText();

    // The training camp was left unfinished: the next pass through the loader is a first run again.
    h.platform.device.setRegion("US");
    h.world().gotoRoom(room::SRm_Loading);
    // This frame takes the game out of the training camp, so that runFirstRun waits for a new
    // arrival and does not accept the room left over from the first pass.
    h.frames(1);
    runFirstRun(h);

    EXPECT_EQ(h.progressText(), progressBefore);
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Muzik"), "kapali");
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "2");
    // The same Harness served both passes, so the list holds both welcomes in order: the first in
    // language 1 for "TR", the second in language 2 for "US".
    ASSERT_EQ(h.platform.notifications.scheduled.size(), 2u);
    EXPECT_EQ(h.platform.notifications.scheduled[0].text, h.game.strings().text(1, "bildirim_hosgeldin"));
    EXPECT_EQ(h.platform.notifications.scheduled[1].text, h.game.strings().text(2, "bildirim_hosgeldin"));
}

TEST(FirstRun, ALostSettingsFileIsSeededAgainWhileTheProgressKeepsItsValues) {
    std::string progressBefore;
    // Declared outside the block so that the folder outlives the first Harness and the second one
    // finds the same progress file.
    test::DataDir dir("");
    {
        Harness h(inDir(dir.path()));
        runFirstRun(h);
        h.writeIni(kProgressFileName, "Kullanici", "lollubarspd", encodeNumber(1.69));
        h.writeIni(kProgressFileName, "Glosels", "Ngm", encodeNumber(9));
        // As_7 is not among the seeds: a key the seeding does not know must survive as well as the
        // changed values do.
        h.writeIni(kProgressFileName, "Halloens", "As_7", encodeNumber(4));
        // This key and "ilkgiris" are not seeded either. Their absence at the end shows that the
        // settings were built anew from the seeds.
        h.writeIni(kSettingsFileName, "ayarlar", "Performans_titresim", "kapali");
        h.writeIni(kSettingsFileName, "Sistem", "ilkgiris", "yapildi");
        progressBefore = h.progressText();
    }
    // Removed only after the first Harness is gone, so that no running game can write the file
    // again. With it goes the "ilkgiris" entry, and the next start is a first run once more.
    std::filesystem::remove(dir.path() + kSettingsFileName);

    Harness h(inDir(dir.path(), "TR"));
    runFirstRun(h);
    EXPECT_EQ(h.progressText(), progressBefore);
    FileKeys settings = keysOf(h.settingsText(), false);
    EXPECT_EQ(settings["ayarlar"]["Dil"], "1");
    settings["ayarlar"].erase("Dil");
    EXPECT_EQ(settings["ayarlar"], kSeededSettings); // the vibration switch stays absent
    // count() looks without inserting; settings["Sistem"] would create the section it is asked
    // about.
    EXPECT_EQ(settings.count("Sistem"), 0u);
}

} // namespace
} // namespace kv
