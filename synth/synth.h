// The game's sounds, synthesized from text recipes (assets/sounds.txt): short effects and music
// loops, rendered on demand into 16-bit stereo PCM at one sample rate. No I/O and no threads: the
// caller reads the recipe file and hands the text in, and plays or caches what render() returns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

constexpr int synthSampleRate = 44100;

struct Pcm {
    int sampleRate = synthSampleRate;
    int channels = 2;
    std::vector<std::int16_t> samples; // interleaved: left, right, left, right, ...
    bool loop = false;                 // music: the end runs seamlessly into the start
};

// How the game's mixer plays a sound: its level in the sum, how many copies may sound at once (a new
// one takes the place of the oldest), and how far each play may stray in pitch, for fast repeats.
struct SoundMixing {
    float level = 1.0f;  // linear gain on the rendered sound, which peaks at -3 dBFS
    int voices = 16;     // copies of this sound playing at once
    float varyCents = 0; // each play is pitched up or down by up to this much
};

struct SoundRecipe; // the parsed form of one sound; private to synth.cpp

// Takes the next `frames` stereo frames of a music loop (interleaved, as in Pcm).
using LoopWriter = std::function<void(const std::int16_t* samples, std::size_t frames)>;

class SoundBook {
  public:
    // Parses the recipe text; throws std::runtime_error("FILE:LINE: what") on a bad line.
    static SoundBook parse(std::string_view text, std::string_view fileName);

    bool has(int number) const;
    std::string name(int number) const; // "" when none
    bool isMusic(int number) const;
    SoundMixing mixing(int number) const; // the defaults when the recipe has no 'mix' line
    // Deterministic: the same text gives the same samples. Empty Pcm when the number has no sound.
    // A music loop is made whole: a 55 s loop holds about 58 MB while it is made.
    Pcm render(int number) const;
    // A music loop's samples, the same as render() gives, handed to `write` in order, a stretch of
    // `stretchFrames` (a second) at a time: only that stretch is held while the loop is made (under
    // a megabyte), for three times the work. False when the number is no music loop.
    bool renderLoop(int number, const LoopWriter& write, std::size_t stretchFrames = synthSampleRate) const;

  private:
    std::map<int, std::shared_ptr<const SoundRecipe>> sounds_;
};

} // namespace kv
