// A newcomer's way through the game by touch alone, as a script of the driver: from the main menu
// through the mission list into a card room and a level, from its end back to the mission list,
// into an endless run and from its end back to the modes room, every tab of the menu bar, the
// medals and the way back from each screen, the training camp played through to a new start, and
// the back key declined.
#include "core/rooms.h"
#include "tests/script_run.h"
#include "tests/training_camp.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Step {
    std::string commands; // script lines, without the dump that follows them
    int room;             // where the player must be afterwards
};

const std::vector<Step> kWalk = {
    {"wait 300", room::Rm_Profil},
    {"tap-instance Obj_B_gorevler\nwait 150", room::Rm_Gorevler},
    {"wait 150\ntap-instance Obj_B_gorevgiris0\nwait 150", room::gorev(0)},
    {"tap-instance Obj_GK_G0_1\nwait 3600", room::Rm_Bolumsonu}, // its three enemies walk through
    {"wait 600\ntap-instance Obj_Button_AnaMenu\nwait 150", room::Rm_Gorevler},
    {"tap-instance Obj_B_modlar\nwait 150", room::Rm_Modlar},
    {"tap-instance Obj_B_mod_sonsuzluk\nwait 200", room::Rm_Sonsuzluk_1},
    {"wait 5000", room::Rm_Modsonu}, // the first wave walks through the base
    {"wait 600\ntap-instance Obj_Button_AnaMenu_Sonsuzluk\nwait 150", room::Rm_Modlar},
    {"tap-instance Obj_B_profil\nwait 150", room::Rm_Profil},
    {"tap-instance Obj_B_market\nwait 150", room::Rm_Market},
    {"tap-instance Obj_Button_Geri_Profil\nwait 150", room::Rm_Profil},
    {"tap-instance Obj_B_atolye\nwait 150", room::Rm_Atolye},
    {"tap-instance Obj_Button_Geri_Profil\nwait 150", room::Rm_Profil},
    {"tap-instance Obj_Button_Ayarlar\nwait 150", room::Rm_Ayarlar},
    {"tap-instance Obj_Button_Geri_Profil\nwait 150", room::Rm_Profil},
    {"tap-instance Obj_B_madalyalar\nwait 150", room::Rm_Madalyalar},
    {"tap-instance Obj_Button_Geri_Profil\nwait 150", room::Rm_Profil},
    {"tap-instance B_egitimkampi\nwait 150", room::Rm_Egitimkampi},
    {test::campWalkScript() + "wait 300", room::Rm_Profil}, // the camp ends in a new start
    {"tap-instance Obj_B_gorevler\nwait 300\ntap-instance Obj_B_gorevgiris0\nwait 150\n"
     "tap-instance Obj_Button_Geri_Gorevler\nwait 150",
     room::Rm_Gorevler},
    {"answer no\nback\nwait 5", room::Rm_Profil},
};

TEST(MenuWalk, ANewcomerReachesALevelAnEndlessRunAndEveryScreenAndComesBackByTouch) {
    test::ScriptRun s;
    s.markFirstRunDone();
    std::string script;
    for (std::size_t i = 0; i < kWalk.size(); ++i)
        script += kWalk[i].commands + "\ndump @step" + std::to_string(i) + ".json\n";
    ASSERT_EQ(s.run(script), 0) << s.err;
    for (std::size_t i = 0; i < kWalk.size(); ++i) {
        SCOPED_TRACE(kWalk[i].commands);
        const test::Json step = s.dump("step" + std::to_string(i) + ".json");
        EXPECT_EQ(step["room"].number(), kWalk[i].room);
        const int r = kWalk[i].room;
        const bool menuScreen =
            (r <= room::Rm_Madalyalar && r != room::Rm_Egitimkampi) || r == room::gorev(0);
        if (!menuScreen) continue;
        // Every menu screen, also those whose own screens are still to come, has the menu bar and
        // the emblem.
        for (const char* piece : {"Obj_B_profil", "Obj_B_gorevler", "Obj_B_modlar", "Obj_B_market",
                                  "Obj_B_atolye", "Obj_korvane", "Obj_Button_Cikis"})
            EXPECT_EQ(step["instances"][piece].number(), 1) << piece;
    }
}

} // namespace
} // namespace kv
