// Damaged save files and a data directory that cannot be used: the game reads the defaults, starts
// and keeps running; and data files that are missing at start-up are errors that name the file.
#include "app/game_folders.h"
#include "core/balance.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/random.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::DataDir;
using test::Harness;

test::HarnessOptions inDir(const std::string& dataDir, std::string region = "US") {
    test::HarnessOptions o;
    o.dataDir = dataDir;
    o.region = std::move(region);
    return o;
}

std::string randomBytes(std::uint64_t seed, int n) {
    Random rng(seed);
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(rng.irandom(255));
    return bytes;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const std::string kSeededProgressStart = "[Kullanici]\nNSteel=NTA=\nagrar=MQ==\nlollucal1=MTA=\nlollucal2=MT";

struct Damage {
    const char* name;
    std::string settings; // written when not empty
    std::string progress;
};

TEST(DamagedSaves, ReadAsTheDefaultsAndTheGameStarts) {
    const Damage cases[] = {
        {"random bytes in the progress file", "", randomBytes(7, 4096)},
        {"random bytes in both files", randomBytes(8, 2048), randomBytes(9, 4096)},
        {"a truncated progress file", "", kSeededProgressStart},
        {"a progress file cut inside a section name", "", "[Kullanici]\nNSteel=NTA=\n[Glos"},
        {"values that are not base64", "", "[Kullanici]\nNSteel=%%%\nagrar=\n[vovins]\nvovin1win=YWJj\n"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        DataDir dir("");
        if (!d.settings.empty()) writeFile(dir.path() + kSettingsFileName, d.settings);
        writeFile(dir.path() + kProgressFileName, d.progress);

        // No first-run marker survives: a first run, which seeds what is missing.
        Harness h(inDir(dir.path()));
        h.frames(300);
        EXPECT_FALSE(h.world().ended());
        EXPECT_EQ(h.room(), room::Rm_Egitimkampi);
        EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "2");
        EXPECT_EQ(ProgressFile(h.world()).number("Clarkoalwp", "G3_1", 0), 1);
    }
}

TEST(DamagedSaves, DuplicatesReadTheirFirstOccurrence) {
    DataDir dir("");
    writeFile(dir.path() + kSettingsFileName,
              "[ayarlar]\nMuzik=kapali\nMuzik=acik\n[Sistem]\nilkgiris=yapildi\n");
    writeFile(
        dir.path() + kProgressFileName,
        "[vovins]\nvovin1win=Mw==\nvovin1win=MQ==\n[Kullanici]\nNSteel=OTk=\n[Kullanici]\nNSteel=Mg==\n");
    Harness h(inDir(dir.path()));
    EXPECT_EQ(balance(h.world()).OzelBirim_YukseltmeFiyati, 130); // level 3
    EXPECT_EQ(ProgressFile(h.world()).number("Kullanici", "NSteel", 0), 99);
    EXPECT_FALSE(SettingsFile(h.world()).switchOn("Muzik", "acik"));
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200));
}

TEST(DamagedSaves, SeedingAfterGarbageKeepsTheOtherLinesAndReadsBackCleanly) {
    DataDir dir("");
    const std::string garbage = randomBytes(11, 1024);
    writeFile(dir.path() + kProgressFileName, garbage);
    Harness h(inDir(dir.path()));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    ProgressFile p(h.world());
    EXPECT_EQ(p.number("Kullanici", "NSteel", 0), 50);
    EXPECT_EQ(p.number("Clarkoalwp", "G3_1", 0), 1);
}

TEST(UnusableDataDir, EveryStartIsAFirstRunOnDefaultsAndNothingCrashes) {
    // The data directory's place is taken by a file, so it can be neither made nor read.
    DataDir parent("");
    const std::string blocked = parent.path() + "not-a-dir";
    writeFile(blocked, "x");
    Harness h(inDir(blocked + "/korvane"));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    EXPECT_EQ(h.globals().num("mevcutdil"), 2);
    EXPECT_EQ(h.platform.notifications.scheduled.size(), 1u);
    EXPECT_EQ(balance(h.world()).Natak_YukseltmeFiyati, 175);
    ProgressFile p(h.world());
    EXPECT_EQ(p.number("Kullanici", "NSteel", 0), 0); // nothing was kept
    p.setNumber("Kullanici", "NSteel", 60);
    EXPECT_FALSE(p.close());
    h.world().gotoRoom(room::SRm_Loading);
    h.frames(300);
    EXPECT_FALSE(h.world().ended());
    EXPECT_EQ(h.room(), room::Rm_Egitimkampi);
}

TEST(UnusableDataDir, ASaveFileThatIsADirectoryLeavesTheGameRunning) {
    DataDir dir("");
    std::filesystem::create_directories(dir.path() + kProgressFileName);
    Harness h(inDir(dir.path()));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + kProgressFileName));
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "2"); // the other file is written as usual
    h.frames(200);
    EXPECT_FALSE(h.world().ended());
}

TEST(StartUp, AMissingDataFileIsAnErrorThatNamesIt) {
    DataDir assets("");
    std::filesystem::create_directories(assets.path() + "assets");
    std::filesystem::create_directories(assets.path() + "core/strings");
    headless::HeadlessPlatform platform(assets.path() + "data");
    GameOptions options = gameOptions();
    options.assetsDir = assets.path();
    auto startUpError = [&] {
        try {
            Game game(platform.services(), options);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(startUpError(), assets.path() + "assets/sprites.txt: cannot read this data file");
    std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/assets/sprites.txt",
                               assets.path() + "assets/sprites.txt");
    EXPECT_EQ(startUpError(), assets.path() + "assets/fonts.txt: cannot read this data file");
    std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/assets/fonts.txt",
                               assets.path() + "assets/fonts.txt");
    for (const char* name : {"tr.txt", "en.txt"})
        std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/core/strings/" + name,
                                   assets.path() + "core/strings/" + name);
    EXPECT_EQ(startUpError(), assets.path() + "core/strings/ru.txt: cannot read the string table");
}

} // namespace
} // namespace kv
