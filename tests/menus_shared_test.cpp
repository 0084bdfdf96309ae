// The menu screens' shared pieces, end to end through the headless game and the progress file on
// disk: the builder's order (the shared pieces, the emblem among them, before a screen's own), the
// refresh by re-creation of a screen-fixed emblem in a scrolled room, the success burst outliving
// the button that made it, the market's drag camera with its clamps, and the workshop's and the
// market's message lines. A small screen of the test's own takes the market room's place: wide, with
// the camera, a button that judges the balance as a buy button does, and the market's message line.
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/press_button.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/success_burst.h"
#include "menus/shop_pieces.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

// Reads the balance when it is made; a tap on it bursts and then refreshes the screen as a buy
// button does: every emblem, then itself.
class BalanceProbe : public Instance {
  public:
    PressButton press;
    std::string balanceSeen;

    void create() override {
        sprite_index = sprite("Sr_buton_ayarlar");
        balanceSeen = g().str("nukleermetal");
    }
    void step() override {
        if (!press.step(*this)) return;
        burstSuccess(world(), x, y);
        world().recreateEach(world().kinds().byName("Obj_korvane"));
        world().recreate(*this);
    }
};

constexpr int kRoomWidth = 3840;
constexpr double kProbeX = 1500, kProbeY = 700;
constexpr double kLineX = 960, kLineY = 850;
constexpr double kEmblemX = 1620; // its place in the view (core/menu_screen.txt)

// The market room as a wide menu screen, entered straight from the main menu.
struct WideMarket {
    WideMarket() : h(test::normalStart()) {
        KindTable& kinds = h.game.kinds();
        kinds.add<BalanceProbe>("BalanceProbe");
        MenuScreen screen;
        screen.room = room::Rm_Market;
        screen.width = kRoomWidth;
        screen.pieces = {Placement{kinds.byName("Obj_Kamera_Market"), 0, 0},
                         Placement{kinds.byName("BalanceProbe"), kProbeX, kProbeY},
                         Placement{kinds.byName("Obj_Konsol_Market"), kLineX, kLineY}};
        *h.game.rooms().edit(room::Rm_Market) = menuScreenRoom(std::move(screen));
        h.setDrawing(true);
        EXPECT_TRUE(h.framesUntilRoom(room::Rm_Profil));
        h.frames(20); // past the fader's clearing
    }
    void saveMetal(double metal) {
        h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(metal));
    }
    void enter() {
        h.world().gotoRoom(room::Rm_Market);
        h.frames(2);
        ASSERT_EQ(h.room(), room::Rm_Market);
    }
    BalanceProbe* probe() { return dynamic_cast<BalanceProbe*>(h.instance("BalanceProbe")); }
    const View& view() { return h.world().view(); }
    // The balance written beside the emblem: that text in the label colour.
    const headless::DrawCall* figure(const std::string& text) {
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Text && c.text == text && c.color == colors::label) return &c;
        return nullptr;
    }
    std::vector<headless::DrawCall> stars() {
        std::vector<headless::DrawCall> found;
        for (const headless::DrawCall& c : h.canvas.calls)
            if (c.type == headless::DrawType::Shape && c.shape == static_cast<int>(Shape::Star))
                found.push_back(c);
        return found;
    }
    Harness h;
};

// ---- the builder ----

TEST(MenuScreenBuilder, EveryMenuScreenMakesTheSharedPiecesBeforeItsOwn) {
    Harness h(test::normalStart());
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    std::set<std::string> shared;
    for (const MenuScreenPiece& piece : h.game.menuScreenPieces()) shared.insert(piece.kind);
    for (int room : {room::Rm_Profil, room::Rm_Gorevler, room::Rm_Modlar, room::gorev(0), room::gorev(1),
                     room::gorev(2), room::gorev(3), room::Rm_Market, room::Rm_Atolye, room::Rm_Ayarlar}) {
        SCOPED_TRACE(roomName(room));
        h.world().gotoRoom(room);
        h.frames(1);
        ASSERT_EQ(h.room(), room);
        std::uint64_t lastShared = 0, firstOwn = UINT64_MAX;
        for (const Instance* i : h.world().instances()) {
            if (i->persistent) continue;
            if (shared.count(i->kindName()))
                lastShared = std::max(lastShared, i->serial());
            else
                firstOwn = std::min(firstOwn, i->serial());
        }
        ASSERT_NE(h.instance("Obj_korvane"), nullptr);
        EXPECT_LT(lastShared, firstOwn);
    }
}

// Every piece of a menu screen that takes a touch (it has a touch area) takes a finger: at least
// 100 x 100 display pixels, the menu bar's tabs and the way back included.
TEST(MenuScreenBuilder, EveryPieceThatTakesATouchIsAtLeastAFingerWide) {
    Harness h(test::normalStart());
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil));
    for (int room :
         {room::Rm_Profil, room::Rm_Gorevler, room::Rm_Modlar, room::gorev(0), room::gorev(1), room::gorev(2),
          room::gorev(3), room::Rm_Market, room::Rm_Atolye, room::Rm_Ayarlar, room::Rm_Madalyalar}) {
        SCOPED_TRACE(roomName(room));
        h.world().gotoRoom(room);
        h.frames(1);
        ASSERT_EQ(h.room(), room);
        for (const Instance* i : h.world().instances()) {
            if (i->persistent) continue;
            const Box area = h.world().boundingBox(*i);
            if (area.x2 <= area.x1) continue; // no touch area
            EXPECT_GE(area.x2 - area.x1, 100) << i->kindName();
            EXPECT_GE(area.y2 - area.y1, 100) << i->kindName();
        }
    }
}

// Made after the emblem, a piece of the screen judges the balance that the emblem has just read,
// also when the balance was saved since the last visit.
TEST(MenuScreenBuilder, AScreensPieceReadsTheBalanceTheEmblemHasJustRead) {
    WideMarket m;
    m.saveMetal(50);
    m.enter();
    ASSERT_NE(m.probe(), nullptr);
    EXPECT_EQ(m.probe()->balanceSeen, "50");
    m.saveMetal(80);
    m.enter();
    EXPECT_EQ(m.probe()->balanceSeen, "80");
}

// ---- refresh by re-creation ----

TEST(MenuRefresh, AFreshEmblemKeepsItsScreenPlaceInAScrolledRoomAndShowsTheNewBalance) {
    WideMarket m;
    m.saveMetal(120);
    m.enter();
    m.h.drag(1500, 300, 500, 300);
    ASSERT_DOUBLE_EQ(m.view().x, 1000);
    const std::uint64_t oldEmblem = m.h.instance("Obj_korvane")->serial();
    const std::uint64_t oldProbe = m.probe()->serial();
    ASSERT_NE(m.figure("120"), nullptr);

    m.saveMetal(70);
    ASSERT_TRUE(m.h.tapInstance("BalanceProbe"));
    const Instance* emblem = m.h.instance("Obj_korvane");
    ASSERT_NE(emblem, nullptr);
    EXPECT_GT(emblem->serial(), oldEmblem);
    EXPECT_EQ(m.h.count("Obj_korvane"), 1);
    EXPECT_EQ(m.h.globals().str("nukleermetal"), "70") << "its creation has read the file again";
    EXPECT_DOUBLE_EQ(emblem->view_offset_x, kEmblemX) << "not its room start, a scroll away";
    const headless::DrawCall* icon = m.h.canvas.findSprite("Spr_Nukleermetal");
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->x, kEmblemX - 50);
    EXPECT_NE(m.figure("70"), nullptr);
    EXPECT_EQ(m.figure("120"), nullptr);

    BalanceProbe* probe = m.probe();
    EXPECT_GT(probe->serial(), oldProbe);
    EXPECT_EQ(probe->balanceSeen, "70") << "made after the fresh emblem";
    EXPECT_DOUBLE_EQ(probe->x, kProbeX) << "a piece of the room comes back at its room start";
    EXPECT_DOUBLE_EQ(m.view().x, 1000);

    // Seen: the bar and the emblem on the scrolled screen, the burst, a message on the line.
    putMessage<Obj_Konsol_Market>(m.h.world(), "Item are bought!");
    m.h.frames(2);
    const std::string path =
        test::saveScreenshot(m.h.world(), m.h.game.options().assetsDir, "menus_refresh_scrolled");
    ASSERT_FALSE(path.empty());
    const test::Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    const int figure = picture.count(1620, 60, 1720, 120, [](test::Rgb c) { return c.brightness() > 450; });
    EXPECT_GT(figure, 100) << "the balance stands beside the emblem's place on the screen";
}

TEST(MenuRefresh, TheSuccessBurstPlaysOutAfterItsButtonHasReplacedItself) {
    WideMarket m;
    m.h.globals()["ayarlar_performans_gorselefektler"] = 0; // it plays whatever the switch says
    m.enter();
    ASSERT_TRUE(m.h.tapInstance("BalanceProbe"));
    std::vector<headless::DrawCall> stars = m.stars();
    ASSERT_EQ(stars.size(), 10u) << "drawn in the frame of the tap";
    const double px = m.probe()->x - m.view().x, py = m.probe()->y;
    for (const headless::DrawCall& s : stars) {
        EXPECT_EQ(s.blend, Blend::Additive);
        EXPECT_EQ(s.color.g, 128);
        EXPECT_NEAR(s.color.r + s.color.b, 128, 1) << "a mix of olive and teal";
        EXPECT_NEAR(s.x, px, 16);
        EXPECT_NEAR(s.y, py, 16);
    }
    m.h.frames(5);
    stars = m.stars();
    ASSERT_EQ(stars.size(), 10u) << "the button that made them is long gone";
    for (const headless::DrawCall& s : stars) EXPECT_GE(std::hypot(s.x - px, s.y - py), 39);
    EXPECT_LT(stars[0].alpha, 1);
    m.h.frames(26);
    EXPECT_TRUE(m.stars().empty()) << "30 frames at the most";

    ASSERT_TRUE(m.h.tapInstance("BalanceProbe"));
    m.h.world().gotoRoom(room::Rm_Profil);
    m.h.frames(2);
    EXPECT_TRUE(m.stars().empty()) << "the layer ends with its room";
}

// ---- the market's camera ----

TEST(MarketCamera, TheViewFollowsTheFingerFromAnyPressAndStopsAtTheRoomsEdges) {
    WideMarket m;
    m.enter();
    const double probeX = m.probe()->x - m.view().x;
    m.h.drag(probeX, kProbeY, probeX - 600, kProbeY + 200);
    EXPECT_DOUBLE_EQ(m.view().x, 600) << "a drag that starts on a control scrolls too";
    EXPECT_DOUBLE_EQ(m.view().y, 0) << "the room is as high as the view";
    EXPECT_DOUBLE_EQ(m.h.world().background(0).x, 600) << "the background stands still on the screen";
    EXPECT_FALSE(m.h.world().background(0).stretch);

    struct Case {
        double fromX, toX, viewX;
    };
    for (const Case& c : {Case{200, 1800, 0}, Case{1800, -4000, kRoomWidth - 1920.0}}) {
        m.h.drag(c.fromX, 500, c.toX, 500);
        EXPECT_DOUBLE_EQ(m.view().x, c.viewX) << "stopped at the room's edge";
    }

    // A finger already down when the room starts was pressed for something else: it never pans.
    m.h.press(900, 500);
    m.h.world().gotoRoom(room::Rm_Market);
    m.h.frames(2);
    m.h.move(300, 500);
    m.h.frames(3);
    EXPECT_DOUBLE_EQ(m.view().x, 0);
    m.h.release();
    m.h.frames(1);
}

// ---- the workshop's and the market's message lines ----

// Every message begins at the line's height at creation, rises 3 px and fades by 0.02 a frame: gone
// after 50 frames, at rest after 167, more than 500 above its start. The market's line keeps its
// place on the screen sideways while the view scrolls.
TEST(ShopMessageLines, TheMarketsLineRisesFadesAndKeepsItsScreenPlaceWhileTheViewScrolls) {
    WideMarket m;
    m.enter();
    auto* line = m.h.world().first<Obj_Konsol_Market>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->renk, (Color{64, 64, 64}));
    putMessage<Obj_Konsol_Market>(m.h.world(), "Item are bought!");
    for (int n = 1; n <= 60; ++n) {
        if (n == 20) m.h.world().view().x = 900;
        m.h.frames(1);
        const headless::DrawCall* text = m.h.canvas.findText("Item are bought!");
        if (n >= 50) {
            EXPECT_EQ(text, nullptr) << "frame " << n;
            continue;
        }
        ASSERT_NE(text, nullptr) << "frame " << n;
        EXPECT_DOUBLE_EQ((text->box.x1 + text->box.x2) / 2, kLineX) << "frame " << n;
        EXPECT_NEAR((text->box.y1 + text->box.y2) / 2, kLineY - 3 * n, 1e-9) << "frame " << n;
        EXPECT_NEAR(text->alpha, 1 - 0.02 * n, 1e-9) << "frame " << n;
        EXPECT_EQ(text->color, (Color{64, 64, 64})) << "no sender sets its colour";
    }
    m.h.frames(106);
    EXPECT_EQ(line->yukselis, 1);
    m.h.frames(1);
    EXPECT_EQ(line->yukselis, 0) << "at rest after 167 frames";
    EXPECT_DOUBLE_EQ(line->y, kLineY - 501);
    EXPECT_DOUBLE_EQ(line->defy, kLineY);
}

TEST(ShopMessageLines, TheWorkshopsLineTakesItsSendersColourAndHangsBelowItsPlace) {
    WideMarket m;
    m.enter();
    World& w = m.h.world();
    auto* line = static_cast<Obj_Konsol_Atolye*>(w.create(w.kinds().byName("Obj_Konsol_Atolye"), 960, 300));
    EXPECT_EQ(line->renk, colors::black);
    putMessage<Obj_Konsol_Atolye>(w, "Upgrade succeeded!", colors::label);
    putMessage<Obj_Konsol_Atolye>(w, "Insufficient metal", colors::label);
    m.h.frames(1);
    EXPECT_EQ(m.h.canvas.findText("Upgrade succeeded!"), nullptr) << "the last sender of a frame wins";
    const headless::DrawCall* text = m.h.canvas.findText("Insufficient metal");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, colors::label);
    EXPECT_DOUBLE_EQ(text->box.y1, 297) << "its top at the line, one rise up";
    EXPECT_DOUBLE_EQ((text->box.x1 + text->box.x2) / 2, 960);
}

} // namespace
} // namespace kv
