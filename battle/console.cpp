// The battle's console line `Obj_Konsol_Oyun`. A message starts at height 850 of the view with full
// opacity and moves up 2.5 px a frame while its opacity falls by 0.01: invisible from its 100th
// frame, it stops after its 121st (above 550) and rests there until the next message. The settings
// switch "Oyun_konsol" decides whether it is drawn; the mailbox and the motion run either way.
#include "battle/console.h"
#include "battle/register.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"

namespace kv {

namespace {

constexpr LineMotion kMotion{.rise = 2.5, .fade = 0.01, .height = 300};
// The band a message may take, around its line, and the dark plate behind it that keeps it
// readable over any ground.
constexpr double kLineHalfWidth = 700, kLineHalfHeight = 36;
constexpr BoxedText kOnPlate{.padding = 8, .plateAlpha = 0.7};

Color colourOf(const Obj_Konsol_Oyun& console, ConsoleColour colour) {
    switch (colour) {
    case ConsoleColour::Green:
        return console.renk_yesil;
    case ConsoleColour::Turquoise:
        return console.renk_turkuaz;
    case ConsoleColour::Red:
        break;
    }
    return console.renk_kirmizi;
}

} // namespace

void registerConsole(Game& game) {
    game.kinds().add<Obj_Konsol_Oyun>("Obj_Konsol_Oyun");
}

void sendToConsole(World& world, const std::string& text, ConsoleColour colour) {
    world.each<Obj_Konsol_Oyun>([&](Obj_Konsol_Oyun& console) {
        console.put(text, colourOf(console, colour));
        noteMessage(world, console);
    });
}

Obj_Konsol_Oyun::Obj_Konsol_Oyun() : MessageLine(kMotion) {}

void Obj_Konsol_Oyun::create() {
    clear(colors::black);
    {
        SettingsFile settings(world());
        g()[gl::ayarlar_oyun_konsol] = settings.switchOn(save::Oyun_konsol, "acik") ? 1 : 0;
        settings.close();
    }
    renk_kirmizi = colors::consoleRed;
    renk_yesil = colors::consoleGreen;
    renk_turkuaz = colors::consoleTurquoise;
    metin_x = 960;
    metin_ydef = 850;
    metin_y = metin_ydef;

    font_ = world().fonts().find("Fnt_Oyun_Konsol");
    switchOn_ = &g().ref(gl::ayarlar_oyun_konsol);
    // A new battle: the line of the last one is gone.
    if (world().owner) gameOf(world()).console = ConsoleLine{};
}

void Obj_Konsol_Oyun::drawGui() {
    if (switchOn_->num() != 1) return;
    const TextBox band{metin_x - kLineHalfWidth, metin_y - kLineHalfHeight, metin_x + kLineHalfWidth,
                       metin_y + kLineHalfHeight};
    drawMessage(font_, band, kOnPlate);
}

} // namespace kv
