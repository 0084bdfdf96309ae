// The wave controller `Obj_Kontrol_Dalga` and its companions.
//
// Countdown: a tick every time `step` (+0.7 a frame) reaches the room speed R, about every R / 0.7
// frames; each tick takes the last frame's duration times R off the seconds left, sends a path
// preview and, while the count still runs, shows the seconds left in red. Then the waves: alarm 0
// lets the next enemy out, 40 frames apart; the last enemy of a level's last wave is held 500
// frames more and announced. When a wave is out the next-wave button is offered; its confirmation
// (a tap, or the automatic waves) starts the next wave 40 frames later. A level is won once its
// last wave is out and no enemy is left.
//
// Sections: effects · shared spawner · controller · path preview · next-wave button · indicator ·
// spare spawner · registration
#include "battle/waves.h"
#include "battle/base.h"
#include "battle/console.h"
#include "battle/enemy.h"
#include "battle/hud.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include <cmath>

namespace kv {

namespace {

constexpr int kBossAlarm = 1;
constexpr double kTickStep = 0.7;
constexpr double kEndlessRise = 0.5;
constexpr const char* kStartTimeFallback = "10";

constexpr double kPreviewSpeed = 20;
constexpr double kPreviewAlpha = 0.8;
constexpr double kPreviewScale = 0.6;
constexpr int kTrailParticles = 7;

// The wave number's place in the panel's well, centred 120 px right of the icon (from the icon's
// origin).
constexpr TextBox kWaveNumberWell{49, -26, 191, 26};

// The battle's layers by name, at their depths, in the order of BattleLayer.
struct LayerRow {
    const char* name;
    double depth;
};
constexpr LayerRow kLayers[] = {
    {"Battle_trails", 50},   // under the enemies (depth 0)
    {"Battle_blasts", -50},  // over them
    {"Battle_units", -10},   // over the units (-7)
    {"Battle_hits", -12},    // over the units' bursts
    {"Battle_strikes", -14}, // over the bullets' sparks
};

// A straight fade from 1 to 0 is fadingParticle's with its middle key at one half.
constexpr double kStraightFade = 0.5;

ParticleType trailType() {
    ParticleType t = fadingParticle(Shape::Disk, 0.12, 0.22, 0, 0.6,
                                    {Color{255, 0, 128}, Color{0, 255, 255}, Color{255, 0, 0}}, 10, 10);
    t.alphas[0] = 0.9;
    t.sizeIncrease = -0.01;
    t.additive = true;
    return t;
}

ParticleType fireType() {
    ParticleType t =
        fadingParticle(Shape::Explosion, 0.5, 0.9, 0.8, 2.5,
                       {Color{255, 220, 90}, Color{255, 128, 64}, Color{140, 40, 20}}, 25, 45, 0.8);
    t.sizeIncrease = 0.01;
    t.speedIncrease = -0.05;
    t.orientationMax = 360;
    t.additive = true;
    return t;
}

ParticleType flareType() {
    ParticleType t = fadingParticle(Shape::Flare, 0.8, 1.3, 0, 0.4, {colors::white, Color{255, 200, 110}}, 12,
                                    20, kStraightFade);
    t.sizeIncrease = -0.03;
    t.additive = true;
    return t;
}

ParticleType smokeType() {
    ParticleType t = fadingParticle(Shape::Smoke, 0.6, 1.0, 0.3, 1.2, {Color{90, 84, 78}, Color{45, 45, 45}},
                                    45, 70, 0.35);
    t.alphas[0] = 0.55;
    t.sizeIncrease = 0.012;
    t.speedIncrease = -0.01;
    t.orientationMax = 360;
    return t;
}

} // namespace

// ---- effects ----

namespace {

ParticleSystemId layerOf(World& world, BattleLayer layer) {
    const LayerRow& row = kLayers[static_cast<int>(layer)];
    return world.effectLayer(row.name, row.depth);
}

} // namespace

BattleEffects battleEffects(World& world) {
    BattleEffects e;
    e.trails = layerOf(world, BattleLayer::Trails);
    e.blasts = layerOf(world, BattleLayer::Blasts);
    e.trail = world.addParticleType("Battle_trail", trailType());
    e.fire = world.addParticleType("Battle_fire", fireType());
    e.flare = world.addParticleType("Battle_flare", flareType());
    e.smoke = world.addParticleType("Battle_smoke", smokeType());
    return e;
}

ParticleSystemId battleLayer(World& world, BattleLayer layer) {
    battleEffects(world);
    return layerOf(world, layer);
}

// ---- shared spawner ----

void WaveSpawner::bindLevel() {
    texts.load(world());
    dalga_ = &g().ref(gl::dalga);
    maxdalga_ = &g().ref(gl::maxdalga);
    dalgaperdusman_ = &g().ref(gl::dalgaperdusman);
    enemyKind_ = world().kinds().of<Obj_Dusman1>();
}

void WaveSpawner::releaseStep(bool capAtLastWave) {
    if (butonubeklemesureci != 0 || spawnsureci != 1) return;
    if (capAtLastWave && dalga_->num() > maxdalga_->num()) return;
    if (karsilanandusman < dalgaperdusman_->num()) {
        world().create(enemyKind_, x, y);
        // The new enemy has read the count in its creation: raise it only now.
        ++karsilanandusman;
        alarms[0] = beklemesuresi;
    } else if (!capAtLastWave || dalga_->num() != maxdalga_->num()) {
        sonrakidalgabutonu = 1;
        butonubeklemesureci = 1;
    }
    spawnsureci = 0;
}

Obj_Button_SonrakiDalga* WaveSpawner::button() {
    if (auto* b = world().get<Obj_Button_SonrakiDalga>(button_)) return b;
    Obj_Button_SonrakiDalga* b = world().firstLive<Obj_Button_SonrakiDalga>();
    button_ = b ? b->ref() : InstanceRef{};
    return b;
}

void WaveSpawner::offerButton() {
    if (sonrakidalgabutonu != 1) return;
    if (Obj_Button_SonrakiDalga* b = button()) {
        b->setActive(true);
        b->islemobjesi = ref();
    }
}

void WaveSpawner::startNextWave() {
    sendToConsole(world(), texts["oyun_konsol_saldiriuyarisi"], ConsoleColour::Red);
    sonrakidalgabutonu = 0;
    karsilanandusman = 0;
    if (Obj_Button_SonrakiDalga* b = button()) b->setActive(false);
    *dalga_ = dalga_->num() + 1;
    butonubeklemesureci = 0;
    alarms[0] = beklemesuresi;
    butononayi = 0;
}

// ---- controller ----

void Obj_Kontrol_Dalga::create() {
    sprite_index = sprite("Sr_Kontrol_Dalga");
    visible = false;
    beklemesuresi = 40;
    beklemesuresi_boss = 500;
    karsilanandusman = spawnsureci = butonubeklemesureci = sonrakidalgabutonu = butononayi = 0;
    baslangiczamani = 0;
    step_ = 0;
    konsolgonderisi = 0;
    alarms[0] = beklemesuresi;
    bindLevel();
    {
        SettingsFile settings(world());
        const std::string text = settings.text(save::Oyun_bzamani, kStartTimeFallback);
        settings.close();
        if (!parseNumber(text, baslangicsuresi)) parseNumber(kStartTimeFallback, baslangicsuresi);
    }
    oyunmodu = g().num(gl::oyunmodu_sonsuzluk) == 1 ? 1 : 0;
    zorlukartisi = oyunmodu == 1 ? kEndlessRise : 0;
    zorluk_ = &g().ref(gl::zorluk);
    patherKind_ = world().kinds().of<Obj_Pather>();
}

void Obj_Kontrol_Dalga::alarm(int n) {
    if (n == 0) {
        // The next enemy is the last of the last wave: the boss, held back.
        if (dalga_->num() == maxdalga_->num() && dalgaperdusman_->num() == karsilanandusman + 1)
            alarms[kBossAlarm] = beklemesuresi_boss;
        else
            spawnsureci = 1;
    } else if (n == kBossAlarm) {
        spawnsureci = 1;
        sendToConsole(world(), texts["oyun_konsol_bossuyarisi"], ConsoleColour::Red);
    }
}

void Obj_Kontrol_Dalga::countdown() {
    const double R = world().room().speed;
    step_ += kTickStep;
    if (step_ >= R) {
        step_ = 0;
        baslangicsuresi -= world().deltaTime() * R;
        konsolgonderisi = 1;
        world().create(patherKind_, x, y);
    }
    if (baslangicsuresi < 0) baslangiczamani = 1;
}

void Obj_Kontrol_Dalga::step() {
    if (baslangiczamani == 0) countdown();
    if (baslangiczamani == 0 && konsolgonderisi == 1) {
        sendToConsole(world(), numberText(std::round(baslangicsuresi)), ConsoleColour::Red);
        konsolgonderisi = 0;
    }
    if (baslangiczamani != 1) return;
    const bool level = oyunmodu == 0;
    releaseStep(level);
    offerButton();
    if (butononayi == 1) {
        if (!level) *zorluk_ = zorluk_->num() + zorlukartisi;
        startNextWave();
    }
    if (level) winTest();
}

void Obj_Kontrol_Dalga::winTest() {
    if (dalga_->num() != maxdalga_->num() || karsilanandusman < dalgaperdusman_->num()) return;
    if (world().exists<Obj_Dusman1>()) return;
    world().each<Obj_Panel_oyunfooter>([](Obj_Panel_oyunfooter& panel) { panel.oyunubitir = 1; });
}

// ---- path preview ----

void Obj_Pather::create() {
    sprite_index = sprite("Sr_pather");
    image_index = 0;
    image_speed = 0;
    image_alpha = kPreviewAlpha;
    image_xscale = image_yscale = kPreviewScale;
    pathStart(chooseLevelPath(world()), kPreviewSpeed, PathEnd::Stop);
    if (g().num(gl::ayarlar_performans_gorselefektler) == 1) effects_ = battleEffects(world());
    collidesWith<Obj_Base>();
}

void Obj_Pather::step() {
    image_angle = direction;
    if (effects_.trails >= 0) world().burst(effects_.trails, effects_.trail, x, y, kTrailParticles);
}

void Obj_Pather::collision(Instance& /*base*/) {
    destroy();
}

// ---- next-wave button ----

void Obj_Button_SonrakiDalga::create() {
    takeHudPlace();
    texts.load(world());
    label_ = texts.draw("oyun_sonrakidalga");
    world().setActiveAll<Obj_Button_SonrakiDalga>(false);
    press.bas = 0;
    image_speed = 1;
    setBoxMask(300, 100);
    font_ = world().fonts().find("Fnt_Oyun_Dalga");
    otodalga_ = &g().ref(gl::ayarlar_otodalga);
}

void Obj_Button_SonrakiDalga::confirm() {
    if (auto* spawner = world().get<WaveSpawner>(islemobjesi)) spawner->butononayi = 1;
}

void Obj_Button_SonrakiDalga::step() {
    if (press.step(*this)) confirm();
    if (otodalga_->num() == 1) confirm();
}

void Obj_Button_SonrakiDalga::drawGui() {
    const double bx = view_offset_x, by = view_offset_y;
    canvas().sprite(sprite_index, image_index, bx, by, image_xscale, image_yscale);
    TextStyle style;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    const TextBox face =
        spriteTextRoom(world().sprites().info(sprite_index), bx, by, image_xscale, image_yscale);
    canvas().textInBox(font_, face, label_, style, BoxedText{.padding = 4});
}

// ---- wave indicator ----

void Obj_Dalga::create() {
    takeHudPlace();
    image_speed = 0;
    font_ = world().fonts().find("Fnt_Oyun_gosterge");
    otodalga_ = &g().ref(gl::ayarlar_otodalga);
    dalga_ = &g().ref(gl::dalga);
    maxdalga_ = &g().ref(gl::maxdalga);
    sonsuzluk_ = &g().ref(gl::oyunmodu_sonsuzluk);
}

void Obj_Dalga::step() {
    image_index = otodalga_->num() == 1 ? 1 : 0;
}

void Obj_Dalga::drawGui() {
    const double wave = dalga_->num(), max = maxdalga_->num(), endless = sonsuzluk_->num();
    if (wave != shownWave_ || max != shownMax_ || endless != shownEndless_) {
        shownWave_ = wave, shownMax_ = max, shownEndless_ = endless;
        label_ = endless == 1 ? numberText(wave) : numberText(wave) + " / " + numberText(max);
    }
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y);
    const TextBox well{view_offset_x + kWaveNumberWell.x1, view_offset_y + kWaveNumberWell.y1,
                       view_offset_x + kWaveNumberWell.x2, view_offset_y + kWaveNumberWell.y2};
    canvas().textInBox(font_, well, label_, TextStyle{});
}

// ---- spare spawner ----

void Obj_Mod_sonsuzluk::create() {
    beklemesuresi = 40;
    alarms[0] = beklemesuresi;
    bindLevel();
    oyunsonuonayi = 0;
}

void Obj_Mod_sonsuzluk::alarm(int n) {
    if (n == 0) spawnsureci = 1;
}

void Obj_Mod_sonsuzluk::step() {
    releaseStep(false);
    offerButton();
    if (butononayi == 1) startNextWave();
}

// ---- registration ----

void registerWaves(Game& game) {
    game.kinds().add<Obj_Kontrol_Dalga>("Obj_Kontrol_Dalga");
    game.kinds().add<Obj_Pather>("Obj_Pather");
    game.kinds().add<Obj_Mod_sonsuzluk>("Obj_Mod_sonsuzluk");
}

} // namespace kv
