// The battle HUD: the table of its pieces (battle/hud.txt: each piece's kind, place in the view,
// role and look, in the order the camera creates them), the common piece that keeps its place in
// the view and takes its look from the table, and the screen-fixed picture.
#pragma once
#include "engine/world.h"
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

class Game;

struct HudLook {
    std::string sprite; // none: nothing is drawn
    double frame = 0;
    double xscale = 1;
};

enum class HudRole {
    Picture,
    PauseRestart,
    PauseMainMenu,
    QuickSettings,
    QuickSwitch,
    PauseButton,
    EndButton,
    WaveIndicator,
    NextWave,
    BaseHealth,
    UnitPad,
    PowerPad,
    TrashCan,
    PadPanel,
    PadToggle,
    GoldIndicator,
};

struct HudRow {
    std::string name;
    double x = 0, y = 0; // in the view
    HudRole role = HudRole::Picture;
    HudLook look;
    // What the role needs beyond the look, as `key=value` words after it (a unit pad's unit kind).
    std::vector<std::pair<std::string, std::string>> params;
    Kind kind; // set when the kind is registered

    // The value of a parameter, or null when the row has none of that name.
    const std::string* param(std::string_view key) const;
};

using HudTable = std::vector<HudRow>;

// Reads the table from the text of battle/hud.txt; a bad line is an error naming FILE:LINE.
HudTable parseHudTable(std::string_view text, std::string_view fileName);

// Registers one kind per row of battle/hud.txt, with the class of its role, and returns the table
// with the kinds filled in. A sprite the game does not have is a start-up error.
std::shared_ptr<const HudTable> registerHudKinds(Game& game);

// Whether (px, py) lies strictly inside the square of half-side `reach` around (cx, cy): the press
// box of a pad or of the trash can.
bool inSquare(double px, double py, double cx, double cy, double reach);

// A piece of the HUD: it keeps the view place where the camera created it and shows the look its
// row gives.
class HudPiece : public Instance {
  public:
    explicit HudPiece(HudLook look) : look_(std::move(look)) {}

  protected:
    // Fixes the piece at its view place and sets its sprite, frame and scale.
    void takeHudPlace();
    const HudLook& look() const { return look_; }

  private:
    HudLook look_;
};

// A screen-fixed picture of the HUD. It is drawn on the GUI layer at its place in the view, so it
// stays put while the view is dragged and stands over everything the map shows; HUD pieces cover
// each other in the order the camera creates them.
class ScreenPicture : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void draw() override {}
    void drawGui() override;
    bool draws() const override { return !look().sprite.empty(); }
};

} // namespace kv
