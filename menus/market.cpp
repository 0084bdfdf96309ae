// The market: its eight stalls (shelves and buy buttons) and its room. See market.h.
//
// Sections: the layout; the stalls; the shelves; the buy buttons; the room.
#include "menus/market.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "core/success_burst.h"
#include "menus/main_menu.h"
#include "menus/register.h"
#include "menus/shop_pieces.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace kv {

namespace {

// ---- the layout ----

// Eight stalls 480 apart; the view shows about four. The room reaches far enough past the last
// stall that a description box opened at its neighbour (to the right) stays on the screen when the
// view stands at the room's right end, and as far before the first.
constexpr int kRoomWidth = 4480;
constexpr double kFirstStallX = 560, kStallPitch = 480;
// A shelf's origin; its upper part (the display case, where a press opens the description) ends
// 25 below it. The title stands above the shelf, the picture in the case, the button on the counter.
constexpr double kShelfY = 750;
constexpr double kUpperPartBelowOrigin = 25;
constexpr double kTitleDY = -235, kTitleHalfWidth = 215, kTitleHalfHeight = 28;
constexpr double kPictureDY = -90;
constexpr double kPowerPictureScale = 1.5; // the battle's pictures of the powers are small
constexpr double kButtonY = 920;
// The message line, on the light wall under the header band, in the middle of the screen.
constexpr double kLineX = 960, kLineY = 430;

// The description box, relative to the finger.
constexpr Color kBoxColour{14, 24, 22};
constexpr double kBoxAlpha = 0.8;
constexpr double kBoxTop = -400, kBoxBottom = -110;
struct BoxSides {
    double left, right;   // the rectangle's edges
    double first, second; // the centres of the two texts
};
constexpr BoxSides kBoxRight{-100, 820, 350, 350};
constexpr BoxSides kBoxLeft{-870, 50, -450, -470};
constexpr double kFirstTextY = -330, kFirstTextHalfHeight = 70;
constexpr double kSecondTextY = -230, kSecondTextHalfHeight = 50;
constexpr double kBoxPadding = 10;

// Between the depths the last two shelves move between: the left shelves in front, so every box
// that opens to the right covers the shelves beside it, and a raised shelf covers them all.
constexpr double kRaisedDepth = -7, kRestingDepth = -6;
constexpr double kButtonDepth = -8; // on the counters, in front of the shelves, behind the burst

// Buy buttons: their texts tilted, in the font of the buttons.
constexpr double kButtonTextAngle = 11;
constexpr double kDrift = 50, kDriftLeft = 30;

constexpr Color kRoomColour{16, 24, 22};

// ---- the stalls ----

std::string specialUnitPicture(const BalanceTables& b, int level) {
    return b.OzelBirim_Spr[level];
}
std::string lightningPicture(const BalanceTables& b, int level) {
    return b.Simsek_Spr[level];
}
std::string nuclearPicture(const BalanceTables& b, int level) {
    return b.Natak_Spr[level];
}

struct Stall {
    const char* shelfKind;
    ShelfParams shelf;
    const char* buttonKind;
    BuyParams button;
};

// In the room's order, left to right.
const Stall kStalls[] = {
    {"Obj_Reyon_Ozelbirim",
     {"yukseltmeler_ozelbirim", "market_aciklama_ozelbirim", "market_aciklama_ozelbirim2", nullptr, 1,
      specialUnitPicture, -6.6, false, false},
     "Obj_Reyonbuton_Ozelbirim",
     {save::power(1).uses, 3, gl::Fiyat_ogkullanim_ozelbirim, false}},
    {"Obj_Reyon_Simsek",
     {"yukseltmeler_simsek", "market_aciklama_simsek", "market_aciklama_simsek2", nullptr, 2,
      lightningPicture, -6.5, false, false},
     "Obj_Reyonbuton_Simsek",
     {save::power(2).uses, 3, gl::Fiyat_ogkullanim_simsek, false}},
    {"Obj_Reyon_Nukleeratak",
     {"yukseltmeler_nukleeratak", "market_aciklama_nukleeratak", "market_aciklama_nukleeratak2", nullptr, 3,
      nuclearPicture, -6.4, false, false},
     "Obj_Reyonbuton_Nukleeratak",
     {save::power(3).uses, 3, gl::Fiyat_ogkullanim_nukleeratak, false}},
    {"Obj_Reyon_Miknatis",
     {"market_miknatis", "market_aciklama_miknatis", "market_aciklama_miknatis2", "Sr_Miknatis", 0, nullptr,
      -6.3, false, false},
     "Obj_Reyonbuton_Miknatis",
     {save::Ngm, 10, gl::Fiyat_altinmiknatisi, true}},
    {"Obj_Reyon_Sanscekici",
     {"market_sanscekici", "market_aciklama_sanscekici", "market_aciklama_sanscekici2", "Sr_sanscekici", 0,
      nullptr, -6.2, false, false},
     "Obj_Reyonbuton_Sanscekici",
     {save::Nch, 10, gl::Fiyat_sanscekici, true}},
    {"Obj_Reyon_Kontak",
     {"market_kontak", "market_aciklama_kontak", "market_aciklama_kontak2", "Sr_kontak", 0, nullptr, -6.1,
      false, false},
     "Obj_Reyonbuton_Kontak",
     {save::Ltk, 10, gl::Fiyat_kontak, true}},
    {"Obj_Reyon_Celikyelek",
     {"market_celikyelek", "market_aciklama_celikyelek", "market_aciklama_celikyelek2", "Sr_celikyelek", 0,
      nullptr, kRestingDepth, true, false},
     "Obj_Reyonbuton_Celikyelek",
     {save::Mshir, 3, gl::Fiyat_celikyelek, true}},
    {"Obj_Reyon_Yakitbidonu",
     {"market_yakitbidonu", "market_aciklama_yakitbidonu", "market_aciklama_yakitbidonu2", "Sr_yakitbidonu",
      0, nullptr, kRestingDepth, true, true},
     "Obj_Reyonbuton_Yakitbidonu",
     {save::Bidy, 3, gl::Fiyat_yakitbidonu, true}},
};

// A power's saved level as a whole number the tables can look up (they read the nearest end of
// their range).
int savedLevel(const ProgressFile& progress, int power) {
    return static_cast<int>(std::clamp(progress.number(save::power(power).level, 0), -1.0, 1e6));
}

// The text centred in a box around (cx, cy), as wide as the description box leaves either side.
void describe(Canvas& canvas, FontId font, double cx, double cy, double halfWidth, double halfHeight,
              const std::string& text) {
    TextStyle style;
    style.color = colors::label;
    style.alpha = kBoxAlpha;
    canvas.textInBox(font, TextBox{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight}, text,
                     style, BoxedText{.padding = kBoxPadding});
}

} // namespace

// ---- the shelves ----

void MarketShelf::create() {
    texts.load(world());
    sprite_index = sprite("Sr_reyon");
    image_speed = 0;
    depth = params_.depth;
    aciklama = 0;
    if (params_.power > 0) {
        ProgressFile progress(world());
        sv = savedLevel(progress, params_.power);
        progress.close();
        picture_ = sprite(params_.powerPicture(balance(world()), sv));
    } else {
        picture_ = sprite(params_.picture);
    }
}

bool MarketShelf::inUpperPart(double roomY) const {
    return roomY <= y + kUpperPartBelowOrigin;
}

void MarketShelf::step() {
    const TouchState& touch = world().touch();
    if (touch.pressed && world().containsPoint(*this, touch.x, touch.y) && inUpperPart(touch.y)) {
        aciklama = 1;
        if (params_.raisedWhilePressed) depth = kRaisedDepth;
    }
    if (touch.released) {
        aciklama = 0;
        if (params_.raisedWhilePressed) depth = kRestingDepth;
    }
}

void MarketShelf::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, 0, x, y);
    TextStyle title;
    title.color = colors::white;
    const double titleY = y + kTitleDY;
    c.textInBox(world().fonts().byName("Fnt_menupanel"),
                TextBox{x - kTitleHalfWidth, titleY - kTitleHalfHeight, x + kTitleHalfWidth,
                        titleY + kTitleHalfHeight},
                texts.draw(params_.titleKey), title, BoxedText{.padding = 4});
    const double scale = params_.power > 0 ? kPowerPictureScale : 1;
    c.sprite(picture_, 0, x, y + kPictureDY, scale, scale);
    // Where the finger is now, after the camera has moved the view under it in this frame.
    const TouchState& touch = world().touch();
    const View& view = world().view();
    const double fingerX = view.x + touch.displayX * view.w / 1920,
                 fingerY = view.y + touch.displayY * view.h / 1080;
    if (aciklama == 1 && inUpperPart(fingerY)) drawDescription(fingerX, fingerY);
}

void MarketShelf::drawDescription(double fingerX, double fingerY) {
    const BoxSides& side = params_.opensLeft ? kBoxLeft : kBoxRight;
    const double left = fingerX + side.left, right = fingerX + side.right;
    Canvas& c = canvas();
    c.fillRect(left, fingerY + kBoxTop, right, fingerY + kBoxBottom, kBoxColour, kBoxAlpha);
    const auto halfWidth = [&](double centre) { return std::min(centre - left, right - centre); };
    const double first = fingerX + side.first, second = fingerX + side.second;
    describe(c, world().fonts().byName("Fnt_marketaciklama"), first, fingerY + kFirstTextY, halfWidth(first),
             kFirstTextHalfHeight, texts.draw(params_.descriptionKey));
    describe(c, world().fonts().byName("Fnt_marketaciklama2"), second, fingerY + kSecondTextY,
             halfWidth(second), kSecondTextHalfHeight, texts.draw(params_.descriptionKey2));
}

// ---- the buy buttons ----

void MarketBuyButton::create() {
    texts.load(world());
    sprite_index = sprite("Sr_reyonbuton");
    image_index = 0;
    image_speed = 0;
    depth = kButtonDepth;

    ogefiyati = g().num(params_.price);
    const double balance = g().num(gl::nukleermetal);
    metalyeterli = balance >= ogefiyati && balance > 0 ? 1 : 0;

    ProgressFile progress(world());
    mevcutmiktar = progress.numberText(params_.count);
    progress.close();
    if (mevcutmiktar.empty()) mevcutmiktar = "0";
    if (params_.item) mevcut = Value(mevcutmiktar).num() > 0 ? 1 : 0;
}

bool MarketBuyButton::over(double px, double py) const {
    return world().containsPoint(*this, px, py);
}

bool MarketBuyButton::drifted(double px, double py) const {
    return px < mx - kDriftLeft || px > mx + kDrift || std::abs(py - my) > kDrift;
}

// A release that ends a press over the button buys; a press that has drifted out of its window
// is cancelled, also when the finger leaves the window in the frame it lifts.
void MarketBuyButton::step() {
    const TouchState& touch = world().touch();
    if (touch.pressed && over(touch.x, touch.y)) {
        press.bas = 1;
        mx = touch.x;
        my = touch.y;
    }
    press.scale(*this);
    if (press.bas == 0) return;
    if (drifted(touch.x, touch.y)) press.bas = 0;
    if (!touch.released) return;
    const bool buys = press.bas == 1 && over(touch.x, touch.y);
    press.bas = 0;
    if (buys) purchase();
}

void MarketBuyButton::purchase() {
    const auto say = [&](const char* key) { putMessage<Obj_Konsol_Market>(world(), texts.draw(key)); };
    if (params_.item && mevcut == 1) {
        say("market_konsol_zatenvar");
    } else if (metalyeterli == 1) {
        // A write the file service refused has bought nothing; the player is told of it once.
        if (buy()) {
            burstSuccess(world(), x, y);
            say("market_konsol_satinalindi");
        }
    } else {
        say("market_konsol_yetersizmetal");
    }
    refreshScreen();
}

// The new balance and the new count in one write. A count saved below 0 (a damaged file) counts as
// none left, so what is bought is what the player gets.
bool MarketBuyButton::buy() {
    const double balance = g().num(gl::nukleermetal) - ogefiyati;
    const double count = std::max(0.0, Value(mevcutmiktar).num()) + params_.amount;
    ProgressFile progress(world());
    progress.setNumber(save::NSteel, balance);
    progress.setNumber(params_.count, count);
    return progress.close();
}

// The emblem first (it reads the balance again), then the other buttons, then this one.
void MarketBuyButton::refreshScreen() {
    World& w = world();
    w.recreateEach(w.kinds().of<Obj_korvane>());
    for (const Stall& stall : kStalls) w.recreateEach(w.kinds().byName(stall.buttonKind), this);
    w.recreate(*this);
}

void MarketBuyButton::draw() {
    canvas().sprite(sprite_index, 0, x, y, image_xscale, image_yscale);
    if (params_.item && mevcut == 1) {
        drawPair(texts.draw("market_kalan") + ": ", renk_adet, mevcutmiktar, colors::label);
        return;
    }
    drawPair("+" + std::to_string(params_.amount) + " " + texts.draw("market_al") + ": ", renk_adet,
             numberText(ogefiyati), metalyeterli == 1 ? renk_metalyeterli : renk_metalyetersiz);
}

// Two texts side by side on the button's face, shrunk together to fit, both tilted about the face's
// middle so that they stand on one slanting line.
void MarketBuyButton::drawPair(const std::string& first, Color firstColour, const std::string& second,
                               Color secondColour) {
    Canvas& c = canvas();
    const FontId font = world().fonts().byName("Fnt_reyonbuton");
    const TextBox face =
        spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale);
    const double w1 = c.textWidth(font, first) * image_xscale, w2 = c.textWidth(font, second) * image_xscale;
    const double middle = (face.x1 + face.x2) / 2;
    const double left = std::max(middle - (w1 + w2) / 2, face.x1),
                 right = std::min(middle + (w1 + w2) / 2, face.x2);
    const double split = left + (right - left) * w1 / std::max(1.0, w1 + w2);
    const double slope = std::tan(kButtonTextAngle * 3.14159265358979323846 / 180);
    TextStyle style;
    style.angle = kButtonTextAngle;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    const auto put = [&](double x1, double x2, const std::string& text, Color colour) {
        const double rise = ((x1 + x2) / 2 - middle) * slope;
        style.color = colour;
        c.textInBox(font, TextBox{x1, face.y1 - rise, x2, face.y2 - rise}, text, style);
    };
    put(left, split, first, firstColour);
    put(split, right, second, secondColour);
}

// ---- the room ----

void registerMarket(Game& game) {
    KindTable& kinds = game.kinds();
    for (const Stall& stall : kStalls) {
        kinds.add<MarketShelf>(stall.shelfKind, stall.shelf);
        kinds.add<MarketBuyButton>(stall.buttonKind, stall.button);
    }
}

void registerMarketRoom(Game& game) {
    KindTable& kinds = game.kinds();
    MenuScreen screen;
    screen.room = room::Rm_Market;
    screen.background = "Sr_market_arkaplan";
    screen.width = kRoomWidth;
    screen.colour = kRoomColour;
    screen.pieces.push_back(Placement{kinds.of<Obj_Kamera_Market>(), 0, 0});
    for (std::size_t i = 0; i < std::size(kStalls); ++i)
        screen.pieces.push_back(
            Placement{kinds.byName(kStalls[i].shelfKind), kFirstStallX + kStallPitch * double(i), kShelfY});
    for (std::size_t i = 0; i < std::size(kStalls); ++i)
        screen.pieces.push_back(
            Placement{kinds.byName(kStalls[i].buttonKind), kFirstStallX + kStallPitch * double(i), kButtonY});
    screen.pieces.push_back(Placement{kinds.of<Obj_Konsol_Market>(), kLineX, kLineY});
    game.rooms().add(menuScreenRoom(std::move(screen)));
}

} // namespace kv
