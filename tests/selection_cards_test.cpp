// The level cards, the level table and the card rooms, end to end through the headless game: what
// a card shows for each saved state, what a tap or a start without a tap writes, that a locked card
// and a press that slides off start nothing, the table read back against the game's level design,
// a bad table line named by file and line, the back button, and screenshots of the four rooms.
#include "core/card_start.h"
#include "core/fader.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "selection/cards.h"
#include "selection/level_table.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kv {
namespace {

using headless::DrawCall;
using headless::DrawType;
using test::Harness;

// ---- the game's level design, as the designers gave it ----

struct Mission {
    // INI section that saveState writes this mission's level states under; the cards must also
    // report it in `gorev`, and a started level in the global "oynanangorev".
    const char* section;
    // Text expected in the global "gorevyildizlari" as soon as a card of this mission has been
    // created.
    const char* starKey;
    // Start of each level key of the mission. No prefix here begins another one, so missionOf can
    // stop at the first match.
    const char* prefix;
};
// The index is the mission number: missionOf returns it and the tests pass it on to room::gorev,
// so the order of these entries matters.
constexpr Mission kMissions[kMissionCount] = {
    {"Straiech", "Grollinpow0", "G0_"},
    {"Halloens", "Grollinpow1", "As_"},
    {"Claracoll", "Grollinpow2", "G2_"},
    {"Clarkoalwp", "Grollinpow3", "G3_"},
};

// One level as the design states it, typed in here separately from the game's table so that a
// wrong value in that table shows up as a difference.
struct Level {
    // Names the level in the progress file and in the per-level global, and cardKindName derives
    // the card's kind from it.
    const char* key;
    // Counts from 1 again in each mission. It is also the card's place in its room and the text
    // drawn on its plate.
    int number;
    // Several levels can share a map room: G0_2, G0_7 and G0_10 all expect 18.
    int mapRoom;
    // One to three path numbers in slot order. The first is expected in "kullanilacakpath", the
    // second and third in the same name with 2 and 3 appended.
    std::vector<int> paths;
    int waves;
    int enemies;
    // Compared with EXPECT_EQ, so without tolerance: the literal has to be the same decimal number
    // as in the game's table to give the same double.
    double difficulty;
    int gold;
};

// The order of the rows is part of the data: the row after a level is its expected next level, so
// the levels of a mission must stay together and in ascending order. The list is built once, on
// the first call.
const std::vector<Level>& designedLevels() {
    static const std::vector<Level> levels = {
        {"G0_1", 1, 17, {1}, 1, 3, 0.01, 1500},
        {"G0_2", 2, 18, {2}, 2, 4, 0.01, 1600},
        {"G0_3", 3, 19, {3}, 3, 4, 0.01, 1600},
        {"G0_4", 4, 20, {4}, 4, 6, 0.04, 1550},
        {"G0_5", 5, 21, {5, 6}, 5, 7, 0.05, 1600},
        {"G0_6", 6, 22, {7}, 5, 6, 0.05, 1600},
        {"G0_7", 7, 18, {2}, 3, 4, 0.05, 1000},
        {"G0_8", 8, 20, {4}, 5, 6, 0.08, 1150},
        {"G0_9", 9, 22, {7}, 6, 6, 0.02, 1110},
        {"G0_10", 10, 18, {2}, 3, 5, 0.05, 1000},
        {"As_1", 1, 23, {8}, 4, 6, 0.1, 900},
        {"As_2", 2, 24, {9}, 5, 8, 0.5, 1000},
        {"As_3", 3, 25, {10}, 6, 9, 0.8, 1000},
        {"As_4", 4, 26, {11}, 5, 10, 1, 1000},
        {"As_5", 5, 23, {8}, 7, 15, 0.7, 1000},
        {"As_6", 6, 27, {12, 13}, 8, 13, 1.2, 1000},
        {"As_7", 7, 28, {14, 15}, 9, 11, 1.4, 1500},
        {"As_8", 8, 24, {9}, 7, 12, 1.6, 975},
        {"As_9", 9, 29, {16}, 7, 15, 1.8, 950},
        {"As_10", 10, 30, {17}, 7, 13, 1.5, 800},
        {"As_11", 11, 25, {10}, 8, 9, 1.7, 900},
        {"As_12", 12, 31, {18, 19}, 11, 7, 2.1, 1150},
        {"As_13", 13, 27, {12, 13}, 10, 5, 2.5, 1000},
        {"As_14", 14, 32, {20}, 6, 8, 2.7, 1200},
        {"As_15", 15, 33, {21}, 7, 8, 2, 1000},
        {"As_16", 16, 34, {22, 23}, 6, 8, 2.7, 875},
        {"As_17", 17, 35, {24}, 7, 6, 3, 2500},
        {"As_18", 18, 36, {25}, 10, 8, 3, 1825},
        {"As_19", 19, 30, {17}, 11, 5, 2, 910},
        {"As_20", 20, 29, {16}, 9, 9, 2.9, 1250},
        {"As_21", 21, 37, {26, 27}, 7, 6, 3.1, 2020},
        {"As_22", 22, 24, {9}, 8, 15, 2.6, 1000},
        {"As_23", 23, 38, {28, 29, 30}, 7, 15, 2, 1100},
        {"As_24", 24, 33, {21}, 10, 14, 3, 975},
        {"As_25", 25, 39, {31}, 5, 15, 2.2, 900},
        {"As_26", 26, 40, {32}, 9, 13, 2.5, 1100},
        {"As_27", 27, 36, {25}, 10, 8, 1.5, 975},
        {"As_28", 28, 31, {18, 19}, 8, 8, 3, 1500},
        {"As_29", 29, 41, {33}, 8, 6, 3, 1175},
        {"As_30", 30, 42, {34}, 7, 10, 3.4, 1500},
        {"As_31", 31, 39, {31}, 8, 10, 3.5, 1175},
        {"As_32", 32, 40, {32}, 10, 10, 3, 1100},
        {"G2_1", 1, 43, {35}, 4, 6, 0.1, 900},
        {"G2_2", 2, 44, {36}, 7, 7, 0.3, 850},
        {"G2_3", 3, 45, {37}, 8, 7, 0.4, 900},
        {"G2_4", 4, 46, {38}, 8, 10, 0.7, 975},
        {"G2_5", 5, 47, {39}, 7, 8, 0.5, 900},
        {"G2_6", 6, 48, {40, 41}, 10, 8, 0.8, 985},
        {"G2_7", 7, 49, {42}, 9, 9, 0.7, 975},
        {"G2_8", 8, 50, {43}, 6, 6, 2, 975},
        {"G2_9", 9, 51, {44}, 6, 8, 1.25, 975},
        {"G2_10", 10, 52, {45}, 9, 7, 1.3, 975},
        {"G2_11", 11, 53, {46}, 8, 11, 1.2, 1000},
        {"G2_12", 12, 54, {47}, 9, 12, 1.3, 1000},
        {"G2_13", 13, 55, {48}, 9, 12, 1.3, 1000},
        {"G2_14", 14, 56, {49}, 5, 12, 2, 1000},
        {"G2_15", 15, 57, {50, 51}, 9, 10, 2.3, 1050},
        {"G2_16", 16, 58, {52}, 9, 9, 2, 900},
        {"G2_17", 17, 59, {53}, 11, 7, 1.7, 1000},
        {"G2_18", 18, 60, {54, 55}, 8, 8, 2.3, 1200},
        {"G2_19", 19, 61, {56, 57}, 10, 13, 1.6, 1100},
        {"G2_20", 20, 62, {58, 59, 60}, 15, 10, 1.8, 1200},
        {"G2_21", 21, 43, {35}, 8, 10, 2, 1200},
        {"G2_22", 22, 45, {37}, 6, 9, 1, 975},
        {"G2_23", 23, 47, {39}, 9, 9, 2.4, 1175},
        {"G2_24", 24, 46, {38}, 8, 8, 2.1, 975},
        {"G2_25", 25, 49, {42}, 10, 7, 2.2, 975},
        {"G2_26", 26, 59, {53}, 9, 15, 2, 1000},
        {"G2_27", 27, 57, {50, 51}, 7, 13, 2.2, 1000},
        {"G2_28", 28, 60, {54, 55}, 8, 10, 2.4, 1000},
        {"G2_29", 29, 54, {47}, 11, 10, 2.5, 1175},
        {"G2_30", 30, 56, {49}, 6, 23, 2.6, 2575},
        {"G2_31", 31, 62, {58, 59, 60}, 10, 20, 2.5, 2675},
        {"G2_32", 32, 58, {52}, 6, 25, 2.6, 2875},
        {"G3_1", 1, 63, {61}, 4, 6, 0.2, 1150},
        {"G3_2", 2, 64, {62}, 5, 6, 0.4, 1000},
    };
    return levels;
}

// `rfind(prefix, 0) == 0` is a "starts with" test, as the search may match only at position 0:
// "G2_14" gives 2. A key with no known prefix gives -1. Callers use the result directly as an
// index, so they pass only keys of the four missions.
int missionOf(const std::string& key) {
    for (int m = 0; m < kMissionCount; ++m)
        if (key.rfind(kMissions[m].prefix, 0) == 0) return m;
    return -1;
}

// ---- helpers ----

constexpr double kFadeFrames = 30; // a whole fade, darkening and clearing, with room to spare

// A failed ASSERT leaves only this function, not the test that called it. That is why callers wrap
// the call in ASSERT_NO_FATAL_FAILURE.
void enterRoom(Harness& h, int room) {
    requestRoom(h.world(), room);
    ASSERT_TRUE(h.framesUntilRoom(room)) << room;
    // The room has changed by now but may still be clearing; waiting it out lets a test begin with
    // a settled picture and an idle fader.
    h.frames(kFadeFrames);
}

// Gives null both when there is no such instance and when the instance is not a LevelCard, so one
// null check covers both.
LevelCard* card(Harness& h, const std::string& kind) {
    return dynamic_cast<LevelCard*>(h.instance(kind));
}

Obj_odakontrol& fader(Harness& h) {
    Obj_odakontrol* f = h.world().first<Obj_odakontrol>();
    EXPECT_NE(f, nullptr);
    return *f;
}

// Stores the text exactly as given, without encoding it, which lets a test save a value that
// cannot be decoded. The tests save before the card concerned is created.
void saveState(Harness& h, const std::string& key, const std::string& stored) {
    h.writeIni(kProgressFileName, kMissions[missionOf(key)].section, key, stored);
}

// Encodes the state the way the game reads it. Calls with an integer such as 1 land here too,
// since an int converts to double but not to std::string.
void saveState(Harness& h, const std::string& key, double state) {
    saveState(h, key, encodeNumber(state));
}

// A snapshot for comparing before and after. The tag keeps the text "1" apart from the number 1,
// and because whole maps are compared, a global that was added or removed counts as a change too.
std::map<std::string, std::string> globalsText(Harness& h) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : h.globals().all())
        out[name] = (value.isText() ? "t:" : "n:") + value.str();
    return out;
}

// ---- the level table ----

TEST(LevelTable, EveryLevelStartsWithItsRowOfTheDesign) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(0)));
    const std::vector<Level>& levels = designedLevels();
    // 10 + 32 + 32 + 2 levels. A row lost from the list above would otherwise just go unchecked.
    ASSERT_EQ(levels.size(), 76u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const int mission = missionOf(level.key);
        SCOPED_TRACE(level.key);
        // State 1 is an open card without stars. Most levels are locked until something is saved,
        // and a locked card would write none of the values checked below.
        saveState(h, level.key, 1);
        Globals& g = h.globals();
        // These four are written only when there is a second path, a third path or a next level.
        // The marker tells "left alone" from "written", and it is set again for each level because
        // the previous one may have overwritten it.
        for (const char* untouched :
             {"kullanilacakpath2", "kullanilacakpath3", "sonrakibolumno", "sonrakibolumkutusu"})
            g[untouched] = "untouched";

        const std::string kind = cardKindName(level.key);
        // The card is created directly, whatever room its mission belongs to, so all missions can
        // be checked from the room of mission 0.
        auto* c = h.world().create<LevelCard>(h.game.kinds().byName(kind), 0, 0);
        ASSERT_NE(c, nullptr) << kind;
        // These values are checked before the first step, so creating the card must be enough to
        // set them.
        EXPECT_EQ(g["gidilengorev"].num(), mission);
        EXPECT_EQ(g["gorevyildizlari"].str(), kMissions[mission].starKey);
        EXPECT_EQ(c->gorev, kMissions[mission].section);
        EXPECT_EQ(c->bolumadi, level.key);
        EXPECT_EQ(c->bolumno, level.number);
        // Asks the card to start without a tap, so no pointer input or press animation is
        // involved.
        c->pratik = 1;
        // Stepping this card alone writes the level's globals while the fader stands still, so the
        // room does not change and the loop can go on to the next level.
        c->step(); // the frame after the creation, without running the fade

        EXPECT_EQ(g["istenilenharita"].num(), level.mapRoom);
        EXPECT_EQ(g["gorevkutusu"].str(), kind);
        EXPECT_EQ(g["path1"].num(), 1);
        EXPECT_EQ(g["kullanilacakpath"].num(), level.paths[0]);
        const std::size_t slots = level.paths.size();
        // The flag is always written, 0 included, so a two-path level played earlier leaves no
        // second path switched on. G0_5 has paths 5 and 6: "path2" is 1 and "kullanilacakpath2"
        // reads "6", while "path3" is 0.
        EXPECT_EQ(g["path2"].num(), slots >= 2 ? 1 : 0);
        EXPECT_EQ(g["kullanilacakpath2"].str(), slots >= 2 ? std::to_string(level.paths[1]) : "untouched");
        EXPECT_EQ(g["path3"].num(), slots >= 3 ? 1 : 0);
        EXPECT_EQ(g["kullanilacakpath3"].str(), slots >= 3 ? std::to_string(level.paths[2]) : "untouched");
        EXPECT_EQ(g["maxdalga"].num(), level.waves);
        EXPECT_EQ(g["dalgaperdusman"].num(), level.enemies);
        EXPECT_EQ(g["zorluk"].num(), level.difficulty);
        EXPECT_EQ(g["altin"].num(), level.gold);

        // The next level: the next row of the mission; none after the last of missions 0 to 2; the
        // kind without behaviour after the last of mission 3.
        const bool lastOfMission = i + 1 == levels.size() || missionOf(levels[i + 1].key) != mission;
        std::string nextKey = lastOfMission ? "" : levels[i + 1].key;
        if (lastOfMission && mission == 3) nextKey = "G3_3";
        EXPECT_EQ(g["sonrakibolum"].num(), nextKey.empty() ? 0 : 1);
        EXPECT_EQ(g["sonrakibolumno"].str(), nextKey.empty() ? "untouched" : nextKey);
        EXPECT_EQ(g["sonrakibolumkutusu"].str(), nextKey.empty() ? "untouched" : cardKindName(nextKey));
        c->destroy();
    }
    // The loop takes its expected names from cardKindName itself; this spells one out in full. The
    // value is still there from G3_2, the last row.
    EXPECT_EQ(h.globals()["sonrakibolumkutusu"].str(), "Obj_GK_G3_3");
}

// A valid table of one level a mission, into which each case puts one bad line.
std::string smallTable(const std::string& badLine, int atLine) {
    // A level row has nine fields: number, key, map room, paths joined by commas, waves, enemies,
    // difficulty, gold, and the state without a save, 0 or 1. The last field of a mission line is
    // the key that follows its last level, with "-" for none.
    std::vector<std::string> lines = {
        "# a small table",
        "mission 0 Straiech Grollinpow0 -",
        "  1 G0_1 17 1 1 3 0.01 1500 1",
        "mission 1 Halloens Grollinpow1 -",
        "  1 As_1 23 8 4 6 0.1 900 1",
        "mission 2 Claracoll Grollinpow2 -",
        "  1 G2_1 43 35 4 6 0.1 900 1",
        "mission 3 Clarkoalwp Grollinpow3 G3_3",
        "  1 G3_1 63 61 4 6 0.2 1150 1",
    };
    // `atLine` counts from 1 and 0 leaves the table as it is. With 4 the bad line comes right
    // after G0_1's row, still inside mission 0; with 10 it is appended after the nine lines.
    if (atLine > 0) lines.insert(lines.begin() + (atLine - 1), badLine);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(LevelTable, ASmallTableReads) {
    const LevelTable t = parseLevelTable(smallTable("", 0), "levels.txt");
    ASSERT_EQ(t.rows.size(), 4u);
    // The only level of mission 0 is also its last, and that mission line ends in "-".
    EXPECT_FALSE(t.rows[0].hasNext);
    EXPECT_EQ(t.rows[3].nextKindName, "Obj_GK_G3_3");
    // A key named only as the follower of a last level still needs a kind, so the parser lists it
    // apart from the kinds that have a row.
    EXPECT_EQ(t.kindsWithoutRow, std::vector<std::string>{"Obj_GK_G3_3"});
}

TEST(LevelTable, ABadLineIsAnErrorNamingFileAndLine) {
    struct Case {
        const char* line;
        int at; // line number it takes in the small table
        // Part of the message expected after the file and line, enough to show which check refused
        // the line.
        const char* what;
    };
    const Case cases[] = {
        {"  2 G0_2 18 2 2 4 0.01 1600", 4, "9 fields"},         // a field missing
        {"  2 G0_2 18 2 2 4 0.01 1600 0 9", 4, "9 fields"},     // one too many
        {"  2 G0_2 18 2 two 4 0.01 1600 0", 4, "not a number"}, // a bad number
        {"  2 G0_2 18.5 2 2 4 0.01 1600 0", 4, "whole number"},
        {"  2 G0_2 18 2 2 4 0.01 1600 2", 4, "outside 0..1"},
        {"  2 G0_2 18 1,2,3,4 2 4 0.01 1600 0", 4, "4 paths"},
        {"  2 G0_2 18 1,,2 2 4 0.01 1600 0", 4, "not a number"},
        {"  2 G0_2 16 2 2 4 0.01 1600 0", 4, "outside 17..64"},
        {"  2 G0_2 65 2 2 4 0.01 1600 0", 4, "outside 17..64"},
        {"  2 G0_1 18 2 2 4 0.01 1600 0", 4, "duplicate key G0_1"},
        {"  3 G0_3 18 2 2 4 0.01 1600 0", 4, "out of order"},
        {"  2 G0_2 18 2 2 4 -1 1600 0", 4, "below 0"},
        {"mission 4 Other Grollinpow4 -", 4, "unknown mission 4"},
        {"mission 0 Straiech Grollinpow0 -", 4, "mission 0 again"},
        {"mission 1 Halloens Grollinpow1", 4, "5 fields"},
        {"  1 G0_0 17 1 1 3 0.01 1500 1", 1, "before any mission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            parseLevelTable(smallTable(c.line, c.at), "levels.txt");
            // Reached only if the parser accepted the line. ADD_FAILURE does not leave the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("levels.txt:" + std::to_string(c.at) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

// Returns a text even when nothing was thrown, so a missing error shows up as a readable mismatch
// in the EXPECT_EQ of the caller.
std::string errorOf(const std::string& text) {
    try {
        parseLevelTable(text, "levels.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(LevelTable, MissionsAreWholeAndNamedOnce) {
    // A missing mission can be noticed only at the end, so the error carries the last line of the
    // table, here 2.
    EXPECT_EQ(errorOf("mission 0 Straiech Grollinpow0 -\n  1 G0_1 17 1 1 3 0.01 1500 1\n"),
              "levels.txt:2: the table ends without mission 1");
    EXPECT_EQ(errorOf("mission 0 Straiech Grollinpow0 -\nmission 1 Halloens Grollinpow1 -\n"),
              "levels.txt:1: mission 0 has no levels");
    EXPECT_EQ(errorOf(smallTable("mission 3 Clarkoalwp Grollinpow3 -", 10)),
              "levels.txt:10: mission 3 again");
    std::string after = smallTable("", 0);
    after.replace(after.find("G3_3"), 4, "G0_1");
    EXPECT_EQ(errorOf(after), "levels.txt:8: the key after the last level names a level of the table: G0_1");
}

// ---- cards in their rooms ----

// With no level key saved, the first card of each mission and "G3_2" are open and start their
// level; every other card is locked.
TEST(LevelCards, WithNoSavedStateOnlyTheFirstCardsAreOpenAndStart) {
    const std::vector<std::string> starters = {"G0_1", "As_1", "G2_1", "G3_1", "G3_2"};
    for (const std::string& starter : starters) {
        SCOPED_TRACE(starter);
        // A new game for each starter, because starting a level changes globals and leaves the
        // room, and G3_1 and G3_2 share one.
        Harness h(test::normalStart());
        const int mission = missionOf(starter);
        ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(mission)));
        EXPECT_EQ(h.globals()["gidilengorev"].num(), mission);
        EXPECT_EQ(h.globals()["gorevyildizlari"].str(), kMissions[mission].starKey);
        for (const Level& level : designedLevels()) {
            if (missionOf(level.key) != mission) continue;
            LevelCard* c = card(h, cardKindName(level.key));
            ASSERT_NE(c, nullptr) << level.key;
            // The expected opening states are written out here and not taken from the table, so a
            // wrong last field in a row is noticed.
            const bool open = level.number == 1 || std::string(level.key) == "G3_2";
            // Frame 0 is the locked picture and frame 1 the open one without stars.
            EXPECT_EQ(c->image_index, open ? 1 : 0) << level.key;
            EXPECT_EQ(c->bolumdurumu, open ? 1 : 0) << level.key;
            EXPECT_EQ(h.globals()[level.key].str(), open ? "1" : "0") << level.key;
        }
        ASSERT_TRUE(h.tapInstance(cardKindName(starter)));
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 20));
        EXPECT_EQ(h.globals()["oynananbolum"].str(), starter);
    }
}

TEST(LevelCards, ATapOnAnOpenCardWritesTheLevelAndGoesThroughTheFaderToTheLoader) {
    Harness h(test::normalStart());
    // As_6 has two paths, 12 and 13, and a level after it, so one tap shows a filled second slot,
    // an empty third slot and the next level's names.
    saveState(h, "As_6", 3);
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(1)));
    Globals& g = h.globals();
    // What an earlier endless run or battle left behind.
    g["oyunmodu_sonsuzluk"] = 1;
    g["hudislem"] = 4;
    g["dalga"] = 9;
    for (const char* counter : {"veri_toplananmetal", "veri_harcanilanmuhimmat", "veri_kullanilanozelguc",
                                "veri_oldurulendusman", "veri_toplananaltin", "manyetikaltin"})
        g[counter] = 55;

    // The key is "As_6" but the kind is spelled with "AS"; cardKindName makes that change for the
    // other tests.
    ASSERT_TRUE(h.tapInstance("Obj_GK_AS_6"));
    EXPECT_EQ(card(h, "Obj_GK_AS_6")->yukle, 1);
    EXPECT_EQ(g["istenilenharita"].num(), 27);
    EXPECT_EQ(g["gorevkutusu"].str(), "Obj_GK_AS_6");
    EXPECT_EQ(g["kullanilacakpath"].num(), 12);
    EXPECT_EQ(g["path2"].num(), 1);
    EXPECT_EQ(g["kullanilacakpath2"].num(), 13);
    EXPECT_EQ(g["path3"].num(), 0);
    EXPECT_EQ(g["sonrakibolumno"].str(), "As_7");
    EXPECT_EQ(g["sonrakibolumkutusu"].str(), "Obj_GK_AS_7");
    // The level-start script.
    EXPECT_EQ(g["oyunmodu_sonsuzluk"].num(), 0);
    EXPECT_EQ(g["hudislem"].num(), 0);
    EXPECT_EQ(g["dalga"].num(), 1);
    EXPECT_EQ(g["oynanangorev"].str(), "Halloens");
    EXPECT_EQ(g["oynananbolum"].str(), "As_6");
    EXPECT_EQ(g["gidilenbolum"].num(), 6);
    for (const char* counter : {"veri_toplananmetal", "veri_harcanilanmuhimmat", "veri_kullanilanozelguc",
                                "veri_oldurulendusman", "veri_toplananaltin", "manyetikaltin"})
        EXPECT_EQ(g[counter].num(), 0) << counter;

    // The fader takes the request and darkens the card room before the loader room comes.
    EXPECT_EQ(fader(h).gec, 1);
    EXPECT_EQ(fader(h).istenilenoda.integer(), room::Rm_Bolumyukleyici);
    // Five frames are too few for the room to change but enough for the darkening to be under way,
    // which shows that the fader and not the card makes the change.
    h.frames(5);
    EXPECT_EQ(h.room(), room::gorev(1));
    EXPECT_GT(fader(h).alpha, 0);
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 20));
    EXPECT_TRUE(h.progressText().find("As_6") != std::string::npos) << "the card never writes the file";
}

TEST(LevelCards, ATapOnALockedCardChangesNothing) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(1)));
    // Taken after the room has been entered, so what the cards write when they are created belongs
    // to the "before" state.
    const std::map<std::string, std::string> before = globalsText(h);
    const std::string file = h.progressText();
    // The second tap shows that the first one has not left the card half started.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(h.tapInstance("Obj_GK_AS_2"));
        h.frames(kFadeFrames);
    }
    EXPECT_EQ(card(h, "Obj_GK_AS_2")->yukle, 1) << "the release was seen, the lock held";
    EXPECT_EQ(globalsText(h), before);
    EXPECT_EQ(h.progressText(), file);
    EXPECT_EQ(h.room(), room::gorev(1));
    EXPECT_EQ(fader(h).gec, 0);
}

TEST(LevelCards, APressReleasedOutsideStartsNothingAndTheCardGrowsBack) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(0)));
    LevelCard* c = card(h, "Obj_GK_G0_1");
    ASSERT_NE(c, nullptr);
    // A card's x and y lie inside the area that can be pressed, so its origin serves as the press
    // point.
    h.press(c->x, c->y);
    h.frames(4);
    EXPECT_EQ(c->press.bas, 1);
    // Four frames are enough for the held card to shrink to its final 0.9.
    EXPECT_DOUBLE_EQ(c->image_xscale, 0.9);
    // The pointer leaves the card while still held down. Only the place of the release decides
    // whether the card starts.
    h.move(c->x + 400, c->y);
    h.frames(2);
    h.release();
    // The card sees the release in its next step; the three frames after that let it grow from 0.9
    // back to full size.
    h.frames(1);
    EXPECT_EQ(c->press.bas, 0);
    h.frames(3);
    EXPECT_DOUBLE_EQ(c->image_xscale, 1);
    EXPECT_EQ(c->yukle, 0);
    EXPECT_EQ(fader(h).gec, 0);
    // Asks whether the global exists at all: no level has been started in this game, so nothing
    // may have created it.
    EXPECT_FALSE(h.globals().has("oynananbolum"));
}

// Replay, next level and restart create the card named in a global with `pratik` set after its
// creation (core/card_start.h).
TEST(LevelCards, ACardCreatedToStartWithoutATapStartsOnlyAnOpenLevel) {
    Harness h(test::normalStart());
    // G0_4 becomes the open card. G0_5 has nothing saved and its row locks it, so it serves as the
    // locked one.
    saveState(h, "G0_4", 2);
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(0)));
    h.setDrawing(true);
    // Does what those buttons do: puts the kind name into the global, then has the card created
    // from it. The position, 960 by 540, later picks out this card's draw calls.
    const auto startWithoutTap = [&](const std::string& kind) {
        h.globals()["gorevkutusu"] = kind;
        auto* c = dynamic_cast<LevelCard*>(startCardNamedBy(h.world(), gl::gorevkutusu, 960, 540));
        EXPECT_NE(c, nullptr) << kind;
        EXPECT_EQ(c->pratik, 1);
        return c;
    };
    h.globals()["gorevkutusu"] = "Obj_GK_Nothing";
    EXPECT_EQ(startCardNamedBy(h.world(), gl::gorevkutusu, 960, 540), nullptr) << "a name of no kind";

    LevelCard* locked = startWithoutTap("Obj_GK_G0_5");
    // Taken after the locked card exists, so what its creation writes is not mistaken for a start.
    const std::map<std::string, std::string> before = globalsText(h);
    h.frames(kFadeFrames);
    EXPECT_EQ(globalsText(h), before);
    EXPECT_EQ(fader(h).gec, 0);
    int drawn = 0;
    for (const DrawCall& call : h.canvas.calls) {
        // The picture is drawn at the card's origin, y 540, and the number 60 px higher, at 480.
        // Calls at other positions belong to the room and its own cards.
        if (call.x != 960 || (call.y != 540 && call.y != 480)) continue;
        ++drawn;
        EXPECT_EQ(call.alpha, 0) << call.name << call.text;
    }
    // The canvas holds the calls of one frame: thirty frames have run, yet one picture and one
    // number are expected. The card does draw, but with alpha 0.
    EXPECT_EQ(drawn, 2) << "its picture and its number, both unseen";
    ASSERT_FALSE(locked->destroyed());

    startWithoutTap("Obj_GK_G0_4");
    // One step is enough, since `pratik` is already set when the card first runs.
    h.frames(1);
    EXPECT_EQ(h.globals()["oynananbolum"].str(), "G0_4");
    EXPECT_EQ(fader(h).istenilenoda.integer(), room::Rm_Bolumyukleyici);
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 20));
}

TEST(LevelCards, TheCardAfterTheLastLevelOfMissionThreeHasNoBehaviour) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(3)));
    ASSERT_TRUE(h.tapInstance("Obj_GK_G3_2"));
    EXPECT_EQ(h.globals()["sonrakibolum"].num(), 1);
    EXPECT_EQ(h.globals()["sonrakibolumno"].str(), "G3_3");
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 20));

    // The next-level button would create it: nothing runs, nothing is drawn, no level starts.
    const Kind after = h.game.kinds().find(h.globals()["sonrakibolumkutusu"].str());
    ASSERT_TRUE(after.valid());
    h.setDrawing(true);
    Instance* i = startCardNamedBy(h.world(), gl::sonrakibolumkutusu, 300, 300);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->kind(), after);
    // The kind exists but is not built as a LevelCard, so code that starts a card by name must
    // cope with getting a plain instance.
    EXPECT_EQ(dynamic_cast<LevelCard*>(i), nullptr);
    EXPECT_FALSE(i->draws());
    EXPECT_EQ(i->sprite_index, noSprite);
}

// What a card shows and does for the value saved under its key.
TEST(LevelCards, TheSavedValueChoosesTheFrameAndWhetherTheCardStarts) {
    // One saved text and what it should lead to; each case uses a different card of mission 1.
    struct Case {
        const char* key;
        std::string stored;
        double frame;
        const char* global; // the per-level global: the decoded text
        bool starts;
    };
    // Only state 0 locks a card. States 1 to 4 are also the frame numbers, while values outside
    // 0..4, such as 7 and -2, show frame 0 and still start. Text that cannot be decoded falls back
    // to the state in the row: 0 for As_10, 1 for As_1.
    const Case cases[] = {
        {"As_2", encodeNumber(0), 0, "0", false},  {"As_3", encodeNumber(1), 1, "1", true},
        {"As_4", encodeNumber(2), 2, "2", true},   {"As_5", encodeNumber(3), 3, "3", true},
        {"As_7", encodeNumber(4), 4, "4", true},   {"As_8", encodeNumber(7), 0, "7", true},
        {"As_9", encodeNumber(-2), 0, "-2", true}, {"As_10", "%%not base64%%", 0, "0", false},
        {"As_1", "%%not base64%%", 1, "1", true}, // an unreadable value counts as the row's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Harness h(test::normalStart());
        saveState(h, c.key, c.stored);
        ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(1)));
        LevelCard* lc = card(h, cardKindName(c.key));
        ASSERT_NE(lc, nullptr);
        EXPECT_EQ(lc->image_index, c.frame);
        // The card keeps the text as it was stored, even when it cannot be decoded.
        EXPECT_EQ(lc->kayitmetni, c.stored);
        EXPECT_EQ(h.globals()[c.key].str(), c.global);
        ASSERT_TRUE(h.tapInstance(cardKindName(c.key)));
        // Comparing two truth values checks both directions: an open card must reach the fader and
        // a locked one must not.
        EXPECT_EQ(fader(h).gec == 1, c.starts);
        EXPECT_EQ(h.globals()["oynananbolum"].str() == c.key, c.starts);
    }
}

TEST(LevelCards, EveryCardDrawsItsStateAndItsNumberOnThePlate) {
    Harness h(test::normalStart());
    saveState(h, "G0_1", 4);
    saveState(h, "G0_2", 2);
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(0)));
    h.setDrawing(true);
    h.frames(1);
    const FontId font = h.game.fonts().byName("Fnt_gorevkutusu");
    int cards = 0;
    for (Instance* i : h.world().instances()) {
        auto* c = dynamic_cast<LevelCard*>(i);
        if (!c) continue;
        ++cards;
        const DrawCall* picture = nullptr;
        const DrawCall* number = nullptr;
        for (const DrawCall& call : h.canvas.calls) {
            // The position ties a picture to its card, since all cards draw the same sprite.
            if (call.type == DrawType::Sprite && call.name == "Sr_gorevkutusu" && call.x == c->x &&
                call.y == c->y)
                picture = &call;
            // Cards of one column share their x but not their number, so text and x identify the
            // call. The y is left out here so that a misplaced number fails the check on y below
            // and not as "not found".
            if (call.type == DrawType::Text && call.text == std::to_string(c->bolumno) && call.x == c->x)
                number = &call;
        }
        ASSERT_NE(picture, nullptr) << c->bolumadi;
        ASSERT_NE(number, nullptr) << c->bolumadi;
        // Only levels 1 and 2 have a saved state, 4 and 2; the other eight are locked and show
        // frame 0.
        EXPECT_EQ(picture->frame, c->bolumno == 1 ? 4 : (c->bolumno == 2 ? 2 : 0)) << c->bolumadi;
        EXPECT_EQ(number->y, c->y - 60);
        EXPECT_EQ(number->name, h.game.fonts().info(font).name);
        EXPECT_TRUE(number->color == colors::white);
    }
    EXPECT_EQ(cards, 10);
}

TEST(CardRooms, EachMissionsCardsStandInReadingOrderWithTheBackButtonTopLeft) {
    // Cards in a row, by mission: 10 cards in rows of 5 make two rows, 32 in rows of 8 make four.
    const int columns[kMissionCount] = {5, 8, 8, 2};
    const int counts[kMissionCount] = {10, 32, 32, 2};
    Harness h(test::normalStart());
    for (int m = 0; m < kMissionCount; ++m) {
        SCOPED_TRACE(m);
        ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(m)));
        EXPECT_EQ(h.world().room().name, "Rm_Gorev_" + std::to_string(m));
        EXPECT_EQ(h.world().room().backgrounds[0].sprite, "Sr_gorev_arkaplan");
        std::vector<LevelCard*> cards;
        for (Instance* i : h.world().instances())
            if (auto* c = dynamic_cast<LevelCard*>(i)) cards.push_back(c);
        // This has to stop the test, because the loop below indexes `cards` up to the expected
        // count.
        ASSERT_EQ(static_cast<int>(cards.size()), counts[m]);
        for (int i = 0; i < counts[m]; ++i) {
            // The world lists the cards in the order of their level numbers; nthCard relies on the
            // same order.
            EXPECT_EQ(cards[i]->bolumno, i + 1);
            const Box box = h.world().boundingBox(*cards[i]);
            EXPECT_GE(box.x1, 0);
            EXPECT_LE(box.x2, 1920);
            EXPECT_GE(box.y1, 190) << "the top band is the back button's and the emblem's";
            EXPECT_LE(box.y2, 1080);
            // Within a row a card shares its neighbour's y and starts to the right of it without
            // touching. At the start of a row, such as i = 5 in mission 0, it must lie wholly
            // below the card before it.
            if (i % columns[m] != 0) {
                EXPECT_EQ(cards[i]->y, cards[i - 1]->y);
                EXPECT_GT(h.world().boundingBox(*cards[i]).x1, h.world().boundingBox(*cards[i - 1]).x2);
            } else if (i > 0) {
                EXPECT_GT(h.world().boundingBox(*cards[i]).y1, h.world().boundingBox(*cards[i - 1]).y2);
            }
        }
        Instance* back = h.instance("Obj_Button_Geri_Gorevler");
        ASSERT_NE(back, nullptr);
        EXPECT_LT(back->x, 300);
        EXPECT_LT(back->y, 190);
    }
}

TEST(CardRooms, TheBackButtonAsksForTheMissionList) {
    Harness h(test::normalStart());
    ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(2)));
    Instance* back = h.instance("Obj_Button_Geri_Gorevler");
    ASSERT_NE(back, nullptr);
    h.press(back->x, back->y);
    h.frames(2);
    // Far enough in both directions to be off the button before the release, so the press must not
    // count.
    h.move(back->x + 300, back->y + 300);
    h.release();
    h.frames(1);
    EXPECT_EQ(fader(h).gec, 0) << "released outside";
    ASSERT_TRUE(h.tapInstance("Obj_Button_Geri_Gorevler"));
    EXPECT_EQ(fader(h).gec, 1);
    EXPECT_EQ(fader(h).istenilenoda.integer(), room::Rm_Gorevler);
    EXPECT_TRUE(h.framesUntilRoom(room::Rm_Gorevler, 20));
}

// ---- screenshots ----

// Clearly gold: bright, red and green well above blue.
bool gold(const test::Rgb& c) {
    return c.r > 180 && c.g > 120 && c.b < 110;
}
// The white of a card's number.
bool white(const test::Rgb& c) {
    return c.r > 220 && c.g > 220 && c.b > 220;
}

// Counts from 0. `seen++` runs only when the cast succeeded, so other instances do not shift the
// index; past the last card the result is null.
LevelCard* nthCard(Harness& h, int index) {
    int seen = 0;
    for (Instance* i : h.world().instances())
        if (auto* c = dynamic_cast<LevelCard*>(i); c && seen++ == index) return c;
    return nullptr;
}

// Each card room with a mix of states. Per room: the card with the most stars, an open card
// without stars, and the first locked one (none in mission 3).
TEST(CardRooms, ScreenshotsShowStarsLocksAndNumbers) {
    // `starred`, `open` and `locked` are indexes for nthCard, one less than the level number;
    // `stars` is how many stars the starred card should have lit.
    struct Room {
        int mission, starred, stars, open, locked;
    };
    // Lit stars are the saved state minus 1. G0_1 is saved as 4 and shows 3, G2_1 as 3 and shows
    // 2. In mission 3 the open card is G3_2, which needs no saved state.
    const Room rooms[] = {{0, 0, 3, 3, 4}, {1, 0, 3, 2, 3}, {2, 0, 2, 1, 2}, {3, 0, 3, 1, -1}};
    Harness h(test::normalStart());
    const std::vector<std::pair<const char*, double>> states = {
        {"G0_1", 4}, {"G0_2", 3}, {"G0_3", 2}, {"G0_4", 1}, {"As_1", 4},
        {"As_2", 2}, {"As_3", 1}, {"G2_1", 3}, {"G2_2", 1}, {"G3_1", 4}};
    // Everything is saved before the first card room is entered, as one game visits all four rooms
    // in turn.
    for (const auto& [key, state] : states) saveState(h, key, state);
    for (const Room& r : rooms) {
        SCOPED_TRACE(r.mission);
        ASSERT_NO_FATAL_FAILURE(enterRoom(h, room::gorev(r.mission)));
        const std::string name = "cards_room" + std::to_string(room::gorev(r.mission));
        const std::string path = test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
        ASSERT_FALSE(path.empty()) << name;
        const test::Picture shot(path);
        ASSERT_TRUE(shot.loaded()) << IMG_GetError();

        // The star band lies 5 to 45 px below the origin, the number plate 88 to 32 px above it.
        const auto starGold = [&](int index) {
            const LevelCard* c = nthCard(h, index);
            const int x = static_cast<int>(c->x), y = static_cast<int>(c->y);
            return shot.count(x - 70, y, x + 70, y + 48, gold);
        };
        const auto origin = [&](int index) {
            const LevelCard* c = nthCard(h, index);
            return std::pair{static_cast<int>(c->x), static_cast<int>(c->y)};
        };
        // Each lit star must add about 150 gold pixels: three need more than 450, two more than
        // 300. The limit of 20 below leaves room for stray pixels on dark stars.
        EXPECT_GT(starGold(r.starred), 150 * r.stars) << "lit stars are gold";
        EXPECT_LT(starGold(r.open), 20) << "an open card's stars are dark";
        for (int i : {r.starred, r.open}) {
            const auto [x, y] = origin(i);
            EXPECT_GT(shot.count(x - 50, y - 88, x + 50, y - 32, white), 60) << "the number on card " << i;
        }
        // -1 stands for no locked card, which is the case in mission 3, where both cards are open.
        if (r.locked >= 0) {
            const auto [ox, oy] = origin(r.open);
            const auto [lx, ly] = origin(r.locked);
            // Boxes of equal size around both cards. The comparison uses the open card without
            // stars, so lit gold cannot be what makes it brighter.
            EXPECT_LT(shot.meanBrightness(lx - 80, ly - 110, lx + 80, ly + 50, 1),
                      shot.meanBrightness(ox - 80, oy - 110, ox + 80, oy + 50, 1))
                << "a locked card is darker than an open one";
        }
    }
}

} // namespace
} // namespace kv
