// The daily bonus: visits to the main menu on chosen UTC dates played as scripts of the driver (its
// `clock` command), with the progress file read back after each run; the claim button's texts and
// the tab's mark by touch; one claim as one replacement of the progress file (and a refused one
// giving nothing); the interstitial and the rebuilt balance tables of every claim; a damaged file.
#include "core/game.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/calendar.h"
#include "engine/ini.h"
#include "menus/daily_bonus.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/script_run.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// ---- visits played as scripts ----

// The game started on the main menu; each visit sets the clock (a UTC time, and optionally the
// local zone's offset), enters the main menu anew, chooses the daily bonus, taps the claim button
// when asked, looks at the inventory and dumps the state as visitN.json.
struct Visits {
    Visits() {
        run.markFirstRunDone();
        std::ofstream(run.data() + "/" + kProgressFileName)
            << "[Kullanici]\nNSteel=" << encodeNumber(50) << "\n";
    }
    void visit(const std::string& clock, bool claim = true) {
        script += "clock " + clock + "\n";
        script += visits == 0 ? "wait 300\n" : "goto 2\nwait 40\n";
        script += "tap-instance Obj_B_gunlukbonus\nwait 2\n";
        if (claim) script += "tap-instance Obj_B_bonusual\nwait 2\n";
        script += "screenshot @visit" + std::to_string(visits) + ".png\n";
        script += "tap-instance Obj_B_envanter\nwait 2\n";
        script += "dump @visit" + std::to_string(visits) + ".json\n";
        ++visits;
    }
    // Plays the visits added since the last play; the data directory stays for the next.
    void play() {
        ASSERT_EQ(run.run(script), 0) << run.err;
        script.clear();
    }
    test::Json dump(int visit) const { return run.dump("visit" + std::to_string(visit) + ".json"); }
    std::string metalAfter(int visit) const { return dump(visit)["globals"]["nukleermetal"].string(); }
    int interstitialsShown(int visit) const {
        const test::Json state = dump(visit);
        int shown = 0;
        for (const test::Json& request : state["ads"].array()) shown += request.string() == "show";
        return shown;
    }
    // Whether the claim button looked taken (its grey plate, not the amber one) in the visit's screenshot.
    bool lookedTaken(int visit) const {
        const test::Picture shot(run.path("visit" + std::to_string(visit) + ".png"));
        EXPECT_TRUE(shot.loaded());
        const test::Rgb face = shot.at(770 - 70, 595 + 55); // the button's face, left of its middle
        return face.r - face.b < 40;
    }
    std::string key(const char* name) const {
        std::string text;
        std::ifstream in(run.data() + "/" + kProgressFileName);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return IniDocument::parse(text).get("Kullanici", name, "(missing)");
    }
    std::string metalSaved() const {
        const auto value = decodeNumber(key("NSteel"));
        return value ? numberText(*value) : "(not a number)";
    }

    test::ScriptRun run;
    std::string script;
    int visits = 0;
};

TEST(DailyBonus, ClaimsOnSuccessiveUtcDaysGiveTenFifteenAndTwentyFiveAndTheFourthStartsANewCycle) {
    Visits v;
    v.visit("2027-03-01T09:00:00Z");
    v.visit("2027-03-02T18:30:00Z");
    v.visit("2027-03-03T00:00:05Z");
    v.play();
    EXPECT_EQ(v.metalAfter(0), "60");
    EXPECT_EQ(v.metalAfter(1), "75");
    EXPECT_EQ(v.metalAfter(2), "100");
    EXPECT_EQ(v.interstitialsShown(2), 3) << "one interstitial a claim";
    EXPECT_EQ(v.key("bunopow_bc"), "1/3/2027") << "the cycle began with the first claim";
    EXPECT_EQ(v.key("bunopow_sy"), "0");
    EXPECT_EQ(v.key("bunopow_kg"), "3");

    v.visit("2027-03-04T12:00:00Z");
    v.play();
    EXPECT_EQ(v.metalAfter(3), "110");
    EXPECT_EQ(v.metalSaved(), "110");
    EXPECT_EQ(v.key("bunopow_bc"), "4/3/2027") << "a new cycle, a new start date";
    EXPECT_EQ(v.key("bunopow_sy"), "1");
    EXPECT_EQ(v.key("bunopow_kg"), "4");
    EXPECT_EQ(v.key("bunopow_sa"), std::to_string(Calendar::dayNumber(Calendar::fromCivil(2027, 3, 4))));
}

TEST(DailyBonus, AVisitTwoDaysAfterAClaimStartsANewRunButKeepsTheStep) {
    Visits v;
    v.visit("2027-03-01T09:00:00Z");
    v.visit("2027-03-03T09:00:00Z", false);
    v.play();
    EXPECT_EQ(v.key("bunopow_kg"), "0");
    EXPECT_EQ(v.key("bunopow_bc"), "0");
    EXPECT_EQ(v.key("bunopow_sa"), "0");
    EXPECT_EQ(v.key("bunopow_sy"), "1") << "the step goes on where it stood";
    EXPECT_FALSE(v.lookedTaken(1));

    v.visit("2027-03-03T10:00:00Z");
    v.play();
    EXPECT_EQ(v.metalAfter(2), "75") << "the second step's reward";
    EXPECT_EQ(v.key("bunopow_kg"), "1");
    EXPECT_EQ(v.key("bunopow_bc"), "0") << "no start date until a claim at the first step";
    EXPECT_EQ(v.key("bunopow_sy"), "2");
}

// A second visit on the same UTC day finds the prize taken, however late and whatever the local date.
TEST(DailyBonus, TheDayTurnsAtMidnightUtcNotAtLocalMidnight) {
    Visits v;
    v.visit("2027-03-01T22:30:00Z +03:00"); // 01:30 on the 2nd in the local zone
    v.visit("2027-03-01T23:59:30Z +03:00");
    v.visit("2027-03-02T00:00:10Z -05:00"); // still the 1st in this local zone
    v.play();
    EXPECT_EQ(v.metalAfter(0), "60");
    EXPECT_TRUE(v.lookedTaken(0));
    EXPECT_EQ(v.metalAfter(1), "60") << "a tap on the taken prize gives nothing";
    EXPECT_EQ(v.interstitialsShown(1), 1);
    EXPECT_TRUE(v.lookedTaken(1));
    EXPECT_EQ(v.metalAfter(2), "75");
    EXPECT_EQ(v.key("bunopow_kg"), "2");
    EXPECT_EQ(v.key("bunopow_bc"), "1/3/2027");
}

// A clock set back is no new day: nothing more until the day of the last claim has passed.
TEST(DailyBonus, AClockSetBackGivesNoExtraClaim) {
    Visits v;
    v.visit("2027-03-02T09:00:00Z");
    v.visit("2027-03-01T09:00:00Z");
    v.visit("2027-03-02T20:00:00Z");
    v.visit("2027-03-03T09:00:00Z");
    v.play();
    EXPECT_EQ(v.metalAfter(0), "60");
    EXPECT_TRUE(v.lookedTaken(1));
    EXPECT_EQ(v.metalAfter(1), "60");
    EXPECT_EQ(v.metalAfter(2), "60");
    EXPECT_EQ(v.metalAfter(3), "75") << "the next day goes on with the run";
    EXPECT_EQ(v.key("bunopow_kg"), "2");
    EXPECT_EQ(v.metalSaved(), "75");
}

// ---- the button and the tab on the screen ----

struct BonusPanel {
    explicit BonusPanel(std::int64_t clock = 1803891600 /* 2027-03-01T09:00:00Z */) : h(test::normalStart()) {
        h.platform.clock.set(clock);
        h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(50));
        for (const char* key : {"bunopow_bc", "bunopow_sy", "bunopow_kg", "bunopow_sa"})
            h.writeIni(kProgressFileName, "Kullanici", key, "0"); // as the first run seeds them
    }
    void enter() {
        h.setDrawing(true);
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20);
    }
    void choose() {
        ASSERT_TRUE(h.tapInstance("Obj_B_gunlukbonus"));
        h.frames(1);
    }
    void claim() {
        ASSERT_TRUE(h.tapInstance("Obj_B_bonusual"));
        h.frames(1);
    }
    bool drawn(const std::string& text) const {
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == text) return true;
        return false;
    }
    double tabFrame() { return h.instance("Obj_B_gunlukbonus")->image_index; }
    int shows() const {
        const auto& r = h.platform.ads.requests;
        return static_cast<int>(std::count(r.begin(), r.end(), std::string("show")));
    }
    std::string plain(const char* key) { return h.readIni(kProgressFileName, "Kullanici", key); }
    test::Harness h;
};

TEST(DailyBonusPanel, TheFirstClaimEverTurnsPrizeIntoReceiptAndClearsTheTabsMark) {
    BonusPanel b;
    b.enter();
    EXPECT_EQ(b.tabFrame(), 1) << "a prize waits";
    b.choose();
    for (const char* text : {"PRIZE", "No prizes yet", "0. day"}) EXPECT_TRUE(b.drawn(text)) << text;
    EXPECT_EQ(b.h.instance("Obj_B_bonusual")->image_index, 0);
    const Instance* claimButton = b.h.instance("Obj_B_bonusual");
    b.claim();
    EXPECT_EQ(b.tabFrame(), 0);
    EXPECT_NE(b.h.instance("Obj_B_bonusual"), claimButton) << "a fresh button";
    for (const char* text : {"RECEIPT", "1/3/2027", "1. day"}) EXPECT_TRUE(b.drawn(text)) << text;
    EXPECT_FALSE(b.drawn("PRIZE"));
    EXPECT_FALSE(b.drawn("No prizes yet"));
    EXPECT_EQ(b.h.instance("Obj_B_bonusual")->image_index, 1);
    EXPECT_EQ(b.plain("bunopow_sy"), "1");
    EXPECT_EQ(b.shows(), 1);

    b.claim();
    EXPECT_EQ(b.shows(), 1) << "a tap on the taken prize does nothing";
    EXPECT_EQ(decodeNumber(b.plain("NSteel")).value_or(-1), 60);

    // Entering the main menu again the same day: no mark, the prize taken.
    b.h.world().gotoRoom(room::Rm_Profil);
    b.h.frames(2);
    EXPECT_EQ(b.tabFrame(), 0);
}

// The claim shows the interstitial and rebuilds the balance tables from the levels saved at that
// moment; its writes are one replacement of the progress file.
TEST(DailyBonusPanel, AClaimIsOneWriteShowsTheInterstitialAndRebuildsTheBalanceTables) {
    BonusPanel b;
    b.enter();
    b.choose();
    EXPECT_EQ(b.h.count("Obj_Globaller"), 1) << "the main menu holds the tables to rebuild";
    b.h.writeIni(kProgressFileName, "vovins", "vovin1win", encodeNumber(5));
    test::FailingStore store(b.h.platform.files, 0);
    b.h.world().services().files = &store;
    const std::uint64_t tables = b.h.instance("Obj_Globaller")->serial();
    b.claim();
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(b.shows(), 1);
    EXPECT_GT(b.h.instance("Obj_Globaller")->serial(), tables);
    EXPECT_EQ(b.h.globals().num("OzelBirim_YukseltmeFiyati"), 150) << "the upgrade price of level 5";
}

// A replacement the store refuses leaves the last good file: nothing is given, the player is told,
// and the prize is still there to take.
TEST(DailyBonusPanel, AClaimWhoseWriteIsRefusedGivesNothingAndLeavesThePrizeOpen) {
    BonusPanel b;
    b.enter();
    b.choose();
    const std::string before = b.h.progressText();
    test::FailingStore store(b.h.platform.files, 1, test::FailingStore::Refusal);
    b.h.world().services().files = &store;
    b.claim();
    EXPECT_EQ(b.h.progressText(), before);
    EXPECT_EQ(b.h.platform.dialogs.messages.size(), 1u);
    EXPECT_TRUE(b.drawn("PRIZE"));
    b.claim();
    EXPECT_EQ(decodeNumber(b.plain("NSteel")).value_or(-1), 60);
}

// A balance saved below 0 (only a damaged file holds one) counts as none when the reward is added,
// as the market counts a count below 0: the claim leaves the reward, not a balance still below 0.
TEST(DailyBonusPanel, ABalanceSavedBelowZeroCountsAsNoneWhenTheRewardIsAdded) {
    BonusPanel b;
    b.h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(-48));
    b.enter();
    b.choose();
    b.claim();
    EXPECT_EQ(decodeNumber(b.plain("NSteel")).value_or(-1), 10);
    EXPECT_EQ(b.plain("bunopow_sy"), "1");
}

// Only a damaged file holds such keys; each shows something sensible, and a claim does what it can.
TEST(DailyBonusPanel, ADamagedKeyShowsSomethingSensible) {
    const std::int64_t today = Calendar::dayNumber(Calendar::fromCivil(2027, 3, 1));
    struct Case {
        const char* what;
        const char* key;
        std::string value;
        std::vector<const char*> shown;
        bool taken;
        double metalAfterTap;
        const char* stepAfterTap;
    };
    const Case cases[] = {
        {"a last day that is no number",
         "bunopow_sa",
         "yesterday",
         {"PRIZE", "No prizes yet", "0. day"},
         false,
         60,
         "1"},
        {"a last day far ahead", "bunopow_sa", std::to_string(today + 4000), {"RECEIPT"}, true, 50, "0"},
        {"a step outside the cycle", "bunopow_sy", "7", {"PRIZE"}, false, 50, "7"},
        {"a day count that is no number", "bunopow_kg", "many", {"PRIZE", "0. day"}, false, 60, "1"},
        {"a start date that is no date", "bunopow_bc", "1/x/2027", {"No prizes yet"}, false, 60, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BonusPanel b;
        b.h.writeIni(kProgressFileName, "Kullanici", "bunopow_sa", std::to_string(today - 1));
        b.h.writeIni(kProgressFileName, "Kullanici", c.key, c.value);
        b.enter();
        EXPECT_EQ(b.tabFrame(), c.taken ? 0 : 1);
        b.choose();
        for (const char* text : c.shown) EXPECT_TRUE(b.drawn(text)) << text;
        b.claim();
        EXPECT_EQ(decodeNumber(b.plain("NSteel")).value_or(-1), c.metalAfterTap);
        EXPECT_EQ(b.plain("bunopow_sy"), c.stepAfterTap);
        EXPECT_EQ(b.shows(), c.taken ? 0 : 1);
        EXPECT_EQ(b.tabFrame(), 0);
    }
}

} // namespace
} // namespace kv
