// The battle camera in small battle rooms of the test's own, end to end on the headless backend:
// the HUD it creates (order, places, the pause menu closed, the endless run's end button), the
// battle music, the one-finger drag of the view with its clamping and its touch gate, the network
// check with its overlay, and the HUD staying put on the screen while the view moves.
#include "battle/camera.h"
#include "battle/hud.h"
#include "core/rooms.h"
#include "core/sound.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Harness;

constexpr int kBigRoom = 91;         // 2400 x 1350: the view can move 480 across and 270 down
constexpr int kViewRoom = 92;        // exactly the view's size
constexpr Color kGround{52, 74, 60}; // the test rooms are plain ground

struct HudPlace {
    std::string kind;
    double x, y;
};
const std::vector<HudPlace> kHud = {
    {"Obj_Pausebutton_Anamenu", 352, 80},
    {"Obj_Pausebutton_Yenidenoyna", 215, 80},
    {"Obj_ayartablosu_hizli", 1630, 300},
    {"Obj_hizlianahtar_muzik", 1745, 250},
    {"Obj_hizlianahtar_ses", 1520, 250},
    {"Obj_hizlianahtar_otodalga", 1630, 450},
    {"Obj_Button_Durdur", 80, 80},
    {"Obj_Button_Onay", 205, 80},
    {"Obj_Copkovasi", 212, 236},
    {"Obj_Panel_oyunfooter", 1665, 55},
    {"Obj_Altin_gosterge", 1460, 63},
    {"Obj_Dalga", 1710, 63},
    {"Obj_Button_SonrakiDalga", 1660, 190},
    {"Obj_Panel_CPad", 960, 980},
    {"Obj_Button_Keypadgizle", 1830, 870},
    {"Obj_Cpad_1", 406, 980},
    {"Obj_Cpad_2", 615, 980},
    {"Obj_Cpad_3", 830, 980},
    {"Obj_Cpad_4", 1038, 980},
    {"Obj_Spad_1", 1265, 980},
    {"Obj_Spad_2", 1400, 980},
    {"Obj_Spad_3", 1535, 980},
};
const std::set<std::string> kPauseMenu = {"Obj_Pausebutton_Anamenu", "Obj_Pausebutton_Yenidenoyna",
                                          "Obj_ayartablosu_hizli",   "Obj_hizlianahtar_muzik",
                                          "Obj_hizlianahtar_ses",    "Obj_hizlianahtar_otodalga"};

// A screenshot pixel as the game's colour, to compare with the room's ground exactly.
Color colourAt(const test::Picture& picture, int x, int y) {
    const test::Rgb c = picture.at(x, y);
    return Color{static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                 static_cast<std::uint8_t>(c.b)};
}

class Camera : public ::testing::Test {
  protected:
    Camera() : h(test::normalStart()) {
        addBattleRoom(kBigRoom, 2400, 1350);
        addBattleRoom(kViewRoom, 1920, 1080);
        test::setLevelGlobals(h.globals(), {}); // as a level start leaves them: a mission level
    }
    void addBattleRoom(int number, int width, int height) {
        RoomDef room;
        room.color = kGround;
        room.number = number;
        room.name = "Rm_Test_Savas_" + std::to_string(number);
        room.width = width;
        room.height = height;
        // The placement systems are made before the camera in every battle room; the HUD reads them.
        for (const char* system : {"Obj_Sistem_Konuslandirma", "Obj_Sistem_Ozelguc"})
            room.placed.push_back(Placement{h.game.kinds().byName(system), 0, 0});
        room.placed.push_back(Placement{h.game.kinds().byName("Obj_Kamera"), 100, 100});
        h.game.rooms().add(room);
    }
    // Into the room: the camera and its HUD have been created and nothing has stepped yet.
    void enter(int number) {
        h.world().gotoRoom(number);
        h.frames(1);
        ASSERT_EQ(h.room(), number);
        h.platform.audio.log.clear();
        h.platform.audio.played.clear();
    }
    Obj_Kamera* camera() { return dynamic_cast<Obj_Kamera*>(h.instance("Obj_Kamera")); }
    const View& view() { return h.world().view(); }
    // The HUD instances in creation order, active or not.
    std::vector<Instance*> hud() {
        std::set<std::string> names;
        for (const HudPlace& p : kHud) names.insert(p.kind);
        std::vector<Instance*> found;
        for (Instance* i : h.world().instances())
            if (!i->destroyed() && names.count(i->kindName())) found.push_back(i);
        return found;
    }

    Harness h;
};

TEST_F(Camera, CreatesTheHudInItsOrderAtItsPlacesWithThePauseMenuClosed) {
    h.globals()["oyunmodu_sonsuzluk"] = 1; // an endless run keeps the end button
    enter(kBigRoom);
    const std::vector<Instance*> made = hud();
    ASSERT_EQ(made.size(), kHud.size());
    for (std::size_t i = 0; i < kHud.size(); ++i) {
        SCOPED_TRACE(kHud[i].kind);
        EXPECT_EQ(made[i]->kindName(), kHud[i].kind);
        EXPECT_DOUBLE_EQ(made[i]->x, kHud[i].x);
        EXPECT_DOUBLE_EQ(made[i]->y, kHud[i].y);
        EXPECT_TRUE(made[i]->screen_fixed);
        EXPECT_DOUBLE_EQ(made[i]->view_offset_x, kHud[i].x);
        EXPECT_DOUBLE_EQ(made[i]->view_offset_y, kHud[i].y);
        // The pause button closed the six objects of the pause menu; the next-wave button closes
        // itself, and everything else stays on.
        if (kPauseMenu.count(kHud[i].kind)) {
            EXPECT_FALSE(made[i]->active());
        } else if (kHud[i].kind != "Obj_Button_SonrakiDalga") {
            EXPECT_TRUE(made[i]->active());
        }
    }
    EXPECT_EQ(h.globals()["pinchengel"].num(), 0);
    EXPECT_EQ(camera()->alarms[0], 120);
}

TEST_F(Camera, TheEndButtonRemovesItselfOutsideAnEndlessRun) {
    enter(kBigRoom);
    h.frames(1);
    EXPECT_EQ(h.count("Obj_Button_Onay"), 0);
    EXPECT_EQ(hud().size(), kHud.size() - 1);
}

TEST_F(Camera, PlaysTheBattleTrackOfItsDrawOnTheFirstFrameAndAgainWhenAsked) {
    enter(kBigRoom);
    EXPECT_EQ(h.globals()["surec_muzikcal"].num(), 1);
    const int tracks[] = {12, 18, 23};
    const int first = tracks[camera()->m - 1];
    h.frames(1); // the camera stops everything and asks; the sound controller plays it next frame
    EXPECT_EQ(h.platform.audio.log, std::vector<std::string>{"stopAll"});
    EXPECT_EQ(h.globals()["surec_muzikcal"].num(), 0);
    h.frames(1);
    EXPECT_EQ(h.platform.audio.log,
              (std::vector<std::string>{"stopAll", "play " + std::to_string(first) + " 5 loop"}));

    // The music switched back on asks again: the same track from its beginning; each m its own.
    for (int m = 1; m <= 3; ++m) {
        camera()->m = m;
        h.globals()["surec_muzikcal"] = 1;
        h.platform.audio.log.clear();
        h.frames(2);
        EXPECT_EQ(h.platform.audio.log,
                  (std::vector<std::string>{"stopAll", "play " + std::to_string(tracks[m - 1]) + " 5 loop"}));
        EXPECT_EQ(h.globals()["surec_muzikcal"].num(), 0);
        h.frames(3);
        EXPECT_EQ(h.platform.audio.log.size(), 2u) << "asked once";
    }
}

TEST_F(Camera, DrawsEachOfTheThreeTracks) {
    enter(kBigRoom);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        h.world().restartRoom();
        h.frames(1);
        ASSERT_GE(camera()->m, 1);
        ASSERT_LE(camera()->m, 3);
        drawn.insert(camera()->m);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(Camera, TheDragKeepsThePressedRoomPointUnderTheFingerUpToTheRoomsEdges) {
    enter(kBigRoom);
    h.setDrawing(true);
    h.press(1000, 500);
    h.frames(1);
    EXPECT_DOUBLE_EQ(camera()->drag.drag_x, 1000);
    EXPECT_DOUBLE_EQ(camera()->drag.drag_y, 500);
    h.move(800, 400);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 200);
    EXPECT_DOUBLE_EQ(view().y, 100);
    h.move(700, 300);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 300);
    EXPECT_DOUBLE_EQ(view().y, 200);
    EXPECT_DOUBLE_EQ(view().x + 700, 1000) << "the pressed point is under the finger";

    // The HUD stays where it is on the screen.
    for (auto [name, x, y] : {std::tuple{"Sr_buton_durdur", 80.0, 80.0},
                              {"Sr_Panel_CPad", 960.0, 980.0},
                              {"Anim_Altin_donmesi", 1460.0, 63.0}}) {
        const auto* drawn = h.canvas.findSprite(name);
        ASSERT_NE(drawn, nullptr) << name;
        EXPECT_DOUBLE_EQ(drawn->x, x) << name;
        EXPECT_DOUBLE_EQ(drawn->y, y) << name;
    }

    // Far beyond the bottom right the view stops at the room's edge.
    h.move(0, 0);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 480);
    EXPECT_DOUBLE_EQ(view().y, 270);
    // And beyond the top left at the origin.
    h.release();
    h.frames(1);
    h.press(100, 100);
    h.frames(1);
    h.move(1900, 1070);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 0);
    EXPECT_DOUBLE_EQ(view().y, 0);
}

TEST_F(Camera, NoPanInARoomAsLargeAsTheViewNorForATouchAControlHolds) {
    enter(kViewRoom);
    h.press(1000, 500);
    h.frames(1);
    h.move(200, 100);
    h.frames(3);
    EXPECT_DOUBLE_EQ(view().x, 0);
    EXPECT_DOUBLE_EQ(view().y, 0);
    h.release();
    h.frames(1);

    enter(kBigRoom);
    // A control holds the finger for the whole touch.
    h.globals()["pinchengel"] = 1;
    h.press(1000, 500);
    h.frames(1);
    h.move(200, 100);
    h.frames(2);
    EXPECT_DOUBLE_EQ(view().x, 0);
    // The control lets go while the finger is still down: this touch still does not pan.
    h.globals()["pinchengel"] = 0;
    h.move(300, 150);
    h.frames(2);
    EXPECT_DOUBLE_EQ(view().x, 0);
    EXPECT_DOUBLE_EQ(view().y, 0);
    h.release();
    h.frames(1);
    // The next touch does.
    h.press(1000, 500);
    h.frames(1);
    h.move(900, 450);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 100);
    EXPECT_DOUBLE_EQ(view().y, 50);
    // A control that takes the finger mid-drag stops the pan where it is.
    h.globals()["pinchengel"] = 1;
    h.move(500, 250);
    h.frames(1);
    EXPECT_DOUBLE_EQ(view().x, 100);
}

TEST_F(Camera, ShowsTheNetworkOverlayFromTheFirstCheckThatFindsNoConnection) {
    enter(kBigRoom);
    h.world().view().x = 300; // the overlay stands in the screen's middle wherever the view is
    h.world().view().y = 200;
    h.setDrawing(true);
    h.platform.device.setNetwork(false);
    h.frames(119);
    EXPECT_EQ(camera()->aguyarisi, 0);
    EXPECT_EQ(h.canvas.findSprite("Sr_aguyarisi"), nullptr);
    h.frames(1); // the 120th frame: the first check
    EXPECT_EQ(camera()->aguyarisi, 1);
    const auto* picture = h.canvas.findSprite("Sr_aguyarisi");
    const auto* text = h.canvas.findText("Waiting for internet connection..");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(text, nullptr);
    // Centred above the band the console's lines rise through (850 up to 550).
    EXPECT_DOUBLE_EQ(picture->x, 960);
    EXPECT_DOUBLE_EQ(picture->y, 290);
    EXPECT_DOUBLE_EQ(text->x, 960);
    EXPECT_LT(text->extent.y2, 500);
    EXPECT_EQ(text->name, "Fnt_Oyun_Konsol");
    EXPECT_EQ(text->color, (Color{255, 160, 64}));
    // On a dark plate, and in front of every HUD piece.
    const auto& calls = h.canvas.calls;
    const auto plate = std::find_if(calls.begin(), calls.end(), [&](const headless::DrawCall& c) {
        return c.type == headless::DrawType::FillRect && c.color == colors::black && c.alpha >= 0.5 &&
               c.x <= text->extent.x1 && c.y <= text->extent.y1 && c.x2 >= text->extent.x2 &&
               c.y2 >= text->extent.y2;
    });
    ASSERT_NE(plate, calls.end());
    EXPECT_LT(plate - calls.begin(), text - calls.data());
    const auto lastHud = std::find_if(calls.rbegin(), calls.rend(), [&](const headless::DrawCall& c) {
        return c.type == headless::DrawType::Sprite && c.name != "Sr_aguyarisi";
    });
    ASSERT_NE(lastHud, calls.rend());
    EXPECT_LT(calls.rend() - lastHud - 1, picture - calls.data()) << lastHud->name << " covers the overlay";
    // The picture animates at half a frame a step; the battle goes on.
    const double frame = picture->frame;
    h.frames(2);
    EXPECT_DOUBLE_EQ(h.canvas.findSprite("Sr_aguyarisi")->frame, frame + 1);
    EXPECT_EQ(h.room(), kBigRoom);

    // Back on: gone at the next check, not before.
    h.platform.device.setNetwork(true);
    h.frames(117);
    EXPECT_EQ(camera()->aguyarisi, 1);
    h.frames(1);
    EXPECT_EQ(camera()->aguyarisi, 0);
    EXPECT_EQ(h.canvas.findSprite("Sr_aguyarisi"), nullptr);
}

TEST_F(Camera, AConnectionLostBetweenTwoChecksShowsNothing) {
    enter(kBigRoom);
    h.setDrawing(true);
    h.frames(120);
    h.platform.device.setNetwork(false);
    for (int i = 0; i < 119; ++i) {
        h.frames(1);
        ASSERT_EQ(h.canvas.findSprite("Sr_aguyarisi"), nullptr);
    }
    h.platform.device.setNetwork(true);
    h.frames(1); // the second check
    EXPECT_EQ(camera()->aguyarisi, 0);
    EXPECT_EQ(camera()->alarms[0], 120);
}

TEST_F(Camera, TheHudIsDrawnOverAPlainRoomAndStaysOnTheScreenWhenTheViewMoves) {
    enter(kBigRoom);
    h.frames(2);
    h.press(1200, 600);
    h.frames(1);
    h.move(900, 450);
    h.frames(1);
    ASSERT_DOUBLE_EQ(view().x, 300);
    const std::string path = test::saveScreenshot(h.world(), h.game.options().assetsDir, "battle_hud");
    ASSERT_FALSE(path.empty());
    const test::Picture shot(path);
    ASSERT_TRUE(shot.loaded()) << path;
    // The pause button, the pads and their panel and the gold indicator cover the ground at their
    // places; the closed pause menu, the trash can (nothing is being placed) and the middle of the
    // map do not.
    for (auto [x, y] : {std::pair{80, 80}, {406, 980}, {1265, 980}, {960, 1050}, {1460, 63}})
        EXPECT_NE(colourAt(shot, x, y), kGround) << x << "," << y;
    for (auto [x, y] : {std::pair{1630, 300}, {352, 80}, {212, 236}, {960, 540}})
        EXPECT_EQ(colourAt(shot, x, y), kGround) << x << "," << y;
}

// The HUD table's reader: the game's own table reads, and a bad line stops the start naming the
// file and the line.
TEST(HudTable, ReadsItsRowsAndRejectsABadLineNamingFileAndLine) {
    const HudTable table = parseHudTable("# kind x y role sprite\n"
                                         "Obj_A 10 20 picture Spr_A\n"
                                         "Obj_B 1.5 -2 quick_settings Spr_B 1 1.2\n"
                                         "Obj_C 0 0 unit_pad Spr_C unit=Obj_U look=65\n",
                                         "hud.txt");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].name, "Obj_A");
    EXPECT_EQ(table[0].role, HudRole::Picture);
    EXPECT_EQ(table[0].look.sprite, "Spr_A");
    EXPECT_DOUBLE_EQ(table[0].look.xscale, 1);
    EXPECT_DOUBLE_EQ(table[1].x, 1.5);
    EXPECT_DOUBLE_EQ(table[1].y, -2);
    EXPECT_EQ(table[1].role, HudRole::QuickSettings);
    EXPECT_DOUBLE_EQ(table[1].look.frame, 1);
    EXPECT_DOUBLE_EQ(table[1].look.xscale, 1.2);
    ASSERT_NE(table[2].param("unit"), nullptr);
    EXPECT_EQ(*table[2].param("unit"), "Obj_U");
    EXPECT_EQ(*table[2].param("look"), "65");
    EXPECT_EQ(table[2].param("price"), nullptr);
    EXPECT_DOUBLE_EQ(table[2].look.frame, 0);

    const struct {
        const char* line;
        const char* problem;
    } bad[] = {
        {"Obj_B 1 2 picture", "expected: kind x y role sprite [frame [xscale]] [key=value ...]"},
        {"Obj_B 1 2 picture Spr_B 0 1 9", "expected: kind x y role sprite [frame [xscale]] [key=value ...]"},
        {"Obj_B 1 2 unit_pad unit=Obj_U", "expected: kind x y role sprite [frame [xscale]] [key=value ...]"},
        {"Obj_B 1 2 unit_pad Spr_B unit=", "bad parameter 'unit='"},
        {"Obj_B x 2 picture Spr_B", "bad x 'x'"},
        {"Obj_B 1 2 button Spr_B", "unknown HUD role 'button'"},
        {"Obj_B 1 2 picture Spr_B 0 wide", "bad xscale 'wide'"},
        {"Obj_A 1 2 picture Spr_B", "HUD piece listed twice: Obj_A"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.line);
        try {
            parseHudTable(std::string("Obj_A 10 20 picture Spr_A\n\n") + c.line + "\n", "hud.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("hud.txt:3: ") + c.problem);
        }
    }
}

// A piece whose picture the game does not have stops the start, rather than the first battle.
TEST(HudTable, APieceWithAnUnknownSpriteStopsTheStart) {
    namespace fs = std::filesystem;
    const fs::path source(KV_SOURCE_DIR);
    test::DataDir tree("");
    const fs::path assets(tree.path() + "assets");
    fs::create_directories(assets / "battle");
    for (const fs::directory_entry& e : fs::directory_iterator(source))
        if (e.is_directory() && e.path().filename() != "battle" &&
            e.path().filename().string().rfind("build", 0) != 0)
            fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(source / "battle"))
        if (e.path().filename() != "hud.txt")
            fs::create_symlink(e.path(), assets / "battle" / e.path().filename());
    std::ofstream(assets / "battle" / "hud.txt") << "Obj_Copkovasi 212 236 picture Spr_Yok\n";
    headless::HeadlessPlatform platform(tree.path() + "data");
    GameOptions options = gameOptions();
    options.assetsDir = assets.string();
    try {
        Game game(platform.services(), options);
        ADD_FAILURE() << "the game started";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  (assets / "battle" / "hud.txt").string() + ": Obj_Copkovasi: unknown sprite Spr_Yok");
    }
}

} // namespace
} // namespace kv
