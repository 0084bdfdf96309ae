// SoundMixer: the game's own mix of the synthesized sounds into one stereo stream. Each sound plays
// at the level of its recipe, at most its number of copies at once (the oldest gives way), a little
// off pitch when its recipe asks; the sum passes a peak limiter, so a busy wave never clips. The
// desktop audio callback and the tests use this same code. Not thread-safe: the caller locks.
#pragma once
#include "synth/synth.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class SoundMixer {
  public:
    static constexpr int maxVoices = 16;
    static constexpr float limitPeak = 0.8414f; // -1.5 dBFS: the sum never goes above it

    explicit SoundMixer(std::uint32_t seed = 1);

    // Starts a sound; when all voices are busy, the oldest non-looping one of no higher priority
    // gives way. Returns false when no voice could be had.
    bool play(int sound, std::shared_ptr<const Pcm> pcm, const SoundMixing& mixing, int priority, bool loop);
    // Every voice ends, and a pause with them: what is played after a stop is heard.
    void stopAll();
    void setPaused(bool paused) { paused_ = paused; }
    // Adds the next `frames` stereo frames of every voice into `out` (interleaved, overwritten).
    void mix(std::int16_t* out, int frames);

    bool plays(const Pcm* pcm) const;                       // some voice is playing these samples
    int playing(int sound) const;                           // voices playing this sound number
    float deepestReduction() const { return deepestGain_; } // the limiter's lowest gain so far (1: never)

  private:
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        int sound = -1;
        int priority = 0;
        bool loop = false;
        float level = 1.0f;
        double position = 0; // in frames
        double rate = 1.0;   // frames of the sound per output frame
        unsigned long long startedAt = 0;
    };
    Voice* voiceFor(int sound, const SoundMixing& mixing, int priority);
    double pitchRate(float varyCents);
    bool addVoice(Voice& v, float* left, float* right, int frames);

    std::vector<Voice> voices_;
    std::vector<float> left_, right_;
    std::uint32_t random_;
    unsigned long long plays_ = 0;
    bool paused_ = false;
    float gain_ = 1.0f, deepestGain_ = 1.0f;
};

} // namespace kv
