// The desktop backend: pictures drawn by the SDL canvas (through screenshots of a small world), the
// letterbox and touch mapping of the window, the locale's region, the local stand-in services,
// the window itself with its dialogs and loop under SDL's offscreen driver, and the game's sound
// through the desktop's audio (SDL's disk driver writes what would be heard to a file).
#include "core/rooms.h"
#include "core/save.h"
#include "core/strings.h"
#include "engine/world.h"
#include "platform/headless/file_store.h"
#include "platform/headless/text_wrap.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/device.h"
#include "platform/sdl/input_map.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/stand_ins.h"
#include "synth/synth.h"
#include "tests/first_level.h"
#include "tests/harness.h"
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A directory under /tmp removed with its contents at the end.
struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/kv_sdl_test_XXXXXX";
        path = std::string(mkdtemp(name)) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories(fs::path(path + name).parent_path());
        std::ofstream(path + name) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

std::string rectSvg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
           body + "</svg>";
}

std::string filled(int x, int y, int w, int h, const std::string& colour) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/>";
}

// ---- pictures -------------------------------------------------------------------------------------------

std::function<void(Canvas&, World&)> gPaint;

struct Painter : Instance {
    void draw() override {
        if (gPaint) gPaint(canvas(), world());
    }
};

constexpr Color kBackground{10, 20, 30};
constexpr Color kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255};

// A world of one room whose only instance draws whatever the test paints, with sprites made from
// small SVGs in a temporary assets folder: "half" is 40 x 20, red on the left half, blue on the right.
struct Pictures : ::testing::Test, Tables {
    TempDir assets;
    std::unique_ptr<World> world;
    SDL_Surface* shot = nullptr;

    void SetUp() override {
        const std::string half =
            rectSvg(40, 20, filled(0, 0, 20, 20, "#ff0000") + filled(20, 0, 20, 20, "#0000ff"));
        assets.write("assets/sprites/half.svg", half);
        assets.write("assets/sprites/two_0.svg", rectSvg(20, 20, filled(0, 0, 20, 20, "#00ff00")));
        assets.write("assets/sprites/two_1.svg", rectSvg(20, 20, filled(0, 0, 20, 20, "#ffff00")));
        assets.write("assets/sprites/broken.svg", "this is not a picture");
        sprites.parse("Half frames=1 size=40x20 origin=0,0 mask=none svg=half\n"
                      "Spun frames=4 size=40x20 origin=0,0 mask=none svg=half recipe=spin\n"
                      "Unfolding frames=2 size=40x20 origin=0,0 mask=none svg=half recipe=unfold\n"
                      "Blinking frames=2 size=40x20 origin=0,0 mask=none svg=half recipe=blink\n"
                      "Pulsing frames=4 size=40x20 origin=0,0 mask=none svg=half recipe=pulse\n"
                      "Two frames=2 size=20x20 origin=10,10 mask=none svg=two\n"
                      "Ghost frames=1 size=30x30 origin=0,0 mask=none svg=nothing\n"
                      "Broken frames=1 size=30x30 origin=0,0 mask=none svg=broken\n",
                      "test sprites");
        fonts.parse("Fnt_test DejaVuSans 40\n", "test fonts");
        kinds.add<Painter>("Painter");
        RoomDef room;
        room.number = 0;
        room.color = kBackground;
        room.placed.push_back({kinds.byName("Painter"), 0, 0});
        rooms.add(room);
        world = std::make_unique<World>(refs(), Services{});
        world->start(0);
    }
    void TearDown() override {
        gPaint = nullptr;
        if (shot) SDL_FreeSurface(shot);
    }

    // Draws the world through a screenshot and keeps the picture for pixel().
    void take(std::function<void(Canvas&, World&)> paint) {
        gPaint = std::move(paint);
        const std::string png = assets.path + "shot.png";
        ASSERT_TRUE(sdl::saveScreenshot(*world, assets.path, png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr);
        if (shot) SDL_FreeSurface(shot);
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(shot->w, 1920);
        ASSERT_EQ(shot->h, 1080);
    }
    Color pixel(int x, int y) const {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
        const Uint32 p = row[x];
        return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p)};
    }
    int pixelsNot(Color c, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += !(pixel(x, y) == c);
        return n;
    }
};

::testing::AssertionResult near(Color got, Color want, int tolerance = 12) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
               << "," << int(want.g) << "," << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(Pictures, FilledRectangleLandsWhereTheTransformPutsIt) {
    take([](Canvas& c, World&) {
        c.setTransform(100, 50, 0.5);
        c.fillRect(300, 250, 500, 450, kGreen); // display (100, 100) to (200, 200)
        c.setTransform(0, 0, 1);
    });
    EXPECT_TRUE(near(pixel(150, 150), kGreen));
    EXPECT_TRUE(near(pixel(105, 105), kGreen));
    EXPECT_TRUE(near(pixel(95, 150), kBackground));
    EXPECT_TRUE(near(pixel(205, 150), kBackground));
    EXPECT_TRUE(near(pixel(150, 205), kBackground));
    EXPECT_TRUE(near(pixel(1000, 700), kBackground));
}

// Where the red and blue halves of "Half" land, drawn at (500, 500) with its origin at its top left.
struct SpriteCase {
    const char* what;
    const char* sprite;
    double frame, xscale, yscale, angle;
    int redX, redY, blueX, blueY;
};

TEST_F(Pictures, SpritesTurnFlipAndAnimateAboutTheirOrigin) {
    const SpriteCase cases[] = {
        {"as drawn", "Half", 0, 1, 1, 0, 510, 510, 530, 510},
        {"flipped across", "Half", 0, -1, 1, 0, 490, 510, 470, 510},
        {"flipped upside down", "Half", 0, 1, -1, 0, 510, 490, 530, 490},
        {"twice as big", "Half", 0, 2, 2, 0, 520, 530, 560, 530},
        {"turned 90 degrees: counter-clockwise", "Half", 0, 1, 1, 90, 510, 490, 510, 470},
        {"spin frame 1 of 4: a quarter clockwise", "Spun", 1, 1, 1, 0, 490, 510, 490, 530},
        {"spin frame 5 wraps to 1", "Spun", 5, 1, 1, 0, 490, 510, 490, 530},
        {"spin frame -3 wraps to 1", "Spun", -3, 1, 1, 0, 490, 510, 490, 530},
        {"unfold frame 1 of 2: whole", "Unfolding", 1, 1, 1, 0, 510, 518, 530, 518},
    };
    for (const SpriteCase& k : cases) {
        SCOPED_TRACE(k.what);
        take([&](Canvas& c, World& w) {
            c.sprite(w.sprites().byName(k.sprite), k.frame, 500, 500, k.xscale, k.yscale, k.angle);
        });
        EXPECT_TRUE(near(pixel(k.redX, k.redY), kRed));
        EXPECT_TRUE(near(pixel(k.blueX, k.blueY), kBlue));
    }
}

TEST_F(Pictures, RecipesScaleAndFadeFrames) {
    take([](Canvas& c, World& w) {
        c.sprite(w.sprites().byName("Unfolding"), 0, 100, 100); // half height: y 100..110
        c.sprite(w.sprites().byName("Blinking"), 1, 200, 100);  // odd frame at 35 %
        c.sprite(w.sprites().byName("Blinking"), 2, 300, 100);  // even frame whole
        c.sprite(w.sprites().byName("Pulsing"), 2, 400, 100);   // the middle frame is 12 % bigger
        c.sprite(w.sprites().byName("Pulsing"), 0, 500, 100);
    });
    EXPECT_TRUE(near(pixel(110, 105), kRed));
    EXPECT_TRUE(near(pixel(110, 115), kBackground));
    const Color faded{static_cast<std::uint8_t>(255 * 0.35 + 10 * 0.65), static_cast<std::uint8_t>(20 * 0.65),
                      static_cast<std::uint8_t>(30 * 0.65)};
    EXPECT_TRUE(near(pixel(210, 110), faded, 6));
    EXPECT_TRUE(near(pixel(310, 110), kRed));
    EXPECT_TRUE(near(pixel(443, 110), kBlue));       // 40 * 1.12 = 44.8 wide
    EXPECT_TRUE(near(pixel(543, 110), kBackground)); // frame 0 is 40 wide
}

TEST_F(Pictures, FramesFromFilesWrapAndGeneratedSpritesDraw) {
    const SpriteId gen =
        sprites.addGenerated("Gen", 20, 20, {rectSvg(20, 20, filled(0, 0, 20, 20, "#ffff00"))});
    take([&](Canvas& c, World& w) {
        const SpriteId two = w.sprites().byName("Two");
        c.sprite(two, 0, 100, 300);
        c.sprite(two, 1.9, 200, 300);
        c.sprite(two, 2.5, 300, 300); // wraps to 0
        c.sprite(two, -1, 400, 300);  // wraps to 1
        c.sprite(gen, 0, 500, 300);
    });
    EXPECT_TRUE(near(pixel(100, 300), kGreen));
    EXPECT_TRUE(near(pixel(200, 300), kYellow));
    EXPECT_TRUE(near(pixel(300, 300), kGreen));
    EXPECT_TRUE(near(pixel(400, 300), kYellow));
    EXPECT_TRUE(near(pixel(510, 310), kYellow));

    // A generated sprite made anew under its name draws its new picture.
    sprites.addGenerated("Gen", 20, 20, {rectSvg(20, 20, filled(0, 0, 20, 20, "#0000ff"))});
    take([&](Canvas& c, World&) { c.sprite(gen, 0, 500, 300); });
    EXPECT_TRUE(near(pixel(510, 310), kBlue));
}

TEST_F(Pictures, MissingOrUnreadablePicturesDrawMagentaBoxes) {
    take([](Canvas& c, World& w) {
        c.sprite(w.sprites().byName("Ghost"), 0, 100, 600);
        c.sprite(w.sprites().byName("Broken"), 0, 300, 600, 2, 2);
        c.spriteStretched(w.sprites().byName("Ghost"), 0, 500, 600, 100, 50);
        c.sprite(9999, 0, 800, 600); // not a sprite at all
    });
    EXPECT_TRUE(near(pixel(115, 615), kMagenta));
    EXPECT_TRUE(near(pixel(355, 655), kMagenta));
    EXPECT_TRUE(near(pixel(590, 640), kMagenta));
    EXPECT_TRUE(near(pixel(800, 600), kMagenta));
    EXPECT_TRUE(near(pixel(135, 615), kBackground));
}

TEST_F(Pictures, TextRendersTurkishAndCyrillicAndIsMeasured) {
    sdl::SdlCanvas* measured = nullptr;
    double width = 0, height = 0, twoLines = 0;
    take([&](Canvas& c, World& w) {
        const FontId font = w.fonts().byName("Fnt_test");
        TextStyle style;
        style.color = colors::white;
        c.text(font, 100, 800, "Kışlağa dönüş", style);
        c.text(font, 100, 900, "Привет", style);
        style.halign = HAlign::Right;
        c.text(font, 1800, 800, "Sağ", style);
        width = c.textWidth(font, "Привет");
        height = c.textHeight(font, "Привет");
        twoLines = c.textHeight(font, "a\nb");
        measured = dynamic_cast<sdl::SdlCanvas*>(&c);
    });
    ASSERT_NE(measured, nullptr);
    EXPECT_GT(pixelsNot(kBackground, 100, 800, 500, 860), 300);
    EXPECT_GT(pixelsNot(kBackground, 100, 900, 300, 960), 200);
    EXPECT_GT(pixelsNot(kBackground, 1700, 800, 1800, 860), 100); // right-aligned: left of x 1800
    EXPECT_EQ(pixelsNot(kBackground, 1800, 800, 1900, 860), 0);
    EXPECT_GT(width, 100);
    EXPECT_LT(width, 200);
    EXPECT_NEAR(twoLines, 2 * height, 1e-9);
}

// A game text whose line break has blanks beside it, drawn centred: each line is centred on the
// point, whatever the blanks.
TEST_F(Pictures, EachLineOfACentredGameTextIsCentred) {
    take([](Canvas& c, World& w) {
        TextStyle style;
        style.color = colors::white;
        style.halign = HAlign::Center;
        c.text(w.fonts().byName("Fnt_test"), 960, 500, drawnText("HHHH # HH"), style);
    });
    // The inked columns of a band of rows: the centre of the first and last.
    const auto inkCentre = [&](int y1, int y2) {
        int left = 1920, right = -1;
        for (int x = 700; x < 1220; ++x)
            if (pixelsNot(kBackground, x, y1, x + 1, y2) > 0)
                left = std::min(left, x), right = std::max(right, x);
        EXPECT_LE(left, right) << "no ink in rows " << y1 << " to " << y2;
        return (left + right + 1) / 2.0;
    };
    EXPECT_NEAR(inkCentre(500, 546), 960, 2) << "the first line";
    EXPECT_NEAR(inkCentre(548, 594), 960, 2) << "the second line";
}

TEST_F(Pictures, RenderedTextIsCachedWithABound) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        sdl::SdlCanvas canvas(renderer, sprites, fonts, assets.path);
        TextStyle style;
        for (int frame = 0; frame < 3; ++frame) canvas.text(0, 10, 10, "Menu\nSettings", style);
        EXPECT_EQ(canvas.cachedTextCount(), 2u);
        for (int i = 0; i < 700; ++i) canvas.text(0, 10, 10, std::to_string(i), style);
        EXPECT_EQ(canvas.cachedTextCount(), sdl::SdlCanvas::kTextCacheLimit);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// ---- window space -------------------------------------------------------------------------------------

struct LetterboxCase {
    int windowW, windowH;
    double windowX, windowY, displayX, displayY;
};

TEST(SdlLetterbox, WindowPointsMapIntoTheDisplaySpace) {
    const LetterboxCase cases[] = {
        {1920, 1080, 960, 540, 960, 540},   // same size
        {1280, 720, 640, 360, 960, 540},    // the start window: two thirds
        {1280, 720, 0, 0, 0, 0},            //
        {1280, 720, 1280, 720, 1920, 1080}, //
        {1280, 1024, 0, 152, 0, 0},         // bars above and below: 720 high, from y 152
        {1280, 1024, 640, 100, 960, -78},   // on the top bar: outside the display
        {2560, 1080, 320, 0, 0, 0},         // bars left and right: from x 320
        {2560, 1080, 2240, 1080, 1920, 1080},
    };
    for (const LetterboxCase& k : cases) {
        double x = 0, y = 0;
        sdl::windowToDisplay(sdl::letterboxFor(k.windowW, k.windowH), k.windowX, k.windowY, x, y);
        EXPECT_NEAR(x, k.displayX, 1e-9)
            << k.windowW << "x" << k.windowH << " at " << k.windowX << "," << k.windowY;
        EXPECT_NEAR(y, k.displayY, 1e-9)
            << k.windowW << "x" << k.windowH << " at " << k.windowX << "," << k.windowY;
    }
    const SDL_Rect r = sdl::letterboxRect(1280, 1024);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 152);
    EXPECT_EQ(r.w, 1280);
    EXPECT_EQ(r.h, 720);
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

TEST(SdlTouch, AQuickTapIsSeenOnceAsAPressThenARelease) {
    sdl::TouchTracker t;
    // A finger tap arrives as touch events and as mouse events SDL makes up from them.
    t.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), 1280, 720);
    t.handle(mouseButton(true, 640, 360, SDL_TOUCH_MOUSEID), 1280, 720);
    t.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), 1280, 720);
    t.handle(mouseButton(false, 640, 360, SDL_TOUCH_MOUSEID), 1280, 720);
    EXPECT_TRUE(t.forTick().down); // the press, though the finger is already up
    EXPECT_NEAR(t.forTick().x, 960, 1e-4);
    EXPECT_NEAR(t.forTick().y, 540, 1e-4);
    t.tickDone();
    EXPECT_FALSE(t.forTick().down);
    t.tickDone();
    EXPECT_FALSE(t.forTick().down);

    // The mouse alone: its left button, in window pixels through the letterbox.
    t.handle(mouseButton(true, 0, 152), 1280, 1024);
    EXPECT_TRUE(t.forTick().down);
    EXPECT_NEAR(t.forTick().y, 0, 1e-9);
    t.tickDone();
    EXPECT_TRUE(t.forTick().down);
    t.handle(mouseButton(false, 1280, 872), 1280, 1024);
    EXPECT_FALSE(t.forTick().down);
    EXPECT_NEAR(t.forTick().x, 1920, 1e-9);
    EXPECT_NEAR(t.forTick().y, 1080, 1e-9);
}

TEST(SdlTouch, ASecondFingerIsTheSecondTouch) {
    sdl::TouchTracker t;
    t.handle(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), 1920, 1080);
    t.tickDone();
    t.handle(finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f), 1920, 1080);
    EXPECT_TRUE(t.forTick().down);
    EXPECT_TRUE(t.forTick().secondDown);
    EXPECT_NEAR(t.forTick().secondX, 1440, 1e-3);
    t.handle(finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f), 1920, 1080);
    EXPECT_NEAR(t.forTick().secondX, 1536, 1e-3);
    EXPECT_NEAR(t.forTick().x, 480, 1e-3); // the first touch stays where it was
    t.handle(finger(SDL_FINGERUP, 2, 0.8f, 0.5f), 1920, 1080);
    EXPECT_FALSE(t.forTick().secondDown);
    EXPECT_TRUE(t.forTick().down);
    // While a finger is the first touch, the real mouse does not move it.
    t.handle(mouseButton(true, 10, 10), 1920, 1080);
    EXPECT_NEAR(t.forTick().x, 480, 1e-3);
}

TEST(SdlTouch, BackKeyIsOneTickOnRelease) {
    sdl::TouchTracker t;
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        t.handle(key(SDL_KEYDOWN, code), 1280, 720);
        EXPECT_FALSE(t.forTick().backKey);
        t.handle(key(SDL_KEYUP, code), 1280, 720);
        EXPECT_TRUE(t.forTick().backKey);
        t.tickDone();
        EXPECT_FALSE(t.forTick().backKey);
    }
    t.handle(key(SDL_KEYUP, SDL_SCANCODE_SPACE), 1280, 720);
    EXPECT_FALSE(t.forTick().backKey);
}

// ---- device -------------------------------------------------------------------------------------------

TEST(SdlDevice, RegionComesFromTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"tr_TR.UTF-8", "TR"},
        {"en_US", "US"},
        {"ru_RU.KOI8-R", "RU"},
        {"sr_RS@latin", "RS"},
        {"de_de.utf8", "DE"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"fr", ""},
        {"es_419.UTF-8", ""},
    };
    for (const auto& [locale, region] : cases) EXPECT_EQ(sdl::regionOfLocale(locale), region) << locale;
}

// Sets environment variables for one test and puts the old values back.
struct Environment {
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> unset;
    void set(const std::string& name, const char* value) {
        if (const char* old = std::getenv(name.c_str()))
            saved.emplace_back(name, old);
        else
            unset.push_back(name);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~Environment() {
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : unset) unsetenv(name.c_str());
    }
};

TEST(SdlDevice, LocaleVariablesAreTakenInTheLibrarysOrder) {
    Environment env;
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", nullptr);
    EXPECT_EQ(sdl::regionFromEnvironment(), "");
    env.set("LANG", "tr_TR.UTF-8");
    EXPECT_EQ(sdl::regionFromEnvironment(), "TR");
    env.set("LC_MESSAGES", "ru_RU.UTF-8");
    EXPECT_EQ(sdl::regionFromEnvironment(), "RU");
    env.set("LC_ALL", "");
    EXPECT_EQ(sdl::regionFromEnvironment(), "RU"); // empty counts as unset
    env.set("LC_ALL", "C");
    EXPECT_EQ(sdl::regionFromEnvironment(), "");
    EXPECT_EQ(sdl::DesktopDevice("GB").region(), "GB"); // the command line wins
    EXPECT_EQ(sdl::DesktopDevice("").region(), "");
}

TEST(SdlDevice, NetworkCheckAndClockAnswer) {
    sdl::DesktopDevice device("");
    const bool up = device.networkUp();
    EXPECT_EQ(device.networkUp(), up);
    EXPECT_EQ(device.displayWidth(), 1920);
    EXPECT_EQ(device.displayHeight(), 1080);
    sdl::DesktopClock clock;
    EXPECT_GT(clock.nowUtcSeconds(), 1700000000);
    EXPECT_LE(std::abs(clock.localOffsetSeconds()), 14 * 3600);
}

// ---- stand-in services --------------------------------------------------------------------------------

TEST(SdlStandIns, ScoresKeepTheBestOfEachBoard) {
    TempDir dir;
    headless::DiskFileStore files(dir.path);
    std::vector<sdl::BoardScore> shown;
    sdl::LocalGamesService games(files, [&](const std::vector<sdl::BoardScore>& s) { shown = s; });
    games.postScore("Lider_Gorev_Dusman", 120);
    games.postScore("Lider_Sonsuz\tDalga", 7.5);
    games.postScore("Lider_Gorev_Dusman", 80); // lower: kept as it was
    games.postScore("Lider_Gorev_Dusman", 150);
    games.postScore("Lider_Bos", std::nan(""));
    EXPECT_EQ(dir.read("scores.txt"), "Lider_Gorev_Dusman\t150\nLider_Sonsuz Dalga\t7.50\n");
    games.showBoards();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].board, "Lider_Sonsuz Dalga");
    EXPECT_DOUBLE_EQ(shown[1].best, 7.5);
}

TEST(SdlStandIns, LoginAnswersWithThePlayerOnTheThirdPoll) {
    TempDir dir;
    headless::DiskFileStore files(dir.path);
    sdl::LocalGamesService games(files, nullptr);
    EXPECT_FALSE(games.loggedIn());
    EXPECT_TRUE(games.takeAnswers().empty());
    games.login();
    EXPECT_TRUE(games.loggedIn());
    EXPECT_TRUE(games.takeAnswers().empty());
    EXPECT_TRUE(games.takeAnswers().empty());
    const std::vector<AsyncAnswer> answers = games.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].source, "games");
    EXPECT_EQ(answers[0].field("id").str(), "player_info");
    EXPECT_EQ(answers[0].field("name").str(), "Komutan") << "no settings yet: the first language";
    EXPECT_FALSE(answers[0].field("playerid").str().empty());
    EXPECT_TRUE(games.takeAnswers().empty());
}

// The player is named in the language the settings file holds when the answer comes.
TEST(SdlStandIns, ThePlayerIsNamedInThePlayersLanguage) {
    EXPECT_EQ(std::string(headless::kGameSettingsFile), kSettingsFileName);
    const std::pair<const char*, const char*> cases[] = {
        {"[ayarlar]\nDil=1\n", "Komutan"},  {"[ayarlar]\nDil = 2\n", "Commander"},
        {"[ayarlar]\nDil=3\n", "Командир"}, {"[ayarlar]\nDil=7\n", "Komutan"},
        {"[Sistem]\nDil=2\n", "Komutan"},   {"\xff\xfe garbage", "Komutan"},
    };
    for (const auto& [settings, name] : cases) {
        SCOPED_TRACE(settings);
        TempDir dir;
        headless::DiskFileStore files(dir.path);
        sdl::LocalGamesService games(files, nullptr);
        games.login();
        dir.write(kSettingsFileName, settings);
        std::vector<AsyncAnswer> answers;
        for (int poll = 0; poll < 3; ++poll) answers = games.takeAnswers();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].field("name").str(), name);
    }
    TempDir dir;
    headless::DiskFileStore files(dir.path);
    dir.write(kSettingsFileName, "[ayarlar]\nDil=3\n");
    sdl::LocalGamesService named(files, nullptr, "Ayşe");
    named.login();
    named.takeAnswers(), named.takeAnswers();
    EXPECT_EQ(named.takeAnswers().at(0).field("name").str(), "Ayşe") << "a name given stays";
}

TEST(SdlStandIns, NotificationsAreOneSanitisedLineEach) {
    TempDir dir;
    headless::DiskFileStore files(dir.path);
    sdl::FileNotifications notifications(files);
    notifications.schedule(1798804800, "Korvane ", "Come back,\ncommander\t!", "gift");
    notifications.schedule(1798891200, "Second", "Text", "");
    EXPECT_EQ(dir.read("notifications.txt"),
              "1798804800\tKorvane \tCome back, commander !\tgift\n1798891200\tSecond\tText\t\n");
}

TEST(SdlStandIns, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/korvane", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"", false},
        {"https://a.com/ b", false},
        {"https://a.com/\nb", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(sdl::isWebAddress(url), ok) << url;
}

TEST(SdlStandIns, BannerIsRememberedWhileAdded) {
    sdl::StandInAds ads;
    ads.init("unit");
    ads.loadInterstitial();
    ads.showInterstitial();
    EXPECT_FALSE(ads.bannerShown);
    ads.addBanner("banner", 1, 900, 885);
    EXPECT_TRUE(ads.bannerShown);
    EXPECT_EQ(ads.bannerX, 900);
    EXPECT_EQ(ads.bannerY, 885);
    ads.removeBanner();
    EXPECT_FALSE(ads.bannerShown);
}

TEST(SdlStandIns, WrapBreaksAtMarksAndWidth) {
    const auto width = [](std::string_view s) { return 10.0 * static_cast<double>(s.size()); };
    EXPECT_EQ(headless::wrapText("one two three four", 90, width),
              (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_EQ(headless::wrapText("first#second\nthird", 1000, width),
              (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(headless::wrapText("abcdefghij k", 40, width),
              (std::vector<std::string>{"abcd", "efgh", "ij k"}));
    EXPECT_EQ(headless::wrapText("", 40, width), (std::vector<std::string>{""}));
}

TEST(SdlAudio, NoDeviceMeansSilence) {
    Environment env;
    env.set("SDL_AUDIODRIVER", "dummy");
    sdl::MixerAudio audio(KV_SOURCE_DIR);
    EXPECT_FALSE(audio.enabled());
    audio.play(14, 5, false);
    audio.play(12, 5, true);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.renderAheadInBackground();
}

TEST(SdlAudio, MusicIsRenderedIntoTheCacheAndReadBack) {
    Environment env;
    env.set("SDL_AUDIODRIVER", "disk"); // a real device that writes its sound to a file
    env.set("SDL_DISKAUDIOFILE", "/dev/null");
    TempDir cache;
    std::string recipes;
    ASSERT_TRUE(headless::readWholeFile(std::string(KV_SOURCE_DIR) + "/assets/sounds.txt", recipes));
    const SoundBook book = SoundBook::parse(recipes, "sounds.txt");
    std::vector<int> music;
    for (int n = 0; n <= 255; ++n)
        if (book.has(n) && book.isMusic(n)) music.push_back(n);
    ASSERT_GE(music.size(), 2u);
    const auto storedFiles = [&] {
        std::map<std::string, std::uintmax_t> files;
        std::error_code ec;
        for (fs::directory_iterator it(cache.path + "sounds", ec), end; !ec && it != end; it.increment(ec))
            files[it->path().string()] = it->file_size();
        return files;
    };
    {
        sdl::MixerAudio audio(KV_SOURCE_DIR, cache.path);
        if (!audio.enabled()) GTEST_SKIP() << "SDL's disk audio driver is not there";
        for (int n : music) audio.play(n, 5, true); // each track played, then the next in its place
    }
    const auto stored = storedFiles();
    ASSERT_EQ(stored.size(), music.size());
    // A damaged track is rendered and stored again when it is played.
    const std::string damaged = stored.begin()->first;
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "KVPCM001 cut short";
    {
        sdl::MixerAudio audio(KV_SOURCE_DIR, cache.path);
        for (int n : music) audio.play(n, 5, true);
    }
    EXPECT_EQ(storedFiles(), stored);
}

TEST(SdlAudio, TracksRenderedAheadAreStoredWholeAndPlayedFromTheStore) {
    Environment env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", "/dev/null");
    TempDir cache;
    std::string recipes;
    ASSERT_TRUE(headless::readWholeFile(std::string(KV_SOURCE_DIR) + "/assets/sounds.txt", recipes));
    const SoundBook book = SoundBook::parse(recipes, "sounds.txt");
    std::map<int, std::string> files; // track number: its file
    const auto findFiles = [&] {
        files.clear();
        std::error_code ec;
        for (fs::directory_iterator it(cache.path + "sounds", ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (it->path().extension() == ".pcm")
                files[std::atoi(name.substr(name.rfind('-') + 1).c_str())] = it->path().string();
        }
    };
    std::size_t tracks = 0;
    for (int n = 0; n <= 255; ++n) tracks += book.has(n) && book.isMusic(n);
    {
        sdl::MixerAudio audio(KV_SOURCE_DIR, cache.path);
        if (!audio.enabled()) GTEST_SKIP() << "SDL's disk audio driver is not there";
        audio.renderAheadInBackground();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (findFiles(); files.size() < tracks && std::chrono::steady_clock::now() < deadline; findFiles())
            SDL_Delay(50);
    }
    ASSERT_EQ(files.size(), tracks);
    std::map<int, fs::file_time_type> written;
    for (const auto& [number, path] : files) {
        SCOPED_TRACE(book.name(number));
        ASSERT_TRUE(book.isMusic(number));
        std::string bytes;
        ASSERT_TRUE(headless::readWholeFile(path, bytes));
        const std::vector<std::int16_t> samples = book.render(number).samples;
        ASSERT_GT(bytes.size(), samples.size() * 2);
        EXPECT_EQ(
            std::memcmp(bytes.data() + bytes.size() - samples.size() * 2, samples.data(), samples.size() * 2),
            0);
        written[number] = fs::last_write_time(path);
    }
    {
        sdl::MixerAudio audio(KV_SOURCE_DIR, cache.path);
        for (const auto& [number, path] : files) audio.play(number, 5, true);
    }
    for (const auto& [number, path] : files) EXPECT_EQ(fs::last_write_time(path), written[number]) << path;
}

// SDL's disk audio driver, a real device that writes what would be heard to a file of the test's.
struct DiskAudioOutput {
    Environment env;
    TempDir dir;
    std::string file = dir.path + "out.raw";
    DiskAudioOutput() {
        env.set("SDL_AUDIODRIVER", "disk");
        env.set("SDL_DISKAUDIOFILE", file.c_str());
    }
};

// The stereo samples the disk driver has written to `path` from byte `from` on (whole samples).
std::vector<std::int16_t> samplesWritten(const std::string& path, std::size_t from) {
    std::string raw;
    headless::readWholeFile(path, raw);
    std::vector<std::int16_t> samples(raw.size() > from ? (raw.size() - from) / 2 : 0);
    if (!samples.empty()) std::memcpy(samples.data(), raw.data() + from, samples.size() * 2);
    return samples;
}

// Waits (ten seconds at most) until the device has written `bytes` more after byte `from`, and
// says whether any of it sounds.
bool soundsAfter(const std::string& path, std::size_t from, std::size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::int16_t> written;
    while ((written = samplesWritten(path, from)).size() * 2 < bytes &&
           std::chrono::steady_clock::now() < deadline)
        SDL_Delay(20);
    written.resize(std::min(written.size(), bytes / 2));
    return std::any_of(written.begin(), written.end(), [](std::int16_t v) { return v != 0; });
}

TEST(SdlAudio, SoundsPlayThroughTheGamesMixerAtTheirLevel) {
    DiskAudioOutput disk;
    std::string recipes;
    ASSERT_TRUE(headless::readWholeFile(std::string(KV_SOURCE_DIR) + "/assets/sounds.txt", recipes));
    const SoundBook book = SoundBook::parse(recipes, "sounds.txt");
    const Pcm shot = book.render(21);
    {
        sdl::MixerAudio audio(KV_SOURCE_DIR);
        if (!audio.enabled()) GTEST_SKIP() << "SDL's disk audio driver is not there";
        audio.play(21, 5, false);
        SDL_Delay(400);
    }
    int peak = 0;
    for (std::int16_t v : samplesWritten(disk.file, 0)) peak = std::max(peak, std::abs(static_cast<int>(v)));
    int rendered = 0;
    for (std::int16_t v : shot.samples) rendered = std::max(rendered, std::abs(static_cast<int>(v)));
    // The shot plays at its recipe's level (give or take its pitch variation), not at full scale.
    EXPECT_NEAR(peak, rendered * book.mixing(21).level, rendered * 0.05);
}

// The game played through the desktop's audio: a battle left for the main menu while paused, and
// the loading tune of the next level is heard (a pause lasts only until the next stop of all sound).
TEST(SdlAudio, ABattleLeftWhilePausedLeavesTheNextLevelsSoundsAudible) {
    DiskAudioOutput disk;
    const std::string& out = disk.file;
    sdl::MixerAudio audio(KV_SOURCE_DIR);
    if (!audio.enabled()) GTEST_SKIP() << "SDL's disk audio driver is not there";
    test::HarnessOptions options = test::normalStart();
    options.start = false;
    test::Harness h(options);
    h.writeIni(kSettingsFileName, "ayarlar", "Muzik", "kapali"); // effects only: no track to render
    h.world().services().audio = &audio;
    h.start();
    ASSERT_NO_FATAL_FAILURE(test::enterTheFirstLevel(h));
    h.frames(30); // the fade into the battle is over
    ASSERT_TRUE(h.tapInstance("Obj_Button_Durdur"));
    constexpr std::size_t kBlocks = 4 * 1024 * 4; // four of the device's blocks of 1024 stereo frames
    const std::size_t paused = samplesWritten(out, 0).size() * 2 + kBlocks; // past what was on its way
    EXPECT_FALSE(soundsAfter(out, paused, kBlocks)) << "the level loader's tune is paused";

    h.platform.dialogs.queueAnswer(true);
    ASSERT_TRUE(h.tapInstance("Obj_Pausebutton_Anamenu"));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Profil, 300));
    h.frames(30); // the fade into the menu is over
    const std::size_t inTheMenu = samplesWritten(out, 0).size() * 2;
    ASSERT_NO_FATAL_FAILURE(test::tapTheFirstLevelsCard(h));
    ASSERT_TRUE(h.framesUntilRoom(room::Rm_Bolumyukleyici, 300));
    h.frames(2); // the loader stops all sound and asks for its tune, which plays on the next step
    EXPECT_TRUE(soundsAfter(out, inTheMenu, 16 * kBlocks)) << "the next level's loading tune is heard";
}

// ---- the picture store ------------------------------------------------------------------------------

TEST(SdlPictureStore, CacheDirectoryFollowsTheXdgRules) {
    Environment env;
    env.set("HOME", "/home/player");
    env.set("XDG_CACHE_HOME", "/var/cache/player");
    EXPECT_EQ(sdl::defaultCacheDir(), "/var/cache/player/korvane");
    env.set("XDG_CACHE_HOME", "relative/cache"); // not absolute: ignored
    EXPECT_EQ(sdl::defaultCacheDir(), "/home/player/.cache/korvane");
    env.set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(sdl::defaultCacheDir(), "/home/player/.cache/korvane");
    env.set("HOME", nullptr);
    EXPECT_EQ(sdl::defaultCacheDir(), "");
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Flat areas (runs), a gradient (no two neighbours alike) and soft edges, as the game's art has.
struct StoredPicture : ::testing::Test {
    Environment env;
    TempDir home;
    std::string svgPath, storeDir;
    static constexpr int kW = 120, kH = 70;
    void SetUp() override {
        env.set("XDG_CACHE_HOME", (home.path + "cache").c_str());
        storeDir = sdl::defaultCacheDir() + "/pictures";
        home.write("art/mixed.svg",
                   rectSvg(kW, kH,
                           "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#102030\"/>"
                           "<stop offset=\"1\" stop-color=\"#f0e0d0\"/></linearGradient></defs>" +
                               filled(0, 0, 60, 70, "#33aa55") + filled(60, 0, 60, 35, "url(#g)") +
                               "<circle cx=\"90\" cy=\"52\" r=\"14\" fill=\"#ff0000\" opacity=\"0.5\"/>"));
        svgPath = home.path + "art/mixed.svg";
    }
    std::string svg() const { return home.read("art/mixed.svg"); }
    // A backdrop: a gradient across the whole width (its rows are long literals) over flat bands.
    std::string backdrop() {
        home.write("art/backdrop.svg",
                   rectSvg(1920, 1080,
                           "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#000000\"/>"
                           "<stop offset=\"1\" stop-color=\"#4080ff\"/></linearGradient></defs>" +
                               filled(0, 0, 1920, 1080, "#203040") + filled(0, 300, 1920, 500, "url(#g)") +
                               "<circle cx=\"960\" cy=\"540\" r=\"300\" fill=\"#ffcc00\" opacity=\"0.6\"/>"));
        return home.path + "art/backdrop.svg";
    }
    // The picture rasterized here, in the format the canvas draws in.
    SurfacePtr direct() const { return direct(svgPath, kW, kH); }
    static SurfacePtr direct(const std::string& path, int w, int h) {
        SurfacePtr raw(sdl::rasterizeSvgFile(path, w, h), SDL_FreeSurface);
        return {raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                SDL_FreeSurface};
    }
    // A start of the game: a new cache over the same store.
    SurfacePtr taken() const {
        sdl::PictureCache cache({}, 0, storeDir);
        return {cache.take(svgPath, kW, kH), SDL_FreeSurface};
    }
};

TEST_F(StoredPicture, ALaterStartReadsTheSamePixelsBack) {
    const SurfacePtr want = direct();
    ASSERT_TRUE(want);
    EXPECT_TRUE(samePixels(taken().get(), want.get())); // rasterized and stored
    const sdl::PixelStore store(storeDir);
    const std::string entry = store.entryPath(svg(), kW, kH);
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_LT(fs::file_size(entry), static_cast<std::uintmax_t>(kW * kH * 4)); // packed
    EXPECT_TRUE(samePixels(SurfacePtr(store.load(svg(), kW, kH), SDL_FreeSurface).get(), want.get()));
    EXPECT_TRUE(samePixels(taken().get(), want.get())); // read back
    // What a later start draws is what the store holds: an entry planted under this key is used.
    SurfacePtr planted(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, want->format->format), SDL_FreeSurface);
    SDL_FillRect(planted.get(), nullptr, 0xff00ff00u);
    store.save(svg(), kW, kH, planted.get());
    EXPECT_TRUE(samePixels(taken().get(), planted.get()));

    // A picture stored as SDL_image makes it comes back in the canvas's format, the same pixels.
    const std::string other = svg() + "<!-- another entry -->";
    store.save(other, kW, kH, SurfacePtr(sdl::rasterizeSvgFile(svgPath, kW, kH), SDL_FreeSurface).get());
    EXPECT_TRUE(samePixels(SurfacePtr(store.load(other, kW, kH), SDL_FreeSurface).get(), want.get()));
    // Another size or other SVG bytes are other entries.
    EXPECT_NE(store.entryPath(svg(), kW, kH + 1), entry);
    EXPECT_NE(store.entryPath(svg() + " ", kW, kH), entry);
    EXPECT_EQ(store.load(svg() + " ", kW, kH), nullptr);
    // Pictures made from SVG text (the map pictures) go through the store as well.
    sdl::PictureCache cache({}, 0, storeDir);
    const std::string made = rectSvg(30, 30, filled(0, 0, 30, 30, "#abcdef"));
    SurfacePtr generated(cache.takeGenerated(made, 30, 30), SDL_FreeSurface);
    EXPECT_TRUE(samePixels(SurfacePtr(store.load(made, 30, 30), SDL_FreeSurface).get(), generated.get()));
}

// A backdrop's runs are written to its entry and read from it a piece at a time: what comes back,
// on this start and the next, is the whole rasterization's pixels; an entry cut short anywhere (a
// start that ended while writing, a full disk) is made again.
TEST_F(StoredPicture, ABackdropIsStoredInPiecesAndReadBackTheSame) {
    const std::string path = backdrop();
    const SurfacePtr want = direct(path, 1920, 1080);
    ASSERT_TRUE(want);
    sdl::PictureCache cache({}, 0, storeDir);
    EXPECT_TRUE(samePixels(SurfacePtr(cache.take(path, 1920, 1080), SDL_FreeSurface).get(), want.get()));
    const std::string svg = home.read("art/backdrop.svg");
    const sdl::PixelStore store(storeDir);
    const std::string entry = store.entryPath(svg, 1920, 1080);
    const std::string good = home.read(entry.substr(home.path.size()));
    EXPECT_GT(good.size(), 56u + 4 * 16384 * 3); // several pieces of the reader
    EXPECT_LT(good.size(), 1920u * 1080 * 4 / 4);
    EXPECT_TRUE(samePixels(SurfacePtr(store.load(svg, 1920, 1080), SDL_FreeSurface).get(), want.get()));
    for (const std::size_t cut : {good.size() - 4, std::size_t{56 + 4 * 16384}, good.size() / 2}) {
        SCOPED_TRACE(cut);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << good.substr(0, cut);
        EXPECT_EQ(store.load(svg, 1920, 1080), nullptr);
        EXPECT_TRUE(samePixels(SurfacePtr(cache.take(path, 1920, 1080), SDL_FreeSurface).get(), want.get()));
        EXPECT_EQ(home.read(entry.substr(home.path.size())), good);
    }
}

// The filler of a first start stores the small pictures and leaves a backdrop (a quarter of the
// display or more) to the room that first draws it, which stores it then.
TEST_F(StoredPicture, TheBackgroundFillerLeavesBackdropsToTheRoomThatDrawsThem) {
    const std::string path = backdrop();
    const std::string big = home.read("art/backdrop.svg");
    const sdl::PixelStore store(storeDir);
    {
        sdl::PictureCache cache({}, 0, storeDir);
        cache.fillStoreInBackground({{path, 1920, 1080}, {svgPath, kW, kH}}); // in this order
        for (int i = 0; i < 2000 && !store.has(svg(), kW, kH); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(store.has(svg(), kW, kH));
    }
    EXPECT_FALSE(store.has(big, 1920, 1080));
    const SurfacePtr want = direct(path, 1920, 1080);
    sdl::PictureCache cache({}, 0, storeDir);
    EXPECT_TRUE(samePixels(SurfacePtr(cache.take(path, 1920, 1080), SDL_FreeSurface).get(), want.get()));
    EXPECT_TRUE(store.has(big, 1920, 1080));
}

TEST_F(StoredPicture, TheStoreKeepsToItsLimitDroppingTheLeastUsed) {
    const auto picture = [](int i) { return rectSvg(40, 40, filled(0, 0, 40, i + 1, "#123456")); };
    SurfacePtr made(sdl::rasterizeSvg(picture(0), 40, 40), SDL_FreeSurface);
    sdl::PixelStore probe(storeDir);
    probe.save(picture(0), 40, 40, made.get());
    const std::uintmax_t entry = fs::file_size(probe.entryPath(picture(0), 40, 40));
    fs::remove_all(storeDir);

    const sdl::PixelStore store(storeDir, 4 * entry + entry / 2); // room for four entries
    const auto age = [&](int i, int minutes) {
        fs::last_write_time(store.entryPath(picture(i), 40, 40),
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
    };
    for (int i = 0; i < 4; ++i) {
        SurfacePtr s(sdl::rasterizeSvg(picture(i), 40, 40), SDL_FreeSurface);
        store.save(picture(i), 40, 40, s.get());
        age(i, 10 - i); // 0 is the oldest
    }
    SurfacePtr(store.load(picture(0), 40, 40), SDL_FreeSurface); // reading 0 makes it the newest
    SurfacePtr fifth(sdl::rasterizeSvg(picture(4), 40, 40), SDL_FreeSurface);
    store.save(picture(4), 40, 40, fifth.get()); // five entries: down to three
    const std::vector<bool> kept = {true, false, false, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store.has(picture(i), 40, 40), kept[i]) << "entry " << i;
}

TEST_F(StoredPicture, ADamagedEntryIsMadeAgain) {
    const SurfacePtr want = direct();
    const sdl::PixelStore store(storeDir);
    taken();
    const std::string entry = store.entryPath(svg(), kW, kH);
    const std::string good = home.read(entry.substr(home.path.size()));
    ASSERT_GT(good.size(), 100u);
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 9)},
        {"header only", good.substr(0, 56)},
        {"a pixel changed", good.substr(0, good.size() - 5) + "\x7f" + good.substr(good.size() - 4)},
        {"a run made longer", good.substr(0, 60) + "\xff\xff" + good.substr(62)},
        {"longer", good + "extra"},
        {"another magic", "KVPIXEL9" + good.substr(8)},
        {"not an entry", "<svg>no pixels here</svg>"},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(store.load(svg(), kW, kH), nullptr);
        EXPECT_TRUE(samePixels(taken().get(), want.get()));
        EXPECT_EQ(home.read(entry.substr(home.path.size())), good); // stored again
    }
    // A store that cannot be written (a file stands where its directory would be) only misses.
    fs::remove_all(storeDir);
    home.write("cache/korvane/pictures", "a file");
    EXPECT_TRUE(samePixels(taken().get(), want.get()));
    EXPECT_EQ(store.load(svg(), kW, kH), nullptr);
}

// ---- the window (SDL's offscreen driver) -----------------------------------------------------------------

struct Window : ::testing::Test, Tables {
    Environment env;
    TempDir data;
    std::unique_ptr<sdl::DesktopPlatform> platform;
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) env.set("SDL_VIDEODRIVER", "offscreen");
        env.set("SDL_AUDIODRIVER", "dummy");
        // The software renderer drawing straight into the window: the same on every machine, and
        // no GPU driver is loaded (the sanitizer build would count its allocations as leaks).
        env.set("SDL_RENDER_DRIVER", "software");
        env.set("SDL_FRAMEBUFFER_ACCELERATION", "0");
        sdl::DesktopOptions options;
        options.dataDir = data.path;
        options.assetsDir = KV_SOURCE_DIR;
        options.region = "TR";
        platform = std::make_unique<sdl::DesktopPlatform>(options);
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // A click at a display point of the 1280 x 720 window the platform starts with.
    static void click(double displayX, double displayY) {
        const int x = static_cast<int>(displayX * 2 / 3), y = static_cast<int>(displayY * 2 / 3);
        push(mouseButton(true, x, y));
        push(mouseButton(false, x, y));
    }
    static void keyPress(SDL_Scancode code) {
        push(key(SDL_KEYDOWN, code));
        push(key(SDL_KEYUP, code));
    }
};

TEST_F(Window, DialogsReturnThePlayersAnswer) {
    Dialogs& dialogs = *platform->services().dialogs;
    keyPress(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(dialogs.question("Exit?"));
    keyPress(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(dialogs.question("Exit?"));
    click(960 + 190, 706); // No
    EXPECT_FALSE(dialogs.question("Exit?"));
    click(960 - 190, 706); // Yes
    EXPECT_TRUE(dialogs.question("Exit?"));
    // A release whose press came before the dialog does not answer it.
    push(key(SDL_KEYUP, SDL_SCANCODE_RETURN));
    keyPress(SDL_SCANCODE_AC_BACK);
    EXPECT_FALSE(dialogs.question("Exit?"));
    click(960, 706); // OK
    dialogs.message("No Internet connection found.#Please check your connection and try again.");
    push(mouseButton(true, 10, 10));
    push(mouseButton(false, 10, 10));
    platform->services().games->showBoards(); // any tap closes the view
}

// The video starts with an empty compose table, but programs the game starts (the browser) must
// see the player's own setting: none stays none, a chosen file stays chosen.
TEST_F(Window, StartingTheVideoLeavesTheComposeSettingAsItWas) {
    for (const char* chosen : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        platform.reset();
        env.set("XCOMPOSEFILE", chosen);
        sdl::DesktopOptions options;
        options.dataDir = data.path;
        options.assetsDir = KV_SOURCE_DIR;
        platform = std::make_unique<sdl::DesktopPlatform>(options);
        const char* now = std::getenv("XCOMPOSEFILE");
        if (chosen)
            EXPECT_STREQ(now, chosen);
        else
            EXPECT_EQ(now, nullptr);
    }
}

struct Ender : Instance {
    static inline int steps = 0, draws = 0;
    void step() override {
        if (++steps == 8) world().endGame();
    }
    void draw() override { ++draws; }
};

TEST_F(Window, LoopRunsTicksUntilTheGameEnds) {
    kinds.add<Ender>("Ender");
    RoomDef room;
    room.number = 0;
    room.placed.push_back({kinds.byName("Ender"), 0, 0});
    rooms.add(room);
    World world(refs(), platform->services());
    world.start(0);
    Ender::steps = Ender::draws = 0;
    platform->services().ads->addBanner("unit", 1, 900, 885);
    EXPECT_EQ(platform->run(world), 0);
    EXPECT_EQ(Ender::steps, 8);
    EXPECT_GE(Ender::draws, 2);
    EXPECT_LE(Ender::draws, 8);
    EXPECT_TRUE(world.ended());
}

// The software renderer draws the frame straight into a window it fills; a dialog still stands
// over that frame, dimmed.
TEST_F(Window, ADialogStandsOverTheDimmedLastFrame) {
    kinds.add<Ender>("Ender");
    RoomDef room;
    room.number = 0;
    room.color = Color{200, 100, 50};
    room.placed.push_back({kinds.byName("Ender"), 0, 0});
    rooms.add(room);
    World world(refs(), platform->services());
    world.start(0);
    Ender::steps = 0;
    platform->run(world);
    keyPress(SDL_SCANCODE_RETURN);
    platform->services().dialogs->message("Saved.");
    SDL_Renderer* renderer = nullptr;
    for (Uint32 id = 1; id < 1000 && !renderer; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(w);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    Uint32 corner = 0;
    const SDL_Rect at{5, 5, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &corner, 4), 0);
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 80, 3);
    EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xFF), 40, 3);
    EXPECT_NEAR(static_cast<int>(corner & 0xFF), 20, 3);
}

} // namespace
} // namespace kv
