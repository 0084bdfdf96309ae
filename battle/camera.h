// The battle camera `Obj_Kamera`, one in every battle room. When the room starts it creates the
// battle HUD, chooses the battle's music track and starts the network check. During the battle it
// pans the view with a one-finger drag, clamped to the room, unless a control holds the finger
// (`pinchengel`), and (re)starts the music when `surec_muzikcal` asks for it. While the last check
// found no connection it shows a waiting overlay; the battle goes on meanwhile.
#pragma once
#include "battle/hud.h"
#include "core/strings.h"
#include "core/view_drag.h"
#include "engine/world.h"
#include <memory>

namespace kv {

class Obj_Kamera : public Instance {
  public:
    explicit Obj_Kamera(std::shared_ptr<const HudTable> hud) : hud_(std::move(hud)) {}

    ViewDrag drag;     // `drag_x`, `drag_y` are drag.drag_x, drag.drag_y
    int m = 1;         // the battle's music track, 1 to 3
    int aguyarisi = 0; // 1 while the last network check found no connection
    Texts texts;

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override {}
    void drawGui() override;

  private:
    void createHud();
    void startMusicWhenAsked();
    void checkNetwork();

    std::shared_ptr<const HudTable> hud_; // the pieces it creates, in their order
};

} // namespace kv
