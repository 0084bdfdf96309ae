// The rising message line of the screens: the battle's console line `Obj_Konsol_Oyun`, the
// workshop's `Obj_Konsol_Atolye` and the market's `Obj_Konsol_Market` are kinds of this one piece.
// A sender puts a message into the line's mailbox: its colour `renk` (the market's senders leave
// it as it is), its text `metin` and `yenigirdi` = 1, on every line of the kind. The line takes the
// message in its own step: back at its start height at full opacity, it then rises and fades a
// little every frame and stops once it stands more than its rise above the start, invisible by
// then. A new message replaces the one shown at once; the last sender of a frame wins.
#pragma once
#include "engine/world.h"
#include <optional>
#include <string>

namespace kv {

// How a line moves: pixels up and opacity off a frame, and how far above its start it stops.
struct LineMotion {
    double rise;
    double fade;
    double height;
};

class MessageLine : public Instance {
  public:
    // The mailbox, written by senders.
    std::string metin;
    Color renk = colors::black;
    int yenigirdi = 0;

    double dalpha = 1; // the text's opacity
    int yukselis = 0;  // 1 while the line rises

    // A sender's writes: the colour when one is given, the text, and the new-message flag.
    void put(const std::string& text, std::optional<Color> colour = std::nullopt);
    void step() override;

  protected:
    explicit MessageLine(LineMotion motion) : motion_(motion) {}
    // The state at creation: no message, full opacity, at rest, in the given colour.
    void clear(Color colour);
    // The height the line stands at now, and the one every message begins at.
    virtual double& lineY() = 0;
    virtual double startY() const = 0;
    // The message as the game writes it (its line breaks made) in the box, in `renk` at `dalpha`;
    // nothing when there is none or it has faded out.
    void drawMessage(FontId font, const TextBox& band, const BoxedText& look = {});

  private:
    LineMotion motion_;
    std::string shown_; // `metin` with the game's line breaks, made when a message comes in
};

// Keeps the message for the tests and the scripted driver's dump (Game::console).
void noteMessage(World& world, const MessageLine& line);

// What a sender does, on every active line of the class.
template <class Line>
void putMessage(World& world, const std::string& text, std::optional<Color> colour = std::nullopt) {
    world.each<Line>([&](Line& line) {
        line.put(text, colour);
        noteMessage(world, line);
    });
}

} // namespace kv
