// Loot and pickups. See pickups.h.
//
//   the loot roll           what one kill drops
//   drops                   the gold and metal bursts that turn into pieces
//   coins and metal         touched or pulled, they fly to the gold indicator and pay there
//   gold indicator          the spin, the gold shown, the spent-gold coins sent to a payer
//   spent-gold coins        fly to the payer
#include "battle/pickups.h"
#include "battle/items.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/geometry.h"
#include <algorithm>

namespace kv {

namespace {

// The loot roll: g and m are whole numbers 0..100.
constexpr int kRollMax = 100;
constexpr int kCharmRichGold = 20, kPoorGold = 15;   // g below: three drops (charm), one drop (none)
constexpr int kCharmMetal = 40, kMetal = 20;         // m below: a metal drop
constexpr double kDropStepX = 40, kDropStepY = -40;  // the second drop, up and to the right
constexpr double kThirdDropX = 80, kThirdDropY = 40; // the charm's third drop

// At 0.4 pictures a frame, image_index needs about 11 frames to get past 4, which is how long a
// burst plays before it becomes pieces.
constexpr double kDropAnimation = 0.4;
constexpr double kDropTurnsAfterFrame = 4;
constexpr double kGoldSpreadX = 60, kGoldSpreadY = 30; // the coins' offsets from their drop
constexpr double kMetalSpreadX = 120, kMetalSpreadY = 60;

constexpr double kCoinGold = 20, kCoinCounted = 25, kMetalCounted = 2;
// A piece lies 300 to 600 frames, then has 150 more. At 0.03 a frame the fade reaches zero alpha
// after 34 of those, and the instance stays until the second alarm.
constexpr int kLieMin = 300, kLieMax = 600, kFadeFrames = 150;
constexpr double kLyingAnimation = 0.5, kFlyingAnimation = 0.8;
constexpr double kStartSpeed = 20, kSpeedGain = 0.8;
constexpr double kFlightFade = 0.004, kFade = 0.03, kSpentFade = 0.008;

constexpr double kSpinFramePerFrame = 3, kSpinEndsAfterFrame = 30;
constexpr int kSpentOffsetMax = 150;
// The gold's place in the panel's well, centred 120 px right of the coin (from the coin's origin).
constexpr TextBox kGoldWell{49, -26, 191, 26};

// Whether the point lies on the instance: in its mask, or on its position when it has none.
bool liesOn(const Instance& self, double px, double py) {
    World& w = self.world();
    if (w.hasMask(self)) return w.containsPoint(self, px, py);
    // Matches headFor, whose last move ends on the target, so a maskless instance still comes
    // within the 1 px limit.
    return pointDistance(self.x, self.y, px, py) < 1;
}

} // namespace

// Capping the speed at the remaining distance prevents overshooting: at speed 28 and 12 px to go,
// the instance moves 12 px and lands on the point instead of swinging back and forth across it.
void headFor(Instance& self, double px, double py, double speed) {
    self.moveTowardsPoint(px, py, std::min(speed, pointDistance(self.x, self.y, px, py)));
}

void registerPickups(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Esyadusur>("Obj_Esyadusur");
    kinds.add<Obj_Altindusur>("Obj_Altindusur");
    kinds.add<Obj_Metaldusur>("Obj_Metaldusur");
    kinds.add<Obj_Altin_25>("Obj_Altin_25");
    kinds.add<Obj_Metal_2>("Obj_Metal_2");
    kinds.add<Obj_Kaybedilenaltin>("Obj_Kaybedilenaltin");
}

// Leaves a request that the gold indicator picks up in its step. There is one flag and one target,
// so two payers before that step share a single burst of coins, which flies to the later one.
void noteSpending(Instance& payer) {
    Globals& g = payer.g();
    g[gl::harcama] = 1;
    g[gl::harcamahedefi] = static_cast<double>(payer.serial());
}

// Looks the payer up by serial number, not by pointer, so a payer destroyed in the meantime is
// simply not found. Zero means that no payer is recorded.
Instance* spendingTarget(World& world) {
    const double serial = world.globals().numOrZero(gl::harcamahedefi);
    if (serial <= 0) return nullptr;
    for (Instance* in : world.instances())
        if (!in->destroyed() && static_cast<double>(in->serial()) == serial) return in;
    return nullptr;
}

// ---- the loot roll ----

void Obj_Esyadusur::create() {
    const int goldRoll = rng().irandom(kRollMax), metalRoll = rng().irandom(kRollMax);
    if (g().num(gl::esya_miknatis) == 1)
        if (Obj_Miknatis* magnet = world().first<Obj_Miknatis>()) magnet->cekim = 1;
    const bool charm = g().num(gl::esya_sanscekici) == 1;
    const auto drop = [&](double dx, double dy) { world().create<Obj_Altindusur>(x + dx, y + dy); };
    if (charm) {
        drop(0, 0);
        drop(kDropStepX, kDropStepY);
        if (goldRoll < kCharmRichGold) drop(kThirdDropX, kThirdDropY);
    } else {
        drop(kDropStepX, kDropStepY);
        if (goldRoll >= kPoorGold) drop(kDropStepX, kDropStepY);
    }
    // A metal roll of 30 drops metal with the charm and nothing without it.
    if (metalRoll < (charm ? kCharmMetal : kMetal)) world().create<Obj_Metaldusur>(x, y);
    destroy();
}

// ---- drops ----

void LootDrop::create() {
    sprite_index = sprite(picture());
    image_speed = kDropAnimation;
    // The scatter is drawn here and kept until turnIntoPieces uses it.
    drawOffsets();
}

void LootDrop::step() {
    if (image_index <= kDropTurnsAfterFrame) return;
    turnIntoPieces();
    destroy();
}

void Obj_Altindusur::drawOffsets() {
    a = rng().random(kGoldSpreadX);
    b = rng().random(kGoldSpreadY);
    c = rng().random(kGoldSpreadX);
    d = rng().random(kGoldSpreadY);
}

// The first offset pair is subtracted and the second added, so the coins part to opposite sides.
// From a drop at (500, 400) with a = 30, b = 10, c = 50, d = 20 they land at (470, 390) and (550,
// 420).
void Obj_Altindusur::turnIntoPieces() {
    world().create<Obj_Altin_25>(x - a, y - b);
    world().create<Obj_Altin_25>(x + c, y + d);
}

void Obj_Metaldusur::drawOffsets() {
    a = rng().random(kMetalSpreadX);
    b = rng().random(kMetalSpreadY);
}

void Obj_Metaldusur::turnIntoPieces() {
    world().create<Obj_Metal_2>(x - a, y - b);
}

// ---- coins and metal ----

void Pickup::create() {
    sprite_index = sprite(picture());
    image_alpha = 1;
    image_speed = kLyingAnimation;
    toplaniyor = siliniyor = 0;
    toplamahizi = kStartSpeed;
    alarms[0] = rng().irandomRange(kLieMin, kLieMax);
    if (Instance* indicator = world().first<Obj_Altin_gosterge>()) indicator_ = indicator->ref();
    // These pointers are used for the piece's whole life, so the globals' slots must not move
    // while a piece exists.
    pinchengel_ = &g()[gl::pinchengel];
    altintoplaniyor_ = &g()[gl::altintoplaniyor];
}

// Alarm 0 starts the fade and alarm 1 ends the piece. A touch does not stop either of them, so
// they keep counting during the flight.
void Pickup::alarm(int n) {
    if (n == 0) {
        siliniyor = 1;
        alarms[1] = kFadeFrames;
    } else if (n == 1) {
        destroy();
        *pinchengel_ = 0;
    }
}

// May run repeatedly for one piece: the flags are just set again, and firstTouch guards its own
// one-time effect.
void Pickup::heldOver() {
    *pinchengel_ = 1;
    toplaniyor = 1;
    *altintoplaniyor_ = 1;
    firstTouch();
}

void Pickup::globalRelease() {
    *pinchengel_ = 0;
}

void Pickup::step() {
    if (toplaniyor == 1) flyIn();
    // flyIn may have paid and destroyed the piece; the object can still be read here, but has
    // nothing left to fade.
    if (destroyed()) return;
    if (siliniyor == 1) image_alpha = std::max(0.0, image_alpha - kFade);
}

void Pickup::flyIn() {
    toplamahizi += kSpeedGain;
    image_speed = kFlyingAnimation;
    image_alpha = std::max(0.0, image_alpha - kFlightFade);
    Instance* indicator = world().get(indicator_);
    if (!indicator || !indicator->active()) {
        indicator = world().first<Obj_Altin_gosterge>();
        if (!indicator) { // nowhere to fly: it waits where it is
            // The speed set by the last headFor would otherwise carry the piece on.
            speed = 0;
            return;
        }
        indicator_ = indicator->ref();
    }
    // Arrival is tested before moving, and paying is followed at once by destroy, so a piece pays
    // once.
    if (liesOn(*this, indicator->x, indicator->y)) {
        pay();
        destroy();
        return;
    }
    headFor(*this, indicator->x, indicator->y, toplamahizi);
}

void Obj_Altin_25::firstTouch() {
    if (toplandi == 1) return;
    requestSound(world(), snd::Ses_Altin);
    toplandi = 1;
}

// The gold and the tallies grow by separate amounts: 20 to the gold, 25 to the collected count
// and, with the magnet item on, 25 to the magnetic count as well.
void Obj_Altin_25::pay() {
    Globals& globals = g();
    Value& gold = globals.ref(gl::altin);
    gold = gold.num() + kCoinGold;
    Value& counted = globals.ref(gl::veri_toplananaltin);
    counted = counted.num() + kCoinCounted;
    if (globals.num(gl::esya_miknatis) == 1) {
        Value& magnetic = globals.ref(gl::manyetikaltin);
        magnetic = magnetic.num() + kCoinCounted;
    }
}

void Obj_Metal_2::pay() {
    Value& counted = g().ref(gl::veri_toplananmetal);
    counted = counted.num() + kMetalCounted;
}

// ---- the gold indicator ----

void Obj_Altin_gosterge::create() {
    takeHudPlace();
    image_speed = 0;
    Globals& globals = g();
    altintoplaniyor_ = &globals[gl::altintoplaniyor];
    harcama_ = &globals[gl::harcama];
    *altintoplaniyor_ = 0;
    *harcama_ = 0;
    globals[gl::harcamahedefi] = 0;
    // Rolled once per indicator, so every spending scatters its coins in the same pattern.
    for (double* offset : {&a1x, &a1y, &a2x, &a2y, &a3x, &a3y, &a4x, &a4y})
        *offset = rng().irandom(kSpentOffsetMax);
    font_ = world().fonts().byName("Fnt_Oyun_gosterge");
    altin_ = &globals.ref(gl::altin);
    shownGold_ = altin_->num();
    label_ = numberText(shownGold_);
}

void Obj_Altin_gosterge::step() {
    spin();
    sendSpentGold();
}

// A collected piece raises the flag, the first picture starts the spin, and passing picture 30
// stops it and clears the flag. Pieces collected during a spin do not restart it.
void Obj_Altin_gosterge::spin() {
    if (altintoplaniyor_->num() != 1) return;
    if (image_index > kSpinEndsAfterFrame) {
        image_speed = 0;
        image_index = 0;
        *altintoplaniyor_ = 0;
    } else if (image_index < 1) {
        image_speed = kSpinFramePerFrame;
    }
}

void Obj_Altin_gosterge::sendSpentGold() {
    if (harcama_->num() != 1) return;
    // One coin starts on the indicator, two are shifted right and down, two left and up.
    const double offsets[][2] = {{0, 0}, {a1x, a1y}, {-a2x, -a2y}, {a3x, a3y}, {-a4x, -a4y}};
    for (const auto& o : offsets) world().create<Obj_Kaybedilenaltin>(x + o[0], y + o[1]);
    Instance* payer = spendingTarget(world());
    const InstanceRef target = payer ? payer->ref() : InstanceRef{};
    // Reaches all active coins, so those still flying from an earlier spending turn to the new
    // payer too.
    world().each<Obj_Kaybedilenaltin>([&](Obj_Kaybedilenaltin& coin) { coin.hedef = target; });
    *harcama_ = 0;
}

void Obj_Altin_gosterge::drawGui() {
    // The text is rebuilt only when the amount has changed, not on each draw.
    if (altin_->num() != shownGold_) {
        shownGold_ = altin_->num();
        label_ = numberText(shownGold_);
    }
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
    const TextBox well{view_offset_x + kGoldWell.x1, view_offset_y + kGoldWell.y1,
                       view_offset_x + kGoldWell.x2, view_offset_y + kGoldWell.y2};
    canvas().textInBox(font_, well, label_, TextStyle{});
}

// ---- spent-gold coins ----

void Obj_Kaybedilenaltin::create() {
    sprite_index = sprite("Sr_Kaybedilenaltin");
    image_alpha = 1;
    image_speed = kLyingAnimation;
    hiz = kStartSpeed;
}

void Obj_Kaybedilenaltin::step() {
    Instance* target = world().get(hedef);
    // Without a payer the coin halts, since its last speed would carry it on.
    if (!target) {
        speed = 0;
        return;
    }
    hiz += kSpeedGain;
    // From full alpha this takes 125 frames to reach zero; the coin is removed on arrival, not by
    // fading.
    image_alpha = std::max(0.0, image_alpha - kSpentFade);
    if (liesOn(*this, target->x, target->y)) {
        destroy();
        return;
    }
    headFor(*this, target->x, target->y, hiz);
}

} // namespace kv
