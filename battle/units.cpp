// The four unit kinds and the ground mark. See units.h.
//
// Sections: the kind table · registration · creation and arming · placement and the release ·
// the step · firing · the wreck · drawing · effects · the ground mark
#include "battle/units.h"
#include "battle/console.h"
#include "battle/deployment.h"
#include "battle/enemy.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/sound.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace kv {

namespace {

constexpr double kHoldAbove = 150;    // a unit being placed stands this far above the finger
constexpr int kArmingFrames = 3;      // a release deploys only after these
constexpr double kUnitDepth = -7;     // the menu draws an open unit at -8
constexpr double kMarkDepth = 500;    // the ground mark: over the terrain, under the enemies
// temizlikyuzdesi starts at 20, so at this rate a wreck needs about 800 frames to reach 100 and be
// removed.
constexpr double kClearingStep = 0.1; // a wreck clears itself by this many percent a frame

constexpr double kCircleAlpha = 0.2;
constexpr double kCanCircleRadius = 100;
constexpr Color kForbidden{255, 0, 0};
constexpr Color kCanCircle{192, 192, 192}; // light grey, rim and all
constexpr double kBadgeAbove = 20, kWreckBadgeAbove = 50;
// Which limit applies depends on yapilantakviye. At energy 25 a unit with one reinforcement
// already shows the warning badge, while one with two shows nothing until it is down to 20.
constexpr double kLowEnergy = 30, kRunningOut = 20;
constexpr Color kBadgeText{64, 64, 64};

// ---- the kind table ----

struct PriceName {
    const char* name;
    int BalanceTables::*member;
};
// Ties each price name allowed in the table to the balance member it stands for. A new price needs
// a line here, or priceNamed() rejects every row that uses it.
constexpr PriceName kPrices[] = {
    {"Birim_Tank_Fiyat", &BalanceTables::Birim_Tank_Fiyat},
    {"Birim_Buz_Fiyat", &BalanceTables::Birim_Buz_Fiyat},
    {"Birim_Uzun_Fiyat", &BalanceTables::Birim_Uzun_Fiyat},
    {"Birim_Nukleer_Fiyat", &BalanceTables::Birim_Nukleer_Fiyat},
};

// An unknown name throws instead of falling back to the default Tank, so a misspelt type cannot
// pass as another unit.
UnitType typeNamed(const std::string& name) {
    static const std::map<std::string, UnitType> kTypes{{"tank", UnitType::Tank},
                                                        {"buz", UnitType::Buz},
                                                        {"uzun", UnitType::Uzun},
                                                        {"nukleer", UnitType::Nukleer}};
    auto it = kTypes.find(name);
    if (it == kTypes.end()) throw LineError{"unknown unit type '" + name + "'"};
    return it->second;
}

// Returns a pointer to a member, not an amount. The name is checked while the table is read, but
// the price itself is fetched from the balance only in Unit::create().
int BalanceTables::*priceNamed(const std::string& name) {
    for (const PriceName& p : kPrices)
        if (name == p.name) return p.member;
    throw LineError{"unknown price '" + name + "'"};
}

// The field name is passed along only for the error text: guc=5,x,7 reports the bad number 'x' in
// guc.
double numberOf(std::string_view token, const std::string& field) {
    double v = 0;
    if (!parseNumber(token, v)) throw LineError{"bad number '" + std::string(token) + "' in " + field};
    return v;
}

// A sprite number: a whole number from 0 to the largest int.
int spriteNumberOf(double v, const std::string& field) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    // The test is written as a negated range so that NaN, which fails every comparison, is refused
    // too. It has to come before the cast, because converting a double outside the range of int is
    // undefined behaviour. 12.5 fails on the floor comparison.
    if (!(v >= 0 && v <= kLargest && v == std::floor(v)))
        throw LineError{numberText(v) + " in " + field + " is no sprite number (a whole number from 0 to " +
                        std::to_string(kLargest) + ")"};
    return static_cast<int>(v);
}

// "a,b,c" with exactly N numbers.
template <std::size_t N> std::array<double, N> numbersOf(const std::string& text, const std::string& field) {
    std::array<double, N> out{};
    std::size_t at = 0, i = 0;
    // Leaving by the break on the Nth number is the only way to end with i at N - 1. For N = 3,
    // "5,8,12" breaks at i = 2 and passes, "5,8" breaks at i = 1 and is refused, and "5,8,12,20"
    // runs the loop out with i = 3 and is refused.
    for (; i < N; ++i) {
        const std::size_t comma = text.find(',', at);
        const std::string_view part =
            std::string_view(text).substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        out[i] = numberOf(part, field);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (i + 1 != N || text.find(',', at) != std::string::npos)
        throw LineError{field + " needs " + std::to_string(N) + " numbers, got '" + text + "'"};
    return out;
}

void setFlags(UnitParams& row, const std::string& text) {
    std::size_t at = 0;
    // The comparison includes the end of the text so that a trailing comma yields one last empty
    // flag, which is refused as unknown. After the last flag, at becomes size + 1 and the loop
    // ends.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string flag = text.substr(at, comma - at);
        if (flag == "hold_on_frozen")
            row.holdsOnFrozen = true;
        else if (flag == "burst_every_reinforcement")
            row.burstsOnEveryReinforcement = true;
        else
            throw LineError{"unknown flag '" + flag + "'"};
        at = comma + 1;
    }
}

// Collects all name=value tokens first and then takes them out by name, so the fields may stand in
// any order after the kind. The row keeps its own strings, not views into the file's text. At
// least one token is required, since tokens[0] is read unchecked.
UnitParams parseUnitRow(const std::vector<std::string_view>& tokens) {
    UnitParams row;
    row.kind = std::string(tokens[0]);
    std::map<std::string, std::string> fields;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string token(tokens[i]);
        const std::size_t eq = token.find('=');
        // Both sides of the sign must be present, so "flags=" is an error and setFlags() never
        // gets an empty text. The split is at the first '=', and any later one belongs to the
        // value.
        if (eq == std::string::npos || eq == 0 || eq + 1 == token.size())
            throw LineError{"expected name=value, got '" + token + "'"};
        if (!fields.emplace(token.substr(0, eq), token.substr(eq + 1)).second)
            throw LineError{"field " + token.substr(0, eq) + " given twice"};
    }
    // Erasing each field as it is taken is what makes the leftover test at the end work: whatever
    // is still in the map was never asked for. A new field must therefore be taken here, or its
    // rows are refused as having an unknown field.
    auto take = [&](const char* name) {
        auto it = fields.find(name);
        if (it == fields.end()) throw LineError{std::string("missing field ") + name};
        std::string v = it->second;
        fields.erase(it);
        return v;
    };
    row.type = typeNamed(take("type"));
    row.priceKey = take("price");
    row.price = priceNamed(row.priceKey);
    row.guc = numbersOf<3>(take("guc"), "guc");
    row.menzil = numbersOf<3>(take("menzil"), "menzil");
    row.fiyat = numbersOf<2>(take("upgrade"), "upgrade");
    row.satis = numbersOf<3>(take("sale"), "sale");
    row.decrement = numberOf(take("reload"), "reload");
    // The reload counter falls by this value each frame. With 0 it would never run out, and with a
    // negative value it would climb away from zero, so the unit would stop shooting.
    if (row.decrement <= 0) throw LineError{"reload must be above 0"};
    row.energyPerShot = numberOf(take("energy"), "energy");
    row.bullet = take("bullet");
    const std::array<double, 4> looks = numbersOf<4>(take("looks"), "looks");
    for (std::size_t i = 0; i < 4; ++i) row.looks[i] = spriteNumberOf(looks[i], "looks");
    row.titleKey = take("title");
    // The only optional field: take() throws on a missing name, hence the count first. Without it
    // both flags keep their default of false.
    if (fields.count("flags")) setFlags(row, take("flags"));
    if (!fields.empty()) throw LineError{"unknown field " + fields.begin()->first};
    return row;
}

} // namespace

std::vector<UnitParams> parseUnitTable(std::string_view text, std::string_view fileName) {
    std::vector<UnitParams> rows;
    std::set<std::string> names;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& tokens, int) {
        UnitParams row = parseUnitRow(tokens);
        // The name is recorded before the row is stored, so the second row of a kind is the one
        // that throws, and the kinds handed to registerUnits() are distinct.
        if (!names.insert(row.kind).second) throw LineError{"unit kind listed twice: " + row.kind};
        rows.push_back(std::move(row));
    });
    return rows;
}

// ---- registration ----

void registerUnits(Game& game) {
    const std::string file = joinPath(game.options().assetsDir, "battle/units.txt");
    for (UnitParams& row : parseUnitTable(readDataFile(file, "the unit kinds"), file)) {
        // The name is copied out first because the row is moved into the shared parameters within
        // the same call that needs the name.
        const std::string kind = row.kind;
        game.kinds().add<Unit>(kind, std::make_shared<const UnitParams>(std::move(row)));
    }
    game.kinds().add<Obj_Deformite>("Obj_Deformite");
}

// ---- creation and arming ----

void Unit::create() {
    texts.load(world());
    const UnitParams& p = params();
    const BalanceTables& b = balance(world());
    depth = kUnitDepth;
    image_speed = 0;
    // The unprefixed fields are the working values, which firing and the bullets read, and start
    // at level 1. Those ending in _2 and _3 hold the values of the later levels. The fields are
    // the unit's own copies, so changing them leaves the shared row alone.
    guc = p.guc[0], guc_2 = p.guc[1], guc_3 = p.guc[2];
    menzil = p.menzil[0], menzil_2 = p.menzil[1], menzil_3 = p.menzil[2];
    mermi = world().kinds().byName(p.bullet);
    // Fiyat is the price of deployment and comes from the balance through the row's member
    // pointer, whereas Fiyat_2 and Fiyat_3 are upgrade prices and come from the row itself.
    Fiyat = b.*p.price;
    Fiyat_2 = p.fiyat[0], Fiyat_3 = p.fiyat[1], sonrakifiyat = Fiyat_2;
    satisfiyati = p.satis[0], satisfiyati_2 = p.satis[1], satisfiyati_3 = p.satis[2];
    temizlikfiyati = b.Fiyat_temizlik;
    takviyefiyati = b.Fiyat_takviye1, takviye2fiyati = b.Fiyat_takviye2;
    takviyeyuzdesi = b.takviye1yuzdesi, takviye2yuzdesi = b.takviye2yuzdesi;

    sprite_index = look(p.looks[0]);
    Spr_2 = look(p.looks[1]);
    Spr_3 = look(p.looks[2]);
    Spr_yikinti = look(p.looks[3]);
    duranbirim_ = sprite("Sr_Hud_duranbirim");
    enerjiuyari_ = sprite("Sr_Hud_enerjiuyari");
    bitikenerji_ = sprite("Sr_Hud_bitikenerji");
    temizleniyor_ = sprite("Sr_hud_temizleniyor2");
    badgeFont_ = world().fonts().find("Fnt_Hud");
    deformite_ = world().kinds().of<Obj_Deformite>();

    g()[gl::hudislem] = 0;
    createMenuButtons();
    // The setting is read here once, at creation, and setUpEffects() on the next line depends on
    // it. Every later burstEffect() tests the unit's own copy and not the setting.
    efektler = g().num(gl::ayarlar_performans_gorselefektler) == 1 ? 1 : 0;
    setUpEffects();
    alarms[0] = kArmingFrames;
}

// The table reader can only check that a look is a whole number; whether a picture has that number
// is found out here. create() resolves all four looks, so a wrong wreck picture fails when the
// unit is made and not when it first breaks down.
SpriteId Unit::look(int number) const {
    const SpriteId id = world().sprites().byNumber(number);
    if (id == noSprite)
        throw std::runtime_error(kindName() + ": no picture numbered " + std::to_string(number));
    return id;
}

// Until this runs globalRelease() will not deploy the unit, whatever the ground or the gold, so a
// release in its first frames leaves it following the finger.
void Unit::alarm(int n) {
    if (n == 0) konuslanabilir = 1;
}

// ---- placement and the release ----

void Unit::followFinger() {
    x = world().touch().x;
    y = world().touch().y - kHoldAbove;
    // Written again on every step of the placement, so the ground test keeps pointing at this
    // unit. endPlacement() turns the test off, and it stays off only because surec_satinalim is
    // cleared as well, which stops step() from coming back here.
    if (auto* placement = world().first<Obj_Sistem_Konuslandirma>()) {
        placement->kontrolbirimi = ref();
        placement->yasakbolgekontrol = 1;
    }
}

void Unit::globalRelease() {
    // If one of these conditions fails and no cancel is pending, the release has no effect and the
    // unit stays in placement. Over forbidden ground, for instance, the player can press again and
    // drag it on.
    if (konuslanabilir == 1 && surec_satinalim == 1 && g().num(gl::surec_yersecimi) == 1 &&
        g().num(gl::yasakbolge) == 0 && g().num(gl::iptalsureci) == 0 && !touchOverPauseButton(world())) {
        if (g().num(gl::altin) >= Fiyat)
            deploy();
        else
            refuseUnpaid();
        return;
    }
    // Every unit runs this; the first to see the trash can's flag cancels the placement.
    if (g().numOrZero(gl::iptalsureci) == 1) cancelPlacement();
}

namespace {
// The placement is over: the unit pads and the ground test stop.
void endPlacement(World& world) {
    world.globals()[gl::surec_yersecimi] = 0;
    if (auto* placement = world.first<Obj_Sistem_Konuslandirma>()) {
        placement->yersec = 0;
        placement->yasakbolgekontrol = 0;
    }
}
} // namespace

// Called only after globalRelease() has found enough gold for Fiyat, so the balance cannot go
// below zero here. Clearing surec_satinalim is what turns the held unit into a standing one: from
// the next step it may fire and no longer follows the finger.
void Unit::deploy() {
    Value& gold = g()[gl::altin];
    gold = gold.num() - Fiyat;
    surec_satinalim = 0;
    endPlacement(world());
    // The mark must be given its unit at once. Its step() looks the unit up through birim, and
    // with no unit found it would start to fade straight away.
    world().create<Obj_Deformite>(deformite_, x, y)->birim = ref();
    burstEffect(UnitParticle::satinalim, 5);
    burstEffect(UnitParticle::satinalim2, 5);
    requestSound(world(), snd::Ses_Konuslandirma);
    g()[gl::pinchengel] = 0;
    sendToConsole(world(), texts["oyun_konsol_alindi"], ConsoleColour::Green);
}

// The pad tested the gold at its press; a menu may have spent it since (an upgrade, a tree's
// clearing), and the unit is then refused as the pad would have refused it.
void Unit::refuseUnpaid() {
    surec_satinalim = 0;
    endPlacement(world());
    refuseForWantOfGold(world(), texts, Fiyat);
    removeWithButtons();
}

// The unit running this need not be the one being placed, so the held one is looked up through
// yenikule and removed. Resetting iptalsureci at the end keeps the units that handle the same
// release later from cancelling again and repeating the message.
void Unit::cancelPlacement() {
    surec_satinalim = 0;
    endPlacement(world());
    if (auto* placement = world().first<Obj_Sistem_Konuslandirma>())
        if (Unit* held = world().get<Unit>(placement->yenikule)) held->removeWithButtons();
    sendToConsole(world(), texts["oyun_konsol_islemiptali"], ConsoleColour::Turquoise);
    g()[gl::iptalsureci] = 0;
    g()[gl::pinchengel] = 0;
}

// A reference whose button is already gone yields null and is skipped. destroy() leaves the object
// usable for the rest of the call, which clearItself() needs for its bursts and step() for its
// destroyed() tests.
void Unit::removeWithButtons() {
    for (InstanceRef button : {b_motorkont, b_sat, b_gelistir, b_takviye, b_hementemizle})
        if (Instance* b = world().get(button)) b->destroy();
    destroy();
}

// ---- the step ----

// The order of a unit's step (the menu's parts come from unit_menu.cpp):
//  1. firing (deployed, not a wreck, engine on), or the request to turn into a wreck;
//  2. carryOutEngineSwitch(); 3. following the finger while being placed; 4. carryOutSale() (the
//  unit may be gone after it); 5. carryOutUpgrade(); 6. carryOutReinforcement(); 7. turning into a
//  wreck; 8. while a wreck: setClearNowOpacity(), then the self-clearing; 9. carryOutClearNow()
//  (the unit may be gone after it); 10. handleTapsAndMenu().
void Unit::step() {
    // With the engine off nothing in fire() runs: the reload counter stands still, no energy is
    // spent, and a unit out of energy is not sent to become a wreck from here.
    if (surec_satinalim == 0 && yikinti == 0 && motor == 1) fire();
    carryOutEngineSwitch();
    if (surec_satinalim == 1) followFinger();
    carryOutSale();
    if (destroyed()) return;
    carryOutUpgrade();
    carryOutReinforcement();
    // Stands after fire() and before the wreck's block, so a unit found without energy becomes a
    // wreck and starts its clearing within the same step.
    if (surec_yikintiyadonus == 1) turnIntoWreck();
    if (yikinti == 1) {
        setClearNowOpacity();
        clearItself();
        if (destroyed()) return;
    }
    carryOutClearNow();
    if (destroyed()) return;
    handleTapsAndMenu();
}

// ---- firing ----

void Unit::fire() {
    // Energy is tested before a shot and not against its cost. A unit with 1 left and a cost of 2
    // still shoots, drops to -1, and asks to become a wreck the next time it gets here.
    if (enerji <= 0) {
        surec_yikintiyadonus = 1;
        return;
    }
    const bool holdsOnFrozen = params().holdsOnFrozen;
    const auto frozen = [&](const Obj_Dusman1& target) { return holdsOnFrozen && target.donukluk == 1; };
    // UnitLock holds references, so dueTarget() changes this unit's own fields. Dropping a lock
    // only sets hedefsizlik back to 1 and leaves hedef_id as it was, so shotTarget() goes on
    // naming the last enemy until another is locked. The counter keeps falling without a target,
    // so a unit long idle can lock and shoot in one frame.
    if (const Obj_Dusman1* target = dueTarget<Obj_Dusman1>(
            *this, UnitLock{hedefsizlik, hedef, hedef_id, yenileme}, params().decrement, menzil, frozen))
        shootAt(*target);
}

void Unit::shootAt(const Instance& target) {
    fireShot(*this, mermi, target);
    // The counter restarts only after a real shot. From 10 with a decrement of 3 it goes 7, 4, 1,
    // -2, so the next shot is due on the fourth frame; a decrement of 1 makes it the tenth.
    yenileme = vrs_yenileme;
    enerji -= params().energyPerShot;
    // Shots are heard only from a unit whose menu is open.
    if (hud == 1) requestSound(world(), snd::Ses_Atis);
    burstEffect(UnitParticle::duman, 1);
}

// ---- the wreck ----

void Unit::turnIntoWreck() {
    closeMenu();
    motor = 0;
    yikinti = 1;
    sprite_index = Spr_yikinti;
    surec_yikintiyadonus = 0;
    burstEffect(UnitParticle::temizlemesonrasi, 5);
    requestSound(world(), snd::Ses_Yikinti);
}

void Unit::clearItself() {
    // The percentage is raised until it reaches 100, and the removal comes on the following step.
    // That last step gives both bursts, using the position of the unit just destroyed.
    if (temizlikyuzdesi < 100) {
        temizlikyuzdesi += kClearingStep;
    } else {
        closeMenu();
        removeWithButtons();
        burstEffect(UnitParticle::temizlemesonrasi, 5);
    }
    burstEffect(UnitParticle::temizlenme, 5);
}

// ---- drawing ----

void Unit::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
    if (hud == 1) drawMenu();
    if (surec_satinalim == 1) drawPlacementCircle();
    // The badges and the open menu exclude each other, as both tell the energy or the clearing
    // state above the unit.
    if (hud == 0) drawBadge();
}

void Unit::drawPlacementCircle() {
    Canvas& c = canvas();
    // The trash can is tested first, so its grey circle of fixed size wins even where the ground
    // is forbidden. Otherwise the circle grows with the range: a menzil of 150 gives 300.
    if (g().numOrZero(gl::iptalsureci) == 1) {
        c.circle(x, y, kCanCircleRadius, kCanCircle, kCanCircle, kCircleAlpha, false);
        return;
    }
    const Color colour = g().numOrZero(gl::yasakbolge) == 1 ? kForbidden : colors::white;
    c.circle(x, y, 2 * menzil, colour, colour, kCircleAlpha, false);
}

void Unit::drawBadge() {
    Canvas& c = canvas();
    if (yikinti == 1) {
        const double by = y - kWreckBadgeAbove;
        c.sprite(temizleniyor_, 0, x, by);
        const TextBox face = spriteTextRoom(world().sprites().info(temizleniyor_), x, by);
        TextStyle style;
        style.color = kBadgeText;
        // Rounded to a whole percent, so the figure changes about every ten frames while the value
        // grows by 0.1. A wreck starts out showing %20.
        c.textInBox(badgeFont_, face, "%" + std::to_string(static_cast<int>(std::round(temizlikyuzdesi))),
                    style);
        return;
    }
    // A stopped unit low on energy shows both badges: only the energy badges exclude each other.
    if (motor == 0) c.sprite(duranbirim_, 0, x, y - kBadgeAbove);
    if (yapilantakviye < 2 && enerji <= kLowEnergy)
        c.sprite(enerjiuyari_, 0, x, y - kBadgeAbove);
    else if (yapilantakviye == 2 && enerji <= kRunningOut)
        c.sprite(bitikenerji_, 0, x, y - kBadgeAbove);
}

// ---- effects ----

namespace {

// A burst of the unit's, fading out, in the directions given.
ParticleType particle(Shape shape, double sizeMin, double sizeMax, double speedMin, double speedMax,
                      double dirMin, double dirMax, std::initializer_list<Color> colours, int lifeMin,
                      int lifeMax) {
    ParticleType t =
        fadingParticle(shape, sizeMin, sizeMax, speedMin, speedMax, colours, lifeMin, lifeMax, 0.7);
    // Set afterwards because fadingParticle() takes no directions.
    t.directionMin = dirMin;
    t.directionMax = dirMax;
    return t;
}

constexpr Color kDarkGrey{64, 64, 64}, kLightGrey{192, 192, 192}, kGrey{128, 128, 128};
constexpr Color kCyan{0, 255, 255}, kDarkRed{128, 0, 0}, kOlive{128, 128, 0}, kTeal{0, 128, 128};
constexpr Color kYellow{255, 255, 0}, kDarkBlue{0, 0, 128}, kLightGreen{128, 255, 128};
constexpr Color kPurple{128, 0, 128}, kGreen{0, 128, 0};

struct NamedParticle {
    const char* name;
    ParticleType type;
};

// In the order of UnitParticle.
std::array<NamedParticle, 8> unitParticles() {
    // UnitEffects::burst() picks a type by the value of its UnitParticle, so a new kind must take
    // the same place in both lists, and the array sizes here and in UnitEffects must grow with it.
    // With too few entries the rest would have a null name.
    std::array<NamedParticle, 8> p{{
        {"Birim_duman",
         particle(Shape::Smoke, 0.15, 0.35, 0.8, 1.8, 70, 110, {kDarkGrey, colors::black}, 10, 50)},
        {"Birim_satinalim",
         particle(Shape::Smoke, 0.4, 0.7, 1, 2.5, 0, 360, {kDarkGrey, colors::black}, 15, 30)},
        {"Birim_satinalim2",
         particle(Shape::Smoke, 0.3, 0.6, 0.4, 1.4, 0, 360, {kLightGrey, kCyan, kDarkRed}, 36, 59)},
        {"Birim_yukseltme", particle(Shape::Star, 0.25, 0.45, 1.5, 3, 0, 360, {kOlive, kTeal}, 15, 30)},
        {"Birim_satis", particle(Shape::Spark, 0.3, 0.5, 1.5, 3, 0, 360, {kOlive, kYellow}, 15, 30)},
        {"Birim_takviye",
         particle(Shape::Line, 0.3, 0.5, 1, 2, 0, 360, {kDarkBlue, kCyan, kLightGreen}, 32, 42)},
        {"Birim_temizlenme",
         particle(Shape::Pixel, 0.1, 0.2, 0.5, 1.5, 0, 360, {kLightGrey, kPurple, kCyan}, 15, 30)},
        {"Birim_temizlemesonrasi",
         particle(Shape::Smoke, 0.5, 0.9, 0.3, 1, 0, 360, {kOlive, kGrey, kGreen}, 60, 90)},
    }};
    // These changes go by position, so they must be moved along whenever the list above is
    // reordered: 0 is the shot's smoke, 3 the upgrade, 4 the sale and 5 the reinforcement.
    p[0].type.gravity = 0.02, p[0].type.gravityDirection = 90; // the shot's smoke rises
    p[5].type.orientRelative = true;                           // the reinforcement's lines fly lengthwise
    p[5].type.additive = true;
    p[3].type.additive = true;
    p[4].type.additive = true;
    return p;
}

} // namespace

void UnitEffects::setUp(World& world) {
    layer = battleLayer(world, BattleLayer::Units);
    const std::array<NamedParticle, 8> named = unitParticles();
    for (std::size_t i = 0; i < named.size(); ++i)
        types[i] = world.addParticleType(named[i].name, named[i].type);
}

void UnitEffects::burst(World& world, UnitParticle particle, double x, double y, int count) const {
    // The layer stays at -1 until setUp() has run, and the types are not valid before that either.
    if (layer < 0) return;
    world.burst(layer, types[static_cast<std::size_t>(particle)], x, y, count);
}

void Unit::setUpEffects() {
    if (efektler == 1) effects_.setUp(world());
}

void Unit::burstEffect(UnitParticle kind, int count) {
    if (efektler == 1) effects_.burst(world(), kind, x, y, count);
}

// ---- the ground mark ----

void Obj_Deformite::create() {
    sprite_index = sprite("Sr_deformite");
    depth = kMarkDepth;
    image_speed = 0;
    image_index = rng().irandom(1);
    image_alpha = rng().irandomRange(50, 100) / 100.0;
    // The target may lie below the starting scale of 1. A mark with 1.2 grows for about 20 steps,
    // while one with 0.7 never passes the growth test in step() and stays at 1.
    boyut_deforme = rng().randomRange(0.5, 1.2);
    rot = rng().irandom(360);
    image_xscale = image_yscale = 1;
}

void Obj_Deformite::step() {
    // The unit is looked up anew on each step, so a sale, a clearing or any other removal starts
    // the fade without the unit having to tell its mark.
    if (world().get(birim)) {
        if (image_xscale < boyut_deforme) image_xscale += 0.01;
        if (image_yscale < boyut_deforme) image_yscale += 0.01;
        return;
    }
    // The starting opacity varies from 0.5 to 1, so a fade lasts between about 6 and 16 steps, and
    // the mark is removed while still faintly visible.
    if (image_alpha <= 0.2)
        destroy();
    else
        image_alpha -= 0.05;
}

void Obj_Deformite::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, rot, colors::white,
                    image_alpha);
}

} // namespace kv
