// The crosshairs and the strikes. See strikes.h.
//
// Sections: effects · registration · crosshairs · the nuclear crosshair · strikes · the lightning ·
// the nuclear missile
#include "battle/strikes.h"
#include "battle/console.h"
#include "battle/enemy.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/geometry.h"
#include <algorithm>

namespace kv {

namespace {

// Carries out the two aimed powers, from crosshair to impact. A crosshair follows the finger, and
// its release looks for an enemy under it; if there is one, a saved use is spent and a strike is
// made with `hedef` pointing at the nearest enemy. The strike looks that reference up on every
// step and re-aims at the enemy until it reaches it, when the subclass's hit deals the damage
// through damageEnemy. Sprites, damage and range come from the balance tables, indexed by the
// level of the power's pad, or by 1 when there is no pad.
constexpr double kHeldAbove = 200;
constexpr double kReach = 40; // half the side of the square a crosshair and a strike test
constexpr double kCrosshairDepth = -20, kStrikeDepth = -15;
constexpr double kCrosshairSpeed = 0.6, kCrosshairAlpha = 0.8;
constexpr double kLaunchX = 960, kLaunchY = 1080; // in the view: the bottom centre
constexpr double kStrikeSpeed = 35;
constexpr double kStartAlpha = 0.5, kAlphaStep = 0.1;
constexpr double kStartScale = 4, kScaleStep = 0.2;
constexpr int kImpactParticles = 10;

constexpr double kRangeAlpha = 0.3;
constexpr Color kRangeCentre{114, 187, 182}, kRangeRim{14, 24, 22};
constexpr double kHintX = 700, kHintY = 100; // where the trash can writes its own hint
constexpr double kHintWidth = 640, kHintHeight = 72;
constexpr double kHintAlpha = 0.8;

// ---- effects ----

ParticleType particle(Shape shape, double sizeMin, double sizeMax, double speedMin, double speedMax,
                      std::initializer_list<Color> colours, int lifeMin, int lifeMax, bool additive) {
    ParticleType t = fadingParticle(shape, sizeMin, sizeMax, speedMin, speedMax, colours, lifeMin, lifeMax);
    t.additive = additive;
    return t;
}

constexpr Color kPaleBlue{170, 220, 255}, kElectric{90, 160, 255}, kWhite{255, 255, 255};
constexpr Color kOrange{255, 150, 40}, kYellow{255, 230, 120}, kAsh{120, 118, 110}, kSoot{50, 48, 46};

struct StrikeParticles {
    ParticleTypeId lightningTrail, missileTrail, impact, puff, glow;
};

// Added once; every later battle gets the same ids.
StrikeParticles strikeParticles(World& world) {
    return StrikeParticles{
        world.addParticleType("Strike_trail_simsek",
                              particle(Shape::Flare, 0.3, 0.6, 0, 0.5, {kWhite, kElectric}, 6, 12, true)),
        world.addParticleType("Strike_trail_natak", particle(Shape::Smoke, 0.25, 0.5, 0.2, 0.8,
                                                             {kYellow, kAsh, kSoot}, 20, 40, false)),
        world.addParticleType("Strike_impact", particle(Shape::Spark, 0.3, 0.6, 2, 5,
                                                        {kWhite, kPaleBlue, kElectric}, 10, 20, true)),
        world.addParticleType(
            "Strike_puff", particle(Shape::Cloud, 0.6, 1.1, 0.5, 2, {kYellow, kOrange, kAsh}, 25, 45, false)),
        world.addParticleType(
            "Strike_glow", particle(Shape::Flare, 1, 1.8, 0.2, 1, {kWhite, kYellow, kOrange}, 15, 30, true)),
    };
}

} // namespace

// Does not look at the effects switch itself, so that choice stays with the callers: the lightning
// returns before calling it when effects are off, the nuclear missile calls it regardless.
void burstStrikeBlast(World& world, Power power, double x, double y) {
    const BattleEffects e = battleEffects(world);
    const StrikeParticles p = strikeParticles(world);
    const bool nuclear = power == Power::Nuclear;
    world.burst(e.blasts, e.fire, x, y, nuclear ? 20 : 10);
    world.burst(e.blasts, p.puff, x, y, nuclear ? 20 : 5);
    world.burst(e.blasts, e.smoke, x, y, nuclear ? 50 : 20);
    if (nuclear) world.burst(e.blasts, p.glow, x, y, 20);
}

// ---- registration ----

void registerStrikes(Game& game) {
    // The lightning's crosshair is the base class itself, so its power and strike name are passed
    // here; the nuclear one gives them in its own constructor. The strike is named by a string
    // that is looked up in Crosshair::create, so it may be registered after its crosshair, but
    // must be there before one is made.
    game.kinds().add<Obj_Crosshair_simsek>("Obj_Crosshair_simsek", Power::Lightning, "Obj_Simsek");
    game.kinds().add<Obj_Crosshair_natak>("Obj_Crosshair_natak");
    game.kinds().add<Obj_Simsek>("Obj_Simsek");
    game.kinds().add<Obj_Natak>("Obj_Natak");
}

// ---- crosshairs ----

Crosshair::Crosshair(Power power, const char* strike) : PowerPiece(power, kHeldAbove), strikeName_(strike) {}

// The strike's kind is looked up once here, ready for launch. `strikeName_` is a bare pointer, so
// the text passed at registration has to outlive the crosshair, as a string literal does.
void Crosshair::create() {
    PowerPiece::create();
    depth = kCrosshairDepth;
    image_speed = kCrosshairSpeed;
    image_alpha = kCrosshairAlpha;
    sprite_index = sprite(power() == Power::Nuclear ? "Sr_crosshair_natak" : "Sr_crosshair_simsek");
    strike_ = world().kinds().byName(strikeName_);
}

// The ground under a crosshair is never tested.
void Crosshair::step() {
    // releaseRule sets `hazirliksureci` to 0, so a crosshair whose placement has ended no longer
    // moves.
    if (hazirliksureci == 1) followFinger();
}

// Launched or not, the placement ends on this release and the pad is made again.
void Crosshair::releaseRule() {
    // Returning here leaves everything as it was: no use spent, the pad not remade and the
    // placement still open.
    if (!releaseMayAct()) return;
    if (enemyUnder()) {
        launch(); // spending the use makes the pad again
    } else {
        sendToConsole(world(), texts["oyun_konsol_islemiptali"], ConsoleColour::Turquoise);
        remakePad();
    }
    // Comes after launch, which still reads this crosshair's x and y to choose the target.
    destroy();
    hazirliksureci = 0;
    endPlacement();
}

// Tests a square of 80 px centred on the crosshair: at (500, 300) it spans 460 to 540 across and
// 260 to 340 down. The walk over the enemies has no early exit, so `found` spares the later ones
// the overlap test.
bool Crosshair::enemyUnder() const {
    const Polygon square = boxPolygon(Box{x - kReach, y - kReach, x + kReach, y + kReach});
    bool found = false;
    world().each<Obj_Dusman1>([&](Obj_Dusman1& enemy) {
        if (!found && world().meets(enemy, square)) found = true;
    });
    return found;
}

// The target is the enemy nearest to the crosshair, not to the launch point, and need not be the
// one enemyUnder found first. `hedef` is filled after the strike is made, so Strike::create cannot
// use it; left empty, it makes the strike remove itself on its first step.
void Crosshair::launch() {
    const double left = spendUse();
    const View& view = world().view();
    auto* strike = world().create<Strike>(strike_, view.x + kLaunchX, view.y + kLaunchY);
    if (const Obj_Dusman1* nearest = world().nearest<Obj_Dusman1>(x, y)) strike->hedef = nearest->ref();
    useMessage(left);
}

// ---- the nuclear crosshair ----

Obj_Crosshair_natak::Obj_Crosshair_natak() : Crosshair(Power::Nuclear, "Obj_Natak") {}

void Obj_Crosshair_natak::create() {
    Crosshair::create();
    const PowerPad* pad = powerPadOf(world(), Power::Nuclear);
    // The same table and pad level that Obj_Natak reads for its own range, so the circle shown
    // while aiming has the radius that the hit will use.
    menzil = balance(world()).Natak_Menzil[pad ? pad->seviye : 1];
    hint_ = texts.draw("oyun_natakaciklama");
    font_ = world().fonts().find("Fnt_copkovasi");
}

void Obj_Crosshair_natak::draw() {
    canvas().circle(x, y, menzil, kRangeCentre, kRangeRim, kRangeAlpha, false);
    canvas().sprite(sprite_index, image_index, x, y, 1, 1, 0, colors::white, image_alpha);
}

// Where the trash can writes its cancel hint while the crosshair is over it.
void Obj_Crosshair_natak::drawGui() {
    // Both hints share one place on the screen, so this one gives way while `iptal_` reads 1.
    if (iptal_->num() == 1) return;
    TextStyle style;
    style.alpha = kHintAlpha;
    // The constants give the centre and size, so the box runs from 380 to 1020 across and from 64
    // to 136 down.
    const TextBox box{kHintX - kHintWidth / 2, kHintY - kHintHeight / 2, kHintX + kHintWidth / 2,
                      kHintY + kHintHeight / 2};
    canvas().textInBox(font_, box, hint_, style, BoxedText{.padding = 10, .plateAlpha = 0.55});
}

// ---- strikes ----

void Strike::create() {
    requestSound(world(), snd::Ses_Ozelguc);
    depth = kStrikeDepth;
    image_speed = 0;
    image_alpha = kStartAlpha;
    image_xscale = image_yscale = kStartScale;
    const PowerPad* pad = powerPadOf(world(), power_);
    // The subclasses index their damage and range tables with this level, so their create must
    // call this one first.
    seviye = pad ? pad->seviye : 1;
    const BalanceTables& b = balance(world());
    sprite_index = sprite(power_ == Power::Nuclear ? b.Natak_Spr[seviye] : b.Simsek_Spr[seviye]);
    // Counted when the strike is made, so one that loses its target on the way counts as used too.
    Value& used = g()[gl::veri_kullanilanozelguc];
    used = used.num() + 1;
    // Read once per strike, so changing the setting does not affect one already flying. When it is
    // off, `effects_` and `trail_` keep their -1, which is why the bursts are guarded.
    efektler = g().num(gl::ayarlar_performans_gorselefektler) == 1 ? 1 : 0;
    if (efektler == 1) {
        effects_ = battleLayer(world(), BattleLayer::Strikes);
        const StrikeParticles p = strikeParticles(world());
        trail_ = power_ == Power::Nuclear ? p.missileTrail : p.lightningTrail;
    }
}

void Strike::step() {
    // The enemy may be gone since the last step, so it is looked up afresh each time and no
    // pointer to it is kept.
    Instance* target = world().get(hedef);
    if (!target) {
        destroy();
        return;
    }
    image_angle = pointDirection(x, y, target->x, target->y);
    moveTowardsPoint(target->x, target->y, kStrikeSpeed);
    // Starting from 0.5 the picture is fully opaque after 5 steps, and starting from 4 it is down
    // to normal size after 15; min and max hold both there.
    image_alpha = std::min(1.0, image_alpha + kAlphaStep);
    image_xscale = image_yscale = std::max(1.0, image_xscale - kScaleStep);
    if (efektler == 1 && effects_ >= 0) world().burst(effects_, trail_, x, y, trailParticles());
    if (reaches(*target)) {
        // Must come before destroy, because hit works from this strike's position.
        hit(*target);
        destroy();
    }
}

bool Strike::reaches(const Instance& target) const {
    return world().meets(target, boxPolygon(Box{x - kReach, y - kReach, x + kReach, y + kReach}));
}

// ---- the lightning ----

void Obj_Simsek::create() {
    Strike::create();
    guc = balance(world()).Simsek_Guc[seviye];
    if (efektler == 1) impact_ = strikeParticles(world()).impact;
}

// The loot of a kill falls where the lightning strikes.
void Obj_Simsek::hit(Instance& target) {
    // The cast holds because Crosshair::launch puts nothing but an Obj_Dusman1 into `hedef`;
    // whoever else sets that field has to keep to this.
    auto& enemy = static_cast<Obj_Dusman1&>(target);
    const bool killed = damageEnemy(enemy, guc, KillCause::Strike, x, y);
    // Stands after the damage, so switching the effects off changes only what is seen.
    if (efektler != 1) return;
    if (killed) burstStrikeBlast(world(), Power::Lightning, x, y);
    if (effects_ >= 0) world().burst(effects_, impact_, x, y, kImpactParticles);
}

// ---- the nuclear missile ----

void Obj_Natak::create() {
    Strike::create();
    const BalanceTables& b = balance(world());
    guc = b.Natak_Guc[seviye];
    menzil = b.Natak_Menzil[seviye];
}

// Every enemy in range is hurt, its own target among them; each kill drops its loot where the enemy
// stood and shows its blast at the missile, whatever the effects switch says.
void Obj_Natak::hit(Instance& /*target*/) {
    // The named target gets no treatment of its own, as the walk covers it. The range limit is
    // exclusive: with a range of 120 an enemy at 119 is hurt and one at exactly 120 is not. Blasts
    // add up, so three kills burst 3 x 20 glow particles at the missile.
    world().each<Obj_Dusman1>([this](Obj_Dusman1& enemy) {
        if (world().distanceToObject(*this, enemy) >= menzil) return;
        if (damageEnemy(enemy, guc, KillCause::Strike, enemy.x, enemy.y))
            burstStrikeBlast(world(), Power::Nuclear, x, y);
    });
}

} // namespace kv
