// Every picture the game draws has a line in a sprite manifest: the names written in the game
// folders' code (`sprite("Sr_...")`, `find("Spr_...")` and every other literal naming a picture),
// the looks of the HUD table, the sprite numbers of the unit table and the pads, and the pictures
// of the terrain the map files place. Every font named in code has a line in the font table: a
// name it lacks would draw nothing.
#include "battle/hud.h"
#include "battle/terrain.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

const char* const kGameFolders[] = {"core", "battle", "selection", "results", "menus", "training"};

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each match of the first group of `pattern` in the text, with the file it came from.
void collect(const std::string& text, const std::regex& pattern, const std::string& where,
             std::map<std::string, std::string>& names) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        names.emplace((*it)[1].str(), where);
}

std::vector<fs::path> filesOf(const fs::path& dir, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && extensions.count(entry.path().extension().string()))
            files.push_back(entry.path());
    return files;
}

TEST(SpriteNames, EveryPictureNamedInCodeAndDataHasAManifestLine) {
    test::Harness h(test::notStarted());
    const SpriteTable& sprites = h.game.sprites();
    const fs::path source = KV_SOURCE_DIR;
    std::map<std::string, std::string> names; // picture name -> where it is named
    std::map<int, std::string> numbers;       // sprite number -> where it is named

    // Literals in code: a whole picture name (a name ending in "_" is the start of names made at
    // run time and is left out).
    const std::regex literal(R"re("((?:Sr|Spr|Anim)_[A-Za-z0-9_]*[A-Za-z0-9])")re");
    for (const char* folder : kGameFolders)
        for (const fs::path& file : filesOf(source / folder, {".cpp", ".h"}))
            collect(fileText(file), literal, file.lexically_relative(source).string(), names);

    // The HUD table's looks and the pads' unit looks by number.
    for (const HudRow& row : parseHudTable(fileText(source / "battle/hud.txt"), "battle/hud.txt")) {
        names.emplace(row.look.sprite, "battle/hud.txt");
        if (const std::string* n = row.param("look")) numbers.emplace(std::stoi(*n), "battle/hud.txt");
    }

    // The unit table's looks by number.
    const std::string units = fileText(source / "battle/units.txt");
    const std::regex looks(R"(looks=([\d,]+))");
    for (auto it = std::sregex_iterator(units.begin(), units.end(), looks); it != std::sregex_iterator();
         ++it) {
        std::stringstream list((*it)[1].str());
        for (std::string n; std::getline(list, n, ',');) numbers.emplace(std::stoi(n), "battle/units.txt");
    }

    // Terrain the map files place: the kind `Obj_X` shows the picture `Sr_X`.
    int placed = 0;
    for (const fs::path& file : filesOf(source / "battle/maps", {".txt"})) {
        const std::string text = fileText(file);
        const std::regex place(R"(\nplace\s+(\S+))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator();
             ++it) {
            const std::string kind = (*it)[1].str();
            if (!terrainKind(kind)) continue;
            const TerrainKindInfo* info = terrainKind(kind);
            if (info->group == TerrainGroup::Road) continue; // roads are painted into the map picture
            names.emplace("Sr_" + kind.substr(4), file.lexically_relative(source).string());
            ++placed;
        }
    }

    EXPECT_GT(names.size(), 80u) << "the scan found the names";
    EXPECT_GT(placed, 0) << "the scan found the map files' terrain";
    for (const auto& [name, where] : names)
        EXPECT_NE(sprites.find(name), noSprite) << name << ", named in " << where << ", is in no manifest";
    for (const auto& [number, where] : numbers)
        EXPECT_NE(sprites.byNumber(number), noSprite) << "sprite number " << number << ", named in " << where;
}

// Literals naming a font (`find("Fnt_...")`, `byName("Fnt_...")`, a constant holding one), in the
// game folders and in the backends that draw texts of their own.
TEST(FontNames, EveryFontNamedInCodeHasAFontTableLine) {
    test::Harness h(test::notStarted());
    const FontTable& fonts = h.game.fonts();
    const fs::path source = KV_SOURCE_DIR;
    std::map<std::string, std::string> names; // font name -> where it is named
    const std::regex literal(R"re("(Fnt_[A-Za-z0-9_]*[A-Za-z0-9])")re");
    std::vector<std::string> folders(std::begin(kGameFolders), std::end(kGameFolders));
    folders.push_back("platform");
    for (const std::string& folder : folders)
        for (const fs::path& file : filesOf(source / folder, {".cpp", ".h"}))
            collect(fileText(file), literal, file.lexically_relative(source).string(), names);

    EXPECT_GT(names.size(), 10u) << "the scan found the names";
    for (const auto& [name, where] : names)
        EXPECT_GE(fonts.find(name), 0) << name << ", named in " << where << ", is in no font table";
}

} // namespace
} // namespace kv
