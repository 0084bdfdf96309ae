// The settings screen by touch: every switch and the countdown cycler write their key at once (the
// settings file on disk read back after each tap), each with its own further effect; a word the
// game does not know leaves a switch inert; the language buttons rebuild the screen in the new
// language without the fader; music off stops every sound and music on starts none; the feedback
// page; the touch areas; a driver script; and screenshots in three languages.
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "menus/settings.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/script_run.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// A normal start through the loader and the main menu into the settings, drawing recorded.
// What the settings file holds besides is written before the start, so the loader reads it.
struct Settings {
    // The language numbers are 1 for Turkish, 2 for English and 3 for Russian. The pairs in saved
    // reach the file as they stand, so a case can store words that no switch writes, such as
    // "bozuk" or an empty one.
    explicit Settings(int language = 2, const std::vector<std::pair<std::string, std::string>>& saved = {},
                      const std::string& dataDir = "")
        : h(notYetStarted(dataDir)) {
        h.writeIni(kSettingsFileName, "ayarlar", "Dil", std::to_string(language));
        for (const auto& [key, word] : saved) h.writeIni(kSettingsFileName, "ayarlar", key, word);
        h.setDrawing(true);
        // Has to come last: notYetStarted() holds the game back so that the settings file and the
        // drawing flag are in place before anything runs.
        h.start();
    }
    // Returns void because the ASSERT macros need it. A failed one leaves only this function, and
    // the calling test runs on from there.
    void enter() {
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20); // past the fader's clearing
        h.world().gotoRoom(room::Rm_Ayarlar);
        h.frames(2);
        ASSERT_EQ(h.room(), room::Rm_Ayarlar);
    }
    // Static because the constructor calls it to initialise h, when no harness exists yet.
    static test::HarnessOptions notYetStarted(const std::string& dataDir) {
        test::HarnessOptions o = test::normalStart();
        o.start = false;
        o.dataDir = dataDir;
        return o;
    }
    // The cast is unchecked, so kind has to name a SettingsSwitch. The pointer is good only while
    // that instance lives: a language button replaces the whole screen, after which it must be
    // fetched again.
    SettingsSwitch* toggle(const std::string& kind) { return static_cast<SettingsSwitch*>(h.instance(kind)); }
    // Every tap that moves the countdown on puts a new instance in place of this one, so call this
    // again after a tap instead of keeping the pointer.
    Obj_Ayaranahtar_oyun_bzamani* cycler() {
        return static_cast<Obj_Ayaranahtar_oyun_bzamani*>(h.instance("Obj_Ayaranahtar_oyun_bzamani"));
    }
    std::string saved(const std::string& key) { return h.readIni(kSettingsFileName, "ayarlar", key); }
    // The picture drawn where the instance stands in the last frame ("" when none).
    std::string pictureAt(const Instance& i) {
        // The comparison is exact, so only a sprite drawn at the instance's own x and y is found.
        // With several at that point, the first one drawn wins.
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Sprite && c.x == i.x && c.y == i.y) return c.name;
        return "";
    }
    test::Harness h;
};

// One row leads one switch through two taps, from its fresh word to the other word and back.
struct SwitchCase {
    const char* kind;
    const char* key;
    const char* fresh;  // its word on a file without the key
    const char* global; // what a tap sets besides the file ("" nothing)
    // After the first tap, the global of Obj_Ayaranahtar_bildirim_onemli (true) holds "kapali",
    // while that of Obj_Anahtar_muzik (false) holds 0.
    bool word;          // the global takes the word rather than 1 or 0
};
// The kinds are looked up by these strings at run time, so the spelling has to match the
// registered kind exactly, Obj_Ayaranahatar_bildirim_diger included. Oyun_otodalga is the one row
// that starts off and the one without a global.
const SwitchCase kSwitches[] = {
    {"Obj_Anahtar_muzik", "Muzik", "acik", "ayarlar_muzik", false},
    {"Obj_Anahtar_ses", "Ses", "acik", "ayarlar_ses", false},
    {"Obj_Ayaranahtar_oyun_dusmanbari", "Oyun_dusmancanbari", "acik", "ayarlar_oyun_dusmancanbari", false},
    {"Obj_Ayaranahtar_oyun_konsol", "Oyun_konsol", "acik", "ayarlar_oyun_konsol", false},
    {"Obj_Ayaranahtar_oyun_otodalga", "Oyun_otodalga", "kapali", "", false},
    {"Obj_Ayaranahtar_perf_efektler", "Performans_gorselefektler", "acik",
     "ayarlar_performans_gorselefektler", false},
    {"Obj_Ayaranahtar_titresim", "Performans_titresim", "acik", "ayarlar_performans_titresim", false},
    {"Obj_Ayaranahtar_bildirim_onemli", "Bildirimler_onemli", "acik", "ayarlar_bildirimler_onemli", true},
    {"Obj_Ayaranahatar_bildirim_diger", "Bildirimler_diger", "acik", "ayarlar_bildirimler_diger", true},
};

// Meaningful for the two known words only: whatever is not "acik" gives "acik", so "bozuk" would
// too, although the game leaves such a switch alone.
const char* other(const std::string& word) {
    return word == "acik" ? "kapali" : "acik";
}

// Each tap is one replacement of the settings file on disk, read back at once; the music and sound
// flags follow through the sound controller's re-read on its next step.
TEST(SettingsScreen, EverySwitchWritesItsKeyAtOnceAndSetsWhatItGoverns) {
    Settings s;
    // With 0 refusals the store passes every write on to the real files and merely counts them.
    test::FailingStore counted(s.h.platform.files, 0);
    s.h.world().services().files = &counted;
    s.enter();
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.kind);
        // The pointer is kept across both taps because a switch changes in place. It is not
        // re-created as the cycler is.
        SettingsSwitch* sw = s.toggle(c.kind);
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->durum, c.fresh);
        EXPECT_EQ(s.pictureAt(*sw), std::string("Spr_Anahtar_") + c.fresh);
        std::string word = c.fresh;
        // Two taps cover both directions and leave the file as it was for the next row: Muzik goes
        // from "acik" to "kapali" and back to "acik".
        for (int tap = 0; tap < 2; ++tap) {
            // Taken anew before each tap, so writes made while starting, entering or testing
            // earlier switches do not count.
            const int writes = counted.writes;
            ASSERT_TRUE(s.h.tapInstance(c.kind));
            word = other(word);
            EXPECT_EQ(s.saved(c.key), word);
            EXPECT_EQ(counted.writes, writes + 1) << "one tap, one write";
            EXPECT_EQ(sw->durum, word);
            // The file and durum are checked before this frame, the picture and the globals after
            // it: the new look has to be drawn, and the music and sound flags have to be read
            // again.
            s.h.frames(1);
            EXPECT_EQ(s.pictureAt(*sw), "Spr_Anahtar_" + word);
            // An empty string's first character is its terminator, 0, so this skips the row that
            // has no global to check.
            if (*c.global == 0) continue;
            if (c.word)
                EXPECT_EQ(s.h.globals().str(c.global), word);
            else
                EXPECT_EQ(s.h.globals().num(c.global), word == "acik" ? 1 : 0);
        }
    }
    EXPECT_EQ(s.saved("Dil"), "2") << "the other keys stay";
}

TEST(SettingsScreen, AWordOtherThanOnOrOffLeavesTheSwitchInert) {
    Settings s(2, {{"Muzik", "bozuk"}, {"Bildirimler_diger", ""}});
    s.enter();
    // Switching music off would raise this count, so an unchanged count at the end shows that the
    // tap on the unknown word did not act as a switch to off.
    const int stops = s.h.platform.audio.stopAllCount;
    for (const char* kind : {"Obj_Anahtar_muzik", "Obj_Ayaranahatar_bildirim_diger"}) {
        SCOPED_TRACE(kind);
        SettingsSwitch* sw = s.toggle(kind);
        const std::string before = sw->durum;
        ASSERT_TRUE(s.h.tapInstance(kind));
        s.h.frames(1);
        EXPECT_EQ(sw->durum, before);
        EXPECT_EQ(s.pictureAt(*sw), "Spr_Anahtar_kapali")
            << "the look it was placed with, which readers take for off";
    }
    EXPECT_EQ(s.saved("Muzik"), "bozuk");
    EXPECT_EQ(s.saved("Bildirimler_diger"), "");
    EXPECT_EQ(s.h.platform.audio.stopAllCount, stops);
}

// A refused write (a full disk) turns nothing: the switch keeps showing what the file holds, and a
// language button changes nothing.
TEST(SettingsScreen, AControlWhoseWriteIsRefusedStaysAsTheFileHoldsIt) {
    Settings s;
    s.enter();
    // Put in place only after enter(), so that its single refusal is spent on the tap below and
    // not on a write made on the way to the screen.
    test::FailingStore refusing(s.h.platform.files, 1, test::FailingStore::Refusal);
    s.h.world().services().files = &refusing;
    const int stops = s.h.platform.audio.stopAllCount;
    ASSERT_TRUE(s.h.tapInstance("Obj_Anahtar_muzik"));
    EXPECT_EQ(s.toggle("Obj_Anahtar_muzik")->durum, "acik");
    EXPECT_EQ(s.h.platform.audio.stopAllCount, stops);
    EXPECT_EQ(s.h.platform.dialogs.messages.size(), 1u) << "the player is told";
    // The one refusal is used up, so the same tap now succeeds. The switch still stood at "acik",
    // which is why the file ends at "kapali".
    ASSERT_TRUE(s.h.tapInstance("Obj_Anahtar_muzik"));
    EXPECT_EQ(s.saved("Muzik"), "kapali") << "the next write goes through";

    // Wraps the real files again, not the first store, and brings a new refusal for the language
    // button.
    test::FailingStore refusingAgain(s.h.platform.files, 1, test::FailingStore::Refusal);
    s.h.world().services().files = &refusingAgain;
    // An equal serial afterwards means the same instance is still there, so the room was not
    // started again.
    const std::uint64_t before = s.h.instance("Obj_Anahtar_muzik")->serial();
    ASSERT_TRUE(s.h.tapInstance("Obj_Button_Dil_Tr"));
    EXPECT_EQ(s.saved("Dil"), "2");
    EXPECT_EQ(s.h.globals().num("mevcutdil"), 2);
    EXPECT_EQ(s.h.instance("Obj_Anahtar_muzik")->serial(), before) << "the screen stays as it is";
}

// ---- the countdown cycler ----

TEST(SettingsScreen, TheCyclerShowsTenOnAFreshFileAndFourTapsLeadThroughFifteenZeroAndFiveBack) {
    Settings s;
    s.enter();
    // Runs a frame first, so that the canvas shows the cycler as it is now, and fetches the cycler
    // anew because a tap replaces it.
    const auto shows = [&](const std::string& seconds, int frame) {
        s.h.frames(1);
        const Obj_Ayaranahtar_oyun_bzamani* c = s.cycler();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->durum, seconds);
        EXPECT_NE(s.h.canvas.findText(seconds + " Sec."), nullptr);
        const headless::DrawCall* picture = s.h.canvas.findSprite("Sr_ayar_bzamani");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->frame, frame);
    };
    // Without the key in the file, the 10 checked next can only be the game's own default.
    ASSERT_FALSE(s.h.iniHas(kSettingsFileName, "ayarlar", "Oyun_bzamani"));
    shows("10", 2);
    struct Step {
        const char* seconds;
        int frame;
    };
    // The picture's frame is the seconds divided by 5: 15 gives 3, 0 gives 0, 5 gives 1 and 10
    // gives 2. The last step closes the circle.
    for (const Step& step : {Step{"15", 3}, Step{"0", 0}, Step{"5", 1}, Step{"10", 2}}) {
        SCOPED_TRACE(step.seconds);
        const std::uint64_t before = s.cycler()->serial();
        ASSERT_TRUE(s.h.tapInstance("Obj_Ayaranahtar_oyun_bzamani"));
        EXPECT_EQ(s.saved("Oyun_bzamani"), step.seconds);
        EXPECT_GT(s.cycler()->serial(), before) << "a fresh cycler in its place";
        EXPECT_EQ(s.h.count("Obj_Ayaranahtar_oyun_bzamani"), 1);
        shows(step.seconds, step.frame);
    }
}

TEST(SettingsScreen, ACountdownOutsideTheCycleShowsItselfOnFrameZeroAndATapChangesNothing) {
    Settings s(2, {{"Oyun_bzamani", "7"}});
    s.enter();
    ASSERT_TRUE(s.h.tapInstance("Obj_Ayaranahtar_oyun_bzamani"));
    s.h.frames(1);
    EXPECT_EQ(s.saved("Oyun_bzamani"), "7");
    EXPECT_NE(s.h.canvas.findText("7 Sec."), nullptr);
    EXPECT_EQ(s.h.canvas.findSprite("Sr_ayar_bzamani")->frame, 0);
}

// ---- the language ----

TEST(SettingsScreen, ALanguageButtonRebuildsTheScreenAtOnceInItsLanguageWithTheSameSwitches) {
    // Both saved values differ from the fresh ones ("acik" and 10), so finding them after the
    // rebuild shows that they were read from the file and not reset.
    Settings s(1, {{"Ses", "kapali"}, {"Oyun_bzamani", "15"}});
    s.enter();
    // This change is made on the screen itself, so the rebuilt switch has to pick up what the tap
    // wrote, not what the file held at the start.
    ASSERT_TRUE(s.h.tapInstance("Obj_Anahtar_muzik"));
    ASSERT_NE(s.h.canvas.findText("Müzik"), nullptr);
    const std::uint64_t before = s.h.instance("Obj_Anahtar_ses")->serial();

    ASSERT_TRUE(s.h.tapInstance("Obj_Button_Dil_En"));
    EXPECT_EQ(s.h.room(), room::Rm_Ayarlar);
    EXPECT_GT(s.h.instance("Obj_Anahtar_ses")->serial(), before) << "the room started again";
    EXPECT_EQ(static_cast<const Obj_odakontrol*>(s.h.instance("Obj_odakontrol"))->gec, 0) << "no fade";
    EXPECT_EQ(s.saved("Dil"), "2");
    EXPECT_EQ(s.h.globals().num("mevcutdil"), 2);
    s.h.frames(1);
    for (const char* text : {"Musics", "Enemy health bar", "Music and Sound", "15 Sec.", "Feedback"})
        EXPECT_NE(s.h.canvas.findText(text), nullptr) << text;
    EXPECT_EQ(s.h.canvas.findText("Müzik"), nullptr);
    EXPECT_EQ(s.toggle("Obj_Anahtar_muzik")->durum, "kapali");
    EXPECT_EQ(s.toggle("Obj_Anahtar_ses")->durum, "kapali");
    EXPECT_EQ(s.toggle("Obj_Ayaranahtar_oyun_konsol")->durum, "acik");

    // Turkish has to come last: the checks after the loop expect Dil to be 1 and a Turkish
    // caption.
    for (const char* kind : {"Obj_Button_Dil_Rusca", "Obj_Button_Dil_Tr"}) {
        ASSERT_TRUE(s.h.tapInstance(kind));
        s.h.frames(1);
        for (const char* name : {"Türkçe", "English", "Русский язык (Rusça)"})
            EXPECT_NE(s.h.canvas.findText(name), nullptr) << name << " in every language";
    }
    EXPECT_EQ(s.saved("Dil"), "1");
    EXPECT_NE(s.h.canvas.findText("Geri bildirim"), nullptr);
}

// ---- sound ----

// Music off stops every sound at once; on again, it starts no music of its own: a request still
// waiting in the sound controller plays after its re-read.
TEST(SettingsScreen, MusicOffStopsEverySoundAtOnceAndMusicOnStartsNone) {
    Settings s;
    s.enter();
    const headless::RecordedAudio& audio = s.h.platform.audio;
    const int stops = audio.stopAllCount;
    // Press and release are given separately, so that the stop can be checked in the release's own
    // frame and the flag one frame later.
    ASSERT_TRUE(s.h.pressInstance("Obj_Anahtar_muzik"));
    s.h.frames(1);
    s.h.release();
    s.h.frames(1); // the release's frame
    EXPECT_EQ(audio.stopAllCount, stops + 1);
    s.h.frames(1);
    EXPECT_EQ(s.h.globals().num("ayarlar_muzik"), 0) << "read again on the controller's next step";

    requestSound(s.h.world(), snd::Ses_Muzik_Savas1);
    s.h.frames(5);
    // Counted after the request has had five frames with music off. Had it played in that time, it
    // would already be included, and the played + 1 below would fail.
    const std::size_t played = audio.played.size();
    ASSERT_TRUE(s.h.tapInstance("Obj_Anahtar_muzik"));
    s.h.frames(2);
    EXPECT_EQ(s.h.globals().num("ayarlar_muzik"), 1);
    ASSERT_EQ(audio.played.size(), played + 1) << "only the waiting request";
    EXPECT_EQ(audio.played.back().sound, snd::Ses_Muzik_Savas1);

    ASSERT_TRUE(s.h.tapInstance("Obj_Anahtar_ses"));
    s.h.frames(5);
    EXPECT_EQ(s.h.globals().num("ayarlar_ses"), 0);
    EXPECT_EQ(audio.played.size(), played + 1) << "no switch asks for a sound";
    EXPECT_EQ(audio.stopAllCount, stops + 1) << "sound off stops nothing";
}

// ---- the feedback page, the touch areas ----

TEST(SettingsScreen, TheFeedbackButtonOpensTheFeedbackAddressOfTheSettings) {
    // Declared before the harness, so the directory outlives the game that reads from it.
    test::DataDir dir("");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game starts and reads the file.
    std::ofstream(dir.path() + "korvane.ini") << "[korvane]\nfeedback_url = https://example.org/tell-us\n";
    Settings s(2, {}, dir.path());
    s.enter();
    ASSERT_TRUE(s.h.tapInstance("Obj_Buton_Geribildirim"));
    EXPECT_EQ(s.h.platform.web.urls, std::vector<std::string>{"https://example.org/tell-us"});
    EXPECT_EQ(s.h.room(), room::Rm_Ayarlar);
}

TEST(SettingsScreen, EveryControlIsAtLeastAHundredPixelsSquareAndNoneCoversAnother) {
    Settings s;
    s.enter();
    std::vector<Box> boxes;
    std::vector<std::string> names;
    World& w = s.h.world();
    // Each box is compared with those taken before it and stored only afterwards, so every pair is
    // tested once and no box against itself.
    const auto take = [&](Instance& i) {
        const Box b = w.boundingBox(i);
        EXPECT_GE(b.x2 - b.x1, 100) << i.kindName();
        EXPECT_GE(b.y2 - b.y1, 100) << i.kindName();
        EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 190 && b.x2 <= 1920 && b.y2 <= 1080)
            << i.kindName() << " on the screen";
        // Two boxes are apart when one ends at or before the other's start on either axis. Shared
        // edges pass: one ending at x 500 does not cover one starting at 500.
        for (std::size_t j = 0; j < boxes.size(); ++j)
            EXPECT_TRUE(b.x2 <= boxes[j].x1 || boxes[j].x2 <= b.x1 || b.y2 <= boxes[j].y1 ||
                        boxes[j].y2 <= b.y1)
                << i.kindName() << " covers " << names[j];
        boxes.push_back(b);
        names.push_back(i.kindName());
    };
    w.each<SettingsSwitch>(take);
    w.each<Obj_Ayaranahtar_oyun_bzamani>(take);
    w.each<LanguageButton>(take);
    w.each<Obj_Buton_Geribildirim>(take);
    // Nine switches, one cycler, three language buttons and the feedback button. The count also
    // catches a loop above that found no instances and so checked nothing.
    EXPECT_EQ(boxes.size(), 14u);
}

// ---- the driver ----

TEST(SettingsScreen, ADriverScriptTogglesASwitchAndChangesTheLanguageByTouch) {
    test::ScriptRun run;
    run.markFirstRunDone();
    // Room 7 is the settings room, as the dump's room name confirms. The switch is tapped before
    // the language button, so the dump shows its off state after the screen was rebuilt.
    ASSERT_EQ(run.run("wait 90\n"
                      "goto 7\n"
                      "wait 40\n"
                      "tap-instance Obj_Ayaranahtar_oyun_konsol\n"
                      "tap-instance Obj_Button_Dil_Rusca\n"
                      "wait 2\n"
                      "dump @after.json\n"),
              0)
        << run.err;
    const test::Json dump = run.dump("after.json");
    EXPECT_EQ(dump["room_name"].string(), "Rm_Ayarlar");
    EXPECT_EQ(dump["globals"]["mevcutdil"].number(), 3);
    EXPECT_EQ(dump["globals"]["ayarlar_oyun_konsol"].number(), 0);
    EXPECT_EQ(dump["instances"]["Obj_Ayaranahtar_oyun_konsol"].number(), 1);
    const std::string settings = test::readText(run.data() + "/" + kSettingsFileName);
    EXPECT_NE(settings.find("Oyun_konsol=kapali"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Dil=3"), std::string::npos) << settings;
}

// ---- screenshots ----

TEST(SettingsScreenShots, TheScreenLooksFinishedInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        const std::string tag = language == 1 ? "tr" : language == 2 ? "en" : "ru";
        SCOPED_TRACE(tag);
        // Sound is saved as off so that each picture holds one unlit switch beside the lit music
        // switch.
        Settings s(language, {{"Ses", "kapali"}});
        s.enter();
        s.h.frames(3);
        const std::string path =
            test::saveScreenshot(s.h.world(), s.h.game.options().assetsDir, "settings_" + tag);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        EXPECT_GT(picture.distinctColours(), 200u) << path;
        // A switch that is on is lit green, one that is off is not.
        const auto green = [](const test::Rgb& c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 30; };
        // Counts in an area of about 120 by 50 pixels round the switch, some 6000 in all. A lit
        // switch has to fill over a quarter of it with green, and an unlit one may show fewer than
        // 100 such pixels.
        const auto litAt = [&](const char* kind) {
            const Instance* i = s.h.instance(kind);
            return picture.count(int(i->x) - 60, int(i->y) - 25, int(i->x) + 60, int(i->y) + 25, green);
        };
        EXPECT_GT(litAt("Obj_Anahtar_muzik"), 1500) << path;
        EXPECT_LT(litAt("Obj_Anahtar_ses"), 100) << path;
        // Every heading is written in white on its panel's band.
        s.h.world().each<SettingsPanel>([&](SettingsPanel& p) {
            const auto white = [](const test::Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; };
            // The band searched is 240 pixels wide and 40 high, centred 200 pixels above the
            // panel's position, so moving the heading or the panel's origin means changing these
            // offsets.
            EXPECT_GT(picture.count(int(p.x) - 120, int(p.y) - 220, int(p.x) + 120, int(p.y) - 180, white),
                      150)
                << p.kindName() << " in " << path;
        });
    }
}

} // namespace
} // namespace kv
