// The launch benchmark of `korvane_bench`: whole starts of the game as processes of their own, from
// launch to the first presented frame, then the menu's idle cost and the resident memory (see
// bench_launch.cpp).
#pragma once

namespace kv::bench {

// Whether the command line asks for the launch benchmark (`--bench-launch`) or is one of its starts.
bool launchBenchRequested(int argc, char** argv);
// Runs it (or the one start) and prints its table; the exit code.
int launchBench(int argc, char** argv);

} // namespace kv::bench
