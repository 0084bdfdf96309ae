// The level-end screen: the room `Rm_Bolumsonu`, its reveal chain and its four buttons.
//
// Sections: the layout; the chain; star slot and stars; panels; buttons; the share text; the room.
//
// The chain, as the pieces wait for each other: the slot slides in; the earned stars follow it one
// by one; panel 1 opens once the slot is placed, panels 2 and 3 once panel 1 shows; the main-menu and
// share buttons grow in once panel 1 is placed, the replay and next-level buttons once the
// main-menu button is. The experience bar of the level end appears when panel 3 has opened.
#include "results/end_screen.h"
#include "core/card_start.h"
#include "core/config.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "results/level_end.h"
#include "results/register.h"

namespace kv {

namespace {

// ---- the layout (1920 x 1080) ----

constexpr double kSlotX = 960, kSlotStartY = -190; // placed at y 250, out of sight before
constexpr double kSlotSlideLimit = 210;
constexpr double kCaptionDX = 795, kCaptionDY = 18; // the captions, beside the slot

// Earned stars slide into the slot's three cradles (y 260, 230 and 260); they wait out of sight.
constexpr double kStarStartY13 = -140, kStarStartY2 = -170;

// Panels open downwards from their top edge: the results on the left, the verdict on the right,
// the experience bar (at 190, 900) below the results.
constexpr double kPanel1X = 570, kPanel1Y = 385;
constexpr double kPanel2X = 1500, kPanel2Y = 385;
constexpr double kPanel3X = 560, kPanel3Y = 800;

constexpr double kButtonsY = 880;
constexpr double kMainMenuX = 1200, kShareX = 1400, kReplayX = 1600, kNextX = 1800;

// Drawn back to front: panels, slot, stars, then the buttons and the level end's own pieces.
constexpr double kPanelDepth = 30, kSlotDepth = 20, kStarDepth = 10;

constexpr double kGrowStep = 0.1, kGrownScale = 0.9;

const std::vector<AwaitedPiece> kAfterSlot = {{"Obj_YildizYuvasi", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterPanel1Shows = {{"Obj_OyunsonuPanel", Awaited::Shown}};
const std::vector<AwaitedPiece> kAfterPanel1 = {{"Obj_OyunsonuPanel", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterMainMenu = {{"Obj_Button_AnaMenu", Awaited::Placed}};

const std::vector<AwaitedPiece> kAfterStar1 = {{"Obj_YildizYuvasi", Awaited::Placed},
                                               {"Obj_Yildiz_1", Awaited::Placed}};
const std::vector<AwaitedPiece> kAfterStar2 = {{"Obj_YildizYuvasi", Awaited::Placed},
                                               {"Obj_Yildiz_1", Awaited::Placed},
                                               {"Obj_Yildiz_2", Awaited::Placed}};

const StarParams kStars[] = {
    {1, 243, true, 790, kStarStartY13, kAfterSlot},
    {2, 211, true, 960, kStarStartY2, kAfterStar1},
    {3, 243, false, 1130, kStarStartY13, kAfterStar2},
};
const char* const kStarKinds[] = {"Obj_Yildiz_1", "Obj_Yildiz_2", "Obj_Yildiz_3"};

const PanelParams kPanels[] = {
    {"Sr_oyunsonu_panel", 1.5, kPanel1X, kPanel1Y, kAfterSlot},
    {"Sr_oyunsonu_panel_2", 1.5, kPanel2X, kPanel2Y, kAfterPanel1Shows},
    {"Sr_oyunsonu_panel_3", 1.1, kPanel3X, kPanel3Y, kAfterPanel1Shows},
};
const char* const kPanelKinds[] = {"Obj_OyunsonuPanel", "Obj_OyunsonuPanel_2", "Obj_OyunsonuPanel_3"};

} // namespace

// ---- the chain ----

bool RevealPiece::turnHasCome() const {
    for (const AwaitedPiece& a : awaits_) {
        const Kind kind = world().kinds().find(a.kind);
        const auto* piece = kind.valid() ? dynamic_cast<const RevealPiece*>(world().first(kind)) : nullptr;
        if (!piece) return false;
        if (a.what == Awaited::Placed ? piece->yerlestirildi == 0 : piece->gizli != 0) return false;
    }
    return true;
}

bool RevealPiece::slideDownPast(double limit) {
    if (y > limit) return true;
    y += kRevealSlide;
    return false;
}

bool RevealPiece::slideUpPast(double limit) {
    if (y < limit) return true;
    y -= kRevealSlide;
    return false;
}

// ---- star slot and stars ----

void Obj_YildizYuvasi::create() {
    sprite_index = sprite("Sr_yildizyuvasi");
    plate_ = sprite("Sr_yildizyuvasi_etiket");
    depth = kSlotDepth;
    bolumno = g().get(gl::gidilenbolum).integer();
    texts.load(world());
}

void Obj_YildizYuvasi::step() {
    if (!yerlestirildi && slideDownPast(kSlotSlideLimit)) yerlestirildi = 1;
}

void Obj_YildizYuvasi::draw() {
    Instance::draw();
    drawCaption(x - kCaptionDX, y + kCaptionDY,
                texts.draw("bolumyukleyici_gorev") + ": " + g().get(gl::gidilengorev).str());
    drawCaption(x + kCaptionDX, y + kCaptionDY,
                texts.draw("bolumyukleyici_bolum") + ": " + std::to_string(bolumno));
}

// The plates come down with the slot; their texts show once it is placed.
void Obj_YildizYuvasi::drawCaption(double cx, double cy, const std::string& text) {
    canvas().sprite(plate_, 0, cx, cy);
    if (!yerlestirildi) return;
    TextStyle style;
    style.color = colors::label;
    canvas().textInBox(world().fonts().find("Fnt_menu_oyunsonu"),
                       spriteTextRoom(world().sprites().info(plate_), cx, cy), text, style,
                       BoxedText{.padding = 4});
}

void EndStar::create() {
    sprite_index = sprite("Sr_yildiz");
    image_speed = 0;
    depth = kStarDepth;
    kayacak = g().num(gl::yildiz) >= params_.number ? 1 : 0;
}

void EndStar::step() {
    if (!kayacak || !turnHasCome()) return;
    if (!(params_.up ? slideUpPast(params_.limit) : slideDownPast(params_.limit))) return;
    kayacak = 0;
    if (params_.placesFlag) yerlestirildi = 1;
}

// ---- panels ----

void EndPanel::create() {
    sprite_index = sprite(params_.spriteName);
    image_index = 0;
    image_speed = 0;
    depth = kPanelDepth;
    gizli = 1;
}

void EndPanel::step() {
    if (yerlestirildi) return;
    if (!opening_) {
        if (!turnHasCome()) return;
        opening_ = true;
        image_speed = params_.openingSpeed;
        return;
    }
    if (!opened()) return;
    image_speed = 0;
    gizli = 0;
    yerlestirildi = 1;
}

// ---- buttons ----

void EndButton::create() {
    sprite_index = sprite(spriteName_);
    image_speed = 0;
    image_xscale = image_yscale = 0;
}

void EndButton::step() {
    if (!buyudu) {
        if (!turnHasCome()) return;
        if (image_xscale <= kGrownScale) {
            image_xscale = image_yscale = image_xscale + kGrowStep;
        } else {
            buyudu = 1;
            yerlestirildi = 1;
        }
        return;
    }
    if (press.step(*this)) act();
}

Obj_Button_AnaMenu::Obj_Button_AnaMenu() : EndButton("Sr_buton_gorevler", kAfterPanel1) {}

void Obj_Button_AnaMenu::act() {
    requestRoom(world(), room::Rm_Gorevler);
}

Obj_Button_Paylas::Obj_Button_Paylas() : EndButton("Sr_buton_paylas", kAfterPanel1) {}

void Obj_Button_Paylas::create() {
    EndButton::create();
    Texts texts;
    texts.load(world());
    const Obj_Bolumsonu* end = world().first<Obj_Bolumsonu>();
    paylasmetni = levelEndShareText(world(), texts, end ? end->veri_basariorani : 0);
}

void Obj_Button_Paylas::act() {
    if (Share* share = services().share) share->shareText(paylasmetni);
}

Obj_Button_YenidenOyna::Obj_Button_YenidenOyna() : EndButton("Sr_buton_yenidenoyna", kAfterMainMenu) {}

void Obj_Button_YenidenOyna::act() {
    startCardNamedBy(world(), gl::gorevkutusu, x, y);
}

Obj_Button_SonrakiGorev::Obj_Button_SonrakiGorev() : EndButton("Sr_buton_sonrakigorev", kAfterMainMenu) {}

void Obj_Button_SonrakiGorev::create() {
    EndButton::create();
    image_index = 0;
    ProgressFile progress(world());
    const std::string section = g().str(gl::oynanangorev), level = g().str(gl::oynananbolum);
    const double saved = progress.number(save::levelState(section, level), 0);
    progress.close();
    const bool hasNext = g().num(gl::sonrakibolum) == 1;
    etkin = hasNext && (g().num(gl::yildiz) >= 1 || saved >= 2) ? 1 : 0;
    image_index = etkin;
    if (!hasNext) destroy();
}

void Obj_Button_SonrakiGorev::act() {
    if (etkin) startCardNamedBy(world(), gl::sonrakibolumkutusu, x, y);
}

// ---- the share text ----

std::string levelEndShareText(World& world, const Texts& texts, double basariorani) {
    const Globals& g = world.globals();
    std::string s = g.str(gl::nickname);
    s += " " + texts["bolumsonu_paylas_1"];
    s += " " + roundedText(g.num(gl::gidilengorev)) + "." + texts["bolumsonu_paylas_2"];
    s += " " + roundedText(g.num(gl::gidilenbolum)) + "." + texts["bolumsonu_paylas_3"];
    s += " " + roundedText(g.num(gl::veri_harcanilanmuhimmat)) + " " + texts["bolumsonu_paylas_4"];
    s += " " + roundedText(g.num(gl::veri_oldurulendusman)) + " " + texts["bolumsonu_paylas_5"];
    s += " %" + roundedText(basariorani) + " " + texts["bolumsonu_paylas_6"];
    s += " " + texts["bolumsonu_paylas_7"];
    s += " " + gameOf(world).config().get(setting::storeUrl);
    return s;
}

// ---- the room ----

namespace {

RoomDef endScreenRoom(Game& game) {
    RoomDef room = pictureRoom(room::Rm_Bolumsonu, "Sr_bolumsonu_arkaplan");
    KindTable& kinds = game.kinds();
    const auto place = [&](const char* kind, double px, double py) {
        const Kind k = kinds.find(kind);
        if (k.valid()) room.placed.push_back(Placement{k, px, py});
    };
    // The level end saves the result and hands the award to its experience bar when it is
    // created, so it comes first (the share button reads its success rate).
    place("Obj_Bolumsonu", 0, 0);
    place("Obj_YildizYuvasi", kSlotX, kSlotStartY);
    for (int i = 0; i < 3; ++i) place(kStarKinds[i], kStars[i].startX, kStars[i].startY);
    for (int i = 0; i < 3; ++i) place(kPanelKinds[i], kPanels[i].x, kPanels[i].y);
    place("Obj_Button_AnaMenu", kMainMenuX, kButtonsY);
    place("Obj_Button_Paylas", kShareX, kButtonsY);
    place("Obj_Button_YenidenOyna", kReplayX, kButtonsY);
    place("Obj_Button_SonrakiGorev", kNextX, kButtonsY);
    return room;
}

} // namespace

void registerEndScreen(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_YildizYuvasi>("Obj_YildizYuvasi");
    for (int i = 0; i < 3; ++i) kinds.add<EndStar>(kStarKinds[i], kStars[i]);
    for (int i = 0; i < 3; ++i) kinds.add<EndPanel>(kPanelKinds[i], kPanels[i]);
    kinds.add<Obj_Button_AnaMenu>("Obj_Button_AnaMenu");
    kinds.add<Obj_Button_Paylas>("Obj_Button_Paylas");
    kinds.add<Obj_Button_YenidenOyna>("Obj_Button_YenidenOyna");
    kinds.add<Obj_Button_SonrakiGorev>("Obj_Button_SonrakiGorev");
}

void registerEndScreenRoom(Game& game) {
    game.rooms().add(endScreenRoom(game));
}

} // namespace kv
