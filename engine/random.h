// The one seeded random generator of the game. Same seed, same game.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace kv {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    double random(double n);                // uniform in [0, n)
    double randomRange(double a, double b); // uniform in [a, b)
    int irandom(int n);                     // whole number 0..n, both included
    int irandomRange(int a, int b);         // whole number a..b, both included
    template <class T> T choose(std::initializer_list<T> items) {
        if (items.size() == 0) return T{};
        int i = irandom(static_cast<int>(items.size()) - 1);
        return *(items.begin() + i);
    }
    std::uint64_t next();

  private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[2] = {0, 0};
};

} // namespace kv
