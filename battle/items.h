// The five battle items as the battle shows them: the icon slots `Obj_Ozelesyalar`, the ignition
// key `Obj_Esya_Kontak` (a tap switches every unit's engine), the magnet `Obj_Miknatis` (it pulls
// the loot in after a kill) and the three icons that only show that their item is in use
// (`Obj_Sanscekici`, `Obj_Esya_Celikyelek`, `Obj_Esya_Yakitbidonu`). The icons are screen-fixed and
// drawn on the GUI layer.
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"

namespace kv {

class Game;
void registerItems(Game& game);

// Makes the icon of each item in use, in the item order (ignition key, magnet, lucky charm, steel
// vest, fuel canister), at the first free of five slots along the top of the view.
class Obj_Ozelesyalar : public Instance {
  public:
    void create() override;
    bool draws() const override { return false; }
};

// An item's icon: it keeps its place in the view where its slot put it and shows its picture.
class ItemIcon : public Instance {
  public:
    explicit ItemIcon(const char* picture) : picture_(picture) {}
    void create() override;
    void draw() override {}
    void drawGui() override;

  private:
    const char* picture_;
};

// The ignition key: a tap on its 80 x 80 box switches every unit's engine off, the next tap on.
class Obj_Esya_Kontak : public ItemIcon {
  public:
    Obj_Esya_Kontak() : ItemIcon("Sr_kontak_oyun") {}
    int tiklanma = 0; // 0: the next tap switches the engines off; 1: on
    PressButton press;

    void create() override;
    void step() override;
    void globalRelease() override;

  private:
    void switchEngines();
    Texts texts;
};

// The magnet: armed, it waits 50 frames from the first frame after a kill on which loot lies on the
// map, then pulls every coin and metal piece in, and is armed again 30 frames later.
class Obj_Miknatis : public ItemIcon {
  public:
    Obj_Miknatis() : ItemIcon("Sr_Miknatis_oyun") {}
    int kontrolet = 1; // armed
    int cekim = 0;     // a kill has happened since the last pull

    void create() override;
    void step() override;
    void alarm(int n) override;
};

} // namespace kv
