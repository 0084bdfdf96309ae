// Same script and seed, same game: two runs of one script give the same dump, and a stored hash
// of that dump catches an accidental change of the rules. When a change of rules is meant, run
// this test, read the new hash from its failure message and store it here.
#include "app/script.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kv {
namespace {

// The dump of one run, with the data directory's path taken out (it differs between runs).
std::string dumpOfRun(const std::string& script, std::uint64_t seed) {
    test::DataDir dir("");
    const std::string scriptPath = dir.path() + "run.txt";
    std::ofstream(scriptPath) << script << "dump " << dir.path() << "out.json\n";
    std::ofstream(dir.path() + ".01nset101tiw.o10") << "[Sistem]\nilkgiris=yapildi\n";
    app::ScriptOptions options;
    options.dataDir = dir.path();
    options.scriptPath = scriptPath;
    options.seed = seed;
    std::ostringstream err;
    EXPECT_EQ(app::runScript(options, err), 0) << err.str();
    std::ifstream in(dir.path() + "out.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at; (at = text.find(dir.path())) != std::string::npos;)
        text.replace(at, dir.path().size(), "DATA/");
    return text;
}

std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A normal start through the loader and the fader, a lost connection during a fade and its return.
const char* kScript = "region TR\n"
                      "wait 100\n"
                      "network off\n"
                      "goto 3\n"
                      "wait 5\n"
                      "network on\n"
                      "wait 120\n";

TEST(Determinism, TheSameScriptAndSeedGiveTheSameState) {
    const std::string a = dumpOfRun(kScript, 7);
    const std::string b = dumpOfRun(kScript, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fnv1a(a), 11448208512662444221ull) << "dump:\n" << a;
}

} // namespace
} // namespace kv
