// The pieces every menu screen shows. See menu_screen.h.
//
// A line of core/menu_screen.txt is `KIND X Y` and at most one of `only=ROOM,ROOM...` and
// `not=ROOM,ROOM...` (room names of the room table).
#include "core/menu_screen.h"
#include "core/game.h"
#include "core/rooms.h"
#include "engine/data_lines.h"
#include <algorithm>
#include <cstdlib>

namespace kv {

namespace {

// The copy into a string is needed because strtod reads up to a terminating zero, which a view
// need not have. The whole token must be a number: "12px" stops at the p and throws. An empty
// token needs its own test, since there strtod ends on the terminator at once.
double coordinate(std::string_view token) {
    const std::string text(token);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw LineError{"not a number: " + text};
    return v;
}

// Splits at commas, without checking the names against the room table here. The result holds at
// least one name, so an empty `onlyIn` can only mean that the line had no `only=`.
std::vector<std::string> roomList(std::string_view names) {
    std::vector<std::string> rooms;
    std::size_t pos = 0;
    // The <= catches a trailing comma: in "A," the second pass starts at 2, the size, finds an
    // empty name and throws. A bare `only=` throws the same way at 0.
    while (pos <= names.size()) {
        std::size_t end = names.find(',', pos);
        if (end == std::string_view::npos) end = names.size();
        if (end == pos) throw LineError{"an empty room name"};
        rooms.emplace_back(names.substr(pos, end - pos));
        pos = end + 1;
    }
    return rooms;
}

} // namespace

bool MenuScreenPiece::standsIn(const std::string& roomName) const {
    const auto named = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), roomName) != list.end();
    };
    // With both lists empty the piece stands everywhere; if both were filled, `onlyIn` alone would
    // decide.
    return onlyIn.empty() ? !named(notIn) : named(onlyIn);
}

std::vector<MenuScreenPiece> parseMenuScreenPieces(std::string_view text, std::string_view fileName) {
    std::vector<MenuScreenPiece> pieces;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& tokens, int line) {
        if (tokens.size() < 3 || tokens.size() > 4) throw LineError{"expected KIND X Y [only=... | not=...]"};
        MenuScreenPiece piece;
        piece.kind = std::string(tokens[0]);
        piece.x = coordinate(tokens[1]);
        piece.y = coordinate(tokens[2]);
        piece.line = line;
        if (tokens.size() == 4) {
            const std::string_view rooms = tokens[3];
            if (rooms.rfind("only=", 0) == 0)
                piece.onlyIn = roomList(rooms.substr(5));
            else if (rooms.rfind("not=", 0) == 0)
                piece.notIn = roomList(rooms.substr(4));
            else
                throw LineError{"expected only=ROOMS or not=ROOMS: " + std::string(rooms)};
        }
        pieces.push_back(std::move(piece));
    });
    return pieces;
}

void createMenuScreenPieces(World& world) {
    const std::string& room = world.room().name;
    for (const MenuScreenPiece& piece : gameOf(world).menuScreenPieces()) {
        if (!piece.standsIn(room)) continue;
        const Kind kind = world.kinds().find(piece.kind);
        if (kind.valid()) world.create(kind, world.view().x + piece.x, world.view().y + piece.y);
    }
}

void pickMenuBackground(World& world) {
    Background& b = world.background(0);
    // The argument is the highest index of kMenuBackgrounds, so the two must change together.
    b.sprite = kMenuBackgrounds[world.rng().irandom(1)];
    b.visible = true;
}

// Takes the screen by value so that its callback and pieces can be moved into the creation code,
// which then owns them and can run again at each start of the room.
RoomDef menuScreenRoom(MenuScreen screen) {
    RoomDef room = pictureRoom(screen.room, screen.background);
    room.width = screen.width;
    room.height = screen.height;
    room.color = screen.colour;
    room.creationCode = [starts = std::move(screen.starts), pieces = std::move(screen.pieces)](World& world) {
        // An empty std::function throws when called, hence the test. Running it first lets it
        // replace the background set above.
        if (starts) starts(world);
        createMenuScreenPieces(world);
        for (const Placement& piece : pieces) world.place(piece);
    };
    return room;
}

} // namespace kv
