// The shared stand-ins: notification and score files, the local games service, ads, web addresses.
#include "platform/headless/stand_ins.h"
#include "engine/ini.h"
#include "engine/value.h"
#include <cmath>
#include <iostream>

namespace kv::headless {

namespace {

// Reads a file of the data directory; false when it exists but cannot be read, so the caller does
// not replace what it could not see.
bool readExisting(FileStore& files, const std::string& name, std::string& out) {
    out.clear();
    if (files.read(name, out)) return true;
    // A file that does not exist yet counts as success, so the first notification or score can
    // create it.
    return !files.exists(name);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line break at the end adds no empty line: "a\nb\n" gives two lines. Blank lines in between
    // are kept as empty strings.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string oneField(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

// ---- notifications ----

void FileNotifications::schedule(std::int64_t when, const std::string& title, const std::string& text,
                                 const std::string& payload) {
    std::string contents;
    if (!readExisting(files_, kNotificationsFile, contents)) {
        std::cerr << "korvane: cannot read " << kNotificationsFile << "; notification not kept\n";
        return;
    }
    // If the last line lacks its line break, it gets one here, or the new notification would run
    // on in the same line.
    if (!contents.empty() && contents.back() != '\n') contents += '\n';
    // The tabs between fields must be the only ones in the line, so each text goes through
    // oneField first.
    contents += std::to_string(when) + '\t' + oneField(title) + '\t' + oneField(text) + '\t' +
                oneField(payload) + '\n';
    if (!files_.write(kNotificationsFile, contents))
        std::cerr << "korvane: cannot write " << kNotificationsFile << "\n";
}

// ---- games service ----

std::vector<BoardScore> readScores(FileStore& files) {
    std::string text;
    std::vector<BoardScore> scores;
    // A file that cannot be read looks the same as an empty one here; a caller that writes the
    // file back has to tell them apart first.
    if (!files.read(kScoresFile, text)) return scores;
    for (const std::string& line : linesOf(text)) {
        const std::size_t tab = line.rfind('\t');
        double best = 0;
        // A board needs a name, so a line that starts with its only tab is skipped, as is one
        // whose last field is no number.
        if (tab == std::string::npos || tab == 0 || !parseNumber(line.substr(tab + 1), best)) continue;
        scores.push_back({line.substr(0, tab), best});
    }
    return scores;
}

std::string LocalGamesService::playerName(int language) {
    if (language == 2) return "Commander";
    if (language == 3) return "Командир";
    return "Komutan";
}

int LocalGamesService::savedLanguage() const {
    std::string text;
    double language = 1;
    if (!files_.read(kGameSettingsFile, text) ||
        !parseNumber(IniDocument::parse(text).get("ayarlar", "Dil", "1"), language))
        return 1;
    // The comparison is made before the cast, so 2.5 becomes 1 and is not cut down to 2.
    return static_cast<int>(language == 2 || language == 3 ? language : 1);
}

void LocalGamesService::login() {
    loggedIn_ = true;
    // Logging in again while an answer is on the way starts the count over.
    pollsUntilAnswer_ = 3;
}

std::vector<AsyncAnswer> LocalGamesService::takeAnswers() {
    // Zero means idle and must not be counted down further. After a login the count goes 3, 2, 1,
    // 0, and the poll that reaches 0 gives the answer, so each completed count answers once.
    if (pollsUntilAnswer_ == 0 || --pollsUntilAnswer_ > 0) return {};
    const std::string name = name_.empty() ? playerName(savedLanguage()) : name_;
    return {playerInfoAnswer(name, "local:" + name)};
}

void LocalGamesService::postScore(const std::string& board, double score) {
    // The name is cleaned before the search because the file holds it in that form; otherwise a
    // board with a tab in its name would never match its own line.
    const std::string name = oneField(board);
    if (name.empty() || !std::isfinite(score)) return;
    std::string old;
    // Only the result of this read matters, not the text. readScores returns an empty list for an
    // unreadable file, and writing that back would wipe the other boards.
    if (!readExisting(files_, kScoresFile, old)) {
        std::cerr << "korvane: cannot read " << kScoresFile << "; score not kept\n";
        return;
    }
    std::vector<BoardScore> scores = readScores(files_);
    bool found = false;
    for (BoardScore& s : scores)
        if (s.board == name) {
            found = true;
            // An equal or lower score leaves the file untouched.
            if (score <= s.best) return;
            s.best = score;
        }
    if (!found) scores.push_back({name, score});
    std::string text;
    // The whole file is written anew from the parsed scores, so lines that readScores skipped are
    // gone afterwards.
    for (const BoardScore& s : scores) text += s.board + '\t' + numberText(s.best) + '\n';
    if (!files_.write(kScoresFile, text)) std::cerr << "korvane: cannot write " << kScoresFile << "\n";
}

void LocalGamesService::showBoards() {
    if (show_) show_(readScores(files_));
}

// ---- ads, web ----

void StandInAds::addBanner(const std::string& /*unitId*/, int /*sizeOption*/, double x, double y) {
    bannerShown = true;
    bannerX = x;
    bannerY = y;
}

bool isWebAddress(const std::string& url) {
    std::string scheme;
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;
    // The bytes are read as unsigned so that those of UTF-8 letters, 0x80 and up, do not turn
    // negative and count as control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

} // namespace kv::headless
