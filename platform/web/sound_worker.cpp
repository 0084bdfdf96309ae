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
#include <vector>

namespace {

std::string recipes;
std::unique_ptr<kv::SoundBook> book;
// The samples of the last sound rendered, in pieces: a music loop is made a second at a time, so
// the worker holds the loop once rather than the synthesizer's whole working copy of it.
std::vector<std::vector<std::int16_t>> pieces;
bool loops = false;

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

// Renders a sound (interleaved stereo at the synthesizer's rate); its number of samples, 0 when
// there is none. The pieces stay until kv_sound_worker_release().
EMSCRIPTEN_KEEPALIVE int kv_sound_worker_render(int number) {
    pieces.clear();
    loops = false;
    if (!book || !book->has(number)) return 0;
    if (book->isMusic(number)) {
        loops = book->renderLoop(number, [](const std::int16_t* samples, std::size_t frames) {
            pieces.emplace_back(samples, samples + 2 * frames);
        });
    } else {
        kv::Pcm pcm = book->render(number);
        if (pcm.channels == 2) pieces.push_back(std::move(pcm.samples));
    }
    std::size_t count = 0;
    for (const auto& piece : pieces) count += piece.size();
    return static_cast<int>(count);
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_pieces() {
    return static_cast<int>(pieces.size());
}

EMSCRIPTEN_KEEPALIVE const std::int16_t* kv_sound_worker_piece(int i) {
    return pieces[static_cast<std::size_t>(i)].data();
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_piece_length(int i) {
    return static_cast<int>(pieces[static_cast<std::size_t>(i)].size());
}

EMSCRIPTEN_KEEPALIVE int kv_sound_worker_loops() {
    return loops ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kv_sound_worker_release() {
    pieces = {};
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
    var count = loaded ? _kv_sound_worker_render(sound) : 0;
    if (!count) {
      postMessage({sound: sound});
      return;
    }
    var samples = new Int16Array(count);
    for (var i = 0, filled = 0; i < _kv_sound_worker_pieces(); ++i) {
      var at = _kv_sound_worker_piece(i) >> 1, length = _kv_sound_worker_piece_length(i);
      samples.set(HEAP16.subarray(at, at + length), filled);
      filled += length;
    }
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
