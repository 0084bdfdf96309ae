// The sound controller: the sound table (music looped, effects once, 11 and unknown numbers
// never), the one request slot, and requests that wait for their switch.
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "tests/harness.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;
using test::normalStart;

// A normal start whose start-up sound has been played and forgotten.
class SoundController : public ::testing::Test {
  protected:
    SoundController() : h(normalStart()) {
        h.frames(1);
        played().clear();
    }

    std::vector<headless::PlayedSound>& played() { return h.platform.audio.played; }
    Obj_Seskontrol& controller() { return *dynamic_cast<Obj_Seskontrol*>(h.instance("Obj_Seskontrol")); }
    // What a settings switch does: write the file, then ask the controller to read it again.
    void setSwitches(bool music, bool sound) {
        h.writeIni(kSettingsFileName, "ayarlar", "Muzik", music ? "acik" : "kapali");
        h.writeIni(kSettingsFileName, "ayarlar", "Ses", sound ? "acik" : "kapali");
        rereadSoundSwitches(h.world());
        h.frames(1);
    }
    std::vector<int> playedNumbers() {
        std::vector<int> numbers;
        for (const auto& p : played()) numbers.push_back(p.sound);
        return numbers;
    }

    Harness h;
};

TEST_F(SoundController, PlaysMusicLoopedEffectsOnceAndNeverNumberElevenOrUnknownOnes) {
    const std::vector<int> music = {7, 12, 18, 23};
    for (int n = -2; n <= 25; ++n) {
        SCOPED_TRACE(n);
        played().clear();
        requestSound(h.world(), n);
        h.frames(3);
        const bool isMusic = std::find(music.begin(), music.end(), n) != music.end();
        const bool handled = n >= 0 && n <= 23 && n != 11;
        EXPECT_EQ(isMusicNumber(n), isMusic);
        if (!handled) {
            EXPECT_TRUE(played().empty());
            EXPECT_EQ(controller().ver, 1); // waits until a later request replaces it
            continue;
        }
        ASSERT_EQ(played().size(), 1u);
        EXPECT_EQ(played()[0].sound, n);
        EXPECT_EQ(played()[0].priority, 5);
        EXPECT_EQ(played()[0].loop, isMusic);
        EXPECT_EQ(controller().ver, 0);
    }
}

TEST_F(SoundController, OnlyTheLaterOfTwoRequestsInOneFramePlays) {
    requestSound(h.world(), 0);
    requestSound(h.world(), 14);
    h.frames(3);
    EXPECT_EQ(playedNumbers(), std::vector<int>{14});
}

TEST_F(SoundController, AnEffectWaitsForTheSoundSwitchAndPlaysTheStepAfterTheReRead) {
    setSwitches(true, false);
    requestSound(h.world(), 2);
    h.frames(10);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(controller().ver, 1);

    h.writeIni(kSettingsFileName, "ayarlar", "Ses", "acik");
    rereadSoundSwitches(h.world());
    h.frames(1); // the re-read comes after the play check
    EXPECT_TRUE(played().empty());
    h.frames(1);
    EXPECT_EQ(playedNumbers(), std::vector<int>{2});
    h.frames(5);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SoundController, AMusicRequestWaitsWhileMusicIsOff) {
    setSwitches(false, true);
    requestSound(h.world(), 12);
    h.frames(10);
    EXPECT_TRUE(played().empty());
    setSwitches(true, true);
    h.frames(1);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].sound, 12);
    EXPECT_TRUE(played()[0].loop);
}

TEST_F(SoundController, AWaitingEffectOverwrittenByMusicIsNeverPlayed) {
    setSwitches(true, false);
    requestSound(h.world(), 2);
    h.frames(3);
    requestSound(h.world(), 18);
    h.frames(1);
    setSwitches(true, true);
    h.frames(5);
    EXPECT_EQ(playedNumbers(), std::vector<int>{18});
}

} // namespace
} // namespace kv
