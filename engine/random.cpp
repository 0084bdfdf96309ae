// The game's random generator: xoroshiro128++ (Blackman and Vigna), its state filled from the
// seed by splitmix64, so every seed, 0 included, gives a good and reproducible stream.
#include "engine/random.h"
#include <utility>

namespace kv {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Uniform in [0, 1) from the top 53 bits.
double unit(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    state_[0] = splitmix64(x);
    state_[1] = splitmix64(x);
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1; // the one state the generator cannot leave
}

std::uint64_t Random::next() {
    const std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    const std::uint64_t result = rotl(s0 + s1, 17) + s0;
    s1 ^= s0;
    state_[0] = rotl(s0, 49) ^ s1 ^ (s1 << 21);
    state_[1] = rotl(s1, 28);
    return result;
}

double Random::random(double n) {
    return unit(next()) * n;
}

double Random::randomRange(double a, double b) {
    return a + unit(next()) * (b - a);
}

int Random::irandom(int n) {
    return irandomRange(0, n);
}

// Unbiased: draws that fall in the incomplete last stretch of the 64-bit range are drawn again.
int Random::irandomRange(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    const std::uint64_t limit = ~0ULL - (~0ULL % span + 1) % span;
    std::uint64_t x = next();
    while (x > limit) x = next();
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % span));
}

} // namespace kv
