// Deployment: the four unit pads `Obj_Cpad_1` .. `Obj_Cpad_4` on the pad panel, the placement
// system `Obj_Sistem_Konuslandirma` (it makes the unit a pad asks for and tests, every frame, the
// ground under the piece being placed against the forbidden kinds) and the trash can
// `Obj_Copkovasi`, over which a release cancels a placement.
#pragma once
#include "battle/hud.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerDeployment(Game& game);

// A unit pad: pressed while the gold is enough, it starts a placement of its unit kind.
class UnitPad : public HudPiece {
  public:
    using HudPiece::HudPiece;
    double fiyat = 0;
    Kind birim;
    int alinabilir = 0;
    double opacity = 1;

    void create() override;
    void step() override;
    void globalPress() override;
    void draw() override {}
    void drawGui() override;
};

// Placed in every battle room.
class Obj_Sistem_Konuslandirma : public Instance {
  public:
    Kind istenilenbirim;       // the unit kind to make for the placement; set by the pad
    InstanceRef yenikule;      // the unit made for the current placement
    int yersec = 0;            // 1 once that unit exists
    InstanceRef kontrolbirimi; // the piece whose ground is tested, written every frame by it
    int yasakbolgekontrol = 0; // 1: test `kontrolbirimi` this frame

    void create() override;
    void step() override;
    bool draws() const override { return false; }
};

// The trash can: active exactly while a unit or a power is being placed.
class Obj_Copkovasi : public HudPiece {
  public:
    using HudPiece::HudPiece;
    void create() override;
    void step() override;
    void draw() override {}
    void drawGui() override;
};

} // namespace kv
