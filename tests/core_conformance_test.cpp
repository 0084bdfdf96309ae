// The core services seen from the outside, in the cases the other core tests leave open: the room
// table, the first-run marker, the Russian table, the sound controller's own reading of the
// switches, music that is switched off and on again, the start-up messages in the player's
// language, and the way out of the training camp into a normal start (also with the network lost
// on the way).
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "core/strings.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;
using test::normalStart;
using test::notStarted;

Obj_odakontrol* fader(Harness& h) {
    return dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol"));
}
Obj_Seskontrol* soundController(Harness& h) {
    return dynamic_cast<Obj_Seskontrol*>(h.instance("Obj_Seskontrol"));
}

std::vector<int> playedNumbers(Harness& h) {
    std::vector<int> numbers;
    for (const auto& p : h.platform.audio.played) numbers.push_back(p.sound);
    return numbers;
}

// Whether a UTF-8 text holds at least one letter of the Cyrillic block (U+0400 to U+04FF).
bool hasCyrillic(const std::string& text) {
    // The bound is written as i + 1 so that an empty text, with size 0, skips the loop; size() - 1
    // would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // In UTF-8, U+0400 is D0 80 and U+04FF is D3 BF, so the two ranges span the block exactly.
        // A lead byte cannot occur inside a character, so a match never straddles two letters.
        if (lead >= 0xD0 && lead <= 0xD3 && next >= 0x80 && next <= 0xBF) return true;
    }
    return false;
}

TEST(RoomTable, EveryRoomExistsUnderItsNumberAndName) {
    Harness h(notStarted());
    const RoomTable& rooms = h.game.rooms();
    struct Entry {
        int number;
        std::string name;
    };
    std::vector<Entry> table = {{0, "SRm_Loading"},        {2, "Rm_Profil"},      {3, "Rm_Gorevler"},
                                {4, "Rm_Modlar"},          {5, "Rm_Market"},      {6, "Rm_Atolye"},
                                {7, "Rm_Ayarlar"},         {8, "Rm_Egitimkampi"}, {9, "Rm_Madalyalar"},
                                {10, "Rm_Bolumyukleyici"}, {11, "Rm_Modsonu"},    {12, "Rm_Bolumsonu"}};
    for (int mission = 0; mission <= 3; ++mission)
        table.push_back({13 + mission, "Rm_Gorev_" + std::to_string(mission)});
    // Missions take 13 to 16, maps 17 to 64 and endless maps 65 to 67, so the numbers run on
    // without a gap.
    for (int map = 1; map <= 48; ++map) table.push_back({16 + map, "Rm_Harita_" + std::to_string(map)});
    for (int map = 1; map <= 3; ++map) table.push_back({64 + map, "Rm_Sonsuzluk_" + std::to_string(map)});
    for (const Entry& e : table) {
        const RoomDef* room = rooms.find(e.number);
        ASSERT_NE(room, nullptr) << e.name;
        EXPECT_EQ(room->name, e.name);
        EXPECT_EQ(room->speed, 60) << e.name;
    }
    // The first-run room needs no number that a request names.
    const RoomDef* firstRun = rooms.findByName("SRm_ilkgiris");
    ASSERT_NE(firstRun, nullptr);
    // The numbers 2 to 67 are taken, so the first-run room must lie outside them. Together with
    // the check on 68 below, that leaves 1 or something above 68.
    EXPECT_TRUE(firstRun->number == 1 || firstRun->number > 67);
    EXPECT_EQ(rooms.find(68), nullptr);
}

TEST(RoomTable, TheFaderReachesTheLastMapAndEveryEndlessMap) {
    Harness h(normalStart());
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    test::setLevelGlobals(h.globals(), {}); // what a level start leaves for the battle rooms
    for (int target : {64, 65, 66, 67, room::Rm_Profil}) {
        SCOPED_TRACE(target);
        // A request is made only once gec is back at 0. The wait at the top of the loop gives the
        // previous fade time to clear, including the one that led to the profile room.
        h.frames(12); // the clearing of the last fade
        ASSERT_EQ(fader(h)->gec, 0);
        requestRoom(h.world(), target);
        h.frames(12);
        EXPECT_EQ(h.room(), target);
    }
}

TEST(FirstRunMarker, OnlyThePresenceOfTheKeyInSistemCounts) {
    struct Case {
        const char* settings;
        int roomAfterTheFirstFrame;
    };
    // An empty value and "0" still count as present. The same key in another section does not, nor
    // does a longer key that begins with it.
    const Case cases[] = {
        {"[Sistem]\nilkgiris=yapildi\n", room::SRm_Loading},
        {"[Sistem]\nilkgiris=\n", room::SRm_Loading},
        {"[Sistem]\nilkgiris=0\n", room::SRm_Loading},
        {"[ayarlar]\nilkgiris=yapildi\n", room::SRm_ilkgiris},
        {"[Sistem]\nilkgirisx=yapildi\n", room::SRm_ilkgiris},
        {"", room::SRm_ilkgiris},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Harness h(notStarted());
        // The empty case writes no file at all, so it covers a missing settings file, not an empty
        // one.
        if (*c.settings) {
            ASSERT_TRUE(h.platform.files.write(h.dataDir() + kSettingsFileName, c.settings));
        }
        // Started only now, because the marker must be on disk when the loader looks for it.
        h.start();
        h.frames(1);
        EXPECT_EQ(h.room(), c.roomAfterTheFirstFrame);
    }
}

TEST(StringTableFiles, TheRussianTableIsRussianThroughout) {
    Harness h(notStarted());
    const StringTables& t = h.game.strings();
    int russian = 0;
    for (const std::string& key : t.keys(3)) {
        const std::string& text = t.text(3, key);
        // Empty texts are passed over, so the count below is needed: without it a table of blanks
        // would pass.
        if (text.empty()) continue;
        ++russian;
        EXPECT_TRUE(hasCyrillic(text)) << key << ": " << text;
        EXPECT_NE(text, t.text(1, key)) << key;
    }
    EXPECT_GT(russian, 230);
    // Some of the keys whose texts would otherwise have stayed Turkish.
    for (const char* key : {"beta", "ekamp_asama1", "ekamp_asama14", "gorevler_yildizgerekli",
                            "gorevler_gorev2aciklama", "yukseltmeler_gelistir", "atolye_baslik", "market_al",
                            "market_aciklama_yakitbidonu2", "madalyalar_panelmetin2"})
        EXPECT_TRUE(hasCyrillic(t.text(3, key))) << key;
}

TEST(StringTableFiles, TheShareTextNamesTheGameInEveryLanguage) {
    Harness h(notStarted());
    for (int language = 1; language <= 3; ++language)
        EXPECT_NE(h.game.strings().text(language, "bolumsonu_paylas_1").find("Korvane"), std::string::npos)
            << language;
}

TEST(StartUpMessages, ComeInTheLanguageOfTheSettings) {
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        test::HarnessOptions o = normalStart();
        // The start is held back so that the language can be written after the normal settings and
        // before they are used.
        o.start = false;
        Harness h(o);
        h.writeIni(kSettingsFileName, "ayarlar", "Dil", std::to_string(language));
        const StringTables& t = h.game.strings();

        // The network is away only during the start, which gives the first message. Once it is
        // back, the loader can go on to the profile room.
        h.platform.device.setNetwork(false);
        h.start();
        h.platform.device.setNetwork(true);
        ASSERT_EQ(h.platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(h.platform.dialogs.messages[0], drawnText(t.text(language, "yukleyici_aguyarisi")));

        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(12);
        requestRoom(h.world(), room::Rm_Gorevler);
        // Two frames leave the fade still running, so the loss falls in the middle of a room
        // change.
        h.frames(2);
        h.platform.device.setNetwork(false);
        h.frames(1);
        // At least two, because the loader adds its own warning once the game is back in its room,
        // as the last test here shows. Only the second message is of interest.
        ASSERT_GE(h.platform.dialogs.messages.size(), 2u);
        EXPECT_EQ(h.platform.dialogs.messages[1], drawnText(t.text(language, "yukleyici_agkaybedildi")));
    }
}

TEST(SoundControllerSwitches, AreReadByTheControllerItselfOnAFirstRun) {
    // A settings file without the marker: the loader leaves before it reads the switches.
    Harness h(notStarted());
    h.writeIni(kSettingsFileName, "ayarlar", "Muzik", "kapali");
    h.writeIni(kSettingsFileName, "ayarlar", "Ses", "acik");
    h.start();
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    EXPECT_EQ(h.globals().num("ayarlar_muzik"), 0);
    EXPECT_EQ(h.globals().num("ayarlar_ses"), 1);

    // Sound 12 is music and must stay silent with Muzik off, while 5 comes under the other switch
    // and plays. The five frames show that the first request is not merely delayed.
    requestSound(h.world(), 12);
    h.frames(5);
    EXPECT_TRUE(h.platform.audio.played.empty());
    EXPECT_EQ(soundController(h)->ver, 1);
    requestSound(h.world(), 5);
    h.frames(1);
    EXPECT_EQ(playedNumbers(h), std::vector<int>{5});
}

TEST(SoundControllerSwitches, MusicSwitchedOffAndOnDoesNotComeBackByItself) {
    Harness h(normalStart());
    h.frames(1);
    h.platform.audio.played.clear();
    requestSound(h.world(), 12);
    h.frames(1);
    ASSERT_EQ(playedNumbers(h), std::vector<int>{12});

    // What the music switch does: write the file, stop all sound when off, ask for a re-read.
    for (const char* music : {"kapali", "acik"}) {
        h.writeIni(kSettingsFileName, "ayarlar", "Muzik", music);
        if (std::string(music) == "kapali") h.platform.audio.stopAll();
        rereadSoundSwitches(h.world());
        h.frames(5);
    }
    EXPECT_EQ(h.globals().num("ayarlar_muzik"), 1);
    EXPECT_EQ(playedNumbers(h), std::vector<int>{12});
    requestSound(h.world(), 18); // only a new request starts music again
    h.frames(1);
    EXPECT_EQ(playedNumbers(h), (std::vector<int>{12, 18}));
    EXPECT_TRUE(h.platform.audio.played.back().loop);
}

// The end of the training camp: it writes the marker and asks the fader for the loader room.
void leaveTheTrainingCamp(Harness& h) {
    // The marker has to be written before the loader runs, or it would take the next pass for
    // another first run.
    h.writeIni(kSettingsFileName, "Sistem", "ilkgiris", "yapildi");
    requestRoom(h.world(), room::SRm_Loading);
}

TEST(TrainingCampExit, TheNextPassThroughTheLoaderIsANormalStart) {
    // With the default options there is no marker, so the game starts as a first run and goes to
    // the training camp.
    Harness h;
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    EXPECT_EQ(h.count("Obj_odakontrol"), 1);
    EXPECT_EQ(h.count("Obj_Seskontrol"), 1);
    // Kept to show at the end that the normal start leaves the saved progress exactly as the first
    // run made it.
    const std::string progress = h.progressText();
    EXPECT_FALSE(h.world().calendar().utc());

    leaveTheTrainingCamp(h);
    h.frames(12);
    ASSERT_EQ(h.room(), room::SRm_Loading);
    EXPECT_TRUE(h.world().calendar().utc());
    // These totals cover both passes, so a start-up service that the first run had used as well
    // would show up here as a second call.
    EXPECT_EQ(h.platform.ads.requests, std::vector<std::string>{"init:korvane-interstitial"});
    EXPECT_EQ(h.platform.audio.stopAllCount, 1);
    EXPECT_EQ(h.platform.games.logins, 1);

    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 100));
    EXPECT_EQ(h.globals().str("nickname"), "Komutan");
    EXPECT_EQ(h.progressText(), progress);
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Dil"), "2");
    EXPECT_EQ(h.platform.notifications.scheduled.size(), 1u);
    EXPECT_EQ(h.count("Obj_odakontrol"), 1);
    EXPECT_EQ(h.count("Obj_Seskontrol"), 1);
}

TEST(TrainingCampExit, ANetworkLostOnTheWayWarnsAndEndsInTheLoaderRoom) {
    Harness h;
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Egitimkampi, 10));
    leaveTheTrainingCamp(h);
    h.frames(3);
    h.platform.device.setNetwork(false);
    h.frames(1);
    // The fader does not finish its fade at the usual pace: the loader room is reached on the very
    // frame of the loss.
    EXPECT_EQ(h.room(), room::SRm_Loading);
    // The order matters: the warning about the lost network comes first, then the loader's own for
    // starting without one.
    const std::vector<std::string> warnings = {h.game.strings().text(2, "yukleyici_agkaybedildi"),
                                               h.game.strings().text(2, "yukleyici_aguyarisi")};
    EXPECT_EQ(h.platform.dialogs.messages, warnings);
    h.frames(20);
    EXPECT_EQ(h.room(), room::SRm_Loading);

    h.platform.device.setNetwork(true);
    // The loader goes on by itself when the network returns, with no new start, and no second
    // fader is left behind.
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 100));
    EXPECT_EQ(h.count("Obj_odakontrol"), 1);
}

} // namespace
} // namespace kv
