// Game: owns everything one run of Korvane needs besides the machine: the data tables (kinds,
// rooms, sprites, fonts, paths, timelines), the shared globals, the implementer settings and the
// world. Backends build one with their services and call world().runFrame() once per tick.
#pragma once
#include "core/balance.h"
#include "core/config.h"
#include "core/menu_screen.h"
#include "core/strings.h"
#include "engine/world.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class Game;

// A game folder's part of the start-up. The Game registers the core's kinds and then every
// folder's kinds, then the core's rooms and every folder's rooms, so a room may place the kinds of
// any folder and the order of the folders does not matter. A kind or a room registered twice is a
// start-up error.
struct GameFolder {
    const char* name;
    void (*registerKinds)(Game& game);
    void (*registerRooms)(Game& game);
};

struct GameOptions {
    std::string assetsDir = KV_SOURCE_DIR; // the checkout (or install) that holds assets/, core/strings/ ...
    std::uint64_t seed = 1;
    // A read of a global that nothing has written throws (Globals::setStrict): on in debug builds
    // and in the tests, off in a release game, where such a read gives 0.
#ifdef NDEBUG
    bool strictGlobals = false;
#else
    bool strictGlobals = true;
#endif
    std::vector<GameFolder> folders; // the game folders (the game's own list is app/game_folders.h)
};

// What a test or the scripted driver may ask of the last message line's message (the battle's
// console, the workshop's or the market's line) without knowing the screen.
struct ConsoleLine {
    std::string text;
    Color color = colors::white;
};

class Game : public WorldOwner {
  public:
    Game(Services services, GameOptions options = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Enters the loader room (room 0), where every run begins.
    void start();
    World& world() { return *world_; }
    Globals& globals() { return tables_.globals; }
    const Config& config() const { return config_; }
    KindTable& kinds() { return tables_.kinds; }
    RoomTable& rooms() { return tables_.rooms; }
    SpriteTable& sprites() { return tables_.sprites; }
    FontTable& fonts() { return tables_.fonts; }
    PathTable& paths() { return tables_.paths; }
    TimelineTable& timelines() { return tables_.timelines; }
    const GameOptions& options() const { return options_; }
    StringTables& strings() { return strings_; }
    // Written by each `Obj_Globaller` creation; read through balance(World&). Before the first, the
    // tables of a save without power levels.
    BalanceTables& balanceTables() { return balance_; }
    // The pieces every menu screen makes (core/menu_screen.txt).
    const std::vector<MenuScreenPiece>& menuScreenPieces() const { return menuScreenPieces_; }

    // The last message a message line was given: the battle console's (a new battle's console
    // clears it) or a menu screen's.
    ConsoleLine console;
    // Whether the player has been told in this run that a save could not be written.
    bool toldOfUnwritableSave = false;

  private:
    GameOptions options_;
    Services services_;
    Tables tables_;
    Config config_;
    StringTables strings_;
    BalanceTables balance_ = computeBalance(0, 0, 0);
    std::vector<MenuScreenPiece> menuScreenPieces_;
    std::unique_ptr<World> world_;
};

// The Game a world belongs to; std::logic_error for a world that no Game made.
Game& gameOf(World& world);

} // namespace kv
