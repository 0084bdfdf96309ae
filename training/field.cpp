// The training enemy, the training unit's shot and the coin. See field.h.
#include "training/field.h"
#include "battle/enemy.h"
#include "battle/pickups.h"
#include "core/game.h"
#include "core/sound.h"
#include "training/camp.h"
#include "training/unit.h"

namespace kv {

namespace {

constexpr double kShotDepth = -9; // over the units
constexpr double kCoinDepth = -5;
constexpr int kSparks = 1;

// At stage 4 the second kill ends the wave: the unit is left with this energy, so that stage 6
// can offer a refill, and the coin falls beside the hit.
constexpr int kWaveStage = 4;
constexpr double kEnergyAfterTheWave = 20;
constexpr double kCoinDx = 30, kCoinDy = 5;

constexpr double kLyingAnimation = 0.5, kFlyingAnimation = 0.8;
constexpr double kFlightFade = 0.004, kFlightSpeed = 20;

} // namespace

void registerTrainingField(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Egitim_Dusman>("Obj_Egitim_Dusman");
    kinds.add<Obj_Egitim_Mermi>("Obj_Egitim_Mermi");
    kinds.add<Obj_Altin_Egitim>("Obj_Altin_Egitim");
}

// ---- the enemy ----

void Obj_Egitim_Dusman::create() {
    sprite_index = sprite("Sr_Egitim_Dusman");
    image_speed = 0;
    image_index = 0;
    can = defcan = 100;
    hiz = 2;
    bar_ = sprite("Sr_bar_dusman");
    pathStart(kTrainingPath, hiz, PathEnd::Stop);
}

void Obj_Egitim_Dusman::step() {
    image_angle = direction;
}

void Obj_Egitim_Dusman::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    drawEnemyHealthBar(c, bar_, x, y, can, defcan);
}

// ---- the shot ----

void Obj_Egitim_Mermi::create() {
    sprite_index = sprite("Sr_Mermi_Tank");
    image_speed = 0;
    depth = kShotDepth;
    hitSparks(world(), mermitemas_, minikates_);
    collidesWith<Obj_Egitim_Dusman>();
}

// As the battle's damaging bullet: the first training enemy touched takes the unit's `guc`, and
// below 1 health it dies, without loot or counting.
void Obj_Egitim_Mermi::collision(Instance& other) {
    auto& enemy = static_cast<Obj_Egitim_Dusman&>(other);
    if (destroyed() || enemy.destroyed()) return;
    if (mermitemas_ >= 0) world().burst(mermitemas_, minikates_, x, y, kSparks);
    visible = false;
    destroy();
    const BulletSource* unit = source();
    if (!unit) return;
    enemy.can -= unit->shotDamage();
    if (enemy.can < 1) kill(enemy);
}

void Obj_Egitim_Mermi::kill(Obj_Egitim_Dusman& enemy) {
    World& w = world();
    requestSound(w, w.rng().choose({snd::Ses_Patlama1, snd::Ses_Patlama2}));
    burstKillBlast(w, x, y);
    enemy.destroy();
    noteKillOfTheWave();
}

void Obj_Egitim_Mermi::noteKillOfTheWave() {
    Obj_Egitimkampi* camp = trainingCamp(world());
    if (!camp || camp->asama != kWaveStage) return;
    if (camp->ikincitur == 0) {
        camp->ikincitur = 1;
        return;
    }
    camp->asamagecisi = 1;
    if (auto* unit = world().get<Obj_Birim_Egitim>(anabirim)) unit->enerji = kEnergyAfterTheWave;
    world().create<Obj_Altin_Egitim>(x + kCoinDx, y + kCoinDy);
}

// ---- the coin ----

void Obj_Altin_Egitim::create() {
    sprite_index = sprite("Sr_Altin_25");
    image_speed = kLyingAnimation;
    image_alpha = 1;
    depth = kCoinDepth;
}

void Obj_Altin_Egitim::heldOver() {
    toplaniyor = 1;
    if (toplandi == 0) {
        toplandi = 1;
        requestSound(world(), snd::Ses_Altin);
    }
}

// Touched, it flies to the room's corner and ends the coin's stage once it covers it.
void Obj_Altin_Egitim::step() {
    if (toplaniyor != 1) return;
    if (world().containsPoint(*this, 0, 0)) {
        if (Obj_Egitimkampi* camp = trainingCamp(world())) camp->asamagecisi = 1;
        destroy();
        return;
    }
    image_speed = kFlyingAnimation;
    image_alpha -= kFlightFade;
    headFor(*this, 0, 0, kFlightSpeed);
}

} // namespace kv
