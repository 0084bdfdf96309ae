// The game's music on a small speaker: each loop rendered from the real recipe file and heard through
// a 400 Hz high-pass (what a phone speaker keeps) must lose little of its level, its melody band must
// stand near its kick and bass, and each battle track must be long enough to not wear out.
#include "core/data_files.h"
#include "synth/synth.h"
#include "tests/sound_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string recipePath = std::string(KV_SOURCE_DIR) + "/assets/sounds.txt";

using kv::test::Biquad;

constexpr double pi = 3.14159265358979323846;

// The mono sum of a sound as doubles.
std::vector<double> monoOf(const kv::Pcm& pcm) {
    std::vector<double> mono(pcm.samples.size() / 2);
    for (std::size_t f = 0; f < mono.size(); ++f)
        mono[f] = (pcm.samples[2 * f] + pcm.samples[2 * f + 1]) / 65536.0;
    return mono;
}

// A chain of filter sections run over the signal; a loop is run twice so the filters have settled
// when the measured pass begins (the loop's end leads into its start, as it plays).
std::vector<double> filtered(const std::vector<double>& signal, std::vector<Biquad> chain) {
    std::vector<double> out(signal.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < signal.size(); ++i) {
            double x = signal[i];
            for (Biquad& section : chain) x = section.run(x);
            out[i] = x;
        }
    return out;
}

double rmsDb(const std::vector<double>& signal) {
    double squares = 0;
    for (double x : signal) squares += x * x;
    return 10 * std::log10(std::max(squares / static_cast<double>(signal.size()), 1e-20));
}

// A phone speaker keeps little under 400 Hz: a fourth-order high-pass there.
std::vector<double> phoneSpeaker(const std::vector<double>& s) {
    return filtered(s, {Biquad::highPass(400), Biquad::highPass(400)});
}
// Where kick and bass live, and where the melody, the brass and the chords carry.
std::vector<double> kickAndBassBand(const std::vector<double>& s) {
    return filtered(s, {Biquad::lowPass(200), Biquad::lowPass(200)});
}
std::vector<double> melodyBand(const std::vector<double>& s) {
    return filtered(s, {Biquad::highPass(400), Biquad::highPass(400), Biquad::lowPass(5000)});
}

struct MusicCase {
    int number;
    bool battle;
};

const MusicCase musicNumbers[] = {{7, false}, {12, true}, {18, true}, {23, true}};

class GameMusic : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        book_ = new kv::SoundBook(kv::SoundBook::parse(kv::readDataFile(recipePath), recipePath));
    }
    static void TearDownTestSuite() { delete book_; }
    static const kv::SoundBook& book() { return *book_; }

  private:
    static kv::SoundBook* book_;
};

kv::SoundBook* GameMusic::book_ = nullptr;

// One test renders each loop once and checks it all: music renders take a while in a sanitized build.
TEST_F(GameMusic, CarriesOnAPhoneSpeakerAndBattleTracksLastLongEnough) {
    for (const MusicCase& music : musicNumbers) {
        SCOPED_TRACE(book().name(music.number));
        kv::Pcm pcm = book().render(music.number);
        ASSERT_FALSE(pcm.samples.empty());
        double seconds = static_cast<double>(pcm.samples.size() / 2) / pcm.sampleRate;
        std::vector<double> mono = monoOf(pcm);
        double full = rmsDb(mono);
        double loss = full - rmsDb(phoneSpeaker(mono));
        double melodyOverBass = rmsDb(melodyBand(mono)) - rmsDb(kickAndBassBand(mono));
        std::printf("%-18s %6.2f s  high-pass loss %5.1f dB  melody band %+5.1f dB against kick and bass\n",
                    book().name(music.number).c_str(), seconds, loss, melodyOverBass);
        EXPECT_LE(loss, 8.0) << "the music fades away on a small speaker";
        EXPECT_GE(melodyOverBass, -6.0) << "the melody is buried under the kick and bass";
        EXPECT_LE(melodyOverBass, 6.0) << "a thin track: the kick and bass carry too little";
        if (music.battle) {
            EXPECT_GE(seconds, 45.0);
            EXPECT_LE(seconds, 60.0);
        }
    }
}

// The measure itself: a low sine is taken away by the speaker, a tone in the melody band kept.
TEST(PhoneSpeaker, TakesAwayTheLowsAndKeepsTheMelodyBand) {
    auto tone = [](double hz) {
        std::vector<double> s(kv::synthSampleRate);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = std::sin(2 * pi * hz * static_cast<double>(i) / kv::synthSampleRate);
        return s;
    };
    EXPECT_LT(rmsDb(phoneSpeaker(tone(55))) - rmsDb(tone(55)), -40.0);
    EXPECT_NEAR(rmsDb(phoneSpeaker(tone(1500))) - rmsDb(tone(1500)), 0.0, 0.5);
    EXPECT_LT(rmsDb(melodyBand(tone(80))), rmsDb(kickAndBassBand(tone(80))) - 20.0);
    EXPECT_GT(rmsDb(melodyBand(tone(1000))), rmsDb(kickAndBassBand(tone(1000))) + 20.0);
}

} // namespace
