// Benchmarks: how fast the headless world steps, and how long a start takes. Run
// `korvane_bench`; the figures that matter are "frames/s" (items per second) of each loop.
// `korvane_bench --bench-window` runs the desktop loop instead (bench_window.cpp), and
// `korvane_bench --bench-launch` starts the game as whole processes (bench_launch.cpp).
#include "app/game_folders.h"
#include "battle/special_unit.h"
#include "bench/bench_launch.h"
#include "bench/bench_window.h"
#include "core/fader.h"
#include "core/game.h"
#include "platform/headless/headless.h"
#include "platform/sdl/desktop.h"
#include "tests/battle_army.h"
#include "tests/battle_level.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string freshDataDir(bool marker) {
    static int n = 0;
    std::string dir = "/tmp/korvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (marker) std::ofstream(dir + ".01nset101tiw.o10") << "[Sistem]\nilkgiris=yapildi\n";
    return dir;
}

struct HeadlessGame {
    explicit HeadlessGame(bool marker)
        : platform(freshDataDir(marker)), game(platform.services(), kv::gameOptions()) {}
    ~HeadlessGame() { std::filesystem::remove_all(platform.files.dataDir()); }
    kv::headless::HeadlessPlatform platform;
    kv::Game game;
};

// An empty room of the room table (the persistent fader and sound controller are there, as in
// every room of the game).
void EmptyRoomFrames(benchmark::State& state) {
    HeadlessGame h(true);
    kv::World& world = h.game.world();
    h.game.start();
    for (int i = 0; i < 200 && world.roomNumber() != 2; ++i) world.runFrame();
    for (int i = 0; i < 30; ++i) world.runFrame(); // the fade into the menu ends
    kv::requestRoom(world, 3);
    for (int i = 0; i < 30; ++i) world.runFrame();
    for (auto _ : state) world.runFrame();
    state.SetItemsProcessed(state.iterations());
    state.counters["room"] = world.roomNumber();
}
BENCHMARK(EmptyRoomFrames)->Unit(benchmark::kMicrosecond);

// The loader room with its drawing recorded, as a test sees it.
void LoaderRoomFramesRecorded(benchmark::State& state) {
    HeadlessGame h(true);
    kv::World& world = h.game.world();
    kv::headless::RecordingCanvas canvas(&world.sprites(), &world.fonts());
    world.setCanvas(&canvas);
    h.game.start();
    for (auto _ : state) {
        if (world.roomNumber() != 0) world.gotoRoom(0);
        canvas.clear();
        world.runFrame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(LoaderRoomFramesRecorded)->Unit(benchmark::kMicrosecond);

// Building the game (data tables, strings, settings) and entering the loader room.
void GameStart(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame h(true);
        h.game.start();
        h.game.world().runFrame();
    }
}
BENCHMARK(GameStart)->Unit(benchmark::kMillisecond);

// From launch to the first presented frame on a start after the first: the window opens, the game
// is built, the loader room starts and its first frame (the start screen's big pictures included)
// is presented. A first start beforehand fills the picture cache and remembers the renderer. Uses
// SDL's offscreen video driver unless another is set. `--bench-launch` measures whole processes.
void LaunchToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string cache = freshDataDir(false);
    const auto launch = [&] {
        const std::string dir = freshDataDir(true);
        const auto begin = std::chrono::steady_clock::now();
        auto presented = begin;
        {
            kv::sdl::DesktopOptions options;
            options.dataDir = dir;
            options.assetsDir = KV_SOURCE_DIR;
            options.cacheDir = cache;
            options.maxFrames = 1;
            options.afterPresent = [&](int) { presented = std::chrono::steady_clock::now(); };
            kv::sdl::DesktopPlatform platform(options);
            kv::Game game(platform.services(), kv::gameOptions());
            game.start();
            platform.run(game.world());
        }
        std::filesystem::remove_all(dir);
        return std::chrono::duration<double>(presented - begin).count();
    };
    launch();
    for (auto _ : state) state.SetIterationTime(launch());
    std::filesystem::remove_all(cache);
}
BENCHMARK(LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A battle at its busiest: 200 enemies on the field with their health bars, path previews running,
// drawing recorded. The base cannot fall (its health is kept high) and the field is topped up.
void BattleFrames200Enemies(benchmark::State& state) {
    HeadlessGame h(true);
    kv::World& world = h.game.world();
    kv::headless::RecordingCanvas canvas(&world.sprites(), &world.fonts());
    world.setCanvas(&canvas);
    h.game.start();
    world.runFrame();
    kv::test::setLevelGlobals(h.game.globals(), kv::test::longMapLevel());
    world.gotoRoom(kv::test::kLongMapRoom);
    world.runFrame();
    const kv::Kind enemy = h.game.kinds().byName("Obj_Dusman1");
    const kv::Kind preview = h.game.kinds().byName("Obj_Pather");
    const kv::Instance* controller = world.first(h.game.kinds().byName("Obj_Kontrol_Dalga"));
    const double cx = controller ? controller->x : 0, cy = controller ? controller->y : 0;
    int frame = 0;
    for (auto _ : state) {
        world.health = 1e9;
        int enemies = world.count(enemy);
        for (; enemies < 200; ++enemies) world.create(enemy, cx, cy);
        if (++frame % 20 == 0) world.create(preview, cx, cy);
        canvas.clear();
        world.runFrame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["enemies"] = world.count(enemy);
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(BattleFrames200Enemies)->Unit(benchmark::kMicrosecond);

// A fight at its busiest: 40 units (ten of each kind, the three levels in turn) along the path of a
// long map, 200 enemies (the field topped up as they die), their bullets, the loot, and the units',
// the bullets' and the kills' particles, with the effects on. Argument 1: drawing recorded; 0: the
// simulation alone; 2: the simulation while a unit from the first pad is held over the field, its
// ground tested every frame; 3: drawing recorded, with ten special units at work along the path and
// the nuclear crosshair held over the field. "ms/frame" is the time of one frame.
void BattleWith40Units(benchmark::State& state) {
    const bool powers = state.range(0) == 3;
    const bool drawing = state.range(0) == 1 || powers;
    const bool placing = state.range(0) == 2;
    HeadlessGame h(true);
    kv::World& world = h.game.world();
    kv::headless::RecordingCanvas canvas(&world.sprites(), &world.fonts());
    if (drawing) world.setCanvas(&canvas);
    h.game.start();
    world.runFrame();
    const int path = kv::test::kLongMapPath;
    kv::test::setLevelGlobals(h.game.globals(), kv::test::longMapLevel());
    world.gotoRoom(kv::test::kLongMapRoom);
    world.runFrame();
    kv::test::deployArmy(world, path, 10);
    const kv::Kind enemy = h.game.kinds().byName("Obj_Dusman1");
    const kv::Instance* controller = world.first(h.game.kinds().byName("Obj_Kontrol_Dalga"));
    const double cx = controller ? controller->x : 0, cy = controller ? controller->y : 0;
    int made = 0;
    std::vector<kv::Obj_OzelBirim*> specials;
    if (powers)
        for (int i = 0; i < 10; ++i) {
            const kv::PathPoint p = world.paths().find(path)->at(0.05 + 0.09 * i);
            specials.push_back(world.create<kv::Obj_OzelBirim>(p.x + 60, p.y - 60));
        }
    auto topUp = [&] { // a new enemy anywhere along the path, in a sequence that covers it
        world.health = 1e9;
        for (int n = world.count(enemy); n < 200; ++n)
            if (kv::Instance* e = world.create(enemy, cx, cy)) e->path_position = (made++ * 37 % 100) / 105.0;
        kv::test::keepArmyFiring(world);
        for (kv::Obj_OzelBirim* u : specials) u->gecerlilik = 100;
    };
    for (int i = 0; i < 120; ++i) { // the field fills, the first shots fly
        topUp();
        world.runFrame();
    }
    if (placing) {
        h.game.globals()["altin"] = 1e9;
        world.setInput(kv::RawInput{true, 406, 980}); // the first unit pad
        for (int i = 0; i < 5; ++i) world.runFrame();
        world.setInput(kv::RawInput{true, 960, 700});
    }
    if (powers) {
        if (kv::PowerPad* pad = kv::powerPadOf(world, kv::Power::Nuclear)) pad->kullanilabilir = 1;
        world.setInput(kv::RawInput{true, 1535, 980}); // the nuclear pad
        for (int i = 0; i < 3; ++i) world.runFrame();
        world.setInput(kv::RawInput{true, 960, 700});
    }
    const double spentBefore = h.game.globals().num("veri_harcanilanmuhimmat");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        topUp();
        canvas.clear();
        world.runFrame();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(state.iterations());
    state.counters["ms/frame"] = took.count() / static_cast<double>(state.iterations());
    state.counters["hits/frame"] = (h.game.globals().num("veri_harcanilanmuhimmat") - spentBefore) /
                                   static_cast<double>(state.iterations());
    state.counters["units"] = world.count<kv::Unit>();
    state.counters["enemies"] = world.count(enemy);
    state.counters["bullets"] = world.count<kv::Bullet>();
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
    if (placing) state.counters["placing"] = h.game.globals().num("surec_yersecimi");
    if (powers) {
        state.counters["specials"] = world.count<kv::Obj_OzelBirim>();
        state.counters["placing"] = h.game.globals().num("surec_ozelguc");
    }
}
BENCHMARK(BattleWith40Units)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// each<Kind> over the 10 instances of one kind, in a room of 10 instances and in one of 2,000
// (the others of a second kind, created in between): both should cost what 10 cost.
struct Marked : kv::Instance {
    int hits = 0;
};
struct Filler : kv::Instance {};

void EachOfTenInARoomOf(benchmark::State& state) {
    kv::Tables tables;
    tables.kinds.add<Marked>("Marked");
    tables.kinds.add<Filler>("Filler");
    kv::RoomDef room;
    room.number = 0;
    room.name = "Bench";
    tables.rooms.add(room);
    kv::World world(tables.refs(), kv::Services{});
    world.start(0);
    const int others = static_cast<int>(state.range(0)) - 10;
    for (int i = 0; i < 10; ++i) {
        world.create<Marked>(i, 0);
        for (int j = 0; j < others / 10; ++j) world.create<Filler>(i, 1);
    }
    for (auto _ : state) world.each<Marked>([](Marked& m) { ++m.hits; });
    state.SetItemsProcessed(state.iterations());
    state.counters["instances"] = static_cast<double>(world.instances().size());
    state.counters["reached"] = world.count<Marked>();
}
BENCHMARK(EachOfTenInARoomOf)->Arg(10)->Arg(2000)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv) {
    if (kv::bench::windowBenchRequested(argc, argv)) return kv::bench::windowBench(argc, argv);
    if (kv::bench::launchBenchRequested(argc, argv)) return kv::bench::launchBench(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
