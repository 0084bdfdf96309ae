// Damaged save files and a data directory that cannot be used: the game reads the defaults, starts
// and keeps running; save files that stand but cannot be read are never replaced, and the player
// is told once which and where; saves that cannot be written keep the last good files, and the
// player is told once a run; a text editor's byte-order mark is read past; a killed write's
// temporary files go at the next start; and data files that are missing at start-up are errors that
// name the file.
#include "app/game_folders.h"
#include "core/balance.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/random.h"
#include "tests/harness.h"
#include "tests/results_level.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ASSERT_EQ(h.platform.dialogs.messages.size(), 1u) << "told once in the run that nothing is saved";
    EXPECT_EQ(h.platform.dialogs.messages[0].rfind(h.game.strings().text(2, "yukleyici_kayityazilamadi"), 0),
              0u);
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

// What stands at a path, told without reading it: a file replaced by a rename has a new inode.
std::string standing(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    return "inode " + std::to_string(st.st_ino) + " mode " + std::to_string(st.st_mode) + " size " +
           std::to_string(st.st_size) + " changed " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

struct UnreadableSave {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool onlyForOtherUsersThanRoot; // root reads a file whatever its mode
};

const UnreadableSave kUnreadableSaves[] = {
    {"a directory in its place", [](const std::string& path) { std::filesystem::create_directories(path); },
     false},
    {"a link to a file that refuses to be read", // reading a process's own memory at 0 fails
     [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); }, false},
    {"a FIFO, which no one writes",
     [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }, false},
    {"a file of mode 000",
     [](const std::string& path) {
         writeFile(path, "[Sistem]\nilkgiris=yapildi\n[Kullanici]\nNSteel=OTk5\n");
         std::filesystem::permissions(path, std::filesystem::perms::none);
     },
     true},
};

// Ends the test process when the start waits (on a FIFO) for longer than any start takes.
struct NoHang {
    NoHang() { ::alarm(60); }
    ~NoHang() { ::alarm(0); }
};

TEST(UnreadableSaves, BothFilesStayAsTheyWereAndThePlayerIsToldOnce) {
    const NoHang guard;
    for (const UnreadableSave& u : kUnreadableSaves) {
        SCOPED_TRACE(u.name);
        if (u.onlyForOtherUsersThanRoot && ::geteuid() == 0) continue;
        DataDir dir("");
        const std::string settings = dir.path() + kSettingsFileName,
                          progress = dir.path() + kProgressFileName;
        u.make(settings);
        u.make(progress);
        const std::string settingsBefore = standing(settings), progressBefore = standing(progress);

        Harness h(inDir(dir.path()));
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10)) << "a first run on defaults";
        ProgressFile p(h.world());
        EXPECT_EQ(p.number("Kullanici", "NSteel", 0), 0);
        p.setNumber("Kullanici", "NSteel", 60);
        EXPECT_FALSE(p.close());
        h.world().gotoRoom(room::SRm_Loading); // a later pass through the loader
        h.frames(300);
        EXPECT_FALSE(h.world().ended());

        EXPECT_EQ(standing(settings), settingsBefore);
        EXPECT_EQ(standing(progress), progressBefore);
        // The message names both files and the directory they stand in.
        EXPECT_EQ(h.platform.dialogs.messages,
                  std::vector<std::string>{h.game.strings().text(2, "yukleyici_kayitokunamadi") +
                                           "\n\nFile: " + kSettingsFileName + "\nFile: " + kProgressFileName +
                                           "\nFolder: " + dir.path()});
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
            << "no temporary file is left either";
    }
}

TEST(UnreadableSaves, AnUnreadableProgressFileIsKeptAndTheMessageIsInTheSavedLanguage) {
    const NoHang guard;
    for (const UnreadableSave& u : kUnreadableSaves) {
        SCOPED_TRACE(u.name);
        if (u.onlyForOtherUsersThanRoot && ::geteuid() == 0) continue;
        DataDir dir("");
        writeFile(dir.path() + kSettingsFileName, "[ayarlar]\nDil=1\n[Sistem]\nilkgiris=yapildi\n");
        const std::string progress = dir.path() + kProgressFileName;
        u.make(progress);
        const std::string before = standing(progress);

        Harness h(inDir(dir.path(), "US"));
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200)) << "a normal start";
        EXPECT_EQ(h.platform.dialogs.messages,
                  std::vector<std::string>{h.game.strings().text(1, "yukleyici_kayitokunamadi") +
                                           "\n\nDosya: " + kProgressFileName + "\nKlasör: " + dir.path()});
        ProgressFile p(h.world());
        p.setNumber("Kullanici", "NSteel", 60);
        EXPECT_FALSE(p.close());
        EXPECT_EQ(standing(progress), before);
        SettingsFile s(h.world()); // the readable file is saved as usual
        s.setSwitch("Muzik", false);
        EXPECT_TRUE(s.close());
        EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Muzik"), "kapali");
    }
}

// A settings file and a progress file saved by a text editor that puts a byte-order mark before
// the first line: a returning player's start, with every key read; written back without the mark.
TEST(EditedSaves, AByteOrderMarkAtTheStartIsSkipped) {
    DataDir dir("");
    const std::string mark = "\xEF\xBB\xBF";
    writeFile(dir.path() + kSettingsFileName,
              mark + "[Sistem]\r\nilkgiris=yapildi\r\n[ayarlar]\r\nDil=3\r\n");
    writeFile(dir.path() + kProgressFileName, mark + "[Kullanici]\nNSteel=OTk=\n");
    Harness h(inDir(dir.path()));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200)) << "no first run";
    EXPECT_EQ(h.globals()["mevcutdil"].str(), "3");
    ProgressFile p(h.world());
    EXPECT_EQ(p.number("Kullanici", "NSteel", 0), 99);
    p.setNumber("Kullanici", "NSteel", 100);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(h.progressText(), "[Kullanici]\nNSteel=MTAw\n");
}

// A disk with no room left: no file can grow by a byte (the file-size limit makes every write fail
// as a full disk does, for root as well), so each replacement fails and leaves the old file.
class FullDisk {
  public:
    FullDisk() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A won level on a full disk: the progress file keeps its last good contents, and the player is
// told once, in the saved language, that progress cannot be saved and where; later failures say
// nothing more, and once there is room again saving goes on.
TEST(UnwritableSaves, AWonLevelOnAFullDiskKeepsTheLastGoodFileAndThePlayerIsToldOnce) {
    DataDir dir("");
    writeFile(dir.path() + kSettingsFileName, "[Sistem]\nilkgiris=yapildi\n[ayarlar]\nDil=3\n");
    writeFile(dir.path() + kProgressFileName, "[Straiech]\nG0_1=MQ==\n[Kullanici]\nNSteel=NTA=\n");
    Harness h(inDir(dir.path()));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200));
    ASSERT_TRUE(h.platform.dialogs.messages.empty());
    const std::string settings = h.settingsText(), progress = h.progressText();
    {
        const FullDisk full;
        test::EndedBattle won;
        won.metal = 4;
        test::enterLevelEnd(h, won);
        h.frames(3);
        SettingsFile s(h.world());
        s.setSwitch("Muzik", false);
        EXPECT_FALSE(s.close()) << "a failed write is not reported as done";
    }
    EXPECT_EQ(h.progressText(), progress);
    EXPECT_EQ(h.settingsText(), settings);
    EXPECT_EQ(h.platform.dialogs.messages,
              std::vector<std::string>{h.game.strings().text(3, "yukleyici_kayityazilamadi") +
                                       "\n\nФайл: " + kProgressFileName + "\nПапка: " + dir.path()});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file";

    ProgressFile p(h.world());
    p.setNumber("Kullanici", "NSteel", 60);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "NSteel"), encodeNumber(60));
    EXPECT_EQ(h.platform.dialogs.messages.size(), 1u);
}

// A data directory that cannot be written (its mode; root writes whatever the mode): the same.
TEST(UnwritableSaves, AReadOnlyDataDirectoryKeepsTheFilesAndThePlayerIsToldInTheirLanguage) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
    DataDir dir("");
    writeFile(dir.path() + kSettingsFileName, "[Sistem]\nilkgiris=yapildi\n[ayarlar]\nDil=1\n");
    writeFile(dir.path() + kProgressFileName, "[Kullanici]\nNSteel=NTA=\n");
    Harness h(inDir(dir.path()));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200));
    const std::string progress = h.progressText();
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    test::EndedBattle won;
    test::enterLevelEnd(h, won);
    h.frames(3);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(h.progressText(), progress);
    ASSERT_EQ(h.platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.platform.dialogs.messages[0], h.game.strings().text(1, "yukleyici_kayityazilamadi") +
                                                  "\n\nDosya: " + kProgressFileName +
                                                  "\nKlasör: " + dir.path());
}

TEST(KilledWrites, LeaveTemporaryFilesThatTheNextStartRemoves) {
    DataDir dir("");
    writeFile(dir.path() + kSettingsFileName, "[Sistem]\nilkgiris=yapildi\n[ayarlar]\nDil=3\n");
    const std::set<std::string> leftovers = {std::string(kSettingsFileName) + ".tmp.4242.0",
                                             std::string(kProgressFileName) + ".tmp.17.3",
                                             "scores.txt.tmp.99.12"};
    const std::set<std::string> others = {kSettingsFileName, "notes.tmp.txt", "a.tmp.12.x", "b.tmp..1",
                                          "tmp.1.2"};
    for (const std::string& name : leftovers) writeFile(dir.path() + name, "[Kullanici]\nNSteel=MQ==\n");
    for (const std::string& name : others)
        if (name != kSettingsFileName) writeFile(dir.path() + name, "kept");
    std::filesystem::create_directory(dir.path() + "folder.tmp.1.2");

    Harness h(inDir(dir.path()));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected = others;
    expected.insert("folder.tmp.1.2");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "3");
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200));
}

TEST(FirstRunRoom, OnlyTheLoaderEntersItSoARequestToTheFaderKeepsTheChosenLanguage) {
    DataDir dir("");
    writeFile(dir.path() + kSettingsFileName, "[Sistem]\nilkgiris=yapildi\n[ayarlar]\nDil=3\n");
    Harness h(inDir(dir.path(), "TR")); // a first run here would choose Turkish
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 200));
    h.frames(30);
    requestRoom(h.world(), room::SRm_ilkgiris);
    h.frames(60);
    EXPECT_EQ(h.room(), room::Rm_Profil);
    EXPECT_EQ(dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol"))->gec, 0);
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "3");
    EXPECT_TRUE(h.platform.notifications.scheduled.empty()) << "no welcome notification again";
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
