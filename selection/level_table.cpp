// Reading the level table. The format is described at the top of selection/levels/levels.txt:
// `mission` lines start a mission, and the rows after them are its levels in order. Every line is
// checked as it is read, so a typo stops the start with the file and line instead of leaving a
// card room short of a level or a level with a wrong map.
#include "selection/level_table.h"
#include "core/data_files.h"
#include "engine/canvas.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

namespace kv {

namespace {

// Both ends count as valid: readRow hands them to whole(), which accepts 17 and 64 themselves.
constexpr int kFirstMapRoom = 17; // `Rm_Harita_1`
constexpr int kLastMapRoom = 64;  // `Rm_Harita_48`
// Field counts include the first token, so a mission line is the word `mission`, number, section,
// star key and after-key.
constexpr std::size_t kMissionFields = 5;
constexpr std::size_t kRowFields = 9;
constexpr std::size_t kMostPaths = 3;

// An empty text is no name. The cast matters because std::isalnum is undefined for a negative
// char, which a non-ASCII byte can be.
bool isName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Reads the lines of one file and says where a fault is.
class TableReader {
  public:
    // Only a view of the name is kept, so the caller's string must outlive the reader.
    explicit TableReader(std::string_view fileName) : fileName_(fileName) {}

    // Good for one call per reader: the rows are collected in members and the table is moved out
    // at the end. Linking waits until every line is read because it needs the complete set of
    // keys.
    LevelTable read(std::string_view text) {
        const std::vector<std::string_view> lines = textLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            if (i + 1 == lines.size() && line.empty()) break; // after the last line's end
            // Counted before lines without tokens are skipped, so the number in an error matches
            // the line in the file.
            ++line_;
            const std::vector<std::string_view> f = lineTokens(line);
            if (f.empty()) continue;
            if (f.front() == "mission")
                readMission(f);
            else
                readRow(f);
        }
        // A mission is otherwise closed by the next mission line, which the last one does not
        // have.
        closeMission();
        for (int m = 0; m < kMissionCount; ++m)
            if (!missionSeen_.count(m)) fail("the table ends without mission " + std::to_string(m));
        linkNextLevels();
        return std::move(table_);
    }

  private:
    // `after` stays empty when the line gives "-". `line` lets a fault found later point back at
    // the mission line, and `levels` counts the rows accepted so far.
    struct Mission {
        int number = 0;
        std::string section, starKey, after;
        int line = 0;
        int levels = 0;
    };

    // Reports whatever line_ holds; closeMission and linkNextLevels set it back to the mission's
    // line before calling this.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(std::string(fileName_) + ":" + std::to_string(line_) + ": " + what);
    }

    void expectFields(const std::vector<std::string_view>& f, std::size_t n, const char* what) const {
        if (f.size() != n)
            fail(std::string(what) + " has " + std::to_string(n) + " fields, this one " +
                 std::to_string(f.size()));
    }

    double number(std::string_view text, const char* what) const {
        double v = 0;
        if (!parseNumber(text, v)) fail(std::string(what) + " is not a number: " + std::string(text));
        return v;
    }

    // Both limits are inclusive. The range check comes before the cast because converting a double
    // that does not fit an int is undefined; an infinity equals its own floor and is stopped only
    // here.
    int whole(std::string_view text, const char* what, int least, int most) const {
        const double v = number(text, what);
        if (v != std::floor(v)) fail(std::string(what) + " is not a whole number: " + std::string(text));
        if (v < least || v > most)
            fail(std::string(what) + " " + std::string(text) + " is outside " + std::to_string(least) + ".." +
                 std::to_string(most));
        return static_cast<int>(v);
    }

    std::string name(std::string_view text, const char* what) const {
        if (!isName(text)) fail(std::string(what) + " must be letters, digits and _: " + std::string(text));
        return std::string(text);
    }

    void readMission(const std::vector<std::string_view>& f) {
        expectFields(f, kMissionFields, "a mission line");
        // The previous mission must be closed before mission_ is overwritten below, since
        // closeMission checks its level count and saves its after-key.
        closeMission();
        Mission m;
        const double n = number(f[1], "the mission number");
        if (n != std::floor(n) || n < 0 || n >= kMissionCount)
            fail("unknown mission " + std::string(f[1]) + " (missions are 0 to 3)");
        m.number = static_cast<int>(n);
        if (missionSeen_.count(m.number)) fail("mission " + std::string(f[1]) + " again");
        m.section = name(f[2], "the section");
        m.starKey = name(f[3], "the star-total key");
        // "-" can stand for no key because isName would refuse it as one.
        if (f[4] != "-") m.after = name(f[4], "the key after the last level");
        m.line = line_;
        missionSeen_.insert(m.number);
        mission_ = m;
        inMission_ = true;
    }

    // Does nothing when no mission is open, as on the first mission line. A mission without rows
    // is refused, so linkNextLevels finds a last row for each one in afters_.
    void closeMission() {
        if (!inMission_) return;
        if (mission_.levels == 0) {
            line_ = mission_.line;
            fail("mission " + std::to_string(mission_.number) + " has no levels");
        }
        if (!mission_.after.empty()) afters_.push_back(mission_);
        inMission_ = false;
    }

    void readRow(const std::vector<std::string_view>& f) {
        if (!inMission_) fail("a level row before any mission line: " + std::string(f.front()));
        expectFields(f, kRowFields, "a level row");
        LevelRow row;
        row.mission = mission_.number;
        row.section = mission_.section;
        row.starKey = mission_.starKey;
        row.number = whole(f[0], "the level number", 1, 1000);
        // levels is still the count before this row: after three accepted rows it is 3 and only
        // number 4 passes. Each mission starts again at 1.
        if (row.number != mission_.levels + 1)
            fail("level number " + std::string(f[0]) + " out of order (expected " +
                 std::to_string(mission_.levels + 1) + ")");
        row.key = name(f[1], "the key");
        // The set spans all missions, so a key may not recur even in another section.
        if (!keys_.insert(row.key).second) fail("duplicate key " + row.key);
        row.kindName = cardKindName(row.key);
        row.mapRoom = whole(f[2], "the map room", kFirstMapRoom, kLastMapRoom);
        row.paths = paths(f[3]);
        row.waves = whole(f[4], "the waves", 1, 1000000);
        row.enemiesPerWave = whole(f[5], "the enemies per wave", 1, 1000000);
        row.difficulty = number(f[6], "the difficulty");
        if (row.difficulty < 0) fail("the difficulty is below 0: " + std::string(f[6]));
        row.gold = whole(f[7], "the gold", 0, 100000000);
        row.missingState = whole(f[8], "the open state", 0, 1);
        ++mission_.levels;
        table_.rows.push_back(std::move(row));
    }

    // For "32,24" the first comma is at 2, giving "32" and pos 3; no further comma is found, so
    // the rest, "24", is taken and the loop ends. The result is never empty, and file order is
    // kept as slot order.
    std::vector<int> paths(std::string_view text) const {
        std::vector<int> out;
        std::size_t pos = 0;
        while (true) {
            const std::size_t comma = text.find(',', pos);
            const std::string_view one =
                text.substr(pos, comma == std::string_view::npos ? comma : comma - pos);
            out.push_back(whole(one, "a path number", 1, 1000000));
            if (comma == std::string_view::npos) break;
            pos = comma + 1;
        }
        if (out.size() > kMostPaths) fail(std::to_string(out.size()) + " paths: a level has 1 to 3");
        return out;
    }

    // Each row's next level is the next row of its mission; the last row names the mission's
    // `after` key, or nothing.
    void linkNextLevels() {
        std::vector<LevelRow>& rows = table_.rows;
        // Comparing neighbours is enough because a mission cannot appear twice, so its rows are
        // contiguous. Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an
        // empty list.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i].mission == rows[i + 1].mission) link(rows[i], rows[i + 1].key);
        for (const Mission& m : afters_) {
            // A key with a row already has a card kind of its own, so it must not also be listed
            // in kindsWithoutRow.
            if (keys_.count(m.after)) {
                line_ = m.line;
                fail("the key after the last level names a level of the table: " + m.after);
            }
            // Searches backwards for the mission's last row; the test happens before the
            // decrement, so the unsigned index stops after 0.
            for (std::size_t i = rows.size(); i-- > 0;)
                if (rows[i].mission == m.number) {
                    link(rows[i], m.after);
                    break;
                }
            table_.kindsWithoutRow.push_back(cardKindName(m.after));
        }
    }

    static void link(LevelRow& row, const std::string& nextKey) {
        row.hasNext = true;
        row.nextKey = nextKey;
        row.nextKindName = cardKindName(nextKey);
    }

    std::string_view fileName_;
    int line_ = 0;
    LevelTable table_;
    // Keeps its old contents after closing; inMission_ tells whether it may be used.
    Mission mission_;
    bool inMission_ = false;
    std::set<int> missionSeen_;
    std::set<std::string> keys_;
    std::vector<Mission> afters_;
};

} // namespace

// Exact, case-sensitive match. The pointer leads into rows and holds only while that vector is
// left unchanged; null means no such key.
const LevelRow* LevelTable::find(std::string_view key) const {
    for (const LevelRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

// Keeps table order and is empty for an unknown mission. The pointers have the same lifetime as
// those from find.
std::vector<const LevelRow*> LevelTable::mission(int number) const {
    std::vector<const LevelRow*> out;
    for (const LevelRow& row : rows)
        if (row.mission == number) out.push_back(&row);
    return out;
}

// Digits and underscores pass through toupper unchanged.
std::string cardKindName(std::string_view key) {
    std::string name = "Obj_GK_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

LevelTable parseLevelTable(std::string_view text, std::string_view fileName) {
    return TableReader(fileName).read(text);
}

// The path is a named local because the reader views it while parsing, and it also appears in the
// error messages. The file's text can be a temporary, since the rows copy their strings out of it.
LevelTable readLevelTable(const std::string& assetsDir) {
    const std::string path = joinPath(assetsDir, "selection/levels/levels.txt");
    return parseLevelTable(readDataFile(path, "the level table"), path);
}

} // namespace kv
