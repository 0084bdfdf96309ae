// The level loader room, end to end on the headless backend: what its screen shows, the battle
// switches copied from the settings file, the battle items taken from the progress file (once per
// pass, nothing written when nothing is owned), the sound and ad requests, and the request for the
// map room from the 100th step on.
#include "battle/level_loader.h"
#include "core/fader.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

// An empty room standing in for the level's map.
constexpr int kMapRoom = 90;

const char* const kItemKeys[] = {"Ngm", "Nch", "Ltk", "Mshir", "Bidy"};
const char* const kItemFlags[] = {"esya_miknatis", "esya_sanscekici", "esya_kontak", "esya_celikyelek",
                                  "esya_yakitbidonu"};

class LevelLoader : public ::testing::Test {
  protected:
    LevelLoader() : h(test::normalStart()) {
        RoomDef map;
        map.number = kMapRoom;
        map.name = "Rm_Test_Harita";
        h.game.rooms().add(map);
        h.globals()["istenilenharita"] = kMapRoom;
        h.globals()["gidilengorev"] = 1;
        h.globals()["gidilenbolum"] = 5;
    }

    // Into the loader room, as the fader would: the loader has been created and has not stepped.
    void enterLoader() {
        h.world().gotoRoom(room::Rm_Bolumyukleyici);
        h.frames(1);
        ASSERT_EQ(h.room(), room::Rm_Bolumyukleyici);
    }
    // A whole pass: the loader and the fade into the map room.
    void passThroughLoader() {
        enterLoader();
        ASSERT_TRUE(h.framesUntilRoom(kMapRoom, 200));
    }
    Obj_odakontrol* fader() { return dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol")); }
    std::vector<int> itemFlags() {
        std::vector<int> flags;
        for (const char* f : kItemFlags) flags.push_back(h.globals()[f].integer());
        return flags;
    }
    std::string savedItem(const std::string& key) {
        const std::string stored = h.readIni(kProgressFileName, "Glosels", key);
        if (!h.iniHas(kProgressFileName, "Glosels", key)) return "(missing)";
        std::optional<double> n = decodeNumber(stored);
        return n ? numberText(*n) : stored;
    }

    Harness h;
};

TEST_F(LevelLoader, ShowsLoadingAndTheMissionAndLevelInTheCurrentLanguage) {
    struct Case {
        const char* dil;
        const char* title;
        const char* caption;
    };
    for (const Case& c :
         {Case{"2", "LOADING", "MISSION: 1 SECTION: 5"}, Case{"1", "YÜKLENİYOR", "GÖREV: 1 BÖLÜM: 5"}}) {
        h.globals()["mevcutdil"] = c.dil;
        h.setDrawing(true);
        enterLoader();
        h.frames(1);
        const auto* title = h.canvas.findText(c.title);
        const auto* caption = h.canvas.findText(c.caption);
        ASSERT_NE(title, nullptr) << c.title;
        ASSERT_NE(caption, nullptr) << c.caption;
        EXPECT_EQ(caption->text, c.caption);
        for (const auto* text : {title, caption}) {
            EXPECT_EQ(text->name, "Fnt_menu_baslik");
            EXPECT_EQ(text->color, colors::label);
        }
        EXPECT_DOUBLE_EQ(title->y, 420);
        EXPECT_DOUBLE_EQ(caption->y, 560);
        for (const char* picture : {"Sr_bolumyukleyici_arkaplan", "Sr_bolumyukleyici_baslik",
                                    "Sr_bolumyukleyici_gost", "Sr_nukleyici"})
            EXPECT_NE(h.canvas.findSprite(picture), nullptr) << picture;
        // The loader's picture turns a frame a step.
        const double frame = h.canvas.findSprite("Sr_nukleyici")->frame;
        h.frames(1);
        EXPECT_DOUBLE_EQ(h.canvas.findSprite("Sr_nukleyici")->frame, frame + 1);
    }
}

TEST_F(LevelLoader, StopsTheMenuSoundAsksForTheLoadingTuneAndLoadsAnInterstitial) {
    h.frames(2);
    h.platform.audio.log.clear();
    h.platform.audio.played.clear();
    h.platform.ads.requests.clear();
    enterLoader();
    EXPECT_EQ(h.platform.audio.log, std::vector<std::string>{"stopAll"});
    EXPECT_EQ(h.platform.ads.requests, std::vector<std::string>{"load"});
    h.frames(1);
    ASSERT_EQ(h.platform.audio.played.size(), 1u);
    EXPECT_EQ(h.platform.audio.played[0].sound, 14);
}

TEST_F(LevelLoader, CopiesTheBattleSwitchesWithTheirDefaultsAndOffForOddValues) {
    const std::vector<std::string> keys = {"Oyun_dusmancanbari", "Oyun_konsol", "Performans_gorselefektler",
                                           "Oyun_otodalga"};
    const std::vector<std::string> globals = {"ayarlar_oyun_dusmancanbari", "ayarlar_oyun_konsol",
                                              "ayarlar_performans_gorselefektler", "ayarlar_otodalga"};
    struct Case {
        std::vector<const char*> values; // nullptr: the key is missing
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{nullptr, nullptr, nullptr, nullptr}, {1, 1, 1, 0}},
        {{"acik", "kapali", "kapali", "acik"}, {1, 0, 0, 1}},
        {{"ACIK", "1", "", "on"}, {0, 0, 0, 0}},
        {{"kapali", "acik", "yes", "kapali"}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        Harness fresh(test::normalStart());
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (c.values[i]) fresh.writeIni(kSettingsFileName, "ayarlar", keys[i], c.values[i]);
        for (const std::string& g : globals) fresh.globals()[g] = 7; // left from another battle
        fresh.world().gotoRoom(room::Rm_Bolumyukleyici);
        fresh.frames(1);
        std::vector<int> got;
        for (const std::string& g : globals) got.push_back(fresh.globals()[g].integer());
        EXPECT_EQ(got, c.expected) << c.values[0] << " " << c.values[1];
    }
}

TEST_F(LevelLoader, WithNoItemsOwnedEveryFlagIsOffAndTheProgressFileIsNotWritten) {
    for (const char* f : kItemFlags) h.globals()[f] = 1; // left from the battle before
    h.globals()["manyetikaltin"] = 75;
    ASSERT_EQ(h.progressText(), "");
    passThroughLoader();
    EXPECT_EQ(itemFlags(), std::vector<int>(5, 0));
    EXPECT_EQ(h.globals()["manyetikaltin"].integer(), 75);
    EXPECT_EQ(h.progressText(), "") << "no progress file was made";
}

TEST_F(LevelLoader, EachPassTakesOneBattleOfEveryOwnedItem) {
    h.writeIni(kProgressFileName, "Glosels", "Ngm", encodeNumber(2));
    h.writeIni(kProgressFileName, "Glosels", "Nch", encodeNumber(1));
    h.writeIni(kProgressFileName, "Glosels", "Mshir", encodeNumber(3));
    h.writeIni(kProgressFileName, "Glosels", "Bidy", "not a number");
    h.writeIni(kProgressFileName, "Kullanici", "Nukleermetal", encodeNumber(40));
    h.globals()["manyetikaltin"] = 75;

    passThroughLoader();
    EXPECT_EQ(itemFlags(), (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(h.globals()["manyetikaltin"].integer(), 0) << "the magnet's count starts afresh";
    std::map<std::string, std::string> first;
    for (const char* key : kItemKeys) first[key] = savedItem(key);
    EXPECT_EQ(
        first,
        (std::map<std::string, std::string>{
            {"Ngm", "1"}, {"Nch", "0"}, {"Ltk", "(missing)"}, {"Mshir", "2"}, {"Bidy", "not a number"}}));

    // A replay: the lucky charm's last battle is spent, so its flag is off this time.
    passThroughLoader();
    EXPECT_EQ(itemFlags(), (std::vector<int>{1, 0, 0, 1, 0}));
    std::map<std::string, std::string> second;
    for (const char* key : kItemKeys) second[key] = savedItem(key);
    EXPECT_EQ(
        second,
        (std::map<std::string, std::string>{
            {"Ngm", "0"}, {"Nch", "0"}, {"Ltk", "(missing)"}, {"Mshir", "1"}, {"Bidy", "not a number"}}));
    EXPECT_EQ(decodeNumber(h.readIni(kProgressFileName, "Kullanici", "Nukleermetal")), 40.0);
}

// A game killed while the loader takes the items finds every item as it was, or every one taken.
TEST_F(LevelLoader, TheItemsOfAPassAreTakenInOneReplacementOfTheProgressFile) {
    const auto ownThreeItems = [&] {
        h.writeIni(kProgressFileName, "Glosels", "Ngm", encodeNumber(2));
        h.writeIni(kProgressFileName, "Glosels", "Nch", encodeNumber(1));
        h.writeIni(kProgressFileName, "Glosels", "Mshir", encodeNumber(3));
        return h.progressText();
    };
    const std::string before = ownThreeItems();
    enterLoader();
    const std::string after = h.progressText();
    ASSERT_NE(after, before);

    for (int killedAt = 1; killedAt <= 3; ++killedAt) {
        ASSERT_EQ(ownThreeItems(), before);
        test::FailingStore store(h.platform.files, killedAt, test::FailingStore::Kill);
        h.world().services().files = &store;
        enterLoader();
        h.world().services().files = &h.platform.files;
        const std::string left = h.progressText();
        EXPECT_TRUE(left == before || left == after) << "killed at write " << killedAt << ":\n" << left;
    }
}

// A damaged file's fractional count offers the item once and is spent to 0, never below.
TEST_F(LevelLoader, AFractionalCountIsSpentToZero) {
    h.writeIni(kProgressFileName, "Glosels", "Ltk", encodeNumber(0.5));
    passThroughLoader();
    EXPECT_EQ(itemFlags(), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(savedItem("Ltk"), "0");
}

TEST_F(LevelLoader, AsksForTheMapRoomFromTheHundredthStepAndTheRoomChangesOnce) {
    enterLoader();
    auto* loader = dynamic_cast<Obj_Nukleyici*>(h.instance("Obj_Nukleyici"));
    ASSERT_NE(loader, nullptr);
    h.frames(99);
    EXPECT_EQ(loader->yuklemeyuzdesi, 99);
    EXPECT_EQ(fader()->gec, 0);
    h.frames(1);
    EXPECT_EQ(fader()->gec, 1);
    EXPECT_EQ(fader()->istenilenoda.integer(), kMapRoom);

    // The loader asks again on every step of the fade; the fader changes the room once.
    std::vector<int> rooms;
    for (int i = 0; i < 60; ++i) {
        h.frames(1);
        if (rooms.empty() || rooms.back() != h.room()) rooms.push_back(h.room());
    }
    EXPECT_EQ(rooms, (std::vector<int>{room::Rm_Bolumyukleyici, kMapRoom}));
    EXPECT_EQ(fader()->gec, 0) << "the fade is over";
}

} // namespace
} // namespace kv
