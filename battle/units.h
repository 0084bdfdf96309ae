// The player's units: `Obj_Birim_Tank`, `Obj_Birim_Buz`, `Obj_Birim_Uzun` and `Obj_Birim_Nukleer`,
// one class with four parameter sets (battle/units.txt), each still a kind of its own. A unit is
// made by the placement system, follows the finger until it is deployed or cancelled, then locks on
// the nearest enemy in range and fires its bullet kind while its energy lasts; used up, it becomes a
// wreck that clears itself. Its ground mark `Obj_Deformite` lies under it while it stands.
//
// units.cpp holds placement, firing, the wreck, the badges and the effects; unit_menu.cpp holds the
// menu: its buttons, the taps that open and close it, the five actions and the drawing while open.
#pragma once
#include "battle/bullets.h"
#include "core/balance.h"
#include "core/strings.h"
#include "engine/world.h"
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Game;
void registerUnits(Game& game);

enum class UnitType { Tank, Buz, Uzun, Nukleer };

// One kind's row of battle/units.txt.
struct UnitParams {
    std::string kind; // `Obj_Birim_Tank`
    UnitType type = UnitType::Tank;
    std::string priceKey;                // the balance table's deployment price, `Birim_Tank_Fiyat`
    int BalanceTables::*price = nullptr; // the same, as the table's member
    std::array<double, 3> guc{};         // damage per hit at levels 1..3 (0 for the ice unit)
    std::array<double, 3> menzil{};      // range at levels 1..3
    std::array<double, 2> fiyat{};       // upgrade prices to levels 2 and 3
    std::array<double, 3> satis{};       // sale value at levels 1..3
    double decrement = 1;                // the reload counter falls by this each frame
    double energyPerShot = 1;
    std::string bullet;                      // the bullet kind, `Obj_Mermi_Tank`
    std::array<int, 4> looks{};              // sprite numbers for levels 1..3 and the wreck
    std::string titleKey;                    // the menu title's text key
    bool holdsOnFrozen = false;              // the ice unit: no shot at a frozen target
    bool burstsOnEveryReinforcement = false; // the nuclear unit's extra reinforcement burst
};

// Reads battle/units.txt; a bad line is an error naming FILE:LINE.
std::vector<UnitParams> parseUnitTable(std::string_view text, std::string_view fileName);

// The unit's eight particle kinds (drawn above the units).
enum class UnitParticle {
    duman,
    satinalim,
    satinalim2,
    yukseltme,
    satis,
    takviye,
    temizlenme,
    temizlemesonrasi
};

// The particle kinds of the units' bursts and the room's layer they burst on (the battle's effect
// layer over the units), shared by every unit that shows them.
struct UnitEffects {
    ParticleSystemId layer = -1;
    std::array<ParticleTypeId, 8> types{};

    // Takes the room's layer (made on its first use in the room) and the eight kinds.
    void setUp(World& world);
    // Bursts `count` particles of a kind at (x, y), when set up.
    void burst(World& world, UnitParticle particle, double x, double y, int count) const;
};

// A unit's lock on an enemy and its reload counter (the fields `hedefsizlik`, `hedef`, `hedef_id`,
// `yenileme` of whatever unit fires).
struct UnitLock {
    int& hedefsizlik;
    InstanceRef& hedef;
    InstanceRef& hedef_id;
    double& yenileme;
};

// The units' lock and refire rule, for one frame of a unit that may fire, on enemies of class T:
// the reload counter falls by `decrement`; without a lock the unit locks the nearest T once the
// gap between their boxes is below `range`; when the counter has run out, the locked T is the one
// to shoot if it still exists, is in range and `holds` does not hold the fire, else the lock is
// dropped without a shot. The T to shoot this frame, or null.
template <class T, class Holds>
const T* dueTarget(Instance& unit, UnitLock lock, double decrement, double range, Holds holds) {
    World& w = unit.world();
    lock.yenileme -= decrement;
    if (lock.hedefsizlik == 1) {
        const T* nearest = w.nearest<T>(unit.x, unit.y);
        if (nearest && w.distanceToObject(unit, *nearest) < range) {
            lock.hedef = lock.hedef_id = nearest->ref();
            lock.hedefsizlik = 0;
        }
    }
    if (lock.hedefsizlik != 0 || lock.yenileme > 0) return nullptr;
    const T* target = w.get<T>(lock.hedef);
    if (!target || w.distanceToObject(unit, *target) >= range || holds(*target)) {
        lock.hedefsizlik = 1;
        return nullptr;
    }
    return target;
}

class Unit : public Instance, public BulletSource {
  public:
    // The kinds of the table: each keeps its row.
    explicit Unit(std::shared_ptr<const UnitParams> row) : row_(std::move(row)), params_(row_.get()) {}
    const UnitParams& params() const { return *params_; }

    // What its bullets read of it.
    InstanceRef shotTarget() const override { return hedef_id; }
    double shotDamage() const override { return guc; }
    int shotLevel() const override { return seviye; }

    // ---- placement and state ----
    int surec_satinalim = 0; // being placed
    int konuslanabilir = 0;  // armed: a release may deploy it (three frames after creation)
    int motor = 1;           // engine on: targets, reloads and fires only then
    int yikinti = 0;         // a wreck
    int seviye = 1;
    double enerji = 100;
    double vrs_yenileme = 10;
    double yenileme = 10;
    double guc = 0, guc_2 = 0, guc_3 = 0;
    double menzil = 0, menzil_2 = 0, menzil_3 = 0;
    int hedefsizlik = 1;
    InstanceRef hedef, hedef_id; // the locked enemy (bullets read `hedef_id`)
    Kind mermi;
    double Fiyat = 0, Fiyat_2 = 0, Fiyat_3 = 0, sonrakifiyat = 0;
    double satisfiyati = 0, satisfiyati_2 = 0, satisfiyati_3 = 0;
    double temizlikfiyati = 80;
    double takviyefiyati = 65, takviye2fiyati = 75, takviyeyuzdesi = 50, takviye2yuzdesi = 45;
    int yapilantakviye = 0;
    double temizlikyuzdesi = 20;
    int surec_yikintiyadonus = 0;

    // ---- requests of the menu buttons ----
    int surec_satis = 0, surec_gelistirme = 0, surec_takviye = 0, surec_motorkontrol = 0,
        surec_hementemizle = 0;

    // ---- menu and tap state ----
    int hud = 0, hud_ac = 0, hud_kapat = 0, hud_acildi = 0, tiklanma = 0;
    InstanceRef b_motorkont, b_sat, b_gelistir, b_takviye, b_hementemizle;
    double slot_ykord = 950, slot0_xkord = 660, slot1_xkord = 860, slot2_xkord = 1060, slot3_xkord = 1260;

    // ---- looks and effects ----
    SpriteId Spr_2 = noSprite, Spr_3 = noSprite, Spr_yikinti = noSprite;
    int efektler = 0;

    void create() override;
    void alarm(int n) override;
    void step() override;
    void globalRelease() override;
    void draw() override;

    // Bursts `count` particles of a kind at the unit, when its effects are on.
    void burstEffect(UnitParticle particle, int count);
    // Removes the unit with its menu buttons (its bullets vanish by themselves, its mark fades).
    void removeWithButtons();

    // ---- the menu side (unit_menu.cpp) ----
    void createMenuButtons(); // at creation, hidden
    void carryOutEngineSwitch();
    void carryOutSale();
    void carryOutUpgrade();       // with the upgrade button's opacity
    void carryOutReinforcement(); // with the reinforcement button's opacity
    void setClearNowOpacity();    // while a wreck
    void carryOutClearNow();
    void handleTapsAndMenu(); // the taps, the closing on a release elsewhere, opening and closing
    void openMenu();          // the opening rule, at once
    void closeMenu();         // the closing rule, at once
    void drawMenu();          // while the menu is open, after the unit's look

    // What the menu looks up once, when the buttons are made, and the texts it keeps between
    // frames (made again only when what they show changes).
    struct MenuCache {
        const Value* altin = nullptr;
        const Value* hudislem = nullptr;
        const Value* yakitbidonu = nullptr;
        SpriteId barEnerji = noSprite, barTemizlik = noSprite;
        FontId barFont = -1, titleFont = -1;
        std::string title, barText;
        int titleState = -1;
        double barValue = -1;
    } menuCache;

    Texts texts;

  private:
    void fire();
    void shootAt(const Instance& target);
    void followFinger();
    void deploy();
    void refuseUnpaid();
    void cancelPlacement();
    void turnIntoWreck();
    void clearItself(); // the wreck's slow clearing; removes the unit at 100
    void drawPlacementCircle();
    void drawBadge();
    void setUpEffects();
    SpriteId look(int number) const; // the picture of that number; a start-up error when missing

    std::shared_ptr<const UnitParams> row_;
    const UnitParams* params_;
    Kind deformite_;
    UnitEffects effects_;
    SpriteId duranbirim_ = noSprite, enerjiuyari_ = noSprite, bitikenerji_ = noSprite,
             temizleniyor_ = noSprite;
    FontId badgeFont_ = -1;
};

// How the bar over a unit with its menu open looks: its picture, the font of its figure and label,
// and the fill's colours from empty to full.
struct UnitBarLook {
    SpriteId bar = noSprite;
    FontId font = -1;
    Color empty, full;
};
// The energy bar's look (`Sr_bar_enerji` and its fill from red to green).
UnitBarLook energyBarLook(SpriteId bar, FontId font);
// What an open unit menu shows over a unit at (x, y): its range, a disc of twice `menzil` from cyan
// to white, and the bar 100 px above it, filled to `amount` percent, with `figure` written on it and
// `label` above it.
void drawOpenMenuOverlay(Canvas& c, double x, double y, double menzil, const UnitBarLook& look, double amount,
                         const std::string& figure, const std::string& label);

// The ground mark left under a deployed unit; it grows a little while its unit stands and fades
// once the unit is gone. It never blocks deployment.
class Obj_Deformite : public Instance {
  public:
    InstanceRef birim;
    double boyut_deforme = 1; // target scale
    double rot = 0;

    void create() override;
    void step() override;
    void draw() override;
};

} // namespace kv
