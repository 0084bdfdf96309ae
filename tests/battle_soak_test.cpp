// A soak of the first level by random touches: quick taps, held taps and drags on the pads, the
// pause menu, the unit menu's slots and anywhere on the map, with random answers to the questions;
// when the battle is left (the main menu, its end) its card starts it again. Every frame the
// battle must keep what a player relies on: the gold never below zero, no unit or special unit
// standing off the map, and no pause outlasting the battle (its sound held, its banner shown).
#include "battle/hud.h"
#include "battle/pause.h"
#include "battle/special_unit.h"
#include "battle/units.h"
#include "core/data_files.h"
#include "core/fader.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/first_level.h"
#include "tests/harness.h"
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// Where a finger is most worth putting: every piece of the battle HUD (pads, pause button and
// menu, pad panel's button, trash can, next-wave button) and the unit menu's four slots.
std::vector<PathPoint> placesWorthATouch(const Game& game) {
    const std::string file = joinPath(game.options().assetsDir, "battle/hud.txt");
    std::vector<PathPoint> places;
    for (const HudRow& row : parseHudTable(readDataFile(file), file)) places.push_back({row.x, row.y});
    for (const double x : {660, 860, 1060, 1260}) places.push_back({x, 950});
    return places;
}

// The last of the entries that start with one of `kinds` in a service's log, or "".
std::string lastOf(const std::vector<std::string>& log, const std::vector<std::string>& kinds) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        for (const std::string& k : kinds)
            if (it->rfind(k, 0) == 0) return k;
    return "";
}

class Soak {
  public:
    explicit Soak(std::uint64_t seed)
        : h(options(seed)), places_(placesWorthATouch(h.game)),
          pick_(static_cast<std::mt19937::result_type>(seed)) {}

    // Runs frames with the current touch and checks the battle after each one.
    void frames(int n) {
        for (int i = 0; i < n && !::testing::Test::HasFailure(); ++i) {
            h.frames(1);
            check();
        }
    }

    void randomAction() {
        double x = below(1921), y = below(1081);
        if (below(10) < 4) {
            const PathPoint& place = places_[below(places_.size())];
            x = place.x, y = place.y;
        }
        if (below(2) == 0) h.platform.dialogs.queueAnswer(below(2) == 0);
        h.press(x, y);
        switch (below(3)) {
        case 0: // a quick tap
            frames(1);
            break;
        case 1: // a held tap
            frames(1 + static_cast<int>(below(8)));
            break;
        default: // a drag
            for (int m = 0, moves = 1 + static_cast<int>(below(5)); m < moves; ++m) {
                frames(1 + static_cast<int>(below(6)));
                h.move(below(1921), below(1081));
            }
            frames(1);
        }
        h.release();
        frames(1 + static_cast<int>(below(30)));
    }

    // Back into the battle when it was left.
    void backToTheBattle() {
        if (h.room() == room::harita(1) || h.room() == room::Rm_Bolumyukleyici) return;
        frames(60);
        if (h.room() == room::harita(1) || h.room() == room::Rm_Bolumyukleyici) return;
        ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(h));
    }

    test::Harness h;

  private:
    static test::HarnessOptions options(std::uint64_t seed) {
        test::HarnessOptions o = test::normalStart();
        o.seed = seed;
        return o;
    }
    unsigned below(std::size_t n) { return static_cast<unsigned>(pick_() % n); }

    void check() {
        World& w = h.world();
        const bool battle = h.room() == room::harita(1);
        const std::string sound = lastOf(h.platform.audio.log, {"pauseAll", "resumeAll", "stopAll"});
        const std::string banner = lastOf(h.platform.ads.requests, {"banner:", "hide"});
        if (!battle) {
            EXPECT_NE(banner, "banner:") << "a pause's banner outlasts its battle, in room " << h.room();
            return;
        }
        EXPECT_GE(h.globals().numOrZero(gl::altin), 0) << "gold below zero";
        const RoomDef& room = w.room();
        const auto onTheMap = [&](const Instance& i) {
            return i.x >= 0 && i.y >= 0 && i.x <= room.width && i.y <= room.height;
        };
        w.eachLive<Unit>([&](Unit& u) {
            EXPECT_TRUE(u.surec_satinalim == 1 || onTheMap(u))
                << "a unit off the map at " << u.x << ", " << u.y;
        });
        w.eachLive<Obj_OzelBirim>([&](Obj_OzelBirim& u) {
            EXPECT_TRUE(u.hazirliksureci == 1 || onTheMap(u))
                << "a special unit off the map at " << u.x << ", " << u.y;
        });
        const Obj_Button_Durdur* pause = w.firstLive<Obj_Button_Durdur>();
        if (pause && !pause->paused() && !leavingRoom(w)) {
            EXPECT_NE(sound, "pauseAll") << "a running battle with its sound held";
            EXPECT_NE(banner, "banner:") << "a running battle with the pause's banner";
        }
    }

    std::vector<PathPoint> places_;
    std::mt19937 pick_;
};

TEST(BattleSoak, RandomTouchesKeepTheGoldTheMapAndTheSound) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Soak soak(seed);
        for (const char* uses : {"vovin1", "vovin2", "vovin3"}) // five uses of every power
            soak.h.writeIni(kProgressFileName, "vovins", uses, encodeNumber(5));
        ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(soak.h));
        for (int action = 0; action < 500 && !::testing::Test::HasFailure(); ++action) {
            soak.randomAction();
            ASSERT_NO_FATAL_FAILURE(soak.backToTheBattle());
        }
        if (::testing::Test::HasFailure()) return; // the seed that failed is the one traced
    }
}

} // namespace
} // namespace kv
