// WebAudio: the game's mix for the page's audio output, and the sounds the worker renders.
#include "platform/web/web_audio.h"
#include "platform/headless/file_store.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>

// audio.js
extern "C" {
void kv_audio_open(void* audio, const char* recipesText);
void kv_audio_render(int sound, int urgent);
int kv_audio_audible();
void kv_audio_set_hidden(int hidden);
void kv_audio_close();
}

namespace kv::web {

namespace {

constexpr int kHighestSoundNumber = 255;
constexpr int kLargestBlock = 16384;                     // frames; the page asks for 4096
constexpr int kLongestSound = 600 * synthSampleRate * 2; // samples; ten minutes is no sound of ours

} // namespace

std::string soundRecipes(const std::string& assetsDir) {
    std::string text;
    const std::string path =
        assetsDir + (assetsDir.empty() || assetsDir.back() == '/' ? "" : "/") + "assets/sounds.txt";
    if (!headless::readWholeFile(path, text))
        std::fprintf(stderr, "korvane: no sounds: cannot read %s\n", path.c_str());
    return text;
}

WebAudio::WebAudio(const std::string& recipesText) {
    try {
        book_ = std::make_unique<SoundBook>(SoundBook::parse(recipesText, "assets/sounds.txt"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: no sounds: %s\n", e.what());
        return;
    }
    kv_audio_open(this, recipesText.c_str());
    for (int n = 0; n <= kHighestSoundNumber; ++n)
        if (book_->has(n) && !book_->isMusic(n)) kv_audio_render(n, 0);
}

WebAudio::~WebAudio() {
    if (book_) kv_audio_close();
}

void WebAudio::play(int sound, int priority, bool loop) {
    if (!book_ || !book_->has(sound)) return;
    // A one-shot asked for while nothing can sound would otherwise wait in the mixer and burst
    // out with every other one at the unlock.
    if (!loop && !kv_audio_audible()) return;
    if (book_->isMusic(sound)) {
        playMusic(sound, priority, loop);
        return;
    }
    std::shared_ptr<const Pcm> pcm = effectSamples(sound);
    if (pcm) mixer_.play(sound, std::move(pcm), book_->mixing(sound), priority, loop);
}

// An effect the worker has not sent yet is rendered here: a few milliseconds, once.
std::shared_ptr<const Pcm> WebAudio::effectSamples(int sound) {
    auto it = effects_.find(sound);
    if (it == effects_.end())
        it = effects_.emplace(sound, std::make_shared<const Pcm>(book_->render(sound))).first;
    return it->second;
}

void WebAudio::playMusic(int sound, int priority, bool loop) {
    if (music_ && musicNumber_ == sound) {
        wanted_ = WantedMusic{};
        mixer_.play(sound, music_, book_->mixing(sound), priority, loop);
        return;
    }
    // Another track: the held one is let go (a voice still playing it keeps it until it stops).
    music_.reset();
    musicNumber_ = -1;
    if (musicRendering_.insert(sound).second) kv_audio_render(sound, 1);
    wanted_ = WantedMusic{sound, priority, loop};
}

void WebAudio::stopAll() {
    mixer_.stopAll();
    wanted_ = WantedMusic{};
}

void WebAudio::pauseAll() {
    mixer_.setPaused(true);
}

void WebAudio::resumeAll() {
    mixer_.setPaused(false);
}

void WebAudio::setPageHidden(bool hidden) {
    kv_audio_set_hidden(hidden ? 1 : 0);
}

// ---- sounds from the worker ----------------------------------------------------------------------------

std::int16_t* WebAudio::incomingSamples(int sound, int count) {
    if (!book_ || !book_->has(sound) || count < 2 || count > kLongestSound || count % 2 != 0) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->samples.resize(static_cast<std::size_t>(count));
    std::int16_t* room = pcm->samples.data();
    incoming_[sound] = std::move(pcm);
    return room;
}

void WebAudio::soundArrived(int sound, bool loop) {
    auto it = incoming_.find(sound);
    if (it == incoming_.end()) return;
    std::shared_ptr<Pcm> pcm = std::move(it->second);
    incoming_.erase(it);
    pcm->loop = loop;
    musicRendering_.erase(sound);
    if (!book_->isMusic(sound)) {
        effects_.emplace(sound, std::move(pcm)); // kept if this one was rendered here meanwhile
        return;
    }
    if (wanted_.sound != sound) return; // stopped, or another track asked for since
    music_ = std::move(pcm);
    musicNumber_ = sound;
    mixer_.play(sound, music_, book_->mixing(sound), wanted_.priority, wanted_.loop);
    wanted_ = WantedMusic{};
}

void WebAudio::soundFailed(int sound) {
    incoming_.erase(sound);
    musicRendering_.erase(sound);
    if (wanted_.sound == sound) wanted_ = WantedMusic{};
}

// ---- the mix -------------------------------------------------------------------------------------------

// Appends `frames` frames of the game's mix at the synthesizer's rate to source_.
void WebAudio::mixSource(int frames) {
    mixed_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.mix(mixed_.data(), frames);
    source_.reserve(source_.size() + mixed_.size());
    for (std::int16_t s : mixed_) source_.push_back(static_cast<float>(s) / 32768.0f);
}

// Linear interpolation from the synthesizer's rate to the page's; at the same rate it copies.
void WebAudio::resampleInto(float* left, float* right, int frames) {
    const double step = static_cast<double>(synthSampleRate) / outputRate_;
    const double last = sourcePosition_ + (frames - 1) * step;
    const double end = sourcePosition_ + frames * step;
    const std::size_t needed = std::max(static_cast<std::size_t>(last) + 2, static_cast<std::size_t>(end));
    const std::size_t have = source_.size() / 2;
    if (needed > have) mixSource(static_cast<int>(needed - have));
    for (int i = 0; i < frames; ++i) {
        const double p = sourcePosition_ + i * step;
        const std::size_t at = static_cast<std::size_t>(p);
        const float t = static_cast<float>(p - static_cast<double>(at));
        const float* s = &source_[2 * at];
        left[i] = s[0] + t * (s[2] - s[0]);
        right[i] = s[1] + t * (s[3] - s[1]);
    }
    const std::size_t used = static_cast<std::size_t>(end);
    source_.erase(source_.begin(), source_.begin() + static_cast<std::ptrdiff_t>(2 * used));
    sourcePosition_ = end - static_cast<double>(used);
}

const float* WebAudio::mixBlock(int frames, int rate) {
    if (frames <= 0 || frames > kLargestBlock || rate < 8000 || rate > 192000) return nullptr;
    if (rate != outputRate_) {
        outputRate_ = rate;
        source_.clear();
        sourcePosition_ = 0;
    }
    out_.resize(static_cast<std::size_t>(frames) * 2);
    resampleInto(out_.data(), out_.data() + frames, frames);
    for (float s : out_) peak_ = std::max(peak_, std::abs(s));
    return out_.data();
}

float WebAudio::takePeak() {
    const float peak = peak_;
    peak_ = 0;
    return peak;
}

} // namespace kv::web

// Entry points for audio.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE const float* kv_web_audio_mix(kv::web::WebAudio* audio, int frames, int rate) {
    return audio->mixBlock(frames, rate);
}

EMSCRIPTEN_KEEPALIVE std::int16_t* kv_web_audio_incoming(kv::web::WebAudio* audio, int sound, int count) {
    return audio->incomingSamples(sound, count);
}

EMSCRIPTEN_KEEPALIVE void kv_web_audio_arrived(kv::web::WebAudio* audio, int sound, int loop) {
    audio->soundArrived(sound, loop != 0);
}

EMSCRIPTEN_KEEPALIVE void kv_web_audio_failed(kv::web::WebAudio* audio, int sound) {
    audio->soundFailed(sound);
}

EMSCRIPTEN_KEEPALIVE double kv_web_audio_peak(kv::web::WebAudio* audio) {
    return audio->takePeak();
}

EMSCRIPTEN_KEEPALIVE int kv_web_audio_music(kv::web::WebAudio* audio) {
    return audio->heldMusic();
}
}
