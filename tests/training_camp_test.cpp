// The training camp by touch: a first run played through its fourteen stages to the marker and a
// normal start; the box's slide and the taps that do nothing; the placement in the zone; the unit's
// menu at its stages; the wave wherever the unit stands; the way in from the main menu and the back
// key; the driver's walk; and the stage table's faults.
#include "core/fader.h"
#include "core/save.h"
#include "tests/script_run.h"
#include "tests/training_camp.h"
#include "training/stages.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::CampPlayer;

const Obj_Birim_Egitim& unitOf(CampPlayer& p) {
    const Obj_Birim_Egitim* unit = p.unit();
    if (!unit) throw std::runtime_error("no training unit");
    return *unit;
}

// Stages 2 and 3 as a player goes through them, the unit standing at (x, y).
void placeAndUpgrade(CampPlayer& p, double x = 325, double y = 385) {
    ASSERT_TRUE(p.reach(2));
    p.dragUnitTo(x, y);
    ASSERT_TRUE(p.reach(3));
    p.h.tapInstance("Obj_Birim_Egitim");
    p.h.frames(1);
    p.h.tapInstance("Obj_buton_egitimgelistir");
    ASSERT_TRUE(p.reach(4));
}

// A press on the button, the finger slid off it, and let go there.
void slideOffAndLetGo(CampPlayer& p, const char* button) {
    p.h.pressInstance(button);
    p.h.frames(2);
    p.h.move(1200, 700);
    p.h.frames(2);
    p.h.release();
    p.h.frames(1);
}

TEST(TrainingCamp, AFirstRunIsPlayedByTouchToTheMarkerAndTheNextStartIsNormal) {
    CampPlayer p;
    ASSERT_TRUE(p.enterAsFirstRun());
    const std::string progress = p.h.progressText();
    ASSERT_TRUE(p.tapOn());

    // Stage 2: into the zone.
    p.dragUnitTo(325, 385);
    ASSERT_TRUE(p.reach(3));
    EXPECT_EQ(p.camp()->konuslandirildi, 1);
    EXPECT_EQ(p.h.count("Obj_Cpad_Egitim"), 0) << "the pad goes at stage 3";
    EXPECT_EQ(p.h.timesPlayed(5), 1) << "the placement's sound";

    // Stage 3: the upgrade.
    p.h.tapInstance("Obj_Birim_Egitim");
    p.h.frames(1);
    ASSERT_EQ(unitOf(p).hud, 1);
    p.h.tapInstance("Obj_buton_egitimgelistir");
    ASSERT_TRUE(p.reach(4));
    EXPECT_EQ(unitOf(p).seviye, 2);
    EXPECT_EQ(unitOf(p).menzil, 110);
    EXPECT_EQ(unitOf(p).guc, 30);

    // Stage 4: the first kill does not end the stage, the second does.
    p.h.tapInstance("Obj_Buton_Egitimdalga");
    EXPECT_EQ(p.h.count("Obj_Buton_Egitimdalga"), 0) << "one use";
    ASSERT_TRUE(p.h.framesUntil([&] { return p.camp()->ikincitur == 1; }, 600));
    EXPECT_EQ(p.h.count("Obj_Egitim_Dusman"), 1);
    p.h.frames(10);
    EXPECT_EQ(p.stage(), 4);
    EXPECT_EQ(p.camp()->asamagecisi, 0);
    ASSERT_TRUE(p.reach(5, 600));
    EXPECT_EQ(p.h.count("Obj_Egitim_Dusman"), 0);
    EXPECT_EQ(unitOf(p).enerji, 20);
    EXPECT_EQ(p.h.count("Obj_Altin_Egitim"), 1);

    // Stage 5: the coin flies to the corner.
    p.h.tapInstance("Obj_Altin_Egitim");
    EXPECT_EQ(p.h.timesPlayed(2), 1);
    ASSERT_TRUE(p.reach(6));

    // Stage 6: the refill.
    p.h.tapInstance("Obj_Birim_Egitim");
    p.h.frames(1);
    p.h.tapInstance("Obj_buton_egitimtakviye");
    ASSERT_TRUE(p.h.framesUntil([&] { return unitOf(p).enerji != 20; }, 10));
    EXPECT_EQ(unitOf(p).enerji, 90);
    ASSERT_TRUE(p.reach(7));
    EXPECT_EQ(p.h.count("Obj_Birim_Egitim"), 0) << "stage 7 clears the field";

    for (int stage = 7; stage < 14; ++stage) ASSERT_TRUE(p.tapOn()) << stage;
    EXPECT_FALSE(p.h.iniHas(kSettingsFileName, "Sistem", "ilkgiris"));
    p.h.tap(960, 540);
    EXPECT_EQ(p.h.readIni(kSettingsFileName, "Sistem", "ilkgiris"), "yapildi");

    // Nothing was paid, counted, written or said.
    EXPECT_EQ(p.h.progressText(), progress);
    EXPECT_TRUE(p.h.game.console.text.empty());
    for (const char* counter :
         {"veri_oldurulendusman", "veri_harcanilanmuhimmat", "veri_toplananaltin", "altin"})
        EXPECT_FALSE(p.h.globals().has(std::string(counter))) << counter;

    ASSERT_TRUE(p.h.framesUntilRoom(room::SRm_Loading, 20));
    ASSERT_TRUE(p.h.framesUntilRoom(room::Rm_Profil, 200)) << "a normal start reaches the main menu";
}

TEST(TrainingCamp, TheBoxSlidesOutBeforeTheNextStageAndTapsMeanwhileOrAtTheFieldStagesDoNothing) {
    CampPlayer p;
    ASSERT_TRUE(p.enterAsFirstRun());
    p.h.frames(5);
    Obj_Egitimkampi& camp = *p.camp();
    p.h.tap(960, 540); // the release starts the slide
    EXPECT_EQ(camp.asamagecisi, 1);
    EXPECT_EQ(camp.y, 540 - 160);
    p.h.tap(700, 300); // a tap during the slide
    p.h.frames(3);
    EXPECT_EQ(camp.y, 540 - 6 * 160);
    EXPECT_EQ(camp.asama, 1) << "six frames of movement";
    p.h.frames(1);
    EXPECT_EQ(camp.asama, 2) << "the stage changes on the seventh";
    EXPECT_EQ(camp.y, 855);
    EXPECT_EQ(camp.image_alpha, 1);
    p.h.frames(30);
    EXPECT_EQ(camp.asama, 2) << "the tap during the slide skipped nothing";

    // Stages 2 to 6 end only by the pieces.
    const auto tapsDoNothing = [&](int stage) {
        p.h.tap(1700, 700);
        p.h.frames(20);
        EXPECT_EQ(camp.asama, stage);
        EXPECT_EQ(camp.asamagecisi, 0);
    };
    tapsDoNothing(2);
    placeAndUpgrade(p);
    tapsDoNothing(4);
    p.h.tapInstance("Obj_Buton_Egitimdalga");
    ASSERT_TRUE(p.reach(5, 600));
    tapsDoNothing(5);
}

TEST(TrainingCamp, AUnitLetGoOutsideTheZoneFollowsTheFingerUntilAReleaseInside) {
    CampPlayer p;
    ASSERT_TRUE(p.enterAsFirstRun());
    ASSERT_TRUE(p.tapOn());

    // A quick tap on the pad: the unit hangs above it, outside the zone, and is not placed.
    p.h.tapInstance("Obj_Cpad_Egitim");
    p.h.frames(5);
    ASSERT_EQ(p.h.count("Obj_Birim_Egitim"), 1);
    EXPECT_EQ(unitOf(p).surec_satinalim, 1);
    EXPECT_EQ(unitOf(p).x, 180);
    EXPECT_EQ(unitOf(p).y, 990 - 150);

    // Let go on the road, beside the zone: it stays under the finger.
    p.h.press(900, 700);
    p.h.frames(2);
    p.h.release();
    p.h.frames(2);
    EXPECT_EQ(unitOf(p).surec_satinalim, 1);
    EXPECT_EQ(unitOf(p).x, 900);
    EXPECT_EQ(p.h.globals().num("yasakbolge"), 1);
    EXPECT_EQ(p.stage(), 2);

    // A second press on the pad makes no second unit.
    p.h.tapInstance("Obj_Cpad_Egitim");
    p.h.frames(2);
    EXPECT_EQ(p.h.count("Obj_Birim_Egitim"), 1);

    // The next release inside places it.
    p.h.press(480, 420 + 150);
    p.h.frames(2);
    p.h.release();
    p.h.frames(1);
    EXPECT_EQ(unitOf(p).surec_satinalim, 0);
    EXPECT_EQ(unitOf(p).x, 480);
    EXPECT_EQ(p.camp()->konuslandirildi, 1);
    ASSERT_TRUE(p.reach(3));
}

TEST(TrainingCamp, TheUnitsMenuOffersItsStagesButtonWhichActsByItsOwnRule) {
    CampPlayer p;
    ASSERT_TRUE(p.enterAsFirstRun());
    ASSERT_TRUE(p.tapOn());
    p.dragUnitTo(325, 385);
    ASSERT_TRUE(p.reach(3));

    // A release elsewhere leaves the menu open; the upgrade acts also when the finger slides off.
    p.h.tapInstance("Obj_Birim_Egitim");
    p.h.frames(1);
    p.h.tap(1500, 900);
    p.h.frames(2);
    ASSERT_EQ(unitOf(p).hud, 1);
    EXPECT_EQ(p.h.count("Obj_buton_egitimgelistir"), 1);
    EXPECT_EQ(p.h.count("Obj_buton_egitimtakviye"), 0) << "the refill is stage 6's";
    slideOffAndLetGo(p, "Obj_buton_egitimgelistir");
    EXPECT_EQ(unitOf(p).seviye, 2);
    EXPECT_EQ(unitOf(p).hud, 0);
    ASSERT_TRUE(p.reach(4));

    p.h.tapInstance("Obj_Buton_Egitimdalga");
    ASSERT_TRUE(p.reach(5, 600));
    // At stage 5 a tap on the unit opens its menu only once stage 6 begins.
    p.h.tapInstance("Obj_Birim_Egitim");
    p.h.frames(5);
    EXPECT_EQ(unitOf(p).hud, 0);
    EXPECT_EQ(unitOf(p).hud_ac, 1);
    p.h.tapInstance("Obj_Altin_Egitim");
    ASSERT_TRUE(p.reach(6));
    p.h.frames(1);
    EXPECT_EQ(unitOf(p).hud, 1);
    ASSERT_EQ(p.h.count("Obj_buton_egitimtakviye"), 1);

    // The refill acts only when the finger is over the button at the release.
    slideOffAndLetGo(p, "Obj_buton_egitimtakviye");
    p.h.frames(1);
    EXPECT_EQ(unitOf(p).enerji, 20);
    EXPECT_EQ(p.stage(), 6);
    p.h.tapInstance("Obj_buton_egitimtakviye");
    p.h.frames(1);
    EXPECT_EQ(unitOf(p).enerji, 90);
    ASSERT_TRUE(p.reach(7));
}

TEST(TrainingCamp, BothEnemiesDieWhereverInTheZoneTheUnitStands) {
    struct Spot {
        double x, y;
    };
    for (const Spot s : {Spot{151, 341}, Spot{499, 341}, Spot{151, 429}, Spot{499, 429}}) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        CampPlayer p;
        ASSERT_TRUE(p.enterAsFirstRun());
        ASSERT_TRUE(p.tapOn());
        placeAndUpgrade(p, s.x, s.y);
        p.h.tapInstance("Obj_Buton_Egitimdalga");
        EXPECT_TRUE(p.reach(5, 1500)) << "the wave ends";
    }
}

TEST(TrainingCamp, EnteredFromTheMainMenuItStartsAtStage1AndEndsInTheLoader) {
    for (const char* button : {"Obj_Button_viki", "B_egitimkampi"}) {
        SCOPED_TRACE(button);
        CampPlayer p(test::normalStart());
        ASSERT_TRUE(p.h.framesUntilRoom(room::Rm_Profil, 200));
        p.h.frames(30); // the fade into the main menu is over
        ASSERT_TRUE(p.h.tapInstance(button));
        ASSERT_TRUE(p.h.framesUntilRoom(room::Rm_Egitimkampi, 30));
        EXPECT_EQ(p.stage(), 1);
        EXPECT_EQ(p.h.count("Obj_B_profil"), 0) << "no menu bar";

        // The back key has no way out of the camp.
        p.h.back();
        p.h.frames(30);
        EXPECT_EQ(p.h.room(), room::Rm_Egitimkampi);
        EXPECT_TRUE(p.h.platform.dialogs.questions.empty());

        ASSERT_TRUE(p.tapOn());
        ASSERT_TRUE(p.playTheField());
        for (int stage = 7; stage < 14; ++stage) ASSERT_TRUE(p.tapOn()) << stage;
        // A second tap before the room changes repeats the marker and the fader's request.
        p.h.tap(960, 540);
        p.h.tap(960, 540);
        const auto* fader = static_cast<const Obj_odakontrol*>(p.h.instance("Obj_odakontrol"));
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->gec, 1);
        EXPECT_EQ(fader->istenilenoda.integer(), room::SRm_Loading);
        EXPECT_EQ(p.h.readIni(kSettingsFileName, "Sistem", "ilkgiris"), "yapildi");
        ASSERT_TRUE(p.h.framesUntilRoom(room::SRm_Loading, 20));
        EXPECT_TRUE(p.h.framesUntilRoom(room::Rm_Profil, 200));
    }
}

TEST(TrainingCamp, TheDriverPlaysTheFourteenStagesByTouchFromAFreshDataDirectory) {
    test::ScriptRun s;
    const std::string script = std::string("wait 5\ndump @start.json\n") + test::campWalkScript() +
                               "dump @end.json\nwait 200\ndump @after.json\n";
    ASSERT_EQ(s.run(script), 0) << s.err;
    EXPECT_EQ(s.dump("start.json")["room_name"].string(), "Rm_Egitimkampi");
    EXPECT_EQ(s.dump("end.json")["room_name"].string(), "SRm_Loading");
    EXPECT_EQ(s.dump("after.json")["room_name"].string(), "Rm_Profil");
    const std::string settings = test::readText(s.data() + "/" + kSettingsFileName);
    EXPECT_NE(settings.find("ilkgiris=yapildi"), std::string::npos) << settings;
}

TEST(TrainingStages, TheTableIsCheckedLineByLine) {
    const std::string good = "stage 1 960 540 1 dim end\npanel P\ntitle T 0 0\nbody B 0 0\n";
    EXPECT_EQ(parseStageTable(good, "s.txt").size(), 1u);
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"stage 2 960 540 1 dim end\n", "s.txt:1: expected stage 1"},
        {"panel P\n", "s.txt:1: 'panel' before the first stage"},
        {"stage 1 960 540 1 dark end\n", "s.txt:1: expected dim or clear"},
        {"stage 1 960 540 0 dim end\n", "s.txt:1: the scale must be above 0"},
        {good + "mark pointer\n", "s.txt:5: unknown mark 'pointer'"},
        {good + "enter pad 180\n", "s.txt:5: 'enter' takes 3 values"},
        {good + "picture S 1 2 3 4 5 spinning\n", "s.txt:5: expected 'animated', got 'spinning'"},
        {good + "text K 1 2 0\n", "s.txt:5: the half height must be above 0"},
        {"stage 1 960 540 1 dim end\npanel P\nbody B 0 0\n", "s.txt: stage 1 has no title"},
        {"stage 1 960 540 1 dim tap\npanel P\ntitle T 0 0\nbody B 0 0\n",
         "s.txt: the last stage must end the camp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseStageTable(c.text, "s.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

} // namespace
} // namespace kv
