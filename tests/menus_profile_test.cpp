// The profile on the main menu: the board's four panels and their tabs (the message centre first,
// the inventory read again on every frame while it is chosen, the statistics lines), the player
// card's bar, figures and rank titles from the progress file on disk, a damaged file, the
// leaderboards button and its games-service calls, and screenshots of every panel in three
// languages.
#include "core/rooms.h"
#include "core/save.h"
#include "menus/profile.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

const char* const kTabs[] = {"Obj_B_mesajmerkezi", "Obj_B_envanter", "Obj_B_gunlukbonus",
                             "Obj_B_istatistikler"};

// A normal start in a language, with the given progress keys written before it, through the loader
// to the main menu and past the fader's clearing; drawing recorded.
struct Profile {
    struct Key {
        const char* section;
        const char* key;
        std::string value; // as stored
    };
    explicit Profile(const std::vector<Key>& keys = {}, int language = 2) : h(startLater()) {
        h.writeIni(kSettingsFileName, "ayarlar", "Dil", std::to_string(language));
        for (const Key& k : keys) h.writeIni(kProgressFileName, k.section, k.key, k.value);
        h.start();
        h.setDrawing(true);
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20);
    }
    void choose(int tab) {
        ASSERT_TRUE(h.tapInstance(kTabs[tab]));
        h.frames(1);
    }
    // The text drawn exactly so in the last frame.
    bool drawn(const std::string& text) const {
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == text) return true;
        return false;
    }
    static test::HarnessOptions startLater() {
        test::HarnessOptions o = test::normalStart();
        o.start = false;
        return o;
    }
    Obj_P_profil& board() { return *static_cast<Obj_P_profil*>(h.instance("Obj_P_profil")); }
    Obj_P_profil2& card() { return *static_cast<Obj_P_profil2*>(h.instance("Obj_P_profil2")); }
    test::Harness h;
};

Profile::Key number(const char* section, const char* key, double value) {
    return {section, key, encodeNumber(value)};
}

TEST(ProfileBoard, ShowsTheMessageCentreFirstAndTheTabsChooseEveryPanelAgain) {
    Profile p;
    EXPECT_EQ(p.board().panel_mesajlar, 1);
    EXPECT_TRUE(p.drawn("MESSAGE CENTER"));
    EXPECT_NE(p.h.canvas.findText("Welcome to headquarters, Commander!"), nullptr);
    EXPECT_NE(p.h.canvas.findText("New missions are on the way, stay tuned!"), nullptr);
    EXPECT_EQ(p.h.count("Obj_B_bonusual"), 0) << "the claim button waits for its panel";

    struct Case {
        int tab;
        const char* title;
        const char* line; // the line under the title, or none
    };
    for (const Case& c :
         {Case{1, "INVENTORY", "Items you have"}, Case{2, "DAILY BONUS", "Win awards by approving every day"},
          Case{3, "Stats", nullptr}, Case{0, "MESSAGE CENTER", nullptr}, Case{0, "MESSAGE CENTER", nullptr},
          Case{2, "DAILY BONUS", nullptr}}) {
        SCOPED_TRACE(c.title);
        p.choose(c.tab);
        EXPECT_TRUE(p.drawn(c.title));
        for (const char* other : {"INVENTORY", "DAILY BONUS", "Stats", "MESSAGE CENTER"}) {
            if (std::string(other) != c.title) {
                EXPECT_FALSE(p.drawn(other)) << "one panel at a time";
            }
        }
        if (c.line) {
            EXPECT_TRUE(p.drawn(c.line));
        }
        EXPECT_EQ(p.h.count("Obj_B_bonusual"), c.tab == 2 ? 1 : 0);
        EXPECT_EQ(p.board().panel_mesajlar + p.board().panel_envanter + p.board().panel_gunlukbonus +
                      p.board().panel_istatistikler,
                  1);
    }
}

// While the inventory is chosen the metal and the powers are read from the file on every frame.
TEST(ProfileBoard, TheInventoryShowsTheSavedMetalAndPowersAndReadsThemAgainEveryFrame) {
    Profile p({number("Kullanici", "NSteel", 340), number("vovins", "vovin1", 7),
               number("vovins", "vovin1win", 4), number("vovins", "vovin2", 12),
               number("vovins", "vovin2win", 12), number("vovins", "vovin3win", 6)});
    p.choose(1);
    for (const char* figure : {"340", "7", "12", "0"}) EXPECT_TRUE(p.drawn(figure)) << figure;
    // Each power's picture for its saved level: the special unit's 4th, the lightning's 12th, the missile's
    // last (level 6 shows level 5's).
    for (const char* picture : {"Spr_Nukleermetal", "Sr_ozelbirim_9", "Sr_simsek_15", "Sr_nukleeratak_5"})
        EXPECT_NE(p.h.canvas.findSprite(picture), nullptr) << picture;

    p.h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(355));
    p.h.writeIni(kProgressFileName, "vovins", "vovin3", encodeNumber(2));
    p.h.frames(1);
    EXPECT_EQ(p.h.globals().str("nukleermetal"), "355");
    EXPECT_TRUE(p.drawn("355"));
    EXPECT_TRUE(p.drawn("2"));

    p.choose(0);
    p.h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(1));
    p.h.frames(3);
    EXPECT_EQ(p.h.globals().str("nukleermetal"), "355") << "read only while the inventory is chosen";
}

TEST(ProfileBoard, TheStatisticsShowEachCounterAfterItsRunOfBlanksAndNothingForAMissingOne) {
    Profile p({number("Mzitats", "mzi-ehgd", 1250), number("Mzitats", "mzi-kogs", 36),
               number("Mzitats", "mzi-ta", 98765), number("Mzitats", "mzi-ky", 0),
               number("Mzitats", "mzi-os", 42), number("Mzitats", "mzi-mangoal", 77)});
    p.choose(3);
    for (const char* line : {"Number of enemies rendered ineffective:   1250",
                             "Total ammunition used:     ", "Total number of unique power used:     36",
                             "Total gold collected:         98765", "Total earned stars:        0",
                             "Total number of games played:       42"})
        EXPECT_TRUE(p.drawn(line)) << line;
    EXPECT_EQ(p.h.canvas.findText("77"), nullptr) << "the magnet's gold is the medals' counter";
    // Left-aligned, one under the other, from 310 px left of the board.
    const Instance& board = p.board();
    double lastY = 0;
    for (const headless::DrawCall& c : p.h.canvas.calls) {
        if (c.type != headless::DrawType::Text || c.text.find(':') == std::string::npos) continue;
        if (c.text.rfind("Total", 0) != 0 && c.text.rfind("Number", 0) != 0) continue;
        EXPECT_DOUBLE_EQ(c.box.x1, board.x - 310) << c.text;
        EXPECT_GT(c.y, lastY) << c.text;
        lastY = c.y;
    }
}

// ---- the player card ----

TEST(PlayerCard, TheBarFillsFromEmptyAtTheSavedSpeedAndStopsAtTheFirstStepNotBelowTheShare) {
    struct Case {
        double speed;
        int frames;
        double stops;
    };
    for (const Case& c : {Case{1, 50, 50}, Case{1.3, 39, 50.7}}) {
        SCOPED_TRACE(c.speed);
        Profile p({number("Kullanici", "agrar", 1), number("Kullanici", "lollucal1", 50),
                   number("Kullanici", "lollucal2", 100), number("Kullanici", "lollubarspd", c.speed)});
        p.h.world().gotoRoom(room::Rm_Profil);
        p.h.frames(1); // the room starts anew at its end
        EXPECT_DOUBLE_EQ(p.card().deger_sekil, 0);
        p.h.frames(c.frames - 1);
        EXPECT_LT(p.card().deger_sekil, 50);
        p.h.frames(1);
        EXPECT_NEAR(p.card().deger_sekil, c.stops, 1e-9);
        p.h.frames(30);
        EXPECT_NEAR(p.card().deger_sekil, c.stops, 1e-9);
        EXPECT_DOUBLE_EQ(p.card().deger_gosterge, 50);
        const headless::DrawCall* fill = nullptr;
        for (const headless::DrawCall& d : p.h.canvas.calls)
            if (d.type == headless::DrawType::FillRect && d.color == (Color{55, 72, 69})) fill = &d;
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->x2 - fill->x, 660 * c.stops / 100, 1e-6) << "the bar is 660 px wide";
    }
}

TEST(PlayerCard, ShowsTheExperienceTheLevelWhatIsLeftTheRankAndTheNickname) {
    Profile p({number("Kullanici", "agrar", 1), number("Kullanici", "lollucal1", 10),
               number("Kullanici", "lollucal2", 100)});
    for (const char* text : {"Xp: 10/100", "Level: 1", "Left xp: 90", "Rank: New", "Komutan"})
        EXPECT_TRUE(p.drawn(text)) << text;
    EXPECT_NE(p.h.canvas.findSprite("S_xp"), nullptr);
}

TEST(PlayerCard, TheRankTitleFollowsTheLevel) {
    Profile p;
    struct Case {
        double level;
        const char* title;
    };
    const Case cases[] = {{1, "New"},        {2, "Novice"},         {3, "Accustomed"},     {6, "Accustomed"},
                          {7, "Pioneer"},    {10, "Pioneer"},       {11, "Solider"},       {12, "Solider"},
                          {13, "Corporal"},  {15, "Corporal"},      {16, "Captain"},       {21, "Majot"},
                          {26, "Commander"}, {31, "Top Commender"}, {40, "Top Commender"}, {41, "Leader"},
                          {55, "Leader"},    {56, "Top Leader"},    {61, "President"},     {66, "Warrior"},
                          {70, "Warrior"},   {71, "Hero"},          {250, "Hero"}};
    World& w = p.h.world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        p.h.writeIni(kProgressFileName, "Kullanici", "agrar", encodeNumber(c.level));
        w.recreateEach(w.kinds().byName("Obj_P_profil2"));
        p.h.frames(1);
        EXPECT_TRUE(p.drawn(std::string("Rank: ") + c.title));
        EXPECT_TRUE(p.drawn("Level: " + numberText(c.level)));
    }
}

// The game never writes a level below 1, a need of 0 or a speed of 0; a damaged file shows the first
// rank, a bar that fills up for a need of nothing and nothing below nothing left, and a bar without
// speed stands at once where it would stop.
TEST(PlayerCard, ADamagedFileShowsSensibleFigures) {
    struct Case {
        std::vector<Profile::Key> keys;
        std::vector<const char*> shown;
        double target;
        double fill; // after the first frames
    };
    const Case cases[] = {
        {{number("Kullanici", "agrar", -3)}, {"Level: -3", "Rank: New", "Xp: 0/100", "Left xp: 100"}, 0, 0},
        {{number("Kullanici", "lollucal1", 10), number("Kullanici", "lollucal2", 0)},
         {"Xp: 10/0", "Left xp: 0"},
         100,
         20},
        {{number("Kullanici", "lollucal1", 30), number("Kullanici", "lollubarspd", 0)},
         {"Xp: 30/100"},
         30,
         30},
        {{{"Kullanici", "agrar", "junk!"}, {"Kullanici", "lollucal2", "???"}},
         {"Level: 0", "Xp: 0/100"},
         0,
         0},
    };
    for (const Case& c : cases) {
        Profile p(c.keys); // 20 frames on the main menu
        for (const char* text : c.shown) EXPECT_TRUE(p.drawn(text)) << text;
        EXPECT_DOUBLE_EQ(p.card().deger_gosterge, c.target);
        EXPECT_DOUBLE_EQ(p.card().deger_sekil, c.fill);
    }
}

// ---- leaderboards ----

TEST(LeaderboardsButton, LogsInWhenNeededAndOpensTheEndlessEnemiesBoardsFirstHundred) {
    for (bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        Profile p;
        auto& games = p.h.platform.games;
        games.setLoggedIn(loggedIn);
        const int logins = games.logins;
        ASSERT_TRUE(p.h.tapInstance("Obj_B_liderler"));
        EXPECT_EQ(games.logins, logins + (loggedIn ? 0 : 1));
        ASSERT_EQ(games.boards.size(), 1u);
        EXPECT_EQ(games.boards[0].board, p.h.game.config().get("Lider_Sonsuzluk_Dusman"));
        EXPECT_EQ(games.boards[0].count, 100);
        EXPECT_EQ(games.showBoardsCount, 1);
        p.h.frames(60);
        EXPECT_EQ(p.h.room(), room::Rm_Profil);
    }
}

// ---- touch ----

TEST(ProfileControls, EveryControlIsAtLeastAHundredPixelsEachWay) {
    Profile p;
    p.choose(2);
    for (const char* kind : {"Obj_B_mesajmerkezi", "Obj_B_envanter", "Obj_B_gunlukbonus",
                             "Obj_B_istatistikler", "Obj_B_bonusual", "Obj_B_liderler", "Obj_B_madalyalar"}) {
        const Instance* control = p.h.instance(kind);
        ASSERT_NE(control, nullptr) << kind;
        const Box box = p.h.world().boundingBox(*control);
        EXPECT_GE(box.x2 - box.x1, 100) << kind;
        EXPECT_GE(box.y2 - box.y1, 100) << kind;
    }
}

// ---- screenshots ----

TEST(ProfileScreens, EveryPanelInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        const std::string tag = language == 1 ? "tr" : language == 2 ? "en" : "ru";
        Profile p({number("Kullanici", "NSteel", 1250), number("vovins", "vovin1", 5),
                   number("vovins", "vovin1win", 3), number("Kullanici", "agrar", 31),
                   number("Kullanici", "lollucal1", 12800), number("Kullanici", "lollucal2", 25600),
                   number("Mzitats", "mzi-ehgd", 48211), number("Mzitats", "mzi-os", 380)},
                  language);
        const char* const panels[] = {"messages", "inventory", "daily_bonus", "statistics"};
        for (int tab = 0; tab < 4; ++tab) {
            p.choose(tab);
            p.h.frames(60);
            const std::string path = test::saveScreenshot(p.h.world(), p.h.game.options().assetsDir,
                                                          std::string("profile_") + panels[tab] + "_" + tag);
            ASSERT_FALSE(path.empty());
            const test::Picture picture(path);
            ASSERT_TRUE(picture.loaded());
            EXPECT_GT(picture.distinctColours(), 200u) << path;
            // The board's face is light steel, so its dark texts read.
            EXPECT_GT(picture.meanBrightness(150, 700, 900, 830), 450) << path;
        }
    }
}

} // namespace
} // namespace kv
