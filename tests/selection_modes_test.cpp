// The modes room, end to end through the headless game: entering it writes the endless run's
// parameter set and reads the battle switches; taps on the panel cycle the three maps (and only a
// tap that begins on the map picture counts); PLAY goes straight to the chosen map room, where the
// run plays in endless mode with its waves coming one after another, and a lost run comes back
// through the endless end for a fresh one; screenshots in three languages.
#include "core/fader.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

// Where the room's pieces stand (room and display space are one in this room).
constexpr double kPanelX = 960, kPanelY = 605;
constexpr double kMapX = kPanelX, kMapY = kPanelY - 120; // on the map picture, in the press band
constexpr double kPlayX = 960, kPlayY = 965;

// A normal start, through the loader to the main menu, and its modes tab into the modes room.
struct ModesRoom {
    explicit ModesRoom(const std::vector<std::pair<std::string, std::string>>& settings = {})
        : h(test::normalStart()) {
        for (const auto& [key, value] : settings) h.writeIni(kSettingsFileName, "ayarlar", key, value);
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        EXPECT_TRUE(h.framesUntil([&] { return faderIdle(); })) << "the fade into the main menu ends";
        EXPECT_TRUE(h.tapInstance("Obj_B_modlar"));
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Modlar, 300));
        EXPECT_TRUE(h.framesUntil([&] { return faderIdle(); })) << "the fade into the modes room ends";
    }
    bool faderIdle() {
        auto* fader = static_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol"));
        return fader && fader->gec == 0;
    }
    double num(const char* name) { return h.globals().get(name).num(); }
    int mapRoom() { return static_cast<int>(num("kullanilacakharita")); }
    int path() { return static_cast<int>(num("kullanilacakpath")); }
    int frame() { return static_cast<int>(h.instance("Obj_Modpanel_sonsuzluk")->image_index); }
    void tapMap() { h.tap(kMapX, kMapY); }
    // A tap of PLAY, then the frames of the fade into the map room.
    bool play() {
        h.tap(kPlayX, kPlayY);
        return h.framesUntil([&] { return h.room() != room::Rm_Modlar; }, 300);
    }
    Harness h;
};

TEST(ModesRoom, EnteringWritesTheEndlessRunsParameterSet) {
    ModesRoom m;
    Globals& g = m.h.globals();
    g["gorevkutusu"] = "Obj_GK_G0_3"; // what the last mission level left stays
    m.h.enterRoomNow(room::Rm_Modlar);
    const std::vector<std::pair<const char*, double>> expected = {
        {"kullanilacakharita", 65},
        {"path1", 1},
        {"kullanilacakpath", 24},
        {"path2", 0},
        {"path3", 0},
        {"maxdalga", 1000},
        {"dalgaperdusman", 6},
        {"zorluk", 0.5},
        {"altin", 750},
        {"oyunmodu_sonsuzluk", 1},
        {"hudislem", 0},
        {"dalga", 1},
        {"gidilengorev", 1},
        {"oynanangorev", 1},
        {"oynananbolum", 1},
        {"gidilenbolum", 1},
        {"veri_toplananmetal", 0},
        {"veri_harcanilanmuhimmat", 0},
        {"veri_kullanilanozelguc", 0},
        {"veri_oldurulendusman", 0},
        {"veri_toplananaltin", 0},
        {"manyetikaltin", 0},
        {"esya_miknatis", 1},
        {"esya_celikyelek", 0},
        {"esya_kontak", 0},
        {"esya_sanscekici", 0},
        {"esya_yakitbidonu", 0},
        {"ayarlar_oyun_dusmancanbari", 1},
        {"ayarlar_oyun_konsol", 1},
        {"ayarlar_performans_gorselefektler", 1},
        {"ayarlar_otodalga", 0},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_FALSE(g.get(name).isText()) << name << " must be a number";
        EXPECT_EQ(g.get(name).num(), value) << name;
    }
    EXPECT_EQ(g.get("gorevkutusu").str(), "Obj_GK_G0_3");
    EXPECT_EQ(m.h.count("Obj_Modpanel_sonsuzluk"), 1);
    EXPECT_EQ(m.h.count("Obj_B_mod_sonsuzluk"), 1);
}

TEST(ModesRoom, TheBattleSwitchesComeFromTheSettingsFile) {
    // Written as the settings room writes them; a missing key counts as its default.
    ModesRoom m({{"Performans_gorselefektler", "kapali"},
                 {"Oyun_dusmancanbari", "acik"},
                 {"Oyun_konsol", "kapali"},
                 {"Oyun_otodalga", "acik"}});
    EXPECT_EQ(m.num("ayarlar_performans_gorselefektler"), 0);
    EXPECT_EQ(m.num("ayarlar_oyun_dusmancanbari"), 1);
    EXPECT_EQ(m.num("ayarlar_oyun_konsol"), 0);
    EXPECT_EQ(m.num("ayarlar_otodalga"), 1);
    ASSERT_TRUE(m.play());
    m.h.frames(5);
    EXPECT_EQ(m.num("ayarlar_performans_gorselefektler"), 0) << "the battle keeps the run's switches";
    EXPECT_EQ(m.num("ayarlar_oyun_dusmancanbari"), 1);
}

TEST(ModesRoom, TapsOnTheMapCycleTheThreeMapsAndEachEntryStartsAgain) {
    ModesRoom m;
    EXPECT_EQ(m.frame(), 0);
    EXPECT_EQ(m.mapRoom(), 65);
    EXPECT_EQ(m.path(), 24);
    struct Turn {
        int frame, room, path;
    };
    const Turn turns[] = {{0, 65, 32}, {1, 66, 24}, {2, 67, 63}, {0, 65, 32}, {1, 66, 24}};
    for (const Turn& t : turns) {
        m.tapMap();
        EXPECT_EQ(m.frame(), t.frame);
        EXPECT_EQ(m.mapRoom(), t.room);
        EXPECT_EQ(m.path(), t.path);
    }
    m.h.enterRoomNow(room::Rm_Modlar);
    EXPECT_EQ(m.frame(), 0);
    EXPECT_EQ(m.mapRoom(), 65);
    EXPECT_EQ(m.path(), 24);
    m.tapMap();
    EXPECT_EQ(m.path(), 32) << "the cycle starts again at its first entry";
}

TEST(ModesRoom, OnlyATouchThatBeginsOnTheMapPictureAndEndsOnThePanelCounts) {
    struct Case {
        const char* what;
        double pressY, releaseX, releaseY;
        bool counts;
    };
    const Case cases[] = {
        {"begun below the origin", kPanelY + 60, kPanelX, kPanelY + 60, false},
        {"begun 250 px above the origin", kPanelY - 250, kPanelX, kPanelY - 250, false},
        {"begun 260 px above the origin", kPanelY - 260, kPanelX, kPanelY - 260, false},
        {"begun just above the origin", kPanelY - 2, kPanelX, kPanelY - 2, true},
        {"begun just below the band's top", kPanelY - 248, kPanelX, kPanelY - 248, true},
        {"released elsewhere on the panel", kMapY, kPanelX + 380, kPanelY + 250, true},
        {"released outside the panel", kMapY, 200, kMapY, false},
        {"released on the play button", kMapY, kPlayX, kPlayY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModesRoom m;
        m.h.press(kMapX, c.pressY);
        m.h.frames(1);
        m.h.move(c.releaseX, c.releaseY);
        m.h.frames(1);
        m.h.release();
        m.h.frames(1);
        EXPECT_EQ(m.path(), c.counts ? 32 : 24);
        EXPECT_EQ(m.mapRoom(), 65);
        EXPECT_EQ(m.h.room(), room::Rm_Modlar) << "no tap on the panel starts the run";
    }
}

TEST(ModesRoom, PlayGoesStraightToEachMapWithoutTheLoaderAndLeavesTheItemsSaved) {
    for (int taps = 0; taps <= 3; ++taps) {
        SCOPED_TRACE(std::to_string(taps) + " taps on the map");
        ModesRoom m;
        m.h.writeIni(kProgressFileName, "Glosels", "Ngm", encodeNumber(2));
        m.h.writeIni(kProgressFileName, "Glosels", "Mshir", encodeNumber(3));
        m.h.enterRoomNow(room::Rm_Modlar);
        for (int i = 0; i < taps; ++i) m.tapMap();
        const int wanted = taps == 0 ? 65 : 64 + (taps - 1) % 3 + 1;
        constexpr int kPaths[] = {32, 24, 63};
        const int wantedPath = taps == 0 ? 24 : kPaths[(taps - 1) % 3];
        const std::size_t loads = m.h.platform.ads.requests.size();
        const int stops = m.h.platform.audio.stopAllCount;
        const std::size_t sounds = m.h.platform.audio.played.size();
        m.h.tap(kPlayX, kPlayY);
        ASSERT_EQ(m.h.platform.ads.requests.size(), loads + 1);
        EXPECT_EQ(m.h.platform.ads.requests.back(), "load");
        ASSERT_TRUE(m.h.framesUntil([&] { return m.h.room() != room::Rm_Modlar; }, 300));
        EXPECT_EQ(m.h.room(), wanted);
        EXPECT_EQ(m.path(), wantedPath);
        EXPECT_EQ(m.h.platform.audio.stopAllCount, stops) << "the menu's sound goes on";
        for (std::size_t i = sounds; i < m.h.platform.audio.played.size(); ++i)
            EXPECT_NE(m.h.platform.audio.played[i].sound, 14) << "no loading tune";
        EXPECT_EQ(m.h.readIni(kProgressFileName, "Glosels", "Ngm"), encodeNumber(2));
        EXPECT_EQ(m.h.readIni(kProgressFileName, "Glosels", "Mshir"), encodeNumber(3));
        EXPECT_EQ(m.num("esya_miknatis"), 1);
        EXPECT_EQ(m.num("esya_celikyelek"), 0);
        EXPECT_EQ(m.h.count("Obj_Kontrol_Dalga"), 1);
    }
}

TEST(ModesRoom, ASecondTapOnPlayDuringTheFadeAsksAgainButTheRoomChangesOnce) {
    ModesRoom m;
    m.tapMap(); // room 65, path 32
    const std::size_t loads = m.h.platform.ads.requests.size();
    m.h.tap(kPlayX, kPlayY);
    m.h.frames(3);
    ASSERT_EQ(m.h.room(), room::Rm_Modlar) << "the fade is under way";
    m.h.tap(kPlayX, kPlayY);
    EXPECT_EQ(m.h.platform.ads.requests.size(), loads + 2);
    ASSERT_TRUE(m.h.framesUntil([&] { return m.h.room() != room::Rm_Modlar; }, 300));
    ASSERT_EQ(m.h.room(), 65);
    const std::uint64_t controller = m.h.instance("Obj_Kontrol_Dalga")->serial();
    m.h.frames(200);
    EXPECT_EQ(m.h.room(), 65);
    ASSERT_NE(m.h.instance("Obj_Kontrol_Dalga"), nullptr);
    EXPECT_EQ(m.h.instance("Obj_Kontrol_Dalga")->serial(), controller) << "the room was entered once";
}

// The run plays: the countdown, then wave after wave with the difficulty rising, on every map.
TEST(ModesRoom, AnEndlessRunStartedByTouchKeepsItsWavesComing) {
    for (int taps = 1; taps <= 3; ++taps) {
        SCOPED_TRACE("map " + std::to_string(taps));
        ModesRoom m({{"Oyun_otodalga", "acik"}, {"Oyun_bzamani", "1"}});
        for (int i = 0; i < taps; ++i) m.tapMap();
        ASSERT_TRUE(m.play());
        ASSERT_EQ(m.h.room(), 64 + taps);
        m.h.globals()["maxdalga"] = 2; // no last wave even past the count
        double lastWave = m.num("dalga");
        int rises = 0;
        bool enemies = false;
        for (int frame = 0; frame < 2400 && m.h.room() == 64 + taps; ++frame) {
            m.h.frames(1);
            enemies = enemies || m.h.count("Obj_Dusman1") > 0;
            if (m.num("dalga") > lastWave) lastWave = m.num("dalga"), ++rises;
        }
        EXPECT_TRUE(enemies);
        EXPECT_GE(lastWave, 4) << "the waves keep coming past the run's wave count";
        EXPECT_DOUBLE_EQ(m.num("zorluk"), 0.5 + rises * 0.5) << "the difficulty rises with every wave";
        EXPECT_NE(m.h.room(), room::Rm_Bolumsonu) << "an endless run never wins";
    }
}

// A run played to its end comes back here through the endless end's button, and the room sets up a
// fresh run: the first map again, the wave, the difficulty and the gold as at the first start.
TEST(ModesRoom, ARunLostOnTheThirdMapComesBackForAFreshRun) {
    ModesRoom m({{"Oyun_otodalga", "acik"}, {"Oyun_bzamani", "1"}});
    for (int i = 0; i < 3; ++i) m.tapMap();
    ASSERT_TRUE(m.play());
    ASSERT_EQ(m.h.room(), 67);
    ASSERT_TRUE(m.h.framesUntilRoom(room::Rm_Modsonu, 20000)) << "the undefended base falls";
    EXPECT_GT(m.num("dalga"), 1);
    ASSERT_TRUE(m.h.framesUntil([&] {
        const Instance* button = m.h.instance("Obj_Button_AnaMenu_Sonsuzluk");
        return button && button->image_xscale == 1;
    }));
    ASSERT_TRUE(m.h.tapInstance("Obj_Button_AnaMenu_Sonsuzluk"));
    ASSERT_TRUE(m.h.framesUntilRoom(room::Rm_Modlar, 300));
    EXPECT_EQ(m.frame(), 0);
    EXPECT_EQ(m.mapRoom(), 65);
    EXPECT_EQ(m.path(), 24);
    EXPECT_EQ(m.num("dalga"), 1);
    EXPECT_EQ(m.num("zorluk"), 0.5);
    EXPECT_EQ(m.num("altin"), 750);
    EXPECT_EQ(m.num("oyunmodu_sonsuzluk"), 1);
    ASSERT_TRUE(m.h.framesUntil([&] { return m.faderIdle(); }));
    ASSERT_TRUE(m.play());
    EXPECT_EQ(m.h.room(), 65);
}

TEST(ModesRoom, ScreenshotsInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        ModesRoom m;
        m.h.globals()["mevcutdil"] = language;
        m.h.enterRoomNow(room::Rm_Modlar);
        for (int i = 0; i < language; ++i) m.tapMap(); // a different map in each
        m.h.frames(2);
        const std::string name = std::string("modes_") + (language == 1 ? "tr" : language == 2 ? "en" : "ru");
        const std::string path = test::saveScreenshot(m.h.world(), m.h.game.options().assetsDir, name);
        ASSERT_FALSE(path.empty());
        test::Picture shot(path);
        ASSERT_TRUE(shot.loaded());
        // The panel's light face stands out from the dark room, the map in its well has colour.
        EXPECT_GT(shot.meanBrightness(560, 245, 1360, 305), 500);
        EXPECT_GT(shot.distinctColours(), 40u);
    }
}

} // namespace
} // namespace kv
