// The battle's timeline: the wave controller `Obj_Kontrol_Dalga` (start countdown, releases 40 frames
// apart, the boss hold, the next-wave handshake, the win test, the endless branch), the path preview
// `Obj_Pather`, the next-wave button `Obj_Button_SonrakiDalga`, the wave indicator `Obj_Dalga` and the
// spare endless spawner `Obj_Mod_sonsuzluk`.
#pragma once
#include "battle/hud.h"
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
class Obj_Button_SonrakiDalga;
void registerWaves(Game& game);

// The battle's effect layers are layers of its room (World::effectLayer), made on first use and
// ended with the room, so a blast or a burst plays out after the piece that made it is gone.
enum class BattleLayer {
    Trails,  // path-preview trails, under the enemies
    Blasts,  // kill blasts, over the enemies
    Units,   // the units' bursts, over the units (made by the first unit)
    Hits,    // the bullets' hit sparks, over the units' bursts
    Strikes, // the strikes' trails and impacts (made by the first strike)
};
// The layer of the current room; the trails and the blasts are made first, before any other.
ParticleSystemId battleLayer(World& world, BattleLayer layer);

// The two first layers and the battle's particle kinds (added once for the world).
struct BattleEffects {
    ParticleSystemId trails = -1, blasts = -1;
    ParticleTypeId trail = -1, fire = -1, flare = -1, smoke = -1;
};
BattleEffects battleEffects(World& world);

// What the wave controller and the spare spawner share: releasing a wave's enemies one by one and
// the handshake with the next-wave button.
class WaveSpawner : public Instance {
  public:
    int karsilanandusman = 0;    // enemies released so far in the current wave
    int spawnsureci = 0;         // 1: release the next enemy now
    int butonubeklemesureci = 0; // 1: the wave is out, waiting for the next-wave confirmation
    int sonrakidalgabutonu = 0;  // 1: the next-wave button is offered
    int butononayi = 0;          // 1: the next wave is confirmed (written by the button)
    int beklemesuresi = 40;      // frames between two enemies, and from a confirmation to the next one

  protected:
    void bindLevel();
    // One release step: an enemy when one is due, or the button once the wave is out. A mission
    // level offers no button after its last wave.
    void releaseStep(bool capAtLastWave);
    // Keeps the next-wave button active and pointed at this spawner while it is offered.
    void offerButton();
    // The confirmed next wave: the attack warning, the count from 0, the button hidden, the wave
    // number up, the first enemy 40 frames later.
    void startNextWave();

    Texts texts;
    Value* dalga_ = nullptr;
    const Value* maxdalga_ = nullptr;
    const Value* dalgaperdusman_ = nullptr;

  private:
    Obj_Button_SonrakiDalga* button();
    Kind enemyKind_;
    InstanceRef button_;
};

class Obj_Kontrol_Dalga : public WaveSpawner {
  public:
    int beklemesuresi_boss = 500;
    int baslangiczamani = 0;     // 1: the countdown is over
    double baslangicsuresi = 10; // seconds left in the countdown
    double step_ = 0;            // countdown tick accumulator (`step`)
    int konsolgonderisi = 0;     // 1: a countdown message is due
    int oyunmodu = 0;            // 1 in an endless run
    double zorlukartisi = 0;     // difficulty added per wave in an endless run

    void create() override;
    void step() override;
    void alarm(int n) override;
    bool draws() const override { return false; }

  private:
    void countdown();
    void winTest();
    Kind patherKind_;
    Value* zorluk_ = nullptr;
};

class Obj_Pather : public Instance {
  public:
    void create() override;
    void step() override;
    void collision(Instance& other) override;

  private:
    BattleEffects effects_; // the room's effect layers; none while the effects are off
};

class Obj_Button_SonrakiDalga : public HudPiece {
  public:
    using HudPiece::HudPiece;
    InstanceRef islemobjesi; // the spawner waiting for the confirmation
    PressButton press;       // `bas` is press.bas

    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

  private:
    void confirm();
    Texts texts;
    std::string label_;
    FontId font_ = -1;
    const Value* otodalga_ = nullptr;
};

class Obj_Dalga : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;

  private:
    FontId font_ = -1;
    const Value* otodalga_ = nullptr;
    const Value* dalga_ = nullptr;
    const Value* maxdalga_ = nullptr;
    const Value* sonsuzluk_ = nullptr;
    // The label, made again only when a number changes.
    std::string label_;
    double shownWave_ = -1, shownMax_ = -1, shownEndless_ = -1;
};

// A second, simpler spawner that no room places: the endless branch without countdown, boss hold,
// difficulty rise or end test. Its enemies still take their place in the wave from the controller.
class Obj_Mod_sonsuzluk : public WaveSpawner {
  public:
    int oyunsonuonayi = 0; // kept, never used

    void create() override;
    void step() override;
    void alarm(int n) override;
    bool draws() const override { return false; }
};

} // namespace kv
