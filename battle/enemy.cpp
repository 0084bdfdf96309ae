// The enemy `Obj_Dusman1`, the freeze timelines and the kill rule.
//
// An enemy starts on its path at the speed of the wave (3 + z / 5 + W / 10 in a level, 3 in an
// endless run) and then takes the health of its case (early, late, last wave, boss) and, for a hard
// variant or the boss, a new `hiz`, which only a freeze brings into effect: the freeze slows it to a
// share of the new `hiz` and then restores that.
#include "battle/enemy.h"
#include "battle/pickups.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save_keys.h"
#include "core/sound.h"

namespace kv {

namespace {

constexpr double kStartSpeed = 3;
constexpr int kHardRollMax = 10; // a roll of 0..10; 3 or less is a hard variant
constexpr int kHardRollLimit = 3;

// A freeze takes hold on the frame after the hit, before the enemy moves again, and lasts two seconds.
constexpr int kFreezeStart = 0, kFreezeEnd = 120;
struct FreezeTimeline {
    const char* name;
    int divisor;
};
constexpr FreezeTimeline kFreezeTimelines[] = {
    {"Tm_Donukluk", 2}, {"Tm_Donukluk_2", 3}, {"Tm_Donukluk_3", 4}};

// The health bar, relative to the enemy's centre.
constexpr double kBarFrameUp = 60;
constexpr double kBarLeft = 54, kBarRight = 50, kBarTop = 65, kBarBottom = 55;
constexpr Color kBarColour{200, 55, 55};
constexpr double kBarAlpha = 0.6;

constexpr int kBlastFire = 3, kBlastFlare = 3, kBlastSmoke = 5;

} // namespace

void registerEnemy(Game& game) {
    game.kinds().add<Obj_Dusman1>("Obj_Dusman1");
    for (const FreezeTimeline& t : kFreezeTimelines) game.timelines().add(t.name, {kFreezeStart, kFreezeEnd});
}

int enemyFrameFor(double health) {
    constexpr double kUpTo[] = {115, 130, 150, 160, 175, 185, 195, 210};
    int frame = 0;
    for (double limit : kUpTo)
        if (health > limit) ++frame;
    return frame;
}

PathId chooseLevelPath(World& world) {
    const Globals& g = world.globals();
    int slots = 1;
    if (g.num(gl::path2) == 1) slots = g.num(gl::path3) == 1 ? 3 : 2;
    const int slot = slots == 1 ? 0 : world.rng().irandom(slots - 1);
    static constexpr GlobalName kNames[] = {gl::kullanilacakpath, gl::kullanilacakpath2,
                                            gl::kullanilacakpath3};
    return static_cast<PathId>(g.num(kNames[slot]));
}

void Obj_Dusman1::create() {
    texts.load(world());
    image_speed = 0;
    can = defcan = 100;
    hiz = kStartSpeed;
    donukluk = 0;
    path = chooseLevelPath(world());
    const bool endless = g().num(gl::oyunmodu_sonsuzluk) == 1;
    if (!endless) hiz = kStartSpeed + g().num(gl::zorluk) / 5 + g().num(gl::dalga) / 10;
    pathStart(path, hiz, PathEnd::Stop);
    setHealthAndSpeed();
    sprite_index = sprite(g().str(gl::oynanangorev) == save::Claracoll ? "Sr_Dusman_2" : "Sr_Dusman_1");
    image_index = enemyFrameFor(can);

    bar_ = sprite("Sr_bar_dusman");
    barOn_ = &g().ref(gl::ayarlar_oyun_dusmancanbari);
}

void Obj_Dusman1::setHealthAndSpeed() {
    const double W = g().num(gl::dalga), M = g().num(gl::maxdalga), H = M / 2;
    const double z = g().num(gl::zorluk), D = g().num(gl::dalgaperdusman);
    const Obj_Kontrol_Dalga* controller = world().first<Obj_Kontrol_Dalga>();
    const double k = (controller ? controller->karsilanandusman : 0) + 1;
    const double b = g().num(gl::gidilenbolum);
    zor = world().rng().irandom(kHardRollMax) <= kHardRollLimit;

    if (W < H) { // early
        can = k * W * z + 100;
        if (zor) hiz = 3.3;
    } else if (W != M) { // late
        can = zor ? k * W * 2.5 * z + 115 : k * W * 1.1 * z + 100;
        if (zor) hiz = 3.5;
    } else if (k != D) { // last wave
        can = zor ? k * W * 5 * z + 130 : k * W * 2.1 * z + 100;
        if (zor) hiz = 3.5;
    } else { // the boss
        can = zor ? W * b * 14 * z + 350 : W * b * 10 * z + 125;
        hiz = zor ? 4 : 3.5;
    }
    defcan = can;
}

void Obj_Dusman1::step() {
    image_angle = direction;
}

void Obj_Dusman1::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
    if (barOn_->num() == 1) drawEnemyHealthBar(c, bar_, x, y, can, defcan);
}

void drawEnemyHealthBar(Canvas& c, SpriteId frame, double x, double y, double can, double defcan) {
    c.sprite(frame, 0, x, y - kBarFrameUp);
    const double share = defcan != 0 ? can / defcan * 100 : 0;
    c.healthBar(x - kBarLeft, y - kBarTop, x + kBarRight, y - kBarBottom, share, colors::black, kBarColour,
                kBarColour, false, false, kBarAlpha);
}

void Obj_Dusman1::timelineMoment(TimelineId /*timeline*/, int moment) {
    if (moment == kFreezeStart) {
        path_speed = hiz / freezeDivisor_;
    } else if (moment == kFreezeEnd) {
        path_speed = hiz;
        donukluk = 0;
        timeline_running = false;
    }
}

void freezeEnemy(Obj_Dusman1& enemy, int iceLevel) {
    if (enemy.donukluk != 0 || enemy.destroyed()) return;
    const int level = iceLevel < 1 ? 1 : (iceLevel > 3 ? 3 : iceLevel);
    const FreezeTimeline& t = kFreezeTimelines[level - 1];
    const TimelineId id = enemy.world().timelines().find(t.name);
    if (id < 0) return;
    enemy.freezeDivisor_ = t.divisor;
    enemy.timelineStart(id);
    enemy.donukluk = 1;
}

bool damageEnemy(Obj_Dusman1& enemy, double damage, KillCause cause, double hitX, double hitY) {
    if (enemy.destroyed()) return false;
    enemy.can -= damage;
    if (enemy.can >= 1) return false;
    killEnemy(enemy, cause, hitX, hitY);
    return true;
}

void killEnemy(Obj_Dusman1& enemy, KillCause cause, double hitX, double hitY) {
    if (enemy.destroyed()) return;
    World& world = enemy.world();
    world.create<Obj_Esyadusur>(hitX, hitY); // a game without the loot roll is a logic error
    enemy.destroy();
    Value& kills = world.globals().ref(gl::veri_oldurulendusman);
    kills = kills.num() + 1;
    const int sound = cause == KillCause::Strike ? snd::Ses_Patlama3
                                                 : world.rng().choose({snd::Ses_Patlama1, snd::Ses_Patlama2});
    requestSound(world, sound);
    if (cause == KillCause::Bullet && world.globals().num(gl::ayarlar_performans_gorselefektler) == 1)
        burstKillBlast(world, hitX, hitY);
}

void burstKillBlast(World& world, double x, double y) {
    const BattleEffects e = battleEffects(world);
    // From a small area between the hit and a point up to 25 px up-left or 5 px down-right of it.
    Random& r = world.particleRng();
    const double x2 = x + r.randomRange(-25, 5), y2 = y + r.randomRange(-25, 5);
    world.burstArea(e.blasts, e.fire, x, y, x2, y2, kBlastFire);
    world.burstArea(e.blasts, e.flare, x, y, x2, y2, kBlastFlare);
    world.burstArea(e.blasts, e.smoke, x, y, x2, y2, kBlastSmoke);
}

} // namespace kv
