// The experience bars of the end screens, their icons, the level-up rule and the particle burst a
// bar makes when it is created.
#include "results/experience.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include "results/level_end.h"
#include "results/register.h"
#include <algorithm>

namespace kv {

namespace {

// Compared strictly, while a panel stops at the first index of 19 or more. At 1.5 a frame it stops
// on 19.5 and at 1.1 on 19.8, so both pass; a speed that lands exactly on 19 would leave the bar
// hidden.
constexpr double kPanelOpenFrame = 19;

constexpr double kFadeStep = 0.03;
constexpr double kMetalTurn = -0.2; // degrees a frame: clockwise
constexpr double kLevelUpSpeed = 1.3;

// Around the bar's position (x, y): the bar, the texts' centres, the metal picture.
constexpr double kBarWidth = 320, kBarHalfHeight = 16;
// Offsets from the bar's x. The points text spans 25 to 285 and the award 300 to 410, which leaves
// 15 px between them.
constexpr double kTextDY = 50, kXpCentreDX = 155, kXpHalfWidth = 130;
constexpr double kAwardCentreDX = 355, kAwardHalfWidth = 55;
constexpr double kMetalDX = 525, kMetalDY = -30, kMetalScale = 1.7;
constexpr double kMetalGainDX = 675, kMetalGainDY = -20, kMetalGainHalfWidth = 95;
constexpr double kIconDX = 75, kIconDY = -55;
constexpr Color kFillEmpty{114, 187, 182}, kFillFull{115, 190, 45};

constexpr double kBurstDepth = -10;
constexpr int kBurstCount = 5;

const ExperienceBarParams kLevelEndBar{"Obj_icon_xp", "Obj_OyunsonuPanel_3", "Obj_Bolumsonu"};
const ExperienceBarParams kEndlessEndBar{"Obj_icon_modxp", "Obj_ModsonuPanel_2", "Obj_Modsonu"};

ParticleType burstType() {
    ParticleType t;
    t.shape = Shape::Line;
    t.lifeMin = 70, t.lifeMax = 80;
    t.sizeMin = 0.1, t.sizeMax = 0.62, t.sizeIncrease = -0.24;
    t.alphas[0] = 0.7, t.alphas[1] = 0.62, t.alphas[2] = 0.02, t.alphaCount = 3;
    t.colors[0] = Color{241, 191, 148}, t.colors[1] = Color{0, 255, 255}, t.colors[2] = Color{128, 255, 0};
    t.colorCount = 3;
    t.speedMin = 1.22, t.speedMax = 3.8, t.speedIncrease = 0.12;
    t.directionMin = 0, t.directionMax = 270;
    t.orientRelative = true;
    return t;
}

} // namespace

// Reaching the threshold exactly is enough, one award raises at most one level and the surplus is
// dropped: 80 of 100 plus 30 gives the next level at 0 of 200, with the fill 1.3 times as fast.
PlayerLevel afterAward(const PlayerLevel& level, double award) {
    PlayerLevel p = level;
    p.lollucal1 = level.lollucal1 + award;
    if (p.lollucal1 >= level.lollucal2) {
        p.agrar = level.agrar + 1;
        p.lollucal1 = 0;
        p.lollucal2 = level.lollucal2 * 2;
        p.lollubarspd = level.lollubarspd * kLevelUpSpeed;
    }
    return p;
}

// Writes all four values only on a level-up, otherwise just the points. The file stays open, so
// the caller can save the award together with its other changes and must close it.
void saveAward(ProgressFile& progress, double award) {
    const PlayerLevel before = readPlayerLevel(progress);
    const PlayerLevel after = afterAward(before, award);
    if (after.agrar != before.agrar) {
        progress.setNumber(save::agrar, after.agrar);
        progress.setNumber(save::lollucal1, after.lollucal1);
        progress.setNumber(save::lollucal2, after.lollucal2);
        progress.setNumber(save::lollubarspd, after.lollubarspd);
    } else {
        progress.setNumber(save::lollucal1, after.lollucal1);
    }
}

// A panel kind that is unknown or has no instance in the room counts as closed, which keeps the
// bar and its icon hidden.
bool panelHasOpened(World& world, const char* panelKind) {
    const Kind kind = world.kinds().find(panelKind);
    const Instance* panel = kind.valid() ? world.first(kind) : nullptr;
    return panel && panel->image_index > kPanelOpenFrame;
}

// ---- the bar ----

void ExperienceBar::create() {
    texts.load(world());
    alpha = 0;
    metalaci = 0;
    xpekle = 0;
    eklendi = 0;
    xp_eklenecek = 0;
    font_ = world().fonts().byName("Fnt_menu_oyunsonu");
    metal_ = sprite("Spr_Nukleermetal");
    const Kind icon = world().kinds().byName(params_.iconKind);
    world().create(icon, x + kIconDX, y + kIconDY);
    // The icon's create() leaves kontrol at 0, which would draw it at once, so it is set after
    // creation to make the icon wait for the panel.
    world().each(icon, [](Instance& i) {
        if (auto* shown = dynamic_cast<ExperienceIcon*>(&i)) shown->kontrol = 1;
    });
    saved = readPlayerLevel(world());
    doluluk = 0;
    if (g().num(gl::ayarlar_performans_gorselefektler) == 1) burst();
}

// The system stays with the room: the burst plays out after the bar has made way for its successor.
void ExperienceBar::burst() {
    World& w = world();
    const ParticleTypeId type = w.addParticleType("Xp_burst", burstType());
    w.burst(w.createParticleSystem(kBurstDepth), type, x, y, kBurstCount);
}

// The fade runs from creation, whether or not the panel is open. Alpha ends just above 1 (34 steps
// of 0.03 give 1.02), so draw() caps it.
void ExperienceBar::step() {
    if (alpha <= 1) alpha += kFadeStep;
    metalaci += kMetalTurn;
    // The replacement starts with xpekle at 0, so it does not replace itself in turn.
    if (xpekle == 1 && eklendi == 0) {
        makeWayForTheAward();
        return;
    }
    // The fill grows only while the bar is shown.
    const double target = saved.lollucal1 / saved.lollucal2 * 100;
    // The fill is a percentage and may pass its target by less than one step: 50 of 200 points aim
    // at 25, and a speed of 2 stops at 26.
    if (panelHasOpened(world(), params_.panelKind) && doluluk < target) doluluk += saved.lollubarspd;
}

// The controller has saved the award with the rest of the battle's progress; a fresh bar of the
// same kind reads the saved values again and shows them. The award is taken once.
void ExperienceBar::makeWayForTheAward() {
    // Set first so that a further step of this bar cannot create a second successor. The position
    // and kind are still read after destroy(), so the instance has to outlive that call.
    eklendi = 1;
    destroy();
    world().create(kind(), x, y);
}

// Looked up at each draw through the base class BattleEnd, so one bar class serves both end
// screens; without a controller the gain shows as 0.
double ExperienceBar::metalGain() const {
    const Kind kind = world().kinds().find(params_.controllerKind);
    const auto* controller = kind.valid() ? dynamic_cast<const BattleEnd*>(world().first(kind)) : nullptr;
    return controller ? controller->gosterge_toplananmetal : 0;
}

void ExperienceBar::draw() {
    if (!panelHasOpened(world(), params_.panelKind)) return;
    Canvas& c = canvas();
    const double shown = std::min(alpha, 1.0);
    c.healthBar(x, y - kBarHalfHeight, x + kBarWidth, y + kBarHalfHeight, doluluk, colors::label, kFillEmpty,
                kFillFull, true, false, shown);
    const TextStyle style{.alpha = shown};
    c.textCentredOn(font_, x + kXpCentreDX, y + kTextDY, kXpHalfWidth,
                    "Xp: " + numberText(saved.lollucal1) + "/" + numberText(saved.lollucal2), style);
    c.textCentredOn(font_, x + kAwardCentreDX, y + kTextDY, kAwardHalfWidth,
                    "+ " + numberText(g().num(gl::xp_eklenen)), style);
    c.sprite(metal_, 0, x + kMetalDX, y + kMetalDY, kMetalScale, kMetalScale, metalaci);
    c.textCentredOn(font_, x + kMetalGainDX, y + kMetalGainDY, kMetalGainHalfWidth,
                    "+ " + numberText(metalGain()), style);
}

// ---- the icon ----

void ExperienceIcon::create() {
    kontrol = 0;
    sprite_index = sprite(spriteName_);
    image_speed = 0;
}

void ExperienceIcon::draw() {
    if (kontrol == 1 && !panelHasOpened(world(), panelKind_)) return;
    Instance::draw();
}

// The icon names must match iconKind in the bar parameters, because the bar creates its icon by
// that name. Taking panelKind from the same parameters makes bar and icon appear with the same
// panel.
void registerExperience(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<ExperienceBar>("Bolumsonu_showxp", kLevelEndBar);
    kinds.add<ExperienceBar>("Modsonu_showxp", kEndlessEndBar);
    kinds.add<ExperienceIcon>("Obj_icon_xp", "Spr_icon_xp", kLevelEndBar.panelKind);
    kinds.add<ExperienceIcon>("Obj_icon_modxp", "Spr_icon_modxp", kEndlessEndBar.panelKind);
}

} // namespace kv
