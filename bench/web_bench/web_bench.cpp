// The browser's frame-rate page (bench.html): the game on the web platform, started straight into
// a battle with 50 enemies spread along the long winding path of a mission-1 map (the map of
// korvane_bench's busy battles), their health bars shown, the base kept standing. The start-up and
// the page loop are the game's own, so window.korvane.state() gives its fps and tick+draw
// milliseconds; the browser tests read them over a few seconds and print them.
#include "app/web_start.h"
#include "battle/enemy.h"
#include "tests/battle_level.h"

namespace {

constexpr int kBattleRoom = 40, kPath = 32;
constexpr int kEnemies = 50;
constexpr double kSpread = 0.5; // of the path, from its start: none reaches the base for 12 s

// The battle of 50 enemies, entered through the room change of a started game.
void enterTheBusyBattle(kv::Game& game) {
    kv::World& world = game.world();
    world.runFrame();
    kv::test::LevelGlobals level;
    level.paths = {kPath};
    level.waves = 1;
    level.perWave = 0; // the controller lets out none of its own
    level.zorluk = 1;
    level.mission = "Halloens";
    level.missionNumber = 1;
    level.effects = true;
    kv::test::setLevelGlobals(game.globals(), level);
    world.gotoRoom(kBattleRoom);
    world.runFrame();
    world.health = 1e9;
    const kv::Instance* controller = world.first(game.kinds().byName("Obj_Kontrol_Dalga"));
    const double x = controller ? controller->x : 0, y = controller ? controller->y : 0;
    for (int i = 0; i < kEnemies; ++i)
        if (kv::Instance* e = world.create<kv::Obj_Dusman1>(x, y)) e->path_position = kSpread * i / kEnemies;
}

} // namespace

int main() {
    return kv::playInBrowser(enterTheBusyBattle);
}
