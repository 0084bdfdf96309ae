// The rising message line. The new message and the motion run in the same step, so a message is
// first drawn one rise above its start, one fade below full opacity.
#include "core/message_line.h"
#include "core/game.h"
#include "core/strings.h"

namespace kv {

namespace {

// Below half a step of an 8-bit alpha nothing shows: a fade that should end at 0 lands a rounding
// error away from it.
constexpr double kInvisible = 0.5 / 255;

} // namespace

void MessageLine::put(const std::string& text, std::optional<Color> colour) {
    if (colour) renk = *colour;
    metin = text;
    yenigirdi = 1;
}

void noteMessage(World& world, const MessageLine& line) {
    if (world.owner) gameOf(world).console = ConsoleLine{line.metin, line.renk};
}

void MessageLine::clear(Color colour) {
    metin.clear();
    shown_.clear();
    renk = colour;
    yenigirdi = 0;
    dalpha = 1;
    yukselis = 0;
}

void MessageLine::step() {
    double& height = lineY();
    if (yenigirdi == 1) {
        height = startY();
        dalpha = 1;
        yenigirdi = 0;
        yukselis = 1;
        shown_ = drawnText(metin);
    }
    if (yukselis == 1) {
        height -= motion_.rise;
        dalpha -= motion_.fade;
        if (height < startY() - motion_.height) yukselis = 0;
    }
}

void MessageLine::drawMessage(FontId font, const TextBox& band, const BoxedText& look) {
    if (shown_.empty() || dalpha < kInvisible) return;
    TextStyle style;
    style.color = renk;
    style.alpha = dalpha;
    canvas().textInBox(font, band, shown_, style, look);
}

} // namespace kv
