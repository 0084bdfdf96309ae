// WebAudio: the game's sounds in the browser. The same SoundBook synthesizes them and the same
// SoundMixer mixes them (levels, voice caps, pitch variation, limiter) as on the desktop; the
// page's audio output asks for the mix block by block (audio.js). The sounds are rendered in a Web Worker
// running a synth-only wasm (sound_worker.cpp): the effects ahead of time, each music loop when
// it is asked for, so a room start never waits for it; the music starts when it arrives, and
// only the last track asked for is held. The page starts silent until the first touch, click or
// key (browsers require it); a hidden tab is silent.
#pragma once
#include "engine/services.h"
#include "synth/mix.h"
#include "synth/synth.h"
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kv::web {

// The text of assets/sounds.txt under `assetsDir`; "" (no sounds) when it cannot be read.
std::string soundRecipes(const std::string& assetsDir);

class WebAudio : public Audio {
  public:
    // `recipesText` is assets/sounds.txt; a text that does not parse leaves the game silent.
    explicit WebAudio(const std::string& recipesText);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Effects asked for while the page is still locked or hidden are dropped, not saved up for
    // later; a music loop asked for then starts once the page can sound.
    void play(int sound, int priority, bool loop) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void setPageHidden(bool hidden);

    // ---- called from audio.js ----
    // The next `frames` stereo frames at the page's sample rate, planar (left, then right).
    const float* mixBlock(int frames, int rate);
    // Room for the samples of a rendered sound arriving from the worker; then soundArrived().
    std::int16_t* incomingSamples(int sound, int count);
    void soundArrived(int sound, bool loop);
    void soundFailed(int sound);
    float takePeak(); // the loudest output sample since the last call
    int heldMusic() const { return music_ ? musicNumber_ : -1; }

  private:
    struct WantedMusic {
        int sound = -1;
        int priority = 0;
        bool loop = true;
    };
    std::shared_ptr<const Pcm> effectSamples(int sound);
    void playMusic(int sound, int priority, bool loop);
    void mixSource(int frames);
    void resampleInto(float* left, float* right, int frames);

    std::unique_ptr<SoundBook> book_;
    SoundMixer mixer_;
    int outputRate_ = synthSampleRate;

    std::map<int, std::shared_ptr<const Pcm>> effects_;
    std::shared_ptr<const Pcm> music_; // the last track asked for, once it has arrived
    int musicNumber_ = -1;
    WantedMusic wanted_;           // a track asked for that is still being rendered
    std::set<int> musicRendering_; // tracks the worker is rendering
    std::map<int, std::shared_ptr<Pcm>> incoming_;

    std::vector<std::int16_t> mixed_; // SoundMixer's output at the synthesizer's rate
    std::vector<float> source_;       // mixed frames not yet resampled (interleaved)
    double sourcePosition_ = 0;       // in frames of source_
    std::vector<float> out_;          // planar block handed to the page
    float peak_ = 0;
};

} // namespace kv::web
