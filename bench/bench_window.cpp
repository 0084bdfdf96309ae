// The window benchmark (`korvane_bench --bench-window`): the real desktop loop on SDL's dummy video
// driver with the software renderer in a 1920 x 1080 window, in a battle room with a number of
// enemies spread along the path (kept at that number, their health bars on), unthrottled. For each
// count it prints frames per second, milliseconds of CPU a frame (the whole process and the main
// thread) and the peak resident memory. Each count runs in a process of its own, so the memory
// figure is that count's. With --units=N, N units (the four kinds in turn, the three levels in
// turn) stand along the path and keep firing, with their bullets and effects. With --sound, the
// battle music plays and the sounds and pictures are kept in a cache directory as the game keeps
// them (a fresh one: the first count's process fills it), for a sound device such as
// SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null.
//
//   korvane_bench --bench-window [--enemies=0,200,500] [--frames=600] [--room=40] [--path=32]
//                                [--units=40] [--window=1920x1080] [--sound]
#include "bench/bench_window.h"
#include "app/game_folders.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "engine/world.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/picture_cache.h"
#include "tests/battle_army.h"
#include "tests/battle_level.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv::bench {

namespace {

constexpr int kWarmUpFrames = 60; // pictures made, the first wave under way

struct WindowRun {
    int enemies = 200;
    int frames = 600;
    bool sound = false;
    int room = test::kLongMapRoom;
    int path = test::kLongMapPath;
    int units = 0;
    int width = 1920, height = 1080;
};

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kB on Linux
}

// Keeps the field at `count` enemies, each new one at a random place along its path, and the base
// standing.
void keepEnemies(World& world, Kind enemy, int count, std::mt19937& random) {
    std::uniform_real_distribution<double> place(0.0, 0.95);
    world.health = 1e9;
    for (int n = world.count(enemy); n < count; ++n) {
        Instance* e = world.create(enemy, 0, 0);
        if (e) e->path_position = place(random);
    }
}

int runOne(const WindowRun& run) {
    const std::string dir =
        "/tmp/korvane-bench-window-" + std::to_string(::getpid()) + "-" + std::to_string(run.enemies) + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + ".01nset101tiw.o10") << "[Sistem]\nilkgiris=yapildi\n";

    sdl::DesktopOptions options;
    options.dataDir = dir;
    options.assetsDir = KV_SOURCE_DIR;
    options.windowWidth = run.width;
    options.windowHeight = run.height;
    options.uncapped = true;
    options.maxFrames = kWarmUpFrames + run.frames;
    if (run.sound) options.cacheDir = sdl::defaultCacheDir();
    Game* started = nullptr;

    int ticks = 0;
    double wallStart = 0, processStart = 0, threadStart = 0;
    Kind enemy;
    std::mt19937 random(7);
    options.beforeTick = [&](World& world) {
        keepEnemies(world, enemy, run.enemies, random);
        test::keepArmyFiring(world);
        if (++ticks == 1 && run.sound) started->globals()[gl::surec_muzikcal] = 1; // the camera starts it
        if (ticks == kWarmUpFrames + 1) {
            wallStart = cpuSeconds(CLOCK_MONOTONIC);
            processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
    };

    sdl::DesktopPlatform platform(options);
    Game game(platform.services(), gameOptions());
    started = &game;
    World& world = game.world();
    game.start();
    world.runFrame();
    test::setLevelGlobals(game.globals(), test::longMapLevel(run.path));
    world.gotoRoom(run.room);
    world.runFrame();
    enemy = game.kinds().byName("Obj_Dusman1");
    test::deployArmy(world, run.path, run.units / 4);
    platform.run(world);

    const double wall = cpuSeconds(CLOCK_MONOTONIC) - wallStart;
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    const int measured = ticks - kWarmUpFrames;
    std::printf("%8d %8d %10.1f %14.2f %14.2f %10.1f\n", run.enemies, world.count(enemy), measured / wall,
                1000 * process / measured, 1000 * thread / measured, peakResidentMb());
    std::fflush(stdout);
    std::filesystem::remove_all(dir);
    return measured == run.frames ? 0 : 1;
}

std::vector<int> numberList(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    return out;
}

} // namespace

bool windowBenchRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--bench-window") return true;
    return false;
}

int windowBench(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    WindowRun run;
    std::vector<int> counts{0, 200, 500};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const char* name) {
            return a.rfind(name, 0) == 0 ? a.substr(std::string(name).size()) : "";
        };
        if (!value("--enemies=").empty()) counts = numberList(value("--enemies="));
        if (!value("--frames=").empty()) run.frames = std::max(1, std::atoi(value("--frames=").c_str()));
        if (!value("--room=").empty()) run.room = std::atoi(value("--room=").c_str());
        if (!value("--path=").empty()) run.path = std::atoi(value("--path=").c_str());
        if (!value("--units=").empty()) run.units = std::max(0, std::atoi(value("--units=").c_str()));
        if (a == "--sound") run.sound = true;
        if (const std::string size = value("--window="); !size.empty()) {
            run.width = std::max(1, std::atoi(size.c_str()));
            run.height = std::max(1, std::atoi(size.substr(size.find('x') + 1).c_str()));
        }
    }
    const std::string cache = "/tmp/korvane-bench-window-cache-" + std::to_string(::getpid());
    if (run.sound) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::printf("window %d x %d, %s renderer, %d frames after %d to warm up, %d units%s\n", run.width,
                run.height, std::getenv("SDL_RENDER_DRIVER"), run.frames, kWarmUpFrames, run.units / 4 * 4,
                run.sound ? (std::string(", music on ") + std::getenv("SDL_AUDIODRIVER")).c_str() : "");
    std::printf("%8s %8s %10s %14s %14s %10s\n", "enemies", "on field", "frames/s", "CPU ms/frame",
                "main ms/frame", "peak MB");
    std::fflush(stdout);
    int failures = 0;
    for (int count : counts) {
        run.enemies = count;
        const pid_t child = fork();
        if (child == 0) {
            int code = 1;
            try {
                code = runOne(run);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "korvane_bench: %s\n", e.what());
            }
            std::_Exit(code);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("%8d failed\n", count);
            ++failures;
        }
    }
    if (run.sound) std::filesystem::remove_all(cache);
    return failures == 0 ? 0 : 1;
}

} // namespace kv::bench
