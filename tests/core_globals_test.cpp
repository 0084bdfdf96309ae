// The shared globals' strict mode end to end: a battle room entered without the level start that
// writes its globals.
#include "core/fader.h"
#include "core/rooms.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

using test::Harness;

constexpr int kFirstMap = 17;

TEST(StrictGlobals, ABattleWithoutItsLevelStartFailsLoudlyInStrictModeAndPlaysOnOtherwise) {
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "release");
        test::HarnessOptions o = test::normalStart();
        o.strictGlobals = strict;
        Harness h(o);
        ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(12); // the fade into the menu clears
        requestRoom(h.world(), kFirstMap);
        if (strict) {
            try {
                h.frames(120);
                ADD_FAILURE() << "the battle read its unwritten level globals without complaint";
            } catch (const UnsetGlobal& e) {
                EXPECT_NE(std::string(e.what()).find("read before anything wrote it"), std::string::npos);
            }
            continue;
        }
        h.frames(600);
        EXPECT_EQ(h.room(), kFirstMap);
        EXPECT_FALSE(h.world().ended());
    }
}

} // namespace
} // namespace kv
