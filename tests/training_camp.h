// A player in the training camp, for the camp's tests: the camp entered as a first run makes it (or
// from the main menu), and the stages played by touch, each step as a player does it. The same walk
// as a script of the driver is campWalkScript().
#pragma once
#include "core/rooms.h"
#include "tests/harness.h"
#include "training/camp.h"
#include "training/controls.h"
#include "training/field.h"
#include "training/unit.h"
#include <memory>
#include <string>

namespace kv::test {

// The fourteen stages by touch, for the driver (docs/SCRIPTS.md), from the first frame of the camp:
// tap through stage 1, drag the unit from the pad into the zone, open its menu and upgrade it,
// start the wave and wait for both kills, collect the coin, refill the unit and tap through 7 to 14.
inline std::string campWalkScript() {
    std::string script = R"(# stage 1
wait 20
tap 960 540
wait 10
# stage 2: the unit from the pad into the zone
press-instance Obj_Cpad_Egitim
wait 3
move 325 535
wait 3
release
wait 10
# stage 3: open the unit's menu, IMPROVE
tap-instance Obj_Birim_Egitim
wait 2
tap-instance Obj_buton_egitimgelistir
wait 10
# stage 4: START WAVE, both enemies die
tap-instance Obj_Buton_Egitimdalga
wait 400
# stage 5: the coin
tap-instance Obj_Altin_Egitim
wait 60
# stage 6: open the menu, SUPPORT
tap-instance Obj_Birim_Egitim
wait 2
tap-instance Obj_buton_egitimtakviye
wait 10
# stages 7 to 14
)";
    for (int stage = 7; stage <= 14; ++stage) script += "tap 960 540\nwait 10\n";
    return script + "wait 10\n";
}

class CampPlayer {
  private:
    std::unique_ptr<Harness> owned_;

  public:
    // A game of its own, or one that a test has already made.
    explicit CampPlayer(HarnessOptions options = {})
        : owned_(std::make_unique<Harness>(std::move(options))), h(*owned_) {}
    explicit CampPlayer(Harness& game) : h(game) {}

    Obj_Egitimkampi* camp() { return trainingCamp(h.world()); }
    int stage() { return camp() ? camp()->asama : 0; }
    Obj_Birim_Egitim* unit() { return h.world().first<Obj_Birim_Egitim>(); }

    // Through the loader and the first-run room into the camp.
    bool enterAsFirstRun() { return h.framesUntilRoom(room::Rm_Egitimkampi, 10); }
    // Runs frames until the camp stands at the stage (with no slide under way).
    bool reach(int wanted, int limit = 200) {
        return h.framesUntil([&] { return stage() == wanted && camp()->asamagecisi == 0; }, limit);
    }
    // A tap in the middle of the screen, then the slide to the next stage.
    bool tapOn() {
        const int from = stage();
        h.tap(960, 540);
        return reach(from + 1);
    }
    // The finger takes the unit from the pad to where it stands at (x, y), and lets go.
    void dragUnitTo(double x, double y) {
        h.pressInstance("Obj_Cpad_Egitim");
        h.frames(3);
        h.move(x, y + 150);
        h.frames(3);
        h.release();
        h.frames(1);
    }
    // Stages 2 to 6 as a player goes through them; false where one does not end.
    bool playTheField(double unitX = 325, double unitY = 385) {
        if (!reach(2)) return false;
        dragUnitTo(unitX, unitY);
        if (!reach(3)) return false;
        h.tapInstance("Obj_Birim_Egitim");
        h.frames(1);
        h.tapInstance("Obj_buton_egitimgelistir");
        if (!reach(4)) return false;
        h.tapInstance("Obj_Buton_Egitimdalga");
        if (!reach(5, 1000)) return false;
        h.tapInstance("Obj_Altin_Egitim");
        if (!reach(6)) return false;
        h.tapInstance("Obj_Birim_Egitim");
        h.frames(1);
        h.tapInstance("Obj_buton_egitimtakviye");
        return reach(7);
    }

    Harness& h;
};

} // namespace kv::test
