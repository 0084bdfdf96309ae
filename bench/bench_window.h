// The window benchmark of `korvane_bench`: the desktop loop drawing a battle through the software
// renderer (see bench_window.cpp).
#pragma once

namespace kv::bench {

// Whether the command line asks for the window benchmark (`--bench-window`).
bool windowBenchRequested(int argc, char** argv);
// Runs it and prints its table; the exit code.
int windowBench(int argc, char** argv);

} // namespace kv::bench
