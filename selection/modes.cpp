// The modes room and its two kinds. See modes.h.
//
// Sections: the endless maps and the run; the panel; the play button; the room.
#include "selection/modes.h"
#include "core/ads.h"
#include "core/battle_switches.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include <algorithm>

namespace kv {

namespace {

// ---- the endless maps and the run ----

struct EndlessMap {
    int room;
    int path;
};
// In the panel's cycle order; entry i is the panel's picture frame i.
constexpr EndlessMap kEndlessMaps[] = {
    {room::sonsuzluk(1), 32},
    {room::sonsuzluk(2), 24},
    {room::sonsuzluk(3), 63},
};
constexpr int kEndlessMapCount = sizeof kEndlessMaps / sizeof kEndlessMaps[0];
// What the run starts with on entering the room, before any tap: the first map with the second's path.
constexpr EndlessMap kRunStart{room::sonsuzluk(1), 24};

// ---- the layout (1920 x 1080; the panel's boxes in its picture's pixels) ----

constexpr double kPanelX = 960, kPanelY = 605;
constexpr double kPlayX = 960, kPlayY = 965;
constexpr double kPressBand = 250; // a press counts this far above the panel's origin
constexpr double kGrowth = 0.05;   // the panel's scale grows back by this much a frame

constexpr TextBox kTitleBox{40, 18, 820, 90};
constexpr TextBox kSubtitleBox{40, 92, 820, 142};
constexpr TextBox kDescriptionBox{40, 416, 820, 664};

} // namespace

// ---- the panel ----

void Obj_Modpanel_sonsuzluk::create() {
    texts.load(world());
    sprite_index = sprite("Sr_Modpanel_sonsuzluk");
    image_index = 0;
    image_speed = 0;
    bas = 0;
    basildi = 0;
    titleFont_ = world().fonts().byName("Fnt_menu");
    textFont_ = world().fonts().byName("Fnt_gorevkapagi");
}

bool Obj_Modpanel_sonsuzluk::inPressBand(double px, double py) const {
    return py > y - kPressBand && py < y && world().containsPoint(*this, px, py);
}

void Obj_Modpanel_sonsuzluk::selectNextMap() {
    const EndlessMap& map = kEndlessMaps[basildi];
    image_index = basildi;
    g()[gl::kullanilacakharita] = map.room;
    g()[gl::kullanilacakpath] = map.path;
    basildi = (basildi + 1) % kEndlessMapCount;
}

void Obj_Modpanel_sonsuzluk::step() {
    const TouchState& t = world().touch();
    if (t.pressed && inPressBand(t.x, t.y)) bas = 1;
    if (bas == 1 && t.released) {
        bas = 0;
        if (world().containsPoint(*this, t.x, t.y)) selectNextMap();
    }
    if (bas == 0 && image_xscale < 1) image_xscale = image_yscale = std::min(1.0, image_xscale + kGrowth);
}

void Obj_Modpanel_sonsuzluk::drawText(FontId font, const TextBox& place, const std::string& text) {
    const SpriteInfo& info = world().sprites().info(sprite_index);
    const auto at = [&](double sx, double ox, double origin, double scale) {
        return origin + (sx - ox) * scale;
    };
    const TextBox box{
        at(place.x1, info.originX, x, image_xscale), at(place.y1, info.originY, y, image_yscale),
        at(place.x2, info.originX, x, image_xscale), at(place.y2, info.originY, y, image_yscale)};
    TextStyle style;
    style.color = colors::darkText;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    style.alpha = image_alpha;
    canvas().textInBox(font, box, text, style, BoxedText{.padding = 4});
}

void Obj_Modpanel_sonsuzluk::draw() {
    Instance::draw();
    drawText(titleFont_, kTitleBox, texts.draw("modlar_mod1baslik"));
    drawText(textFont_, kSubtitleBox, texts.draw("modlar_mod1ustaciklama"));
    drawText(textFont_, kDescriptionBox, texts.draw("modlar_mod1aciklama"));
}

// ---- the play button ----

void Obj_B_mod_sonsuzluk::create() {
    texts.load(world());
    sprite_index = sprite("Sr_B_mod_sonsuzluk");
    image_index = 0;
    image_speed = 0;
    press.bas = 0;
    font_ = world().fonts().byName("Fnt_gorevkapagi");
    writeRunParameters();
    kv::readBattleSwitches(world());
}

// An endless run takes none of the saved items but always the magnet; the saved counts stay as
// they are. The last mission level's card and next level are left alone.
void Obj_B_mod_sonsuzluk::writeRunParameters() {
    Globals& g = this->g();
    g[gl::kullanilacakharita] = kRunStart.room;
    g[gl::path1] = 1;
    g[gl::kullanilacakpath] = kRunStart.path;
    g[gl::path2] = 0;
    g[gl::path3] = 0;
    g[gl::maxdalga] = 1000;
    g[gl::dalgaperdusman] = 6;
    g[gl::zorluk] = 0.5;
    g[gl::altin] = 750;
    g[gl::oyunmodu_sonsuzluk] = 1;
    g[gl::hudislem] = 0;
    g[gl::dalga] = 1;
    for (GlobalName level : {gl::gidilengorev, gl::oynanangorev, gl::oynananbolum, gl::gidilenbolum})
        g[level] = 1;
    for (GlobalName counter :
         {gl::veri_toplananmetal, gl::veri_harcanilanmuhimmat, gl::veri_kullanilanozelguc,
          gl::veri_oldurulendusman, gl::veri_toplananaltin, gl::manyetikaltin})
        g[counter] = 0;
    g[gl::esya_miknatis] = 1;
    for (GlobalName item : {gl::esya_celikyelek, gl::esya_kontak, gl::esya_sanscekici, gl::esya_yakitbidonu})
        g[item] = 0;
}

void Obj_B_mod_sonsuzluk::step() {
    if (!press.step(*this)) return;
    reklamkontrol(world(), "gecisyukle");
    requestRoom(world(), g().get(gl::kullanilacakharita).integer());
}

void Obj_B_mod_sonsuzluk::draw() {
    Instance::draw();
    TextStyle style;
    style.color = colors::label;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    const TextBox face =
        spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale);
    canvas().textInBox(font_, face, texts.draw("modlar_oyna"), style, BoxedText{.padding = 4});
}

// ---- the room ----

void registerModes(Game& game) {
    game.kinds().add<Obj_Modpanel_sonsuzluk>("Obj_Modpanel_sonsuzluk");
    game.kinds().add<Obj_B_mod_sonsuzluk>("Obj_B_mod_sonsuzluk");
}

void registerModesRoom(Game& game) {
    MenuScreen screen;
    screen.room = room::Rm_Modlar;
    screen.background = "Sr_gorev_arkaplan";
    KindTable& kinds = game.kinds();
    screen.pieces = {Placement{kinds.of<Obj_Modpanel_sonsuzluk>(), kPanelX, kPanelY},
                     Placement{kinds.of<Obj_B_mod_sonsuzluk>(), kPlayX, kPlayY}};
    game.rooms().add(menuScreenRoom(std::move(screen)));
}

} // namespace kv
