// The endless end screen: its controller, the reveal chain moving up, its two buttons and the room.
//
// Sections: the layout; the controller; star slot and the mode's title panel; buttons; the room.
//
// The chain: the slot rises into place; the earned stars follow it one by one; panel 1 (the
// results) opens once the slot is placed, panels 2 (the experience bar) and 3 (the title) once
// panel 1 shows; the main-menu button grows in once panel 1 is placed, the play-again button once
// the main-menu button is.
#include "results/endless_end.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "results/register.h"

namespace kv {

namespace {

// ---- the layout (1920 x 1080) ----

// The results on the right: labels from x 1110, pointers from x 1100, values from x 1700; the
// labels end clear of the pointers where they stop (x 1660).
constexpr ResultLayout kEndlessEndLayout{1110, 1625, {300, 370, 441}, 1100, {325, 400, 465}, 1700, 1890};
constexpr double kBarX = 1110, kBarY = 870;

// The slot, its stars, the title and the buttons on the left. The slot rises while its y is at
// least 648 and so stops at 640, its cradles holding the stars at y 650, 620 and 650; every piece
// waits below the screen.
constexpr double kLeftX = 500;
constexpr double kSlotStartY = 1360, kSlotSlideLimit = 648;
constexpr double kStarDX = 170;
constexpr double kStarStartY13 = 1170, kStarStartY2 = 1180;
constexpr double kTitleY = 330;
constexpr double kButtonsY = 920, kMainMenuX = 400, kPlayAgainX = 600;

// The panels on the right open downwards from their top edge; the title panel from its middle.
constexpr double kPanelsX = 1485, kPanel1Y = 275, kPanel2Y = 770;
constexpr double kTitleLastFrame = 13;

constexpr double kSlotDepth = 20;

const std::vector<AwaitedPiece> kAfterSlot = {{"Obj_YildizYuvasi_mod", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterStar1 = {{"Obj_YildizYuvasi_mod", Awaited::Placed},
                                               {"Obj_ModYildiz_1", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterStar2 = {{"Obj_YildizYuvasi_mod", Awaited::Placed},
                                               {"Obj_ModYildiz_1", Awaited::Placed},
                                               {"Obj_ModYildiz_2", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterPanel1Shows = {{"Obj_ModsonuPanel", Awaited::Shown}};
const std::vector<AwaitedPiece> kAfterPanel1 = {{"Obj_ModsonuPanel", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterMainMenu = {{"Obj_Button_AnaMenu_Sonsuzluk", Awaited::Placed}};

const StarParams kStars[] = {
    {1, 681, true, kLeftX - kStarDX, kStarStartY13, kAfterSlot, true},
    {2, 649, true, kLeftX, kStarStartY2, kAfterStar1, true},
    {3, 681, false, kLeftX + kStarDX, kStarStartY13, kAfterStar2, true},
};
const char* const kStarKinds[] = {"Obj_ModYildiz_1", "Obj_ModYildiz_2", "Obj_ModYildiz_3"};

const PanelParams kResultsPanel{"Sr_modsonu_panel", 1.5, kPanelsX, kPanel1Y, kAfterSlot};
const PanelParams kBarPanel{"Sr_modsonu_panel_2", 1.5, kPanelsX, kPanel2Y, kAfterPanel1Shows};
const PanelParams kTitlePanel{"Sr_modsonu_panel_3", 1.5, kLeftX, kTitleY, kAfterPanel1Shows, kTitleLastFrame};

} // namespace

// ---- the controller ----

Obj_Modsonu::Obj_Modsonu() : BattleEnd(kEndlessEndLayout) {}

void Obj_Modsonu::create() {
    playEndSound();
    texts.load(world());
    world().create(world().kinds().byName("Modsonu_showxp"), kBarX, kBarY);
    resetDisplay();

    fillRows("modsonu_soltest_dydalga", g().num(gl::dalga));

    // The statistics, the metal and the award: one replacement of the progress file.
    ProgressFile progress(world());
    const Totals totals = addStatistics(progress);
    addMetal(progress);
    const double award = addAward(progress);
    progress.close();

    alarms[0] = 55;
    postScores({{"Lider_Sonsuzluk_Dusman", totals.kills},
                {"Lider_Sonsuzluk_Oyun", totals.games},
                {"Lider_Sonsuzluk_Muhimmat", totals.ammunition},
                {"Lider_Sonsuzluk_Yildiz", totals.stars},
                {"Lider_Sonsuzluk_Altin", totals.gold},
                {"Lider_Sonsuzluk_Ozelguc", totals.powers}});
    handAward(award, "Modsonu_showxp");
}

// ---- star slot and the title panel ----

void Obj_YildizYuvasi_mod::create() {
    sprite_index = sprite("Sr_yildizyuvasi");
    depth = kSlotDepth;
    g()[gl::yildiz] = 3;
}

void Obj_YildizYuvasi_mod::step() {
    if (!yerlestirildi && slideUpPast(kSlotSlideLimit)) yerlestirildi = 1;
}

void Obj_ModsonuPanel_3::create() {
    EndPanel::create();
    texts.load(world());
}

void Obj_ModsonuPanel_3::draw() {
    Instance::draw();
    if (!opened()) return;
    TextStyle style;
    canvas().textInBox(world().fonts().byName("Fnt_menu"),
                       spriteTextRoom(world().sprites().info(sprite_index), x, y),
                       texts.draw("modlar_mod1baslik"), style);
}

// ---- buttons ----

Obj_Button_AnaMenu_Sonsuzluk::Obj_Button_AnaMenu_Sonsuzluk() : EndButton("Sr_buton_modlar", kAfterPanel1) {}

void Obj_Button_AnaMenu_Sonsuzluk::act() {
    requestRoom(world(), room::Rm_Modlar);
}

Obj_Button_YenidenOyna_Sonsuzuk::Obj_Button_YenidenOyna_Sonsuzuk()
    : EndButton("Sr_buton_yenidenoyna", kAfterMainMenu) {}

// ---- the room ----

namespace {

RoomDef endlessEndRoom(Game& game) {
    RoomDef room = pictureRoom(room::Rm_Modsonu, "Sr_modsonu_arkaplan");
    KindTable& kinds = game.kinds();
    const auto place = [&](const char* kind, double px, double py) {
        room.placed.push_back(Placement{kinds.byName(kind), px, py});
    };
    // The controller and the stars read the stars of the run before the slot overwrites them.
    place("Obj_Modsonu", 0, 0);
    for (int i = 0; i < 3; ++i) place(kStarKinds[i], kStars[i].startX, kStars[i].startY);
    place("Obj_YildizYuvasi_mod", kLeftX, kSlotStartY);
    place("Obj_ModsonuPanel", kResultsPanel.x, kResultsPanel.y);
    place("Obj_ModsonuPanel_2", kBarPanel.x, kBarPanel.y);
    place("Obj_ModsonuPanel_3", kTitlePanel.x, kTitlePanel.y);
    place("Obj_Button_AnaMenu_Sonsuzluk", kMainMenuX, kButtonsY);
    place("Obj_Button_YenidenOyna_Sonsuzuk", kPlayAgainX, kButtonsY);
    return room;
}

} // namespace

void registerEndlessEnd(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Modsonu>("Obj_Modsonu");
    kinds.add<Obj_YildizYuvasi_mod>("Obj_YildizYuvasi_mod");
    for (int i = 0; i < 3; ++i) kinds.add<EndStar>(kStarKinds[i], kStars[i]);
    kinds.add<EndPanel>("Obj_ModsonuPanel", kResultsPanel);
    kinds.add<EndPanel>("Obj_ModsonuPanel_2", kBarPanel);
    kinds.add<Obj_ModsonuPanel_3>("Obj_ModsonuPanel_3", kTitlePanel);
    kinds.add<Obj_Button_AnaMenu_Sonsuzluk>("Obj_Button_AnaMenu_Sonsuzluk");
    kinds.add<Obj_Button_YenidenOyna_Sonsuzuk>("Obj_Button_YenidenOyna_Sonsuzuk");
}

void registerEndlessEndRoom(Game& game) {
    game.rooms().add(endlessEndRoom(game));
}

} // namespace kv
