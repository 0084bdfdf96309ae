// korvane in the browser: builds the web platform and the game, and runs the page loop. The game's
// data is packed at /assets and the fonts at /fonts (see the browser build in CMakeLists.txt).
#include "app/game_folders.h"
#include "battle/enemy.h"
#include "core/game.h"
#include "platform/web/web_platform.h"
#include <exception>

namespace {

int enemiesOnTheField(kv::World& world) {
    return world.count<kv::Obj_Dusman1>();
}

} // namespace

int main() {
    try {
        kv::web::WebPlatform platform(KV_SOURCE_DIR);
        kv::Game game(platform.services(), kv::gameOptions());
        platform.attach(game.world());
        game.start();
        kv::web::PageFigures figures;
        figures.enemies = enemiesOnTheField;
        return platform.run(game.world(), figures);
    } catch (const std::exception& e) {
        kv::web::reportFailure(e.what());
        return 1;
    }
}
