// The workshop's and the market's message lines and the market's drag camera. See shop_pieces.h.
#include "menus/shop_pieces.h"
#include "core/game.h"
#include "menus/register.h"

namespace kv {

namespace {

constexpr LineMotion kMotion{.rise = 3, .fade = 0.02, .height = 500};
constexpr Color kMarketLineColour{64, 64, 64};
constexpr double kLineHalfWidth = 700, kLineHeight = 56;

} // namespace

// ---- the message lines ----

RoomMessageLine::RoomMessageLine(Color startColour) : MessageLine(kMotion), startColour_(startColour) {}

// `defy` is taken from y at creation because y itself is the moving height: lineY() hands it out
// to be changed, and startY() needs the original to begin the next message.
void RoomMessageLine::create() {
    clear(startColour_);
    defy = y;
    font_ = world().fonts().byName("Fnt_ayarbuton");
}

void RoomMessageLine::drawAt(double lineX, double top) {
    // The box is 1400 px wide and 56 high.
    drawMessage(font_, TextBox{lineX - kLineHalfWidth, top, lineX + kLineHalfWidth, top + kLineHeight});
}

Obj_Konsol_Atolye::Obj_Konsol_Atolye() : RoomMessageLine(colors::black) {}

void Obj_Konsol_Atolye::draw() {
    drawAt(x, y);
}

Obj_Konsol_Market::Obj_Konsol_Market() : RoomMessageLine(kMarketLineColour) {}

void Obj_Konsol_Market::draw() {
    // With the view at 300 and a start x of 960 the text is centred on 1260, still 960 from the
    // screen's left edge. Half the height is taken off because drawAt wants the top.
    drawAt(world().view().x + xstart, y - kLineHeight / 2);
}

// ---- the market's camera ----

void Obj_Kamera_Market::create() {
    drag = ViewDrag{};
    holdBackgroundStill(world());
}

void Obj_Kamera_Market::step() {
    drag.step(world());
    // Comes after the drag, so the background is held against the view's new position.
    holdBackgroundStill(world());
}

void registerShopPieces(Game& game) {
    game.kinds().add<Obj_Konsol_Atolye>("Obj_Konsol_Atolye");
    game.kinds().add<Obj_Konsol_Market>("Obj_Konsol_Market");
    game.kinds().add<Obj_Kamera_Market>("Obj_Kamera_Market");
}

} // namespace kv
