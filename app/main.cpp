// korvane: the command line. No flags open the game in a desktop window; `--headless` plays a
// script on the headless backend (see app/script.h). Bad arguments give a message and exit 2.
#include "app/game_folders.h"
#include "app/script.h"
#include "core/game.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/picture_cache.h"
#include <charconv>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

const char* kUsage = R"(usage:
  korvane [--data-dir DIR] [--region CODE]
      opens the game in a window; DIR defaults to $XDG_DATA_HOME/korvane
      (or ~/.local/share/korvane)
  korvane --headless --data-dir DIR --script FILE [--seed N] [--region CODE]
      plays a script of timed input with no window
  korvane --help
)";

// An empty string means the option was left out, which works because takeValue refuses empty
// values. The seed has no such spare value, hence seedGiven.
struct Arguments {
    bool headless = false;
    bool help = false;
    std::string dataDir, script, region;
    std::uint64_t seed = 1;
    bool seedGiven = false;
};

int usageError(const std::string& what) {
    std::cerr << "korvane: " << what << "\n" << kUsage;
    return 2;
}

// The whole text must be used up, so "12x" fails, and so does a number too large for 64 bits.
// from_chars takes no minus sign for an unsigned type.
bool parseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// Reads the arguments; an error text when they are bad.
std::string parseArguments(int argc, char** argv, Arguments& a) {
    bool dataDirGiven = false, scriptGiven = false, regionGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Reads the word after the flag and moves i past it, so the loop doesn't take the value
        // for a flag. Returns an error text, or "" when all went well.
        const auto takeValue = [&](std::string& into, bool& given) -> std::string {
            if (given) return flag + " given twice";
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return flag + " needs a value";
            into = argv[++i];
            given = true;
            return "";
        };
        std::string problem;
        if (flag == "--help" || flag == "-h") {
            a.help = true;
        } else if (flag == "--headless") {
            a.headless = true;
        } else if (flag == "--data-dir") {
            problem = takeValue(a.dataDir, dataDirGiven);
        } else if (flag == "--script") {
            problem = takeValue(a.script, scriptGiven);
        } else if (flag == "--region") {
            problem = takeValue(a.region, regionGiven);
        } else if (flag == "--seed") {
            std::string text;
            // The value lands in a local string first, since takeValue fills strings and the seed
            // is a number.
            problem = takeValue(text, a.seedGiven);
            if (problem.empty() && !parseSeed(text, a.seed))
                problem = "--seed needs a whole number, 0 or more";
        } else {
            problem = "unknown argument '" + flag + "'";
        }
        if (!problem.empty()) return problem;
    }
    // Help skips the checks of how flags combine, so `--help --script x` still prints the usage. A
    // bad flag anywhere on the line has already been reported by then.
    if (a.help) return "";
    if (a.headless) {
        if (!dataDirGiven) return "--headless needs --data-dir";
        if (!scriptGiven) return "--headless needs --script";
    } else {
        // Script and seed are refused in the windowed game rather than silently ignored.
        if (scriptGiven) return "--script needs --headless";
        if (a.seedGiven) return "--seed needs --headless";
    }
    return "";
}

// $XDG_DATA_HOME/korvane, or ~/.local/share/korvane; "" when neither is known.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; the XDG rules say to ignore a relative one. An unset, empty or
    // relative value falls through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/korvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/korvane";
    return "";
}

int runDesktop(const Arguments& a) {
    kv::sdl::DesktopOptions options;
    // A directory given on the command line wins over the environment.
    options.dataDir = a.dataDir.empty() ? defaultDataDir() : a.dataDir;
    if (options.dataDir.empty()) {
        std::cerr << "korvane: no home directory; give one with --data-dir\n";
        return 2;
    }
    options.assetsDir = KV_SOURCE_DIR;
    options.region = a.region;
    options.cacheDir = kv::sdl::defaultCacheDir();
    // The game is built on the platform's services, so the platform is declared first and
    // destroyed last. The world is attached before start() and must outlive run(), which it does
    // as part of the game.
    kv::sdl::DesktopPlatform platform(options);
    kv::Game game(platform.services(), kv::gameOptions());
    platform.attach(game.world());
    game.start();
    return platform.run(game.world());
}

} // namespace

// Exit code 2 stands for bad arguments or no data directory, 1 for an exception. Otherwise the
// code comes from the desktop run or the script run.
int main(int argc, char** argv) {
    Arguments args;
    const std::string problem = parseArguments(argc, argv, args);
    if (!problem.empty()) return usageError(problem);
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        if (!args.headless) return runDesktop(args);
        // assetsDir isn't set here, so it keeps the default from ScriptOptions.
        kv::app::ScriptOptions options;
        options.dataDir = args.dataDir;
        options.scriptPath = args.script;
        options.seed = args.seed;
        options.region = args.region;
        return kv::app::runScript(options, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "korvane: " << e.what() << "\n";
        return 1;
    }
}
