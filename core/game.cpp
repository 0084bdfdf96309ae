// Game: reads the data tables (sprites, fonts, the string tables), loads the settings, registers
// every kind and room, and builds the World that runs them. A data file that is missing or bad is
// a start-up error that names the file.
#include "core/game.h"
#include "core/balance.h"
#include "core/data_files.h"
#include "core/fader.h"
#include "core/first_run.h"
#include "core/loader.h"
#include "core/rooms.h"
#include "core/sound.h"
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

void registerCoreKinds(Game& game) {
    registerLoaderKind(game);
    registerFaderKind(game);
    registerSoundKind(game);
    registerFirstRunKind(game);
    registerBalanceKind(game);
}

// assets/sprites.txt, then every assets/sprites/*.txt in name order: each folder of the game keeps
// the manifest of its own pictures.
std::vector<std::string> spriteManifests(const std::string& assetsDir) {
    std::vector<std::string> manifests{joinPath(assetsDir, "assets/sprites.txt")};
    std::vector<std::string> more;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(joinPath(assetsDir, "assets/sprites"), ec))
        if (entry.path().extension() == ".txt") more.push_back(entry.path().string());
    std::sort(more.begin(), more.end());
    manifests.insert(manifests.end(), more.begin(), more.end());
    return manifests;
}

} // namespace

Game::Game(Services services, GameOptions options) : options_(std::move(options)), services_(services) {
    tables_.globals.setStrict(options_.strictGlobals);
    for (const std::string& manifest : spriteManifests(options_.assetsDir))
        tables_.sprites.parse(readDataFile(manifest), manifest);
    const std::string fonts = joinPath(options_.assetsDir, "assets/fonts.txt");
    tables_.fonts.parse(readDataFile(fonts), fonts);
    strings_.load(joinPath(options_.assetsDir, "core/strings"));
    const std::string menuScreen = joinPath(options_.assetsDir, kMenuScreenFile);
    menuScreenPieces_ = parseMenuScreenPieces(readDataFile(menuScreen), menuScreen);
    if (services_.files) config_.load(*services_.files);

    registerCoreKinds(*this);
    for (const GameFolder& folder : options_.folders) folder.registerKinds(*this);
    registerCoreRooms(*this);
    for (const GameFolder& folder : options_.folders) folder.registerRooms(*this);
    addEmptyRooms(*this);

    WorldTables tables = tables_.refs();
    world_ = std::make_unique<World>(tables, services_, options_.seed);
    world_->owner = this;
}

Game::~Game() = default;

void Game::start() {
    world_->start(room::SRm_Loading);
}

Game& gameOf(World& world) {
    Game* game = dynamic_cast<Game*>(world.owner);
    if (!game) throw std::logic_error("this world was not made by a Game");
    return *game;
}

} // namespace kv
