// Tokens of a data-file line.
#include "engine/data_lines.h"

namespace kv {

namespace {

// Cuts a line at runs of blanks into views of the caller's text, which must outlive them.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::vector<std::string_view> lineTokens(std::string_view line, Comments comments) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        // Tested only at a token's start, so "a#b" stays whole. Unless comments is FromAnyToken,
        // "a #b" gives two tokens.
        if (line[i] == '#' && (comments == Comments::FromAnyToken || tokens.empty())) break;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

} // namespace kv
