// The string tables: 244 keys, each with a text in Turkish (1), English (2) and Russian (3),
// read from core/strings/{tr,en,ru}.txt when the game starts. An object that shows texts loads
// the tables into itself when it is created (`Dil`) and then reads by key with its own `dil`.
#pragma once
#include "engine/world.h"
#include <map>
#include <string>
#include <string_view>

namespace kv {

class StringTables {
  public:
    // Reads the three files of a folder; throws std::runtime_error("FILE:LINE: what") on a bad
    // line, a duplicate key, or key sets that differ between the files.
    void load(const std::string& folder, FileStore* unused = nullptr);
    void parse(int language, std::string_view text, std::string_view fileName);
    // The text of a key in a language (1 Turkish, 2 English, 3 Russian); "" for an unknown key.
    const std::string& text(int language, std::string_view key) const;
    bool has(std::string_view key) const;
    std::size_t keyCount(int language) const;
    std::vector<std::string> keys(int language) const;

  private:
    std::map<std::string, std::string, std::less<>> tables_[4];
};

// The language number that `mevcutdil` stands for: 2 or 3 when it holds that number (or its
// text), 1 (Turkish) for anything else.
int languageOf(const Value& mevcutdil);

// What an object holds after loading the tables: its language and the texts by key.
class Texts {
  public:
    // `Dil`: Turkish first, then the current language when it is English or Russian.
    void load(World& world);
    int dil = 1;
    // The key's text at index `dil`, as stored (with "#" kept).
    const std::string& operator[](std::string_view key) const;
    // The same, ready to draw: "#" becomes a line break (see drawnText).
    std::string draw(std::string_view key) const;

  private:
    const StringTables* tables_ = nullptr;
};

// The game's text helper: "#" in a game text is a line break. The blanks beside it are left out
// ("a # b" draws as "a" over "b"), so that centred lines are centred on their words.
std::string drawnText(std::string_view text);

StringTables& stringTables(World& world);

} // namespace kv
