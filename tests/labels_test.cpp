// Labels: every text the game writes on a plate, button or panel fits its box in Turkish, English
// and Russian. The screens are drawn through the recording canvas, which measures texts with the
// desktop's own font faces (checked here against SDL_ttf), and each text drawn into a box must stay
// inside it; a text that would have to shrink below the smallest readable size runs over and fails.
#include "core/game.h"
#include "core/rooms.h"
#include "core/strings.h"
#include "platform/headless/recording_canvas.h"
#include "platform/sdl/sdl_canvas.h"
#include "selection/level_table.h"
#include "tests/harness.h"
#include "tests/screenshot.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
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
void expectEveryTextInItsBox(const headless::RecordingCanvas& canvas, const std::string& screen) {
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
    EXPECT_GT(texts, 0) << screen << " showed no text";
}

// A game started normally in the given language, drawing into the recording canvas.
struct LabelGame {
    explicit LabelGame(int language) : h(test::normalStart()) {
        h.frames(1);
        h.globals()["mevcutdil"] = language;
        h.setDrawing(true);
    }
    void enter(int room) {
        h.world().gotoRoom(room);
        h.frames(2); // the change happens at the end of the first
        ASSERT_EQ(h.room(), room);
    }
    test::Harness h;
};

struct Screen {
    const char* name;
    std::function<void(LabelGame&)> show; // ends with the frame to check drawn
};

const Screen kScreens[] = {
    {"the card rooms",
     [](LabelGame& game) {
         for (int mission = 0; mission < kMissionCount; ++mission) {
             game.enter(room::gorev(mission));
             expectEveryTextInItsBox(game.h.canvas, "the cards of mission " + std::to_string(mission));
         }
     }},
    {"the level loader",
     [](LabelGame& game) {
         // The longest caption the level table can make.
         game.h.globals()["gidilengorev"] = 3;
         game.h.globals()["gidilenbolum"] = 32;
         game.enter(room::Rm_Bolumyukleyici);
     }},
};

TEST(Labels, EveryLabelOfEveryScreenFitsItsBoxInEveryLanguage) {
    for (int language : kLanguages)
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(languageName(language)) + ": " + screen.name);
            LabelGame game(language);
            ASSERT_TRUE(game.h.canvas.measuresFace(game.h.game.fonts().byName("Fnt_system")))
                << "the font faces of the desktop are needed to measure";
            screen.show(game);
            expectEveryTextInItsBox(game.h.canvas, screen.name);
        }
}

} // namespace
} // namespace kv
