// MixerAudio: SDL_mixer playback of the synthesized sounds.
#include "platform/sdl/mixer_audio.h"
#include "platform/headless/file_store.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kv::sdl {

namespace {

constexpr int kChannels = 16;
constexpr int kHighestSoundNumber = 255;

} // namespace

MixerAudio::MixerAudio(const std::string& assetsDir) {
    std::string text;
    const std::string path =
        assetsDir + (assetsDir.empty() || assetsDir.back() == '/' ? "" : "/") + "assets/sounds.txt";
    if (!headless::readWholeFile(path, text)) {
        std::cerr << "korvane: no sounds: cannot read " << path << "\n";
        return;
    }
    try {
        book_ = std::make_unique<SoundBook>(SoundBook::parse(text, path));
    } catch (const std::exception& e) {
        std::cerr << "korvane: no sounds: " << e.what() << "\n";
        return;
    }
    for (int n = 0; n <= kHighestSoundNumber; ++n)
        if (book_->has(n)) numbers_.push_back(n);

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "korvane: no sound: " << SDL_GetError() << "\n";
        return;
    }
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) return;
    // No format changes allowed: SDL converts for the device, so the synthesized samples fit as they are.
    if (Mix_OpenAudioDevice(synthSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::cerr << "korvane: no sound: " << Mix_GetError() << "\n";
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
}

MixerAudio::~MixerAudio() {
    stopping_ = true;
    if (background_.joinable()) background_.join();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [number, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The samples of a sound, rendering them here unless the background thread already is.
std::shared_ptr<const Pcm> MixerAudio::rendered(int sound) {
    std::unique_lock<std::mutex> lock(mutex_);
    renderedOne_.wait(lock, [&] { return !rendering_.count(sound); });
    auto it = pcm_.find(sound);
    if (it != pcm_.end()) return it->second;
    rendering_.insert(sound);
    lock.unlock();
    auto pcm = std::make_shared<const Pcm>(book_->render(sound));
    lock.lock();
    rendering_.erase(sound);
    pcm_[sound] = pcm;
    renderedOne_.notify_all();
    return pcm;
}

Mix_Chunk* MixerAudio::chunk(int sound) {
    auto it = chunks_.find(sound);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const std::shared_ptr<const Pcm> pcm = rendered(sound);
    if (pcm && !pcm->samples.empty() && pcm->channels == 2 && pcm->sampleRate == synthSampleRate) {
        // The chunk points into the samples, which pcm_ keeps for the whole run.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm->samples.data()));
        c = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(std::int16_t)));
    }
    chunks_[sound] = c;
    return c;
}

int MixerAudio::channelFor(int priority) {
    int best = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!Mix_Playing(i)) return i;
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.loop || c.priority > priority) continue;
        if (best < 0 || c.startedAt < channels_[static_cast<std::size_t>(best)].startedAt) best = i;
    }
    if (best >= 0) Mix_HaltChannel(best);
    return best;
}

void MixerAudio::play(int sound, int priority, bool loop) {
    if (!open_ || !book_ || !book_->has(sound)) return;
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int channel = channelFor(priority);
    if (channel < 0) return;
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return;
    channels_[static_cast<std::size_t>(channel)] = Channel{priority, loop, ++plays_};
}

void MixerAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::pauseAll() {
    if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAll() {
    if (open_) Mix_Resume(-1);
}

void MixerAudio::renderAheadInBackground() {
    if (!open_ || background_.joinable()) return;
    background_ = std::thread([this] {
        for (int n : numbers_) {
            if (stopping_) return;
            rendered(n);
        }
    });
}

} // namespace kv::sdl
