// The scripted headless driver end to end, in-process: parse errors with their line numbers
// before any frame, frame counting, the JSON dump and its fields, instance taps, and the device
// switches a script sets before the game starts.
#include "app/dump.h"
#include "app/script.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/harness.h"
#include "tests/script_run.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

namespace kv {
namespace {

using test::Json;
using test::parseJson;
using test::readText;
using test::ScriptRun;

// Each bad line is run as the fifth of its script, after a wait, a dump, a comment and a blank
// line, so the reported 5 also proves that comments and blank lines are counted. Status 2 means
// the script was refused before running; a command that fails during the run gives 1 instead, as
// the later tests expect.
TEST(Script, ABadLineFailsWithItsNumberBeforeAnyFrame) {
    // Several entries sit just past a limit: 2027 is no leap year, so 29 February does not exist,
    // and 1000001 is one above the largest accepted count. 9000000000000000000 still fits a signed
    // 64-bit integer, so a reader that wide gets no overflow and has to compare with the limit.
    const char* bad[] = {
        "frobnicate",
        "wait",
        "wait -1",
        "wait 2.5",
        "wait 3 4",
        "press 10",
        "press ten 20",
        "tap 2000 10",
        "move 10 -1",
        "release now",
        "tap-instance",
        "tap-instance Obj_odakontrol -1",
        "press-instance Obj_odakontrol one",
        "answer maybe",
        "network up",
        "region",
        "clock 2027-01-01 12:00:00",
        "clock 2027-02-29T00:00:00Z",
        "clock 2027-01-01T24:00:00Z",
        "clock 2027-01-01T12:00:00Z 03:00",
        "clock 2027-01-01T12:00:00Z +3:00",
        "clock 2027-01-01T12:00:00Z +03:60",
        "clock 2027-01-01T12:00:00Z -14:30",
        "clock 2027-01-01T12:00:00Z +03:00 now",
        "wait 1000001",
        "wait 9000000000000000000",
        "goto",
        "goto two",
        "goto 1000001",
        "screenshot shot.jpg",
        "dump state.txt",
        "quit now",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ScriptRun r;
        // The dump on line 2 would run first if the script were not read as a whole beforehand.
        EXPECT_EQ(r.run(std::string("wait 5\ndump @before.json\n# a comment\n\n") + line + "\nwait 1\n"), 2);
        EXPECT_NE(r.err.find(r.path("s.txt") + ":5:"), std::string::npos) << r.err;
        EXPECT_FALSE(r.exists("before.json"));
        EXPECT_FALSE(std::filesystem::exists(r.data())) << "the game started";
    }
    std::ostringstream err;
    // The limit itself is allowed. Only the parser is called here, since running this script would
    // mean a million frames.
    EXPECT_TRUE(app::parseScript("wait 1000000\ngoto 1000000\n", "s.txt", err)) << err.str();
}

TEST(Script, AnUnreadableScriptIsAnArgumentError) {
    ScriptRun r;
    app::ScriptOptions options;
    options.dataDir = r.data();
    // The options are filled in by hand because r.run takes the script's text, while this case
    // needs a path with no file behind it.
    options.scriptPath = r.path("missing.txt");
    std::ostringstream err;
    EXPECT_EQ(app::runScript(options, err), 2);
    EXPECT_NE(err.str().find("missing.txt"), std::string::npos);
}

TEST(Script, WaitAndTapCountFramesAndCommentsAreSkipped) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 7 # seven\ndump @a.json\n  wait 0\npress 5 5\nmove 9 9\nrelease\n"
                    "tap 10 10\nback\nwait 3\ndump @b.json\n"),
              0)
        << r.err;
    EXPECT_EQ(r.dump("a.json")["frame"].number(), 7);
    // Tap adds two frames, back one and the last wait three, which makes 13 with the first seven.
    // The wait of 0, press, move and release add none, so a script has to wait after a press for
    // the game to see it held over frames.
    EXPECT_EQ(r.dump("b.json")["frame"].number(), 7 + 2 + 1 + 3);
}

TEST(Script, QuitEndsTheRunAndAnEmptyScriptSucceeds) {
    ScriptRun r;
    EXPECT_EQ(r.run("wait 2\nquit\ndump @after.json\n"), 0) << r.err;
    // Quit skips the commands after it, yet the run still counts as a success.
    EXPECT_FALSE(r.exists("after.json"));
    ScriptRun empty;
    EXPECT_EQ(empty.run("# nothing to do\n"), 0) << empty.err;
}

TEST(Script, TheDumpIsJsonWithEveryField) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 4\ndump @d.json\n"), 0) << r.err;
    const Json d = r.dump("d.json");
    ASSERT_TRUE(d.isObject());
    EXPECT_EQ(d["frame"].number(), 4);
    EXPECT_EQ(d["room"].number(), room::Rm_Egitimkampi); // a fresh data directory is a first run
    EXPECT_EQ(d["room_name"].string(), "Rm_Egitimkampi");
    ASSERT_TRUE(d["globals"].isObject());
    EXPECT_EQ(d["globals"]["dy_ayarlar"].string(), r.data() + "/" + kSettingsFileName);
    EXPECT_TRUE(d["globals"]["mevcutdil"].isNumber());
    EXPECT_EQ(d["instances"]["Obj_odakontrol"].number(), 1);
    EXPECT_TRUE(d["console"]["text"].isString());
    ASSERT_EQ(d["console"]["color"].array().size(), 3u);
    // These must be arrays even when nothing was recorded, so a reader can loop over them without
    // testing for null.
    for (const char* list :
         {"sounds", "messages", "questions", "ads", "notifications", "scores", "shares", "urls"})
        EXPECT_TRUE(d[list].isArray()) << list;
    // This has to be an ASSERT: the element at index 0 is read next, and an empty array has none.
    ASSERT_EQ(d["notifications"].array().size(), 1u); // the welcome notification of a first run
    const Json& n = d["notifications"].array()[0];
    EXPECT_EQ(n["title"].string(), "Korvane ");
    EXPECT_EQ(n["payload"].string(), "welcome");
    EXPECT_TRUE(n["when"].isNumber());
}

TEST(Script, DumpTextsAreEscapedAndStayValidUtf8) {
    // The blank after \xff is needed: a hex escape takes in every hex digit that follows, so it
    // would swallow the e of "end". The byte 0xFF never occurs in UTF-8, hence the replacement
    // character U+FFFD (EF BF BD) in the expected text.
    const std::string tricky = "a\"b\\c\nd\te\x01 ğüş Ж \xff end";
    const Json j = parseJson(app::jsonString(tricky));
    EXPECT_EQ(j.string(), "a\"b\\c\nd\te\x01 ğüş Ж \xEF\xBF\xBD end");
    // Negative zero loses its sign. 1e300 * 1e10 overflows to infinity, which JSON cannot express,
    // so null is written.
    const std::pair<double, const char*> numbers[] = {{0, "0"},     {-0.0, "0"},    {3, "3"},
                                                      {0.1, "0.1"}, {-2.5, "-2.5"}, {1e300 * 1e10, "null"}};
    for (const auto& [value, text] : numbers) EXPECT_EQ(app::jsonNumber(value), text);
}

TEST(Script, DeviceSwitchesAtTheTopHoldFromTheStart) {
    ScriptRun r;
    // Without this the game would open in Rm_Egitimkampi, as a fresh data directory does, and not
    // in the loading room expected below.
    r.markFirstRunDone();
    ASSERT_EQ(r.run("network off\nwait 2\ndump @offline.json\nnetwork on\nwait 120\ndump @online.json\n"), 0)
        << r.err;
    const Json offline = r.dump("offline.json");
    EXPECT_EQ(offline["room"].number(), room::SRm_Loading);
    EXPECT_FALSE(offline["messages"].array().empty());
    const Json online = r.dump("online.json");
    EXPECT_EQ(online["room"].number(), room::Rm_Profil);
    // Equal counts 120 frames apart show that the offline message was not raised again.
    EXPECT_EQ(online["messages"].array().size(), offline["messages"].array().size())
        << "no message once the network is back";
}

TEST(Script, RegionFromTheOptionsOrTheScript) {
    // Each pass gives the region in one place and leaves the other empty, so neither route can
    // hide a failure of the other.
    for (const bool fromScript : {false, true}) {
        ScriptRun r;
        ASSERT_EQ(r.run(std::string(fromScript ? "region TR\n" : "") + "wait 1\ndump @d.json\n",
                        fromScript ? "" : "TR"),
                  0)
            << r.err;
        EXPECT_EQ(r.dump("d.json")["globals"]["mevcutdil"].number(), 1);
    }
}

TEST(Script, TapInstanceNeedsAnActiveInstanceOfAKnownKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap-instance Obj_Nowhere", "no kind named Obj_Nowhere"},
        {"press-instance Obj_odakontrol 1", "no active Obj_odakontrol with index 1"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        ScriptRun r;
        // These lines parse, because whether a kind or an instance exists is known only once the
        // game runs. The failure therefore gives 1, and the dump after it is not reached.
        EXPECT_EQ(r.run(std::string("wait 1\n") + line + "\ndump @after.json\n"), 1);
        EXPECT_NE(r.err.find(r.path("s.txt") + ":2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(r.exists("after.json"));
    }
    ScriptRun ok;
    // Indices start at 0: with a single Obj_odakontrol, 0 is found and 1 is refused above. A
    // missing index is accepted too.
    EXPECT_EQ(ok.run("tap-instance Obj_odakontrol\npress-instance Obj_odakontrol 0\nrelease\n"), 0) << ok.err;
}

TEST(Script, GotoAsksTheFaderAndAnUnknownRoomStopsTheRun) {
    ScriptRun r;
    // The room does not change at once, so the 40 frames give the fade time to finish before the
    // dump.
    ASSERT_EQ(r.run("wait 1\ngoto 7\nwait 40\ndump @d.json\n"), 0) << r.err;
    EXPECT_EQ(r.dump("d.json")["room"].number(), 7);
    ScriptRun bad;
    // 68 is within the parser's range for goto, so it is refused only when the command runs, with
    // status 1.
    EXPECT_EQ(bad.run("wait 1\ngoto 68\n"), 1);
    EXPECT_NE(bad.err.find(":2: there is no room 68"), std::string::npos) << bad.err;
}

TEST(Script, AScreenshotIsAFullSizePng) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 2\nscreenshot @shot.png\n"), 0) << r.err;
    const std::string png = readText(r.path("shot.png"));
    // The size fields read below end at byte 23, so this check must stop the test before a shorter
    // file is indexed.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        // The cast matters where char is signed: 1920 is 0x0780, and its last byte 0x80 would
        // widen to 0xFFFFFF80 and overwrite the higher bits.
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[at + k]);
        return v;
    };
    EXPECT_EQ(be32(16), 1920u);
    EXPECT_EQ(be32(20), 1080u);
}

TEST(Script, ADumpThatCannotBeWrittenStopsTheRun) {
    ScriptRun r;
    // The folder is not created for the dump; the failed write ends the run with status 1.
    EXPECT_EQ(r.run("wait 1\ndump @no/such/folder/d.json\n"), 1);
    EXPECT_NE(r.err.find(":2: cannot write the dump"), std::string::npos) << r.err;
}

} // namespace
} // namespace kv
