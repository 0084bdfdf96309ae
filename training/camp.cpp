// The training camp's room and stage script. See camp.h.
//
// Sections: registration · the step · the stages' starts · drawing
#include "training/camp.h"
#include "battle/map_rooms.h"
#include "core/data_files.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "training/controls.h"
#include "training/field.h"
#include "training/unit.h"
#include <algorithm>

namespace kv {

namespace {

constexpr double kSlideStep = 160;        // the box rises this far a frame while it slides out
constexpr double kSlideFade = 0.02;       // and fades this much
constexpr double kSlideEnd = -400;        // the stage changes once the box is this high
constexpr int kSecondEnemyFrames = 70;    // the wave's second enemy comes this long after the first
constexpr double kPlainAnimation = 1;     // the frame index's speed until stage 2 starts
constexpr double kStageAnimation = 0.65;  // and from then on
constexpr double kControllerDepth = -100; // the box over the field and its pieces

constexpr double kDimAlpha = 0.6;
constexpr double kZoneAlpha = 0.4;
constexpr double kPointerOverPad = 150, kPointerOverUnit = 100;
constexpr double kPointerBesideButton = 150, kPointerBesideWaveButton = 200;
constexpr double kPointerOverZoneX = 250, kPointerOverZoneY = 300;
constexpr double kTitleGap = 8; // between the title's room and the body's

constexpr const char* kMarkerValue = "yapildi"; // the first-run marker's text (only its presence counts)

// A left-aligned text, centred vertically on (px, py), inside the room that reaches right to
// `right` and `half` above and below the point: each line goes into a box of its own, as wide as
// the line, all shrunk alike when the text is too wide or too high for its room.
void drawLeftAligned(Canvas& c, FontId font, double px, double py, double right, double half,
                     const std::string& text, const TextStyle& style) {
    const std::vector<std::string_view> lines = textLines(text);
    if (lines.empty()) return;
    const double lineHeight = c.textHeight(font, text) / static_cast<double>(lines.size());
    double widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, c.textWidth(font, line));
    double fit = 1;
    if (widest > right - px) fit = std::min(fit, (right - px) / widest);
    if (lineHeight * static_cast<double>(lines.size()) > 2 * half)
        fit = std::min(fit, 2 * half / (lineHeight * static_cast<double>(lines.size())));
    const double step = lineHeight * fit;
    double top = py - step * static_cast<double>(lines.size()) / 2;
    for (std::string_view line : lines) {
        const double width = c.textWidth(font, line) * fit;
        c.textInBox(font, TextBox{px, top, px + width, top + step}, line, style);
        top += step;
    }
}

} // namespace

// ---- registration ----

void registerCamp(Game& game) {
    const std::string file = joinPath(game.options().assetsDir, "training/stages.txt");
    auto stages = std::make_shared<const std::vector<Stage>>(
        parseStageTable(readDataFile(file, "the training camp's stages"), file));
    game.kinds().add<Obj_Egitimkampi>("Obj_Egitimkampi", stages);
}

void registerCampRoom(Game& game) {
    RoomDef room = mapGroundRoom(game, "egitimkampi.txt", room::Rm_Egitimkampi);
    room.placed.push_back(Placement{game.kinds().byName("Obj_Egitimkampi"), 960, 540});
    game.rooms().add(room);
}

Obj_Egitimkampi* trainingCamp(World& world) {
    return world.first<Obj_Egitimkampi>();
}

void Obj_Egitimkampi::create() {
    g()[gl::surec_yersecimi] = 0;
    g()[gl::yasakbolge] = 0;
    texts_.load(world());
    titleFont_ = world().fonts().byName("Fnt_Egitimbaslik");
    bodyFont_ = world().fonts().byName("Fnt_Egitimicerik");
    dikey_ = sprite("Sr_tutorialucgeni_dikey");
    yatay_ = sprite("Sr_tutorialucgeni_yatay");
    for (const Stage& s : *stages_) {
        panels_.push_back(sprite(s.panel));
        std::vector<SpriteId> pictures;
        for (const StagePicture& p : s.pictures) pictures.push_back(sprite(p.sprite));
        pictures_.push_back(std::move(pictures));
    }
    enemyKind_ = world().kinds().of<Obj_Egitim_Dusman>();
    padKind_ = world().kinds().of<Obj_Cpad_Egitim>();
    waveButtonKind_ = world().kinds().of<Obj_Buton_Egitimdalga>();
    depth = kControllerDepth;
    image_speed = kPlainAnimation;
    asama = 1;
    x = stage().x, y = stage().y;
    image_xscale = image_yscale = stage().scale;
    image_alpha = 1;
}

const Stage& Obj_Egitimkampi::stage() const {
    const std::size_t i = static_cast<std::size_t>(std::clamp(asama, 1, static_cast<int>(stages_->size())));
    return (*stages_)[i - 1];
}

// ---- the step ----

void Obj_Egitimkampi::step() {
    handleTaps();
    if (asamagecisi == 1) slideOut();
    if (g().num(gl::surec_yersecimi) == 1 && unitCreated == 0) makeUnitForPlacement();
    if (sondalgabaslat == 1) {
        releaseEnemy();
        alarms[1] = kSecondEnemyFrames;
        sondalgabaslat = 0;
    }
}

void Obj_Egitimkampi::alarm(int n) {
    if (n == 1) releaseEnemy();
}

// Any press holds; the release that follows is a tap. Only the tap-to-continue stages take it; the
// last one ends the camp (a second tap before the room changes only repeats the end).
void Obj_Egitimkampi::handleTaps() {
    const TouchState& t = world().touch();
    if (t.pressed) bas = 1;
    if (bas != 1 || !t.released) return;
    bas = 0;
    switch (stage().end) {
    case StageEnd::Tap:
        asamagecisi = 1;
        break;
    case StageEnd::Camp:
        endCamp();
        break;
    case StageEnd::Piece:
        break;
    }
}

void Obj_Egitimkampi::endCamp() {
    requestRoom(world(), room::SRm_Loading);
    SettingsFile settings(world());
    settings.setText(save::ilkgiris, kMarkerValue);
    settings.close();
}

// The box rises and fades until it is out of sight; on the frame it is, the next stage starts (its
// box in its place at full opacity). A tap or a signal meanwhile changes nothing.
void Obj_Egitimkampi::slideOut() {
    if (y > kSlideEnd) {
        y -= kSlideStep;
        image_alpha -= kSlideFade;
        return;
    }
    image_alpha = 1;
    asamagecisi = 0;
    asama = std::min(asama + 1, static_cast<int>(stages_->size()));
    enterStage(stage());
}

void Obj_Egitimkampi::makeUnitForPlacement() {
    const TouchState& t = world().touch();
    world().create<Obj_Birim_Egitim>(istenilenbirim, t.x, t.y - kHeldAboveFinger)->surec_satinalim = 1;
    unitCreated = 1;
}

// The enemy places itself at the start of its path.
void Obj_Egitimkampi::releaseEnemy() {
    world().create(enemyKind_, 0, 0);
}

// ---- the stages' starts ----

void Obj_Egitimkampi::enterStage(const Stage& s) {
    x = s.x, y = s.y;
    image_xscale = image_yscale = s.scale;
    if (s.number >= 2) image_speed = kStageAnimation;
    World& w = world();
    for (const StageAction& a : s.entries) {
        switch (a.entry) {
        case StageEntry::Pad:
            w.create(padKind_, a.x, a.y);
            break;
        case StageEntry::RemovePad:
            w.each<Obj_Cpad_Egitim>([](Obj_Cpad_Egitim& pad) { pad.destroy(); });
            break;
        case StageEntry::WaveButton:
            w.create(waveButtonKind_, a.x, a.y);
            break;
        case StageEntry::ClearField:
            w.each<Obj_Egitim_Dusman>([](Obj_Egitim_Dusman& e) { e.destroy(); });
            w.each<Obj_Birim_Egitim>([](Obj_Birim_Egitim& u) { u.destroy(); });
            break;
        }
    }
}

// ---- drawing ----

void Obj_Egitimkampi::draw() {
    const Stage& s = stage();
    Canvas& c = canvas();
    if (s.dim) c.fillRect(0, 0, world().room().width, world().room().height, colors::black, kDimAlpha);
    drawMarks(s);
    drawBox(s);
}

void Obj_Egitimkampi::drawBox(const Stage& s) {
    Canvas& c = canvas();
    const std::size_t i = static_cast<std::size_t>(s.number - 1);
    c.sprite(panels_[i], 0, x, y, image_xscale, image_yscale, 0, colors::white, image_alpha);
    for (std::size_t p = 0; p < s.pictures.size(); ++p) {
        const StagePicture& picture = s.pictures[p];
        c.sprite(pictures_[i][p], picture.animated ? image_index : 0, x + picture.dx, y + picture.dy,
                 picture.xscale, picture.yscale, picture.angle, colors::white, image_alpha);
    }
    drawTexts(s, spriteTextRoom(world().sprites().info(panels_[i]), x, y, image_xscale, image_yscale));
}

void Obj_Egitimkampi::drawTexts(const Stage& s, const TextBox& face) {
    Canvas& c = canvas();
    TextStyle title;
    title.color = colors::label;
    title.alpha = image_alpha;
    const double titleHalf = c.textHeight(titleFont_, "A") / 2;
    drawLeftAligned(c, titleFont_, x + s.title.dx, y + s.title.dy, face.x2, titleHalf,
                    texts_.draw(s.title.key), title);

    TextStyle body = title;
    body.color = colors::darkText;
    if (!s.body.key.empty()) {
        const double py = y + s.body.dy;
        const double titleBottom = y + s.title.dy + titleHalf + kTitleGap;
        const double half = std::max(0.0, std::min(py - titleBottom, face.y2 - py));
        drawLeftAligned(c, bodyFont_, x + s.body.dx, py, face.x2, half, texts_.draw(s.body.key), body);
    }
    for (const StageText& t : s.texts)
        drawLeftAligned(c, bodyFont_, x + t.dx, y + t.dy, face.x2, t.halfHeight, texts_.draw(t.key), body);

    if (s.prompt) {
        TextStyle prompt = title;
        const std::string text = texts_.draw("ekamp_devametmekicindokun");
        const double w = c.textWidth(bodyFont_, text), h = c.textHeight(bodyFont_, text);
        const double px = x + s.promptDx, py = y + s.promptDy;
        c.textInBox(bodyFont_, TextBox{px - w / 2, py - h / 2, px + w / 2, py + h / 2}, text, prompt);
    }
}

void Obj_Egitimkampi::drawPointer(SpriteId pointer, double px, double py) {
    canvas().sprite(pointer, image_index, px, py);
}

void Obj_Egitimkampi::drawMarks(const Stage& s) {
    World& w = world();
    if (s.shows(StageMark::Zone) && konuslandirildi == 0) {
        canvas().fillRect(kZoneLeft, kZoneTop, kZoneRight, kZoneBottom, colors::white, kZoneAlpha);
        if (g().num(gl::surec_yersecimi) == 1)
            drawPointer(dikey_, kPointerOverZoneX, kPointerOverZoneY);
        else if (const Obj_Cpad_Egitim* pad = w.first<Obj_Cpad_Egitim>())
            drawPointer(dikey_, pad->x, pad->y - kPointerOverPad);
    }
    const bool upgrade = s.shows(StageMark::UnitUpgrade), refill = s.shows(StageMark::UnitRefill);
    if (upgrade || refill)
        if (const Obj_Birim_Egitim* unit = w.first<Obj_Birim_Egitim>()) {
            const Instance* button = w.get(upgrade ? unit->b_gelistir : unit->b_takviye);
            if (unit->hud == 0)
                drawPointer(dikey_, unit->x, unit->y - kPointerOverUnit);
            else if (button)
                drawPointer(yatay_, button->x - kPointerBesideButton, button->y);
        }
    if (s.shows(StageMark::WaveButton))
        if (const Obj_Buton_Egitimdalga* button = w.first<Obj_Buton_Egitimdalga>())
            drawPointer(yatay_, button->x - kPointerBesideWaveButton, button->y);
}

} // namespace kv
