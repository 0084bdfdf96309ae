// The sound worker: the synthesizer alone, built as its own small wasm (korvane_sound.js) that the
// page runs in a Web Worker, so rendering a music loop (most of a second) never holds up the
// game's frames. Messages, once the worker has said {ready}: in {recipes: TEXT} once, then
// {render: NUMBER} one at a time; out {sound, samples: Int16Array (its buffer handed over, not
// copied), loop} for each render, or {sound} alone when there is no such sound.
#include "synth/synth.h"
#include <cstdio>
#include <emscripten/emscripten.h>
#include <exception>
#include <memory>
#include <string>

namespace {

std::string recipes;
std::unique_ptr<kv::SoundBook> book;
kv::Pcm rendered;

} // namespace

extern "C" {

// Room for the recipe text, `bytes` long with its terminating zero.
EMSCRIPTEN_KEEPALIVE char* kv_sound_worker_recipes(int bytes) {
    recipes.assign(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
    return recipes.data();
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_load() {
    try {
        book = std::make_unique<kv::SoundBook>(kv::SoundBook::parse(recipes.c_str(), "assets/sounds.txt"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: no sounds: %s\n", e.what());
        book.reset();
    }
    recipes = std::string();
    return book ? 1 : 0;
}

// The samples of a sound (interleaved stereo at the synthesizer's rate), null when there is none;
// they stay until kv_sound_worker_release().
EMSCRIPTEN_KEEPALIVE const std::int16_t* kv_sound_worker_render(int number) {
    if (!book || !book->has(number)) return nullptr;
    rendered = book->render(number);
    return rendered.samples.empty() || rendered.channels != 2 ? nullptr : rendered.samples.data();
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_length() {
    return static_cast<int>(rendered.samples.size());
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_loops() {
    return rendered.loop ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kv_sound_worker_release() {
    rendered = kv::Pcm();
}
}

// clang-format off
EM_JS(void, kv_sound_worker_listen, (), {
  var loaded = false;
  function load(text) {
    var bytes = lengthBytesUTF8(text) + 1;
    stringToUTF8(text, _kv_sound_worker_recipes(bytes), bytes);
    loaded = _kv_sound_worker_load() !== 0;
  }
  function render(sound) {
    var at = loaded ? _kv_sound_worker_render(sound) >> 1 : 0;
    if (!at) {
      postMessage({sound: sound});
      return;
    }
    var samples = HEAP16.slice(at, at + _kv_sound_worker_length());
    var loop = _kv_sound_worker_loops() !== 0;
    _kv_sound_worker_release();
    postMessage({sound: sound, samples: samples, loop: loop}, [samples.buffer]);
  }
  self.onmessage = function(event) {
    var message = event.data;
    if (message.recipes !== undefined) load(String(message.recipes));
    else if (message.render !== undefined) render(message.render | 0);
  };
  postMessage({ready: true});
});
// clang-format on

int main() {
    kv_sound_worker_listen(); // the runtime stays up after main returns, answering messages
    return 0;
}
