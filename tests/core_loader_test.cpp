// The start-up loader, end to end on the headless backend: the hand-over to the main menu and
// its frame count, the single fader and sound controller across returns, the network warning,
// the start-up sound, the games-service nickname and the first start after installation.
#include "core/fader.h"
#include "core/loader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

using test::Harness;
using test::normalStart;

const char* const kNoNetwork = "No Internet connection found. Please check your connection and try again.";

Obj_odakontrol* fader(Harness& h) {
    return dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol"));
}
Obj_Seskontrol* soundController(Harness& h) {
    return dynamic_cast<Obj_Seskontrol*>(h.instance("Obj_Seskontrol"));
}

// Runs n frames and checks after each that exactly one fader and one sound controller exist.
void framesKeepingOneOfEach(Harness& h, int n) {
    for (int i = 0; i < n; ++i) {
        h.frames(1);
        ASSERT_EQ(h.count("Obj_odakontrol"), 1) << "frame " << h.world().frame();
        ASSERT_EQ(h.count("Obj_Seskontrol"), 1) << "frame " << h.world().frame();
    }
}

TEST(Loader, HandsOverToTheMainMenuOnTheFramesTheFadeTakes) {
    Harness h(normalStart());
    // Both service objects exist from the loader's create handler on, before the first frame.
    ASSERT_EQ(h.count("Obj_odakontrol"), 1);
    ASSERT_EQ(h.count("Obj_Seskontrol"), 1);
    EXPECT_EQ(h.globals().str("dy_ayarlar"), h.dataDir() + kSettingsFileName);
    EXPECT_EQ(h.globals().str("dy_kayitlar"), h.dataDir() + kProgressFileName);
    EXPECT_EQ(h.globals().str("mevcutdil"), "2"); // no "Dil" yet: English
    EXPECT_TRUE(h.world().calendar().utc());
    EXPECT_EQ(h.platform.ads.requests, std::vector<std::string>{"init:korvane-interstitial"});
    auto* loader = dynamic_cast<Obj_Yukleyici*>(h.instance("Obj_Yukleyici"));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->yukleme, 1);

    // Steps 1 to 50 of the loader: no request; the 51st asks for the main menu, and the fader,
    // which the loader created after itself, starts darkening in the same frame.
    framesKeepingOneOfEach(h, 50);
    EXPECT_NEAR(loader->yuzde, 4.0, 1e-9);
    EXPECT_EQ(fader(h)->gec, 0);
    framesKeepingOneOfEach(h, 1);
    Obj_odakontrol* fading = fader(h);
    EXPECT_EQ(fading->gec, 1);
    EXPECT_EQ(fading->istenilenoda.integer(), room::Rm_Profil);
    EXPECT_NEAR(fading->alpha, 0.085, 1e-9);
    const std::uint64_t fadingSerial = fading->serial();

    // Darkening steps 2 to 11 stay in the loader room; the 12th asks for the room change.
    framesKeepingOneOfEach(h, 10);
    EXPECT_EQ(h.room(), room::SRm_Loading);
    EXPECT_NEAR(fader(h)->alpha, 0.935, 1e-9);
    framesKeepingOneOfEach(h, 1);
    EXPECT_EQ(h.world().frame(), 62u);
    EXPECT_EQ(h.room(), room::Rm_Profil);
    EXPECT_EQ(fader(h)->asama1tamam, 1);

    // Clearing steps 1 to 11 bring the overlay down to nothing; the 12th replaces the fader.
    framesKeepingOneOfEach(h, 11);
    EXPECT_EQ(fader(h)->serial(), fadingSerial);
    EXPECT_NEAR(fader(h)->alpha, 0.0, 1e-9);
    EXPECT_EQ(fader(h)->gec, 1);
    framesKeepingOneOfEach(h, 1);
    EXPECT_EQ(h.world().frame(), 74u);
    EXPECT_NE(fader(h)->serial(), fadingSerial);
    EXPECT_EQ(fader(h)->gec, 0);
    EXPECT_TRUE(fader(h)->persistent);

    // The loader's repeated requests started one fade only.
    framesKeepingOneOfEach(h, 30);
    EXPECT_EQ(h.room(), room::Rm_Profil);
    EXPECT_EQ(fader(h)->gec, 0);
}

TEST(Loader, ReturnsToTheLoaderAddNoServiceObjectAndClearTheNickname) {
    Harness h(normalStart());
    // The login answer comes on the third frame, while the loader room shows.
    EXPECT_EQ(h.platform.games.logins, 1);
    framesKeepingOneOfEach(h, 3);
    EXPECT_EQ(h.globals().str("nickname"), "Komutan");
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    EXPECT_EQ(h.globals().str("nickname"), "Komutan");
    const std::uint64_t controller = soundController(h)->serial();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        framesKeepingOneOfEach(h, 12); // the fade into the main menu ends
        requestRoom(h.world(), room::SRm_Loading);
        framesKeepingOneOfEach(h, 12);
        ASSERT_EQ(h.room(), room::SRm_Loading);
        // Still logged in: no new login, so no answer, and the nickname stays empty.
        EXPECT_EQ(h.globals().str("nickname"), "");
        EXPECT_EQ(h.platform.games.logins, 1);
        // After the clearing the fresh fader follows the loader again: same 62 frames.
        framesKeepingOneOfEach(h, 61);
        EXPECT_EQ(h.room(), room::SRm_Loading);
        framesKeepingOneOfEach(h, 1);
        EXPECT_EQ(h.room(), room::Rm_Profil);
        EXPECT_EQ(h.globals().str("nickname"), "");
    }
    EXPECT_EQ(soundController(h)->serial(), controller);
}

TEST(Loader, AnswerAfterTheHandOverIsLost) {
    test::HarnessOptions o = normalStart();
    o.start = false;
    Harness h(o);
    h.platform.games.setLoggedIn(true);
    h.start();
    EXPECT_EQ(h.platform.games.logins, 0);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    h.platform.games.login(); // its answer arrives in the main menu, where nobody takes it
    h.frames(5);
    EXPECT_EQ(h.globals().str("nickname"), "");
}

TEST(Loader, WithoutNetworkItWarnsOnEveryPassAndGoesOnWhenTheNetworkReturns) {
    test::HarnessOptions o = normalStart();
    o.network = false;
    Harness h(o);
    framesKeepingOneOfEach(h, 5);
    EXPECT_EQ(h.room(), room::SRm_Loading);
    // One message per pass: the start and five restarts of the room.
    ASSERT_EQ(h.platform.dialogs.messages.size(), 6u);
    for (const std::string& m : h.platform.dialogs.messages) EXPECT_EQ(m, kNoNetwork);
    EXPECT_EQ(fader(h)->gec, 0);

    // The pass under way ends with the sixth frame; the next one starts normally. Its loader asks
    // on its 51st step, and the fader, older than this loader, steps before it: the darkening
    // starts a frame later than on the first pass and ends 63 frames into the pass.
    h.platform.device.setNetwork(true);
    framesKeepingOneOfEach(h, 1 + 62);
    EXPECT_EQ(h.room(), room::SRm_Loading);
    framesKeepingOneOfEach(h, 1);
    EXPECT_EQ(h.room(), room::Rm_Profil);
    EXPECT_EQ(h.platform.dialogs.messages.size(), 6u);
}

struct StartSoundCase {
    const char* music;
    const char* sound;
    std::vector<int> played; // sound numbers, each once and not looped
    int pending;             // the request left waiting, or -1
};

TEST(Loader, StartSoundFollowsTheSwitches) {
    const StartSoundCase cases[] = {
        {"acik", "acik", {14}, -1},
        {"acik", "kapali", {}, 14},
        {"kapali", "acik", {0}, -1},
        {"kapali", "kapali", {}, 0},
    };
    for (const StartSoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.music) + "/" + c.sound);
        test::HarnessOptions o = normalStart();
        o.start = false;
        Harness h(o);
        h.writeIni(kSettingsFileName, "ayarlar", "Muzik", c.music);
        h.writeIni(kSettingsFileName, "ayarlar", "Ses", c.sound);
        h.start();
        h.frames(20);
        const auto& audio = h.platform.audio;
        ASSERT_FALSE(audio.log.empty());
        EXPECT_EQ(audio.log.front(), "stopAll");
        EXPECT_EQ(audio.stopAllCount, 1);
        std::vector<int> played;
        for (const auto& p : audio.played) {
            played.push_back(p.sound);
            EXPECT_FALSE(p.loop);
            EXPECT_EQ(p.priority, 5);
        }
        EXPECT_EQ(played, c.played);
        Obj_Seskontrol* controller = soundController(h);
        EXPECT_EQ(controller->ver, c.pending >= 0 ? 1 : 0);
        if (c.pending >= 0) {
            EXPECT_EQ(controller->istek, c.pending);
        }
        EXPECT_EQ(h.globals().num("ayarlar_muzik"), std::string(c.music) == "acik" ? 1 : 0);
        EXPECT_EQ(h.globals().num("ayarlar_ses"), std::string(c.sound) == "acik" ? 1 : 0);
    }
}

TEST(Loader, FirstStartAfterInstallationGoesStraightToTheFirstRun) {
    // No network either: a first run must not notice.
    test::HarnessOptions o;
    o.network = false;
    Harness h(o);
    auto* loader = dynamic_cast<Obj_Yukleyici*>(h.instance("Obj_Yukleyici"));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->yukleme, 0);
    EXPECT_EQ(h.count("Obj_odakontrol"), 1);
    EXPECT_EQ(h.count("Obj_Seskontrol"), 1);
    h.frames(1);
    EXPECT_EQ(h.room(), room::SRm_ilkgiris);
    EXPECT_EQ(h.count("Obj_odakontrol"), 1);
    EXPECT_EQ(h.count("Obj_Seskontrol"), 1);
    EXPECT_TRUE(h.platform.dialogs.messages.empty());
    EXPECT_TRUE(h.platform.audio.log.empty());
    EXPECT_EQ(h.platform.games.logins, 0);
    EXPECT_TRUE(h.platform.ads.requests.empty());
    EXPECT_FALSE(h.world().calendar().utc());
    EXPECT_EQ(fader(h)->gec, 0);
}

} // namespace
} // namespace kv
