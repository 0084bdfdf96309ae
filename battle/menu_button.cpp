// What the buttons of the battle's menus share. See menu_button.h.
#include "battle/menu_button.h"
#include "core/globals_names.h"
#include <algorithm>

namespace kv {

namespace {

constexpr int kAlarmFrames = 30;
constexpr double kShrink = 0.05, kPressedScale = 0.9;
constexpr double kOwnerGrow = 0.07, kOwnerRestScale = 0.9;

// The label and the price line stand in bands as wide as the slots are apart.
constexpr double kBandHalfWidth = 96, kBandHeight = 34, kBandGap = 4;
constexpr double kIconScale = 0.5, kIconGap = 4;
constexpr Color kText{28, 61, 53};
// The texts are dark: a light plate behind them keeps them readable over any ground.
constexpr BoxedText kOnLightPlate{.padding = 3, .plateAlpha = 0.75, .plateColor = Color{226, 236, 228}};

} // namespace

// Tests the buttons' own boxes, so the answer is as fresh as each button's last step. Once one
// button matches, `on` stays true for the rest of the loop.
bool onOfferedMenuButton(World& world, double px, double py) {
    bool on = false;
    world.each<BattleMenuButton>([&](BattleMenuButton& b) { on = on || b.contains(px, py); });
    return on;
}

// While the gate is shut a held press is frozen: neither the hold nor the scale changes until
// `free` is true again. Letting go needs no gate, so an owner with `held` 0 still shrinks.
OwnerTap tapOnMenuOwner(Instance& owner, int& held, bool free, ReleaseElsewhere elsewhere) {
    World& w = owner.world();
    const TouchState& t = w.touch();
    // False in a step without a press or release, which also spares the search through the
    // buttons.
    const bool onMe =
        (t.pressed || t.released) && w.containsPoint(owner, t.x, t.y) && !onOfferedMenuButton(w, t.x, t.y);
    if (t.pressed && onMe && free) held = 1;
    if (held == 1 && free) {
        // The scale is tested before the step is added: from 0.9 it goes to 0.97, then 1.04, and
        // stops there.
        if (owner.image_xscale < 1) owner.image_xscale += kOwnerGrow, owner.image_yscale += kOwnerGrow;
        if (t.released && onMe) {
            held = 0;
            return OwnerTap::Tapped;
        }
    } else if (held == 0 && owner.image_xscale > kOwnerRestScale) {
        owner.image_xscale -= kOwnerGrow, owner.image_yscale -= kOwnerGrow;
    }
    // Does not ask for an earlier press on the owner, so a release on empty ground or on a menu
    // button is reported too.
    if (t.released && !onMe && free && elsewhere == ReleaseElsewhere::LetsGo) {
        held = 0;
        return OwnerTap::ReleasedElsewhere;
    }
    return OwnerTap::None;
}

// Until this has run the box is 0 by 0 and, its comparisons being strict, contains no point.
void BattleMenuButton::fixAtScreenPlace() {
    fixWhereMade();
    x1 = x - bg, x2 = x + bg;
    y1 = y - bg, y2 = y + bg;
}

bool BattleMenuButton::stepPress() {
    const TouchState& t = world().touch();
    xx = t.x, yy = t.y;
    if (t.pressed && contains(xx, yy)) {
        bas = 1;
        g()[gl::pinchengel] = 1;
    }
    // Moves one step at a time and stops at the limits: 1, 0.95, 0.9 while pressed, and back the
    // same way.
    const double s =
        bas == 1 ? std::max(kPressedScale, image_xscale - kShrink) : std::min(1.0, image_xscale + kShrink);
    image_xscale = image_yscale = s;
    x1 = x - bg, x2 = x + bg;
    y1 = y - bg, y2 = y + bg;
    if (ownerExists()) return true;
    destroy();
    return false;
}

// Judges the release by the touch position stored in the last `stepPress`. Sliding off the box
// before letting go cancels the press, as `bas` is cleared either way.
void BattleMenuButton::globalRelease() {
    if (bas == 1 && contains(xx, yy)) {
        if (ownerExists()) askOwner();
        alarms[0] = kAlarmFrames;
    }
    bas = 0;
    g()[gl::pinchengel] = 0;
}

void BattleMenuButton::alarm(int n) {
    if (n == 0 && g().num(gl::hudislem) == 1) g()[gl::hudislem] = 0;
}

void BattleMenuButton::drawLabel(FontId font, double cx, double cy, double half, const std::string& label) {
    drawMenuButtonLabel(canvas(), font, cx, cy, half, label);
}

void BattleMenuButton::drawPriceLine(FontId font, double cx, double cy, double half, const std::string& line,
                                     SpriteId icon) {
    drawMenuButtonPriceLine(world(), canvas(), font, cx, cy, half, line, icon, sropacity);
}

void drawMenuButtonLabel(Canvas& canvas, FontId font, double cx, double cy, double half,
                         const std::string& label) {
    TextStyle style;
    style.color = kText;
    const TextBox band{cx - kBandHalfWidth, cy - half - kBandGap - kBandHeight, cx + kBandHalfWidth,
                       cy - half - kBandGap};
    canvas.textInBox(font, band, label, style, kOnLightPlate);
}

void drawMenuButtonPriceLine(World& world, Canvas& c, FontId font, double cx, double cy, double half,
                             const std::string& line, SpriteId icon, double iconAlpha) {
    const double top = cy + half + kBandGap;
    const double iconWidth = world.sprites().info(icon).width * kIconScale;
    // Leaves room for the icon, gap and padding: a 32 px wide icon caps the text at 192 - 32 - 4 -
    // 6 = 150.
    const double textWidth = std::min(c.textWidth(font, line),
                                      2 * kBandHalfWidth - iconWidth - kIconGap - 2 * kOnLightPlate.padding);
    const double left = cx - (textWidth + 2 * kOnLightPlate.padding + kIconGap + iconWidth) / 2;
    TextStyle style;
    style.color = kText;
    const TextBox band{left, top, left + textWidth + 2 * kOnLightPlate.padding, top + kBandHeight};
    c.textInBox(font, band, line, style, kOnLightPlate);
    c.sprite(icon, 0, band.x2 + kIconGap + iconWidth / 2, top + kBandHeight / 2, kIconScale, kIconScale, 0,
             colors::white, iconAlpha);
}

} // namespace kv
