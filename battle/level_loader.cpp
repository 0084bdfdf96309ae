// The level loader room `Rm_Bolumyukleyici` (room 10) and its three kinds. The loader's create
// handler does the whole hand-over from the level card to the battle: it stops the menu's sound and
// asks for the loading tune, copies the four battle switches of the settings file into globals,
// spends one battle of each item the player owns (raising the item's flag for this battle), and
// asks for an interstitial to be loaded. Its step counts frames and from the 100th on asks the
// fader for the map room; the fader takes the first request and ignores the repeats.
#include "battle/level_loader.h"
#include "battle/register.h"
#include "core/ads.h"
#include "core/battle_switches.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include <algorithm>

namespace kv {

namespace {

constexpr int kStepsBeforeMap = 100;

// Room layout (1920 x 1080).
constexpr double kTitleX = 960, kTitleY = 420;
constexpr double kCaptionX = 960, kCaptionY = 560;
constexpr double kLoaderX = 960, kLoaderY = 760;

struct BattleItem {
    ProgressKey key; // battles left, in the progress file's number form
    GlobalName flag;
    bool magnet = false; // taking it also starts the magnet's gold count afresh
};
// In the order they are taken.
constexpr BattleItem kItems[] = {
    {save::Ngm, gl::esya_miknatis, true}, {save::Nch, gl::esya_sanscekici},   {save::Ltk, gl::esya_kontak},
    {save::Mshir, gl::esya_celikyelek},   {save::Bidy, gl::esya_yakitbidonu},
};

// Writes a text on the dark face of the instance's plate.
void drawLabel(Instance& self, const std::string& text) {
    TextStyle style;
    style.color = colors::label;
    const TextBox box = spriteTextRoom(self.world().sprites().info(self.sprite_index), self.x, self.y);
    self.canvas().textInBox(self.world().fonts().find("Fnt_menu_baslik"), box, text, style,
                            BoxedText{.padding = 6});
}

RoomDef levelLoaderRoom(Game& game) {
    RoomDef room = pictureRoom(room::Rm_Bolumyukleyici, "Sr_bolumyukleyici_arkaplan");
    KindTable& kinds = game.kinds();
    room.placed.push_back(Placement{kinds.of<Obj_Baslik_bolumyukleyici>(), kTitleX, kTitleY});
    room.placed.push_back(Placement{kinds.of<Obj_Gost_bolumyukleyici>(), kCaptionX, kCaptionY});
    room.placed.push_back(Placement{kinds.of<Obj_Nukleyici>(), kLoaderX, kLoaderY});
    return room;
}

} // namespace

void registerLevelLoader(Game& game) {
    game.kinds().add<Obj_Baslik_bolumyukleyici>("Obj_Baslik_bolumyukleyici");
    game.kinds().add<Obj_Gost_bolumyukleyici>("Obj_Gost_bolumyukleyici");
    game.kinds().add<Obj_Nukleyici>("Obj_Nukleyici");
}

void registerLevelLoaderRoom(Game& game) {
    game.rooms().add(levelLoaderRoom(game));
}

// ---- title and caption ----

void Obj_Baslik_bolumyukleyici::create() {
    sprite_index = sprite("Sr_bolumyukleyici_baslik");
    texts.load(world());
}

void Obj_Baslik_bolumyukleyici::draw() {
    Instance::draw();
    drawLabel(*this, texts.draw("bolumyukleyici_yukleniyor"));
}

void Obj_Gost_bolumyukleyici::create() {
    sprite_index = sprite("Sr_bolumyukleyici_gost");
    texts.load(world());
}

std::string Obj_Gost_bolumyukleyici::caption() const {
    return texts.draw("bolumyukleyici_gorev") + ": " + g().get(gl::gidilengorev).str() + " " +
           texts.draw("bolumyukleyici_bolum") + ": " + g().get(gl::gidilenbolum).str();
}

void Obj_Gost_bolumyukleyici::draw() {
    Instance::draw();
    drawLabel(*this, caption());
}

// ---- the loader ----

void Obj_Nukleyici::create() {
    sprite_index = sprite("Sr_nukleyici");
    image_speed = 1;
    yuklemeyuzdesi = 0;
    startLoadingSound();
    readBattleSwitches();
    takeItems();
    reklamkontrol(world(), "gecisyukle");
}

void Obj_Nukleyici::startLoadingSound() {
    if (Audio* audio = services().audio) audio->stopAll();
    requestSound(world(), snd::Ses_Yukleme);
}

void Obj_Nukleyici::readBattleSwitches() {
    kv::readBattleSwitches(world());
}

// An item taken here is spent whatever becomes of the battle. Every owned item gives up one battle
// in the same replacement of the progress file, so a game killed here spends all or none.
void Obj_Nukleyici::takeItems() {
    ProgressFile progress(world());
    for (const auto& item : kItems) {
        const double left = progress.number(item.key, 0);
        const bool owned = left > 0;
        g()[item.flag] = owned ? 1 : 0;
        if (!owned) continue;
        progress.setNumber(item.key, std::max(0.0, left - 1)); // a damaged 0.5 is spent to 0
        if (item.magnet) g()[gl::manyetikaltin] = 0;
    }
    progress.close();
}

void Obj_Nukleyici::step() {
    ++yuklemeyuzdesi;
    if (yuklemeyuzdesi >= kStepsBeforeMap) requestRoom(world(), g().get(gl::istenilenharita).integer());
}

} // namespace kv
