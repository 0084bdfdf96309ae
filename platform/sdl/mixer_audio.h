// MixerAudio: the game's sounds through SDL_mixer at 44100 Hz stereo. Every sound is synthesized
// by the SoundBook from assets/sounds.txt: on its first play if it is not ready yet, and ahead of
// time on a background thread once the game has drawn its first frame (so the start is quick).
// With a cache directory, the music loops (5 to 10 MB each) are rendered ahead into files there
// instead, a second at a time (rendering one whole took 58 MB), and only the tracks playing are
// held in memory: a track is read back when it is next played.
// Playback goes through the game's own SoundMixer (levels, voice caps, pitch variation, limiter),
// fed to SDL_mixer as its music hook; SDL_mixer's channels stay unused.
// With no audio device (the dummy driver, or a device that will not open) every call does nothing.
#pragma once
#include "engine/services.h"
#include "synth/mix.h"
#include "synth/synth.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL_stdinc.h>

namespace kv::sdl {

class MixerAudio : public Audio {
  public:
    // Rendered music is kept in `cacheDir`/sounds ("" keeps every sound in memory instead).
    explicit MixerAudio(const std::string& assetsDir, const std::string& cacheDir = "");
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Plays on a free voice; a sound at its voice cap replaces its oldest copy, and when all voices
    // are busy the oldest effect of no higher priority gives way.
    void play(int sound, int priority, bool loop) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;

    // Starts rendering every sound in the background (once; later calls do nothing).
    void renderAheadInBackground();
    bool enabled() const { return open_; }

  private:
    static void fillStream(void* self, Uint8* stream, int bytes);
    Pcm made(int sound) const;
    std::shared_ptr<const Pcm> rendered(int sound);
    std::shared_ptr<const Pcm> samples(int sound);
    std::shared_ptr<const Pcm> musicSamples(int sound);
    void releaseIdleMusic();
    std::shared_ptr<const Pcm> storedOrRendered(int sound);
    void renderIntoStore(int sound);
    std::string storePath(int sound) const;
    bool loadStored(int sound, Pcm& out) const;
    bool storedIntact(int sound) const;
    void renderStored(int sound) const;
    void store(int sound, const Pcm& pcm) const;

    bool open_ = false;
    bool audioStarted_ = false;
    std::unique_ptr<SoundBook> book_;
    std::vector<int> numbers_; // every sound of the book

    std::mutex mutex_;
    std::condition_variable renderedOne_;
    std::map<int, std::shared_ptr<const Pcm>> pcm_;
    std::set<int> rendering_;
    std::thread background_;
    std::atomic<bool> stopping_{false};

    std::mutex mixMutex_; // the mixer is shared with the audio callback
    SoundMixer mixer_;
    std::map<int, std::shared_ptr<const Pcm>> music_; // main thread only: tracks read back from the store
    std::string storeDir_;                            // "" when music is kept in memory
    std::uint64_t bookHash_ = 0; // of assets/sounds.txt: a changed recipe makes new files
};

} // namespace kv::sdl
