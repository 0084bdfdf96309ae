// sound_picture: draws the frequencies over time of each music loop of the recipe file as a PNG, to see where
// a track's energy lies (what a phone speaker under 400 Hz loses) and how its parts rise and fall. Time runs
// left to right over the whole loop, frequency upwards on a log scale from 30 Hz to 16 kHz; the dashed line
// marks 400 Hz, the thin lines every 4 bars.
//
//   sound_picture OUT_DIR [RECIPES]     (RECIPES defaults to assets/sounds.txt of the source tree)
#include "synth/synth.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int fftSize = 4096;
constexpr int width = 800, height = 300;
constexpr double lowHz = 30, highHz = 16000, floorDb = -90;

// In-place radix-2 FFT.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power in dB of one windowed frame centred on `centre` (the loop wraps around), per FFT bin.
std::vector<double> frameSpectrum(const std::vector<double>& mono, std::size_t centre) {
    std::vector<std::complex<double>> frame(fftSize);
    for (int i = 0; i < fftSize; ++i) {
        std::size_t at = (centre + mono.size() + static_cast<std::size_t>(i) - fftSize / 2) % mono.size();
        double hann = 0.5 - 0.5 * std::cos(2 * pi * i / (fftSize - 1));
        frame[static_cast<std::size_t>(i)] = mono[at] * hann;
    }
    fft(frame);
    std::vector<double> db(fftSize / 2);
    for (std::size_t k = 0; k < db.size(); ++k)
        db[k] = 10 * std::log10(std::norm(frame[k]) / (fftSize * fftSize / 16.0) + 1e-12);
    return db;
}

// Dark blue through red to pale yellow.
SDL_Color heat(double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto mix = [](double a, double b, double f) { return static_cast<Uint8>(a + (b - a) * f); };
    if (t < 0.4) return {mix(8, 120, t / 0.4), mix(8, 20, t / 0.4), mix(30, 110, t / 0.4), 255};
    if (t < 0.75)
        return {mix(120, 240, (t - 0.4) / 0.35), mix(20, 120, (t - 0.4) / 0.35),
                mix(110, 20, (t - 0.4) / 0.35), 255};
    return {mix(240, 255, (t - 0.75) / 0.25), mix(120, 245, (t - 0.75) / 0.25),
            mix(20, 170, (t - 0.75) / 0.25), 255};
}

int rowOf(double hz) {
    return static_cast<int>(
        std::lround((1 - std::log(hz / lowHz) / std::log(highHz / lowHz)) * (height - 1)));
}

void put(SDL_Surface* s, int x, int y, SDL_Color c) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

bool drawSoundPicture(const kv::Pcm& pcm, double barSeconds, const std::filesystem::path& path) {
    std::vector<double> mono(pcm.samples.size() / 2);
    for (std::size_t f = 0; f < mono.size(); ++f)
        mono[f] = (pcm.samples[2 * f] + pcm.samples[2 * f + 1]) / 65536.0;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!image) return false;
    for (int x = 0; x < width; ++x) {
        std::vector<double> db = frameSpectrum(mono, mono.size() * static_cast<std::size_t>(x) / width);
        for (int y = 0; y < height; ++y) {
            double hz = lowHz * std::pow(highHz / lowHz, 1 - static_cast<double>(y) / (height - 1));
            double bin = hz * fftSize / pcm.sampleRate;
            auto k = std::min(static_cast<std::size_t>(bin), db.size() - 2);
            double value = db[k] + (db[k + 1] - db[k]) * (bin - static_cast<double>(k));
            put(image, x, y,
                heat(std::floor((value - floorDb) / -floorDb * 24) / 24)); // 24 steps: a small PNG
        }
    }
    for (int x = 0; x < width; x += 6)
        for (int dx = 0; dx < 3; ++dx) put(image, x + dx, rowOf(400), {255, 255, 255, 255});
    double seconds = static_cast<double>(mono.size()) / pcm.sampleRate;
    for (double t = 4 * barSeconds; t < seconds - 1e-6; t += 4 * barSeconds)
        for (int y = 0; y < height; y += 2)
            put(image, static_cast<int>(t / seconds * width), y, {200, 200, 200, 255});
    bool saved = IMG_SavePNG(image, path.string().c_str()) == 0;
    SDL_FreeSurface(image);
    return saved;
}

// Seconds per bar, read from the block's tempo line (a bar of 4/4 is four quarter notes).
double barSecondsOf(const std::string& recipes, const std::string& name) {
    std::istringstream in(recipes.substr(recipes.find(name)));
    std::string word;
    while (in >> word)
        if (word == "tempo" && in >> word) return 240.0 / std::stod(word);
    return 2.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: sound_picture OUT_DIR [RECIPES]\n");
        return 2;
    }
    std::filesystem::path outDir = argv[1];
    std::string recipePath = argc == 3 ? argv[2] : std::string(KV_SOURCE_DIR) + "/assets/sounds.txt";
    std::ifstream in(recipePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "sound_picture: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    kv::SoundBook book = kv::SoundBook::parse(text.str(), recipePath);
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failures = 0;
    for (int number = 0; number < 64; ++number) {
        if (!book.isMusic(number)) continue;
        std::filesystem::path path = outDir / ("sound-" + book.name(number) + ".png");
        bool saved = drawSoundPicture(book.render(number), barSecondsOf(text.str(), book.name(number)), path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
        failures += saved ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
