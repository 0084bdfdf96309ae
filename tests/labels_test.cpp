// Labels: every text the game writes on a plate, button or panel fits its box in Turkish, English
// and Russian. The screens are drawn through the recording canvas, which measures texts with the
// desktop's own font faces (checked here against SDL_ttf), and each text drawn into a box must stay
// inside it; a text that would have to shrink below the smallest readable size runs over and fails.
#include "battle/camera.h"
#include "battle/console.h"
#include "battle/hud.h"
#include "battle/obstacles.h"
#include "battle/pause.h"
#include "battle/units.h"
#include "core/game.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/strings.h"
#include "engine/calendar.h"
#include "menus/market.h"
#include "menus/shop_pieces.h"
#include "platform/headless/recording_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "selection/level_table.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include "tests/training_camp.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int kLanguages[] = {1, 2, 3};
const char* languageName(int language) {
    return language == 1 ? "tr" : language == 2 ? "en" : "ru";
}

// An SDL canvas over a 1920 x 1080 software surface, for measuring and drawing without a window.
class SoftwareCanvas {
  public:
    SoftwareCanvas(const SpriteTable& sprites, const FontTable& fonts, const std::string& assetsDir)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (renderer_) canvas_ = std::make_unique<sdl::SdlCanvas>(renderer_, sprites, fonts, assetsDir);
    }
    ~SoftwareCanvas() {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    sdl::SdlCanvas* operator->() { return canvas_.get(); }
    bool ready() const { return canvas_ != nullptr; }
    // The pixels drawn so far that differ from `background`, as the box around them.
    TextBox inked(Color background) {
        SDL_RenderFlush(renderer_);
        TextBox ink{1e9, 1e9, -1e9, -1e9};
        for (int y = 0; y < surface_->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                              y * surface_->pitch);
            for (int x = 0; x < surface_->w; ++x) {
                const Uint32 p = row[x];
                const Color c{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                              static_cast<std::uint8_t>(p)};
                if (std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                        std::abs(c.b - background.b) <
                    60)
                    continue;
                ink = TextBox{std::min(ink.x1, double(x)), std::min(ink.y1, double(y)),
                              std::max(ink.x2, double(x + 1)), std::max(ink.y2, double(y + 1))};
            }
        }
        return ink;
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<sdl::SdlCanvas> canvas_;
};

// Every line of every text of the three tables, as drawn ("#" breaks lines).
std::vector<std::string> everyTableLine(const StringTables& tables) {
    std::vector<std::string> lines;
    for (int language : kLanguages)
        for (const std::string& key : tables.keys(language)) {
            std::istringstream in(drawnText(tables.text(language, key)));
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) lines.push_back(line);
        }
    return lines;
}

TEST(TextMeasure, TheRecordingCanvasMeasuresTextsAsTheDesktopSetsThem) {
    test::Harness h(test::notStarted());
    SoftwareCanvas desktop(h.game.sprites(), h.game.fonts(), h.game.options().assetsDir);
    ASSERT_TRUE(desktop.ready()) << SDL_GetError();
    headless::RecordingCanvas recording(&h.game.sprites(), &h.game.fonts());
    const std::vector<std::string> lines = everyTableLine(h.game.strings());
    ASSERT_FALSE(lines.empty());
    for (FontId font = 0; font < static_cast<FontId>(h.game.fonts().size()); ++font) {
        SCOPED_TRACE(h.game.fonts().info(font).name);
        ASSERT_TRUE(recording.measuresFace(font));
        EXPECT_NEAR(recording.textHeight(font, "Ag\nЖy"), desktop->textHeight(font, "Ag\nЖy"), 1);
        double worst = 0;
        std::string worstLine;
        for (const std::string& line : lines) {
            const double want = desktop->textWidth(font, line), got = recording.textWidth(font, line);
            // Hinting moves a glyph by a pixel here and there.
            const double off = std::abs(got - want) - 0.02 * want;
            if (off > worst) worst = off, worstLine = line;
        }
        EXPECT_LE(worst, 3) << "\"" << worstLine << "\"";
    }
}

// A face file that is not a whole TrueType font is not read; its texts are estimated instead.
TEST(TextMeasure, AFaceFileThatIsNotAWholeFontIsEstimated) {
    test::DataDir dir("");
    std::ifstream real(std::string(headless::kSystemFontDir) + "DejaVuSans.ttf", std::ios::binary);
    const std::string font{std::istreambuf_iterator<char>(real), std::istreambuf_iterator<char>()};
    ASSERT_GT(font.size(), 100000u);
    for (const std::string& bytes :
         {std::string("not a font at all"), font.substr(0, 2000), font.substr(0, 60000)}) {
        std::ofstream(dir.path() + "DejaVuSans.ttf", std::ios::binary) << bytes;
        FontTable fonts;
        fonts.parse("Plain DejaVuSans 20\n", "fonts.txt");
        headless::RecordingCanvas canvas(nullptr, &fonts, dir.path());
        EXPECT_FALSE(canvas.measuresFace(0)) << bytes.size() << " bytes";
        EXPECT_DOUBLE_EQ(canvas.textWidth(0, "abcd"), 0.55 * 20 * 4);
    }
}

// Through the desktop's canvas: a long text is shrunk into its box, a short one keeps its size and
// stands in the middle, and one that would have to shrink below the readable size runs over.
TEST(TextInBox, TheDesktopCanvasShrinksALabelIntoItsBoxButNotBelowTheReadableSize) {
    test::Harness h(test::notStarted());
    const FontId font = h.game.fonts().byName("Fnt_Oyun_Dalga");
    const TextBox box{800, 500, 1040, 560};
    TextStyle style;
    style.color = colors::white;
    struct Case {
        const char* text;
        bool fits;
    };
    for (const Case& c : {Case{"SONRAKİ DALGA", true}, Case{"ВОЛНА", true},
                          Case{"A LABEL FAR TOO LONG FOR ANY BUTTON", false}}) {
        SCOPED_TRACE(c.text);
        SoftwareCanvas desktop(h.game.sprites(), h.game.fonts(), h.game.options().assetsDir);
        ASSERT_TRUE(desktop.ready()) << SDL_GetError();
        desktop->beginFrame(colors::black);
        desktop->textInBox(font, box, c.text, style, BoxedText{.padding = 4});
        const TextBox ink = desktop.inked(colors::black);
        const double natural = desktop->textWidth(font, c.text);
        if (c.fits) {
            EXPECT_GE(ink.x1, box.x1 + 4);
            EXPECT_LE(ink.x2, box.x2 - 4);
            EXPECT_GE(ink.y1, box.y1);
            EXPECT_LE(ink.y2, box.y2);
            EXPECT_NEAR((ink.x1 + ink.x2) / 2, (box.x1 + box.x2) / 2, 3);
            EXPECT_NEAR(ink.x2 - ink.x1, std::min(natural, box.width() - 8), 6) << "shrunk only as needed";
        } else {
            EXPECT_GT(ink.x2 - ink.x1, box.width()) << "runs over rather than turning unreadable";
            EXPECT_NEAR(ink.x2 - ink.x1, natural * kMinTextFit, 8);
        }
    }
}

// ---- every label of every screen ---------------------------------------------------------------------

bool inside(const TextBox& inner, const TextBox& outer) {
    constexpr double kSlack = 0.01; // rounding of the mapping to the display
    return inner.x1 >= outer.x1 - kSlack && inner.y1 >= outer.y1 - kSlack && inner.x2 <= outer.x2 + kSlack &&
           inner.y2 <= outer.y2 + kSlack;
}

std::string describe(const TextBox& b) {
    std::ostringstream out;
    out << "(" << b.x1 << ", " << b.y1 << ") - (" << b.x2 << ", " << b.y2 << ")";
    return out.str();
}

// Every text of the last drawn frame was drawn into a box and stays inside it.
void expectEveryTextInItsBox(const headless::RecordingCanvas& canvas, const std::string& screen,
                             bool showsText = true) {
    int texts = 0;
    for (const headless::DrawCall& c : canvas.calls) {
        if (c.type != headless::DrawType::Text) continue;
        ++texts;
        EXPECT_TRUE(c.boxed) << screen << ": \"" << c.text << "\" is not drawn into a box";
        if (c.boxed) {
            EXPECT_TRUE(inside(c.extent, c.box)) << screen << ": \"" << c.text << "\" stands at "
                                                 << describe(c.extent) << ", its box is " << describe(c.box);
        }
    }
    if (showsText) {
        EXPECT_GT(texts, 0) << screen << " showed no text";
    }
}

// A game started normally in the given language, drawing into the recording canvas.
struct LabelGame {
    explicit LabelGame(int language) : language(language), h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        h.setDrawing(true);
    }
    void enter(int room) {
        h.world().gotoRoom(room);
        h.frames(2); // the change happens at the end of the first
        ASSERT_EQ(h.room(), room);
    }
    int language;
    test::Harness h;
};

// The console's every battle message, with the longest numbers the game adds to some of them.
std::vector<std::string> consoleMessages(const StringTables& tables, int language) {
    const auto text = [&](const char* key) { return tables.text(language, key); };
    std::vector<std::string> messages;
    for (const std::string& key : tables.keys(language))
        if (key.rfind("oyun_konsol_", 0) == 0) messages.push_back(tables.text(language, key));
    messages.push_back(text("oyun_konsol_yetersizaltin") + " (99999)");
    messages.push_back(text("oyun_konsol_ozelguckullanildi") + " (" + text("oyun_konsol_kalan") + " : 99)");
    return messages;
}

// A battle on a map with the camera's HUD: the countdown on the console, every console message, the
// next-wave button, the wave indicator and the gold at their widest and the no-network overlay.
void showBattle(LabelGame& game) {
    test::Harness& h = game.h;
    test::LevelGlobals level;
    level.paths = {5};
    level.waves = 2;
    level.perWave = 1;
    test::setLevelGlobals(h.globals(), level);
    game.enter(21);
    ASSERT_TRUE(h.framesUntil([&] { return !h.game.console.text.empty(); }, 200));
    h.frames(1);
    expectEveryTextInItsBox(h.canvas, "the countdown");

    for (const std::string& message : consoleMessages(h.game.strings(), game.language)) {
        sendToConsole(h.world(), message, ConsoleColour::Red);
        h.frames(1);
        expectEveryTextInItsBox(h.canvas, "the console line");
    }

    ASSERT_TRUE(h.framesUntil([&] { return h.count("Obj_Button_SonrakiDalga") == 1; }, 3000));
    h.globals()["dalga"] = 99;
    h.globals()["maxdalga"] = 99;
    h.globals()["altin"] = 99999;
    h.platform.device.setNetwork(false);
    ASSERT_TRUE(h.framesUntil([&] { return h.canvas.findSprite("Sr_aguyarisi") != nullptr; }, 130));
    ASSERT_NE(h.canvas.findSprite("Spr_Button_SonrakiDalga"), nullptr);
    ASSERT_NE(h.canvas.findText("99 / 99"), nullptr);
    ASSERT_NE(h.canvas.findText("99999"), nullptr) << "the gold indicator";
    expectEveryTextInItsBox(h.canvas, "the battle HUD");

    // A unit pad refused for want of gold, then a unit held over the trash can: its hint.
    h.globals()["altin"] = 0;
    h.frames(1);
    h.tap(1038, 980);
    h.frames(1);
    ASSERT_NE(h.canvas.findText("(300)"), nullptr) << "the refusal names the price";
    expectEveryTextInItsBox(h.canvas, "the refused unit pad");
    h.globals()["altin"] = 99999;
    h.frames(1);
    h.press(1038, 980);
    h.frames(4);
    h.move(212, 236 + 150);
    h.frames(3);
    ASSERT_NE(h.canvas.findText(drawnText(h.game.strings().text(game.language, "oyun_iptaletmekicinbirak"))),
              nullptr);
    expectEveryTextInItsBox(h.canvas, "the trash can's hint");
    h.release();
    h.frames(2);

    // The pause screen: its text, the quick-settings title and the switches' labels.
    h.tap(80, 80);
    h.frames(1);
    ASSERT_NE(h.canvas.findSprite("Sr_ayartablosu_tek"), nullptr);
    expectEveryTextInItsBox(h.canvas, "the pause menu");
}

// A tree's menu with its clear button at the widest price, and a tree being cleared with its badge.
void showTreeMenu(LabelGame& game) {
    test::Harness& h = game.h;
    test::LevelGlobals level;
    level.paths = {5};
    test::setLevelGlobals(h.globals(), level);
    game.enter(21);
    World& w = h.world();
    auto* menu = w.create<Tree>(w.kinds().byName("Obj_g1_agac4"), w.view().x + 480, w.view().y + 330);
    auto* clearing = w.create<Tree>(w.kinds().byName("Obj_g1_agac1"), w.view().x + 1250, w.view().y + 900);
    menu->temizlikfiyati = 9999;
    clearing->surec_temizleniyor = 1;
    clearing->temizlikyuzdesi = 88.6;
    h.frames(1);
    expectEveryTextInItsBox(h.canvas, "the clearing badge");
    h.tap(480, 330);
    h.frames(1);
    ASSERT_EQ(menu->hud, 1);
}

// A unit's menu on a map, with the ignition key: each kind's title with its level and with what
// it needs, every button with its widest price, the engine button both ways, the fuel canister's
// line, and a wreck's menu with its clearing at its longest.
void showUnitMenu(LabelGame& game) {
    test::Harness& h = game.h;
    test::LevelGlobals level;
    level.paths = {5};
    level.ignitionKey = true;
    test::setLevelGlobals(h.globals(), level);
    game.enter(21);
    World& w = h.world();
    const auto open = [&](Unit& u, const std::string& what) {
        h.tap(u.x - w.view().x, u.y - w.view().y);
        h.frames(2);
        ASSERT_EQ(u.hud, 1) << what;
        expectEveryTextInItsBox(h.canvas, what);
        h.tap(1500, 600); // on the map: the menu closes
    };
    struct State {
        const char* what;
        int level, reinforcements, motor, canister;
        double energy;
    };
    const State states[] = {{"level 3", 3, 0, 1, 0, 100},
                            {"needs reinforcement", 1, 0, 0, 0, 30},
                            {"running out", 2, 2, 1, 0, 20},
                            {"with the fuel canister", 1, 1, 1, 1, 25}};
    for (const char* kind : {"Obj_Birim_Tank", "Obj_Birim_Buz", "Obj_Birim_Uzun", "Obj_Birim_Nukleer"})
        for (const State& s : states) {
            auto* u = w.create<Unit>(w.kinds().byName(kind), w.view().x + 760, w.view().y + 560);
            u->seviye = s.level;
            u->yapilantakviye = s.reinforcements;
            u->motor = s.motor;
            u->enerji = s.energy;
            u->satisfiyati = u->sonrakifiyat = u->takviyefiyati = 9999;
            h.globals()["esya_yakitbidonu"] = s.canister;
            h.frames(1);
            open(*u, std::string(kind) + ", " + s.what);
            u->removeWithButtons();
        }
    auto* wreck = w.create<Unit>(w.kinds().byName("Obj_Birim_Nukleer"), w.view().x + 760, w.view().y + 560);
    wreck->enerji = 0;
    h.frames(2);
    ASSERT_EQ(wreck->yikinti, 1);
    wreck->temizlikyuzdesi = 88.88;
    open(*wreck, "a wreck");
    h.tap(wreck->x - w.view().x, wreck->y - w.view().y);
    h.frames(2);
}

// The level-end screen at the end of its reveal, with the longest captions the level table makes.
void showEndScreen(LabelGame& game) {
    test::Harness& h = game.h;
    test::LevelGlobals level;
    level.level = 32;
    level.mission = "Clarkoalwp";
    level.missionNumber = 3;
    level.key = "G3_2";
    level.card = "Obj_GK_G3_2";
    level.nextKey = "G3_3";
    level.nextCard = "Obj_GK_G3_3";
    test::setLevelGlobals(h.globals(), level);
    h.globals()["yildiz"] = 1;
    game.enter(room::Rm_Bolumsonu);
    h.frames(200);
    const StringTables& t = h.game.strings();
    ASSERT_NE(h.canvas.findText(t.text(game.language, "bolumyukleyici_gorev") + ": 3"), nullptr);
    ASSERT_NE(h.canvas.findText(t.text(game.language, "bolumyukleyici_bolum") + ": 32"), nullptr);
}

// The level end's rows, each verdict and the experience bar with the widest figures a long battle
// gives.
void showLevelEndResults(LabelGame& game) {
    test::Harness& h = game.h;
    h.writeIni(kProgressFileName, "Kullanici", "lollucal1", encodeNumber(12800));
    h.writeIni(kProgressFileName, "Kullanici", "lollucal2", encodeNumber(25600));
    const StringTables& t = h.game.strings();
    for (int stars = 0; stars <= 3; ++stars) {
        test::LevelGlobals level;
        test::setLevelGlobals(h.globals(), level);
        h.globals()["yildiz"] = stars;
        for (const char* counter : {"veri_oldurulendusman", "veri_harcanilanmuhimmat", "veri_toplananaltin"})
            h.globals()[counter] = 9999;
        h.globals()["veri_toplananmetal"] = 99;
        game.enter(room::Rm_Bolumsonu);
        h.frames(200);
        const std::string verdict =
            t.text(game.language, "bolumsonu_sagtext_" + std::to_string(stars) + "yildiz");
        ASSERT_NE(h.canvas.findText(drawnText(verdict)), nullptr);
        ASSERT_NE(h.canvas.findText(t.text(game.language, "bolumsonu_soltext_hm")), nullptr);
        ASSERT_NE(h.canvas.findText("Xp: "), nullptr);
        ASSERT_NE(h.canvas.findText("+ 99"), nullptr);
        expectEveryTextInItsBox(h.canvas, "the level end with " + std::to_string(stars) + " stars");
    }
}

// The endless end at the end of its reveal with the widest figures a long run gives.
void showEndlessEnd(LabelGame& game) {
    test::Harness& h = game.h;
    h.writeIni(kProgressFileName, "Kullanici", "lollucal1", encodeNumber(12800));
    h.writeIni(kProgressFileName, "Kullanici", "lollucal2", encodeNumber(25600));
    test::LevelGlobals level;
    level.endless = true;
    test::setLevelGlobals(h.globals(), level);
    h.globals()["yildiz"] = 2;
    for (const char* counter : {"veri_oldurulendusman", "veri_harcanilanmuhimmat", "veri_toplananaltin"})
        h.globals()[counter] = 9999;
    h.globals()["veri_toplananmetal"] = 99;
    h.globals()["dalga"] = 999;
    game.enter(room::Rm_Modsonu);
    h.frames(200);
    const StringTables& t = h.game.strings();
    ASSERT_NE(h.canvas.findText(t.text(game.language, "modlar_mod1baslik")), nullptr);
    ASSERT_NE(h.canvas.findText(t.text(game.language, "modsonu_soltest_dydalga")), nullptr);
    ASSERT_NE(h.canvas.findText(" 999"), nullptr);
}

// The powers on a map: a special unit at work with its validity figure at its widest, and the nuclear
// crosshair with its hint.
void showPowers(LabelGame& game) {
    test::Harness& h = game.h;
    for (const char* key : {"vovin1", "vovin3"})
        h.writeIni(kProgressFileName, "vovins", key, encodeNumber(5));
    test::LevelGlobals level;
    level.paths = {5};
    test::setLevelGlobals(h.globals(), level);
    game.enter(21);
    h.press(1265, 980);
    h.frames(5);
    h.move(500, 570);
    h.frames(3);
    h.release();
    h.frames(1);
    ASSERT_NE(h.canvas.findText("%100"), nullptr);
    expectEveryTextInItsBox(h.canvas, "the special unit's validity");
    h.press(1535, 980);
    h.frames(2);
    h.move(1300, 620);
    h.frames(3);
    ASSERT_NE(h.canvas.findText(drawnText(h.game.strings().text(game.language, "oyun_natakaciklama"))),
              nullptr);
}

// The main menu's profile with its widest figures: every panel of the board, the daily bonus with a
// start date, a long run and the prize taken or not yet given, and the player card at every rank.
void showProfile(LabelGame& game) {
    test::Harness& h = game.h;
    const auto number = [&](const char* section, const char* key, double value) {
        h.writeIni(kProgressFileName, section, key, encodeNumber(value));
    };
    number("Kullanici", "NSteel", 99999999);
    for (const char* key : {"vovin1", "vovin2", "vovin3"}) number("vovins", key, 99999);
    for (const char* key : {"mzi-ehgd", "mzi-hm", "mzi-kogs", "mzi-ta", "mzi-ky", "mzi-os"})
        number("Mzitats", key, 999999999);
    number("Kullanici", "lollucal1", 819200);
    number("Kullanici", "lollucal2", 1638400);
    const std::int64_t yesterday =
        Calendar::dayNumber(Calendar::fromCivil(2027, 1, 1)) - 1; // the headless clock's
    h.writeIni(kProgressFileName, "Kullanici", "bunopow_sa", std::to_string(yesterday));
    h.writeIni(kProgressFileName, "Kullanici", "bunopow_bc", "28/12/2026");
    h.writeIni(kProgressFileName, "Kullanici", "bunopow_kg", "999");
    h.globals()["nickname"] = "Komutan_Uzun_Isimli_Oyuncu";
    game.enter(room::Rm_Profil);
    expectEveryTextInItsBox(h.canvas, "the message centre");
    for (const char* tab : {"Obj_B_envanter", "Obj_B_istatistikler", "Obj_B_gunlukbonus"}) {
        ASSERT_TRUE(h.tapInstance(tab));
        h.frames(1);
        expectEveryTextInItsBox(h.canvas, tab);
    }
    ASSERT_NE(h.canvas.findText("999. "), nullptr);
    ASSERT_TRUE(h.tapInstance("Obj_B_bonusual"));
    h.frames(1);
    expectEveryTextInItsBox(h.canvas, "the prize taken");
    h.writeIni(kProgressFileName, "Kullanici", "bunopow_bc", "0");
    World& w = h.world();
    w.recreateEach(w.kinds().byName("Obj_B_bonusual"));
    h.frames(1);
    ASSERT_NE(
        h.canvas.findText(drawnText(h.game.strings().text(game.language, "profil_gunlukbonus_hicalinmadi"))),
        nullptr);
    expectEveryTextInItsBox(h.canvas, "no prize yet");
    for (int level : {1, 2, 3, 7, 11, 13, 16, 21, 26, 31, 41, 56, 61, 66, 71}) {
        number("Kullanici", "agrar", level);
        w.recreateEach(w.kinds().byName("Obj_P_profil2"));
        h.frames(1);
        expectEveryTextInItsBox(h.canvas, "the player card at level " + std::to_string(level));
    }
}

// The medals room with every medal earned, its titles and descriptions shown.
void showMedals(LabelGame& game) {
    test::Harness& h = game.h;
    for (const char* key : {"mzi-ehgd", "mzi-kogs", "mzi-mangoal"})
        h.writeIni(kProgressFileName, "Mzitats", key, encodeNumber(200));
    for (const char* key : {"Grollinpow1", "Grollinpow2"})
        h.writeIni(kProgressFileName, "Grolls", key, encodeNumber(125));
    game.enter(room::Rm_Madalyalar);
    h.frames(1);
    ASSERT_NE(h.canvas.findText(h.game.strings().text(game.language, "madalyalar_gumus")), nullptr);
}

// Every stage of the training camp, with the unit's menu open at stages 3 and 6.
void showTrainingCamp(LabelGame& game) {
    test::Harness& h = game.h;
    test::CampPlayer p(h);
    game.enter(room::Rm_Egitimkampi);
    const auto check = [&](const std::string& what) {
        h.frames(1);
        expectEveryTextInItsBox(h.canvas, "the training camp's stage " + std::to_string(p.stage()) + what);
    };
    check("");
    ASSERT_TRUE(p.tapOn());
    check("");
    p.dragUnitTo(325, 385);
    ASSERT_TRUE(p.reach(3));
    h.tapInstance("Obj_Birim_Egitim");
    check(" with the unit's menu");
    h.tapInstance("Obj_buton_egitimgelistir");
    ASSERT_TRUE(p.reach(4));
    check("");
    h.tapInstance("Obj_Buton_Egitimdalga");
    ASSERT_TRUE(p.reach(5, 1000));
    check("");
    h.tapInstance("Obj_Altin_Egitim");
    ASSERT_TRUE(p.reach(6));
    h.tapInstance("Obj_Birim_Egitim");
    check(" with the unit's menu");
    h.tapInstance("Obj_buton_egitimtakviye");
    ASSERT_TRUE(p.reach(7));
    for (int stage = 7; stage < 14; ++stage) {
        check("");
        ASSERT_TRUE(p.tapOn());
    }
}

// The market at its widest: every price and the balance at five digits and more, every item's
// battles left, each shelf's description box, and the three messages of its line.
void showMarket(LabelGame& game) {
    test::Harness& h = game.h;
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(99999999));
    for (const char* price : {"Fiyat_ogkullanim_ozelbirim", "Fiyat_ogkullanim_simsek",
                              "Fiyat_ogkullanim_nukleeratak", "Fiyat_altinmiknatisi", "Fiyat_sanscekici",
                              "Fiyat_kontak", "Fiyat_celikyelek", "Fiyat_yakitbidonu"})
        h.globals()[price] = 99999;
    View& view = h.world().view();
    const auto everyButton = [&](const std::string& what) {
        for (double x : {0.0, 1280.0, 2560.0}) {
            view.x = x;
            h.world().followView();
            h.frames(1);
            expectEveryTextInItsBox(h.canvas, what);
        }
    };
    game.enter(room::Rm_Market);
    everyButton("the market's prices");
    for (const char* item : {"Ngm", "Nch", "Ltk", "Mshir", "Bidy"})
        h.writeIni(kProgressFileName, "Glosels", item, encodeNumber(999));
    game.enter(room::Rm_Market);
    everyButton("the market's battles left");

    for (const char* shelf :
         {"Obj_Reyon_Ozelbirim", "Obj_Reyon_Simsek", "Obj_Reyon_Nukleeratak", "Obj_Reyon_Miknatis",
          "Obj_Reyon_Sanscekici", "Obj_Reyon_Kontak", "Obj_Reyon_Celikyelek", "Obj_Reyon_Yakitbidonu"}) {
        const auto* s = dynamic_cast<const MarketShelf*>(h.instance(shelf));
        ASSERT_NE(s, nullptr) << shelf;
        view.x = std::clamp(s->x - 960, 0.0, 2560.0);
        h.world().followView();
        h.frames(1);
        h.press(s->x - view.x, s->y - 100);
        h.frames(2);
        ASSERT_NE(
            h.canvas.findText(drawnText(h.game.strings().text(game.language, s->params().descriptionKey2))),
            nullptr);
        expectEveryTextInItsBox(h.canvas, std::string("the description of ") + shelf);
        h.release();
        h.frames(1);
    }
    for (const char* key :
         {"market_konsol_satinalindi", "market_konsol_yetersizmetal", "market_konsol_zatenvar"}) {
        putMessage<Obj_Konsol_Market>(h.world(), h.game.strings().text(game.language, key));
        h.frames(1);
        expectEveryTextInItsBox(h.canvas, "the market's line");
    }
}

// The workshop with the widest figures a save gives: the levels below the tops (every gain shown),
// the tops ("Complated"), no level at all, the widest balance and use counts, and its three messages.
void showWorkshop(LabelGame& game) {
    test::Harness& h = game.h;
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(99999999));
    const std::array<int, 3> saves[] = {{11, 11, 5}, {12, 12, 6}, {0, 0, 0}};
    for (const std::array<int, 3>& levels : saves) {
        for (int power = 0; power < 3; ++power) {
            const std::string key = "vovin" + std::to_string(power + 1);
            h.writeIni(kProgressFileName, "vovins", key + "win", encodeNumber(levels[power]));
            h.writeIni(kProgressFileName, "vovins", key, encodeNumber(99999));
        }
        game.enter(room::Rm_Atolye);
        expectEveryTextInItsBox(h.canvas, "the workshop at level " + std::to_string(levels[0]));
    }
    const StringTables& t = h.game.strings();
    for (const char* key : {"yukseltmeler_konsol_basarili", "yukseltmeler_konsol_yetersizmetal",
                            "yukseltmeler_konsol_tamamlanmis"}) {
        putMessage<Obj_Konsol_Atolye>(h.world(), t.text(game.language, key), colors::label);
        h.frames(1);
        ASSERT_NE(h.canvas.findText(t.text(game.language, key)), nullptr);
        expectEveryTextInItsBox(h.canvas, key);
    }
}

// The settings screen with the countdown at its widest value: every heading and label, the
// language buttons' names and the long feedback hint.
void showSettings(LabelGame& game) {
    test::Harness& h = game.h;
    h.writeIni(kSettingsFileName, "ayarlar", "Oyun_bzamani", "15");
    game.enter(room::Rm_Ayarlar);
    const StringTables& t = h.game.strings();
    for (const std::string& key : t.keys(game.language)) {
        if (key.rfind("ayarlar_", 0) != 0 || key == "ayarlar_baslik" || key == "ayarlar_bilgi") continue;
        const std::string text = key == "ayarlar_tabloicerik_oyun_saniye"
                                     ? "15 " + t.text(game.language, key)
                                     : drawnText(t.text(game.language, key));
        ASSERT_NE(h.canvas.findText(text), nullptr) << key;
    }
    for (const char* name : {"Türkçe", "English", "Русский язык (Rusça)"})
        ASSERT_NE(h.canvas.findText(name), nullptr) << name;
}

struct Screen {
    const char* name;
    std::function<void(LabelGame&)> show; // ends with the frame to check drawn
    bool showsText = true;                // false: the screen writes nothing yet
};

const Screen kScreens[] = {
    {"the loading screen", [](LabelGame& game) { game.h.frames(1); }, false},
    {"the card rooms",
     [](LabelGame& game) {
         for (int mission = 0; mission < kMissionCount; ++mission) {
             game.enter(room::gorev(mission));
             expectEveryTextInItsBox(game.h.canvas, "the cards of mission " + std::to_string(mission));
         }
     }},
    {"the modes room", [](LabelGame& game) { game.enter(room::Rm_Modlar); }},
    {"the main menu", [](LabelGame& game) { game.enter(room::Rm_Profil); }},
    {"the profile", showProfile},
    {"the medals", showMedals},
    {"the settings", showSettings},
    {"the menu screens",
     [](LabelGame& game) {
         // The widest balance beside the emblem.
         game.h.writeIni(kProgressFileName, "Kullanici", "NSteel", encodeNumber(99999999));
         for (int room : {room::Rm_Atolye, room::Rm_Market}) {
             game.enter(room);
             expectEveryTextInItsBox(game.h.canvas, roomName(room));
         }
     }},
    {"the mission list",
     [](LabelGame& game) {
         // Missions 2 and 3 locked, then mission 2 open, with the widest star totals.
         game.h.writeIni(kProgressFileName, "Grolls", "Grollinpow1", encodeNumber(96));
         game.enter(room::Rm_Gorevler);
         expectEveryTextInItsBox(game.h.canvas, "the locked missions");
         game.h.writeIni(kProgressFileName, "Kullanici", "Allinpow", encodeNumber(188));
         game.h.writeIni(kProgressFileName, "Grolls", "Grollinpow2", encodeNumber(92));
         game.enter(room::Rm_Gorevler);
     }},
    {"the level loader",
     [](LabelGame& game) {
         // The longest caption the level table can make.
         game.h.globals()["gidilengorev"] = 3;
         game.h.globals()["gidilenbolum"] = 32;
         game.enter(room::Rm_Bolumyukleyici);
     }},
    {"the battle", showBattle},
    {"the unit menu", showUnitMenu},
    {"the tree menu", showTreeMenu},
    {"the level-end screen", showEndScreen},
    {"the level end's results", showLevelEndResults},
    {"the endless end", showEndlessEnd},
    {"the powers", showPowers},
    {"the training camp", showTrainingCamp},
    {"the workshop", showWorkshop},
    {"the market", showMarket},
};

TEST(Labels, EveryLabelOfEveryScreenFitsItsBoxInEveryLanguage) {
    for (int language : kLanguages)
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(languageName(language)) + ": " + screen.name);
            LabelGame game(language);
            ASSERT_TRUE(game.h.canvas.measuresFace(game.h.game.fonts().byName("Fnt_system")))
                << "the font faces of the desktop are needed to measure";
            screen.show(game);
            expectEveryTextInItsBox(game.h.canvas, screen.name, screen.showsText);
        }
}

// ---- screenshots ----------------------------------------------------------------------------------------

constexpr int kNextWaveX = 1660, kNextWaveY = 190; // the button's place in the view

// A battle on a map room, in a language, past its countdown.
struct ShownBattle {
    ShownBattle(int language, int room, int path) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        test::LevelGlobals level;
        level.paths = {path};
        level.waves = 2;
        level.perWave = 1;
        test::setLevelGlobals(h.globals(), level);
        h.world().gotoRoom(room);
        h.frames(2);
    }
    // Moves the view so that a level stretch of the road of `path` runs under the point (x, y) of
    // the screen (give or take 250 px sideways), as near as the room's edges allow.
    void roadUnder(int path, double x, double y) {
        const Path* road = h.game.paths().find(path);
        ASSERT_NE(road, nullptr);
        View& view = h.world().view();
        double best = 1e18;
        constexpr int kSteps = 400;
        for (int i = 0; i < kSteps; ++i) {
            const PathPoint p = road->at(double(i) / kSteps), next = road->at(double(i + 1) / kSteps);
            if (std::abs(next.y - p.y) > 0.2 * std::abs(next.x - p.x)) continue;
            View v = view;
            v.x = p.x - x, v.y = p.y - y;
            v.clampTo(h.world().room().width, h.world().room().height);
            const double miss = std::abs(p.y - v.y - y) + std::max(0.0, std::abs(p.x - v.x - x) - 250);
            if (miss < best) best = miss, view.x = v.x, view.y = v.y;
        }
        EXPECT_LT(best, 30) << "no road under the point";
    }
    std::string shot(const std::string& name) {
        return test::saveScreenshot(h.world(), h.game.options().assetsDir, name);
    }
    test::Harness h;
};

bool pureWhite(const test::Rgb& c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

TEST(LabelScreens, TheNextWaveButtonShowsItsTextInsideItsFrameInEveryLanguage) {
    for (int language : kLanguages) {
        SCOPED_TRACE(languageName(language));
        ShownBattle b(language, 21, 5);
        ASSERT_TRUE(b.h.framesUntil([&] { return b.h.count("Obj_Button_SonrakiDalga") == 1; }, 3000));
        b.h.frames(2);
        const std::string path = b.shot(std::string("label_next_wave_") + languageName(language));
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        // The white letters stand on the face between the bolts, none on the bolts and the rim.
        const int faceLeft = kNextWaveX - 115, faceRight = kNextWaveX + 115, rim = 25;
        const int top = kNextWaveY - 36, bottom = kNextWaveY + 36;
        EXPECT_GT(picture.count(faceLeft, top, faceRight, bottom, pureWhite), 150);
        EXPECT_EQ(picture.count(faceLeft - rim, top, faceLeft, bottom, pureWhite), 0);
        EXPECT_EQ(picture.count(faceRight, top, faceRight + rim, bottom, pureWhite), 0);
    }
}

// The no-network overlay's orange text and a red console warning over each kind of ground: each
// on its dark plate, and clear of each other.
TEST(LabelScreens, TheOverlayAndTheConsoleReadOnEveryGround) {
    struct Ground {
        const char* name;
        int room, path;
        double roadY; // a road under this height of the screen (0: the room's starting view)
    };
    const Ground grounds[] = {{"grass", 21, 5, 0},
                              {"sand", 43, 35, 0},
                              {"snow", 63, 61, 0},
                              {"road_console", 22, 7, 830},
                              {"road_overlay", 22, 7, 450}};
    for (const Ground& ground : grounds) {
        SCOPED_TRACE(ground.name);
        ShownBattle b(2, ground.room, ground.path);
        b.h.platform.device.setNetwork(false);
        ASSERT_TRUE(b.h.framesUntil(
            [&] {
                return b.h.instance("Obj_Kamera") &&
                       static_cast<Obj_Kamera*>(b.h.instance("Obj_Kamera"))->aguyarisi == 1;
            },
            200));
        if (ground.roadY > 0) {
            ASSERT_NO_FATAL_FAILURE(b.roadUnder(ground.path, 960, ground.roadY));
        }
        sendToConsole(b.h.world(), b.h.game.strings().text(2, "oyun_konsol_soncanuyarisi"),
                      ConsoleColour::Red);
        b.h.frames(8); // risen to about 830, at 0.92 opacity
        const std::string path = b.shot(std::string("label_ground_") + ground.name);
        ASSERT_FALSE(path.empty());
        const test::Picture picture(path);
        ASSERT_TRUE(picture.loaded());
        const auto orange = [](const test::Rgb& c) {
            return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110;
        };
        const auto red = [](const test::Rgb& c) { return c.r > 180 && c.g < 90 && c.b < 90; };
        const auto dark = [](const test::Rgb& c) { return c.brightness() < 200; };
        // The overlay's text band and the console's, around their letters.
        EXPECT_GT(picture.count(660, 425, 1260, 475, orange), 300);
        EXPECT_GT(picture.count(660, 425, 1260, 475, dark), 600 * 50 / 3) << "the overlay's plate";
        EXPECT_GT(picture.count(660, 805, 1260, 855, red), 300);
        EXPECT_GT(picture.count(660, 805, 1260, 855, dark), 600 * 50 / 3) << "the console's plate";
    }
}

} // namespace
} // namespace kv
