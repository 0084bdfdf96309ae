// render_sounds: renders every sound of the recipe file to a WAV file, for listening and for looking
// at spectra, and prints each sound's length, peak, loudness and render time.
//
//   render_sounds OUT_DIR [RECIPES]     (RECIPES defaults to assets/sounds.txt of the source tree)
#include "synth/synth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lowest byte goes first whatever the host's byte order: 44100 (0xAC44) in 4 bytes comes out as 44
// AC 00 00.
void putLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Writes a 44-byte header and then the samples in the order they are stored. The sizes in the
// header come from the sample count beforehand, so nothing is patched afterwards.
bool writeWav(const std::filesystem::path& path, const kv::Pcm& pcm) {
    std::ofstream out(path, std::ios::binary);
    auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    auto channels = static_cast<std::uint32_t>(pcm.channels);
    auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's head make 36.
    putLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // integer PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * channels * 2, 4);
    putLittleEndian(out, channels * 2, 2);
    putLittleEndian(out, 16, 2);
    out << "data";
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : pcm.samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    // Stream errors stick, so this one test also catches a failed open and failed earlier writes.
    return static_cast<bool>(out);
}

// Full scale, 32768, is 0 dB and half of it about -6.02. Zero has no logarithm, so silence gets
// the floor of -120.
double decibels(double level) {
    return level > 0 ? 20 * std::log10(level / 32768.0) : -120.0;
}

// Loudness as ears weigh it (the K curve of broadcast meters: a high shelf and a low cut), in LUFS.
struct Loudness {
    double loudest = -120; // the loudest 400 ms of the sound
    double overall = -120; // the whole sound
};

// Second-order filter with its coefficients already divided by a0. z1 and z2 carry the past
// between calls, so each signal needs its own instance, fed in order; z1 must be updated first
// because it uses the old z2.
struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Leaves low frequencies unchanged and raises the top by gainDb. The amplitude gain there is a
// squared: for 4 dB, a is 1.259 and the gain 1.585.
Biquad highShelf(double hz, double gainDb, double rate) {
    double a = std::pow(10.0, gainDb / 40), w = 2 * 3.14159265358979 * hz / rate, c = std::cos(w);
    double alpha = std::sin(w) / (2 * 0.7071), s = 2 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + s;
    return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - s) / a0};
}

// The numerator's coefficients sum to zero, so a constant offset in the samples is removed
// entirely.
Biquad lowCut(double hz, double rate) {
    double w = 2 * 3.14159265358979 * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * 0.5),
           a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Reads the samples as interleaved left and right pairs, so it needs stereo input. An empty sound
// keeps both values at -120.
Loudness measureLoudness(const kv::Pcm& pcm) {
    std::vector<double> power(pcm.samples.size() / 2, 0.0);
    for (int channel = 0; channel < 2; ++channel) {
        // New filters for each channel, so the left one's tail doesn't leak into the right.
        Biquad shelf = highShelf(1681.97, 4.0, pcm.sampleRate), cut = lowCut(38.13, pcm.sampleRate);
        for (std::size_t i = 0; i < power.size(); ++i) {
            double weighted = cut.run(shelf.run(pcm.samples[2 * i + channel] / 32768.0));
            // The channels' powers are added, not averaged: the same signal in both reads 3 dB
            // above one alone.
            power[i] += weighted * weighted;
        }
    }
    auto lufs = [](double meanPower) { return meanPower > 0 ? -0.691 + 10 * std::log10(meanPower) : -120.0; };
    Loudness result;
    // At 44100 Hz the window is 17640 frames and the hop 4410, so neighbouring windows overlap by
    // three quarters.
    std::size_t window = static_cast<std::size_t>(0.4 * pcm.sampleRate), hop = window / 4;
    double total = 0;
    for (double p : power) total += p;
    if (!power.empty()) result.overall = lufs(total / static_cast<double>(power.size()));
    for (std::size_t start = 0; start < power.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < std::min(power.size(), start + window); ++i) sum += power[i];
        // Divides by the full window even when fewer frames remain, as if silence followed: a
        // steady 100 ms sound reads about 6 dB below its overall value.
        result.loudest = std::max(result.loudest, lufs(sum / static_cast<double>(window)));
        if (start + window >= power.size()) break;
    }
    return result;
}

void printStats(int number, const std::string& name, const kv::Pcm& pcm, double milliseconds) {
    double peak = 0, squares = 0;
    for (std::int16_t s : pcm.samples) {
        // Widened before abs, so -32768 gives 32768, exactly 0 dBFS.
        peak = std::max(peak, std::abs(static_cast<double>(s)));
        squares += static_cast<double>(s) * s;
    }
    double rms = pcm.samples.empty() ? 0 : std::sqrt(squares / static_cast<double>(pcm.samples.size()));
    double seconds = static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sampleRate;
    Loudness loudness = measureLoudness(pcm);
    std::printf(
        "%2d %-20s %-6s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  loudness %6.1f LUFS (loudest 400 ms "
        "%6.1f)  %7.2f ms\n",
        number, name.c_str(), pcm.loop ? "music" : "effect", seconds, decibels(peak), decibels(rms),
        loudness.overall, loudness.loudest, milliseconds);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: render_sounds OUT_DIR [RECIPES]\n";
        return 2;
    }
    std::filesystem::path outDir = argv[1];
    std::string recipePath = argc == 3 ? argv[2] : std::string(KV_SOURCE_DIR) + "/assets/sounds.txt";
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::cerr << "render_sounds: cannot read " << recipePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        kv::SoundBook book = kv::SoundBook::parse(text.str(), recipePath);
        std::filesystem::create_directories(outDir);
        for (int number = 0; number <= 23; ++number) {
            if (!book.has(number)) continue;
            // Only the rendering is timed; writing the file and measuring come after the clock is
            // read.
            auto started = std::chrono::steady_clock::now();
            kv::Pcm pcm = book.render(number);
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
            // Room enough for two digits, the underscore and the terminator; 7 becomes "07_",
            // which keeps the files sorted by number.
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "%02d_", number);
            std::filesystem::path file = outDir / (prefix + book.name(number) + ".wav");
            if (!writeWav(file, pcm)) {
                std::cerr << "render_sounds: cannot write " << file.string() << "\n";
                return 1;
            }
            printStats(number, book.name(number), pcm, took.count());
        }
    } catch (const std::exception& error) {
        // Exceptions from parsing, creating the directory or rendering end here; WAV files already
        // written stay.
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
