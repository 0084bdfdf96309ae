// Tests of the sound synthesizer: the game's own recipe file (every sound there, the right kinds and
// lengths, levels, clean loops, determinism), small recipes that show the renderer does what the
// text says, and the errors a bad recipe line gives.
#include "core/data_files.h"
#include "synth/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns recipe text into a kv::SoundBook, renders sounds from it by number as 16-bit interleaved
// stereo, and measures the samples with small helpers for level, length, step size and pitch. The
// GameSounds tests share one parsed book and one map of rendered sounds, read from a cache file
// under a lock or rendered on a miss. The SynthRecipe tests parse a few lines of their own and
// touch neither the cache nor the shared book. Some helpers count in frames and others in samples,
// a frame being two samples, so callers convert between them.
const std::string recipePath = std::string(KV_SOURCE_DIR) + "/assets/sounds.txt";

// The expected numbers and names, kept apart from the recipe file so that a sound dropped or
// renamed there fails a test. It also decides which numbers are rendered into the cache. The gap
// at 11 is deliberate: the first test checks that this number has no sound.
const std::map<int, std::string> gameSounds = {
    {0, "Ses_Acilis"},     {1, "Ses_Yetersiz"},      {2, "Ses_Altin"},        {3, "Ses_Ozelguc"},
    {4, "Ses_Yikinti"},    {5, "Ses_Konuslandirma"}, {6, "Ses_Hud"},          {7, "Ses_Muzik_Yedek"},
    {8, "Ses_Gelistirme"}, {9, "Ses_Takviye"},       {10, "Ses_Satis"},       {12, "Ses_Muzik_Savas1"},
    {13, "Ses_Merkez"},    {14, "Ses_Yukleme"},      {15, "Ses_Patlama1"},    {16, "Ses_Patlama2"},
    {17, "Ses_Patlama3"},  {18, "Ses_Muzik_Savas2"}, {19, "Ses_Yenilgi"},     {20, "Ses_Zafer"},
    {21, "Ses_Atis"},      {22, "Ses_Yedek"},        {23, "Ses_Muzik_Savas3"}};

// The music tests below spell out the same four numbers in their loops, so a new music number has
// to be added there as well.
bool isMusicNumber(int number) {
    return number == 7 || number == 12 || number == 18 || number == 23;
}

// The samples of both channels lie in one vector, so the count is divided by the channels first:
// 352800 samples / 2 / 44100 gives 4 seconds.
double seconds(const kv::Pcm& pcm) {
    return static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sampleRate;
}

// Level relative to 16-bit full scale: 32768 gives 0 dB and 16384 about -6 dB. The floor of 1e-9
// keeps silence finite (about -270 dB) where log10 of zero would be minus infinity.
double decibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9) / 32768.0);
}

// Widening to int before std::abs matters for -32768, whose magnitude 32768 does not fit in 16
// bits.
double peakOf(const kv::Pcm& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The range is half open and counted in samples, not frames, so callers double their frame
// numbers. The default end is clamped to the vector's size and means the whole sound; an empty
// range gives 0 rather than a division by zero.
double rmsOf(const kv::Pcm& pcm, std::size_t from = 0, std::size_t to = std::string::npos) {
    to = std::min(to, pcm.samples.size());
    double squares = 0;
    for (std::size_t i = from; i < to; ++i) squares += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return to > from ? std::sqrt(squares / static_cast<double>(to - from)) : 0.0;
}

// How loud a sound is while it plays: its loudest 400 ms.
double loudestRms(const kv::Pcm& pcm) {
    // At 44100 Hz the window is 17640 frames, or 35280 samples, and it moves on by 4410 samples
    // (50 ms), so neighbouring windows overlap by seven eighths. The factor 2 assumes stereo.
    std::size_t window = static_cast<std::size_t>(0.4 * pcm.sampleRate) * 2, hop = window / 8;
    // A sound no longer than one window is measured whole; the loop below would give 0 for a
    // shorter one.
    if (pcm.samples.size() <= window) return rmsOf(pcm);
    double loudest = 0;
    for (std::size_t start = 0; start + window <= pcm.samples.size(); start += hop)
        loudest = std::max(loudest, rmsOf(pcm, start, start + window));
    return loudest;
}

// Assumes interleaved stereo: frame 3 of channel 1 is sample 7. The frame must lie below
// samples.size() / 2 and the channel be 0 or 1.
int sample(const kv::Pcm& pcm, std::size_t frame, int channel) {
    return pcm.samples[frame * 2 + static_cast<std::size_t>(channel)];
}

// The biggest jump between neighbouring frames of one channel. The jump from the last frame back
// to the first is left out, so the loop tests can measure that seam against this value.
int largestStep(const kv::Pcm& pcm, int channel) {
    int largest = 0;
    for (std::size_t f = 1; f < pcm.samples.size() / 2; ++f)
        largest = std::max(largest, std::abs(sample(pcm, f, channel) - sample(pcm, f - 1, channel)));
    return largest;
}

// ---- the game's sounds, rendered once per build ----
//
// Each test runs in a process of its own, and rendering every sound takes long in an instrumented
// build; so the first process renders them into the build directory and the others read them. The
// file is named after the recipes and this test program (size and time of its build: a rebuilt
// synthesizer is a rebuilt program), written whole or not at all, and a lock holds the processes
// that start together until it is there. Files of earlier builds are removed.

using Sounds = std::map<int, kv::Pcm>;

// Takes the running hash as an argument, so several strings can be chained into one key. Reading
// the bytes as unsigned char keeps those above 127 from being sign-extended before the XOR.
std::uint64_t fnv1a(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string cacheKey() {
    std::uint64_t h = fnv1a(1469598103934665603ull, kv::readDataFile(recipePath));
    // On Linux /proc/self/exe leads to the running test program. If stat fails, the key rests on
    // the recipe text alone.
    struct stat program {};
    if (::stat("/proc/self/exe", &program) == 0)
        h = fnv1a(h, std::to_string(program.st_size) + " " + std::to_string(program.st_mtim.tv_sec) + "." +
                         std::to_string(program.st_mtim.tv_nsec));
    char name[32];
    // The 64-bit hash is padded to 16 hex digits, which fit the buffer with their terminator.
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
    return name;
}

// The error_code overloads keep a file system error from throwing. A failed remove does not end
// the walk, since increment sets ec afresh before the loop condition reads it. The lock file has
// no .pcm extension and so stays; a new file in its place would not exclude processes holding the
// old one.
void removeOtherCaches(const std::filesystem::path& dir, const std::filesystem::path& keep) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".pcm" && it->path() != keep) std::filesystem::remove(it->path(), ec);
}

// Writes the value's own bytes in the machine's byte order, so T must be trivially copyable and
// the file is meant for the machine that made it.
template <class T> void put(std::ostream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}
// The width read comes from the type of the variable, so it has to match the type given to put for
// the same field. A short read gives false.
template <class T> bool get(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

bool writeSounds(const std::filesystem::path& file, const Sounds& sounds) {
    // The temporary file lies in the same directory as the target, which lets rename put the
    // finished file in place in one step. The process id keeps two writers off each other's
    // temporary file.
    const std::filesystem::path temp = file.string() + ".tmp." + std::to_string(::getpid());
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary);
        put<std::uint32_t>(out, static_cast<std::uint32_t>(sounds.size()));
        for (const auto& [number, pcm] : sounds) {
            put<std::int32_t>(out, number);
            put<std::int32_t>(out, pcm.sampleRate);
            put<std::int32_t>(out, pcm.channels);
            put<std::uint8_t>(out, pcm.loop ? 1 : 0);
            // The sample count goes ahead of the samples so that the reader can size its vector
            // first.
            put<std::uint64_t>(out, pcm.samples.size());
            out.write(reinterpret_cast<const char*>(pcm.samples.data()),
                      static_cast<std::streamsize>(pcm.samples.size() * sizeof(std::int16_t)));
        }
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// A missing file needs no check of its own: the first read from the unopened stream fails. After a
// false return the map may hold some of the sounds, so the caller replaces it whole.
bool readSounds(const std::filesystem::path& file, Sounds& sounds) {
    std::ifstream in(file, std::ios::binary);
    std::uint32_t count = 0;
    if (!get(in, count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        std::uint8_t loop = 0;
        std::uint64_t size = 0;
        kv::Pcm pcm;
        // The fields are read in the order writeSounds puts them. sampleRate and channels are read
        // straight into the Pcm, so they must stay four bytes wide like the int32 values written.
        // The limit of 2^30 samples is tested before the resize, so a damaged count cannot ask for
        // a huge allocation.
        if (!get(in, number) || !get(in, pcm.sampleRate) || !get(in, pcm.channels) || !get(in, loop) ||
            !get(in, size) || size > (std::uint64_t{1} << 30))
            return false;
        pcm.loop = loop != 0;
        pcm.samples.resize(size);
        if (!in.read(reinterpret_cast<char*>(pcm.samples.data()),
                     static_cast<std::streamsize>(size * sizeof(std::int16_t))))
            return false;
        sounds[number] = std::move(pcm);
    }
    // Bytes left over after the last sound mean the file is not what writeSounds makes, so it
    // counts as a miss.
    return in.peek() == std::char_traits<char>::eof();
}

Sounds renderGameSounds(const kv::SoundBook& book) {
    Sounds sounds;
    for (const auto& [number, name] : gameSounds) sounds[number] = book.render(number);
    return sounds;
}

// The game's sounds from the build's cache, rendering (and storing) them when it has none.
Sounds gameSoundsOnce(const kv::SoundBook& book) {
    // Errors in making the directory are not fatal: the read then misses and the sounds are
    // rendered in this process.
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(KV_BUILD_DIR) / "rendered-sounds";
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / (cacheKey() + ".pcm");
    const int lock = ::open((dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Waits for the lock before looking for the file. Looking first would let processes that start
    // together all miss and all render. If the lock file could not be opened, the work goes on
    // without it.
    if (lock >= 0) ::flock(lock, LOCK_EX);
    Sounds sounds;
    if (!readSounds(file, sounds)) {
        sounds = renderGameSounds(book);
        removeOtherCaches(dir, file);
        writeSounds(file, sounds); // without a cache the next process renders them again
    }
    if (lock >= 0) ::close(lock); // closing lets go of the lock
    return sounds;
}

// The real recipe file and its sounds, once for the whole suite.
class GameSounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The book has to exist before the next line, which renders from it when the cache has no
        // file.
        book_ = new kv::SoundBook(kv::SoundBook::parse(kv::readDataFile(recipePath), recipePath));
        rendered_ = new Sounds(gameSoundsOnce(*book_));
    }
    static void TearDownTestSuite() {
        delete book_;
        delete rendered_;
    }
    static const kv::SoundBook& book() { return *book_; }
    // A number outside gameSounds makes at() throw, so a mistyped number fails the test instead of
    // adding an empty sound.
    static const kv::Pcm& pcm(int number) { return rendered_->at(number); }

  private:
    // Static because the test framework makes a new fixture object for each test, while the book
    // and the sounds last for the suite.
    static kv::SoundBook* book_;
    static Sounds* rendered_;
};

kv::SoundBook* GameSounds::book_ = nullptr;
Sounds* GameSounds::rendered_ = nullptr;

TEST_F(GameSounds, EveryHandledNumberHasItsNamedSoundAndElevenHasNone) {
    for (const auto& [number, name] : gameSounds) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(book().has(number));
        EXPECT_EQ(book().name(number), name);
        EXPECT_EQ(book().isMusic(number), isMusicNumber(number));
    }
    // 11 is the gap inside the range; -1 and 24 lie just outside 0 to 23. Unknown numbers give
    // empty results, not exceptions.
    for (int number : {11, -1, 24}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(book().has(number));
        EXPECT_EQ(book().name(number), "");
        EXPECT_FALSE(book().isMusic(number));
        EXPECT_TRUE(book().render(number).samples.empty());
    }
}

TEST_F(GameSounds, EffectsAreShortJinglesTwoToThreeSecondsAndMusicLoopsTwentyToSixty) {
    for (const auto& [number, name] : gameSounds) {
        SCOPED_TRACE(name);
        const kv::Pcm& p = pcm(number);
        EXPECT_EQ(p.sampleRate, 44100);
        EXPECT_EQ(p.channels, 2);
        // An odd count would mean half a frame at the end.
        EXPECT_EQ(p.samples.size() % 2, 0u);
        EXPECT_EQ(p.loop, isMusicNumber(number));
        if (isMusicNumber(number)) {
            EXPECT_GE(seconds(p), 20.0);
            EXPECT_LE(seconds(p), 60.0);
        } else if (number == 19 || number == 20) { // the defeat and victory jingles
            EXPECT_GE(seconds(p), 2.0);
            EXPECT_LE(seconds(p), 3.0);
        } else {
            EXPECT_GT(seconds(p), 0.05);
            EXPECT_LT(seconds(p), number == 14 ? 3.0 : 1.0); // the loading tune may run longer
        }
    }
}

TEST_F(GameSounds, LevelsArePeakNormalizedAudibleAndCentred) {
    for (const auto& [number, name] : gameSounds) {
        SCOPED_TRACE(name);
        const kv::Pcm& p = pcm(number);
        // The band from -4 to -2 dB is a peak between about 20675 and 26028.
        EXPECT_GE(decibels(peakOf(p)), -4.0);
        EXPECT_LE(decibels(peakOf(p)), -2.0);
        EXPECT_GT(decibels(rmsOf(p)), -35.0);
        // The peak limit above already rules this value out; the separate count gives a failure
        // message that points to the cause.
        EXPECT_EQ(std::count(p.samples.begin(), p.samples.end(), std::int16_t{-32768}), 0)
            << "not-a-number samples";
        // The channels are averaged apart, so opposite offsets cannot cancel out. The limit of -40
        // dB is a mean of about 328.
        for (int channel = 0; channel < 2; ++channel) {
            double sum = 0;
            for (std::size_t f = 0; f < p.samples.size() / 2; ++f) sum += sample(p, f, channel);
            double mean = sum / static_cast<double>(p.samples.size() / 2);
            EXPECT_LT(decibels(std::abs(mean)), -40.0) << "DC offset";
        }
    }
}

TEST_F(GameSounds, MusicSitsUnderTheEffectsSoEffectsCutThrough) {
    std::vector<double> effects;
    for (const auto& [number, name] : gameSounds)
        if (!isMusicNumber(number)) effects.push_back(decibels(loudestRms(pcm(number))));
    std::sort(effects.begin(), effects.end());
    // There are 19 effects, so index 9 is the true middle. Effects are judged by their loudest 400
    // ms, since their quiet tails would pull a whole-length average down, while a loop is averaged
    // over its full length.
    double medianEffect = effects[effects.size() / 2];
    for (int music : {7, 12, 18, 23}) {
        SCOPED_TRACE(book().name(music));
        EXPECT_LT(decibels(rmsOf(pcm(music))), medianEffect - 3.0);
    }
}

TEST_F(GameSounds, EffectsStartAndEndWithoutAClick) {
    for (const auto& [number, name] : gameSounds) {
        if (isMusicNumber(number)) continue;
        SCOPED_TRACE(name);
        const kv::Pcm& p = pcm(number);
        std::size_t last = p.samples.size() / 2 - 1;
        for (int channel = 0; channel < 2; ++channel) {
            // 200 is about -44 dB, low enough that starting from or stopping into silence makes no
            // audible jump.
            EXPECT_LT(std::abs(sample(p, 0, channel)), 200);
            EXPECT_LT(std::abs(sample(p, last, channel)), 200);
        }
    }
}

TEST_F(GameSounds, MusicLoopsRunIntoTheirStartWithoutAJump) {
    for (int music : {7, 12, 18, 23}) {
        SCOPED_TRACE(book().name(music));
        const kv::Pcm& p = pcm(music);
        std::size_t last = p.samples.size() / 2 - 1;
        for (int channel = 0; channel < 2; ++channel) {
            int seam = std::abs(sample(p, 0, channel) - sample(p, last, channel));
            // The seam is held to half of the biggest step the music makes by itself, so the limit
            // follows the material instead of being a fixed number.
            EXPECT_LE(seam, largestStep(p, channel) / 2);
        }
    }
}

// The shared sounds were rendered by another process, or by this one earlier: a fresh render must
// give the same samples.
TEST_F(GameSounds, RenderingIsDeterministic) {
    kv::SoundBook again = kv::SoundBook::parse(kv::readDataFile(recipePath), recipePath);
    for (int number : {0, 15, 16, 17, 12}) {
        SCOPED_TRACE(number);
        // A newly parsed book covers the parser as well as the renderer. The line after it renders
        // again from the suite's book, which would show state left behind by earlier renders.
        EXPECT_EQ(again.render(number).samples, pcm(number).samples);
        EXPECT_EQ(book().render(number).samples, pcm(number).samples);
    }
}

// A loop is made a stretch at a time: notes across the stretch ends, tails wrapped round to the
// start, the filters and the echo carried from one stretch into the next give the samples of the
// whole loop made in one stretch.
TEST_F(GameSounds, ALoopMadeInStretchesIsTheLoopMadeWhole) {
    // Collects the stretches handed to the callback into one vector and checks that none is longer
    // than asked for. Comparing the vectors afterwards also covers the total length.
    const auto made = [&](int number, std::size_t stretch) {
        std::vector<std::int16_t> samples;
        std::size_t largest = 0;
        EXPECT_TRUE(book().renderLoop(
            number,
            [&](const std::int16_t* s, std::size_t frames) {
                samples.insert(samples.end(), s, s + frames * 2);
                largest = std::max(largest, frames);
            },
            stretch));
        EXPECT_LE(largest, stretch);
        return samples;
    };
    for (int music : {7, 18}) {
        SCOPED_TRACE(book().name(music));
        // A stretch as long as the loop in frames lets the whole loop come in one piece.
        EXPECT_EQ(made(music, pcm(music).samples.size() / 2), pcm(music).samples);
    }
    EXPECT_EQ(made(7, 7919), pcm(7).samples); // the ends fall inside the notes' blocks
    // Sound 0 is an effect, which renderLoop refuses by returning false.
    EXPECT_FALSE(book().renderLoop(0, [](const std::int16_t*, std::size_t) {}));
}

// -- small recipes ---------------------------------------------------------------------------------

int zeroCrossings(const kv::Pcm& p, std::size_t fromFrame, std::size_t toFrame) {
    // Counts sign changes in the left channel, zero counting as positive. A plain tone changes
    // sign twice a period, so callers halve the count.
    int crossings = 0;
    for (std::size_t f = fromFrame + 1; f < toFrame; ++f)
        if ((sample(p, f - 1, 0) < 0) != (sample(p, f, 0) < 0)) ++crossings;
    return crossings;
}

TEST(SynthRecipe, AVoiceSoundsAtItsPitchForItsLength) {
    kv::SoundBook book = kv::SoundBook::parse("sound 1 Tone effect\n"
                                              "  voice sine A4 dur=0.5 adsr=0.01,0.1,0.8,0.1 # a held A\n"
                                              "end\n",
                                              "tone.txt");
    kv::Pcm p = book.render(1);
    // The half second of dur plus the 0.1 s release.
    EXPECT_NEAR(seconds(p), 0.6, 0.02);
    // Skips the first 0.1 s and counts over 13230 frames, which is 0.3 s. 440 Hz gives about 264
    // crossings, and 264 / 2 / 0.3 is 440; one crossing more or less shifts the result by 1.7 Hz,
    // within the tolerance of 2.
    EXPECT_NEAR(zeroCrossings(p, 4410, 4410 + 13230) / 2.0 / 0.3, 440.0, 2.0);
    EXPECT_EQ(sample(p, 11025, 0), sample(p, 11025, 1)); // centred
}

TEST(SynthRecipe, SharpsAreNotesAndAWordStartingWithAHashIsAComment) {
    kv::SoundBook book = kv::SoundBook::parse("sound 2 Sharp effect # C sharp\n"
                                              "  voice sine C#5 dur=0.5 adsr=0.01,0.1,0.8,0.1\n"
                                              "end\n",
                                              "sharp.txt");
    kv::Pcm p = book.render(2);
    // 554.37 Hz is C sharp 5. Were the '#' inside the note taken for a comment, the rest of the
    // voice line would be lost with it.
    EXPECT_NEAR(zeroCrossings(p, 4410, 4410 + 13230) / 2.0 / 0.3, 554.37, 2.0);
}

TEST(SynthRecipe, AMusicLoopLastsItsBarsAndHitsLandOnTheirSteps) {
    kv::SoundBook book =
        kv::SoundBook::parse("sound 7 Beat music\n"
                             "  tempo 120\n"
                             "  bars 2\n"
                             "  instrument click noise adsr=0.001,0.01,0,0.005 filter=hp:2000\n"
                             "  track click step=1/4\n"
                             "  : x . x . | x . . .\n"
                             "end\n",
                             "beat.txt");
    kv::Pcm p = book.render(7);
    ASSERT_TRUE(p.loop);
    EXPECT_EQ(p.samples.size(), 2u * 4 * 44100); // two bars of 4/4 at 120 are four seconds
    // Measures 400 frames, about 9 ms, from the given moment. The click's envelope falls to a
    // sustain of 0 after some 11 ms, so a longer window would mostly average silence.
    auto loudAt = [&](double second) {
        std::size_t frame = static_cast<std::size_t>(second * 44100);
        return rmsOf(p, frame * 2, (frame + 400) * 2) > 1000;
    };
    // A quarter step at tempo 120 lasts half a second, so the marks at steps 0, 2 and 4 fall at 0,
    // 1 and 2 seconds.
    for (double hit : {0.0, 1.0, 2.0}) EXPECT_TRUE(loudAt(hit)) << hit;
    for (double rest : {0.5, 1.5, 2.5, 3.0, 3.5}) EXPECT_FALSE(loudAt(rest)) << rest;
}

TEST(SynthRecipe, ANoteRingingPastTheLoopEndSoundsAtTheStart) {
    kv::SoundBook book = kv::SoundBook::parse("sound 12 Wrap music\n"
                                              "  tempo 120\n"
                                              "  bars 1\n"
                                              "  instrument tone sine adsr=0.01,0.1,0.8,0.8\n"
                                              "  track tone step=1/4\n"
                                              "  : . . . A3\n"
                                              "end\n",
                                              "wrap.txt");
    kv::Pcm p = book.render(12);
    ASSERT_EQ(p.samples.size(), 2u * 2 * 44100);
    // The note starts at 1.5 s and its step ends with the loop at 2 s, so the 0.8 s release has to
    // wrap. Nothing else in the pattern sounds in this first 0.1 s.
    EXPECT_GT(rmsOf(p, 0, 2 * 4410), 1000); // the release of the last beat's note
    std::size_t last = p.samples.size() / 2 - 1;
    EXPECT_LE(std::abs(sample(p, 0, 0) - sample(p, last, 0)), largestStep(p, 0));
}

TEST(SynthRecipe, ChordSymbolsAndHeldStepsMakeTheNotesTheySay) {
    // One bar of A minor held for the whole bar: A3, C4 and E4 all sound.
    kv::SoundBook book = kv::SoundBook::parse("sound 18 Chord music\n"
                                              "  tempo 120\n"
                                              "  bars 1\n"
                                              "  instrument pad sine adsr=0.01,0.1,1,0.01\n"
                                              "  track pad chords step=1/2 octave=3\n"
                                              "  : Am _\n"
                                              "end\n",
                                              "chord.txt");
    kv::Pcm p = book.render(18);
    // Goertzel-style check of the energy at each chord tone and between them.
    auto energyAt = [&](double hz) {
        double re = 0, im = 0;
        // Frames 22050 to 66150 are the second from 0.5 to 1.5 s. It stays clear of the attack and
        // the release, and it spans 1.0 s, where the held step takes over from the chord.
        for (std::size_t f = 22050; f < 66150; ++f) {
            double phase = 2 * 3.14159265358979 * hz * static_cast<double>(f) / 44100;
            re += sample(p, f, 0) * std::cos(phase);
            im += sample(p, f, 0) * std::sin(phase);
        }
        return std::sqrt(re * re + im * im);
    };
    // 300 Hz lies between C4 and E4, so it shows how much the neighbouring tones spill over.
    double quiet = energyAt(300.0);
    for (double tone : {220.0, 261.63, 329.63}) EXPECT_GT(energyAt(tone), 20 * quiet) << tone;
}

// -- errors ----------------------------------------------------------------------------------------

struct BadRecipe {
    const char* what;
    const char* text;
    // The line the message must name, counted from 1 with blank and comment lines included.
    int line;
    // A piece of text the message must contain, mostly the offending word.
    const char* says;
};

// The expected line is where the parser reports the fault, which can differ from where the mistake
// sits. A missing end is reported at the sound's first line, and a pattern that does not fit the
// loop at its track line: six quarter steps make 1.5 bars, which do not go evenly into 4.
const BadRecipe badRecipes[] = {
    {"unknown line", "sound 1 A effect\n  voice sine A4\n  volume 3\nend\n", 3, "volume"},
    {"bad number", "sound 1 A effect\n  voice sine A4 gain=loud\nend\n", 2, "loud"},
    {"number out of range", "sound 1 A effect\n  voice sine A4 pan=3\nend\n", 2, "pan"},
    {"unknown wave", "sound 1 A effect\n  voice organ A4\nend\n", 2, "organ"},
    {"unknown key", "sound 1 A effect\n  voice sine A4 wobble=2\nend\n", 2, "wobble"},
    {"bad note", "sound 1 A effect\n  voice sine H4\nend\n", 2, "H4"},
    {"pitched voice without notes", "sound 1 A effect\n  voice saw gain=0.2\nend\n", 2, "notes"},
    {"sound number too big", "\n# comment\nsound 24 A effect\n", 3, "0 to 23"},
    {"number given twice", "none 11\nsound 11 A effect\n  voice sine A4\nend\n", 2, "twice"},
    {"bad name", "sound 1 A/B effect\n  voice sine A4\nend\n", 1, "name"},
    {"no end", "sound 1 A effect\n  voice sine A4\n", 1, "end"},
    {"empty effect", "sound 1 A effect\nend\n", 2, "voice"},
    {"level over full", "sound 1 A effect\n  mix level=1.5\n  voice sine A4\nend\n", 2, "level"},
    {"voices not whole", "sound 1 A effect\n  mix voices=2.5\n  voice sine A4\nend\n", 2, "whole"},
    {"unknown mix key", "sound 1 A effect\n  mix loud=1\n  voice sine A4\nend\n", 2, "loud"},
    {"unknown instrument", "sound 7 M music\n  tempo 100\n  bars 1\n  track drum\n  : x\nend\n", 4, "drum"},
    {"short bar",
     "sound 7 M music\n  tempo 100\n  bars 2\n  instrument a sine\n  track a step=1/4\n  : A4 . . | A4 . . "
     ".\nend\n",
     6, "3 steps"},
    {"pattern not fitting the loop",
     "sound 7 M music\n  tempo 100\n  bars 4\n  instrument a sine\n  track a step=1/4\n  : A4 . . . . "
     ".\nend\n",
     5, "1.5 bars"},
    {"hold with nothing to hold",
     "sound 7 M music\n  tempo 100\n  bars 1\n  instrument a sine\n  track a step=1/4\n  : _ A4 . .\nend\n",
     6, "'_'"},
    {"bad chord",
     "sound 7 M music\n  tempo 100\n  bars 1\n  instrument a sine\n  track a chords step=1\n  : Amaj9\nend\n",
     6, "Amaj9"},
    {"steps without a track", "sound 7 M music\n  tempo 100\n  bars 1\n  : x\nend\n", 4, "no track"},
    {"music without tempo", "sound 7 M music\n  bars 1\n  instrument a sine\n  track a step=1\n", 4, "tempo"},
};

TEST(SynthRecipe, ABadLineThrowsNamingFileAndLine) {
    for (const BadRecipe& bad : badRecipes) {
        SCOPED_TRACE(bad.what);
        try {
            kv::SoundBook::parse(bad.text, "bad.txt");
            // Reached when parse accepts the bad recipe.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            std::string where = "bad.txt:" + std::to_string(bad.line) + ": ";
            // rfind with position 0 finds the text at the very start or not at all, so the message
            // has to begin with file and line.
            EXPECT_EQ(message.rfind(where, 0), 0u) << message;
            EXPECT_NE(message.find(bad.says), std::string::npos) << message;
        }
    }
}

} // namespace
