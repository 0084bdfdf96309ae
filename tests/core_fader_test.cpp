// The room-change fader: the overlay it draws step by step, which of several requests wins, and
// the network guard that sends the game back to the loader room during a fade.
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

using headless::DrawCall;
using headless::DrawType;
using test::Harness;
using test::normalStart;

test::HarnessOptions drawing(test::HarnessOptions o) {
    o.draw = true;
    return o;
}

const char* const kConnectionLost = "Internet connection is lost, offline mode is starting..";
const char* const kNoNetwork = "No Internet connection found. Please check your connection and try again.";

// In the main menu with the start-up fade over and the fader idle, drawing every frame.
class Fader : public ::testing::Test {
  protected:
    Fader() : h(drawing(normalStart())) {
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(12);
        EXPECT_EQ(fader().gec, 0);
    }
    Obj_odakontrol& fader() { return *dynamic_cast<Obj_odakontrol*>(h.instance("Obj_odakontrol")); }
    // The overlay of the last drawn frame: the black rectangle over the whole GUI layer.
    std::optional<DrawCall> overlay() {
        for (const DrawCall& c : h.canvas.calls)
            if (c.type == DrawType::FillRect && c.color == colors::black && c.x == -200 && c.y == -200 &&
                c.x2 == 2920 && c.y2 == 2080)
                return c;
        return std::nullopt;
    }

    Harness h;
};

TEST_F(Fader, DrawsTheOverlayAboveTheRoomStepByStepOnlyWhileFading) {
    h.frames(1);
    EXPECT_FALSE(overlay());

    std::vector<double> expected;
    for (int k = 1; k <= 11; ++k) expected.push_back(0.085 * k);
    expected.push_back(0.935); // the step that changes the room
    for (int k = 1; k <= 11; ++k) expected.push_back(0.935 - 0.085 * k);

    requestRoom(h.world(), room::Rm_Gorevler);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        h.frames(1);
        std::optional<DrawCall> o = overlay();
        ASSERT_TRUE(o);
        EXPECT_NEAR(o->alpha, expected[i], 1e-9);
        EXPECT_EQ(h.canvas.calls.back().type, DrawType::FillRect); // drawn last, over everything
        EXPECT_EQ(h.room(), i < 11 ? room::Rm_Profil : room::Rm_Gorevler);
    }
    h.frames(1); // the 24th step: the fresh fader draws nothing
    EXPECT_FALSE(overlay());
    EXPECT_EQ(fader().gec, 0);
}

TEST_F(Fader, TheLaterOfTwoRequestsDuringTheDarkeningWins) {
    requestRoom(h.world(), room::Rm_Gorevler);
    h.frames(5);
    requestRoom(h.world(), room::Rm_Market);
    h.frames(6);
    EXPECT_EQ(h.room(), room::Rm_Profil);
    h.frames(1);
    EXPECT_EQ(h.room(), room::Rm_Market);
    h.frames(60);
    EXPECT_EQ(h.room(), room::Rm_Market);
}

TEST_F(Fader, ARequestDuringTheClearingIsLost) {
    requestRoom(h.world(), room::Rm_Gorevler);
    h.frames(12);
    ASSERT_EQ(h.room(), room::Rm_Gorevler);
    h.frames(4);
    requestRoom(h.world(), room::Rm_Market);
    h.frames(60);
    EXPECT_EQ(h.room(), room::Rm_Gorevler);
    EXPECT_EQ(fader().gec, 0);
}

struct LossCase {
    const char* name;
    int stepsBeforeLoss; // fade steps run before the step that finds no network
    int finalRoom;
};

TEST(FaderNetwork, ALostConnectionDuringAFadeWarnsAndReturnsToTheLoaderRoom) {
    const LossCase cases[] = {
        // Still darkening in the loader room when the network returns: the fade goes on to the
        // room first asked for.
        {"darkening", 4, room::Rm_Gorevler},
        // Lost while clearing: the fade ends in the loader room, whose loader hands over as usual.
        {"clearing", 15, room::Rm_Profil},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(normalStart());
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(12);
        requestRoom(h.world(), room::Rm_Gorevler);
        h.frames(c.stepsBeforeLoss);

        h.platform.device.setNetwork(false);
        h.frames(1);
        EXPECT_EQ(h.room(), room::SRm_Loading);
        h.frames(2);
        EXPECT_EQ(h.room(), room::SRm_Loading);
        // Every offline step of the fade warns, and so does every pass of the loader.
        const std::vector<std::string> warnings = {kConnectionLost, kNoNetwork,      kConnectionLost,
                                                   kNoNetwork,      kConnectionLost, kNoNetwork};
        EXPECT_EQ(h.platform.dialogs.messages, warnings);
        EXPECT_EQ(h.count("Obj_odakontrol"), 1);

        h.platform.device.setNetwork(true);
        EXPECT_TRUE(h.framesUntilRoom(c.finalRoom, 100));
        h.frames(30);
        EXPECT_EQ(h.room(), c.finalRoom);
        EXPECT_EQ(h.count("Obj_odakontrol"), 1);
        EXPECT_EQ(h.platform.dialogs.messages.size(), warnings.size());
    }
}

} // namespace
} // namespace kv
