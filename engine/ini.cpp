// The INI store. A document is its lines as read; reads look at the first occurrence of a section
// and of a key in it, writes change one line or add one, and text() gives back every other line as
// it was. Any bytes parse: what is neither a section header, a key line nor a comment is kept and
// ignored.
//
// Blocks: the lines before the first header belong to section ""; every header starts a block that
// runs to the next header. A header that repeats an earlier section starts a dead block: its lines
// are kept, but none of them is read or written.
//
// A byte-order mark before the first line is not part of it: a file saved by a text editor keeps
// its first section.
#include "engine/ini.h"
#include <set>
#include <utility>

namespace kv {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A line break, a bracket or an "=" in the wrong place would change the file's structure when written.
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const bool sectionFits = !hasLineBreak(section) && section.find(']') == std::string_view::npos &&
                             trimBlanks(section) == section;
    const bool keyFits = !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos &&
                         trimBlanks(key) == key && key.front() != '[' && key.front() != ';' &&
                         key.front() != '#';
    return sectionFits && keyFits && !hasLineBreak(value);
}

} // namespace

IniDocument IniDocument::parse(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    IniDocument doc;
    std::set<std::string> sectionsSeen{""};
    std::set<std::pair<std::string, std::string>> keysSeen;
    std::string section;
    bool deadBlock = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        pos = end + 1;

        Line line;
        line.raw = std::string(raw);
        const std::string_view t = trimBlanks(raw);
        const std::size_t close = t.find(']');
        if (!t.empty() && t.front() == '[' && close != std::string_view::npos) {
            section = std::string(trimBlanks(t.substr(1, close - 1)));
            deadBlock = !sectionsSeen.insert(section).second;
            line.isHeader = true;
        } else if (!t.empty() && t.front() != '[' && t.front() != ';' && t.front() != '#' && !deadBlock) {
            const std::size_t eq = t.find('=');
            const std::string_view key = eq == std::string_view::npos ? "" : trimBlanks(t.substr(0, eq));
            if (!key.empty() && keysSeen.emplace(section, std::string(key)).second) {
                line.key = std::string(key);
                line.value = std::string(trimBlanks(t.substr(eq + 1)));
            }
        }
        line.section = section;
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

std::string IniDocument::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

const IniDocument::Line* IniDocument::findKey(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_)
        if (!line.key.empty() && line.key == key && line.section == section) return &line;
    return nullptr;
}

bool IniDocument::has(std::string_view section, std::string_view key) const {
    return findKey(section, key) != nullptr;
}

std::string IniDocument::get(std::string_view section, std::string_view key,
                             std::string_view fallback) const {
    const Line* line = findKey(section, key);
    return line ? line->value : std::string(fallback);
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!writable(section, key, value)) return false;
    Line line;
    line.raw = std::string(key) + "=" + std::string(value);
    line.section = std::string(section);
    line.key = std::string(key);
    line.value = std::string(trimBlanks(value));
    if (const Line* existing = findKey(section, key)) {
        lines_[static_cast<std::size_t>(existing - lines_.data())] = std::move(line);
        return true;
    }

    // The block of the section: from its first header (or the top, for "") to the next header.
    std::size_t begin = 0;
    if (!section.empty()) {
        std::size_t header = 0;
        while (header < lines_.size() && !(lines_[header].isHeader && lines_[header].section == section))
            ++header;
        if (header == lines_.size()) { // a new section at the end of the file
            Line headerLine;
            headerLine.raw.append(1, '[').append(section).append(1, ']');
            headerLine.section = std::string(section);
            headerLine.isHeader = true;
            lines_.push_back(std::move(headerLine));
            lines_.push_back(std::move(line));
            return true;
        }
        begin = header + 1;
    }
    std::size_t end = begin;
    while (end < lines_.size() && !lines_[end].isHeader) ++end;
    // New keys go after the last line of the block that is not blank.
    std::size_t at = end;
    while (at > begin && trimBlanks(lines_[at - 1].raw).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (!line.key.empty() && line.section == section) out.push_back(line.key);
    return out;
}

std::vector<std::string> IniDocument::sections() const {
    std::vector<std::string> out;
    bool topHasKeys = false;
    for (const Line& line : lines_) {
        if (line.isHeader) break;
        topHasKeys = topHasKeys || !line.key.empty();
    }
    if (topHasKeys) out.push_back("");
    std::set<std::string> seen;
    for (const Line& line : lines_)
        if (line.isHeader && !line.section.empty() && seen.insert(line.section).second)
            out.push_back(line.section);
    return out;
}

// ---- IniFile ----

IniFile::IniFile(FileStore& store, std::string path) : store_(store), path_(std::move(path)) {
    std::string contents;
    if (store_.read(path_, contents))
        doc_ = IniDocument::parse(contents);
    else
        unreadable_ = store_.exists(path_);
}

IniFile::~IniFile() {
    if (closed_) return;
    try {
        close();
    } catch (...) {
        // A destructor must not throw; the file stays as it was.
    }
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    if (doc_.has(section, key) && doc_.get(section, key, "") == trimBlanks(value)) return true;
    if (!doc_.set(section, key, value)) return false;
    dirty_ = true;
    closed_ = false;
    return true;
}

bool IniFile::close() {
    if (closed_) return closedWell_;
    closed_ = true;
    refusedByStore_ = false;
    if (!dirty_) return closedWell_ = true;
    if (unreadable_) return closedWell_ = false; // never replace a save that could not be read
    if (!store_.write(path_, doc_.text())) {
        refusedByStore_ = true;
        return closedWell_ = false;
    }
    dirty_ = false;
    return closedWell_ = true;
}

} // namespace kv
