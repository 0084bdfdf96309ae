// The unit menu: its five buttons, the taps that open and close it, the actions and the drawing
// while it is open. See unit_menu.h and units.h.
//
// Sections: the button kinds · a button · the unit's buttons · the actions · taps, opening and
// closing · drawing while open
#include "battle/unit_menu.h"
#include "battle/console.h"
#include "battle/obstacles.h"
#include "battle/pad_panel.h"
#include "battle/pickups.h"
#include "battle/register.h"
#include "battle/units.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

// Runs a unit's menu from the tap that opens it to the effect of a button. createMenuButtons makes
// the buttons hidden, openMenu shows those that fit the unit's state and closeMenu hides them all.
// A button does not act itself: it sets a request field on its unit, and the matching carryOut
// method clears that field and does the work. Unit and buttons know each other by InstanceRef, so
// a lookup may find nothing. Gold and two other globals are read through pointers in `menuCache`,
// which createMenuButtons must have filled first.
constexpr double kOpenDepth = -8, kClosedDepth = -7;

// ---- the button kinds ----

const MenuButtonParams kButtons[] = {
    {"Obj_hudbuton_motorkont", MenuAction::Engine, 0, 60, "Sr_hudbuton_kontak", 0, 1.1, false,
     "oyun_hud_kapat", "oyun_hud_ac", &Unit::surec_motorkontrol},
    {"Obj_hudbuton_sat", MenuAction::Sell, 1, 90, "Sr_hudbuton_sat", 1, 1, true, "oyun_hud_sat", nullptr,
     &Unit::surec_satis},
    {"Obj_hudbuton_gelistir", MenuAction::Upgrade, 2, 90, "Sr_hudbuton_gelistir", 1, 1, true,
     "oyun_hud_gelistir", nullptr, &Unit::surec_gelistirme},
    {"Obj_hudbuton_takviye", MenuAction::Reinforce, 3, 60, "Sr_hudbuton_takviye", 0, 1, true,
     "oyun_hud_takviye", nullptr, &Unit::surec_takviye},
    {"Obj_hudbuton_hementemizle", MenuAction::ClearNow, 1, 90, "Sr_hudbuton_hementemizle", 1, 1, true,
     "oyun_hud_hementemizle", nullptr, &Unit::surec_hementemizle},
};

// A button's picture is 120 px high; the label stands above it and the price line below it.
constexpr double kPlateHalf = 60;

// Over the unit while its menu is open.
constexpr double kBarAbove = 100;                              // the bar's centre above the unit
constexpr double kBarHalfWidth = 75, kBarHalfHeight = 13;      // the bar picture, 150 x 26
constexpr double kTroughHalfWidth = 67, kTroughHalfHeight = 6; // its trough, x 8 .. 142, y 7 .. 19
constexpr double kBarLabelHeight = 26;
constexpr double kBarAlpha = 0.6;
constexpr Color kEnergyEmpty{255, 42, 42}, kEnergyFull{105, 182, 144}, kCleaning{68, 165, 117};
constexpr double kRangeAlpha = 0.1;
constexpr Color kRangeCentre{0, 255, 255};
constexpr BoxedText kOnDarkPlate{.padding = 4, .plateAlpha = 0.6};

// The title line on the screen.
constexpr double kTitleX = 960, kTitleY = 820, kTitleHalfWidth = 560, kTitleHalfHeight = 30;
constexpr BoxedText kTitlePlate{.padding = 6, .plateAlpha = 0.7};

// Reads through the pointer cached by createMenuButtons, so it must not be called on a unit before
// that.
double gold(const Unit& u) {
    return u.menuCache.altin->num();
}

// Can give null: `b_motorkont`, for example, stays empty when the unit was made without the engine
// item. The three helpers below therefore skip a missing button.
UnitMenuButton* buttonOf(World& world, InstanceRef ref) {
    return world.get<UnitMenuButton>(ref);
}

void setOpacity(World& world, InstanceRef ref, double opacity) {
    if (UnitMenuButton* b = buttonOf(world, ref)) b->sropacity = opacity;
}

void show(World& world, InstanceRef ref) {
    if (UnitMenuButton* b = buttonOf(world, ref)) b->setActive(true);
}

void hide(World& world, InstanceRef ref) {
    if (UnitMenuButton* b = buttonOf(world, ref)) b->setActive(false);
}

void say(Unit& u, const char* key, ConsoleColour colour) {
    sendToConsole(u.world(), u.texts[key], colour);
}

} // namespace

void registerUnitMenu(Game& game) {
    // Each kind keeps a pointer to its row. That works because the loop variable is a reference
    // into the static table; a copy would be gone after each round.
    for (const MenuButtonParams& p : kButtons) game.kinds().add<UnitMenuButton>(p.kind, &p);
}

// A new action needs a row in the table, or the first lookup of it throws.
const MenuButtonParams& menuButtonParams(MenuAction action) {
    for (const MenuButtonParams& p : kButtons)
        if (p.action == action) return p;
    throw std::logic_error("a menu action without a button");
}

// ---- a button ----

void UnitMenuButton::create() {
    // Has to come before the labels, which are taken from these texts.
    texts.load(world());
    picture_ = sprite(params_->picture);
    coin_ = sprite("Anim_Altin_donmesi");
    canister_ = sprite("Sr_yakitbidonu_oyun");
    font_ = world().fonts().find("Fnt_Hud");
    label_ = texts.draw(params_->label);
    // Only the engine button has a second label; the other rows hold null here.
    if (params_->labelOff) labelOff_ = texts.draw(params_->labelOff);
    bg = params_->bg;
    bas = 0;
    sropacity = 1;
    image_speed = 0;
    fixAtScreenPlace();
}

void UnitMenuButton::step() {
    stepPress();
}

bool UnitMenuButton::ownerExists() const {
    return world().get<Unit>(birim) != nullptr;
}

void UnitMenuButton::askOwner() {
    // Needs a living owner, since the lookup is not tested here; ownerExists is the test for that.
    // `request` points to a member of Unit, so the sell button sets `surec_satis` to 1 and
    // carryOutSale picks it up.
    world().get<Unit>(birim)->*(params_->request) = 1;
}

void UnitMenuButton::drawGui() {
    const Unit* owner = world().get<Unit>(birim);
    if (!owner) return;
    // A stopped engine shows the next frame of the picture and the other label, so the button
    // names what a tap would do.
    const bool off = params_->action == MenuAction::Engine && owner->motor == 0;
    const double cx = view_offset_x, cy = view_offset_y;
    // Only the picture follows `image_xscale`. The texts are placed by `half`, which leaves it
    // out, so they stay put when the picture shrinks.
    const double scale = params_->shrinks ? params_->scale * image_xscale : params_->scale;
    canvas().sprite(picture_, params_->frame + (off ? 1 : 0), cx, cy, scale, scale, 0, colors::white,
                    sropacity);
    const double half = kPlateHalf * params_->scale;
    drawLabel(font_, cx, cy, half, off ? labelOff_ : label_);
    if (params_->action != MenuAction::Engine) drawPrice(*owner, cx, cy, half);
}

void UnitMenuButton::drawPrice(const Unit& owner, double cx, double cy, double half) {
    // With a canister the reinforcement costs no gold, so the line shows the energy it gives
    // instead of a price.
    const bool percent = params_->action == MenuAction::Reinforce && owner.menuCache.yakitbidonu->num() == 1;
    double value = 0;
    switch (params_->action) {
    case MenuAction::Sell:
        value = owner.satisfiyati;
        break;
    case MenuAction::Upgrade:
        value = owner.sonrakifiyat;
        break;
    case MenuAction::Reinforce:
        value = percent ? owner.takviyeyuzdesi : owner.takviyefiyati;
        break;
    case MenuAction::ClearNow:
        value = owner.temizlikfiyati;
        break;
    case MenuAction::Engine:
        return;
    }
    // The text is rebuilt only when it would differ. `percent` is compared as well, because a
    // price of 50 and a share of 50 are the same number but read "- 50" and "%50"; the test for an
    // empty line forces the first build.
    if (value != lineValue_ || percent != linePercent_ || line_.empty()) {
        lineValue_ = value, linePercent_ = percent;
        line_ = (percent ? "%" : "- ") + numberText(value);
    }
    drawPriceLine(font_, cx, cy, half, line_, percent ? canister_ : coin_);
}

// ---- the unit's buttons ----

namespace {

// Makes one hidden button of the unit at a slot of the screen.
InstanceRef makeButton(Unit& u, MenuAction action, double slotX) {
    World& w = u.world();
    const MenuButtonParams& p = menuButtonParams(action);
    // Slots are screen places, so the view's corner is added to get the position in the room.
    auto* button =
        w.create<UnitMenuButton>(w.kinds().byName(p.kind), w.view().x + slotX, w.view().y + u.slot_ykord);
    button->birim = u.ref();
    button->setActive(false);
    return button->ref();
}

// The slot must be 0 to 3, as nothing checks it. Selling and clearing share slot 1 without
// clashing, because openMenu shows the one for a wreck and the other for a working unit.
double slotX(const Unit& u, int slot) {
    const double xs[] = {u.slot0_xkord, u.slot1_xkord, u.slot2_xkord, u.slot3_xkord};
    return xs[slot];
}

InstanceRef makeButton(Unit& u, MenuAction action) {
    return makeButton(u, action, slotX(u, menuButtonParams(action).slot));
}

} // namespace

void Unit::createMenuButtons() {
    Globals& globals = g();
    menuCache.altin = &globals.ref(gl::altin);
    menuCache.hudislem = &globals.ref(gl::hudislem);
    menuCache.yakitbidonu = &globals.ref(gl::esya_yakitbidonu);
    menuCache.barEnerji = sprite("Sr_bar_enerji");
    menuCache.barTemizlik = sprite("Sr_bar_temizlik");
    menuCache.barFont = world().fonts().find("Fnt_Oyun_hud");
    menuCache.titleFont = world().fonts().find("Fnt_Oyun_Konsol");

    // Decided once, when the buttons are made: a unit made without the item has no engine button,
    // even if openMenu later finds the item there.
    if (globals.num(gl::esya_kontak) == 1) b_motorkont = makeButton(*this, MenuAction::Engine);
    b_sat = makeButton(*this, MenuAction::Sell);
    b_gelistir = makeButton(*this, MenuAction::Upgrade);
    b_takviye = makeButton(*this, MenuAction::Reinforce);
    b_hementemizle = makeButton(*this, MenuAction::ClearNow);
}

// ---- the actions ----

void Unit::carryOutEngineSwitch() {
    if (surec_motorkontrol != 1) return;
    motor = motor == 1 ? 0 : 1;
    if (motor == 0)
        say(*this, "oyun_konsol_motorkapatildi", ConsoleColour::Red);
    else
        say(*this, "oyun_konsol_motoracildi", ConsoleColour::Turquoise);
    g()[gl::pinchengel] = 0;
    g()[gl::hudislem] = 0;
    closeMenu();
    surec_motorkontrol = 0;
}

void Unit::carryOutSale() {
    if (surec_satis != 1) return;
    // Cleared before anything else, so one request sells the unit once.
    surec_satis = 0;
    g()[gl::altin] = gold(*this) + satisfiyati;
    g()[gl::altintoplaniyor] = 1;
    g()[gl::hudislem] = 0;
    closeMenu();
    burstEffect(UnitParticle::satis, 5);
    if (params().type == UnitType::Tank) requestSound(world(), snd::Ses_Satis);
    say(*this, "oyun_konsol_satildi", ConsoleColour::Green);
    // Stays last, because the burst, the sound and the message above still use the unit.
    removeWithButtons();
}

void Unit::carryOutUpgrade() {
    if (surec_gelistirme == 1) {
        surec_gelistirme = 0;
        if (seviye < 3) {
            // Level 1 pays `Fiyat_2` and level 2 pays `Fiyat_3`. `sonrakifiyat` is only the figure
            // shown and the measure for the button's opacity.
            const double price = seviye == 1 ? Fiyat_2 : Fiyat_3;
            if (gold(*this) >= price) {
                g()[gl::altin] = gold(*this) - price;
                sonrakifiyat = Fiyat_3;
                noteSpending(*this);
                // Taken before `seviye` changes, as all the choices below depend on the old level.
                const bool toThree = seviye == 2;
                satisfiyati = toThree ? satisfiyati_3 : satisfiyati_2;
                seviye = toThree ? 3 : 2;
                // An upgrade sets the energy to full whatever was left, while a reinforcement adds
                // to it.
                enerji = 100;
                sprite_index = toThree ? Spr_3 : Spr_2;
                guc = toThree ? guc_3 : guc_2;
                menzil = toThree ? menzil_3 : menzil_2;
                g()[gl::hudislem] = 0;
                closeMenu();
                requestSound(world(), snd::Ses_Gelistirme);
                say(*this, "oyun_konsol_gelistirildi", ConsoleColour::Turquoise);
                burstEffect(UnitParticle::yukseltme, toThree ? 10 : 4);
                if (toThree) { // the reinforcement button takes the upgrade button's place
                    // Once `b_takviye` is overwritten the unit can no longer reach the old button,
                    // so that one is destroyed first. The new one starts hidden, in keeping with
                    // the menu just closed.
                    if (UnitMenuButton* old = buttonOf(world(), b_takviye)) old->destroy();
                    b_takviye = makeButton(*this, MenuAction::Reinforce, slot2_xkord);
                }
            } else {
                requestSound(world(), snd::Ses_Yetersiz);
                say(*this, "oyun_konsol_yetersizaltin", ConsoleColour::Red);
                g()[gl::hudislem] = 0;
                closeMenu();
            }
        }
    }
    // Runs on every call, with or without a request, so the button dims and clears as the gold
    // changes. This is only a sign; the price is tested again when a request comes.
    setOpacity(world(), b_gelistir, sonrakifiyat <= gold(*this) ? 1 : 0.5);
}

void Unit::carryOutReinforcement() {
    const bool canister = menuCache.yakitbidonu->num() == 1;
    if (surec_takviye == 1) {
        surec_takviye = 0;
        // Fixed before the fields below are switched to the second reinforcement, so the first one
        // is charged at its own price.
        const double price = yapilantakviye == 0 ? takviyefiyati : takviye2fiyati;
        if (yapilantakviye < 2) {
            if (gold(*this) >= price || canister) {
                // Uses the current share before it is replaced: with 20 energy left and a first
                // share of 50 the unit gets 70, and the next reinforcement adds `takviye2yuzdesi`.
                enerji += takviyeyuzdesi;
                if (!canister) {
                    g()[gl::altin] = gold(*this) - price;
                    noteSpending(*this);
                }
                if (yapilantakviye == 0) {
                    takviyeyuzdesi = takviye2yuzdesi;
                    takviyefiyati = takviye2fiyati;
                    burstEffect(UnitParticle::takviye, 5);
                }
                // Counts paid and canister reinforcements alike; at 2 both the test above and
                // openMenu refuse another.
                ++yapilantakviye;
                say(*this, "oyun_konsol_takviyeyapildi", ConsoleColour::Turquoise);
                requestSound(world(), snd::Ses_Takviye);
            } else {
                say(*this, "oyun_konsol_yetersizaltin", ConsoleColour::Red);
                requestSound(world(), snd::Ses_Yetersiz);
            }
        }
        if (params().burstsOnEveryReinforcement) burstEffect(UnitParticle::takviye, 5);
        g()[gl::hudislem] = 0;
        closeMenu();
    }
    // With a canister gold does not matter, so the opacity is left alone.
    if (!canister) setOpacity(world(), b_takviye, takviyefiyati <= gold(*this) ? 1 : 0.5);
}

void Unit::setClearNowOpacity() {
    setOpacity(world(), b_hementemizle, temizlikfiyati <= gold(*this) ? 1 : 0.5);
}

void Unit::carryOutClearNow() {
    if (surec_hementemizle != 1) return;
    g()[gl::hudislem] = 0;
    // With too little gold only the request is dropped: the wreck stays and closeMenu is not
    // called, unlike in the upgrade and the reinforcement.
    if (gold(*this) < temizlikfiyati) {
        surec_hementemizle = 0;
        say(*this, "oyun_konsol_yetersizaltin", ConsoleColour::Red);
        return;
    }
    surec_hementemizle = 0;
    g()[gl::altin] = gold(*this) - temizlikfiyati;
    closeMenu();
    say(*this, "oyun_konsol_temizlendi", ConsoleColour::Turquoise);
    burstEffect(UnitParticle::temizlemesonrasi, 5);
    removeWithButtons();
}

// ---- taps, opening and closing ----

void Unit::handleTapsAndMenu() {
    switch (tapOnMenuOwner(*this, tiklanma, menuCache.hudislem->num() == 0)) {
    case OwnerTap::Tapped: {
        const bool pending = surec_gelistirme == 1 || surec_motorkontrol == 1 || surec_takviye == 1;
        // A working unit ignores the tap while `surec_satinalim` is set or one of the three
        // requests still waits; a wreck always takes it. The tap then toggles: an open menu is
        // marked for closing, a closed one for opening.
        if ((surec_satinalim == 0 && !pending) || yikinti == 1) (hud == 1 ? hud_kapat : hud_ac) = 1;
        break;
    }
    case OwnerTap::ReleasedElsewhere:
        hud_kapat = 1;
        break;
    case OwnerTap::None:
        break;
    }
    // Opening goes before closing, so if both marks are set in the same call the menu ends up
    // closed.
    if (hud_ac == 1) openMenu();
    if (hud_kapat == 1) closeMenu();
}

void Unit::openMenu() {
    World& w = world();
    // Clears every unit and button, this unit's included, so it must run before `hud` is set and
    // the chosen buttons are shown. That way no two menus are open together.
    w.each<Unit>([](Unit& u) { u.hud = 0; });
    w.each<UnitMenuButton>([](UnitMenuButton& b) { b.setActive(false); });
    // A smaller depth is drawn further in front, so the unit with the open menu stands above those
    // at the closed depth of -7.
    depth = kOpenDepth;
    hud_acildi = 1;
    hud = 1;
    if (auto* toggle = w.first<Obj_Button_Keypadgizle>()) toggle->surec_gizle = 1;
    g()[gl::hudkapatisi] = 1;
    if (yikinti == 1) {
        show(w, b_hementemizle);
    } else {
        show(w, b_sat);
        if (seviye < 3) show(w, b_gelistir);
        // Offered at an energy of 30 or less and at most twice. At level 3 this button sits in the
        // upgrade button's slot, which is free because the line above no longer shows that one.
        if (yapilantakviye < 2 && enerji <= 30) show(w, b_takviye);
        if (g().num(gl::esya_kontak) == 1) show(w, b_motorkont);
    }
    hud_ac = 0;
    requestSound(w, snd::Ses_Hud);
}

void Unit::closeMenu() {
    // The carryOut methods call this whether or not the menu is open, so `hud_acildi` makes sure
    // `hudacisi` is set only when this unit had opened one.
    if (hud_acildi == 1) {
        g()[gl::hudacisi] = 1;
        hud_acildi = 0;
    }
    depth = kClosedDepth;
    hud = 0;
    World& w = world();
    for (InstanceRef b : {b_sat, b_gelistir, b_takviye, b_hementemizle, b_motorkont}) hide(w, b);
    hud_kapat = 0;
}

// ---- drawing while open ----

void drawOpenMenuOverlay(Canvas& c, double x, double y, double menzil, const UnitBarLook& look, double amount,
                         const std::string& figure, const std::string& label) {
    c.circle(x, y, 2 * menzil, kRangeCentre, colors::white, kRangeAlpha, false);
    const double by = y - kBarAbove;
    c.sprite(look.bar, 0, x, by);
    c.healthBar(x - kTroughHalfWidth, by - kTroughHalfHeight, x + kTroughHalfWidth, by + kTroughHalfHeight,
                amount, colors::black, look.empty, look.full, false, false, kBarAlpha);
    TextStyle dark;
    dark.color = colors::darkText;
    c.textInBox(look.font,
                TextBox{x - kBarHalfWidth, by - kBarHalfHeight, x + kBarHalfWidth, by + kBarHalfHeight},
                figure, dark);
    TextStyle white;
    // The label sits 2 px above the bar: for a unit at y = 500 the bar is centred on 400, its top
    // is at 387 and the label runs from 359 to 385.
    const double labelBottom = by - kBarHalfHeight - 2;
    c.textInBox(look.font,
                TextBox{x - kBarHalfWidth, labelBottom - kBarLabelHeight, x + kBarHalfWidth, labelBottom},
                label, white, kOnDarkPlate);
}

UnitBarLook energyBarLook(SpriteId bar, FontId font) {
    return UnitBarLook{bar, font, kEnergyEmpty, kEnergyFull};
}

void Unit::drawMenu() {
    Canvas& c = canvas();
    // The energy bar, or the wreck's cleaning bar, above the unit. Energy is shown whole; the
    // cleaning as the runtime writes a number (two decimals). The wreck's value is kept negative so
    // that the two never meet.
    const bool wreck = yikinti == 1;
    // For a wreck cleaned to 40 this is -1040, while an energy of 40 stays 40. Rounding the energy
    // also saves work: 86.6 and 86.8 both give 87, so the text is not made again.
    const double shownValue = wreck ? -1000 - temizlikyuzdesi : std::round(enerji);
    if (shownValue != menuCache.barValue || menuCache.barText.empty()) {
        menuCache.barValue = shownValue;
        menuCache.barText = "%" + numberText(wreck ? temizlikyuzdesi : std::round(enerji));
    }
    const UnitBarLook look = wreck
                                 ? UnitBarLook{menuCache.barTemizlik, menuCache.barFont, kCleaning, kCleaning}
                                 : energyBarLook(menuCache.barEnerji, menuCache.barFont);
    // The bar gets the exact energy, so it moves smoothly while the figure beside it goes in whole
    // steps.
    drawOpenMenuOverlay(c, x, y, menzil, look, wreck ? temizlikyuzdesi : enerji, menuCache.barText,
                        texts[wreck ? "oyun_hud_temizleniyor" : "oyun_hud_enerji"]);

    // The title line: "Unit: Tank (Sv 2)", or what the unit needs in the parentheses.
    const int need = wreck                                 ? 0
                     : yapilantakviye < 2 && enerji <= 30  ? 1
                     : yapilantakviye == 2 && enerji <= 20 ? 2
                                                           : 0;
    // Packs need and level into one number, which is unique because the level stays below 10:
    // level 2 gives 2 normally, 12 when a reinforcement is needed and 22 when the energy runs out
    // after both are used. The title is rebuilt only when this changes.
    const int state = need * 10 + seviye;
    if (state != menuCache.titleState) {
        menuCache.titleState = state;
        const std::string inside = need == 1   ? texts["oyun_hudbaslik_takviyegerekli"]
                                   : need == 2 ? texts["oyun_hudbaslik_enerjibitiyor"]
                                               : texts["oyun_hudbaslik_sv"] + " " + std::to_string(seviye);
        menuCache.title = texts[params().titleKey] + " (" + inside + ")";
    }
    TextStyle label;
    label.color = colors::label;
    const View& view = world().view();
    // Added to the view's corner, so the title keeps its place on the screen while the bar above
    // moves with the unit.
    const double tx = view.x + kTitleX, ty = view.y + kTitleY;
    c.textInBox(
        menuCache.titleFont,
        TextBox{tx - kTitleHalfWidth, ty - kTitleHalfHeight, tx + kTitleHalfWidth, ty + kTitleHalfHeight},
        menuCache.title, label, kTitlePlate);
}

} // namespace kv
