// The pieces every menu screen shows (the menu bar's tabs, the header pieces, the emblem, the back
// button and the back-key handler): a menu room of any folder makes them in its creation code with
// this one call, so every menu screen has the same set at the same places. The list and the places
// are data (core/menu_screen.txt, read when the game is built); the kinds are the menus folder's
// and are made by name.
#pragma once
#include "engine/world.h"
#include <string>
#include <vector>

namespace kv {

// One line of the list: a kind made at a place of the 1920 x 1080 view, in every menu screen or
// only in some.
struct MenuScreenPiece {
    std::string kind;
    double x = 0, y = 0;
    std::vector<std::string> onlyIn; // room names; empty: every menu screen but those of `notIn`
    std::vector<std::string> notIn;
    int line = 0; // in the file, for start-up errors
    bool standsIn(const std::string& roomName) const;
};

inline constexpr const char* kMenuScreenFile = "core/menu_screen.txt";

// Reads the list; throws std::runtime_error("FILE:LINE: what") on a bad line.
std::vector<MenuScreenPiece> parseMenuScreenPieces(std::string_view text, std::string_view fileName);

// Makes the pieces that stand in the current room, in the list's order, each at its place in the
// current view. A kind the game does not have (a game built without the menus folder) is passed.
void createMenuScreenPieces(World& world);

} // namespace kv
