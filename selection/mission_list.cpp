// The mission list `Rm_Gorevler`: the camera, the four mission panels, their entry buttons and the
// room. See mission_list.h.
//
// Sections: the layout; the camera; the panels; the entry buttons; the room.
#include "selection/mission_list.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include <algorithm>

namespace kv {

namespace {

// ---- the layout ----

// Four panels 730 px apart; the view (1920 wide) shows three of them. Panel 1 stands 400 px right
// of the view's left edge when the slide ends, and a left limit of 731 keeps the training panel's
// place out of sight once it has hidden.
constexpr int kRoomWidth = 2990;
constexpr double kPanelX[4] = {400, 1130, 1860, 2590};
constexpr double kPanelY = 622;                     // panels 0 and 1, and 2 and 3 when open
constexpr double kLockedY = 510;                    // panels 2 and 3 when locked
constexpr double kButtonY = 995;                    // the entry buttons, under the panels
constexpr double kSlideStep = 30, kSlideLead = 400; // the camera's slide to panel 1
constexpr double kTrainingHiddenLimit = 730;        // the camera's limit once panel 0 hides
constexpr double kTrainingDoneStars = 20;           // stars of the training that hide its panel
constexpr double kHalfWidth = 270;                  // the panels' text bands, either side of x
constexpr Color kDarkText{64, 64, 64};
constexpr Color kLabelColour{183, 200, 196};
const char* const kPanelKinds[4] = {"Obj_Panel_gorev0", "Obj_Panel_gorev1", "Obj_Panel_gorev2",
                                    "Obj_Panel_gorev3"};
const char* const kButtonKinds[4] = {"Obj_B_gorevgiris0", "Obj_B_gorevgiris1", "Obj_B_gorevgiris2",
                                     "Obj_B_gorevgiris3"};

// The text bands of an open panel, relative to its origin (the picture: Sr_gorevpaneli_N).
struct Band {
    double y1, y2;
};
constexpr Band kTitleBand{-394, -310};
constexpr Band kStarBand{-282, -218};
constexpr Band kDescriptionBand{84, 272};
// A locked panel: its title 215 px above the origin, the lock text at the origin.
constexpr Band kLockedTitleBand{-255, -175};
constexpr Band kLockTextBand{-95, 95};

const MissionPanel::Params kPanels[4] = {
    {0, "Sr_gorevpaneli_0", room::gorev(0), 0, false},
    {1, "Sr_gorevpaneli_1", room::gorev(1), 0, true},
    {2, "Sr_gorevpaneli_2", room::gorev(2), 86, true},
    {3, "Sr_gorevpaneli_3", room::gorev(3), 193, true},
};

constexpr Color kRoomColour{22, 33, 30}; // behind the background picture

// The whole-number text of a number (the stars needed).
std::string wholeNumber(double v) {
    return std::to_string(static_cast<long long>(v));
}

} // namespace

// ---- the camera ----

void Obj_Kamera_Gorev::create() {
    drag.drag_x = drag.drag_y = 0;
    takip = 1;
    kisitlama = 1;
    takipobjesi = kPanelKinds[1];
    holdBackgroundStill(world());
}

void Obj_Kamera_Gorev::step() {
    slide();
    follow();
    holdBackgroundStill(world());
}

// Towards panel 1 until it stands kSlideLead px from the view's left edge; never again once ended.
void Obj_Kamera_Gorev::slide() {
    if (takip != 1) return;
    const Kind target = world().kinds().find(takipobjesi);
    const Instance* panel = target.valid() ? world().first(target) : nullptr;
    View& view = world().view();
    if (panel && view.x <= panel->x - kSlideLead)
        view.x += kSlideStep;
    else
        takip = 0;
}

// The touched room point stays under the finger, within the room and right of `kisitlama`; a
// touch ends the slide.
void Obj_Kamera_Gorev::follow() {
    if (!drag.step(world())) return;
    takip = 0;
    View& view = world().view();
    if (view.x <= kisitlama) view.x = kisitlama + 1;
}

// ---- the panels ----

void MissionPanel::create() {
    texts.load(world());
    titleFont_ = world().fonts().byName("Fnt_menu");
    textFont_ = world().fonts().byName("Fnt_gorevkapagi");
    image_speed = 0;
    image_index = params_.gerekliyildiz > 0 ? 1 : 0;
    sprite_index = sprite(params_.picture);
    islem = 0;
    maxyildiz = 96;
    gerekliyildiz = params_.gerekliyildiz;
    kilit = gerekliyildiz > 0 ? 1 : 0;

    ProgressFile progress(world());
    if (gerekliyildiz > 0) {
        if (progress.number(save::Allinpow, 0) >= gerekliyildiz) {
            kilit = 0;
            y = kPanelY;
        } else {
            kilit = 1;
            sprite_index = sprite("Sr_gorevpaneli_kilitli");
            y = kLockedY;
        }
    }
    const double starsOfMission = progress.number(save::starTotal(params_.mission), 0);
    yildiz = progress.numberText(save::starTotal(params_.mission));
    progress.close();
    if (yildiz.empty()) yildiz = "0";

    if (params_.mission == 0 && starsOfMission >= kTrainingDoneStars) {
        world().each<Obj_Kamera_Gorev>([](Obj_Kamera_Gorev& c) { c.kisitlama = kTrainingHiddenLimit; });
        world().each<Obj_B_gorevgidis0>([](Obj_B_gorevgidis0& i) { i.setActive(false); });
        setActive(false);
    }
}

// A request, once made, is repeated on every frame until the fader changes the room.
void MissionPanel::step() {
    if (islem == 1 && kilit == 0) requestRoom(world(), params_.room);
}

void MissionPanel::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    if (kilit == 1)
        drawLocked();
    else
        drawOpen();
}

void MissionPanel::drawOpen() {
    const std::string n = std::to_string(params_.mission);
    drawInBand(titleFont_, kTitleBand.y1, kTitleBand.y2, texts.draw("gorevler_gorev" + n));
    if (params_.showsStars) drawStarTotal();
    drawInBand(textFont_, kDescriptionBand.y1, kDescriptionBand.y2,
               texts.draw("gorevler_gorev" + n + "aciklama"));
}

void MissionPanel::drawLocked() {
    drawInBand(titleFont_, kLockedTitleBand.y1, kLockedTitleBand.y2, texts.draw("gorevler_kilitli"));
    drawInBand(textFont_, kLockTextBand.y1, kLockTextBand.y2, texts.draw("gorevler_yildizgerekli"));
}

// A text centred on the panel in a band between two heights above or below its origin.
void MissionPanel::drawInBand(FontId font, double dy1, double dy2, const std::string& text) {
    TextStyle style;
    style.color = kDarkText;
    style.alpha = image_alpha;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    const TextBox box{x - kHalfWidth * image_xscale, y + dy1 * image_yscale, x + kHalfWidth * image_xscale,
                      y + dy2 * image_yscale};
    canvas().textInBox(font, box, text, style);
}

// The star total and "/" then the maximum: two texts side by side, centred together on the panel.
void MissionPanel::drawStarTotal() {
    const std::string stars = yildiz + "/";
    const std::string max = wholeNumber(maxyildiz);
    Canvas& c = canvas();
    const double w1 = c.textWidth(titleFont_, stars) * image_xscale;
    const double w2 = c.textWidth(titleFont_, max) * image_xscale;
    const double left = std::max(x - (w1 + w2) / 2, x - kHalfWidth * image_xscale);
    const double right = std::min(x + (w1 + w2) / 2, x + kHalfWidth * image_xscale);
    const double split = left + (right - left) * w1 / std::max(1.0, w1 + w2);
    const double y1 = y + kStarBand.y1 * image_yscale, y2 = y + kStarBand.y2 * image_yscale;
    TextStyle style;
    style.color = kDarkText;
    style.alpha = image_alpha;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    c.textInBox(titleFont_, TextBox{left, y1, split, y2}, stars, style);
    c.textInBox(titleFont_, TextBox{split, y1, right, y2}, max, style);
}

// ---- the entry buttons ----

void MissionEntryButton::create() {
    texts_.load(world());
    font_ = world().fonts().byName("Fnt_gorevkapagi");
    press.bas = 0;
    sprite_index = sprite("Sr_B_gorevgiris");
    image_speed = 0;
    image_index = 0;
}

MissionPanel* MissionEntryButton::panel() const {
    return static_cast<MissionPanel*>(world().first(world().kinds().byName(kPanelKinds[mission_])));
}

void MissionEntryButton::step() {
    if (!press.step(*this)) return;
    MissionPanel* p = panel();
    if (p && p->kilit == 0) p->islem = 1;
}

std::string MissionEntryButton::label() const {
    if (mission_ == 0) return texts_.draw("gorevler_egitimekatil");
    const MissionPanel* p = panel();
    if (p && p->kilit == 1)
        return wholeNumber(p->gerekliyildiz) + " " + texts_.draw("gorevler_xyildizgerekli");
    return texts_.draw("gorevler_giris");
}

void MissionEntryButton::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
    TextStyle style;
    style.color = kLabelColour;
    style.alpha = image_alpha;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    const TextBox face =
        spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale);
    canvas().textInBox(font_, face, label(), style, BoxedText{.padding = 4});
}

// ---- the room ----

void registerMissionList(Game& game) {
    game.kinds().add<Obj_Kamera_Gorev>("Obj_Kamera_Gorev");
    for (int m = 0; m < 4; ++m) game.kinds().add<MissionPanel>(kPanelKinds[m], kPanels[m]);
    for (int m = 0; m < 4; ++m) game.kinds().add<MissionEntryButton>(kButtonKinds[m], m);
    game.kinds().add<Obj_B_gorevgidis0>("Obj_B_gorevgidis0");
}

// The background is one of the main menu's two, at random, drawn at the view's edge.
void registerMissionListRoom(Game& game) {
    MenuScreen screen;
    screen.room = room::Rm_Gorevler;
    screen.width = kRoomWidth;
    screen.colour = kRoomColour;
    screen.starts = pickMenuBackground;
    const KindTable& kinds = game.kinds();
    // The camera first: the training panel writes its limit when it is created.
    screen.pieces.push_back(Placement{kinds.byName("Obj_Kamera_Gorev"), 0, 0});
    for (int m = 0; m < 4; ++m)
        screen.pieces.push_back(Placement{kinds.byName(kPanelKinds[m]), kPanelX[m], kPanelY});
    for (int m = 0; m < 4; ++m)
        screen.pieces.push_back(Placement{kinds.byName(kButtonKinds[m]), kPanelX[m], kButtonY});
    game.rooms().add(menuScreenRoom(std::move(screen)));
}

} // namespace kv
