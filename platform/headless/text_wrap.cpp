// Word wrapping by measured width.
#include "platform/headless/text_wrap.h"

namespace kv::headless {

namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept, so there is one part more than separators: "a##b" gives "a", "" and
    // "b". That preserves blank lines, while wrapText skips the empty words made by repeated
    // blanks.
    for (;;) {
        const std::size_t at = text.find_first_of(separators, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The byte length of the UTF-8 character starting at `i`.
std::size_t characterLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Breaks a word that is wider than a line into pieces that fit (at least one character each).
void breakWord(std::string_view word, double maxWidth, const std::function<double(std::string_view)>& width,
               std::vector<std::string>& lines, std::string& current) {
    std::size_t start = 0, i = 0;
    while (i < word.size()) {
        const std::size_t n = characterLength(word, i);
        // The check that i is past start lets every piece take its first character even when that
        // alone is too wide, so no empty pieces arise.
        if (i > start && width(word.substr(start, i + n - start)) > maxWidth) {
            lines.emplace_back(word.substr(start, i - start));
            start = i;
        }
        i += n;
    }
    // The last piece is not stored as a line but left as the current one, so the next word can
    // still join it.
    current = std::string(word.substr(start));
}

} // namespace

std::vector<std::string> wrapText(std::string_view text, double maxWidth,
                                  const std::function<double(std::string_view)>& width) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : split(text, "#\n")) {
        std::string current;
        for (std::string_view word : split(paragraph, " ")) {
            if (word.empty()) continue;
            const std::string candidate =
                current.empty() ? std::string(word) : current + " " + std::string(word);
            // The joined line is measured as a whole, blank included, instead of adding up word
            // widths.
            if (width(candidate) <= maxWidth) {
                current = candidate;
                continue;
            }
            // There is nothing to store when the wide word opens the paragraph; without the check
            // an empty line would come before it.
            if (!current.empty()) lines.push_back(current);
            current.clear();
            if (width(word) <= maxWidth)
                current = std::string(word);
            else
                breakWord(word, maxWidth, width, lines, current);
        }
        // This also stores an empty paragraph, so blank lines survive and an empty text gives one
        // empty line.
        lines.push_back(current);
    }
    return lines;
}

} // namespace kv::headless
