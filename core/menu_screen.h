// The menu screens' builder and the pieces every menu screen shows (the menu bar's tabs, the header
// pieces, the emblem, the back button and the back-key handler). A menu room of any folder is made
// by menuScreenRoom: when it starts, the shared pieces come first and then the screen's own pieces
// in their order, so a button that judges the metal balance is always made after the emblem that
// reads it. The list of shared pieces and their places are data (core/menu_screen.txt, read when
// the game is built); the kinds are the menus folder's and are made by name.
#pragma once
#include "engine/world.h"
#include <functional>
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

// The two pictures a menu screen's background is one of.
inline constexpr const char* kMenuBackgrounds[] = {"Sr_menu_arkaplan_1", "Sr_menu_arkaplan_2"};
// One of the two at random, as the room's first background (the main menu, the mission list).
void pickMenuBackground(World& world);

// A menu screen: its room of the table, its size and background, and its own pieces.
struct MenuScreen {
    int room = -1;
    std::string background = kMenuBackgrounds[0];
    int width = 1920, height = 1080;
    Color colour = colors::black; // behind the background picture
    // What the room does when it starts, before any piece is made (an ad request, a background
    // picked at random).
    std::function<void(World&)> starts;
    // The screen's own pieces, made after the shared ones, in this order, at room positions.
    std::vector<Placement> pieces;
};

// The room of a menu screen. It places nothing of its own: its creation code runs `starts`, makes
// the shared pieces, then the screen's pieces.
RoomDef menuScreenRoom(MenuScreen screen);

} // namespace kv
