// The room-change fader `Obj_odakontrol`. A fade is 12 darkening steps in the old room (the room
// changes after the 12th) and 12 clearing steps in the new one, after which the fader replaces
// itself with a fresh, idle instance. On every step of a fade it checks the network; a lost
// connection shows a message and sends the game straight back to the loader room.
#include "core/fader.h"
#include "core/game.h"
#include "core/rooms.h"

namespace kv {

namespace {

constexpr double kOverlayDepth = -1e9;
constexpr double kDarkEnough = 0.9;
// The opacity goes down in steps of 0.085 that do not add up exactly; what is left after the
// last one is rounding, not overlay.
constexpr double kClearEnough = 1e-9;

} // namespace

void registerFaderKind(Game& game) {
    game.kinds().add<Obj_odakontrol>("Obj_odakontrol");
}

void requestRoom(World& world, int room) {
    // Entering the first-run room seeds the save files again; only the loader goes there.
    if (room == room::SRm_ilkgiris) return;
    world.each<Obj_odakontrol>([&](Obj_odakontrol& f) {
        f.gec = 1;
        f.istenilenoda = room;
    });
}

bool leavingRoom(World& world) {
    const Obj_odakontrol* fader = world.firstLive<Obj_odakontrol>();
    return fader && fader->gec == 1 && fader->asama1tamam == 0;
}

void Obj_odakontrol::create() {
    persistent = true;
    depth = kOverlayDepth; // its overlay covers every other picture, the HUD included
}

void Obj_odakontrol::step() {
    if (gec != 1) return;
    asama1 = asama1tamam == 0 ? 1 : 0;
    asama2 = asama1tamam == 0 ? 0 : 1;
    if (asama1 == 1) darken();
    if (asama2 == 1) clear();
    guardNetwork();
}

void Obj_odakontrol::darken() {
    if (alpha < kDarkEnough) {
        alpha += hiz;
        return;
    }
    asama1tamam = 1;
    world().gotoRoom(istenilenoda.integer());
}

void Obj_odakontrol::clear() {
    if (alpha > kClearEnough) {
        alpha -= hiz;
        return;
    }
    destroy();
    world().create<Obj_odakontrol>(x, y);
}

bool backToLoaderWithoutNetwork(World& world, Texts& texts, std::string_view key) {
    Device* device = world.services().device;
    if (!device || device->networkUp()) return false;
    texts.load(world);
    if (Dialogs* dialogs = world.services().dialogs) dialogs->message(texts.draw(key));
    world.gotoRoom(room::SRm_Loading);
    return true;
}

void Obj_odakontrol::guardNetwork() {
    backToLoaderWithoutNetwork(world(), texts, "yukleyici_agkaybedildi");
}

void Obj_odakontrol::drawGui() {
    if (gec != 1) return;
    const double a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    canvas().fillRect(x - 200, y - 200, x + 2920, y + 2080, colors::black, a);
}

} // namespace kv
