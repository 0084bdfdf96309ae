// The success burst: 10 stars of size 1 to 2 at a speed of 10 to 15 that falls by 1 a frame, each
// one colour mixed between olive and teal, fading from 1 to 0 over 15 to 30 frames, additive, on
// the room's layer at depth -10.
#include "core/success_burst.h"

namespace kv {

namespace {

constexpr const char* kLayerName = "Success_burst";
constexpr double kLayerDepth = -10;
constexpr int kStars = 10;

ParticleType starType() {
    ParticleType t;
    t.shape = Shape::Star;
    t.sizeMin = 1;
    t.sizeMax = 2;
    t.speedMin = 10;
    t.speedMax = 15;
    t.speedIncrease = -1;
    t.colors[0] = Color{128, 128, 0};
    t.colors[1] = Color{0, 128, 128};
    t.colorCount = 2;
    t.mixColours = true;
    t.alphas[0] = 1;
    t.alphas[1] = 0;
    t.alphaCount = 2;
    t.lifeMin = 15;
    t.lifeMax = 30;
    t.additive = true;
    return t;
}

} // namespace

void burstSuccess(World& world, double x, double y) {
    const ParticleTypeId star = world.addParticleType("Success_star", starType());
    world.burst(world.effectLayer(kLayerName, kLayerDepth), star, x, y, kStars);
}

} // namespace kv
