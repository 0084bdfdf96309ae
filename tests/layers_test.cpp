// The layer check (scripts/check-layers.sh) on small trees of its own: each include that runs up
// the layers is caught and named by file and line, and the includes the layers allow pass. The
// checkout itself is checked by the suite's LayerRule test.
#include "tests/harness.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// Both tests feed their table rows one at a time to checkTree, which writes a small tree, runs the
// script on it through the shell and hands back this pair. The tests judge a row by the pair
// alone, so rows share no state.
struct CheckResult {
    // The wait status from pclose, not the bare exit code: on Linux a script ending with exit 1
    // gives 256 here. Compare it only with 0. It is -1 when the command could not be started.
    int status = 0;
    std::string output;
};

// Runs the check on a tree holding one file with one include line, beside an empty runtime.
CheckResult checkTree(const std::string& file, const std::string& line) {
    test::DataDir tree("");
    // The names are appended directly, so tree.path() has to end in a separator.
    std::filesystem::create_directories(tree.path() + "engine");
    std::ofstream(tree.path() + "engine/empty.h") << "#pragma once\n";
    const std::filesystem::path path = tree.path() + file;
    // An ofstream makes no directories, so a nested place such as platform/sdl must exist before
    // the file is opened.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "// a file of the test's tree\n" << line << "\n";
    // popen reads standard output only; 2>&1 brings the error messages into the same text.
    const std::string command =
        std::string(KV_SOURCE_DIR) + "/scripts/check-layers.sh " + tree.path() + " 2>&1";
    CheckResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot run " + command};
    // A line longer than 255 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // Waits for the script to end, after its output has been read to the end.
    result.status = ::pclose(pipe);
    return result;
}

TEST(LayerCheck, CatchesEveryUpwardIncludeNamingFileAndLine) {
    const struct {
        const char* file;
        const char* include;
    } upward[] = {
        {"engine/world.cpp", "#include \"core/game.h\""},
        {"engine/canvas.h", "#include <SDL.h>"},
        {"core/game.cpp", "  #  include \"battle/register.h\""},
        {"core/save.cpp", "#include \"platform/headless/headless.h\""},
        {"battle/hud.cpp", "#include \"selection/cards.h\""},
        {"selection/cards.h", "#include \"app/game_folders.h\""},
        {"menus/menu.cpp", "#include \"platform/sdl/desktop.h\""},
        {"platform/headless/files.cpp", "#include \"platform/sdl/desktop.h\""},
        {"platform/sdl/desktop.cpp", "#include \"core/game.h\""},
        {"app/main.cpp", "#include \"tests/harness.h\""},
        {"battle/units.cpp", "#include \"training/pieces.h\""},
        {"menus/main_menu.cpp", "#include \"training/camp.h\""},
        {"core/game.cpp", "#include \"training/register.h\""},
        {"training/camp.cpp", "#include \"menus/main_menu.h\""},
    };
    for (const auto& c : upward) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        const CheckResult r = checkTree(c.file, c.include);
        EXPECT_NE(r.status, 0) << r.output;
        // A script that failed to start also has a nonzero status, so this search is what proves
        // the include was caught: for core/save.cpp the output must hold "core/save.cpp:2: ".
        EXPECT_NE(r.output.find(std::string(c.file) + ":2: "), std::string::npos) << r.output;
    }
}

TEST(LayerCheck, PassesTheIncludesThatPointDown) {
    const struct {
        const char* file;
        // The rows include a system header, a header named without a directory and a commented-out
        // include, none of which may be reported.
        const char* include;
    } downward[] = {
        {"engine/world.cpp", "#include \"engine/kind.h\""},
        {"engine/world.cpp", "#include <vector>"},
        {"core/game.cpp", "#include \"engine/world.h\""},
        {"battle/hud.cpp", "#include \"battle/waves.h\""},
        {"battle/hud.cpp", "#include \"core/game.h\""},
        {"selection/cards.cpp", "#include \"level_table.h\""},
        {"core/game.cpp", "// #include \"battle/register.h\""},
        {"platform/sdl/desktop.cpp", "#include \"platform/headless/files.h\""},
        {"platform/sdl/audio.cpp", "#include \"synth/synth.h\""},
        {"app/game_folders.cpp", "#include \"battle/register.h\""},
        {"app/game_folders.cpp", "#include \"training/register.h\""},
        {"training/pieces.cpp", "#include \"battle/units.h\""},
        {"app/main.cpp", "#include \"platform/sdl/desktop.h\""},
        {"tests/any_test.cpp", "#include \"platform/sdl/desktop.h\""},
    };
    for (const auto& c : downward) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        const CheckResult r = checkTree(c.file, c.include);
        EXPECT_EQ(r.status, 0) << r.output;
    }
}

} // namespace
} // namespace kv
