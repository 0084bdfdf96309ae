// The power pads, the powers' placement system and what every power piece shares. See powers.h.
//
//   the powers          save keys and pictures
//   power pads          reading the save file, the press rule, the refusal, drawing
//   placement system    making the piece and the trash can's activation
//   power pieces        following the finger, spending a use, the messages, the cancel
#include "battle/powers.h"
#include "battle/console.h"
#include "battle/deployment.h"
#include "battle/register.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include "core/sound.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

constexpr double kPictureScale = 0.8;
constexpr double kPictureAngle = 90; // the power on its pad points up
constexpr double kPictureAlpha = 0.9;
constexpr double kDimmedPad = 0.5;

// ---- the powers ----

// The power's picture at a level, from the balance tables.
const std::string& pictureOf(const BalanceTables& b, Power power, int level) {
    switch (power) {
    case Power::SpecialUnit:
        return b.OzelBirim_Spr[level];
    case Power::Lightning:
        return b.Simsek_Spr[level];
    case Power::Nuclear:
        return b.Natak_Spr[level];
    }
    throw std::logic_error("no such power");
}

} // namespace

void registerPowers(Game& game) {
    game.kinds().add<Obj_Sistem_Ozelguc>("Obj_Sistem_Ozelguc");
}

PowerOffer powerOfferOf(const HudRow& row) {
    for (const auto& [key, value] : row.params)
        if (key != "power" && key != "piece") throw LineError{"a power pad takes no parameter '" + key + "'"};
    const std::string* power = row.param("power");
    const std::string* piece = row.param("piece");
    double number = 0;
    if (!power || !piece || !parseNumber(*power, number) || (number != 1 && number != 2 && number != 3))
        throw LineError{"a power pad needs power=1..3 piece=KIND"};
    return PowerOffer{static_cast<Power>(static_cast<int>(number)), *piece};
}

const save::PowerKeys& powerKeys(Power power) {
    return save::power(static_cast<int>(power));
}

// ---- power pads ----

void PowerPad::create() {
    takeHudPlace();
    image_speed = 0;
    setBoxMask(2 * bg, 2 * bg);
    texts_.load(world());
    piece = world().kinds().byName(offer_.piece);
    ProgressFile progress(world());
    // Bounded, so that a tampered save cannot overflow the whole number.
    seviye = static_cast<int>(std::clamp(progress.number(powerKeys(power()).level, 1), -1e6, 1e6));
    miktar = progress.number(powerKeys(power()).uses, 0);
    progress.close();
    spr = sprite(pictureOf(balance(world()), power(), seviye));
    kullanilabilir = miktar > 0 ? 1 : 0;
    opacity = kullanilabilir ? 1 : kDimmedPad;
    yersecimi_ = &g().ref(gl::surec_yersecimi);
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

bool PowerPad::underTouch() const {
    const TouchState& t = world().touch();
    return inSquare(t.x, t.y, x, y, bg);
}

// Taken whether the pad is drawn or not: during a placement a press on a usable pad only changes
// what the next placement makes.
void PowerPad::globalPress() {
    if (!underTouch()) return;
    g()[gl::pinchengel] = 1;
    if (kullanilabilir != 1) {
        refuse();
        return;
    }
    g()[gl::surec_ozelguc] = 1;
    if (auto* system = world().first<Obj_Sistem_Ozelguc>()) system->istenilenguc = piece;
}

void PowerPad::refuse() {
    requestSound(world(), snd::Ses_Yetersiz);
    sendToConsole(world(), texts_["oyun_konsol_kullanimhakkiyok"], ConsoleColour::Red);
    g()[gl::pinchengel] = 0;
}

void PowerPad::drawGui() {
    if (yersecimi_->num() != 0 || ozelguc_->num() != 0) return;
    canvas().sprite(sprite_index, 0, view_offset_x, view_offset_y, 1, 1, 0, colors::white, opacity);
    canvas().sprite(spr, 0, view_offset_x, view_offset_y, kPictureScale, kPictureScale, kPictureAngle,
                    colors::white, kPictureAlpha * opacity);
}

PowerPad* powerPadOf(World& world, Power power) {
    PowerPad* found = nullptr;
    world.eachLive<PowerPad>([&](PowerPad& pad) {
        if (!found && !pad.destroyed() && pad.power() == power) found = &pad;
    });
    return found;
}

// ---- placement system ----

void Obj_Sistem_Ozelguc::create() {
    g()[gl::surec_ozelguc] = 0;
    yersec = 0;
    ozelguc_ = &g().ref(gl::surec_ozelguc);
}

void Obj_Sistem_Ozelguc::step() {
    if (ozelguc_->num() == 1 && yersec == 0 && istenilenguc.valid()) {
        const TouchState& t = world().touch();
        auto* made = world().create<PowerPiece>(istenilenguc, t.x, t.y);
        made->hazirliksureci = 1;
        yeniguc = made->ref();
        yersec = 1;
    }
    if (yersec == 1) world().eachLive<Obj_Copkovasi>([](Obj_Copkovasi& can) { can.setActive(true); });
}

// ---- power pieces ----

void PowerPiece::create() {
    texts.load(world());
    hazirliksureci = 0;
    ozelguc_ = &g().ref(gl::surec_ozelguc);
    iptal_ = &g().ref(gl::ozelguc_iptal);
}

void PowerPiece::followFinger() {
    x = world().touch().x;
    y = world().touch().y - heldAbove_;
}

bool PowerPiece::releaseMayAct() const {
    return hazirliksureci == 1 && ozelguc_->num() == 1 && g().numOrZero(gl::yasakbolge) == 0 &&
           iptal_->num() == 0 && !touchOverPauseButton(world());
}

// Every power piece in the room runs this, also a special unit placed earlier: the first to see the
// trash can's flag cancels the placement and clears the flag.
void PowerPiece::globalRelease() {
    releaseRule();
    if (iptal_->num() == 1) cancelOverCan();
}

void PowerPiece::cancelOverCan() {
    *ozelguc_ = 0;
    if (auto* system = world().first<Obj_Sistem_Ozelguc>()) {
        system->yersec = 0;
        if (Instance* held = world().get(system->yeniguc)) held->destroy();
    }
    sendToConsole(world(), texts["oyun_konsol_islemiptali"], ConsoleColour::Turquoise);
    *iptal_ = 0;
    g()[gl::pinchengel] = 0;
}

// A count the game wrote is whole; one that a damaged file left fractional (0.5 offers a use) is
// spent to 0, never below.
double PowerPiece::spendUse() {
    const PowerPad* pad = powerPadOf(world(), power_);
    const double left = std::max(0.0, (pad ? pad->miktar : 0) - 1);
    ProgressFile progress(world());
    progress.setNumber(powerKeys(power_).uses, left);
    progress.close();
    remakePad();
    return left;
}

void PowerPiece::useMessage(double left) {
    sendToConsole(world(),
                  texts["oyun_konsol_ozelguckullanildi"] + " (" + texts["oyun_konsol_kalan"] + " : " +
                      numberText(left) + ")",
                  ConsoleColour::Turquoise);
}

void PowerPiece::endPlacement() {
    *ozelguc_ = 0;
    if (auto* system = world().first<Obj_Sistem_Ozelguc>()) system->yersec = 0;
    g()[gl::pinchengel] = 0;
}

// Made at the old pad's place in the view; a pad hidden with its panel stays hidden.
void PowerPiece::remakePad() {
    PowerPad* old = powerPadOf(world(), power_);
    if (!old) return;
    const bool hidden = !old->active();
    Instance* made = world().recreate(*old);
    if (hidden) made->setActive(false);
}

} // namespace kv
