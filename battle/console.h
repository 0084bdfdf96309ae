// The battle's console line `Obj_Konsol_Oyun`, a message line of the screens (core/message_line.h):
// one short message near the bottom of the view that rises and fades out; a new message replaces
// the current one at once. Every battle message goes through sendToConsole.
#pragma once
#include "core/message_line.h"
#include "engine/world.h"
#include <string>

namespace kv {

class Game;
void registerConsole(Game& game);

enum class ConsoleColour { Red, Green, Turquoise };

// What a sender does: the console's colour of that name, the text, and `yenigirdi` = 1 on the
// console of the room (nothing happens without one). The last sender of a frame wins.
void sendToConsole(World& world, const std::string& text, ConsoleColour colour);

class Obj_Konsol_Oyun : public MessageLine {
  public:
    Obj_Konsol_Oyun();

    // The three colours senders choose from.
    Color renk_kirmizi = colors::consoleRed;
    Color renk_yesil = colors::consoleGreen;
    Color renk_turkuaz = colors::consoleTurquoise;

    // The line as drawn, in the view.
    double metin_x = 960, metin_ydef = 850, metin_y = 850;

    void create() override;
    void drawGui() override;

  protected:
    double& lineY() override { return metin_y; }
    double startY() const override { return metin_ydef; }

  private:
    FontId font_ = -1;
    const Value* switchOn_ = nullptr; // `ayarlar_oyun_konsol`
};

} // namespace kv
