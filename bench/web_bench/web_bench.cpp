// The browser's frame-rate page (bench.html): the game on the web platform, started straight into
// a battle with 50 enemies along the long winding path of a mission-1 map (the map of
// korvane_bench's busy battles), their health bars shown, the base kept standing. An enemy that
// reaches the base is replaced by a new one somewhere along the path, so the field holds 50 for as
// long as the page runs. The start-up and the page loop are the game's own, so
// window.korvane.state() gives its fps and tick+draw milliseconds; the browser tests read them
// until they are steady and print them.
#include "app/web_start.h"
#include "battle/enemy.h"
#include "tests/battle_level.h"

namespace {

constexpr int kBattleRoom = 40, kPath = 32;
constexpr int kEnemies = 50;
constexpr double kSpread = 0.9; // of the path, from its start

// Keeps kEnemies on the field and the base standing, each step (the battle's controller lets out
// none of its own).
class BenchFieldKeeper : public kv::Instance {
  public:
    bool draws() const override { return false; }
    void step() override {
        world().health = 1e9;
        for (int n = world().count<kv::Obj_Dusman1>(); n < kEnemies; ++n)
            if (kv::Instance* e = world().create<kv::Obj_Dusman1>(x, y))
                e->path_position = rng().random(kSpread);
    }
};

// The battle of 50 enemies, entered through the room change of a started game.
void enterTheBusyBattle(kv::Game& game) {
    game.kinds().add<BenchFieldKeeper>("BenchFieldKeeper");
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
    const kv::Instance* controller = world.first(game.kinds().byName("Obj_Kontrol_Dalga"));
    world.create<BenchFieldKeeper>(controller ? controller->x : 0, controller ? controller->y : 0);
}

} // namespace

int main() {
    return kv::playInBrowser(enterTheBusyBattle);
}
