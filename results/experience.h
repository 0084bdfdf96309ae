// The experience bar and the player level. An end screen's controller creates its bar, which reads
// the saved level and experience at once; the controller then adds the award to the saved
// experience with the rest of the battle's progress, in the same replacement of the progress file
// (`saveAward`: one level-up when the need is reached, the rest of the award lost, the need
// doubled, the fill speed times 1.3), and hands it to the bar (`xp_eklenecek`, `xpekle`). On its
// first step the bar makes way for a fresh bar that reads and shows the values after the award. A
// bar and its icon stay invisible until their screen's panel has opened.
//
// Two kinds share the behaviour: `Bolumsonu_showxp` with its icon `Obj_icon_xp` on the level end,
// `Modsonu_showxp` with `Obj_icon_modxp` on the endless end.
#pragma once
#include "core/player_level.h"
#include "core/save.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

// The level after an award: one level-up at most, when the experience reaches the need.
PlayerLevel afterAward(const PlayerLevel& level, double award);
// Adds the award to the level saved in the open progress file: all four keys at a level-up, else
// the experience alone.
void saveAward(ProgressFile& progress, double award);

struct ExperienceBarParams {
    const char* iconKind;
    const char* panelKind;      // bar and icon wait until its frame index is above 19
    const char* controllerKind; // whose `gosterge_toplananmetal` is the metal gain shown
};

// Whether the named panel's frame index is above 19 (a missing panel never opens).
bool panelHasOpened(World& world, const char* panelKind);

class ExperienceBar : public Instance {
  public:
    explicit ExperienceBar(ExperienceBarParams p) : params_(p) {}
    double xp_eklenecek = 0; // the award, set by the controller
    int xpekle = 0;          // 1: apply the award now
    int eklendi = 0;         // the award has been applied
    PlayerLevel saved;       // as read at creation
    double doluluk = 0;      // the fill shown, in percent
    double alpha = 0;
    double metalaci = 0; // the metal icon's angle
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
    const ExperienceBarParams& params() const { return params_; }

  private:
    void burst();
    void makeWayForTheAward();
    double metalGain() const;
    ExperienceBarParams params_;
    FontId font_ = -1;
    SpriteId metal_ = noSprite;
};

class ExperienceIcon : public Instance {
  public:
    explicit ExperienceIcon(const char* spriteName, const char* panelKind)
        : spriteName_(spriteName), panelKind_(panelKind) {}
    int kontrol = 0; // 1: drawn only once the panel has opened

    void create() override;
    void draw() override;

  private:
    const char* spriteName_;
    const char* panelKind_;
};

} // namespace kv
