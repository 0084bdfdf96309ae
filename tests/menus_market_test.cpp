// The market, end to end through the headless game and the progress file on disk: purchases of
// power uses and items by touch (the balance and the count in one write, the refusals that write
// nothing), the refresh of the emblem and the eight buy buttons after every release over one, the
// drift window of a press, drags that start on a control, the shelves' description boxes, damaged
// save values, the level loader taking an item's last battle, a driver script, and screenshots.
#include "core/game.h"
#include "core/rooms.h"
#include "core/save.h"
#include "engine/base64.h"
#include "menus/market.h"
#include "menus/shop_pieces.h"
#include "tests/failing_store.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/script_run.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

const char* const kButtons[] = {"Obj_Reyonbuton_Ozelbirim",   "Obj_Reyonbuton_Simsek",
                                "Obj_Reyonbuton_Nukleeratak", "Obj_Reyonbuton_Miknatis",
                                "Obj_Reyonbuton_Sanscekici",  "Obj_Reyonbuton_Kontak",
                                "Obj_Reyonbuton_Celikyelek",  "Obj_Reyonbuton_Yakitbidonu"};
const char* const kShelves[] = {"Obj_Reyon_Ozelbirim",  "Obj_Reyon_Simsek",     "Obj_Reyon_Nukleeratak",
                                "Obj_Reyon_Miknatis",   "Obj_Reyon_Sanscekici", "Obj_Reyon_Kontak",
                                "Obj_Reyon_Celikyelek", "Obj_Reyon_Yakitbidonu"};
constexpr double kViewAtRightEnd = 4480 - 1920;
constexpr Color kGreen{51, 255, 51}, kRed{255, 51, 51};

// A normal start that has reached the main menu, drawing into the recording canvas. The power
// levels are not saved, so the tables of the start hold level 0 for each: three uses cost 10, 10
// and 15.
struct Market {
    explicit Market(int language = 2) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        h.setDrawing(true);
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20); // past the fader's clearing
    }
    void save(const std::string& section, const std::string& key, double value) {
        h.writeIni(kProgressFileName, section, key, encodeNumber(value));
    }
    void saveMetal(double value) { save("Kullanici", "NSteel", value); }
    // The saved number as decoded text ("" when missing or not a number).
    std::string saved(const std::string& section, const std::string& key) {
        const auto value = decodeNumber(h.readIni(kProgressFileName, section, key));
        return value ? numberText(*value) : std::string();
    }
    std::string metal() { return saved("Kullanici", "NSteel"); }
    void enter() {
        h.world().gotoRoom(room::Rm_Market);
        h.frames(2);
        ASSERT_EQ(h.room(), room::Rm_Market);
    }
    MarketBuyButton* button(const std::string& kind) {
        return dynamic_cast<MarketBuyButton*>(h.instance(kind));
    }
    MarketShelf* shelf(const std::string& kind) { return dynamic_cast<MarketShelf*>(h.instance(kind)); }
    Obj_Konsol_Market* line() { return h.world().first<Obj_Konsol_Market>(); }
    View& view() { return h.world().view(); }
    // The view's left edge placed at once, as a drag would leave it.
    void scrollTo(double viewX) {
        view().x = viewX;
        h.world().followView();
        h.frames(1);
    }
    // The instance brought to the middle of the screen, as near as the room's ends let it come.
    void show(const std::string& kind) {
        scrollTo(std::clamp(h.instance(kind)->x - 960, 0.0, kViewAtRightEnd));
    }
    // Where an instance stands on the screen.
    double screenX(const Instance& i) { return i.x - view().x; }
    double screenY(const Instance& i) { return i.y - view().y; }
    // A tap on the button, after which the line has taken the message in.
    void tap(const std::string& kind) {
        ASSERT_TRUE(h.tapInstance(kind)) << kind;
        h.frames(1);
    }
    // The texts drawn on the button in the last frame, in order.
    std::vector<const headless::DrawCall*> label(const std::string& kind) {
        std::vector<const headless::DrawCall*> texts;
        const Instance* b = h.instance(kind);
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && b && std::abs(c.x - screenX(*b)) < 180 &&
                std::abs(c.y - screenY(*b)) < 70)
                texts.push_back(&c);
        return texts;
    }
    std::string labelText(const std::string& kind) {
        std::string text;
        for (const headless::DrawCall* c : label(kind)) text += c->text;
        return text;
    }
    // The balance drawn beside the emblem, in the label colour at its place on the screen.
    const headless::DrawCall* figure(const std::string& text) {
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == text && c.color == colors::label &&
                std::abs(c.x - 1670) < 2 && std::abs(c.y - 90) < 2)
                return &c;
        return nullptr;
    }
    int stars() {
        int n = 0;
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Shape && c.shape == static_cast<int>(Shape::Star)) ++n;
        return n;
    }
    // The serial of every buy button and the emblem, to tell fresh ones from old ones.
    std::vector<std::uint64_t> serials() {
        std::vector<std::uint64_t> s{h.instance("Obj_korvane")->serial()};
        for (const char* b : kButtons) s.push_back(h.instance(b)->serial());
        return s;
    }
    void expectAllMadeAfresh(const std::vector<std::uint64_t>& before) {
        const std::vector<std::uint64_t> after = serials();
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(after[i], before[i]) << "piece " << i;
        EXPECT_EQ(h.count("Obj_korvane"), 1);
        for (const char* b : kButtons) EXPECT_EQ(h.count(b), 1) << b;
    }
    std::string shot(const std::string& name) {
        return test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
    }
    Harness h;
};

// ---- purchases ----

// Each item with none left, its price exactly in the balance: one write leaves the balance at 0 and
// the item's battles saved; the fresh button shows what is left, every other one a red price.
TEST(MarketPurchase, AnItemBoughtWithNoneLeftSavesItsBattlesInOneWriteAndShowsWhatIsLeft) {
    struct Item {
        const char* button;
        const char* key;
        double price;
        const char* battles;
    };
    const Item items[] = {{"Obj_Reyonbuton_Miknatis", "Ngm", 40, "10"},
                          {"Obj_Reyonbuton_Sanscekici", "Nch", 40, "10"},
                          {"Obj_Reyonbuton_Kontak", "Ltk", 30, "10"},
                          {"Obj_Reyonbuton_Celikyelek", "Mshir", 260, "3"},
                          {"Obj_Reyonbuton_Yakitbidonu", "Bidy", 150, "3"}};
    Market m;
    for (const Item& item : items) {
        SCOPED_TRACE(item.button);
        m.saveMetal(item.price);
        for (const Item& other : items) m.save("Glosels", other.key, 0);
        m.enter();
        m.show(item.button);
        ASSERT_EQ(m.labelText(item.button),
                  "+" + std::string(item.battles) + " buy: " + numberText(item.price));
        ASSERT_EQ(m.label(item.button)[1]->color, kGreen);

        test::FailingStore counted(m.h.platform.files, 0);
        m.h.world().services().files = &counted;
        const std::size_t sounds = m.h.platform.audio.played.size();
        m.tap(item.button);
        EXPECT_EQ(m.h.platform.audio.played.size(), sounds) << "the market plays no sound";
        m.h.world().services().files = &m.h.platform.files;
        EXPECT_EQ(counted.writes, 1) << "the balance and the count in one write";
        EXPECT_EQ(m.metal(), "0");
        EXPECT_EQ(m.saved("Glosels", item.key), item.battles);
        EXPECT_EQ(m.line()->metin, "Item are bought!");
        EXPECT_EQ(m.labelText(item.button), std::string("Residuary: ") + item.battles);
        EXPECT_EQ(m.label(item.button)[1]->color, colors::label);
        EXPECT_NE(m.figure("0"), nullptr) << "the emblem shows the new balance";
        EXPECT_EQ(m.h.globals().str("nukleermetal"), "0");
        for (const char* b : kButtons) {
            if (std::string(b) == item.button) continue;
            const std::vector<const headless::DrawCall*> texts = m.label(b);
            if (texts.size() == 2 && m.button(b)->mevcut == 0) {
                EXPECT_EQ(texts[1]->color, kRed) << b;
            }
        }
        EXPECT_EQ(m.stars(), 10) << "the success burst";
    }
}

TEST(MarketPurchase, AnItemWithBattlesLeftIsRefusedEvenWithMetalEnoughAndWritesNothing) {
    Market m;
    m.saveMetal(1000);
    m.save("Glosels", "Ngm", 4);
    m.enter();
    m.show("Obj_Reyonbuton_Miknatis");
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Miknatis"), "Residuary: 4");
    const std::string file = m.h.progressText();
    const std::vector<std::uint64_t> before = m.serials();
    const std::uint64_t shelf = m.h.instance("Obj_Reyon_Miknatis")->serial();
    const std::size_t sounds = m.h.platform.audio.played.size();
    m.tap("Obj_Reyonbuton_Miknatis");
    EXPECT_EQ(m.h.platform.audio.played.size(), sounds);
    EXPECT_EQ(m.line()->metin, "You have this item already");
    EXPECT_EQ(m.h.progressText(), file);
    EXPECT_EQ(m.stars(), 0);
    m.expectAllMadeAfresh(before);
    EXPECT_EQ(m.h.instance("Obj_Reyon_Miknatis")->serial(), shelf) << "the shelves are not made afresh";
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Miknatis"), "Residuary: 4");
}

// The uses of a power are sold again and again, at the price of the tables as last computed: an
// upgrade saved since (the workshop's) changes the shelf's picture but not the price, until the
// tables are computed again (as a daily bonus does).
TEST(MarketPurchase, PowerUsesAreSoldAgainAndAgainAtThePriceOfTheTablesAsLastComputed) {
    Market m;
    m.saveMetal(100);
    m.save("vovins", "vovin1", 5);
    m.save("vovins", "vovin1win", 4);
    m.enter();
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Ozelbirim"), "+3 buy: 10");
    EXPECT_NE(m.h.canvas.findSprite("Sr_ozelbirim_9"), nullptr) << "the picture of the saved level 4";
    for (int n = 1; n <= 3; ++n) m.tap("Obj_Reyonbuton_Ozelbirim");
    EXPECT_EQ(m.saved("vovins", "vovin1"), "14");
    EXPECT_EQ(m.metal(), "70");
    EXPECT_EQ(m.line()->metin, "Item are bought!");
    EXPECT_NE(m.figure("70"), nullptr);

    m.h.world().create(m.h.game.kinds().byName("Obj_Globaller"), 0, 0);
    m.enter();
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Ozelbirim"), "+3 buy: 30");
    m.tap("Obj_Reyonbuton_Ozelbirim");
    EXPECT_EQ(m.metal(), "40");
    EXPECT_EQ(m.saved("vovins", "vovin1"), "17");
}

// What the emblem reads decides: a balance below the price, not above 0, fractional below the
// price, damaged or missing is refused with nothing written; a fractional balance that covers the
// price buys and never goes below 0.
TEST(MarketPurchase, ABalanceThatDoesNotCoverThePriceIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::string stored; // "" leaves the key out
        const char* shown;
        bool buys;
        const char* after;
    };
    const Case cases[] = {{"one short", encodeNumber(14), "14", false, "14"},
                          {"negative", encodeNumber(-5), "-5", false, "-5"},
                          {"zero", encodeNumber(0), "0", false, "0"},
                          {"a fraction short", base64Encode("14.5"), "14.5", false, "14.50"},
                          {"damaged", "%%not base64%%", "0", false, ""},
                          {"not a number", base64Encode("15 metal"), "0", false, ""},
                          {"missing", "", "0", false, ""},
                          {"a fraction over", base64Encode("15.5"), "15.5", true, "0.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Market m;
        if (!c.stored.empty()) m.h.writeIni(kProgressFileName, "Kullanici", "NSteel", c.stored);
        m.enter();
        ASSERT_NE(m.figure(c.shown), nullptr);
        EXPECT_EQ(m.label("Obj_Reyonbuton_Nukleeratak")[1]->color, c.buys ? kGreen : kRed);
        const std::string file = m.h.progressText();
        const std::vector<std::uint64_t> before = m.serials();
        const std::size_t sounds = m.h.platform.audio.played.size();
        m.tap("Obj_Reyonbuton_Nukleeratak");
        m.expectAllMadeAfresh(before);
        EXPECT_EQ(m.h.platform.audio.played.size(), sounds) << "a refusal plays no sound";
        if (c.buys) {
            EXPECT_EQ(m.line()->metin, "Item are bought!");
            EXPECT_EQ(m.saved("vovins", "vovin3"), "3");
            EXPECT_GE(m.h.globals().num("nukleermetal"), 0);
        } else {
            EXPECT_EQ(m.line()->metin, "Insufficient metal");
            EXPECT_EQ(m.h.progressText(), file);
        }
        EXPECT_EQ(m.metal(), c.after);
    }
}

// A count saved below 0 counts as none left, so a purchase gives the whole amount; a fraction
// above 0 is battles left; a damaged count reads as 0.
TEST(MarketPurchase, DamagedCountsNeverTakeFromWhatIsBought) {
    struct Case {
        const char* button;
        const char* key;
        std::string stored;
        const char* label;
        const char* after;
    };
    const Case cases[] = {
        {"Obj_Reyonbuton_Ozelbirim", "vovin1", encodeNumber(-7), "+3 buy: 10", "3"},
        {"Obj_Reyonbuton_Ozelbirim", "vovin1", base64Encode("2.5"), "+3 buy: 10", "5.50"},
        {"Obj_Reyonbuton_Ozelbirim", "vovin1", "garbage!", "+3 buy: 10", "3"},
        {"Obj_Reyonbuton_Miknatis", "Ngm", encodeNumber(-2), "+10 buy: 40", "10"},
        {"Obj_Reyonbuton_Miknatis", "Ngm", base64Encode("0.5"), "Residuary: 0.5", "0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        Market m;
        m.saveMetal(500);
        m.h.writeIni(kProgressFileName, c.key[0] == 'v' ? "vovins" : "Glosels", c.key, c.stored);
        m.enter();
        m.show(c.button);
        EXPECT_EQ(m.labelText(c.button), c.label);
        m.tap(c.button);
        EXPECT_EQ(m.saved(c.key[0] == 'v' ? "vovins" : "Glosels", c.key), c.after);
    }
}

// A write the file service refuses has bought nothing: no burst, no word of a purchase, and the
// fresh buttons show what the file still holds.
TEST(MarketPurchase, APurchaseWhoseWriteFailsIsNotReportedAsMade) {
    Market m;
    m.saveMetal(100);
    m.enter();
    test::FailingStore failing(m.h.platform.files, 1, test::FailingStore::Refusal);
    m.h.world().services().files = &failing;
    m.tap("Obj_Reyonbuton_Simsek");
    EXPECT_EQ(m.metal(), "100");
    EXPECT_EQ(m.saved("vovins", "vovin2"), "");
    EXPECT_NE(m.line()->metin, "Item are bought!");
    EXPECT_EQ(m.stars(), 0);
    EXPECT_NE(m.figure("100"), nullptr);
    EXPECT_EQ(m.h.platform.dialogs.messages.size(), 1u) << "the player is told the save failed";
}

// ---- the press window ----

// In room positions: more than 30 to the left, more than 50 to the right, up or down cancels; the
// view cannot follow the finger at the room's ends or up and down, so there the finger's room
// position moves with it.
TEST(MarketPress, APressThatDriftsOutOfItsWindowBuysNothingAndShowsNothing) {
    struct Case {
        const char* what;
        const char* button;
        double viewX, dx, dy;
        bool buys;
    };
    const Case cases[] = {
        {"51 right at the left end", "Obj_Reyonbuton_Ozelbirim", 0, 51, 0, false},
        {"40 right at the left end", "Obj_Reyonbuton_Ozelbirim", 0, 40, 0, true},
        {"51 down", "Obj_Reyonbuton_Simsek", 0, 0, 51, false},
        {"50 up", "Obj_Reyonbuton_Simsek", 0, 0, -50, true},
        {"31 left at the right end", "Obj_Reyonbuton_Yakitbidonu", kViewAtRightEnd, -31, 0, false},
        {"30 left at the right end", "Obj_Reyonbuton_Yakitbidonu", kViewAtRightEnd, -30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Market m;
        m.saveMetal(1000);
        m.enter();
        m.scrollTo(c.viewX);
        const std::string file = m.h.progressText();
        const std::uint64_t serial = m.h.instance(c.button)->serial();
        ASSERT_TRUE(m.h.pressInstance(c.button));
        const double x = m.screenX(*m.h.instance(c.button)), y = m.screenY(*m.h.instance(c.button));
        m.h.frames(1);
        for (int i = 1; i <= 5; ++i) {
            m.h.move(x + c.dx * i / 5, y + c.dy * i / 5);
            m.h.frames(1);
        }
        EXPECT_DOUBLE_EQ(m.view().x, c.viewX) << "the view could not follow";
        m.h.release();
        m.h.frames(2);
        if (c.buys) {
            EXPECT_EQ(m.line()->metin, "Item are bought!");
            EXPECT_NE(m.h.progressText(), file);
        } else {
            EXPECT_EQ(m.line()->metin, "");
            EXPECT_EQ(m.h.progressText(), file);
            EXPECT_EQ(m.h.instance(c.button)->serial(), serial) << "nothing is made afresh";
            EXPECT_DOUBLE_EQ(m.h.instance(c.button)->image_xscale, 1) << "grown back";
        }
    }
}

// A finger that leaves the window in the frame it lifts has drifted too.
TEST(MarketPress, AFingerThatLeavesTheWindowAsItLiftsBuysNothing) {
    Market m;
    m.saveMetal(1000);
    m.enter();
    const std::string file = m.h.progressText();
    ASSERT_TRUE(m.h.pressInstance("Obj_Reyonbuton_Ozelbirim"));
    m.h.frames(2);
    const Instance* b = m.h.instance("Obj_Reyonbuton_Ozelbirim");
    m.h.move(m.screenX(*b) + 60, m.screenY(*b));
    m.h.release();
    m.h.frames(2);
    EXPECT_EQ(m.line()->metin, "");
    EXPECT_EQ(m.h.progressText(), file);
}

// In the middle of the room the view follows the finger, so the pressed room point stays under
// it: a drag from a buy button scrolls and still buys on a release over the button, unless the
// finger outruns the window in a frame (more than 30 a frame to the left).
TEST(MarketPress, ADragThatStartsOnABuyButtonInTheMiddleScrollsTheViewAndStillBuys) {
    Market m;
    m.saveMetal(1000);
    m.enter();
    m.scrollTo(1000);
    const Instance* magnet = m.h.instance("Obj_Reyonbuton_Miknatis");
    const double x = m.screenX(*magnet), y = m.screenY(*magnet);
    m.h.drag(x, y, x - 200, y + 20);
    EXPECT_DOUBLE_EQ(m.view().x, 1200);
    EXPECT_EQ(m.saved("Glosels", "Ngm"), "10");
    EXPECT_EQ(m.line()->metin, "Item are bought!");

    const std::string file = m.h.progressText();
    const Instance* lucky = m.h.instance("Obj_Reyonbuton_Sanscekici");
    const double lx = m.screenX(*lucky);
    m.h.drag(lx, y, lx - 400, y);
    EXPECT_DOUBLE_EQ(m.view().x, 1600) << "it scrolls all the same";
    EXPECT_EQ(m.h.progressText(), file) << "40 a frame to the left outran the window";

    const MarketShelf* shelf = m.shelf("Obj_Reyon_Kontak");
    m.h.drag(m.screenX(*shelf), m.screenY(*shelf) - 100, m.screenX(*shelf) + 300, m.screenY(*shelf) - 100);
    EXPECT_DOUBLE_EQ(m.view().x, 1300) << "a drag from a shelf scrolls too";
}

// ---- the shelves ----

// A press in a shelf's upper part opens its description box beside the finger until the release:
// 400 to 110 above it and from 100 left to 820 right of it (the fuel canister's from 870 left to 50
// right), hidden while the finger is lower than 25 below the shelf's origin. A press lower on the
// shelf opens none. The steel vest and the fuel canister come in front while their box is up.
TEST(MarketShelves, APressInAShelfsUpperPartShowsItsDescriptionBesideTheFinger) {
    Market m;
    m.enter();
    const auto box = [&]() -> const headless::DrawCall* {
        for (const headless::DrawCall& c : m.h.canvas.calls)
            if (c.type == headless::DrawType::FillRect && c.color == (Color{14, 24, 22}) &&
                std::abs(c.alpha - 0.8) < 1e-9)
                return &c;
        return nullptr;
    };
    const StringTables& t = m.h.game.strings();
    for (const char* kind : kShelves) {
        SCOPED_TRACE(kind);
        MarketShelf* shelf = m.shelf(kind);
        const bool left = std::string(kind) == "Obj_Reyon_Yakitbidonu";
        m.show(kind);
        const double fx = m.screenX(*shelf) + 60, fy = m.screenY(*shelf) - 100;
        m.h.press(fx, fy);
        m.h.frames(1);
        EXPECT_EQ(shelf->aciklama, 1);
        const headless::DrawCall* b = box();
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->x, fx + (left ? -870 : -100));
        EXPECT_DOUBLE_EQ(b->x2, fx + (left ? 50 : 820));
        EXPECT_DOUBLE_EQ(b->y, fy - 400);
        EXPECT_DOUBLE_EQ(b->y2, fy - 110);
        const std::string first = drawnText(t.text(2, shelf->params().descriptionKey));
        const std::string second = drawnText(t.text(2, shelf->params().descriptionKey2));
        const headless::DrawCall* one = m.h.canvas.findText(first);
        const headless::DrawCall* two = m.h.canvas.findText(second);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        EXPECT_DOUBLE_EQ(one->x, fx + (left ? -450 : 350));
        EXPECT_DOUBLE_EQ(one->y, fy - 330);
        EXPECT_DOUBLE_EQ(two->x, fx + (left ? -470 : 350));
        EXPECT_DOUBLE_EQ(two->y, fy - 230);
        EXPECT_EQ(one->color, colors::label);
        EXPECT_NEAR(one->alpha, 0.8, 1e-9);
        const bool raised = std::string(kind) == "Obj_Reyon_Celikyelek" || left;
        if (raised) {
            EXPECT_DOUBLE_EQ(shelf->depth, -7);
        }

        m.h.move(fx + 20, fy - 10);
        m.h.frames(1);
        ASSERT_NE(box(), nullptr);
        EXPECT_DOUBLE_EQ(box()->x, fx + 20 + (left ? -870 : -100)) << "it follows the finger";
        EXPECT_DOUBLE_EQ(box()->y, fy - 10 - 400);
        m.h.move(fx, m.screenY(*shelf) + 26);
        m.h.frames(1);
        EXPECT_EQ(box(), nullptr) << "lower than 25 below the origin";
        m.h.move(fx, fy);
        m.h.frames(1);
        EXPECT_NE(box(), nullptr) << "and back";
        m.h.release();
        m.h.frames(1);
        EXPECT_EQ(shelf->aciklama, 0);
        EXPECT_EQ(box(), nullptr);
        if (raised) {
            EXPECT_DOUBLE_EQ(shelf->depth, -6);
        }

        m.h.press(fx, m.screenY(*shelf) + 60);
        m.h.frames(1);
        EXPECT_EQ(shelf->aciklama, 0) << "a press on the counter";
        EXPECT_EQ(box(), nullptr);
        m.h.release();
        m.h.frames(1);
    }
}

// The power shelves show the balance tables' picture of the level saved when the room started, the
// item shelves the items' pictures; every shelf its title above it.
TEST(MarketShelves, EachShelfShowsItsTitleAndPicture) {
    Market m;
    m.save("vovins", "vovin1win", 12);
    m.save("vovins", "vovin2win", 3);
    m.save("vovins", "vovin3win", 6);
    m.enter();
    struct Shown {
        const char* shelf;
        const char* picture;
        const char* title;
    };
    const Shown shown[] = {
        {"Obj_Reyon_Ozelbirim", "Sr_ozelbirim_17", "Special unit"},
        {"Obj_Reyon_Simsek", "Sr_simsek_6", "Lightning"},
        {"Obj_Reyon_Nukleeratak", "Sr_nukleeratak_5", "Nuclear attack"},
        {"Obj_Reyon_Miknatis", "Sr_Miknatis", "Magnet"},
        {"Obj_Reyon_Sanscekici", "Sr_sanscekici", "Lucky charm"},
        {"Obj_Reyon_Kontak", "Sr_kontak", "Ignition"},
        {"Obj_Reyon_Celikyelek", "Sr_celikyelek", "Steel vest"},
        {"Obj_Reyon_Yakitbidonu", "Sr_yakitbidonu", "Fuel canister"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.shelf);
        MarketShelf* shelf = m.shelf(s.shelf);
        m.show(s.shelf);
        const headless::DrawCall* picture = m.h.canvas.findSprite(s.picture);
        ASSERT_NE(picture, nullptr);
        EXPECT_DOUBLE_EQ(picture->x, m.screenX(*shelf));
        const headless::DrawCall* title = m.h.canvas.findText(s.title);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->color, colors::white);
        EXPECT_DOUBLE_EQ(title->x, m.screenX(*shelf));
        EXPECT_LT(title->extent.y2, m.screenY(*shelf) - 200) << "above the shelf";
    }
    EXPECT_EQ(m.shelf("Obj_Reyon_Ozelbirim")->sv, 12);
}

// Every control of the screen takes a finger: at least 100 x 100 display pixels.
TEST(MarketShelves, EveryButtonAndShelfIsAtLeastAFingerWide) {
    Market m;
    m.enter();
    const auto fingerWide = [&](const char* kind) {
        const Box box = m.h.world().boundingBox(*m.h.instance(kind));
        EXPECT_GE(box.x2 - box.x1, 100) << kind;
        EXPECT_GE(box.y2 - box.y1, 100) << kind;
    };
    for (const char* kind : kButtons) fingerWide(kind);
    for (const char* kind : kShelves) fingerWide(kind);
}

// ---- the level loader and the market ----

TEST(MarketItems, AfterTheLevelLoaderTakesAnItemsLastBattleItsButtonOffersItAgain) {
    Market m;
    m.saveMetal(100);
    m.save("Glosels", "Ngm", 1);
    m.enter();
    m.show("Obj_Reyonbuton_Miknatis");
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Miknatis"), "Residuary: 1");

    m.h.world().gotoRoom(room::gorev(0));
    m.h.frames(2);
    ASSERT_TRUE(m.h.tapInstance("Obj_GK_G0_1"));
    ASSERT_TRUE(m.h.framesUntilRoom(room::Rm_Bolumyukleyici, 100));
    m.h.frames(2);
    EXPECT_EQ(m.saved("Glosels", "Ngm"), "0");
    EXPECT_EQ(m.h.globals().num("esya_miknatis"), 1);

    m.enter();
    m.show("Obj_Reyonbuton_Miknatis");
    EXPECT_EQ(m.labelText("Obj_Reyonbuton_Miknatis"), "+10 buy: 40");
    m.tap("Obj_Reyonbuton_Miknatis");
    EXPECT_EQ(m.saved("Glosels", "Ngm"), "10");
    EXPECT_EQ(m.metal(), "60");
}

// ---- by the driver's script ----

// The power uses twice, a drag from the nuclear attack's button that buys, the magnet once and then
// refused, and two presses that drift: 51 to the right at the room's left end and 31 to the left
// at its right end. The buttons stand 480 apart at the room's height 920 from x 560.
TEST(MarketScript, BuyingByTouchAsADriverScript) {
    test::ScriptRun s;
    s.markFirstRunDone();
    std::ofstream(s.data() + "/" + kProgressFileName) << "[Kullanici]\nNSteel=" << encodeNumber(400) << "\n";
    const std::string script =
        "wait 300\n"
        "tap-instance Obj_B_market\nwait 60\n"
        "tap-instance Obj_Reyonbuton_Ozelbirim\nwait 2\n"
        "tap-instance Obj_Reyonbuton_Ozelbirim\nwait 2\n"
        "press 1520 920\nwait 1\nmove 1500 920\nwait 1\nmove 1480 930\nwait 1\n"
        "move 1460 930\nwait 1\nmove 1440 930\nwait 1\nmove 1420 920\nwait 1\n"
        "release\nwait 2\n"
        "tap-instance Obj_Reyonbuton_Miknatis\nwait 2\n"
        "tap-instance Obj_Reyonbuton_Miknatis\nwait 2\n"
        "dump @bought.json\n"
        "screenshot @market.png\n"
        "goto 5\nwait 60\n"
        "press 560 920\nwait 1\nmove 611 920\nwait 1\nrelease\nwait 2\n"
        "press 1900 600\nwait 1\nmove 950 600\nwait 1\nmove 0 600\nwait 1\nrelease\nwait 1\n"
        "press 1900 600\nwait 1\nmove 950 600\nwait 1\nmove 0 600\nwait 1\nrelease\nwait 1\n"
        "press 1360 920\nwait 1\nmove 1329 920\nwait 1\nrelease\nwait 2\n"
        "dump @drifted.json\n";
    ASSERT_EQ(s.run(script), 0) << s.err;
    const test::Json bought = s.dump("bought.json");
    EXPECT_EQ(bought["room"].number(), room::Rm_Market);
    EXPECT_EQ(bought["globals"]["nukleermetal"].string(), "325");
    EXPECT_EQ(bought["console"]["text"].string(), "You have this item already");
    for (const char* b : kButtons) EXPECT_EQ(bought["instances"][b].number(), 1) << b;
    const std::string progress = test::readText(s.data() + "/" + kProgressFileName);
    const auto holds = [&](const std::string& key, double value) {
        return progress.find("\n" + key + "=" + encodeNumber(value) + "\n") != std::string::npos;
    };
    EXPECT_TRUE(holds("NSteel", 325)) << progress;
    EXPECT_TRUE(holds("vovin1", 6)) << "the special unit's uses twice";
    EXPECT_TRUE(holds("vovin3", 3)) << "the drag from the nuclear attack's button bought";
    EXPECT_TRUE(holds("Ngm", 10)) << "the magnet once, then refused";
    EXPECT_TRUE(s.exists("market.png"));

    const test::Json drifted = s.dump("drifted.json");
    EXPECT_EQ(drifted["globals"]["nukleermetal"].string(), "325");
    EXPECT_EQ(drifted["console"]["text"].string(), "You have this item already") << "and show nothing";
    EXPECT_EQ(test::readText(s.data() + "/" + kProgressFileName), progress)
        << "the drifted presses buy nothing";
}

// ---- screenshots ----

// Scrolled to the right end: the fresh emblem shows the new balance at its place on the screen,
// and the message line stands in the middle of the screen.
TEST(MarketScreen, AfterAPurchaseAtTheRightEndTheEmblemShowsTheNewBalanceInItsPlace) {
    Market m;
    m.saveMetal(1234);
    m.enter();
    m.h.drag(1500, 700, -1500, 700);
    ASSERT_DOUBLE_EQ(m.view().x, kViewAtRightEnd);
    m.tap("Obj_Reyonbuton_Yakitbidonu");
    EXPECT_EQ(m.saved("Glosels", "Bidy"), "3");
    const Instance* emblem = m.h.instance("Obj_korvane");
    EXPECT_DOUBLE_EQ(emblem->x - m.view().x, 1620);
    EXPECT_NE(m.figure("1084"), nullptr);
    const headless::DrawCall* message = m.h.canvas.findText("Item are bought!");
    ASSERT_NE(message, nullptr);
    EXPECT_DOUBLE_EQ(message->x, 960) << "the line keeps its place on the screen";
    m.h.frames(8);

    const std::string path = m.shot("market_bought_at_the_right_end");
    ASSERT_FALSE(path.empty());
    const test::Picture shot(path);
    ASSERT_TRUE(shot.loaded());
    const int figure = shot.count(1630, 65, 1720, 115, [](test::Rgb c) { return c.brightness() > 450; });
    EXPECT_GT(figure, 100) << "the balance stands beside the emblem's place";
    const int dark = shot.count(760, 380, 1160, 420, [](test::Rgb c) { return c.brightness() < 300; });
    EXPECT_GT(dark, 200) << "the dark grey message on the pale wall";
}

TEST(MarketScreen, ScreenshotsInEveryLanguage) {
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        Market m(language);
        m.saveMetal(180);
        m.save("Glosels", "Ltk", 7);
        m.enter();
        const char* names[] = {"", "tr", "en", "ru"};
        const std::string name = std::string("market_") + names[language];
        // The lightning's description at the left end, the fuel canister's at the right end.
        const auto shotWithBox = [&](const char* shelfKind, double dx, const std::string& side) {
            const MarketShelf* shelf = m.shelf(shelfKind);
            m.h.press(m.screenX(*shelf) + dx, m.screenY(*shelf) - 80);
            m.h.frames(2);
            const std::string path = m.shot(name + side);
            ASSERT_FALSE(path.empty());
            const test::Picture shot(path);
            ASSERT_TRUE(shot.loaded());
            EXPECT_GT(shot.distinctColours(), 200u);
            m.h.release();
            m.h.frames(1);
        };
        shotWithBox("Obj_Reyon_Simsek", 40, "_left");
        m.scrollTo(kViewAtRightEnd);
        shotWithBox("Obj_Reyon_Yakitbidonu", 0, "_right");
    }
}

} // namespace
} // namespace kv
