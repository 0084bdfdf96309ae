// The training unit and its two menu buttons. See unit.h.
//
// Sections: registration · creation · the step · placement · the requests · the taps and the menu ·
// drawing · the menu buttons
#include "training/unit.h"
#include "battle/hud.h"
#include "battle/menu_button.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/value.h"
#include "training/camp.h"
#include "training/field.h"
#include <cmath>

namespace kv {

namespace {

// The tank's looks, levels 1 to 3.
constexpr int kLook1 = 65, kLook2 = 66, kLook3 = 67;
constexpr double kReloadStep = 1; // the reload counter falls by this each frame
constexpr double kEnergyPerShot = 1;
constexpr double kUnitDepth = -7;
constexpr double kButtonX = 860, kButtonY = 950;
constexpr double kButtonDepth = -20;
constexpr double kButtonPlateHalf = 60; // half the height of the buttons' pictures

constexpr double kCircleAlpha = 0.2;
constexpr Color kForbidden{255, 0, 0};
constexpr double kBadgeAbove = 20, kLowEnergy = 30;

// The stages whose step each request of the unit ends.
constexpr int kPlacedStage = 2, kUpgradeStage = 3, kRefillStage = 6;
// The stage at which an open request waits for the next one.
constexpr int kCoinStage = 5;

int campStage(World& world) {
    const Obj_Egitimkampi* camp = trainingCamp(world);
    return camp ? camp->asama : 0;
}

// The stage script goes on once the player has done what `stage` asks; at another stage (a menu
// left open across a stage change) the request does its work but does not move the script.
void signalDone(World& world, int stage) {
    Obj_Egitimkampi* camp = trainingCamp(world);
    if (camp && camp->asama == stage) camp->asamagecisi = 1;
}

TrainingMenuButton* buttonOf(World& world, InstanceRef ref) {
    return world.get<TrainingMenuButton>(ref);
}

void setShown(World& world, InstanceRef ref, bool shown) {
    if (TrainingMenuButton* b = buttonOf(world, ref)) b->setActive(shown);
}

} // namespace

// ---- registration ----

void registerTrainingUnit(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_Birim_Egitim>("Obj_Birim_Egitim");
    kinds.add<TrainingMenuButton>("Obj_buton_egitimgelistir", TrainingMenuButton::Action::Upgrade);
    kinds.add<TrainingMenuButton>("Obj_buton_egitimtakviye", TrainingMenuButton::Action::Refill);
}

// ---- creation ----

void Obj_Birim_Egitim::create() {
    texts_.load(world());
    SpriteTable& sprites = world().sprites();
    Spr_1 = sprites.byNumber(kLook1);
    Spr_2 = sprites.byNumber(kLook2);
    Spr_3 = sprites.byNumber(kLook3);
    if (Spr_1 == noSprite || Spr_2 == noSprite || Spr_3 == noSprite)
        throw std::runtime_error(kindName() + ": the tank's looks 65 to 67 are missing");
    sprite_index = Spr_1;
    image_speed = 0;
    depth = kUnitDepth;
    mermi = world().kinds().of<Obj_Egitim_Mermi>();
    barEnerji_ = sprite("Sr_bar_enerji");
    enerjiuyari_ = sprite("Sr_Hud_enerjiuyari");
    barFont_ = world().fonts().byName("Fnt_Oyun_hud");

    // The refill button shows a gold price (the level loader sets the flag again for a battle).
    g()[gl::esya_yakitbidonu] = 0;
    g()[gl::hudislem] = 0;
    hudislem_ = &g().ref(gl::hudislem);
    World& w = world();
    for (auto [kind, ref] : {std::pair{"Obj_buton_egitimgelistir", &b_gelistir},
                             std::pair{"Obj_buton_egitimtakviye", &b_takviye}}) {
        auto* button = w.create<TrainingMenuButton>(w.kinds().byName(kind), kButtonX, kButtonY);
        button->birim = this->ref();
        button->setActive(false);
        *ref = button->ref();
    }
    effects_.setUp(world());
}

// ---- the step ----

void Obj_Birim_Egitim::step() {
    if (surec_satinalim == 0 && motor == 1 && enerji > 0) fire();
    if (surec_satinalim == 1) followFinger();
    carryOutUpgrade();
    carryOutRefill();
    handleTaps();
}

// The battle units' lock and refire rule, on the training enemies; no sound, and no wreck once the
// energy is gone: the unit only stops.
void Obj_Birim_Egitim::fire() {
    const auto never = [](const Obj_Egitim_Dusman&) { return false; };
    const Obj_Egitim_Dusman* target = dueTarget<Obj_Egitim_Dusman>(
        *this, UnitLock{hedefsizlik, hedef, hedef_id, yenileme}, kReloadStep, menzil, never);
    if (!target) return;
    fireShot(*this, mermi, *target);
    yenileme = vrs_yenileme;
    enerji -= kEnergyPerShot;
    effects_.burst(world(), UnitParticle::duman, x, y, 1);
}

// ---- placement ----

// Above the finger; only the zone of stage 2 is allowed ground.
void Obj_Birim_Egitim::followFinger() {
    const TouchState& t = world().touch();
    x = t.x;
    y = t.y - kHeldAboveFinger;
    g()[gl::yasakbolge] = inDeployZone(x, y) ? 0 : 1;
}

// The release is judged where the finger puts the unit as it lets go, so a unit made by a quick tap
// on the pad is not placed on the pad, outside the zone.
void Obj_Birim_Egitim::globalRelease() {
    if (surec_satinalim != 1 || g().num(gl::surec_yersecimi) != 1) return;
    followFinger();
    if (g().num(gl::yasakbolge) == 0) place();
}

void Obj_Birim_Egitim::place() {
    surec_satinalim = 0;
    g()[gl::surec_yersecimi] = 0;
    effects_.burst(world(), UnitParticle::satinalim, x, y, 5);
    effects_.burst(world(), UnitParticle::satinalim2, x, y, 5);
    requestSound(world(), snd::Ses_Konuslandirma);
    if (Obj_Egitimkampi* camp = trainingCamp(world())) camp->konuslandirildi = 1;
    signalDone(world(), kPlacedStage);
}

// ---- the requests ----

void Obj_Birim_Egitim::carryOutUpgrade() {
    if (surec_gelistirme != 1) return;
    if (seviye == 1) {
        seviye = 2;
        sonrakifiyat = Fiyat_3;
        satisfiyati = satisfiyati_2;
        enerji = 100;
        sprite_index = Spr_2;
        guc = guc_2;
        menzil = menzil_2;
        g()[gl::hudislem] = 0;
        closeMenu();
        requestSound(world(), snd::Ses_Gelistirme);
        effects_.burst(world(), UnitParticle::yukseltme, x, y, 4);
    }
    surec_gelistirme = 0;
    signalDone(world(), kUpgradeStage);
}

void Obj_Birim_Egitim::carryOutRefill() {
    if (surec_takviye != 1) return;
    enerji += takviyeyuzdesi;
    effects_.burst(world(), UnitParticle::takviye, x, y, 5);
    signalDone(world(), kRefillStage);
    requestSound(world(), snd::Ses_Takviye);
    g()[gl::hudislem] = 0;
    closeMenu();
    surec_takviye = 0;
}

// ---- the taps and the menu ----

// The battle's tap on a menu owner, keeping the press held over a release elsewhere: the next
// release on the unit then toggles its menu. A release elsewhere leaves an open menu open.
void Obj_Birim_Egitim::handleTaps() {
    const bool free = hudislem_->num() == 0;
    if (tapOnMenuOwner(*this, tiklanma, free, ReleaseElsewhere::KeepsHold) == OwnerTap::Tapped) {
        const bool pending = surec_satinalim == 1 || surec_gelistirme == 1 || surec_takviye == 1;
        if (!pending) (hud == 1 ? hud_kapat : hud_ac) = 1;
    }
    if (hud_ac == 1 && campStage(world()) != kCoinStage) openMenu();
    if (hud_kapat == 1) closeMenu();
}

void Obj_Birim_Egitim::openMenu() {
    World& w = world();
    w.each<Obj_Birim_Egitim>([](Obj_Birim_Egitim& u) { u.hud = 0; });
    w.each<TrainingMenuButton>([](TrainingMenuButton& b) { b.setActive(false); });
    hud = 1;
    const int stage = campStage(w);
    if (stage == kUpgradeStage && seviye < 3) setShown(w, b_gelistir, true);
    if (stage == kRefillStage && enerji <= kLowEnergy) setShown(w, b_takviye, true);
    requestSound(w, snd::Ses_Hud);
    hud_ac = 0;
}

void Obj_Birim_Egitim::closeMenu() {
    hud = 0;
    setShown(world(), b_gelistir, false);
    setShown(world(), b_takviye, false);
    hud_kapat = 0;
}

// ---- drawing ----

void Obj_Birim_Egitim::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    if (surec_satinalim == 1) {
        const Color colour = g().num(gl::yasakbolge) == 1 ? kForbidden : colors::white;
        c.circle(x, y, 2 * menzil, colour, colour, kCircleAlpha, false);
    }
    if (hud == 1) {
        drawOpenMenuOverlay(c, x, y, menzil, energyBarLook(barEnerji_, barFont_), enerji,
                            "%" + numberText(std::round(enerji)), texts_["oyun_hud_enerji"]);
    } else if (campStage(world()) == kRefillStage && enerji <= kLowEnergy) {
        c.sprite(enerjiuyari_, 0, x, y - kBadgeAbove);
    }
}

// ---- the menu buttons ----

void TrainingMenuButton::create() {
    texts_.load(world());
    const bool upgrade = action_ == Action::Upgrade;
    sprite_index = sprite(upgrade ? "Sr_hudbuton_gelistir" : "Sr_hudbuton_takviye");
    frame_ = upgrade ? 1 : 0;
    image_speed = 0;
    depth = kButtonDepth;
    label_ = texts_.draw(upgrade ? "oyun_hud_gelistir" : "oyun_hud_takviye");
    font_ = world().fonts().byName("Fnt_Hud");
    coin_ = sprite("Anim_Altin_donmesi");
    canister_ = sprite("Sr_yakitbidonu_oyun");
}

bool TrainingMenuButton::underTouch() const {
    const TouchState& t = world().touch();
    return world().containsPoint(*this, t.x, t.y);
}

void TrainingMenuButton::step() {
    if (!world().get<Obj_Birim_Egitim>(birim)) {
        destroy();
        return;
    }
    press.scale(*this);
}

void TrainingMenuButton::globalPress() {
    if (underTouch()) press.bas = 1;
}

void TrainingMenuButton::globalRelease() {
    if (press.bas != 1) return;
    press.bas = 0;
    Obj_Birim_Egitim* unit = world().get<Obj_Birim_Egitim>(birim);
    if (!unit) return;
    if (action_ == Action::Upgrade)
        unit->surec_gelistirme = 1;
    else if (underTouch())
        unit->surec_takviye = 1;
}

void TrainingMenuButton::draw() {
    const Obj_Birim_Egitim* unit = world().get<Obj_Birim_Egitim>(birim);
    if (!unit) return;
    Canvas& c = canvas();
    c.sprite(sprite_index, frame_, x, y, image_xscale, image_yscale);
    drawMenuButtonLabel(c, font_, x, y, kButtonPlateHalf, label_);
    const bool percent = action_ == Action::Refill && g().num(gl::esya_yakitbidonu) == 1;
    const double value = action_ == Action::Upgrade ? unit->sonrakifiyat
                         : percent                  ? unit->takviyeyuzdesi
                                                    : unit->takviyefiyati;
    if (value != lineValue_ || percent != linePercent_ || line_.empty()) {
        lineValue_ = value, linePercent_ = percent;
        line_ = (percent ? "%" : "- ") + numberText(value);
    }
    drawMenuButtonPriceLine(world(), c, font_, x, y, kButtonPlateHalf, line_, percent ? canister_ : coin_, 1);
}

} // namespace kv
