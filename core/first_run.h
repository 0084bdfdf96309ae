// The first run: `Obj_ilkgiris` in `SRm_ilkgiris` chooses the language by the device's region,
// seeds every missing key of both save files, schedules the welcome notification and goes on to
// the training camp. Every start until the training camp is finished is a first run again.
#pragma once
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;

class Obj_ilkgiris : public Instance {
  public:
    void create() override;
    bool draws() const override { return false; }

    Texts texts; // its `dil` and the texts, loaded with `Dil`
};

void registerFirstRunKind(Game& game);

} // namespace kv
