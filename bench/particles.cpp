// Benchmark of the particle systems: thousands of live particles updated and drawn each frame (the
// battle's trails and blasts at their busiest). "frames/s" is items per second; at 1 ms a frame or
// less they leave the rest of a 60 Hz frame to the game.
#include "engine/particles.h"
#include "engine/random.h"
#include "platform/headless/recording_canvas.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

void ParticlesThreeThousandFrames(benchmark::State& state) {
    kv::ParticleType t;
    t.speedMin = 1, t.speedMax = 3, t.directionIncrease = 1, t.gravity = 0.1;
    t.colorCount = 3, t.alphaCount = 2;
    t.lifeMin = t.lifeMax = 1000000; // none dies while the benchmark runs
    const std::vector<kv::ParticleType> types{t};
    kv::ParticleSystem system;
    kv::Random rng(4);
    system.burst(t, 0, 0, 0, 3000, rng);
    kv::headless::RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        system.update(types, rng);
        system.draw(canvas, types);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["particles"] = static_cast<double>(system.count());
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(ParticlesThreeThousandFrames)->Unit(benchmark::kMicrosecond);

} // namespace
