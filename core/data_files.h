// The game's own data files (sprite manifest, font table, string tables): read whole at start-up,
// where a file that cannot be read is an error naming it.
#pragma once
#include <string>

namespace kv {

std::string joinPath(const std::string& folder, const std::string& name);
// Throws std::runtime_error("PATH: cannot read " + what).
std::string readDataFile(const std::string& path, const std::string& what = "this data file");

} // namespace kv
