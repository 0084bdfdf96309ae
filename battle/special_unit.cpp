// The special unit. See special_unit.h.
//
// Sections: creation and arming · placement and the release · working · drawing · effects
#include "battle/special_unit.h"
#include "battle/deployment.h"
#include "battle/enemy.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include <cmath>

namespace kv {

namespace {

constexpr double kHeldAbove = 150;
// Steps before a release can place the unit, so the end of the press that made it does not drop it
// at once.
constexpr int kArmingSteps = 3;
constexpr double kReload = 10;
constexpr double kDepth = -7; // with the units

constexpr double kDiscAlpha = 0.2;
constexpr double kCanDiscRadius = 100;
constexpr Color kForbidden{255, 0, 0};
constexpr Color kCanDiscCentre{255, 255, 255};
constexpr Color kCanDiscRim{192, 192, 192};

// The validity bar, relative to the unit's centre.
constexpr double kBarFrameUp = 60;
// The bar is 104 wide and 10 high; its middle lies 2 left of the unit and 60 above it, level with
// the frame picture.
constexpr double kBarLeft = 54, kBarRight = 50, kBarTop = 65, kBarBottom = 55;
constexpr Color kBarColour{68, 165, 117};
constexpr double kBarAlpha = 0.6;
constexpr double kFigureUp = 61, kFigureHalfWidth = 52, kFigureHalfHeight = 13; // the figure's box
constexpr Color kFigureColour{64, 64, 64};

// Indexes into particles_, so every value needs a slot there.
enum Particle { Konus, Konus2, Duman, Kaybolus };

} // namespace

void registerSpecialUnit(Game& game) {
    game.kinds().add<Obj_OzelBirim>("Obj_OzelBirim");
}

// ---- creation and arming ----

Obj_OzelBirim::Obj_OzelBirim() : PowerPiece(Power::SpecialUnit, kHeldAbove) {}

// Runs while the unit is still the held piece. The placement system sets hazirliksureci to 1 only
// after creation, so the base's reset to 0 does not undo it.
void Obj_OzelBirim::create() {
    PowerPiece::create();
    depth = kDepth;
    image_speed = 0;
    hedefsizlik = 1;
    konuslanabilir = 0;
    alarms[0] = kArmingSteps;
    const PowerPad* pad = powerPadOf(world(), Power::SpecialUnit);
    // The level is taken from the pad once and kept for the unit's whole life; with no pad in the
    // room the unit works at level 1.
    sv = pad ? pad->seviye : 1;
    const BalanceTables& b = balance(world());
    sprite_index = sprite(b.OzelBirim_Spr[sv]);
    gecerlilik = 100;
    tukenmehizi = b.OzelBirim_Enerji[sv];
    guc = b.OzelBirim_Guc[sv];
    menzil = b.OzelBirim_Menzil[sv];
    vrs_yenileme = Yenileme = kReload;
    mermi = world().kinds().byName("Obj_Mermi_OzelBirim");
    bar_ = sprite("Sr_bar_ozelbirim");
    font_ = world().fonts().find("Fnt_Oyun_hud");
    // Read once, so a change of the setting reaches only units made later.
    efektler = g().num(gl::ayarlar_performans_gorselefektler) == 1 ? 1 : 0;
    if (efektler == 1) {
        effects_ = battleLayer(world(), BattleLayer::Units);
        constexpr Color kTeal{64, 224, 208}, kAmber{255, 179, 71}, kDark{48, 56, 54}, kGrey{150, 160, 158};
        particles_[Konus] = world().addParticleType(
            "OzelBirim_konus", fadingParticle(Shape::Star, 0.25, 0.45, 1.5, 3, {kTeal, kAmber}, 15, 30));
        particles_[Konus2] = world().addParticleType(
            "OzelBirim_konus2", fadingParticle(Shape::Smoke, 0.4, 0.7, 0.5, 1.5, {kGrey, kDark}, 30, 50));
        particles_[Duman] = world().addParticleType(
            "OzelBirim_duman", fadingParticle(Shape::Smoke, 0.15, 0.3, 0.8, 1.6, {kDark, kGrey}, 10, 40));
        particles_[Kaybolus] = world().addParticleType(
            "OzelBirim_kaybolus", fadingParticle(Shape::Flare, 0.4, 0.8, 0.5, 2, {kTeal, kGrey}, 20, 40));
        world().particleType(particles_[Konus]).additive = true;
        world().particleType(particles_[Kaybolus]).additive = true;
    }
}

void Obj_OzelBirim::alarm(int n) {
    if (n == 0) konuslanabilir = 1;
}

// ---- placement and the release ----

void Obj_OzelBirim::handToGroundTest() {
    // Repeated on every step of the placement, so the test follows the moving piece; whoever ends
    // the placement has to switch it off again.
    if (auto* placement = world().first<Obj_Sistem_Konuslandirma>()) {
        placement->kontrolbirimi = ref();
        placement->yasakbolgekontrol = 1;
    }
}

// Placed units hear every release too; the hazirliksureci test in releaseMayAct keeps them from
// spending a second use.
void Obj_OzelBirim::releaseRule() {
    if (konuslanabilir == 1 && releaseMayAct()) place();
}

void Obj_OzelBirim::place() {
    // Spending also remakes the pad from the save file, so the count is kept here for the message
    // further down.
    const double left = spendUse();
    hazirliksureci = 0;
    // Frees the placement system; while its yersec stayed 1, no further power piece could be made.
    endPlacement();
    Value& used = g()[gl::veri_kullanilanozelguc];
    used = used.num() + 1;
    if (auto* placement = world().first<Obj_Sistem_Konuslandirma>()) placement->yasakbolgekontrol = 0;
    requestSound(world(), snd::Ses_Ozelguc);
    useMessage(left);
    burst(Konus, 5);
    burst(Konus2, 5);
}

// A unit placed earlier may be the one that runs this. The base destroys the piece the placement
// system holds, not necessarily this unit, so the ground test is stopped here whoever runs it.
void Obj_OzelBirim::cancelOverCan() {
    if (auto* placement = world().first<Obj_Sistem_Konuslandirma>()) placement->yasakbolgekontrol = 0;
    PowerPiece::cancelOverCan();
}

// ---- working ----

void Obj_OzelBirim::step() {
    // While held, the unit neither reloads, drains nor aims, so it starts work with its full 100
    // and a full reload.
    if (hazirliksureci == 1) {
        followFinger();
        handToGroundTest();
        return;
    }
    work();
    // The unit ends below 1, not at 0: with a drain of 0.5 it still stands after 198 working steps
    // (100 - 99 = 1) and goes on the 199th.
    if (gecerlilik < 1) {
        burst(Kaybolus, 5);
        requestSound(world(), snd::Ses_Yikinti);
        destroy();
    }
}

// The reload runs with or without a target; a target is judged only when a shot is due.
void Obj_OzelBirim::work() {
    // Counted down before the test, so after a shot sets it to 10 the next can come on the tenth
    // step. Without a target it runs on below zero, and the first enemy locked is shot at in the
    // same step.
    Yenileme -= 1;
    gecerlilik -= tukenmehizi;
    if (hedefsizlik == 1) lockNearest();
    if (hedefsizlik != 0 || Yenileme > 0) return;
    const Obj_Dusman1* target = world().get<Obj_Dusman1>(hedef);
    // A target that is gone or out of range costs this step only: the reload stays at or below
    // zero, so the next step can lock another enemy and fire at once. Until then the lock holds,
    // even if a nearer enemy turns up.
    if (!target || world().distanceToObject(*this, *target) >= menzil) {
        hedefsizlik = 1;
        return;
    }
    shootAt(*target);
}

void Obj_OzelBirim::lockNearest() {
    const Obj_Dusman1* nearest = world().nearest<Obj_Dusman1>(x, y);
    // Only the nearest enemy is tested, with the opposite of the test in work, so one at exactly
    // menzil is never locked and a fresh lock is not dropped in the same step.
    if (nearest && world().distanceToObject(*this, *nearest) < menzil) {
        hedef = hedef_id = nearest->ref();
        hedefsizlik = 0;
    }
}

void Obj_OzelBirim::shootAt(const Instance& target) {
    image_angle = pointDirection(x, y, target.x, target.y);
    world().create<Bullet>(mermi, x, y)->anabirim = ref();
    Yenileme = vrs_yenileme;
    burst(Duman, 1);
}

// ---- drawing ----

void Obj_OzelBirim::draw() {
    canvas().sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    if (hazirliksureci == 1) drawPlacementDisc();
    drawValidity();
}

void Obj_OzelBirim::drawPlacementDisc() {
    // The trash can's flag wins over the ground test, since a release there cancels whatever the
    // ground is.
    if (iptal_->num() == 1) {
        canvas().circle(x, y, kCanDiscRadius, kCanDiscCentre, kCanDiscRim, kDiscAlpha, false);
        return;
    }
    // Red follows the same flag that releaseMayAct reads, so a release under a red disc places
    // nothing.
    const Color colour = g().numOrZero(gl::yasakbolge) == 1 ? kForbidden : colors::white;
    canvas().circle(x, y, 2 * menzil, colour, colour, kDiscAlpha, false);
}

void Obj_OzelBirim::drawValidity() {
    Canvas& c = canvas();
    c.sprite(bar_, 0, x, y - kBarFrameUp);
    c.healthBar(x - kBarLeft, y - kBarTop, x + kBarRight, y - kBarBottom, gecerlilik, colors::black,
                kBarColour, kBarColour, false, false, kBarAlpha);
    const int figure = static_cast<int>(std::round(gecerlilik));
    // The text is built again only when the rounded figure changes: 99.6 still shows %100, 99.4
    // shows %99.
    if (figure != shownFigure_) {
        shownFigure_ = figure;
        shownValidity_ = "%" + std::to_string(figure);
    }
    TextStyle style;
    style.color = kFigureColour;
    const TextBox box{x - kFigureHalfWidth, y - kFigureUp - kFigureHalfHeight, x + kFigureHalfWidth,
                      y - kFigureUp + kFigureHalfHeight};
    c.textInBox(font_, box, shownValidity_, style);
}

// ---- effects ----

void Obj_OzelBirim::burst(int particle, int count) {
    // With effects off the particle types were never made, so this test must come before the index
    // is used.
    if (efektler != 1 || effects_ < 0) return;
    world().burst(effects_, particles_[static_cast<std::size_t>(particle)], x, y, count);
}

} // namespace kv
