// Reading the game's own data files.
#include "core/data_files.h"
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kv {

std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty folder must add no slash: "a.txt" would become "/a.txt", a path from the root.
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string readDataFile(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read " + what);
    std::ostringstream text;
    // An empty file inserts nothing and sets only text's failbit, so the result is "" and nothing
    // is thrown.
    text << in.rdbuf();
    return text.str();
}

} // namespace kv
