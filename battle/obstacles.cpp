// The clearable trees and their clear button. See obstacles.h.
//
// Sections: prices · a tree's steps · its menu · drawing · the clear button
#include "battle/obstacles.h"
#include "battle/console.h"
#include "battle/pad_panel.h"
#include "battle/pickups.h"
#include "battle/register.h"
#include "battle/unit_menu.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/value.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr double kVanishShrink = 0.05, kGoneScale = 0.1;
constexpr double kClearingDone = 99;
// Progress adds up 0.2 at a time; a hair below 99 after 495 steps still counts as done.
constexpr double kProgressSlack = 1e-9;

// The clearing badge on the tree and the number on it: the badge's picture is drawn at twice the
// wreck's size already, so a little larger than it is drawn here covers a tree's crown.
constexpr double kBadgeScale = 1.25;
constexpr Color kBadgeText{64, 64, 64};

// The menu's title line on the screen, as the unit menu has it.
constexpr double kTitleX = 960, kTitleY = 820, kTitleHalfWidth = 560, kTitleHalfHeight = 30;
constexpr BoxedText kTitlePlate{.padding = 6, .plateAlpha = 0.7};

// The clear button's picture is 120 px high, the label above it, the price line below.
constexpr double kPlateHalf = 60;

struct TreePrice {
    const char* kind;
    double price;
};

constexpr TreePrice kPrices[] = {
    {"Obj_g1_agac1", 100}, {"Obj_g1_agac2", 80},  {"Obj_g1_agac3", 120}, {"Obj_g1_agac4", 140},
    {"Obj_g3_agac1", 100}, {"Obj_g3_agac2", 100}, {"Obj_g3_agac3", 100}, {"Obj_g3_agac4", 100},
};

Obj_hudbuton_engeltemizle* clearButton(World& world, InstanceRef ref) {
    return world.get<Obj_hudbuton_engeltemizle>(ref);
}

} // namespace

// ---- prices ----

double treeClearPrice(std::string_view kindName) {
    for (const TreePrice& p : kPrices)
        if (kindName == p.kind) return p.price;
    return 0;
}

void registerObstacles(Game& game) {
    game.kinds().add<Obj_hudbuton_engeltemizle>("Obj_hudbuton_engeltemizle");
}

// ---- a tree's steps ----

void Tree::create() {
    TerrainPiece::create();
    texts.load(world());
    surec_temizlik = surec_temizleniyor = yokol = 0;
    hud = hud_ac = hud_kapat = hud_acildi = tiklanma = 0;
    temizlikyuzdesi = 0;
    temizlikhizi = 0.2;
    temizlikfiyati = treeClearPrice(kindName());
    badge_ = sprite("Sr_hud_temizleniyor2");
    badgeFont_ = world().fonts().find("Fnt_menu");
    titleFont_ = world().fonts().find("Fnt_Oyun_Konsol");

    World& w = world();
    auto* button = w.create<Obj_hudbuton_engeltemizle>(w.view().x + slot_xkord, w.view().y + slot_ykord);
    button->engel = ref();
    button->setActive(false);
    b_temizle = button->ref();
}

void Tree::step() {
    payOrRefuse();
    advanceClearing();
    handleTaps();
    if (hud_ac == 1) openMenu();
    if (hud_kapat == 1) closeMenu();
    if (yokol == 1) shrinkAway();
}

void Tree::payOrRefuse() {
    if (surec_temizlik != 1) return;
    Globals& globals = g();
    const double gold = globals.num(gl::altin);
    if (gold >= temizlikfiyati) {
        globals[gl::altin] = gold - temizlikfiyati;
        noteSpending(*this);
        hud_kapat = 1;
        globals[gl::hudislem] = 0;
        sendToConsole(world(), texts["oyun_konsol_engeltemizleniyor"], ConsoleColour::Turquoise);
        surec_temizleniyor = 1;
    } else {
        globals[gl::hudislem] = 0;
        sendToConsole(world(), texts["oyun_konsol_yetersizaltin"], ConsoleColour::Red);
    }
    surec_temizlik = 0;
}

void Tree::advanceClearing() {
    if (surec_temizleniyor != 1) return;
    if (temizlikyuzdesi < kClearingDone - kProgressSlack)
        temizlikyuzdesi += temizlikhizi;
    else
        yokol = 1;
}

// Only a press and a release both on the tree toggle its menu; a release anywhere else closes it.
void Tree::handleTaps() {
    switch (tapOnMenuOwner(*this, tiklanma, g().num(gl::hudislem) == 0)) {
    case OwnerTap::Tapped:
        (hud == 1 ? hud_kapat : hud_ac) = 1;
        break;
    case OwnerTap::ReleasedElsewhere:
        hud_kapat = 1;
        break;
    case OwnerTap::None:
        break;
    }
}

void Tree::shrinkAway() {
    image_xscale -= kVanishShrink;
    image_yscale -= kVanishShrink;
    if (image_xscale >= kGoneScale) return;
    if (Obj_hudbuton_engeltemizle* b = clearButton(world(), b_temizle)) b->destroy();
    destroy();
}

// ---- its menu ----

// The units close their own menus on the release that opens a tree's, so the tree leaves the units'
// menu flags alone and only takes their sell and upgrade buttons away.
void Tree::openMenu() {
    World& w = world();
    w.each<Tree>([](Tree& t) { t.hud = 0; });
    w.each<UnitMenuButton>([](UnitMenuButton& b) {
        if (b.action() == MenuAction::Sell || b.action() == MenuAction::Upgrade) b.setActive(false);
    });
    w.each<Obj_hudbuton_engeltemizle>([](Obj_hudbuton_engeltemizle& b) { b.setActive(false); });
    hud_acildi = 1;
    hud = 1;
    if (auto* toggle = w.first<Obj_Button_Keypadgizle>()) toggle->surec_gizle = 1;
    g()[gl::hudkapatisi] = 1;
    if (surec_temizleniyor == 0)
        if (Obj_hudbuton_engeltemizle* b = clearButton(w, b_temizle)) b->setActive(true);
    hud_ac = 0;
    requestSound(w, snd::Ses_Hud);
}

void Tree::closeMenu() {
    if (hud_acildi == 1) {
        g()[gl::hudacisi] = 1;
        hud_acildi = 0;
    }
    hud = 0;
    const Kind mine = kind();
    world().each<Tree>([mine](Tree& t) {
        if (t.kind() == mine) t.hud = 0;
    });
    if (Obj_hudbuton_engeltemizle* b = clearButton(world(), b_temizle)) b->setActive(false);
    hud_kapat = 0;
}

// ---- drawing ----

void Tree::draw() {
    Instance::draw();
    if (hud == 1 || surec_temizleniyor != 1) return;
    Canvas& c = canvas();
    c.sprite(badge_, 0, x, y, kBadgeScale, kBadgeScale);
    const double shown = std::round(temizlikyuzdesi);
    if (shown != badgeValue_ || badgeText_.empty()) {
        badgeValue_ = shown;
        badgeText_ = numberText(shown);
    }
    TextStyle dark;
    dark.color = kBadgeText;
    c.textInBox(badgeFont_, spriteTextRoom(world().sprites().info(badge_), x, y, kBadgeScale, kBadgeScale),
                badgeText_, dark);
}

void Tree::drawGui() {
    if (hud != 1) return;
    TextStyle label;
    label.color = colors::label;
    canvas().textInBox(titleFont_,
                       TextBox{kTitleX - kTitleHalfWidth, kTitleY - kTitleHalfHeight,
                               kTitleX + kTitleHalfWidth, kTitleY + kTitleHalfHeight},
                       texts.draw("oyun_hudbaslik_engel"), label, kTitlePlate);
}

// ---- the clear button ----

void Obj_hudbuton_engeltemizle::create() {
    texts.load(world());
    bas = 0;
    sropacity = 1;
    bg = 90;
    picture_ = sprite("Sr_hudbuton_engeltemizle");
    coin_ = sprite("Anim_Altin_donmesi");
    font_ = world().fonts().find("Fnt_Hud");
    label_ = texts.draw("oyun_hud_temizle");
    image_speed = 0;
    fixAtScreenPlace();
}

void Obj_hudbuton_engeltemizle::step() {
    if (!stepPress()) return;
    sropacity = world().get<Tree>(engel)->temizlikfiyati <= g().num(gl::altin) ? 1 : 0.5;
}

bool Obj_hudbuton_engeltemizle::ownerExists() const {
    return world().get<Tree>(engel) != nullptr;
}

void Obj_hudbuton_engeltemizle::askOwner() {
    world().get<Tree>(engel)->surec_temizlik = 1;
}

// The label above the picture; "- 100" and a gold coin centred together below it.
void Obj_hudbuton_engeltemizle::drawGui() {
    const Tree* tree = world().get<Tree>(engel);
    if (!tree) return;
    const double cx = view_offset_x, cy = view_offset_y;
    canvas().sprite(picture_, 1, cx, cy, image_xscale, image_yscale, 0, colors::white, sropacity);
    drawLabel(font_, cx, cy, kPlateHalf, label_);
    if (priceLine_.empty()) priceLine_ = "- " + numberText(tree->temizlikfiyati);
    drawPriceLine(font_, cx, cy, kPlateHalf, priceLine_, coin_);
}

} // namespace kv
