// The shared globals' strict mode end to end (a battle room entered without the level start that
// writes its globals), and the checks that keep the game folders on the declared names of the
// globals and of the save keys.
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Harness;

// Used as a room number: the fade is asked for it directly, and the game must still be in it at
// the end of the release run.
constexpr int kFirstMap = 17;

// Goes from the main menu straight into the battle room, so the level's globals are never written.
// Strict mode must turn the first read of one into an UnsetGlobal exception that comes out of
// h.frames(); without it the battle must keep running.
TEST(StrictGlobals, ABattleWithoutItsLevelStartFailsLoudlyInStrictModeAndPlaysOnOtherwise) {
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "release");
        test::HarnessOptions o = test::normalStart();
        o.strictGlobals = strict;
        Harness h(o);
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        // Eleven clearing steps and one that replaces the fader. A request made before that is
        // lost, and the battle room would never be entered.
        h.frames(12); // the fade into the menu clears
        requestRoom(h.world(), kFirstMap);
        if (strict) {
            try {
                // The room changes on the 12th of these frames, which leaves 108 for the battle to
                // reach an unwritten global.
                h.frames(120);
                ADD_FAILURE() << "the battle read its unwritten level globals without complaint";
            } catch (const UnsetGlobal& e) {
                EXPECT_NE(std::string(e.what()).find("read before anything wrote it"), std::string::npos);
            }
            // The exception broke off a frame halfway, so this Harness is not run any further.
            continue;
        }
        h.frames(600);
        EXPECT_EQ(h.room(), kFirstMap);
        EXPECT_FALSE(h.world().ended());
    }
}

// ---- the check of global names in the game folders ----

struct CheckResult {
    // The raw value from pclose(), not the script's exit code; it is only good for telling zero
    // from non-zero.
    int status = 0;
    std::string output;
};

// Runs a script of the source tree on the given root and collects what it prints. Error output is
// merged in, so the file names are found whichever stream they are printed to.
CheckResult runCheck(const fs::path& root, const char* script = "check-global-names.sh") {
    const std::string command =
        std::string(KV_SOURCE_DIR) + "/scripts/" + script + " " + root.string() + " 2>&1";
    CheckResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    // -1 counts as a failed check, but this output names no file, so expectFlagsExactly still
    // reports every case it expected to be flagged.
    if (!pipe) return {-1, "cannot run the check"};
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    // Called once the output has been read to its end; it waits for the script and returns its
    // status.
    r.status = ::pclose(pipe);
    return r;
}

struct CheckCase {
    // Relative to the checkout. The top folder matters: the same text is flagged in "battle" and
    // ignored in "tools".
    const char* file;
    const char* line; // written after a first line of comment
    bool flagged;
};

// Writes the cases into a small checkout (beside what `prepare` puts there) and runs the check: it
// fails naming exactly the flagged files, and passes once they are gone.
void expectFlagsExactly(const char* script, std::initializer_list<CheckCase> cases,
                        const std::function<void(const fs::path&)>& prepare = {}) {
    // The DataDir is a temporary that ends with this statement and only lends its path. The
    // folders are created below as they are needed, and remove_all at the end clears them.
    const fs::path root = fs::path(test::DataDir("").path()) / "checkout";
    if (prepare) prepare(root);
    for (const CheckCase& c : cases) {
        fs::create_directories((root / c.file).parent_path());
        // The stream is a temporary too, so the file is closed and complete before the script
        // reads it.
        std::ofstream(root / c.file) << "// a file of the game\n" << c.line << "\n";
    }
    const CheckResult r = runCheck(root, script);
    EXPECT_NE(r.status, 0) << r.output;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Looks for the path followed by a colon, as in "battle/a.cpp:". Comparing with c.flagged
        // makes both a missed file and a false alarm fail.
        EXPECT_EQ(r.output.find(std::string(c.file) + ":") != std::string::npos, c.flagged) << r.output;
    }
    // The files that must not be flagged stay, together with those from `prepare`, so the second
    // run proves that they pass by themselves.
    for (const CheckCase& c : cases)
        if (c.flagged) fs::remove(root / c.file);
    const CheckResult clean = runCheck(root, script);
    EXPECT_EQ(clean.status, 0) << clean.output;
    fs::remove_all(root);
}

TEST(GlobalNamesCheck, FlagsTextNamesHandedToTheStoreAndNothingElse) {
    // The flagged cases vary the way a quoted name reaches the store: by index, after a space,
    // through a reference with another name, in a header and in a GlobalName built from text. The
    // others quote names for texts or settings, or use declared names.
    expectFlagsExactly(
        "check-global-names.sh",
        {
            {"battle/a.cpp", "    g()[\"dalga\"] = 1;", true},
            {"battle/b.cpp", "    if (world.globals().num( \"zorluk\") > 1) return;", true},
            {"core/c.cpp", "    Globals& store = world.globals();\n    store[\"altin\"] = 5;", true},
            {"selection/d.h", "    const double w = g.get(\"dalga\").num();", true},
            {"menus/e.cpp", "constexpr GlobalName kGold{\"altin\"};", true},
            {"battle/f.cpp", "    g()[gl::dalga] = g().num(gl::dalga) + 1;", false},
            {"battle/g.cpp", "    label_ = texts[\"oyun_sonrakidalga\"];", false},
            {"core/h.cpp", "    settings.text(\"ayarlar\", \"Dil\", \"2\");", false},
            {"core/i.cpp", "    g()[gl::levelKeyGlobal(row_.key)] = text;", false},
            {"tools/j.cpp", "    g()[\"dalga\"] = 1; // not a game folder", false},
        });
}

TEST(SaveKeysCheck, FlagsQuotedKeyAndSectionNamesAndStemsOfNumberedKeysOutsideComments) {
    const auto withTheDeclarations = [](const fs::path& root) {
        // `prepare` runs before any case is written, and copy_file does not create missing
        // folders.
        fs::create_directories(root / "core");
        fs::copy_file(fs::path(KV_SOURCE_DIR) / "core/save_keys.h", root / "core/save_keys.h");
    };
    // Case g holds "Ses" and "ayarlar" only as parts of longer strings, so the check must match
    // whole quoted names. Cases b and e are stems that become keys once a number is added.
    expectFlagsExactly(
        "check-save-keys.sh",
        {
            {"menus/a.cpp", "    metal = progress.number(\"Kullanici\", \"NSteel\", 0);", true},
            {"battle/b.cpp", "    progress.setNumber(save::vovins, \"vovin\" + std::to_string(n), 1);", true},
            {"core/c.cpp", "    const bool on = settings.switchOn(\"Muzik\", \"acik\");", true},
            {"results/d.h", "constexpr const char* kGames = \"mzi-os\";", true},
            {"selection/e.cpp", "    const std::string key = \"As_\" + std::to_string(level);", true},
            {"menus/f.cpp", "    metal = progress.number(save::NSteel, 0); // \"NSteel\" in \"Kullanici\"",
             false},
            {"battle/g.cpp",
             "    sprite_index = sprite(\"Sr_Ses\"); label_ = texts[\"ayarlar_tabloicerik_muzik\"];", false},
            {"selection/h.cpp", "    progress.number(save::levelState(row_.section, row_.key), 0);", false},
            {"tools/i.cpp", "    progress.number(\"Kullanici\", \"NSteel\", 0); // not a game folder", false},
        },
        withTheDeclarations);
}

} // namespace
} // namespace kv
