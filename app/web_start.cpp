// The browser's start-up: the web platform, the game on it, and the page loop. The game's data is
// packed at /assets and the fonts at /fonts (see the browser build in CMakeLists.txt).
#include "app/web_start.h"
#include "app/game_folders.h"
#include "battle/enemy.h"
#include "platform/web/web_platform.h"
#include <exception>

namespace kv {

namespace {

int enemiesOnTheField(World& world) {
    return world.count<Obj_Dusman1>();
}

} // namespace

int playInBrowser(const std::function<void(Game&)>& afterStart) {
    try {
        web::WebPlatform platform(KV_SOURCE_DIR);
        Game game(platform.services(), gameOptions());
        platform.attach(game.world());
        game.start();
        if (afterStart) afterStart(game);
        web::PageFigures figures;
        figures.enemies = enemiesOnTheField;
        return platform.run(game.world(), figures);
    } catch (const std::exception& e) {
        web::reportFailure(e.what());
        return 1;
    }
}

} // namespace kv
