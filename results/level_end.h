// The end of a battle turned into lasting progress. `Obj_Bolumsonu`, the controller of the
// level-end room, does all its saving once, when it is created: the end sound, the success rate,
// the level's state and the mission's star total, the total of all stars, the next level's unlock,
// the all-time statistics and their leaderboards, the collected metal and the experience award,
// which it hands to its experience bar (results/experience.h). All of it reaches the progress file
// in one replacement, so a kill leaves the file from before the battle's end or the whole of it.
// Then it fades in the result rows on the left with their sliding pointers and the verdict on the
// right, and asks for the interstitial 55 frames after its creation.
//
// `BattleEnd` is what every end screen's controller shares: the rows and their pointers, the
// statistics, the metal and the award.
#pragma once
#include "core/save.h"
#include "core/strings.h"
#include "engine/world.h"
#include <array>
#include <string>
#include <vector>

namespace kv {

// Success rate of a result: 0, 25, 50 or 100 percent for 0, 1, 2 or 3 stars.
double successRate(double stars);
// A number as the end screens write it: rounded to the nearest whole (halves away from zero).
std::string roundedText(double v);
// Experience of a battle: kills / 4 + ammunition / 5 + gold / 3 + metal x 3, to the nearest whole
// number (halves away from zero).
double experienceAward(double kills, double ammunition, double gold, double metal);

// Where an end screen writes its three result rows.
struct ResultLayout {
    double labelX;                  // the labels' left edge
    double labelRight;              // the labels shrink to stay left of this (the pointers' end)
    std::array<double, 3> labelY;   // the labels' tops
    double pointerX;                // the pointers start here and slide right
    std::array<double, 3> pointerY; // the pointers' centres
    double valueX;                  // the values' left edge
    double valueRight;              // the values shrink to stay left of this
};

class BattleEnd : public Instance {
  public:
    double veri_basariorani = 0;       // the success rate; the share button reads it
    double gosterge_toplananmetal = 0; // the metal of this battle; the experience bar shows it

    // The rows as shown: label, value, opacity; the pointers' offsets and opacities.
    struct Row {
        std::string label, value;
        double alpha = 0;
        double pointer = 0, pointerAlpha = 0;
    };
    std::array<Row, 3> rows;
    std::array<int, 2> pointerDone{0, 0}; // pointer 1 (2) has arrived: the next one starts
    Texts texts;

    void step() override;
    void draw() override;
    void alarm(int n) override;

  protected:
    explicit BattleEnd(ResultLayout layout) : layout_(layout) {}
    // The start of every end: all sound stopped, then defeat or victory; the string tables.
    void playEndSound();
    void resetDisplay();
    // The rows: the success rate (kept in `veri_basariorani`), the enemies killed, and a third
    // that each end names, as whole numbers.
    void fillRows(const char* thirdLabel, double thirdValue);
    // The seven statistics grow by this battle in the open progress file; the new totals.
    struct Totals {
        double kills = 0, games = 0, ammunition = 0, gold = 0, powers = 0, stars = 0;
    };
    Totals addStatistics(ProgressFile& progress);
    // Each board of the list, while the games service is available, gets its total.
    void postScores(const std::vector<std::pair<const char*, double>>& boards);
    void addMetal(ProgressFile& progress);
    // The experience of this battle, added to the saved experience in the open progress file.
    double addAward(ProgressFile& progress);
    // The award into `xp_eklenen` and into every bar of the named kind, which shows it.
    void handAward(double award, const char* barKind);
    FontId font() const { return font_; }

  private:
    void fadeRows();
    void slidePointers();
    ResultLayout layout_;
    FontId font_ = -1;
    SpriteId pointerSprite_ = noSprite;
};

class Obj_Bolumsonu : public BattleEnd {
  public:
    Obj_Bolumsonu();
    std::string verdict; // the right text, with its line breaks
    double verdictAlpha = 0;

    void create() override;
    void step() override;
    void draw() override;

  private:
    void saveLevel(ProgressFile& progress);
    void saveStarTotals(ProgressFile& progress);
    void unlockNext(ProgressFile& progress);
};

} // namespace kv
