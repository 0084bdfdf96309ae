// The pieces the workshop `Rm_Atolye` and the market `Rm_Market` are built on: their message lines
// `Obj_Konsol_Atolye` and `Obj_Konsol_Market` (kinds of the screens' rising message line) and the
// market's drag camera `Obj_Kamera_Market` (the screens' view drag). The screens' success burst is
// core's burstSuccess, and their refresh is the runtime's re-creation (World::recreate).
#pragma once
#include "core/message_line.h"
#include "core/view_drag.h"
#include "engine/world.h"

namespace kv {

// A message line at a room height: every message begins at the line's height when it was made
// (`defy`), rises 3 px and fades by 0.02 a frame (invisible after 50 frames) and rests once it is
// more than 500 above `defy` (after 167 frames).
class RoomMessageLine : public MessageLine {
  public:
    double defy = 0; // where every message begins

    void create() override;

  protected:
    explicit RoomMessageLine(Color startColour);
    double& lineY() override { return y; }
    double startY() const override { return defy; }
    // The message centred across the band around x, from `top` down.
    void drawAt(double x, double top);

  private:
    Color startColour_;
    FontId font_ = -1;
};

// `Obj_Konsol_Atolye`: black until its senders (the upgrade buttons) give it their colour; its text
// hangs centred below the line's position.
class Obj_Konsol_Atolye : public RoomMessageLine {
  public:
    Obj_Konsol_Atolye();
    void draw() override;
};

// `Obj_Konsol_Market`: always dark grey (its senders give no colour), centred on the line's
// position, and it keeps its place on the screen sideways while the view scrolls: it is drawn at
// the view's left edge plus its start x, at its room height.
class Obj_Konsol_Market : public RoomMessageLine {
  public:
    Obj_Konsol_Market();
    void draw() override;
};

// `Obj_Kamera_Market`: the view follows the finger from any press in the room, on a control or not,
// within the room's edges; the room's first background stays still sideways.
class Obj_Kamera_Market : public Instance {
  public:
    ViewDrag drag; // `drag_x`, `drag_y` are drag.drag_x, drag.drag_y

    void create() override;
    void step() override;
    bool draws() const override { return false; }
};

} // namespace kv
