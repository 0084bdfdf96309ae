// What the buttons of the battle's menus share (the unit menu's five and an obstacle's clear
// button): a square box of half side `bg` around the button; a press inside it holds the touch
// (`pinchengel`) and shrinks the button to 0.9; a release inside asks the owner to act and, 30
// frames later, opens the menu gate `hudislem` again; a button whose owner is gone removes itself.
// They draw their label on a light plate above the picture and a price line with its icon below.
#pragma once
#include "engine/canvas.h"
#include "engine/world.h"
#include <string>

namespace kv {

class BattleMenuButton : public Instance {
  public:
    int bas = 0;          // a press began inside its box
    double sropacity = 1; // drawing opacity, set by the owner
    double bg = 90;       // half the side of its box
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double xx = 0, yy = 0; // the touch position of its last step

    // Whether a room point lies inside its box.
    bool contains(double px, double py) const { return px > x1 && px < x2 && py > y1 && py < y2; }
    void globalRelease() override;
    void alarm(int n) override;
    void draw() override {}

  protected:
    // Keeps the button at its place on the screen (its create, where its owner made it).
    void fixAtScreenPlace();
    // The press and the shrinking of one step; false when the owner is gone and the button has
    // removed itself.
    bool stepPress();
    virtual bool ownerExists() const = 0;
    virtual void askOwner() = 0;

    // The label in the band above a picture of half height `half` centred at (cx, cy).
    void drawLabel(FontId font, double cx, double cy, double half, const std::string& label);
    // The price line ("- 160", "%50") with its icon after it, centred together in the band under
    // a picture of half height `half`.
    void drawPriceLine(FontId font, double cx, double cy, double half, const std::string& line,
                       SpriteId icon);
};

// Whether a room point lies on an offered (active) menu button: such a button stands over the map,
// so a touch on it is not a touch on the unit or tree under it.
bool onOfferedMenuButton(World& world, double px, double py);

// What a step's touch did to the owner of a menu (a unit or a tree).
enum class OwnerTap { None, Tapped, ReleasedElsewhere };

// What a release off the owner does to a press held on it.
enum class ReleaseElsewhere {
    LetsGo,    // the battle's owners: the press is let go and the menu asked to close
    KeepsHold, // the training camp's unit: the press stays held until a release on the owner
};

// The touch on a menu's owner, while the menu gate `free` is open: a press on it is held in `held`
// and grows it back to full size, and it shrinks to its resting size once let go; a release on it
// after such a press is a tap, a release anywhere else asks to close its menu (or, keeping the
// hold, does nothing).
OwnerTap tapOnMenuOwner(Instance& owner, int& held, bool free,
                        ReleaseElsewhere elsewhere = ReleaseElsewhere::LetsGo);

// A menu button's label on its light plate, in the band above a picture of half height `half`
// centred at (cx, cy).
void drawMenuButtonLabel(Canvas& canvas, FontId font, double cx, double cy, double half,
                         const std::string& label);
// A menu button's price line ("- 160", "%50") on its light plate with its icon (at `iconAlpha`)
// after it, centred together in the band under a picture of half height `half`.
void drawMenuButtonPriceLine(World& world, Canvas& canvas, FontId font, double cx, double cy, double half,
                             const std::string& line, SpriteId icon, double iconAlpha);

} // namespace kv
