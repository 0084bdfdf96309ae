// The string tables: reading core/strings/{tr,en,ru}.txt, the language number of `mevcutdil`, and
// `Dil`, which gives an object its language and its texts.
//
// File format, UTF-8, one key a line: `key = text`. The text is everything after the first "="
// with the one blank after it removed (`key =` is an empty text). Lines that start with "#" are
// comments and blank lines are skipped; a "#" inside a text is the game's line break.
#include "core/strings.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/globals_names.h"
#include <stdexcept>

namespace kv {

namespace {

struct TableFile {
    int language;
    const char* name;
};
constexpr TableFile kTableFiles[] = {{1, "tr.txt"}, {2, "en.txt"}, {3, "ru.txt"}};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::runtime_error lineError(std::string_view fileName, int line, const std::string& what) {
    return std::runtime_error(std::string(fileName) + ":" + std::to_string(line) + ": " + what);
}

} // namespace

void StringTables::parse(int language, std::string_view text, std::string_view fileName) {
    if (language < 1 || language > 3)
        throw std::invalid_argument("no string table for language " + std::to_string(language));
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3); // a byte-order mark
    auto& table = tables_[language];
    table.clear();
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimBlanks(line).empty() || line.front() == '#') continue;

        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) throw lineError(fileName, lineNumber, "a line without \"=\"");
        const std::string_view key = trimBlanks(line.substr(0, eq));
        if (key.empty()) throw lineError(fileName, lineNumber, "a line without a key");
        std::string_view value = line.substr(eq + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        if (!table.emplace(std::string(key), std::string(value)).second)
            throw lineError(fileName, lineNumber, "the key " + std::string(key) + " appears twice");
    }
}

void StringTables::load(const std::string& folder, FileStore* /*unused*/) {
    for (const TableFile& f : kTableFiles) {
        const std::string path = joinPath(folder, f.name);
        parse(f.language, readDataFile(path, "the string table"), path);
    }
    // Every key must have a text in every language that can be current.
    for (int language = 2; language <= 3; ++language) {
        for (const auto& [key, text] : tables_[1])
            if (!tables_[language].count(key))
                throw std::runtime_error(joinPath(folder, kTableFiles[language - 1].name) + ": the key " +
                                         key + " is missing");
        for (const auto& [key, text] : tables_[language])
            if (!tables_[1].count(key))
                throw std::runtime_error(joinPath(folder, kTableFiles[0].name) + ": the key " + key +
                                         " is missing");
    }
}

const std::string& StringTables::text(int language, std::string_view key) const {
    static const std::string none;
    if (language < 1 || language > 3) return none;
    auto it = tables_[language].find(key);
    return it == tables_[language].end() ? none : it->second;
}

bool StringTables::has(std::string_view key) const {
    return tables_[1].find(key) != tables_[1].end();
}

std::size_t StringTables::keyCount(int language) const {
    return language >= 1 && language <= 3 ? tables_[language].size() : 0;
}

std::vector<std::string> StringTables::keys(int language) const {
    std::vector<std::string> out;
    if (language < 1 || language > 3) return out;
    for (const auto& entry : tables_[language]) out.push_back(entry.first);
    return out;
}

int languageOf(const Value& mevcutdil) {
    const double n = mevcutdil.num();
    if (n == 2) return 2;
    if (n == 3) return 3;
    return 1;
}

void Texts::load(World& world) {
    tables_ = &stringTables(world);
    dil = 1;
    const int current = languageOf(world.globals().get(gl::mevcutdil));
    if (current == 2 || current == 3) dil = current;
}

const std::string& Texts::operator[](std::string_view key) const {
    static const std::string none;
    return tables_ ? tables_->text(dil, key) : none;
}

std::string Texts::draw(std::string_view key) const {
    return drawnText((*this)[key]);
}

std::string drawnText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool lineStart = false; // just after a break: its blanks are passed by
    for (const char c : text) {
        if (c == '#') {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += '\n';
            lineStart = true;
        } else if (!(lineStart && c == ' ')) {
            out += c;
            lineStart = false;
        }
    }
    return out;
}

StringTables& stringTables(World& world) {
    return gameOf(world).strings();
}

} // namespace kv
