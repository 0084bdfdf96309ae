// The game's start-up registration: every folder's kinds come before every folder's rooms, so the
// order of the folder list does not change the game (its kinds, its rooms and a short run through
// the loader, a card room and a battle are the same); a kind or a room registered twice stops the
// start and names it; the world knows the game that made it.
#include "app/game_folders.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;
using test::HarnessOptions;

std::vector<GameFolder> reversedFolders() {
    std::vector<GameFolder> folders = gameFolders();
    std::reverse(folders.begin(), folders.end());
    return folders;
}

// Every kind by name, every room with its size, backgrounds and placements (by kind name) and the
// paths: what the registration made, independent of the order of kind ids.
std::string tablesOf(Game& game) {
    std::ostringstream out;
    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < game.kinds().size(); ++i)
        kinds.push_back(game.kinds().name(game.kinds().at(i)));
    std::sort(kinds.begin(), kinds.end());
    for (const std::string& k : kinds) out << "kind " << k << "\n";
    for (int number : game.rooms().numbers()) {
        const RoomDef& r = *game.rooms().find(number);
        out << "room " << number << " " << r.name << " " << r.width << "x" << r.height << " "
            << r.backgrounds[0].sprite << " " << r.backgrounds[1].sprite << " code "
            << (r.creationCode ? 1 : 0) << "\n";
        for (const Placement& p : r.placed)
            out << "  " << game.kinds().name(p.kind) << " " << p.x << " " << p.y << " " << p.xscale << " "
                << p.yscale << " " << p.angle << "\n";
    }
    for (int number : game.paths().numbers()) out << "path " << number << "\n";
    return out.str();
}

// What a frame showed and what the game holds after it (the data directory's path taken out).
std::string stateOf(Harness& h) {
    std::ostringstream out;
    out << "room " << h.room() << "\n";
    for (const auto& [name, value] : h.globals().all()) {
        std::string text = value.str();
        if (text.rfind(h.dataDir(), 0) == 0) text.replace(0, h.dataDir().size(), "DATA/");
        out << name << "=" << text << "\n";
    }
    for (const auto& [kind, count] : h.world().activeCountByKind()) out << kind << " x" << count << "\n";
    for (const headless::DrawCall& c : h.canvas.calls)
        out << static_cast<int>(c.type) << " " << c.name << " " << c.text << " " << c.x << " " << c.y << "\n";
    return out.str();
}

// Through the loader to the menu, into the first mission's card room, a tap on the first card,
// the level loader and the first battle until its enemies walk.
std::string shortRun(std::vector<GameFolder> folders) {
    HarnessOptions o = test::normalStart();
    o.folders = std::move(folders);
    o.draw = true;
    Harness h(o);
    std::string run = tablesOf(h.game);
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    h.frames(12); // the clearing of the last fade
    run += stateOf(h);
    requestRoom(h.world(), room::gorev(0));
    EXPECT_TRUE(h.framesUntilRoom(room::gorev(0)));
    h.frames(30);
    run += stateOf(h);
    EXPECT_TRUE(h.tapInstance("Obj_GK_G0_1"));
    EXPECT_TRUE(h.framesUntilRoom(room::harita(1)));
    run += stateOf(h);
    EXPECT_TRUE(h.framesUntil([&] { return h.count("Obj_Dusman1") > 0; }, 3000));
    h.frames(60);
    run += stateOf(h);
    return run;
}

TEST(Registration, FoldersInAnyOrderMakeTheSameGame) {
    const std::string listed = shortRun(gameFolders());
    const std::string reversed = shortRun(reversedFolders());
    EXPECT_EQ(listed, reversed);
}

// Folders of a test's own that register what the game already has.
void registerNothing(Game&) {}
void registerLoaderKindAgain(Game& game) {
    game.kinds().add<Instance>("Obj_Yukleyici");
}
void registerLoaderRoomAgain(Game& game) {
    RoomDef room;
    room.number = room::SRm_Loading;
    room.name = "Rm_Yukleme";
    game.rooms().add(room);
}
void registerFirstMapAgain(Game& game) {
    RoomDef room;
    room.number = 95;
    room.name = "Rm_Harita_1";
    game.rooms().add(room);
}

TEST(Registration, AKindOrARoomRegisteredTwiceStopsTheStartNamingIt) {
    const struct {
        const char* what;
        GameFolder folder;
        const char* error;
    } cases[] = {
        {"a folder listed twice", gameFolders().front(), "kind registered twice: "},
        {"a core kind again",
         {"test", registerLoaderKindAgain, registerNothing},
         "kind registered twice: Obj_Yukleyici"},
        {"a core room again",
         {"test", registerNothing, registerLoaderRoomAgain},
         "room registered twice: 0 Rm_Yukleme (the table has 0 SRm_Loading)"},
        {"a folder's room again, by name",
         {"test", registerNothing, registerFirstMapAgain},
         "Rm_Harita_1 (the table has "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool first : {true, false}) { // the faulty folder first or last in the list
            std::vector<GameFolder> folders = gameFolders();
            folders.insert(first ? folders.begin() : folders.end(), c.folder);
            test::DataDir dir("");
            headless::HeadlessPlatform platform(dir.path());
            GameOptions options;
            options.folders = folders;
            try {
                Game game(platform.services(), options);
                ADD_FAILURE() << "the game started";
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
    }
}

// The game's kinds reach the Game through the world that it made; a world of the runtime alone has
// no game, and asking for one is an error rather than a stray cast.
TEST(Registration, AWorldKnowsTheGameThatMadeIt) {
    Harness h(test::notStarted());
    EXPECT_EQ(&gameOf(h.world()), &h.game);
    Tables tables;
    World alone(tables.refs(), Services{});
    EXPECT_THROW(gameOf(alone), std::logic_error);
}

} // namespace
} // namespace kv
