// The filters the sound tests hear the game through: one second-order section of the cookbook
// biquad (high- or low-pass at a frequency and a q), chained for steeper slopes; a phone speaker is
// a 400 Hz high-pass.
#pragma once
#include "synth/synth.h"
#include <cmath>

namespace kv::test {

class Biquad {
  public:
    // q = 1/sqrt 2 is a second-order Butterworth; sections of q 0.5412 and 1.3066 make a fourth.
    static Biquad highPass(double hz, double q = 1 / std::sqrt(2.0)) { return make(hz, q, true); }
    static Biquad lowPass(double hz, double q = 1 / std::sqrt(2.0)) { return make(hz, q, false); }
    double run(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    static Biquad make(double hz, double q, bool high) {
        const double w = 2 * 3.14159265358979323846 * hz / synthSampleRate, c = std::cos(w),
                     alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        Biquad f;
        f.b0_ = (high ? (1 + c) / 2 : (1 - c) / 2) / a0;
        f.b1_ = (high ? -(1 + c) : 1 - c) / a0;
        f.b2_ = f.b0_;
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

} // namespace kv::test
