// The pause, by touch: what pausing freezes and resuming gives back (countdown, enemies, coins,
// alarms, sounds, banner, backdrop, pads, menus, the next-wave button), the quick switches and the
// settings file they write, the restart and main-menu questions, and the endless run's end button.
#include "battle/base.h"
#include "battle/enemy.h"
#include "battle/obstacles.h"
#include "battle/pad_panel.h"
#include "battle/pause.h"
#include "battle/waves.h"
#include "core/card_start.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "engine/base64.h"
#include "tests/battle_fixture.h"
#include "tests/battle_level.h"
#include "tests/first_level.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// Touch points handed to tap, press and their like. The pause button and the menu buttons lie in
// one row at y 80; the three quick switches lie lower and are reached only while the pause menu is
// open.
constexpr double kPauseX = 80, kPauseY = 80;
constexpr double kRestartX = 215, kMainMenuX = 352, kMenuY = 80;
constexpr double kMusicX = 1745, kSoundX = 1520, kSwitchY = 250, kAutoX = 1630, kAutoY = 450;
// Ten pixels from kRestartX and in the same row: the endless test taps 215 while paused and 205
// only after resuming, so the state of the battle decides which button a tap there can meet.
constexpr double kEndX = 205;

// The default of 9999 keeps the first wave out of tests that run a few hundred frames at most.
// Tests that need a countdown or a wave pass a short start time, "10" or "0".
BattleLevel fightLevel(std::string startTime = "9999") {
    BattleLevel l;
    l.startTime = std::move(startTime);
    l.fight = true;
    return l;
}

Obj_Button_Durdur* pauseButton(BattleRoom& b) {
    return b.world().firstLive<Obj_Button_Durdur>();
}

void togglePause(BattleRoom& b) {
    b.tap(kPauseX, kPauseY);
}

// All three kinds must be there exactly once, so one missing piece is enough to make this false. A
// false result therefore doesn't prove that every pad is gone.
bool padsShown(BattleRoom& b) {
    return b.h.count("Obj_Cpad_1") == 1 && b.h.count("Obj_Panel_CPad") == 1 && b.h.count("Obj_Spad_1") == 1;
}

// Counts entries equal to the whole string, unlike bannerShows, which goes by the beginning of an
// entry. The cast lets the result be compared with plain int literals.
int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// rfind with position 0 can match only at the very start, so the comparison is a prefix test and
// adds 0 or 1. An entry starting with "banner:" adds 1; "hide" gives npos and adds 0.
int bannerShows(BattleRoom& b) {
    int n = 0;
    for (const std::string& r : b.h.platform.ads.requests) n += r.rfind("banner:", 0) == 0;
    return n;
}

TEST(BattlePause, PausingFreezesTheBattleAndResumingGoesOnFromTheSameState) {
    BattleRoom b(fightLevel("10"));
    b.frames(60);
    auto* waves = b.first<Obj_Kontrol_Dalga>();
    ASSERT_NE(waves, nullptr);
    Tree* tree = b.world().create<Tree>(b.world().kinds().byName("Obj_g1_agac1"), 900, 300);
    // Setting the flag by hand starts the clearing without going through the tree's menu, which
    // gives the test a second running process to watch beside the countdown.
    tree->surec_temizleniyor = 1;
    b.frames(1);

    togglePause(b);
    ASSERT_TRUE(pauseButton(b)->paused());
    // Read after the pause has taken hold, so the frames spent on the tap itself don't count. The
    // later comparisons are exact, without a tolerance: a single step taken while paused would
    // change a value and fail.
    const double countdown = waves->baslangicsuresi, tick = waves->step_, clearing = tree->temizlikyuzdesi;
    EXPECT_EQ(b.h.platform.audio.pauseAllCount, 1);
    EXPECT_EQ(bannerShows(b), 1);
    EXPECT_FALSE(b.world().background(0).visible);
    EXPECT_TRUE(b.world().background(1).visible);
    // Only the pause button, its menu, the fader and the sound controller run.
    std::map<std::string, int> running = b.world().activeCountByKind();
    // Nine kinds in total and the nine names below at one instance each mean that nothing else
    // runs. The size has to be checked first, because running[kind] inserts a zero entry for a
    // name that is missing.
    EXPECT_EQ(running.size(), 9u);
    for (const char* kind : {"Obj_Button_Durdur", "Obj_Pausebutton_Yenidenoyna", "Obj_Pausebutton_Anamenu",
                             "Obj_ayartablosu_hizli", "Obj_hizlianahtar_muzik", "Obj_hizlianahtar_ses",
                             "Obj_hizlianahtar_otodalga", "Obj_odakontrol", "Obj_Seskontrol"})
        EXPECT_EQ(running[kind], 1) << kind;

    b.frames(600);
    EXPECT_EQ(waves->baslangicsuresi, countdown) << "the countdown stands still";
    EXPECT_EQ(waves->step_, tick);
    EXPECT_EQ(tree->temizlikyuzdesi, clearing);
    // The log has been filling since the room began, so this also shows that no enemy came before
    // the pause. That makes the wait at the end of the test a wait for the first one.
    EXPECT_TRUE(b.enemyFrames.empty());

    togglePause(b);
    EXPECT_FALSE(pauseButton(b)->paused());
    EXPECT_EQ(b.h.platform.audio.resumeAllCount, 1);
    EXPECT_EQ(count(b.h.platform.ads.requests, "hide"), 1);
    EXPECT_TRUE(b.world().background(0).visible);
    EXPECT_FALSE(b.world().background(1).visible);
    EXPECT_EQ(b.h.count("Obj_hizlianahtar_muzik"), 0) << "the pause menu closes";
    b.frames(120);
    EXPECT_LT(waves->baslangicsuresi, countdown) << "the countdown goes on";
    EXPECT_GT(tree->temizlikyuzdesi, clearing);
    // 900 frames is a limit, not an expected time: framesUntil stops as soon as the condition
    // holds and returns false if it never does.
    ASSERT_TRUE(b.framesUntil([&] { return !b.enemyFrames.empty(); }, 900)) << "the enemies come";
}

// A kill's blast waits with the battle: its particles neither move nor show while paused.
TEST(BattlePause, AKillsBlastStandsStillAndHiddenWhilePaused) {
    BattleLevel level = fightLevel();
    level.effects = true;
    BattleRoom b(level);
    b.frames(1);
    Obj_Dusman1* enemy = test::standingEnemy(b, 900, 400, 10);
    ASSERT_TRUE(damageEnemy(*enemy, 20, KillCause::Bullet, 900, 400));
    b.frames(2);
    ParticleSystem* blasts = b.world().particleSystem(battleEffects(b.world()).blasts);
    ASSERT_NE(blasts, nullptr);
    const std::size_t burning = blasts->count();
    // Without this check an empty particle system would pass the comparison after the pause, since
    // 0 equals 0.
    ASSERT_GT(burning, 0u);

    togglePause(b);
    // Drawing is switched on and the call list emptied only after the pause has begun, so the list
    // holds nothing drawn by the running battle.
    b.h.setDrawing(true);
    b.h.canvas.calls.clear();
    b.frames(200);
    EXPECT_EQ(blasts->count(), burning) << "no particle dies or moves on while paused";
    EXPECT_FALSE(blasts->active);
    // Any Shape call counts as a particle here. If something on the pause screen were ever drawn
    // as a Shape, this check would fail although the blast is hidden.
    for (const headless::DrawCall& call : b.h.canvas.calls)
        EXPECT_NE(call.type, headless::DrawType::Shape) << "a particle shows";

    togglePause(b);
    EXPECT_TRUE(blasts->active);
    // The same 200 frames as in the pause. They are enough for the blast to burn out, which shows
    // that the unchanged count above came from the freeze and not from long-lived particles.
    b.frames(200);
    EXPECT_EQ(blasts->count(), 0u) << "the blast plays out after resuming";
}

// The table of the pad states: on resuming, shown pads stay shown, hidden ones stay hidden.
TEST(BattlePause, ResumingGivesThePadsBackAsTheyWereAndTakesTheMenusButtonsAway) {
    {
        SCOPED_TRACE("shown");
        BattleRoom b(fightLevel());
        b.frames(1);
        togglePause(b);
        EXPECT_FALSE(padsShown(b));
        togglePause(b);
        EXPECT_TRUE(padsShown(b));
    }
    {
        SCOPED_TRACE("hidden by the player");
        BattleRoom b(fightLevel());
        // This tap lands on the button that hides the pads; its tiklanma of 1 is checked after the
        // pause, so the button's own state has to survive as well as the pads' absence.
        b.tap(1830, 870);
        b.frames(1);
        ASSERT_FALSE(padsShown(b));
        togglePause(b);
        togglePause(b);
        EXPECT_FALSE(padsShown(b));
        EXPECT_EQ(b.first<Obj_Button_Keypadgizle>()->tiklanma, 1);
    }
    {
        SCOPED_TRACE("hidden by a tree's menu");
        BattleRoom b(fightLevel());
        auto* tree = b.world().create<Tree>(b.world().kinds().byName("Obj_g1_agac1"), 900, 300);
        b.frames(1);
        b.tap(tree->x, tree->y);
        b.frames(1);
        // An open menu (hud 1) is what hides the pads here. Both conditions are asserted before
        // pausing, otherwise the case would repeat one of the two above.
        ASSERT_EQ(tree->hud, 1);
        ASSERT_FALSE(padsShown(b));
        togglePause(b);
        togglePause(b);
        EXPECT_FALSE(padsShown(b));
        // The reference still resolves after resuming: the button exists but is inactive. Testing
        // for a null pointer alone would miss the difference.
        const auto* button = b.world().get<Obj_hudbuton_engeltemizle>(tree->b_temizle);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->active()) << "the menu loses its button";
    }
}

TEST(BattlePause, TheNextWaveButtonIsGoneForAFrameAfterResumingAndComesBack) {
    // A start time of 0 brings the first wave without a wait, and two waves of one enemy leave a
    // second wave for the button to offer.
    BattleLevel l = fightLevel("0");
    l.waves = 2;
    l.perWave = 1;
    BattleRoom b(l);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Button_SonrakiDalga") == 1; }, 500));
    togglePause(b);
    // Resuming is done by hand instead of through togglePause, because the test is about single
    // frames: the button is absent on the frame of the release and back on the one after it.
    b.h.press(kPauseX, kPauseY);
    b.frames(1);
    b.h.release();
    b.frames(1);
    EXPECT_EQ(b.h.count("Obj_Button_SonrakiDalga"), 0);
    b.frames(1);
    EXPECT_EQ(b.h.count("Obj_Button_SonrakiDalga"), 1);
}

TEST(BattlePause, TheQuickSwitchesWriteTheSettingsFileAtOnce) {
    BattleRoom r(fightLevel());
    // Three switches, three starting cases: the sound is stored as off, automatic waves hold an
    // unknown word, and the music key is left out of the file.
    r.h.writeIni(kSettingsFileName, "ayarlar", "Ses", "kapali");
    r.h.writeIni(kSettingsFileName, "ayarlar", "Oyun_otodalga", "bozuk");
    r.world().restartRoom(); // the switches read the file when the battle starts
    r.frames(2);
    togglePause(r);
    // This relies on the music switch being the first one found. Another one would be noticed, as
    // their states at this point are "kapali" and "bozuk" and not "acik".
    auto* music = r.world().first<QuickSwitch>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->durum, "acik") << "a missing key counts as on";

    r.tap(kMusicX, kSwitchY);
    EXPECT_EQ(r.h.readIni(kSettingsFileName, "ayarlar", "Muzik"), "kapali");
    r.tap(kSoundX, kSwitchY);
    EXPECT_EQ(r.h.readIni(kSettingsFileName, "ayarlar", "Ses"), "acik");
    r.h.setDrawing(true);
    r.tap(kAutoX, kAutoY);
    EXPECT_EQ(r.h.readIni(kSettingsFileName, "ayarlar", "Oyun_otodalga"), "bozuk")
        << "an unknown value stays";
    // The two pictures belong to the music and the sound, both on by now; a switch whose state is
    // neither word adds none.
    EXPECT_EQ(r.h.canvas.countSprite("Spr_Anahtar_acik") + r.h.canvas.countSprite("Spr_Anahtar_kapali"), 2)
        << "no picture for the unknown value";
    // The file and the switch are set apart on purpose: "x" in the file, "kapali" in the switch.
    // The tap then writes "acik", so it turns over the switch's own state and doesn't read the
    // file again.
    r.h.writeIni(kSettingsFileName, "ayarlar", "Oyun_otodalga", "x");
    // The three switches share one class, so the kind's name is what tells them apart.
    r.world().eachLive<QuickSwitch>([](QuickSwitch& s) {
        if (s.kindName() == "Obj_hizlianahtar_otodalga") s.durum = "kapali";
    });
    r.tap(kAutoX, kAutoY);
    EXPECT_EQ(r.h.readIni(kSettingsFileName, "ayarlar", "Oyun_otodalga"), "acik");
    // A tap changes the running game along with the file: the global is 1 for "acik" and 0 for
    // "kapali".
    EXPECT_EQ(r.g().num("ayarlar_otodalga"), 1);
    r.tap(kAutoX, kAutoY);
    EXPECT_EQ(r.g().num("ayarlar_otodalga"), 0);
}

// Music off and on again in one pause: after resuming, the camera starts the battle's track anew.
TEST(BattlePause, MusicOffAndOnInOnePauseRestartsTheBattleTrackAfterResuming) {
    BattleLevel l = fightLevel();
    l.camera = true;
    BattleRoom b(l);
    b.frames(2);
    togglePause(b);
    b.tap(kMusicX, kSwitchY);
    b.tap(kMusicX, kSwitchY);
    EXPECT_EQ(b.h.readIni(kSettingsFileName, "ayarlar", "Muzik"), "acik");
    // A reference, so entries logged later show up in it. The position is kept as an index,
    // because an iterator wouldn't survive the vector growing during the frames that follow.
    std::vector<std::string>& log = b.h.platform.audio.log;
    const std::size_t before = log.size();
    b.frames(10);
    for (std::size_t i = before; i < log.size(); ++i)
        EXPECT_EQ(log[i].rfind("play", 0), std::string::npos) << "no music while paused: " << log[i];
    togglePause(b);
    b.frames(2);
    // Each search starts where the previous one ended, which proves the order and not just the
    // presence: resumeAll, then stopAll, then a looping play. No frame runs between the searches,
    // so the iterators stay valid.
    const auto resumed = std::find(log.begin() + static_cast<long>(before), log.end(), "resumeAll");
    ASSERT_NE(resumed, log.end());
    const auto stopped = std::find(resumed, log.end(), "stopAll");
    ASSERT_NE(stopped, log.end()) << "the camera stops all sound";
    bool track = false;
    for (auto it = stopped; it != log.end(); ++it)
        track = track || (it->rfind("play", 0) == 0 && it->find("loop") != std::string::npos);
    EXPECT_TRUE(track) << "and starts its track";
}

TEST(BattlePause, TheRestartAndMainMenuQuestionsActOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        BattleRoom b(fightLevel());
        b.g()["gorevkutusu"] = "Obj_GK_G0_1";
        togglePause(b);
        // The answer is queued before the tap because the question is asked and answered while the
        // tap's frames run.
        b.h.platform.dialogs.queueAnswer(yes);
        b.tap(kRestartX, kMenuY);
        ASSERT_EQ(b.h.platform.dialogs.questions.size(), 1u);
        EXPECT_EQ(b.h.platform.dialogs.questions[0],
                  "The current progress will be lost. Do you want to restart the section?");
        const Instance* card = b.h.instance("Obj_GK_G0_1");
        // Either sign counts as a restart: the card named in gorevkutusu has appeared, or the
        // battle room has already been left. Comparing with yes also demands that neither happens
        // after a no.
        EXPECT_EQ(card != nullptr || b.h.room() != test::kBattleRoom, yes);
        EXPECT_EQ(count(b.h.platform.ads.requests, "show"), yes ? 1 : 0);
    }
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "main menu, yes" : "main menu, no");
        BattleRoom b(fightLevel());
        togglePause(b);
        b.h.platform.dialogs.queueAnswer(yes);
        b.tap(kMainMenuX, kMenuY);
        EXPECT_EQ(b.h.platform.dialogs.questions.back(),
                  "The current progress will be lost. Do you want to return to the menu?");
        EXPECT_EQ(pauseButton(b)->paused(), !yes);
        // The result is ignored on purpose. After a no the 120 frames simply pass, and the room
        // compared on the next line shows that nobody left.
        b.h.framesUntilRoom(2, 120);
        EXPECT_EQ(b.h.room() == 2, yes);
    }
}

// Once the battle has asked the fader for its next room, the pause button does nothing: a pause
// then would reach the next room with its banner shown and every sound held. At the battle's end
// the release lands on the fade's first frame (the finger was already down on the button); after
// the main menu's yes, on the fade's second (one touch cannot be on both buttons).
TEST(BattlePause, ThePauseButtonDoesNothingOnceTheRoomIsBeingLeft) {
    for (const bool end : {true, false}) {
        SCOPED_TRACE(end ? "the battle's end" : "the main menu");
        BattleRoom b(fightLevel());
        b.frames(1);
        if (end) {
            // The finger goes down while the battle still runs and stays down over the frame in
            // which the end is approved, so the release meets a fade that has already begun.
            b.h.press(kPauseX, kPauseY);
            b.frames(1);
            b.first<Obj_Panel_oyunfooter>()->oyunsonuonayi = 1;
            b.frames(1);
        } else {
            togglePause(b);
            b.h.platform.dialogs.queueAnswer(true);
            b.tap(kMainMenuX, kMenuY);
            b.h.press(kPauseX, kPauseY);
            b.frames(1);
        }
        const Obj_odakontrol* fader = b.world().first<Obj_odakontrol>();
        ASSERT_EQ(fader->gec, 1);
        // The fade's alpha shows how early the release comes: still below 0.01 on the first frame,
        // below 0.1 on the second. A later release would no longer test the moment at which the
        // button could still slip through.
        ASSERT_LT(fader->alpha, end ? 0.01 : 0.1);
        // Counted just before the release, because the main-menu case has already paused once and
        // shown one banner. Only the difference made by the release matters.
        const int pauses = b.h.platform.audio.pauseAllCount, banners = bannerShows(b);
        b.h.release();
        b.frames(1);
        EXPECT_FALSE(pauseButton(b)->paused());
        EXPECT_EQ(b.h.platform.audio.pauseAllCount, pauses) << "the sound is not held";
        EXPECT_EQ(bannerShows(b), banners) << "no banner is shown";
        EXPECT_TRUE(b.h.framesUntilRoom(end ? room::Rm_Bolumsonu : room::Rm_Profil, 30));
    }
}

TEST(BattlePause, AnEndlessRunOffersNoRestartAndItsEndButtonAnswersFromWaveThree) {
    BattleLevel l = fightLevel();
    l.endless = true;
    l.draw = true;
    BattleRoom b(l);
    b.g()["gorevkutusu"] = "Obj_GK_G0_1";
    togglePause(b);
    EXPECT_EQ(b.h.count("Obj_Pausebutton_Yenidenoyna"), 0) << "no restart in an endless run";
    b.tap(kRestartX, kMenuY);
    EXPECT_TRUE(b.h.platform.dialogs.questions.empty());
    togglePause(b);

    for (const int wave : {1, 2}) {
        // The wave number is set directly instead of being played through. Waves 1 and 2 are the
        // values just under the limit of 3, and there the button neither asks nor shows its
        // picture.
        b.g()["dalga"] = wave;
        b.tap(kEndX, kMenuY);
        EXPECT_TRUE(b.h.platform.dialogs.questions.empty()) << wave;
        EXPECT_EQ(b.h.canvas.countSprite("Sr_buton_onay"), 0) << wave;
    }
    b.g()["dalga"] = 3;
    b.frames(1);
    EXPECT_EQ(b.h.canvas.countSprite("Sr_buton_onay"), 1);
    b.h.platform.dialogs.queueAnswer(false);
    b.tap(kEndX, kMenuY);
    // Exactly one question in the whole run, so the taps at waves 1 and 2 and the tap on the
    // restart place asked nothing.
    ASSERT_EQ(b.h.platform.dialogs.questions.size(), 1u);
    EXPECT_EQ(b.h.platform.dialogs.questions[0], "Do you want to end the game?");
    EXPECT_EQ(b.first<Obj_Panel_oyunfooter>()->oyunsonuonayi, 0);
    b.h.platform.dialogs.queueAnswer(true);
    // The second tap repeats the first with a yes. The no before it left oyunsonuonayi at 0, which
    // also shows that declining doesn't use the button up.
    b.tap(kEndX, kMenuY);
    EXPECT_EQ(b.first<Obj_Panel_oyunfooter>()->oyunsonuonayi, 1);

    BattleRoom mission(fightLevel());
    EXPECT_EQ(mission.h.count("Obj_Button_Onay"), 0) << "absent in a mission level";
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// A battle on a map room (of the green set unless told), in a language, with the camera's HUD.
struct MapBattle {
    // The language is set before the map is entered, so the level's instances are created with it
    // in place. Room and path belong together: a caller that picks another room passes a path for
    // it, as 63 goes with 61.
    explicit MapBattle(int language, int room = 21, int path = 5) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        test::LevelGlobals level;
        level.paths = {path};
        test::enterMap(h, room, level);
    }
    std::string shot(const std::string& name) {
        return test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
    }
    test::Harness h;
};

// Indexed by the language number, which starts at 1, so entry 0 is just a filler:
// kLanguageNames[2] is "en".
const char* const kLanguageNames[] = {"", "tr", "en", "ru"};

TEST(BattlePauseScreens, ThePauseScreenAndATreesMenuInEveryLanguage) {
    for (const int language : {1, 2, 3}) {
        SCOPED_TRACE(kLanguageNames[language]);
        MapBattle b(language);
        World& w = b.h.world();
        // Instances are placed in room coordinates while taps use positions within the view, hence
        // the view's corner added here and the plain (480, 330) in the tap below.
        auto* menu = w.create<Tree>(w.kinds().byName("Obj_g1_agac4"), w.view().x + 480, w.view().y + 330);
        auto* clearing =
            w.create<Tree>(w.kinds().byName("Obj_g1_agac1"), w.view().x + 1250, w.view().y + 900);
        clearing->surec_temizleniyor = 1;
        clearing->temizlikyuzdesi = 57;
        b.h.frames(1);
        b.h.tap(480, 330);
        b.h.frames(1);
        ASSERT_EQ(menu->hud, 1);
        const std::string treeShot = b.shot(std::string("tree_menu_") + kLanguageNames[language]);
        ASSERT_FALSE(treeShot.empty());

        b.h.tap(kPauseX, kPauseY);
        b.h.frames(1);
        const std::string pauseShot = b.shot(std::string("pause_") + kLanguageNames[language]);
        ASSERT_FALSE(pauseShot.empty());
        test::Picture paused(pauseShot), running(treeShot);
        ASSERT_TRUE(paused.loaded() && running.loaded());
        // The same rectangle is measured in both pictures, so it is the pause that accounts for
        // the difference and not the choice of place.
        EXPECT_LT(paused.meanBrightness(600, 600, 1300, 900), running.meanBrightness(600, 600, 1300, 900))
            << "the darker pause backdrop";
        // The rectangle is 200 by 140 pixels, 28000 in all, of which more than 200 must be nearly
        // white. The limit is low enough for a text of different length in each language.
        EXPECT_GT(paused.count(330, 360, 530, 500, [](const test::Rgb& c) { return c.brightness() > 700; }),
                  200)
            << "the white paused text";
    }
}

// The pause hides the base and the rocky ground: the backdrop shows ground where they stood, not the
// road's cut end or bare snow. Highland room 63: its base at (960, 510) of the view, the road coming
// down into it; a rocky ground centred at (1380, 520).
TEST(BattlePauseScreens, ThePauseBackdropShowsTheGroundOfTheHiddenBaseAndRocks) {
    MapBattle b(2, 63, 61);
    const std::string runningShot = b.shot("pause_ground_running");
    b.h.tap(kPauseX, kPauseY);
    b.h.frames(1);
    ASSERT_EQ(b.h.world().first<Obj_Base>(), nullptr) << "the base is hidden";
    const std::string pauseShot = b.shot("pause_ground");
    test::Picture paused(pauseShot), running(runningShot);
    ASSERT_TRUE(paused.loaded() && running.loaded());
    // The two points lie in one column, 40 pixels above and below the base's place at y 510.
    // Nearly equal colours mean that the road doesn't stop visibly between them.
    EXPECT_LT(paused.at(960, 470).distance(paused.at(960, 550)), 20)
        << "the same ground before and past the road's end";
    // The opposite test: the upper point lies on the patch and the lower one 140 pixels further
    // down, off it, so their colours have to differ clearly.
    EXPECT_GT(paused.at(1340, 560).distance(paused.at(1340, 700)), 60) << "the rocky ground's patch";
}

} // namespace
} // namespace kv

namespace kv {
namespace {

TEST(BattlePause, AutomaticWavesSwitchedOnInThePauseStartTheWaitingWaveRightAfterResuming) {
    BattleLevel l = fightLevel("0");
    l.waves = 2;
    l.perWave = 1;
    BattleRoom b(l);
    // Automatic waves must be off at the start, or the second wave would come by itself and there
    // would be no waiting button to find.
    b.h.writeIni(kSettingsFileName, "ayarlar", "Oyun_otodalga", "kapali");
    b.world().restartRoom(); // the switches read the file when the battle starts
    b.frames(2);
    ASSERT_TRUE(b.framesUntil([&] { return b.h.count("Obj_Button_SonrakiDalga") == 1; }, 500));
    const double wave = b.g().num("dalga");
    togglePause(b);
    b.tap(kAutoX, kAutoY);
    EXPECT_EQ(b.h.readIni(kSettingsFileName, "ayarlar", "Oyun_otodalga"), "acik");
    b.frames(30);
    EXPECT_EQ(b.g().num("dalga"), wave) << "not while paused";
    togglePause(b);
    // The limit of three frames is the point of the test: the wave has to start because the switch
    // was turned on, not after some later wait.
    EXPECT_TRUE(b.framesUntil([&] { return b.g().num("dalga") > wave; }, 3));
}

// Sound off in the pause: the effects requested after resuming are not played.
TEST(BattlePause, SoundSwitchedOffInThePauseSilencesTheEffectsAfterResuming) {
    BattleRoom b(fightLevel());
    togglePause(b);
    b.tap(kSoundX, kSwitchY);
    EXPECT_EQ(b.h.readIni(kSettingsFileName, "ayarlar", "Ses"), "kapali");
    togglePause(b);
    // The count is taken after resuming, so sounds played by the taps themselves don't matter. The
    // request then gets three frames in which it could be played.
    const std::size_t before = b.h.platform.audio.played.size();
    requestSound(b.world(), 6);
    b.frames(3);
    EXPECT_EQ(b.h.platform.audio.played.size(), before);
}

// Leaving through the main menu: the item the level took stays spent and nothing of the battle is
// saved (no state, no statistics, no totals).
TEST(BattlePause, LeavingForTheMainMenuKeepsTheItemSpentAndSavesNothingOfTheBattle) {
    test::Harness h(test::normalStart());
    // The stock is stored as base64 of its decimal text. It starts at two, the level takes one,
    // and "1" must be left in the file.
    h.writeIni(kProgressFileName, "Glosels", "Ngm", base64Encode("2"));
    // An ASSERT inside the helper ends only the helper. This wrapper ends the test too, so the
    // rest doesn't run in the wrong room.
    ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(h));
    h.frames(60);
    EXPECT_EQ(h.globals()["esya_miknatis"].num(), 1);
    // The whole text of the file is kept, so any key written on the way out would show up, not
    // just the ones this test knows by name.
    const std::string afterTheStart = h.fileText(kProgressFileName);
    EXPECT_EQ(base64Decode(h.readIni(kProgressFileName, "Glosels", "Ngm")), "1") << "the loader took one";

    h.tap(kPauseX, kPauseY);
    h.platform.dialogs.queueAnswer(true);
    h.tap(kMainMenuX, kMenuY);
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 300));
    ASSERT_EQ(h.platform.dialogs.questions.size(), 1u) << "the main-menu question was asked";
    EXPECT_EQ(h.fileText(kProgressFileName), afterTheStart);
}

} // namespace
} // namespace kv
