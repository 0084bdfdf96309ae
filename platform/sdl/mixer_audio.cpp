// MixerAudio: SDL_mixer playback of the synthesized sounds.
#include "platform/sdl/mixer_audio.h"
#include "platform/headless/file_store.h"
#include "platform/sdl/picture_cache.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace kv::sdl {

namespace {

// Turns sound numbers into samples and mixes them on SDL's audio callback. play() gets the samples
// first, from memory, from the store or by rendering, and only then locks the mixer that
// fillStream reads. A background thread renders ahead, sharing finished and in-progress sounds
// with play() through rendered() and renderIntoStore(). mutex_ guards pcm_ and rendering_, while
// mixMutex_ guards mixer_, and slow work such as rendering and file access runs with neither held.
// A stored track is used only when its header, length and hash all agree.
constexpr int kHighestSoundNumber = 255;
constexpr char kPcmMagic[8] = {'K', 'V', 'P', 'C', 'M', '0', '0', '1'};

// Written to disk as raw memory, so changing a field changes the file format and calls for a new
// magic. samples counts single 16-bit values of both channels, not frames: one second at 44100 Hz
// is 88200.
struct PcmHeader {
    char magic[8];
    std::uint32_t sampleRate, channels, loop, reserved;
    std::uint64_t samples, hash;
};

constexpr std::uint64_t kFnvStart = 1469598103934665603ull;

// Passing an earlier result as h continues that hash, so a track hashed in pieces gives the same
// value as one hashed whole.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = kFnvStart) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool readHeader(std::istream& in, PcmHeader& h) {
    // The sample count is bounded before loadStored sizes a buffer by it. Zero is refused too,
    // which is the count renderStored first writes and replaces only at the end.
    return in.read(reinterpret_cast<char*>(&h), sizeof h) && std::memcmp(h.magic, kPcmMagic, 8) == 0 &&
           h.sampleRate == synthSampleRate && h.channels == 2 && h.samples != 0 && h.samples <= (1ull << 28);
}

std::uint64_t samplesHash(const std::vector<std::int16_t>& samples) {
    return fnv1a(std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * 2));
}

} // namespace

MixerAudio::MixerAudio(const std::string& assetsDir, const std::string& cacheDir)
    : storeDir_(cacheDir.empty() ? "" : cacheDir + "/sounds") {
    std::string text;
    const std::string path =
        assetsDir + (assetsDir.empty() || assetsDir.back() == '/' ? "" : "/") + "assets/sounds.txt";
    if (!headless::readWholeFile(path, text)) {
        std::cerr << "korvane: no sounds: cannot read " << path << "\n";
        return;
    }
    // The hash of the whole text goes into each stored file's name, so editing any recipe gives
    // every track a new file.
    bookHash_ = fnv1a(text);
    try {
        book_ = std::make_unique<SoundBook>(SoundBook::parse(text, path));
    } catch (const std::exception& e) {
        std::cerr << "korvane: no sounds: " << e.what() << "\n";
        return;
    }
    // The list is in ascending order and is not changed afterwards, so the background thread reads
    // it without a lock.
    for (int n = 0; n <= kHighestSoundNumber; ++n)
        if (book_->has(n)) numbers_.push_back(n);

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "korvane: no sound: " << SDL_GetError() << "\n";
        return;
    }
    // Kept apart from open_, so the destructor still shuts the subsystem down when the device
    // fails to open.
    audioStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) return;
    // No format changes allowed: SDL converts for the device, so the synthesized samples fit as they are.
    if (Mix_OpenAudioDevice(synthSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::cerr << "korvane: no sound: " << Mix_GetError() << "\n";
        return;
    }
    open_ = true;
    Mix_HookMusic(&MixerAudio::fillStream, this);
}

void MixerAudio::fillStream(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<MixerAudio*>(self);
    std::lock_guard<std::mutex> lock(audio->mixMutex_);
    // A stereo frame of 16-bit samples takes 4 bytes, so a buffer of 4096 bytes asks the mixer for
    // 1024 frames.
    audio->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

MixerAudio::~MixerAudio() {
    // The background thread uses this object's members, so it must end before they go. It looks at
    // the flag between sounds, so the join may wait for the one in the making.
    stopping_ = true;
    if (background_.joinable()) background_.join();
    if (open_) {
        // The hook holds a pointer to this object and is taken off before the device closes and
        // the mixer is destroyed.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A sound's samples; a music loop made a second at a time (made whole, it would hold 58 MB).
Pcm MixerAudio::made(int sound) const {
    if (!book_->isMusic(sound)) return book_->render(sound);
    Pcm pcm;
    pcm.loop = true;
    book_->renderLoop(sound, [&](const std::int16_t* samples, std::size_t frames) {
        pcm.samples.insert(pcm.samples.end(), samples, samples + frames * 2);
    });
    return pcm;
}

// The samples of a sound, rendering them here unless the background thread already is.
std::shared_ptr<const Pcm> MixerAudio::rendered(int sound) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits only while this same sound is being made; other sounds in progress do not hold the
    // caller up.
    renderedOne_.wait(lock, [&] { return !rendering_.count(sound); });
    auto it = pcm_.find(sound);
    if (it != pcm_.end()) return it->second;
    // Claiming the number under the lock keeps a second thread from making the same sound while
    // the lock is released for rendering.
    rendering_.insert(sound);
    lock.unlock();
    auto pcm = std::make_shared<const Pcm>(made(sound));
    lock.lock();
    rendering_.erase(sound);
    pcm_[sound] = pcm;
    // Waiters may be waiting for different sounds, so all of them wake and check their own.
    renderedOne_.notify_all();
    return pcm;
}

// ---- music kept in the store ---------------------------------------------------------------------------

std::string MixerAudio::storePath(int sound) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%d.pcm", static_cast<unsigned long long>(bookHash_), sound);
    return storeDir_ + name;
}

bool MixerAudio::loadStored(int sound, Pcm& out) const {
    std::ifstream in(storePath(sound), std::ios::binary);
    PcmHeader h{};
    if (!readHeader(in, h)) return false;
    out.samples.resize(static_cast<std::size_t>(h.samples));
    // The peek must find the end of the file, so a file with extra bytes after the samples is
    // refused like a short one.
    if (!in.read(reinterpret_cast<char*>(out.samples.data()), static_cast<std::streamsize>(h.samples * 2)) ||
        in.peek() != std::char_traits<char>::eof() || samplesHash(out.samples) != h.hash)
        return false;
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.channels = 2;
    out.loop = h.loop != 0;
    return true;
}

// Whether the stored track is whole, read a piece at a time (not held).
bool MixerAudio::storedIntact(int sound) const {
    std::ifstream in(storePath(sound), std::ios::binary);
    PcmHeader h{};
    if (!readHeader(in, h)) return false;
    // left counts bytes, two for each sample; the hash starts where samplesHash does, so both
    // checks agree on the same file.
    std::uint64_t hash = kFnvStart, left = h.samples * 2;
    std::vector<char> piece(1 << 16);
    while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        if (!in.read(piece.data(), static_cast<std::streamsize>(n))) return false;
        hash = fnv1a(std::string_view(piece.data(), n), hash);
        left -= n;
    }
    return in.peek() == std::char_traits<char>::eof() && hash == h.hash;
}

// A track made a second at a time straight into its file: only that second is held.
void MixerAudio::renderStored(int sound) const {
    replaceCacheFileWith(storePath(sound), [&](std::ostream& out) {
        PcmHeader h{};
        std::memcpy(h.magic, kPcmMagic, 8);
        h.sampleRate = synthSampleRate;
        h.channels = 2;
        h.loop = 1;
        h.hash = kFnvStart;
        out.write(reinterpret_cast<const char*>(&h), sizeof h); // again below, with the count and hash
        book_->renderLoop(sound, [&](const std::int16_t* samples, std::size_t frames) {
            const std::string_view bytes(reinterpret_cast<const char*>(samples), frames * 4);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            h.hash = fnv1a(bytes, h.hash);
            h.samples += frames * 2;
        });
        out.seekp(0);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        // With no samples the write counts as failed: the temporary file is removed and nothing is
        // renamed into place.
        return h.samples > 0;
    });
}

// Samples in any other layout are not written, as readHeader would refuse them when read back.
void MixerAudio::store(int sound, const Pcm& pcm) const {
    if (pcm.samples.empty() || pcm.channels != 2 || pcm.sampleRate != synthSampleRate) return;
    PcmHeader h{};
    std::memcpy(h.magic, kPcmMagic, 8);
    h.sampleRate = static_cast<std::uint32_t>(pcm.sampleRate);
    h.channels = 2;
    h.loop = pcm.loop ? 1 : 0;
    h.samples = pcm.samples.size();
    h.hash = samplesHash(pcm.samples);
    replaceCacheFile(storePath(sound), {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
                                        std::string_view(reinterpret_cast<const char*>(pcm.samples.data()),
                                                         pcm.samples.size() * 2)});
}

// Background thread: a track the store lacks is rendered into it.
void MixerAudio::renderIntoStore(int sound) {
    if (storedIntact(sound)) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Another thread already has this sound in hand, so the background pass moves on instead
        // of waiting.
        if (rendering_.count(sound)) return;
        rendering_.insert(sound);
    }
    renderStored(sound);
    std::lock_guard<std::mutex> lock(mutex_);
    rendering_.erase(sound);
    renderedOne_.notify_all();
}

// Waits for a render of the same track to finish, so the file it has just written can be loaded.
// If loading fails for whatever reason, the track is made whole in memory, stored for next time
// and returned.
std::shared_ptr<const Pcm> MixerAudio::storedOrRendered(int sound) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        renderedOne_.wait(lock, [&] { return !rendering_.count(sound); });
    }
    auto pcm = std::make_shared<Pcm>();
    if (loadStored(sound, *pcm)) return pcm;
    *pcm = made(sound);
    store(sound, *pcm);
    return pcm;
}

// A track no voice plays is let go; it is read back from the store when it is next played.
void MixerAudio::releaseIdleMusic() {
    std::lock_guard<std::mutex> lock(mixMutex_);
    // Erasing drops only the map's reference. The lock keeps the callback from changing the voices
    // while they are looked at.
    for (auto it = music_.begin(); it != music_.end();)
        it = mixer_.plays(it->second.get()) ? std::next(it) : music_.erase(it);
}

std::shared_ptr<const Pcm> MixerAudio::musicSamples(int sound) {
    auto it = music_.find(sound);
    if (it != music_.end()) return it->second;
    // Idle tracks go before the new one is loaded, so the old and new samples are not both held
    // without need.
    releaseIdleMusic();
    std::shared_ptr<const Pcm> pcm = storedOrRendered(sound);
    // An empty track is not entered in music_, so the next play tries again.
    if (!pcm || pcm->samples.empty()) return nullptr;
    return music_.emplace(sound, std::move(pcm)).first->second;
}

// ---- playing
// -----------------------------------------------------------------------------------------------

std::shared_ptr<const Pcm> MixerAudio::samples(int sound) {
    // Without a store, music takes the same path as the effects and stays in pcm_.
    if (!storeDir_.empty() && book_->isMusic(sound)) return musicSamples(sound);
    std::shared_ptr<const Pcm> pcm = rendered(sound);
    if (!pcm || pcm->samples.empty() || pcm->channels != 2 || pcm->sampleRate != synthSampleRate)
        return nullptr;
    return pcm;
}

void MixerAudio::play(int sound, int priority, bool loop) {
    if (!open_ || !book_ || !book_->has(sound)) return;
    // Fetched before mixMutex_ is taken: a first play may render or read a file, and the audio
    // callback must not wait for that.
    std::shared_ptr<const Pcm> pcm = samples(sound);
    if (!pcm) return;
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixer_.play(sound, std::move(pcm), book_->mixing(sound), priority, loop);
}

void MixerAudio::stopAll() {
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixer_.stopAll();
}

void MixerAudio::pauseAll() {
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixer_.setPaused(true);
}

void MixerAudio::resumeAll() {
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixer_.setPaused(false);
}

void MixerAudio::renderAheadInBackground() {
    // The thread stays joinable after it has finished, until the destructor joins it, so this also
    // stops a second pass.
    if (!open_ || background_.joinable()) return;
    background_ = std::thread([this] {
        // The effects first: a menu plays them, only a battle plays music.
        for (bool music : {false, true})
            for (int n : numbers_) {
                // Checked before each sound, so closing the game waits for one sound at most, not
                // for the rest of the list.
                if (stopping_) return;
                if (book_->isMusic(n) != music) continue;
                if (music && !storeDir_.empty())
                    renderIntoStore(n);
                else
                    rendered(n);
            }
        returnFreedMemory();
    });
}

} // namespace kv::sdl
