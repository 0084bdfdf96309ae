// The enemy `Obj_Dusman1`: health and speed from the wave, its place in the wave, the difficulty and
// (for the boss) the level number; a hard variant about one time in three; a look by health; its
// own health bar; freezing through the three freeze timelines; and the kill rule every attacker
// applies.
#pragma once
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerEnemy(Game& game);

class Obj_Dusman1 : public Instance {
  public:
    double can = 100;    // health; attackers subtract their damage
    double defcan = 100; // health at creation
    double hiz = 3;      // the speed a freeze divides and then restores
    int donukluk = 0;    // 1 while frozen
    PathId path = -1;    // one of the level's enabled paths
    bool zor = false;    // the hard variant

    void create() override;
    void step() override;
    void draw() override;
    void timelineMoment(TimelineId timeline, int moment) override;

  private:
    friend void freezeEnemy(Obj_Dusman1& enemy, int iceLevel);
    void setHealthAndSpeed();
    Texts texts;
    SpriteId bar_ = noSprite;
    const Value* barOn_ = nullptr; // `ayarlar_oyun_dusmancanbari`
    int freezeDivisor_ = 2;
};

// An enemy's health bar over (x, y): the frame picture `Sr_bar_dusman` 60 px above it and in its
// trough the share of `can` in `defcan`, red at opacity 0.6, without background or border.
void drawEnemyHealthBar(Canvas& c, SpriteId frame, double x, double y, double can, double defcan);

// The health at creation decides the look: frame 0 (up to 115) to 8 (over 210).
int enemyFrameFor(double health);

// One of the level's enabled path slots (path 1 alone, or a random one of two or three).
PathId chooseLevelPath(World& world);

enum class KillCause {
    Bullet, // sound 15 or 16 at random
    Strike, // the lightning strike and the nuclear attack: sound 17
};

// The kill rule, for attackers: subtracts the damage and, when less than 1 health is left, kills the
// enemy at the point of the hit. True when the enemy was killed. An enemy already gone is left alone.
bool damageEnemy(Obj_Dusman1& enemy, double damage, KillCause cause, double hitX, double hitY);
// What a kill does: the loot roll at the hit point, the enemy removed, the kill counted, the kill
// sound and, for a bullet with visual effects on, the blast at the hit point (a strike shows a blast
// of its own).
void killEnemy(Obj_Dusman1& enemy, KillCause cause, double hitX, double hitY);
// The blast of a kill (fire, flare and smoke, from a small area beside the hit) on the battle's effect
// layer, whatever the switch.
void burstKillBlast(World& world, double x, double y);

// An ice hit of an ice unit of level 1 to 3: slows the enemy to a half, a third or a quarter of its
// speed for two seconds. An enemy that is already frozen is not frozen again.
void freezeEnemy(Obj_Dusman1& enemy, int iceLevel);

} // namespace kv
