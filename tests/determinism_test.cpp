// Same script and seed, same game: two runs of one script give the same dumps, and a stored hash
// of them catches an accidental change of the rules. The script goes through the loader and the
// fader and then plays a whole level with random taps and drags, while the enemies roll their paths
// and their hardness. When a change of rules is meant, run this test, read the new hash from its
// failure message and store it here.
#include "app/script.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace kv {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The dumps of one run, in script order, with the data directory's path taken out (it differs
// between runs). In the script, "@" stands for the data directory.
std::string dumpsOfRun(std::string script, std::uint64_t seed) {
    test::DataDir dir("");
    for (std::size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir.path());
    const std::string scriptPath = dir.path() + "run.txt";
    std::ofstream(scriptPath) << script;
    std::ofstream(dir.path() + ".01nset101tiw.o10") << "[Sistem]\nilkgiris=yapildi\n";
    std::ofstream(dir.path() + ".00nset202tiw.o10") << "[Straiech]\nG0_5=MQ==\n"; // the level is open
    app::ScriptOptions options;
    options.dataDir = dir.path();
    options.scriptPath = scriptPath;
    options.seed = seed;
    std::ostringstream err;
    EXPECT_EQ(app::runScript(options, err), 0) << err.str();
    std::string text;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("dump ", 0) == 0) text += fileText(line.substr(5));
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
                      "wait 120\n"
                      "dump @start.json\n";

// Level 5 of the first mission (two paths, five waves of seven) from its card: taps and drags
// anywhere on the screen at random moments, with a dump after every twenty of them while the
// battle goes on, and one after it.
std::string battleScript() {
    std::mt19937 pick(2027); // its raw output is the same with every standard library
    const auto below = [&pick](unsigned n) { return pick() % n; };
    std::ostringstream s;
    s << "goto 13\nwait 60\ntap-instance Obj_GK_G0_5\nwait 300\n";
    for (int i = 1; i <= 100; ++i) {
        s << "wait " << below(40) << "\n";
        const unsigned x = below(1921), y = below(1081);
        if (below(3) != 0) {
            s << "tap " << x << " " << y << "\n";
        } else {
            s << "press " << x << " " << y << "\n";
            for (int step = 0, moves = 1 + static_cast<int>(below(6)); step < moves; ++step)
                s << "wait " << 1 + below(8) << "\nmove " << below(1921) << " " << below(1081) << "\n";
            s << "wait 1\nrelease\n";
        }
        if (i % 20 == 0) s << "dump @battle" << i << ".json\n";
    }
    s << "wait 3000\ndump @end.json\n";
    return s.str();
}

TEST(Determinism, TheSameScriptAndSeedGiveTheSameState) {
    const std::string script = kScript + battleScript();
    const std::string a = dumpsOfRun(script, 7);
    const std::string b = dumpsOfRun(script, 7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fnv1a(a), 13560110315281290340ull) << "dump:\n" << a;
}

} // namespace
} // namespace kv
