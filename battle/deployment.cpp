// Deployment: the unit pads, the placement system and the trash can. See deployment.h.
//
//   unit pads            price, press rule, refusal, drawing
//   placement system     the pause button under the finger, making the unit, the trash can's
//                        activation, the forbidden-ground test
//   trash can            the over-the-can test, the disc and the hint
#include "battle/deployment.h"
#include "battle/base.h"
#include "battle/console.h"
#include "battle/pause.h"
#include "battle/register.h"
#include "battle/special_unit.h"
#include "battle/terrain.h"
#include "battle/units.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <cmath>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

constexpr double kHeldAbove = 150;     // a piece being placed stands this far above the finger
constexpr double kPadReach = 80;       // half the pad's press box
constexpr double kCanReach = 100;      // half the trash can's box
constexpr double kForbiddenReach = 40; // half the side of the square tested under a piece
constexpr double kUnitLookAngle = 90;  // the unit on a pad points up
constexpr double kUnitLookAlpha = 0.9;
constexpr double kDimmedPad = 0.5;
constexpr double kHintX = 700, kHintY = 100; // where the can's hint stands in the view
constexpr double kHintWidth = 640, kHintHeight = 72;
constexpr Color kDiscCentre{0, 255, 255};
constexpr Color kDiscRim{192, 192, 192};

} // namespace

void registerDeployment(Game& game) {
    game.kinds().add<Obj_Sistem_Konuslandirma>("Obj_Sistem_Konuslandirma");
}

PadOffer padOfferOf(const HudRow& row) {
    for (const auto& [key, value] : row.params)
        if (key != "unit" && key != "price" && key != "look")
            throw LineError{"a unit pad takes no parameter '" + key + "'"};
    const std::string* unit = row.param("unit");
    const std::string* price = row.param("price");
    const std::string* look = row.param("look");
    double number = 0;
    if (!unit || !price || !look || !parseNumber(*look, number) || number != std::floor(number) || number < 0)
        throw LineError{"a unit pad needs unit=KIND price=GLOBAL look=NUMBER"};
    return PadOffer{*unit, *price, static_cast<int>(number)};
}

// ---- unit pads ----

void UnitPad::create() {
    takeHudPlace();
    image_speed = 0;
    setBoxMask(2 * kPadReach, 2 * kPadReach);
    texts_.load(world());
    fiyat = g().num(offer_.price);
    birim = world().kinds().byName(offer_.unit);
    unitLook_ = world().sprites().byNumber(offer_.look);
    if (unitLook_ == noSprite)
        throw std::runtime_error(kindName() + ": no sprite numbered " + std::to_string(offer_.look));
    altin_ = &g().ref(gl::altin);
    yersecimi_ = &g().ref(gl::surec_yersecimi);
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

void UnitPad::step() {
    alinabilir = altin_->num() >= fiyat ? 1 : 0;
    opacity = alinabilir ? 1 : kDimmedPad;
}

bool UnitPad::underTouch() const {
    const TouchState& t = world().touch();
    return inSquare(t.x, t.y, x, y, kPadReach);
}

void UnitPad::globalPress() {
    if (!underTouch()) return;
    g()[gl::pinchengel] = 1;
    if (alinabilir != 1) {
        refuseForWantOfGold(world(), texts_, fiyat);
        return;
    }
    g()[gl::surec_yersecimi] = 1;
    if (auto* system = world().first<Obj_Sistem_Konuslandirma>()) system->istenilenbirim = birim;
}

void refuseForWantOfGold(World& world, const Texts& texts, double price) {
    requestSound(world, snd::Ses_Yetersiz);
    world.globals()[gl::pinchengel] = 0;
    sendToConsole(world, texts["oyun_konsol_yetersizaltin"] + " (" + numberText(price) + ")",
                  ConsoleColour::Red);
}

void UnitPad::drawGui() {
    if (yersecimi_->num() != 0 || ozelguc_->num() != 0) return;
    canvas().sprite(sprite_index, 0, view_offset_x, view_offset_y, 1, 1, 0, colors::white, opacity);
    canvas().sprite(unitLook_, 0, view_offset_x, view_offset_y, 1, 1, kUnitLookAngle, colors::white,
                    kUnitLookAlpha);
}

// ---- placement system ----

bool touchOverPauseButton(World& world) {
    const TouchState& t = world.touch();
    bool over = false;
    world.each<Obj_Button_Durdur>(
        [&](Obj_Button_Durdur& b) { over = over || world.containsPoint(b, t.x, t.y); });
    return over;
}

void Obj_Sistem_Konuslandirma::create() {
    g()[gl::yasakbolge] = 0;
    g()[gl::surec_yersecimi] = 0;
    yersec = 0;
    yasakbolgekontrol = 0;
    listForbiddenKinds();
    meetSquare_ = [this](Instance& other) {
        if (!hit_ && &other != tested_ && world().meets(other, square_)) hit_ = true;
    };
}

// Roads, pools, rocky ground and bases; the base-health panel and the pause button; the special
// unit and the four unit kinds (a wreck is still its unit); the forest figures and the trees.
void Obj_Sistem_Konuslandirma::listForbiddenKinds() {
    const KindTable& kinds = world().kinds();
    forbidden_.clear();
    for (const TerrainKindInfo& t : terrainKinds())
        if (t.group != TerrainGroup::Forest && t.group != TerrainGroup::Tree)
            forbidden_.push_back(kinds.byName(std::string(t.name)));
    forbidden_.push_back(kinds.of<Obj_Panel_oyunfooter>());
    forbidden_.push_back(kinds.of<Obj_Button_Durdur>());
    if (Kind special = kinds.find("Obj_OzelBirim"); special.valid()) forbidden_.push_back(special);
    for (std::uint16_t id : kinds.kindsOf(classOf<Unit>()).kinds) forbidden_.push_back(Kind{id});
    for (const TerrainKindInfo& t : terrainKinds())
        if (t.group == TerrainGroup::Forest || t.group == TerrainGroup::Tree)
            forbidden_.push_back(kinds.byName(std::string(t.name)));
}

void Obj_Sistem_Konuslandirma::step() {
    if (!yersecimi_) { // the powers' system is made after this one
        yersecimi_ = &g().ref(gl::surec_yersecimi);
        ozelguc_ = &g().ref(gl::surec_ozelguc);
        yasakbolge_ = &g().ref(gl::yasakbolge);
    }
    if (yersecimi_->num() == 1 && yersec == 0) makeUnit();
    const bool placing = yersecimi_->num() == 1 || ozelguc_->num() == 1;
    world().eachLive<Obj_Copkovasi>([placing](Obj_Copkovasi& can) { can.setActive(placing); });
    if (yasakbolgekontrol != 1) return;
    if (const Instance* piece = world().get(kontrolbirimi)) {
        const PathPoint spot = heldSpot(*piece);
        const bool forbidden = outsideRoom(spot) || onForbiddenGround(*piece, spot);
        if (forbidden) g()[gl::pinchengel] = 1;
        *yasakbolge_ = forbidden ? 1 : 0;
    }
}

// One unit per placement, however often the pads are pressed while it lasts.
void Obj_Sistem_Konuslandirma::makeUnit() {
    const TouchState& t = world().touch();
    Unit* unit = world().create<Unit>(istenilenbirim, t.x, t.y - kHeldAbove);
    unit->surec_satinalim = 1;
    yenikule = unit->ref();
    yersec = 1;
}

// A unit or a special unit being placed moves to the finger in its own step, which comes after
// this one: testing where it stood would judge a tap that lasts a frame by the spot it is leaving.
PathPoint Obj_Sistem_Konuslandirma::heldSpot(const Instance& piece) const {
    const auto* unit = dynamic_cast<const Unit*>(&piece);
    const auto* special = dynamic_cast<const Obj_OzelBirim*>(&piece);
    const bool held = (unit && unit->surec_satinalim == 1) || (special && special->hazirliksureci == 1);
    if (!held) return PathPoint{piece.x, piece.y};
    const TouchState& t = world().touch();
    return PathPoint{t.x, t.y - kHeldAbove};
}

bool Obj_Sistem_Konuslandirma::outsideRoom(PathPoint at) const {
    const RoomDef& room = world().room();
    return at.x < 0 || at.y < 0 || at.x > room.width || at.y > room.height;
}

bool Obj_Sistem_Konuslandirma::onForbiddenGround(const Instance& piece, PathPoint at) {
    square_ = boxPolygon(
        Box{at.x - kForbiddenReach, at.y - kForbiddenReach, at.x + kForbiddenReach, at.y + kForbiddenReach});
    tested_ = &piece;
    hit_ = false;
    for (Kind k : forbidden_) {
        world().each(k, meetSquare_);
        if (hit_) break;
    }
    tested_ = nullptr;
    return hit_;
}

// ---- trash can ----

void Obj_Copkovasi::create() {
    takeHudPlace();
    image_speed = 0.5;
    g()[gl::ozelguc_iptal] = 0;
    g()[gl::iptalsureci] = 0;
    texts_.load(world());
    hint_ = texts_.draw("oyun_iptaletmekicinbirak");
    font_ = world().fonts().find("Fnt_copkovasi");
    if (font_ < 0) throw std::runtime_error("the trash can's font Fnt_copkovasi is missing");
    iptalsureci_ = &g().ref(gl::iptalsureci);
    ozelguc_iptal_ = &g().ref(gl::ozelguc_iptal);
    yersecimi_ = &g().ref(gl::surec_yersecimi);
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

bool Obj_Copkovasi::over(double px, double py) const {
    return inSquare(px, py, x, y, kCanReach);
}

// The tested point is where the piece being placed is held, above the finger.
void Obj_Copkovasi::step() {
    const TouchState& t = world().touch();
    const int isOver = over(t.x, t.y - kHeldAbove) ? 1 : 0;
    if (ozelguc_->num() == 1) *ozelguc_iptal_ = isOver;
    if (yersecimi_->num() == 1) *iptalsureci_ = isOver;
}

void Obj_Copkovasi::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
    if (iptalsureci_->num() != 1 && ozelguc_iptal_->num() != 1) return;
    canvas().circle(view_offset_x, view_offset_y, kCanReach, kDiscCentre, kDiscRim, 0.3, false);
    TextStyle style;
    style.alpha = 0.8;
    const TextBox box{kHintX - kHintWidth / 2, kHintY - kHintHeight / 2, kHintX + kHintWidth / 2,
                      kHintY + kHintHeight / 2};
    canvas().textInBox(font_, box, hint_, style, BoxedText{.padding = 10, .plateAlpha = 0.55});
}

} // namespace kv
