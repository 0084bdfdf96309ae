// The market `Rm_Market` (room 5): eight stalls side by side in a room wider than the view, each a
// shelf that shows what it sells (three more uses of a special power, or a battle item for some
// battles) and a buy button in front of it. The drag camera scrolls the room under the finger; the
// message line keeps its place on the screen. A purchase spends the metal balance that the emblem
// read and writes the balance and the count in one write of the progress file; after every release
// over a buy button the emblem and all eight buy buttons are made afresh, so they show what the file
// now holds. Prices are those of the balance tables as last computed.
#pragma once
#include "core/press_button.h"
#include "core/save_keys.h"
#include "core/strings.h"
#include "engine/globals.h"
#include "engine/world.h"
#include <string>

namespace kv {

struct BalanceTables;

// A shelf: its title above it, its picture on it, and while a press in its upper part lasts, a
// description box beside the finger.
struct ShelfParams {
    const char* titleKey;
    const char* descriptionKey;  // a title and two line breaks
    const char* descriptionKey2; // what the item does
    // The item's picture, or null for a power's (power 1 to 3): the balance tables' picture at
    // the power's saved level.
    const char* picture;
    int power;
    std::string (*powerPicture)(const BalanceTables&, int level);
    double depth;
    bool raisedWhilePressed; // drawn in front of its neighbours while its box is up
    bool opensLeft;          // the box opens to the left of the finger (the last shelf)
};

class MarketShelf : public Instance {
  public:
    explicit MarketShelf(const ShelfParams& p) : params_(p) {}

    int aciklama = 0; // 1 while the description box is up
    int sv = 0;       // the power's saved level (power shelves)
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
    const ShelfParams& params() const { return params_; }

  private:
    bool inUpperPart(double roomY) const;
    void drawDescription(double fingerX, double fingerY);

    ShelfParams params_;
    SpriteId picture_ = noSprite;
};

// A buy button: what it sells, where the count is saved and what it costs.
struct BuyParams {
    ProgressKey count; // the uses left of a power, or the battles left of an item
    int amount;        // uses or battles bought at once
    GlobalName price;  // the balance tables' price
    bool item;         // sold only while none is left
};

// Reads the balance, its price and its saved count when it is made; a release over it buys, refuses,
// or says the item is still owned, and then the emblem and the eight buttons are made afresh. A press
// that drifts more than 30 to the left, 50 to the right or 50 up or down (room positions) is cancelled.
class MarketBuyButton : public Instance {
  public:
    explicit MarketBuyButton(const BuyParams& p) : params_(p) {}

    double ogefiyati = 0;     // the price
    int metalyeterli = 0;     // 1 when the balance covers the price
    std::string mevcutmiktar; // the saved count, as decoded ("0" when missing)
    int mevcut = 0;           // items: 1 while battles are left
    PressButton press;        // `bas` is press.bas
    double mx = 0, my = 0;    // where the press went down (room)
    Color renk_adet{229, 255, 128};
    Color renk_metalyeterli{51, 255, 51};
    Color renk_metalyetersiz{255, 51, 51};
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
    const BuyParams& params() const { return params_; }

  private:
    bool over(double px, double py) const;
    bool drifted(double px, double py) const;
    void purchase();
    bool buy();
    void refreshScreen();
    void drawPair(const std::string& first, Color firstColour, const std::string& second, Color secondColour);

    BuyParams params_;
};

} // namespace kv
