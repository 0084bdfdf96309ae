// The sound controller `Obj_Seskontrol`: plays each requested sound number once its switch
// ("Muzik" for the four music numbers, "Ses" for the effects) is on, and keeps the switches in
// the globals `ayarlar_muzik` and `ayarlar_ses`.
#include "core/sound.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"

namespace kv {

namespace {

constexpr int kPriority = 5;
constexpr int kUnhandled = 11;
constexpr int kLastNumber = 23;

} // namespace

bool isMusicNumber(int number) {
    return number == 7 || number == 12 || number == 18 || number == 23;
}

bool isEffectNumber(int number) {
    return number >= 0 && number <= kLastNumber && number != kUnhandled && !isMusicNumber(number);
}

void registerSoundKind(Game& game) {
    game.kinds().add<Obj_Seskontrol>("Obj_Seskontrol");
}

void requestSound(World& world, int number) {
    world.each<Obj_Seskontrol>([&](Obj_Seskontrol& s) {
        s.ver = 1;
        s.istek = number;
    });
}

void rereadSoundSwitches(World& world) {
    world.each<Obj_Seskontrol>([](Obj_Seskontrol& s) { s.ayaroku = 1; });
}

void Obj_Seskontrol::create() {
    persistent = true;
    readSwitches();
    ver = 0;
    ayaroku = 0;
}

void Obj_Seskontrol::step() {
    if (ver == 1) playPending();
    // After the play check, so a request that waited for its switch plays on the next step.
    if (ayaroku == 1) {
        readSwitches();
        ayaroku = 0;
    }
}

void Obj_Seskontrol::playPending() {
    Audio* audio = services().audio;
    if (g().num(gl::ayarlar_ses) == 1 && isEffectNumber(istek)) {
        if (audio) audio->play(istek, kPriority, false);
        ver = 0;
    } else if (g().num(gl::ayarlar_muzik) == 1 && isMusicNumber(istek)) {
        if (audio) audio->play(istek, kPriority, true);
        ver = 0;
    }
}

void Obj_Seskontrol::readSwitches() {
    SettingsFile settings(world());
    g()[gl::ayarlar_muzik] = settings.switchOn(save::Muzik, "acik") ? 1 : 0;
    g()[gl::ayarlar_ses] = settings.switchOn(save::Ses, "acik") ? 1 : 0;
    settings.close();
}

} // namespace kv
