// SoundMixer: voices, pitch variation and the peak limiter on the sum.
#include "synth/mix.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The limiter lets go of a gain reduction over about 100 ms, so it does not pump on every hit.
const float kRelease = 1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(synthSampleRate)));

} // namespace

SoundMixer::SoundMixer(std::uint32_t seed) : voices_(maxVoices), random_(seed ? seed : 1) {}

double SoundMixer::pitchRate(float varyCents) {
    if (varyCents <= 0) return 1.0;
    random_ = random_ * 1664525u + 1013904223u;
    const double unit = static_cast<double>(random_ >> 8) / static_cast<double>(1u << 24); // [0, 1)
    return std::pow(2.0, (unit * 2.0 - 1.0) * varyCents / 1200.0);
}

SoundMixer::Voice* SoundMixer::voiceFor(int sound, const SoundMixing& mixing, int priority) {
    // A sound at its cap replaces its own oldest copy.
    Voice* oldestSame = nullptr;
    int same = 0;
    for (Voice& v : voices_) {
        if (!v.pcm || v.sound != sound) continue;
        ++same;
        if (!oldestSame || v.startedAt < oldestSame->startedAt) oldestSame = &v;
    }
    if (oldestSame && same >= mixing.voices) return oldestSame;
    Voice* best = nullptr;
    for (Voice& v : voices_) {
        if (!v.pcm) return &v;
        if (v.loop || v.priority > priority) continue;
        if (!best || v.startedAt < best->startedAt) best = &v;
    }
    return best;
}

bool SoundMixer::play(int sound, std::shared_ptr<const Pcm> pcm, const SoundMixing& mixing, int priority,
                      bool loop) {
    if (!pcm || pcm->samples.size() < 2 || pcm->channels != 2) return false;
    Voice* v = voiceFor(sound, mixing, priority);
    if (!v) return false;
    *v = Voice{
        std::move(pcm), sound, priority, loop, mixing.level, 0.0, loop ? 1.0 : pitchRate(mixing.varyCents),
        ++plays_};
    return true;
}

// A pause lasts until the next stop of all sound: a battle left while paused (for the main menu,
// or restarted) would otherwise leave every later sound waiting for a resume that never comes.
void SoundMixer::stopAll() {
    for (Voice& v : voices_) v = Voice{};
    paused_ = false;
}

bool SoundMixer::plays(const Pcm* pcm) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.pcm.get() == pcm; });
}

int SoundMixer::playing(int sound) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.pcm && v.sound == sound; }));
}

// Adds one voice into the float sum; false once a one-shot has run out.
bool SoundMixer::addVoice(Voice& v, float* left, float* right, int frames) {
    const std::vector<std::int16_t>& s = v.pcm->samples;
    const std::size_t length = s.size() / 2;
    const float scale = v.level / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) return false;
            v.position -= static_cast<double>(length);
        }
        const std::size_t at = static_cast<std::size_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(at));
        std::size_t next = at + 1;
        if (next >= length) next = v.loop ? 0 : at;
        left[i] += (s[2 * at] + t * static_cast<float>(s[2 * next] - s[2 * at])) * scale;
        right[i] += (s[2 * at + 1] + t * static_cast<float>(s[2 * next + 1] - s[2 * at + 1])) * scale;
        v.position += v.rate;
    }
    return true;
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    left_.assign(static_cast<std::size_t>(frames), 0.0f);
    right_.assign(static_cast<std::size_t>(frames), 0.0f);
    if (!paused_)
        for (Voice& v : voices_)
            if (v.pcm && !addVoice(v, left_.data(), right_.data(), frames)) v = Voice{};
    for (int i = 0; i < frames; ++i) {
        const float peak = std::max(std::abs(left_[i]), std::abs(right_[i]));
        gain_ += (1.0f - gain_) * kRelease;
        if (peak * gain_ > limitPeak) gain_ = limitPeak / peak;
        deepestGain_ = std::min(deepestGain_, gain_);
        out[2 * i] = static_cast<std::int16_t>(std::lround(left_[i] * gain_ * 32767.0f));
        out[2 * i + 1] = static_cast<std::int16_t>(std::lround(right_[i] * gain_ * 32767.0f));
    }
}

} // namespace kv
