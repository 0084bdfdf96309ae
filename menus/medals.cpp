// The medals room, its intro panel and the five medal panels. See medals.h.
//
// Sections: the medals; the layout; the intro panel; the medal panels; the room and its kinds.
#include "menus/medals.h"
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "menus/main_menu.h"
#include "menus/register.h"

namespace kv {

namespace {

// ---- the medals ----

constexpr double kMissionMedalStars = 125; // more than a mission's 32 levels can give (96)

const MedalParams kBronze{
    "madalyalar_bronz", "madalyalar_aciklama_bronz", save::starTotal(1), {kMissionMedalStars}, 1,
    "Sr_madalya_bronz"};
const MedalParams kSilver{
    "madalyalar_gumus", "madalyalar_aciklama_gumus", save::starTotal(2), {kMissionMedalStars}, 1,
    "Sr_madalya_gumus"};
const MedalParams kDemolition{
    "madalyalar_yikim", "madalyalar_aciklama_yikim", save::mzi_ehgd, {10, 20, 30, 120}, 4,
    "Sr_madalya_yikim"};
const MedalParams kSpecialForce{
    "madalyalar_ozelkuvvet", "madalyalar_aciklama_ozelkuvvet", save::mzi_kogs, {15, 30, 60, 120}, 4,
    "Sr_madalya_ozelkuvvet"};
const MedalParams kMagnetic{
    "madalyalar_manyetik", "madalyalar_aciklama_manyetik", save::mzi_mangoal, {30, 50, 100, 200}, 4,
    "Sr_madalya_manyetik"};

// ---- the layout ----

// Two columns of three: the intro and the mission medals on the left, the counter medals on the
// right. A medal panel's position is 360 px from its left edge, in its middle; the intro panel's is
// the middle of its top edge.
constexpr double kLeftColumnX = 400, kRightColumnX = 1350;
constexpr double kRowYs[] = {335, 625, 915};
constexpr double kIntroX = 485, kIntroY = 200;

// The intro's text hangs from 65 px below the top; its box reaches below the panel, where only the
// blank lines after the second paragraph stand.
constexpr double kIntroTextDY = 65, kIntroTextHalfWidth = 420, kIntroTextHeight = 270;
constexpr double kPictureDX = -240;
constexpr double kTextDX = 100, kTitleDY = -70, kDescriptionDY = 70, kTextHalfWidth = 320;
constexpr double kMissionMarkDX = 100;
constexpr double kFirstTierDX = -45, kTierGap = 100;

constexpr double kPanelDepth = 100;

const MenuButtonLook kMedalsButtonLook{"Sr_B_madalyalar", 0, "profil_madalyalar"};

} // namespace

// ---- the intro panel ----

void Obj_Panel_Madalyalar::create() {
    sprite_index = sprite("Sr_Panel_Madalyalar");
    image_speed = 0;
    depth = kPanelDepth;
    texts.load(world());
    metin = texts["madalyalar_panelmetin"] + "###" + texts["madalyalar_panelmetin2"] + "###";
}

void Obj_Panel_Madalyalar::draw() {
    Instance::draw();
    const double top = y + kIntroTextDY;
    canvas().textInBox(world().fonts().find("Fnt_Oyun_Konsol"),
                       TextBox{x - kIntroTextHalfWidth, top, x + kIntroTextHalfWidth, top + kIntroTextHeight},
                       drawnText(metin), TextStyle{.color = colors::label});
}

// ---- the medal panels ----

void MedalPanel::create() {
    sprite_index = sprite("Sr_madalya_panel");
    image_speed = 0;
    depth = kPanelDepth;
    texts.load(world());
    baslik = texts.draw(params_.titleKey);
    aciklama = texts.draw(params_.descriptionKey);
    resim = sprite(params_.picture);
    resim2 = sprite("Sr_madalya_kilitli");
    gizli = 1;
    drawnEarned_ = false;
}

double MedalPanel::savedValue() {
    ProgressFile progress(world());
    const double value = progress.number(params_.value, 0);
    progress.close();
    return value;
}

// The drawing shows the earned picture first and the texts from the next frame on; the step keeps
// that order, since drawing changes nothing.
void MedalPanel::step() {
    if (drawnEarned_) gizli = 0;
    drawnEarned_ = earned();
}

void MedalPanel::draw() {
    Instance::draw();
    if (gizli == 0) {
        Canvas& c = canvas();
        c.textCentredOn(world().fonts().find("Fnt_Menu_Panel"), x + kTextDX, y + kTitleDY, kTextHalfWidth,
                        baslik, TextStyle{.color = colors::white});
        c.textCentredOn(world().fonts().find("Fnt_tarih"), x + kTextDX, y + kDescriptionDY, kTextHalfWidth,
                        aciklama, TextStyle{.color = colors::label});
    }
    canvas().sprite(earned() ? resim : resim2, 0, x + kPictureDX, y);
    drawMarks();
}

void MedalPanel::drawMark(bool reached, double dx) {
    canvas().sprite(sprite(reached ? "Sr_madalya_alinmis" : "Sr_madalya_bekleniyor"), 0, x + dx, y);
}

void MissionMedal::create() {
    MedalPanel::create();
    durum = savedValue() >= params().tiers[0] ? 1 : 0;
}

void MissionMedal::drawMarks() {
    drawMark(earned(), kMissionMarkDX);
}

void CounterMedal::create() {
    MedalPanel::create();
    mp = savedValue();
}

int CounterMedal::tiersReached() const {
    int reached = 0;
    for (int tier = 0; tier < params().tierCount; ++tier)
        if (mp >= params().tiers[static_cast<std::size_t>(tier)]) ++reached;
    return reached;
}

void CounterMedal::drawMarks() {
    for (int tier = 0; tier < params().tierCount; ++tier)
        drawMark(mp >= params().tiers[static_cast<std::size_t>(tier)], kFirstTierDX + tier * kTierGap);
}

// ---- the room and its kinds ----

void registerMedals(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Panel_Madalyalar>("Obj_Panel_Madalyalar");
    kinds.add<MissionMedal>("Obj_GMPanel_1", kBronze);
    kinds.add<MissionMedal>("Obj_GMPanel_2", kSilver);
    kinds.add<CounterMedal>("Obj_OMPanel_1", kDemolition);
    kinds.add<CounterMedal>("Obj_OMPanel_2", kSpecialForce);
    kinds.add<CounterMedal>("Obj_OMPanel_3", kMagnetic);
    kinds.add<RoomButton>("Obj_B_madalyalar", kMedalsButtonLook, room::Rm_Madalyalar);
}

void registerMedalsRoom(Game& game) {
    KindTable& kinds = game.kinds();
    MenuScreen screen;
    screen.room = room::Rm_Madalyalar;
    screen.pieces = {
        Placement{kinds.byName("Obj_Panel_Madalyalar"), kIntroX, kIntroY},
        Placement{kinds.byName("Obj_GMPanel_1"), kLeftColumnX, kRowYs[1]},
        Placement{kinds.byName("Obj_GMPanel_2"), kLeftColumnX, kRowYs[2]},
        Placement{kinds.byName("Obj_OMPanel_1"), kRightColumnX, kRowYs[0]},
        Placement{kinds.byName("Obj_OMPanel_2"), kRightColumnX, kRowYs[1]},
        Placement{kinds.byName("Obj_OMPanel_3"), kRightColumnX, kRowYs[2]},
    };
    game.rooms().add(menuScreenRoom(std::move(screen)));
}

} // namespace kv
