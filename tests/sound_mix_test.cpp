// Tests of the game's mix: the levels and voice caps of the sound table, a busy wave played through
// the same SoundMixer the desktop uses (it must never clip), and every effect heard through a phone
// speaker (a 400 Hz high-pass), which must not take much of it away.
#include "battle/enemy.h"
#include "synth/mix.h"
#include "synth/synth.h"
#include "tests/battle_army.h"
#include "tests/battle_fixture.h"
#include "tests/sound_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const kv::SoundBook& book() {
    static const kv::SoundBook b = [] {
        const std::string path = std::string(KV_SOURCE_DIR) + "/assets/sounds.txt";
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return kv::SoundBook::parse(text.str(), path);
    }();
    return b;
}

std::shared_ptr<const kv::Pcm> rendered(int sound) {
    static std::map<int, std::shared_ptr<const kv::Pcm>> cache;
    auto& pcm = cache[sound];
    if (!pcm) pcm = std::make_shared<const kv::Pcm>(book().render(sound));
    return pcm;
}

double dbfs(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

constexpr int kBlock = 1024; // frames per audio callback, as the desktop asks for

struct Event {
    double at;
    int sound;
};

// Plays `events` (sorted by time) over battle music through the game's mixer; returns the peak.
double busyWavePeak(const std::vector<Event>& events, double seconds, int music, kv::SoundMixer& mixer) {
    mixer.play(music, rendered(music), book().mixing(music), 5, true);
    std::vector<std::int16_t> block(2 * kBlock);
    std::size_t next = 0;
    int peak = 0;
    const int blocks = static_cast<int>(seconds * kv::synthSampleRate / kBlock);
    for (int b = 0; b < blocks; ++b) {
        const double now = static_cast<double>(b) * kBlock / kv::synthSampleRate;
        for (; next < events.size() && events[next].at <= now; ++next) {
            const int s = events[next].sound;
            mixer.play(s, rendered(s), book().mixing(s), 5, false);
        }
        mixer.mix(block.data(), kBlock);
        for (std::int16_t v : block) peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak / 32767.0;
}

// 20 kills a second (the three blasts in turn, with wrecks), a shot every 50 ms, a coin from
// every second kill: busier than any wave of the game.
std::vector<Event> busyWave(double seconds) {
    std::vector<Event> events;
    const int kills[] = {15, 16, 15, 17, 16, 4};
    for (int i = 0; i * 0.05 < seconds; ++i) {
        events.push_back({i * 0.05, 21});
        events.push_back({i * 0.05 + 0.02, kills[i % 6]});
        if (i % 2 == 0) events.push_back({i * 0.05 + 0.03, 2});
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return events;
}

TEST(SoundMix, BusyWaveOverEveryBattleTrackStaysUnderMinusOneDbfs) {
    for (int music : {12, 18, 23}) {
        kv::SoundMixer mixer;
        const double peak = busyWavePeak(busyWave(6.0), 6.0, music, mixer);
        EXPECT_LE(dbfs(peak), -1.0) << "track " << music;
        // The levels, not the limiter, keep the wave in bounds: it may only trim the peaks.
        EXPECT_GE(dbfs(mixer.deepestReduction()), -6.0) << "track " << music;
        std::printf("busy wave over %d: peak %.2f dBFS, limiter at most %.2f dB\n", music, dbfs(peak),
                    dbfs(mixer.deepestReduction()));
    }
}

// The sound requests of a scripted battle at its busiest: two hundred units along the path, the
// field kept full of weak enemies (some reach the base), every request noted with its frame's time.
std::vector<Event> recordedBattle(double seconds) {
    kv::test::BattleRoom b({.waves = 10, .perWave = 200, .zorluk = 0.01, .effects = true, .fight = true});
    kv::World& w = b.world();
    kv::test::deployArmy(w, kv::test::kBattlePath, 50, 75, 0.02, 0.6);
    const kv::Kind enemy = w.kinds().byName("Obj_Dusman1");
    int made = 0;
    auto topUp = [&] {
        w.health = 1e9;
        for (int n = w.count(enemy); n < 250; ++n)
            if (kv::Instance* e = w.create(enemy, kv::test::kPathStartX, kv::test::kPathY))
                e->path_position = (made++ * 37 % 30) / 100.0;
        kv::test::keepArmyFiring(w);
    };
    for (int i = 0; i < 120; ++i) topUp(), b.frames(1); // the field fills, the first shots fly
    auto& played = b.h.platform.audio.played;
    played.clear();
    std::vector<Event> events;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        topUp();
        b.frames(1);
        for (const auto& s : played)
            if (!s.loop) events.push_back({f / 60.0, s.sound});
        played.clear();
    }
    return events;
}

TEST(SoundMix, ARecordedBusyBattleOverEveryBattleTrackStaysUnderMinusOneDbfs) {
    const double seconds = 6.0;
    const std::vector<Event> events = recordedBattle(seconds);
    const auto kills = std::count_if(events.begin(), events.end(),
                                     [](const Event& e) { return e.sound >= 15 && e.sound <= 17; });
    ASSERT_GE(kills / seconds, 20.0) << "the scripted battle is not busy enough";
    for (int music : {12, 18, 23}) {
        kv::SoundMixer mixer;
        const double peak = busyWavePeak(events, seconds, music, mixer);
        EXPECT_LE(dbfs(peak), -1.0) << "track " << music;
        EXPECT_GE(dbfs(mixer.deepestReduction()), -6.0) << "track " << music;
        std::printf(
            "recorded battle (%zu requests, %.0f kills a second) over %d: peak %.2f dBFS, limiter at most "
            "%.2f dB\n",
            events.size(), kills / seconds, music, dbfs(peak), dbfs(mixer.deepestReduction()));
    }
}

// How loud a sound is as the game plays it: the RMS of its loudest 400 ms, at its level, in dBFS.
double playedLoudness(int sound) {
    const std::vector<std::int16_t>& s = rendered(sound)->samples;
    const std::size_t frames = s.size() / 2, window = std::min<std::size_t>(frames, 17640);
    const auto power = [&](std::size_t f) {
        const double x = (s[2 * f] + s[2 * f + 1]) / 65536.0;
        return x * x;
    };
    double sum = 0, loudest = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        sum += power(f);
        if (f >= window) sum -= power(f - window);
        loudest = std::max(loudest, sum);
    }
    return 10 * std::log10(std::max(loudest / static_cast<double>(window), 1e-12)) +
           dbfs(book().mixing(sound).level);
}

TEST(SoundMix, RoutineSoundsSitWellUnderRewardsAndAlerts) {
    // Shots and kills at least 3 dB under coins, upgrades, refusals and the base-hit alarm; the alarm
    // well over any kill.
    for (int routine : {21, 15, 16, 17, 4})
        for (int louder : {2, 8, 1, 13, 3})
            EXPECT_LE(playedLoudness(routine), playedLoudness(louder) - 3.0) << routine << " vs " << louder;
    for (int kill : {15, 16, 17}) EXPECT_LE(playedLoudness(kill), playedLoudness(13) - 6.0) << kill;
    for (int n = 0; n <= 23; ++n)
        if (book().has(n))
            std::printf("sound %2d %-18s level %.2f, played at %6.1f dBFS (loudest 400 ms)\n", n,
                        book().name(n).c_str(), book().mixing(n).level, playedLoudness(n));
    for (int fast : {21, 15, 16, 2}) {
        EXPECT_LE(book().mixing(fast).voices, 4) << fast;
        EXPECT_GT(book().mixing(fast).varyCents, 0.0f) << fast;
    }
}

TEST(SoundMix, ASoundAtItsCapReplacesItsOldestCopy) {
    kv::SoundMixer mixer;
    kv::SoundMixing capped{0.5f, 2, 0.0f};
    auto pcm = rendered(15);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(mixer.play(15, pcm, capped, 5, false));
    EXPECT_EQ(mixer.playing(15), 2);
    // Other sounds still have voices, up to the mixer's sixteen; a looping track is never stolen.
    ASSERT_TRUE(mixer.play(12, rendered(12), book().mixing(12), 5, true));
    for (int i = 0; i < 20; ++i) mixer.play(100 + i, pcm, kv::SoundMixing{}, 5, false);
    EXPECT_EQ(mixer.playing(12), 1);
    std::vector<std::int16_t> block(2 * kBlock);
    mixer.stopAll();
    mixer.mix(block.data(), kBlock);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::int16_t v) { return v == 0; }));
}

// A pause holds every voice silent until it is resumed or all sound is stopped; what is played
// after the stop is heard (a battle left while paused must not silence the rest of the run).
TEST(SoundMix, APauseLastsUntilAResumeOrAStopOfAllSound) {
    const auto loud = [](kv::SoundMixer& mixer) {
        std::vector<std::int16_t> block(2 * kBlock);
        mixer.mix(block.data(), kBlock);
        return std::any_of(block.begin(), block.end(), [](std::int16_t v) { return v != 0; });
    };
    const auto hud = [] { return std::make_pair(rendered(6), book().mixing(6)); };
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "resumed");
        kv::SoundMixer mixer;
        auto [pcm, mixing] = hud();
        mixer.play(6, pcm, mixing, 5, false);
        mixer.setPaused(true);
        EXPECT_FALSE(loud(mixer));
        mixer.play(6, pcm, mixing, 5, false);
        EXPECT_FALSE(loud(mixer)) << "a sound played while paused waits too";
        if (stop)
            mixer.stopAll();
        else
            mixer.setPaused(false);
        EXPECT_EQ(loud(mixer), !stop) << "a resume gives back what was paused; a stop ends it";
        mixer.play(6, pcm, mixing, 5, false);
        EXPECT_TRUE(loud(mixer)) << "a later sound is heard";
    }
}

TEST(SoundMix, PitchVariesFromPlayToPlayButStaysClose) {
    kv::SoundMixer varied(7), plain(7);
    const kv::SoundMixing vary{1.0f, 16, 50.0f}, still{1.0f, 16, 0.0f};
    auto pcm = rendered(21);
    std::vector<std::int16_t> a(2 * kBlock), b(2 * kBlock), c(2 * kBlock);
    varied.play(21, pcm, vary, 5, false);
    varied.mix(a.data(), kBlock);
    varied.stopAll();
    varied.play(21, pcm, vary, 5, false);
    varied.mix(b.data(), kBlock);
    plain.play(21, pcm, still, 5, false);
    plain.mix(c.data(), kBlock);
    EXPECT_NE(a, b);
    // Unvaried, a lone sound at full level comes out as rendered (within rounding and the limiter).
    for (int i = 0; i < 2 * kBlock; ++i)
        ASSERT_NEAR(c[static_cast<std::size_t>(i)], pcm->samples[static_cast<std::size_t>(i)], 2);
}

// A fourth-order Butterworth high-pass at 400 Hz (two cookbook sections), what a phone speaker keeps.
class PhoneSpeaker {
  public:
    double run(double x) { return second_.run(first_.run(x)); }

  private:
    kv::test::Biquad first_ = kv::test::Biquad::highPass(400, 0.5412);
    kv::test::Biquad second_ = kv::test::Biquad::highPass(400, 1.3066);
};

// How many dB of a sound's energy the phone speaker takes away.
double phoneLossDb(const kv::Pcm& pcm) {
    PhoneSpeaker speaker;
    double full = 0, kept = 0;
    for (std::size_t f = 0; 2 * f + 1 < pcm.samples.size(); ++f) {
        const double x = (pcm.samples[2 * f] + pcm.samples[2 * f + 1]) / 65536.0, y = speaker.run(x);
        full += x * x;
        kept += y * y;
    }
    return 10 * std::log10(full / std::max(kept, 1e-20));
}

TEST(SoundMix, EveryEffectKeepsItsBodyThroughAPhoneSpeaker) {
    for (int n = 0; n <= 23; ++n) {
        if (!book().has(n) || book().isMusic(n)) continue;
        const double loss = phoneLossDb(*rendered(n));
        std::printf("effect %2d %-18s loses %5.1f dB through a 400 Hz high-pass\n", n, book().name(n).c_str(),
                    loss);
        EXPECT_LE(loss, 8.0) << "effect " << n << " " << book().name(n);
    }
}

} // namespace
