// The battle items' icons. See items.h.
#include "battle/items.h"
#include "battle/console.h"
#include "battle/pickups.h"
#include "battle/register.h"
#include "battle/units.h"
#include "core/game.h"
#include "core/globals_names.h"

namespace kv {

namespace {

// The level loader sets each flag to 1 or 0 before the battle, according to whether the player
// owned the item.
struct Item {
    GlobalName flag;
    const char* icon; // the icon's kind
};

// In slot order: an ignition key in use always takes the first slot.
constexpr Item kItems[] = {{gl::esya_kontak, "Obj_Esya_Kontak"},
                           {gl::esya_miknatis, "Obj_Miknatis"},
                           {gl::esya_sanscekici, "Obj_Sanscekici"},
                           {gl::esya_celikyelek, "Obj_Esya_Celikyelek"},
                           {gl::esya_yakitbidonu, "Obj_Esya_Yakitbidonu"}};

// The slots' places in the view, slot 1 first.
constexpr double kSlotX[] = {1320, 1220, 1120, 1020, 920};
constexpr double kSlotY = 64;

constexpr double kKeyBox = 80; // the ignition key's press box
constexpr int kMagnetWait = 50, kMagnetRest = 30;

} // namespace

void registerItems(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Ozelesyalar>("Obj_Ozelesyalar");
    kinds.add<Obj_Esya_Kontak>("Obj_Esya_Kontak");
    kinds.add<Obj_Miknatis>("Obj_Miknatis");
    kinds.add<ItemIcon>("Obj_Sanscekici", "Sr_sanscekici_oyun");
    kinds.add<ItemIcon>("Obj_Esya_Celikyelek", "Sr_celikyelek_oyun");
    kinds.add<ItemIcon>("Obj_Esya_Yakitbidonu", "Sr_yakitbidonu_oyun");
}

// ---- the slots ----

void Obj_Ozelesyalar::create() {
    World& w = world();
    std::size_t slot = 0;
    // `slot` advances only for an item in use, so the icons close up: with just the key and the
    // steel vest in use, the key stands at 1320 and the vest at 1220. A sixth item would need a
    // sixth place in `kSlotX`.
    for (const Item& item : kItems) {
        if (g().num(item.flag) != 1) continue;
        // The view's corner is added because instances are created at map places; `fixWhereMade`
        // in the icon then ties it to the view.
        w.create(w.kinds().byName(item.icon), w.view().x + kSlotX[slot], w.view().y + kSlotY);
        ++slot;
    }
}

// ---- icons ----

void ItemIcon::create() {
    fixWhereMade();
    sprite_index = sprite(picture_);
}

void ItemIcon::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y, image_xscale, image_yscale,
                    image_angle, image_blend, image_alpha);
}

// ---- the ignition key ----

void Obj_Esya_Kontak::create() {
    ItemIcon::create();
    texts.load(world());
    tiklanma = 0;
    setBoxMask(kKeyBox, kKeyBox);
}

void Obj_Esya_Kontak::step() {
    if (press.step(*this)) switchEngines();
}

void Obj_Esya_Kontak::globalRelease() {
    g()[gl::pinchengel] = 0;
}

// Gives all units the same state instead of flipping each one, so a unit that was already off
// stays off at the first tap. Units made after a tap are not touched by it.
void Obj_Esya_Kontak::switchEngines() {
    const int motor = tiklanma == 0 ? 0 : 1;
    world().each<Unit>([&](Unit& unit) { unit.motor = motor; });
    if (motor == 0)
        sendToConsole(world(), texts.draw("oyun_konsol_tummotorkapatildi"), ConsoleColour::Red);
    else
        sendToConsole(world(), texts.draw("oyun_konsol_tummotoracildi"), ConsoleColour::Turquoise);
    tiklanma = 1 - tiklanma;
}

// ---- the magnet ----

void Obj_Miknatis::create() {
    ItemIcon::create();
    image_speed = 0;
    kontrolet = 1;
    cekim = 0;
}

void Obj_Miknatis::step() {
    // `cekim` is only cleared in this class; raising it is left to the code outside.
    if (kontrolet != 1 || cekim != 1) return;
    // Leaves `cekim` at 1, so the kill is remembered until a frame on which loot exists.
    if (!world().exists<Obj_Altin_25>() && !world().exists<Obj_Metal_2>()) return;
    alarms[0] = kMagnetWait;
    kontrolet = 0;
    // Cleared when the wait starts, not when it ends, so a kill during the wait or the rest counts
    // for the next pull. That one can start its own wait 80 frames after this one at the earliest.
    cekim = 0;
}

void Obj_Miknatis::alarm(int n) {
    if (n == 0) {
        // The loot is looked up afresh, so pieces dropped during the wait are pulled too. If the
        // coins are gone by now, `altintoplaniyor` is left alone.
        if (world().exists<Obj_Altin_25>()) {
            world().each<Obj_Altin_25>([](Obj_Altin_25& coin) { coin.toplaniyor = 1; });
            g()[gl::altintoplaniyor] = 1;
        }
        world().each<Obj_Metal_2>([](Obj_Metal_2& piece) { piece.toplaniyor = 1; });
        // The icon animates only during the rest; alarm 1 stops it on its first frame and arms the
        // magnet again.
        image_speed = 1;
        alarms[1] = kMagnetRest;
    } else if (n == 1) {
        image_speed = 0;
        image_index = 0;
        kontrolet = 1;
    }
}

} // namespace kv
