// The room-change fader `Obj_odakontrol`: darkens the screen, changes the room, clears the
// overlay in the new room and replaces itself; guards the network while it fades.
#pragma once
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerFaderKind(Game& game);
// Without a network connection: shows the message of `key` (texts loaded into `texts` now, in the
// current language) and changes straight to the loader room. False when the network is up.
bool backToLoaderWithoutNetwork(World& world, Texts& texts, std::string_view key);
// A caller's request: `gec` = 1 and `istenilenoda` = room on the fader, as any caller would. A
// request for the first-run room is ignored (the loader alone enters it, directly).
void requestRoom(World& world, int room);
// Whether a fade out of the current room is under way: asked for, and the room not yet changed.
bool leavingRoom(World& world);

// Exactly one lives from the first frame of the run on; it is persistent, and so is the fresh
// instance that replaces it at the end of every fade.
class Obj_odakontrol : public Instance {
  public:
    int gec = 0;                    // 1 while a fade runs
    Value istenilenoda = Value(""); // the room asked for; read when the room changes
    double hiz = 0.085;             // opacity step per frame
    double alpha = 0;               // the overlay's opacity
    int asama1 = 0, asama2 = 0;     // darkening and clearing phases
    int asama1tamam = 0;            // 1 once the room change has been asked for
    Texts texts;                    // loaded only for the lost-connection message

    void create() override;
    void step() override;
    void drawGui() override;

  private:
    void darken();
    void clear();
    void guardNetwork();
};

} // namespace kv
