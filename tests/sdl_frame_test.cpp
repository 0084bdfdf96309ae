// The desktop canvas's short cuts on SDL's software renderer (pictures drawn span by span or row by
// row into the target's pixels, copies at the drawn size and opacity, frames turned ahead, shapes
// from masks at their drawn size, gathered geometry, the skipped clear) draw what SDL draws without
// them, in the same order; and the pieces they are made of.
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/picture_spans.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/turned_frames.h"
#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;
using sdl::PictureSpan;
using sdl::pictureSpans;

constexpr Color kGround{40, 90, 30};

// "Mixed" is 256 x 128: a solid red square on the left, a half-clear green disc on the right, clear
// corners and soft edges. "Solid" is a 1920 x 1080 blue picture with no clear pixel.
const char* const kMixedSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"128\" viewBox=\"0 0 256 128\">"
    "<rect x=\"0\" y=\"0\" width=\"128\" height=\"128\" fill=\"#ff0000\"/>"
    "<circle cx=\"192\" cy=\"64\" r=\"50\" fill=\"#00ff00\" fill-opacity=\"0.5\"/></svg>";
const char* const kSolidSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\" viewBox=\"0 0 1920 1080\">"
    "<rect x=\"0\" y=\"0\" width=\"1920\" height=\"1080\" fill=\"#0000ff\"/></svg>";

struct Frame : ::testing::Test {
    std::string dir;
    SpriteTable sprites;
    FontTable fonts;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        char name[] = "/tmp/kv_frame_test_XXXXXX";
        dir = std::string(mkdtemp(name)) + "/";
        fs::create_directories(dir + "assets/sprites");
        std::ofstream(dir + "assets/sprites/mixed.svg") << kMixedSvg;
        std::ofstream(dir + "assets/sprites/solid.svg") << kSolidSvg;
        sprites.parse("Mixed frames=1 size=256x128 origin=128,64 mask=none svg=mixed\n"
                      "Solid frames=1 size=1920x1080 origin=0,0 mask=none svg=solid\n",
                      "test sprites");
        fonts.parse("Fnt_test DejaVuSans 40\n", "test fonts");
        target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The second frame the canvas draws (a look held from the first is drawn from a copy), as ARGB
    // pixels; drawn into the target's pixels by the canvas itself (as into the window), or only
    // through the renderer.
    std::vector<Uint32> drawn(const std::function<void(Canvas&)>& paint, Color clear = kGround,
                              bool intoPixels = true) {
        {
            sdl::SdlCanvas canvas(renderer, sprites, fonts, dir);
            if (intoPixels) canvas.drawInto(target);
            for (int frame = 0; frame < 2; ++frame) {
                canvas.beginFrame(clear);
                paint(canvas);
                canvas.endFrame();
            }
            SDL_RenderFlush(renderer);
        }
        return pixels();
    }
    // The same picture drawn by SDL itself: centred at (x, y), turned `angle` degrees
    // counter-clockwise, scaled by `scale`, smoothed, blended over the ground.
    std::vector<Uint32> bySdl(double x, double y, double scale, double angle, bool mirrored = false,
                              double alpha = 1) {
        SDL_SetRenderDrawColor(renderer, kGround.r, kGround.g, kGround.b, 255);
        SDL_RenderClear(renderer);
        SDL_Surface* picture = sdl::rasterizeSvgFile(dir + "assets/sprites/mixed.svg", 256, 128);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(argb);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(alpha * 255)));
        const SDL_FRect dst{static_cast<float>(x - 128 * scale), static_cast<float>(y - 64 * scale),
                            static_cast<float>(256 * scale), static_cast<float>(128 * scale)};
        const SDL_FPoint centre{static_cast<float>(128 * scale), static_cast<float>(64 * scale)};
        SDL_RenderCopyExF(renderer, t, nullptr, &dst, -angle, &centre,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(t);
        return pixels();
    }
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(1920 * 1080);
        for (int y = 0; y < 1080; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y) * 1920],
                        static_cast<const Uint8*>(target->pixels) + y * target->pitch, 1920 * 4);
        return out;
    }
};

Color colourAt(const std::vector<Uint32>& p, int x, int y) {
    const Uint32 v = p[static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x)];
    return Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                 static_cast<std::uint8_t>(v)};
}

int channelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8)
        gap = std::max(
            gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

struct Difference {
    int largest = 0; // largest channel gap
    int clearly = 0; // pixels more than 40 apart
};

Difference compare(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int gap = channelGap(a[i], b[i]);
        d.largest = std::max(d.largest, gap);
        d.clearly += gap > 40;
    }
    return d;
}

struct DrawCase {
    const char* what;
    double x, y, scale, angle;
    bool mirrored;
    int largest;    // most a channel may differ anywhere
    int edgePixels; // pixels that may differ clearly (the edges of a turned frame)
    double alpha = 1;
};

TEST_F(Frame, PicturesLookAsSdlDrawsThem) {
    const DrawCase cases[] = {
        {"as drawn", 700.4, 400.7, 1, 0, false, 2, 0},
        {"partly off the display", -20.3, 30.2, 1, 0, false, 2, 0},
        {"scaled down, from a copy at the drawn size", 900, 500, 0.75, 0, false, 2, 0},
        {"turned on a step of the turned frames", 1200, 600, 1, 36, false, 255, 300},
        {"turned between two steps", 1200, 600, 1, 37, false, 255, 1000},
        {"mirrored and turned", 600, 700, 1, 90, true, 255, 400},
        {"mirrored and scaled up, from a mirrored copy", 500, 300, 1.1, 0, true, 2, 0},
        {"see-through, from a copy at its opacity", 700.4, 400.7, 1, 0, false, 2, 0, 0.5},
        {"scaled down and see-through", 900, 500, 0.75, 0, false, 2, 0, 0.3},
    };
    for (const DrawCase& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<Uint32> ours = drawn([&](Canvas& c) {
            c.sprite(sprites.find("Mixed"), 0, k.x, k.y, (k.mirrored ? -1 : 1) * k.scale, k.scale, k.angle,
                     colors::white, k.alpha);
        });
        const Difference d = compare(ours, bySdl(k.x, k.y, k.scale, k.angle, k.mirrored, k.alpha));
        EXPECT_LE(d.largest, k.largest);
        EXPECT_LE(d.clearly, k.edgePixels);
    }
}

// Everything the canvas draws into the pixels itself, beside what the renderer draws: the same
// pixels, into an ARGB target (screenshots) and an XRGB one (the window).
TEST_F(Frame, PicturesDrawnIntoThePixelsAreTheRenderersToTheBit) {
    const auto scene = [&](Canvas& c) {
        const SpriteId mixed = sprites.find("Mixed");
        c.sprite(mixed, 0, 300.6, 200.2);                                 // straight, solid and soft rows
        c.sprite(mixed, 0, -40.5, 500.5);                                 // cut by the display's edge
        c.sprite(mixed, 0, 700, 300, 0.8, 0.8);                           // from a copy at the drawn size
        c.sprite(mixed, 0, 1100, 300, 1, 1, 36);                          // turned ahead
        c.sprite(mixed, 0, 1500, 300, 0.9, 0.9, 110, colors::white, 0.6); // turned, scaled, see-through
        c.sprite(mixed, 0, 1700, 800, 1, 1, 20, Color{255, 128, 0});      // turned and tinted
        c.fillRect(100, 700, 900, 1000, Color{20, 20, 160}, Color{160, 20, 20}, Color{20, 160, 20},
                   Color{200, 200, 200}, 1);
        const Shape shapes[] = {Shape::Disk, Shape::Flare, Shape::Spark, Shape::Smoke, Shape::Star};
        for (int i = 0; i < 40; ++i) {
            const Shape shape = shapes[i % 5];
            const double size = 0.15 + 0.07 * i, angle = i % 3 == 0 ? 0 : 17.0 * i;
            const Color tint{static_cast<std::uint8_t>(60 + 5 * i), static_cast<std::uint8_t>(250 - 4 * i),
                             90};
            c.setBlend(i % 4 == 1 ? Blend::Additive : Blend::Normal);
            c.shape(shape, 120 + 42 * i, 720 + 6 * (i % 9), size, size, angle,
                    i % 6 == 0 ? colors::white : tint, i % 5 == 0 ? 1 : 0.25 + 0.018 * i);
        }
        c.setBlend(Blend::Normal);
        c.shape(Shape::Disk, 1919, 5, 2, 2, 0, Color{250, 250, 0}, 0.7); // scaled over a corner
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, format);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        const std::vector<Uint32> ours = drawn(scene, kGround, true), sdls = drawn(scene, kGround, false);
        std::size_t differing = 0;
        const Uint32 compared = format == SDL_PIXELFORMAT_RGB888 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        for (std::size_t i = 0; i < ours.size(); ++i) differing += ((ours[i] ^ sdls[i]) & compared) != 0;
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(Frame, GatheredGeometryKeepsWhatStandsInFront) {
    const std::vector<Uint32> p = drawn([&](Canvas& c) {
        const SpriteId mixed = sprites.find("Mixed");
        c.fillRect(100, 100, 300, 200, Color{255, 255, 0});        // under the picture drawn next
        c.sprite(mixed, 0, 228, 164);                              // its red square covers 100..228
        c.fillRect(200, 150, 260, 180, Color{255, 255, 255});      // over the picture
        c.fillRect(1000, 100, 1100, 200, Color{0, 255, 255});      // beside the next picture...
        c.sprite(mixed, 0, 1500, 164);                             // ...which may go ahead of it
        c.fillRect(1050, 150, 1150, 250, Color{255, 0, 255}, 0.5); // over the first rectangle
        c.circle(1600, 700, 40, Color{0, 0, 0}, Color{0, 0, 0}, 1, false);
        c.sprite(mixed, 0, 1700, 700); // its red square covers x >= 1572
    });
    EXPECT_TRUE(colourAt(p, 150, 150) == (Color{255, 0, 0}));     // the picture over the rectangle
    EXPECT_TRUE(colourAt(p, 240, 105) == (Color{255, 255, 0}));   // under its clear part
    EXPECT_TRUE(colourAt(p, 210, 160) == (Color{255, 255, 255})); // the rectangle drawn after it
    EXPECT_TRUE(colourAt(p, 1020, 120) == (Color{0, 255, 255}));
    const Color over = colourAt(p, 1080, 180); // half magenta over cyan
    EXPECT_NEAR(over.r, 128, 3);
    EXPECT_NEAR(over.g, 128, 3);
    EXPECT_NEAR(over.b, 255, 3);
    EXPECT_TRUE(colourAt(p, 1450, 164) == (Color{255, 0, 0}));
    EXPECT_TRUE(colourAt(p, 1600, 700) == (Color{255, 0, 0})); // the circle is under the picture
    EXPECT_TRUE(colourAt(p, 1565, 700) == (Color{0, 0, 0}));   // and shows beside it
    EXPECT_TRUE(colourAt(p, 800, 800) == kGround);             // the clear where nothing is drawn
}

TEST_F(Frame, AFullScreenOpaquePictureNeedsNoClearButAPartialOneDoes) {
    const Color red{255, 0, 0};
    std::vector<Uint32> p = drawn([&](Canvas& c) { c.sprite(sprites.find("Solid"), 0, 0, 0); }, red);
    EXPECT_EQ(compare(p, std::vector<Uint32>(p.size(), 0xFF0000FFu)).largest, 0);
    p = drawn([&](Canvas& c) { c.sprite(sprites.find("Solid"), 0, 0, 0, 0.5, 0.5); }, red);
    EXPECT_TRUE(colourAt(p, 100, 100) == (Color{0, 0, 255}));
    EXPECT_TRUE(colourAt(p, 1500, 900) == red);
}

struct SpanCase {
    const char* what;
    int width, height;
    std::vector<PictureSpan> expected; // for a picture solid left of x = 64, clear right of it
};

TEST(PictureSpans, SolidPartsAreCopiedClearPartsLeftOutAndSmallPicturesKeptWhole) {
    const SpanCase cases[] = {
        {"two rows of cells", 128, 64, {{{0, 0, 64, 32}, false}, {{0, 32, 64, 32}, false}}},
        {"a last row and column cut short",
         100,
         70,
         {{{0, 0, 64, 32}, false}, {{0, 32, 64, 32}, false}, {{0, 64, 64, 6}, false}}},
        {"too small to cut", 60, 60, {}},
    };
    for (const SpanCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Uint32> pixels(static_cast<std::size_t>(k.width * k.height), 0);
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < std::min(64, k.width); ++x)
                pixels[static_cast<std::size_t>(y * k.width + x)] = 0xFFFF0000u;
        const std::vector<PictureSpan> spans = pictureSpans(pixels.data(), k.width, k.height, k.width);
        ASSERT_EQ(spans.size(), k.expected.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].rect.x, k.expected[i].rect.x);
            EXPECT_EQ(spans[i].rect.y, k.expected[i].rect.y);
            EXPECT_EQ(spans[i].rect.w, k.expected[i].rect.w);
            EXPECT_EQ(spans[i].rect.h, k.expected[i].rect.h);
            EXPECT_EQ(spans[i].blend, k.expected[i].blend);
        }
    }
    // A picture soft all over is drawn whole.
    std::vector<Uint32> soft(128 * 128, 0x80FF0000u);
    EXPECT_TRUE(pictureSpans(soft.data(), 128, 128, 128).empty());
}

TEST(TurnedFrames, AnglesSnapToTheStepAndTheCacheStaysInItsBudget) {
    for (const auto& [degrees, step] : std::vector<std::pair<double, int>>{
             {0, 0}, {0.9, 0}, {1.1, 1}, {359.2, 0}, {-2, 179}, {90, 45}, {720 + 4, 2}})
        EXPECT_EQ(sdl::TurnedFrames::stepOf(degrees), step) << degrees;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFFFFFFFFu);
    {
        const std::size_t budget = 64 * 1024;
        sdl::TurnedFrames frames(renderer, budget);
        for (int step = 0; step < sdl::TurnedFrames::kSteps; ++step) {
            const sdl::TurnedFrames::Frame* f = frames.get(picture, picture, step, SDL_FLIP_NONE, 20, 20);
            ASSERT_NE(f, nullptr);
            EXPECT_LE(frames.bytes(), budget);
        }
        const sdl::TurnedFrames::Frame* quarter = frames.get(picture, picture, 45, SDL_FLIP_NONE, 20, 20);
        EXPECT_EQ(quarter->width, 40); // a quarter turn keeps the square's box
        EXPECT_DOUBLE_EQ(quarter->pivotX, 20);
        const sdl::TurnedFrames::Frame* eighth = frames.get(picture, picture, 23, SDL_FLIP_NONE, 20, 20);
        EXPECT_NEAR(eighth->width, 40 * std::sqrt(2.0), 2); // 46 degrees: the diagonal's box
        // A frame made at a drawn size and opacity: half the size, half the opacity.
        const sdl::TurnedFrames::Frame* small =
            frames.get(picture, picture, 45, SDL_FLIP_NONE, 20, 20, 0.5, 128);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->width, 20);
        EXPECT_DOUBLE_EQ(small->pivotX, 10);
        EXPECT_NE(small, frames.get(picture, picture, 45, SDL_FLIP_NONE, 20, 20));
        frames.forget(picture);
        EXPECT_EQ(frames.bytes(), 0u);
    }
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace kv
