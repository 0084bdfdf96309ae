// The battle console line: a message rises 2.5 px and fades 0.01 a frame from height 850, is gone
// from its 100th frame, stops after its 121st; the last message of a frame wins; the settings switch
// hides the line but the mailbox still works.
#include "battle/console.h"
#include "tests/battle_fixture.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::BattleLevel;
using test::BattleRoom;

// The console's text calls of the last drawn frame.
std::vector<headless::DrawCall> consoleTexts(BattleRoom& b) {
    std::vector<headless::DrawCall> calls;
    // The font name is what tells a console line from the other text on the canvas, so a test that
    // counts these calls counts console lines alone.
    for (const headless::DrawCall& c : b.h.canvas.calls)
        if (c.type == headless::DrawType::Text && c.name == "Fnt_Oyun_Konsol") calls.push_back(c);
    return calls;
}

BattleLevel drawn() {
    BattleLevel l;
    l.draw = true;
    return l;
}

TEST(BattleConsole, AMessageRisesAndFadesThenRestsInvisible) {
    BattleRoom b(drawn());
    sendToConsole(b.world(), "Hello", ConsoleColour::Turquoise);
    // 130 frames run past both limits, the 100th frame where the line vanishes and the 121st where
    // it stops rising, so the checks after the loop see it at rest.
    for (int n = 1; n <= 130; ++n) {
        b.frames(1);
        const auto calls = consoleTexts(b);
        // Alpha reaches 1 - 0.01 * 100 = 0 here, and the test wants no text call at all, not one
        // with zero alpha. Frame 99 is the last visible one, at alpha 0.01 and y 602.5.
        if (n >= 100) {
            EXPECT_TRUE(calls.empty()) << "frame " << n;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << "frame " << n;
        EXPECT_EQ(calls[0].text, "Hello");
        EXPECT_DOUBLE_EQ(calls[0].x, 960);
        // The first drawn frame has already moved one step: n = 1 gives y 847.5 and alpha 0.99.
        // The tolerance absorbs rounding from the fractional steps.
        EXPECT_NEAR(calls[0].y, 850 - 2.5 * n, 1e-9) << "frame " << n;
        EXPECT_NEAR(calls[0].alpha, 1 - 0.01 * n, 1e-9) << "frame " << n;
        EXPECT_EQ(calls[0].color, colors::consoleTurquoise);
    }
    auto* console = b.first<Obj_Konsol_Oyun>();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->yukselis, 0);
    // 850 - 2.5 * 121 = 547.5. The line is no longer drawn by then, so the height has to be read
    // from the object.
    EXPECT_DOUBLE_EQ(console->metin_y, 547.5) << "rising stops after the 121st frame";
}

TEST(BattleConsole, TheLastMessageOfAFrameWinsAndANewOneStartsAgainAtTheBottom) {
    BattleRoom b(drawn());
    sendToConsole(b.world(), "first", ConsoleColour::Green);
    sendToConsole(b.world(), "second", ConsoleColour::Red);
    // Checked before a frame runs: sending fills the mailbox at once, and the second message
    // overwrites the first there.
    EXPECT_EQ(b.h.game.console.text, "second");
    EXPECT_EQ(b.h.game.console.color, colors::consoleRed);
    b.frames(1);
    auto calls = consoleTexts(b);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "second");
    EXPECT_EQ(calls[0].color, colors::consoleRed);

    // With the frame above this makes 50, so the old line would still be visible at y 725 and
    // alpha 0.5 when the next message replaces it.
    b.frames(49);
    sendToConsole(b.world(), "third", ConsoleColour::Green);
    b.frames(1);
    calls = consoleTexts(b);
    ASSERT_EQ(calls.size(), 1u) << "the old line is gone at once";
    EXPECT_EQ(calls[0].text, "third");
    EXPECT_DOUBLE_EQ(calls[0].y, 847.5);
    EXPECT_DOUBLE_EQ(calls[0].alpha, 0.99);
    EXPECT_EQ(calls[0].color, colors::consoleGreen);
}

TEST(BattleConsole, SwitchedOffTheLineIsNeverShownButTheMailboxWorks) {
    BattleLevel l = drawn();
    l.console = "kapali";
    l.startTime = "10"; // the countdown talks too
    BattleRoom b(l);
    EXPECT_EQ(b.g()["ayarlar_oyun_konsol"].num(), 0);
    // Summed over both loops, so the one zero check near the end covers all 320 frames, with
    // countdown messages and with a sent one.
    int shown = 0;
    for (int n = 0; n < 300; ++n) {
        b.frames(1);
        shown += static_cast<int>(consoleTexts(b).size());
    }
    EXPECT_EQ(b.texts(), (std::vector<std::string>{"9", "8", "7"}));
    sendToConsole(b.world(), "quiet", ConsoleColour::Red);
    EXPECT_EQ(b.h.game.console.text, "quiet");
    // 20 frames are well short of the 121 the rise lasts, so the motion flag must still be set
    // afterwards.
    for (int n = 0; n < 20; ++n) {
        b.frames(1);
        shown += static_cast<int>(consoleTexts(b).size());
    }
    EXPECT_EQ(shown, 0);
    auto* console = b.first<Obj_Konsol_Oyun>();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->metin, "quiet");
    EXPECT_EQ(console->yukselis, 1) << "the motion runs while hidden";
}

TEST(BattleConsole, WithoutAConsoleASenderChangesNothing) {
    BattleRoom b;
    for (Instance* i : b.world().instances())
        if (i->kindName() == "Obj_Konsol_Oyun") i->destroy();
    b.frames(1);
    sendToConsole(b.world(), "nobody", ConsoleColour::Red);
    EXPECT_EQ(b.h.game.console.text, "");
}

} // namespace
} // namespace kv
