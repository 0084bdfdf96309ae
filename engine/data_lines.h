// Reading the game's line-based data files (sprite manifest, font table, level table, map files):
// blanks separate the tokens of a line, and `#` starting a token begins a comment to the line's
// end. Files whose values start with `#` (colours) take comments only as whole lines. A fault found
// in a line is thrown as a LineError and reaches the caller as "FILE:LINE: what".
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct LineError {
    std::string what;
};

enum class Comments { FromAnyToken, WholeLinesOnly };

// The tokens of one line, without its comment.
std::vector<std::string_view> lineTokens(std::string_view line, Comments comments = Comments::FromAnyToken);

// Calls f(tokens, lineNumber) for every line that has tokens; a LineError thrown by f becomes
// std::runtime_error("FILE:LINE: what").
template <class F>
void forEachDataLine(std::string_view text, std::string_view fileName, F&& f,
                     Comments comments = Comments::FromAnyToken) {
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::vector<std::string_view> tokens = lineTokens(text.substr(pos, end - pos), comments);
        if (!tokens.empty()) {
            try {
                f(tokens, lineNumber);
            } catch (const LineError& e) {
                throw std::runtime_error(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                         e.what);
            }
        }
        pos = end + 1;
    }
}

} // namespace kv
