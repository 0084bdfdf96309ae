// The launch benchmark (`korvane_bench --bench-launch`): the game started as a new process, as a
// player starts it, on SDL's dummy video driver (as the window benchmark) unless SDL_VIDEODRIVER
// says otherwise: `offscreen`, or `x11` under Xvfb, also load the machine's OpenGL as a real window
// does, so the renderer check of a first start shows. The first start has an empty cache directory; the
// later ones find the pictures and the renderer choice that it kept. For each start it prints the
// time from launch (before the process is made) to the first presented frame, the CPU spent until
// then, the resident memory on the loader screen, the peak up to the loader's last frame, the
// resident memory on the menu, the peak, and the share of one
// core that the menu uses while idle.
//
//   korvane_bench --bench-launch [--starts=5] [--menu-seconds=3]
#include "bench/bench_launch.h"
#include "app/game_folders.h"
#include "core/game.h"
#include "core/rooms.h"
#include "engine/world.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/picture_cache.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv::bench {

namespace {

constexpr int kLoaderFrame = 30;  // the loader's pictures are all drawn by then
constexpr int kMenuSettle = 60;   // frames on the menu before it is measured (the fade ends)
constexpr int kMostFrames = 3600; // a start that never reaches the menu stops here

double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0;
}

std::string argument(int argc, char** argv, const std::string& name, const std::string& otherwise) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
    }
    return otherwise;
}

struct StartFigures {
    double presentedAt = 0, cpuToFirstFrame = 0, loaderMb = 0, loaderPeakMb = 0, menuMb = 0, peakMb = 0,
           menuCore = 0;
    bool menuReached = false;
};

// One start, in this process: the desktop platform as the game's main() makes it, the cache
// directory from XDG_CACHE_HOME (set by the parent).
int oneStart(const std::string& dataDir, double menuSeconds) {
    sdl::DesktopOptions options;
    options.dataDir = dataDir;
    options.assetsDir = KV_SOURCE_DIR;
    options.cacheDir = sdl::defaultCacheDir();
    options.windowWidth = 1920;
    options.windowHeight = 1080;
    StartFigures f;
    World* world = nullptr;
    int menuFrames = 0;
    double menuWall = 0, menuCpu = 0;
    const int measuredFrames = std::max(1, static_cast<int>(menuSeconds * 60));
    options.afterPresent = [&](int presents) {
        if (presents == 1) {
            f.presentedAt = clockSeconds(CLOCK_MONOTONIC);
            f.cpuToFirstFrame = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        }
        if (presents == kLoaderFrame) f.loaderMb = statusMb("VmRSS");
        if (!world || presents >= kMostFrames) {
            if (world) world->endGame();
            return;
        }
        if (world->roomNumber() == room::SRm_Loading) f.loaderPeakMb = statusMb("VmHWM");
        if (world->roomNumber() != room::Rm_Profil) return;
        ++menuFrames;
        if (menuFrames == kMenuSettle) {
            menuWall = clockSeconds(CLOCK_MONOTONIC);
            menuCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        } else if (menuFrames == kMenuSettle + measuredFrames) {
            f.menuCore = (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - menuCpu) /
                         (clockSeconds(CLOCK_MONOTONIC) - menuWall);
            f.menuMb = statusMb("VmRSS");
            f.menuReached = true;
            world->endGame();
        }
    };
    sdl::DesktopPlatform platform(options);
    Game game(platform.services(), gameOptions());
    world = &game.world();
    platform.attach(*world);
    game.start();
    platform.run(*world);
    f.peakMb = statusMb("VmHWM");
    std::printf("%.9f %.6f %.3f %.3f %.3f %.3f %.5f %d\n", f.presentedAt, f.cpuToFirstFrame, f.loaderMb,
                f.loaderPeakMb, f.menuMb, f.peakMb, f.menuCore, f.menuReached ? 1 : 0);
    std::fflush(stdout);
    return f.menuReached ? 0 : 1;
}

// Starts this program again as one start of the game and reads its figures; false when it failed.
bool startProcess(const std::string& dataDir, const std::string& menuSeconds, double& launched,
                  StartFigures& f) {
    int out[2];
    if (pipe(out) != 0) return false;
    launched = clockSeconds(CLOCK_MONOTONIC);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string data = "--data-dir=" + dataDir, menu = "--menu-seconds=" + menuSeconds;
        execl(self.c_str(), self.c_str(), "--bench-launch-start", data.c_str(), menu.c_str(),
              static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return false;
    std::istringstream in(text);
    int reached = 0;
    in >> f.presentedAt >> f.cpuToFirstFrame >> f.loaderMb >> f.loaderPeakMb >> f.menuMb >> f.peakMb >>
        f.menuCore >> reached;
    f.menuReached = reached == 1;
    return static_cast<bool>(in) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

bool launchBenchRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bench-launch" || a == "--bench-launch-start") return true;
    }
    return false;
}

int launchBench(int argc, char** argv) {
    const std::string menuSeconds = argument(argc, argv, "--menu-seconds", "3");
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--bench-launch-start") continue;
        try {
            return oneStart(argument(argc, argv, "--data-dir", ""), std::atof(menuSeconds.c_str()));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "korvane_bench: %s\n", e.what());
            return 1;
        }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int starts = std::max(1, std::atoi(argument(argc, argv, "--starts", "5").c_str()));
    const std::string root = "/tmp/korvane-bench-launch-" + std::to_string(::getpid());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/data");
    std::ofstream(root + "/data/.01nset101tiw.o10") << "[Sistem]\nilkgiris=yapildi\n";
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);

    std::printf("launch of the game as a process, %s video driver, window 1920 x 1080; menu idle over %s s\n",
                std::getenv("SDL_VIDEODRIVER"), menuSeconds.c_str());
    std::printf("%-8s %12s %14s %12s %14s %12s %10s %12s\n", "start", "launch ms", "CPU ms to it",
                "loader MB", "loader peak MB", "menu MB", "peak MB", "menu core %");
    std::vector<double> launches, cpus, loaders, loaderPeaks, menus, peaks, cores;
    int failures = 0;
    for (int i = 0; i <= starts; ++i) {
        double launched = 0;
        StartFigures f;
        const std::string name = i == 0 ? "first" : "later " + std::to_string(i);
        if (!startProcess(root + "/data/", menuSeconds, launched, f)) {
            std::printf("%-8s failed\n", name.c_str());
            ++failures;
            continue;
        }
        const double launchMs = 1000 * (f.presentedAt - launched);
        std::printf("%-8s %12.1f %14.1f %12.1f %14.1f %12.1f %10.1f %12.1f\n", name.c_str(), launchMs,
                    1000 * f.cpuToFirstFrame, f.loaderMb, f.loaderPeakMb, f.menuMb, f.peakMb,
                    100 * f.menuCore);
        std::fflush(stdout);
        if (i == 0) continue;
        launches.push_back(launchMs);
        cpus.push_back(1000 * f.cpuToFirstFrame);
        loaders.push_back(f.loaderMb);
        loaderPeaks.push_back(f.loaderPeakMb);
        menus.push_back(f.menuMb);
        peaks.push_back(f.peakMb);
        cores.push_back(100 * f.menuCore);
    }
    std::printf("%-8s %12.1f %14.1f %12.1f %14.1f %12.1f %10.1f %12.1f\n", "median", median(launches),
                median(cpus), median(loaders), median(loaderPeaks), median(menus), median(peaks),
                median(cores));
    std::filesystem::remove_all(root);
    return failures == 0 ? 0 : 1;
}

} // namespace kv::bench
