// The scripted headless driver: parsing a script, then playing it frame by frame.
#include "app/script.h"
#include "app/dump.h"
#include "app/game_folders.h"
#include "core/fader.h"
#include "core/game.h"
#include "platform/headless/headless.h"
#include "platform/headless/locate.h"
#include "platform/sdl/desktop.h"
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

namespace kv::app {

namespace {

// The parser checks X and Y against these with both edges included, so 1920 1080 is still
// accepted.
constexpr double kDisplayWidth = 1920, kDisplayHeight = 1080;
// The largest frame count, room number or instance index a script may give: a run of a million
// frames is over four hours of game time.
constexpr long long kLargestNumber = 1000000;

// ---- parsing ----

struct Syntax {
    Op op;
    const char* usage;
};

const std::map<std::string, Syntax, std::less<>>& commandTable() {
    static const std::map<std::string, Syntax, std::less<>> table{
        {"wait", {Op::Wait, "wait N"}},
        {"press", {Op::Press, "press X Y"}},
        {"move", {Op::Move, "move X Y"}},
        {"release", {Op::Release, "release"}},
        {"tap", {Op::Tap, "tap X Y"}},
        {"tap-instance", {Op::TapInstance, "tap-instance KIND [INDEX]"}},
        {"press-instance", {Op::PressInstance, "press-instance KIND [INDEX]"}},
        {"back", {Op::Back, "back"}},
        {"answer", {Op::Answer, "answer yes|no"}},
        {"network", {Op::Network, "network on|off"}},
        {"region", {Op::Region, "region CODE"}},
        {"clock", {Op::Clock, "clock YYYY-MM-DDTHH:MM:SSZ [+HH:MM|-HH:MM]"}},
        {"goto", {Op::Goto, "goto ROOM"}},
        {"screenshot", {Op::Screenshot, "screenshot FILE.png"}},
        {"dump", {Op::Dump, "dump FILE.json"}},
        {"quit", {Op::Quit, "quit"}},
    };
    return table;
}

// Any whitespace separates words, so an argument can't contain a space, and the carriage return of
// a CRLF line disappears.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// True only when the whole word is a number that fits. "-3" passes, so callers check the range
// themselves; "+3", "3x" and "" fail.
bool wholeNumber(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool realNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // from_chars also reads "inf" and "nan", which the last test refuses.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool hasSuffix(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    // The name must be longer than the suffix, so ".png" alone is refused. Case counts.
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Fills `c` from the words after the command name; an error text when they do not fit.
std::string parseArguments(Command& c, const std::vector<std::string>& a) {
    switch (c.op) {
    case Op::Wait:
        // The tests run left to right: the count guards a[0], and the number is parsed before its
        // range is checked.
        if (a.size() != 1 || !wholeNumber(a[0], c.number) || c.number < 0 || c.number > kLargestNumber)
            return "wait takes a whole number of frames, 0 to 1000000";
        return "";
    case Op::Press:
    case Op::Move:
    case Op::Tap:
        if (a.size() != 2 || !realNumber(a[0], c.x) || !realNumber(a[1], c.y)) return "takes two numbers X Y";
        if (c.x < 0 || c.x > kDisplayWidth || c.y < 0 || c.y > kDisplayHeight)
            return "X Y must lie in the 1920 x 1080 display";
        return "";
    case Op::TapInstance:
    case Op::PressInstance:
        if (a.empty() || a.size() > 2) return "takes a kind name and an optional index";
        c.word = a[0];
        // Without an index c.number stays 0, which picks the first active instance.
        if (a.size() == 2 && (!wholeNumber(a[1], c.number) || c.number < 0 || c.number > kLargestNumber))
            return "the index must be a whole number, 0 or more";
        return "";
    case Op::Answer:
    case Op::Network: {
        const char* yes = c.op == Op::Answer ? "yes" : "on";
        const char* no = c.op == Op::Answer ? "no" : "off";
        if (a.size() != 1 || (a[0] != yes && a[0] != no)) return std::string("takes ") + yes + " or " + no;
        c.on = a[0] == yes;
        return "";
    }
    case Op::Region:
        if (a.size() != 1) return "takes one region code";
        c.word = a[0];
        return "";
    case Op::Clock: {
        // A wrong number of words gives nullopt too, so it shares the message for a malformed
        // time.
        const auto t = a.size() == 1 || a.size() == 2 ? parseUtcTime(a[0]) : std::nullopt;
        if (!t) return "takes a UTC time like 2027-01-01T12:00:00Z";
        c.time = *t;
        if (a.size() == 2) {
            const auto offset = parseZoneOffset(a[1]);
            if (!offset) return "the local zone's offset is like +03:00 or -05:30, at most 14 hours";
            c.number = *offset;
            // Marks that an offset was given, since an offset of 0 seconds is valid too. "-05:30"
            // leaves -19800 in c.number.
            c.on = true;
        }
        return "";
    }
    case Op::Goto:
        if (a.size() != 1 || !wholeNumber(a[0], c.number) || c.number < 0 || c.number > kLargestNumber)
            return "takes a room number";
        return "";
    case Op::Screenshot:
    case Op::Dump:
        if (a.size() != 1) return "takes one file name";
        if (!hasSuffix(a[0], c.op == Op::Screenshot ? ".png" : ".json"))
            return c.op == Op::Screenshot ? "the file name must end in .png"
                                          : "the file name must end in .json";
        c.word = a[0];
        return "";
    case Op::Release:
    case Op::Back:
    case Op::Quit:
        return a.empty() ? "" : "takes no arguments";
    }
    return "";
}

// ---- running ----

GameOptions scriptGameOptions(const ScriptOptions& options) {
    // The region isn't among these options; Run sets it on the headless device instead.
    GameOptions o = kv::gameOptions();
    o.assetsDir = options.assetsDir;
    o.seed = options.seed;
    return o;
}

// Plays one parsed script against one game. Commands change the raw input or the device state, and
// frames() is where the world sees that input. It keeps a reference to the options and the error
// stream, so both must outlive it.
class Run {
  public:
    Run(const ScriptOptions& options, std::ostream& err)
        : options_(options), err_(err), platform_(options.dataDir),
          game_(platform_.services(), scriptGameOptions(options)) {
        // Happens after the game is built but before it starts, so the first room already sees
        // this region.
        if (!options.region.empty()) platform_.device.setRegion(options.region);
    }

    bool dataDirReady() const { return platform_.files.ready(); }

    // Gives the exit code: 0 at the end of the script, at quit or when the world ends, 1 when a
    // command fails or something throws.
    int play(const std::vector<Command>& script) {
        try {
            for (const Command& c : script) {
                if (c.op == Op::Quit) return 0;
                // Set before anything can fail, because fail() prints it, also for an exception
                // thrown while the command runs.
                line_ = c.line;
                if (needsWorld(c.op)) startOnce();
                // Once the world has ended the remaining commands are dropped without an error, so
                // a dump placed after the end isn't written.
                if (world().ended()) break;
                if (!execute(c)) return 1;
            }
            // A script that is empty or holds only settings still enters the first room. After
            // quit this isn't reached, so a script with nothing but settings before quit never
            // starts the game.
            startOnce();
        } catch (const std::exception& e) {
            fail(std::string("the game stopped: ") + e.what());
            return 1;
        }
        return 0;
    }

  private:
    World& world() { return game_.world(); }

    // The game enters its first room at the first command that runs frames or looks at the
    // world, so leading device settings (network, region, clock, answers) hold from its start.
    static bool needsWorld(Op op) {
        // Press, move and release only change the input for a later frame, so they don't start the
        // game. An operation not listed here does start it.
        switch (op) {
        case Op::Press:
        case Op::Move:
        case Op::Release:
        case Op::Answer:
        case Op::Network:
        case Op::Region:
        case Op::Clock:
        case Op::Quit:
            return false;
        default:
            return true;
        }
    }

    void startOnce() {
        if (started_) return;
        started_ = true;
        game_.start();
    }

    // Returns false so that a command can report and stop in one statement: `return fail(...)`.
    bool fail(const std::string& what) {
        err_ << options_.scriptPath << ":" << line_ << ": " << what << "\n";
        return false;
    }

    // Runs up to n frames and stops early if the world ends. The touch stays as it is from frame
    // to frame, so `press` followed by `wait 3` holds it for three frames.
    void frames(long long n) {
        for (long long i = 0; i < n && !world().ended(); ++i) {
            world().setInput(raw_);
            // Cleared once handed over, so the back key lasts a single frame however many are run.
            raw_.backKey = false;
            world().runFrame();
        }
    }

    void press(double x, double y) {
        raw_.down = true;
        raw_.x = x;
        raw_.y = y;
    }

    // Takes two frames, one with the touch down and one with it up, so the game sees both states.
    // The position stays at X Y afterwards.
    void tap(double x, double y) {
        press(x, y);
        frames(1);
        raw_.down = false;
        frames(1);
    }

    bool atInstance(const Command& c) {
        const int index = static_cast<int>(c.number);
        Instance* i = headless::findInstance(world(), c.word, index);
        if (!i) {
            // Tells a mistyped kind name apart from a kind that merely has no active instance at
            // that index.
            if (!world().kinds().find(c.word).valid()) return fail("there is no kind named " + c.word);
            return fail("there is no active " + c.word + " with index " + std::to_string(index));
        }
        double x = 0, y = 0;
        // The position is taken once, now. After press-instance the touch stays there even if the
        // instance moves in later frames.
        headless::displayPosition(world(), *i, x, y);
        if (c.op == Op::TapInstance)
            tap(x, y);
        else
            press(x, y);
        return true;
    }

    bool requestRoom(const Command& c) {
        const int room = static_cast<int>(c.number);
        if (!world().rooms().find(room)) return fail("there is no room " + std::to_string(room));
        // The qualifier is needed: inside the class the plain name would find this method instead.
        // No frame runs here, so a script that wants to see the new room must wait afterwards.
        kv::requestRoom(world(), room);
        return true;
    }

    bool dump(const std::string& file) {
        std::error_code ec;
        // Resolved against the current directory, so a relative name doesn't depend on how the
        // platform's file service treats one.
        const std::string path = std::filesystem::absolute(file, ec).string();
        if (ec || !platform_.files.write(path, stateDump(game_, platform_)))
            return fail("cannot write the dump " + file);
        return true;
    }

    bool screenshot(const std::string& file) {
        if (!sdl::saveScreenshot(world(), options_.assetsDir, file))
            return fail("cannot save the screenshot " + file);
        return true;
    }

    bool execute(const Command& c) {
        switch (c.op) {
        case Op::Wait:
            frames(c.number);
            return true;
        case Op::Press:
            press(c.x, c.y);
            return true;
        case Op::Move:
            raw_.x = c.x;
            raw_.y = c.y;
            return true;
        case Op::Release:
            raw_.down = false;
            return true;
        case Op::Tap:
            tap(c.x, c.y);
            return true;
        case Op::TapInstance:
        case Op::PressInstance:
            return atInstance(c);
        case Op::Back:
            // The key goes out with the frame run right here, together with any touch that is
            // still held.
            raw_.backKey = true;
            frames(1);
            return true;
        case Op::Answer:
            platform_.dialogs.queueAnswer(c.on);
            return true;
        case Op::Network:
            platform_.device.setNetwork(c.on);
            return true;
        case Op::Region:
            platform_.device.setRegion(c.word);
            return true;
        case Op::Clock:
            platform_.clock.set(c.time);
            // Without an offset word the local offset isn't touched.
            if (c.on) platform_.clock.setLocalOffset(static_cast<int>(c.number));
            return true;
        case Op::Goto:
            return requestRoom(c);
        case Op::Screenshot:
            return screenshot(c.word);
        case Op::Dump:
            return dump(c.word);
        case Op::Quit:
            return true;
        }
        return true;
    }

    const ScriptOptions& options_;
    std::ostream& err_;
    // Must stay above game_: members are built in this order and destroyed in reverse, and the
    // game is built on this platform's services.
    headless::HeadlessPlatform platform_;
    Game game_;
    // The touch and back key as the next frame will see them, kept from one command to the next.
    RawInput raw_;
    int line_ = 0;
    bool started_ = false;
};

bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so anything but a regular file
    // is refused first.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file counts as read and gives an empty script; only a read error fails.
    return !in.bad();
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, always 146097 days. Subtracting 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The day within the March-based year, from 0: 1 March gives 0 and 1 January gives 306. The
    // 153 / 5 fraction follows the 31 and 30 day pattern of the months.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the era is
    // 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

} // namespace

std::optional<std::int64_t> parseUtcTime(const std::string& t) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' ||
        t[19] != 'Z')
        return std::nullopt;
    // Reads exactly len digits. from_chars would take "-1" as a two-character number, so a sign is
    // refused separately.
    const auto field = [&](std::size_t at, std::size_t len, int& out) {
        const char* b = t.data() + at;
        auto r = std::from_chars(b, b + len, out);
        return r.ec == std::errc() && r.ptr == b + len && *b != '-' && *b != '+';
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!field(0, 4, year) || !field(5, 2, month) || !field(8, 2, day) || !field(11, 2, hour) ||
        !field(14, 2, minute) || !field(17, 2, second))
        return std::nullopt;
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Has to come before the month indexes the table.
    if (month < 1 || month > 12) return std::nullopt;
    const int lastDay = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    // A leap second, written as 60, is refused.
    if (day < 1 || day > lastDay || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The 64-bit day count keeps the sum from overflowing. 2027-01-01T12:00:00Z is 20819 days and
    // 43200 seconds, so 1798804800.
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<int> parseZoneOffset(const std::string& t) {
    // +HH:MM or -HH:MM
    if (t.size() != 6 || (t[0] != '+' && t[0] != '-') || t[3] != ':') return std::nullopt;
    int hours = 0, minutes = 0;
    // Reads the two digits at 1 and at 4 in turn, each into the variable its pointer names.
    for (const auto& [at, out] : {std::pair<std::size_t, int*>{1, &hours}, {4, &minutes}}) {
        const char* b = t.data() + at;
        auto r = std::from_chars(b, b + 2, *out);
        if (r.ec != std::errc() || r.ptr != b + 2 || *b == '-' || *b == '+') return std::nullopt;
    }
    // Compared in minutes, so 14:00 passes and 14:01 doesn't.
    if (minutes > 59 || hours * 60 + minutes > 14 * 60) return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    // The sign covers hours and minutes together: "-05:30" is -(18000 + 1800).
    return t[0] == '-' ? -seconds : seconds;
}

std::optional<std::vector<Command>> parseScript(const std::string& text, const std::string& fileName,
                                                std::ostream& err) {
    std::vector<Command> script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so reported numbers match the file.
        ++lineNumber;
        const std::size_t hash = line.find('#');
        // A # cuts the line wherever it stands, even inside a file name.
        if (hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        const auto it = commandTable().find(words[0]);
        if (it == commandTable().end()) {
            err << fileName << ":" << lineNumber << ": unknown command '" << words[0] << "'\n";
            return std::nullopt;
        }
        Command c;
        c.op = it->second.op;
        c.line = lineNumber;
        const std::string problem =
            parseArguments(c, std::vector<std::string>(words.begin() + 1, words.end()));
        if (!problem.empty()) {
            err << fileName << ":" << lineNumber << ": " << words[0] << ": " << problem << " ("
                << it->second.usage << ")\n";
            return std::nullopt;
        }
        script.push_back(std::move(c));
    }
    return script;
}

int runScript(const ScriptOptions& options, std::ostream& err) {
    std::string text;
    if (!readFile(options.scriptPath, text)) {
        err << options.scriptPath << ": cannot read the script\n";
        return 2;
    }
    const auto script = parseScript(text, options.scriptPath, err);
    if (!script) return 2;
    // Held by pointer so that it can be built inside the try and still be used after it. Errors at
    // this stage have no script line to name, unlike those play() reports.
    std::unique_ptr<Run> run;
    try {
        run = std::make_unique<Run>(options, err);
    } catch (const std::exception& e) {
        err << "korvane: " << e.what() << "\n";
        return 1;
    }
    if (!run->dataDirReady()) {
        err << options.dataDir << ": cannot create the data directory\n";
        return 1;
    }
    return run->play(*script);
}

} // namespace kv::app
