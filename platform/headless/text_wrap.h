// Word wrapping for the texts a backend draws itself (dialogs, the leaderboard view).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::headless {

// The lines of a text: "#" and "\n" break lines; words wrap where the line would grow wider than
// `maxWidth` (as measured by `width`); a word wider than a whole line is broken between letters.
std::vector<std::string> wrapText(std::string_view text, double maxWidth,
                                  const std::function<double(std::string_view)>& width);

} // namespace kv::headless
