// The scripted headless driver: plays a script of timed input against the game on the headless
// backend and writes JSON dumps and screenshots when asked.
//
// One command a line; `#` starts a comment. X Y are in the 1920 x 1080 display space.
//   wait N                    run N frames
//   press X Y | move X Y      the touch goes down / moves; it stays until `release`
//   release
//   tap X Y                   press, one frame, release, one frame
//   tap-instance KIND [I]     tap / press where the I-th (0-based, creation order) active
//   press-instance KIND [I]   instance of KIND is drawn
//   back                      the back key, for one frame (runs that frame)
//   answer yes|no             queued for the next yes/no question (no when none is queued)
//   network on|off            region CODE
//   clock 2027-01-01T12:00:00Z [+03:00]   the time in UTC, and the local zone's offset from it
//   goto ROOM                 asks the fader for a room, as a caller in the game would
//   screenshot FILE.png       dump FILE.json         quit
//
// The game enters room 0 at the first command that runs frames or reads the world, so device
// settings at the top of a script (network, region, clock, answers) already hold for the loader.
// The whole script is read before the first frame: a bad line fails at once with "FILE:LINE: ..."
// (exit 2). A command that cannot be carried out during the run (no such instance, no such room,
// a file that cannot be written) stops it with its line number (exit 1). The end of the script,
// `quit`, or the game ending by itself end the run with 0.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kv::app {

struct ScriptOptions {
    std::string dataDir;
    std::string scriptPath;
    std::uint64_t seed = 1;
    std::string region; // "" keeps the headless device's default
    std::string assetsDir = KV_SOURCE_DIR;
};

enum class Op {
    Wait,
    Press,
    Move,
    Release,
    Tap,
    TapInstance,
    PressInstance,
    Back,
    Answer,
    Network,
    Region,
    Clock,
    Goto,
    Screenshot,
    Dump,
    Quit
};

struct Command {
    Op op = Op::Quit;
    int line = 0;
    long long number = 0; // frames, instance index, room, the local offset
    double x = 0, y = 0;
    bool on = false;       // answer yes, network on, clock with a local offset (its seconds in `number`)
    std::int64_t time = 0; // clock, Unix seconds
    std::string word;      // kind, region, file
};

// Parses a script; on the first bad line writes "FILE:LINE: what" to `err` and gives nothing.
std::optional<std::vector<Command>> parseScript(const std::string& text, const std::string& fileName,
                                                std::ostream& err);
// "2027-01-01T12:00:00Z" as Unix seconds.
std::optional<std::int64_t> parseUtcTime(const std::string& text);
// "+03:00" or "-05:30" as seconds of local time ahead of UTC (at most 14 hours either way).
std::optional<int> parseZoneOffset(const std::string& text);

// Runs a script file; the exit code as described above (2 also for an unreadable script).
int runScript(const ScriptOptions& options, std::ostream& err);

} // namespace kv::app
