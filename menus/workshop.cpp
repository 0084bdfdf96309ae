// The workshop screen. See workshop.h.
//
// Sections: the powers; the layout; panels; buttons; the room.
#include "menus/workshop.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/menu_screen.h"
#include "core/message_line.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "core/success_burst.h"
#include "engine/value.h"
#include "menus/register.h"
#include "menus/shop_pieces.h"
#include <algorithm>
#include <iterator>

namespace kv {

// ---- the powers ----

namespace {

using Figure = double (*)(const BalanceTables&, int level);
using Picture = const std::string& (*)(const BalanceTables&, int level);

} // namespace

struct WorkshopPower {
    const char* panelKind;
    const char* buttonKind;
    const char* titleKey;
    save::PowerKeys keys; // its level and uses in the progress file
    GlobalName topLevel;  // the balance tables' highest level of the power
    GlobalName price;     // the price of the step from the level last computed to the next
    Figure power;
    Figure range;  // null: the power has no range row
    Figure energy; // null: the power has no energy row
    Picture picture;
};

namespace {

const WorkshopPower kWorkshopPowers[] = {
    {"Obj_Yukpanel_Ozelbirim", "Obj_Button_Yukselt_Ozelbirim", "yukseltmeler_ozelbirim", save::kPowers[0],
     gl::OzelBirim_Maxseviye, gl::OzelBirim_YukseltmeFiyati,
     [](const BalanceTables& b, int level) { return b.OzelBirim_Guc[level]; },
     [](const BalanceTables& b, int level) { return b.OzelBirim_Menzil[level]; },
     [](const BalanceTables& b, int level) { return b.OzelBirim_Enerji[level]; },
     [](const BalanceTables& b, int level) -> const std::string& { return b.OzelBirim_Spr[level]; }},
    {"Obj_Yukpanel_Simsek", "Obj_Button_Yukselt_Simsek", "yukseltmeler_simsek", save::kPowers[1],
     gl::Simsek_Maxseviye, gl::Simsek_YukseltmeFiyati,
     [](const BalanceTables& b, int level) { return b.Simsek_Guc[level]; }, nullptr, nullptr,
     [](const BalanceTables& b, int level) -> const std::string& { return b.Simsek_Spr[level]; }},
    {"Obj_Yukpanel_Natak", "Obj_Button_Yukselt_Natak", "yukseltmeler_nukleeratak", save::kPowers[2],
     gl::Natak_Maxseviye, gl::Natak_YukseltmeFiyati,
     [](const BalanceTables& b, int level) { return b.Natak_Guc[level]; },
     [](const BalanceTables& b, int level) { return b.Natak_Menzil[level]; }, nullptr,
     [](const BalanceTables& b, int level) -> const std::string& { return b.Natak_Spr[level]; }},
};

// A figure at a level: the tables start at level 1, and below it (a power not yet bought) every
// figure counts as 0.
double figureAt(Figure figure, const BalanceTables& b, int level) {
    return level < 1 ? 0 : figure(b, level);
}

// A saved level as the whole number the tables and the battle's pads use; bounded, so that a
// tampered save cannot overflow it.
int wholeLevel(double saved) {
    return static_cast<int>(std::clamp(saved, -1e6, 1e6));
}

// The decoded text of a number of the save, or "0" (the default) when it is missing or not a number.
std::string savedText(const ProgressFile& progress, ProgressKey key) {
    const std::string text = progress.numberText(key);
    return text.empty() ? std::string("0") : text;
}

// ---- the layout ----

// Where the three powers stand: their panels' top edges and their buttons' middles (1920 x 1080).
constexpr double kPowerX[] = {336, 960, 1584};
constexpr double kPanelTop = 200, kButtonY = 885;
// The message line: its text hangs below this point and rises over the buttons as it fades.
constexpr double kLineX = 960, kLineY = 975;

constexpr const char* kPanelSprite = "Sr_yukseltmepaneli";
constexpr const char* kButtonSprite = "Sr_buton_yukselt";

// On the panel, from the middle of its top edge (assets/sprites/workshop.txt): the title band, the
// level badge at its right end, the middle of the picture well, and the five row slots.
constexpr TextBox kTitleBox{-242, 22, 142, 94};
constexpr TextBox kLevelBox{168, 30, 228, 86};
constexpr double kPictureY = 205, kPictureScale = 1.7;
constexpr double kRowLeft = -236, kRowRight = 236, kRowTop = 316, kRowPitch = 52, kRowHeight = 46;
// Of a row, the share that its label and value may take; the difference takes the rest.
constexpr double kRowValueShare = 0.64;
constexpr Color kDifferenceColour{252, 252, 83};

// On the button, from its middle: the label, the price beside the metal mark, and the top level's
// word across the face.
constexpr TextBox kLabelBox{-212, -47, 72, 47};
constexpr TextBox kPriceBox{122, -47, 216, 47};
constexpr TextBox kCompleteBox{-212, -47, 212, 47};
constexpr Color kLabelColour{255, 255, 0};
constexpr int kFrameCovered = 0, kFrameNotCovered = 1, kFrameTopLevel = 2;

// The messages are always in the label colour.
constexpr Color kMessageColour = colors::label;

constexpr double kAddedUses = 3;

// A box given from a point, scaled about it.
TextBox around(double x, double y, const TextBox& b, double scale = 1) {
    return TextBox{x + b.x1 * scale, y + b.y1 * scale, x + b.x2 * scale, y + b.y2 * scale};
}

// A text at the left or the right end of a box, in a box as wide as the text (a longer one shrinks).
void textAtEnd(Canvas& c, FontId font, const TextBox& room, const std::string& text, HAlign end,
               Color colour) {
    const double w = std::min(c.textWidth(font, text), room.width());
    const TextBox box = end == HAlign::Right ? TextBox{room.x2 - w, room.y1, room.x2, room.y2}
                                             : TextBox{room.x1, room.y1, room.x1 + w, room.y2};
    TextStyle style;
    style.color = colour;
    c.textInBox(font, box, text, style);
}

} // namespace

// ---- panels ----

void UpgradePanel::create() {
    sprite_index = sprite(kPanelSprite);
    image_speed = 0;
    texts.load(world());
    ProgressFile progress(world());
    seviye = savedText(progress, power_.keys.level);
    miktar = savedText(progress, power_.keys.uses);
    level_ = wholeLevel(progress.number(power_.keys.level, 0));
    progress.close();

    const BalanceTables& b = balance(world());
    picture_ = sprite(power_.picture(b, level_)); // below level 1, the first level's picture
    yukseltilebilir = level_ < g().num(power_.topLevel) ? 1 : 0;
    if (!yukseltilebilir) return;
    const auto gain = [&](Figure figure) {
        return figure ? figureAt(figure, b, level_ + 1) - figureAt(figure, b, level_) : 0;
    };
    fark_seviye = 1;
    fark_guc = gain(power_.power);
    fark_menzil = gain(power_.range);
    fark_enerji = gain(power_.energy);
    fark_kullanimhakki = kAddedUses;
}

void UpgradePanel::draw() {
    Canvas& c = canvas();
    c.sprite(sprite_index, 0, x, y);
    TextStyle title;
    title.color = colors::white;
    const FontId titleFont = world().fonts().byName("Fnt_menu_baslik");
    c.textInBox(titleFont, around(x, y, kTitleBox), texts.draw(power_.titleKey), title);
    c.textInBox(titleFont, around(x, y, kLevelBox), seviye, title);
    c.sprite(picture_, 0, x, y + kPictureY, kPictureScale, kPictureScale);

    const BalanceTables& b = balance(world());
    const auto figure = [&](Figure f) { return numberText(figureAt(f, b, level_)); };
    drawRow(0, "yukseltmeler_seviye", seviye, fark_seviye);
    drawRow(1, "yukseltmeler_guc", figure(power_.power), fark_guc);
    if (power_.range) drawRow(2, "yukseltmeler_menzil", figure(power_.range), fark_menzil);
    if (power_.energy) drawRow(3, "yukseltmeler_enerji", figure(power_.energy), fark_enerji);
    drawRow(4, "yukseltmeler_kullanimhakki", miktar, fark_kullanimhakki);
}

// A row: its label, two blanks and the value from the left; while upgradable, " +  " and the
// difference at the right end (a negative one keeps its minus after the plus).
void UpgradePanel::drawRow(int slot, const char* labelKey, const std::string& value, double difference) {
    Canvas& c = canvas();
    const FontId font = world().fonts().byName("Fnt_Yukseltmepaneli");
    const double top = y + kRowTop + slot * kRowPitch;
    const TextBox row{x + kRowLeft, top, x + kRowRight, top + kRowHeight};
    const double split = row.x1 + row.width() * kRowValueShare;
    textAtEnd(c, font, TextBox{row.x1, row.y1, split, row.y2}, texts.draw(labelKey) + "  " + value,
              HAlign::Left, colors::white);
    if (yukseltilebilir)
        textAtEnd(c, font, TextBox{split, row.y1, row.x2, row.y2}, " +  " + numberText(difference),
                  HAlign::Right, kDifferenceColour);
}

// ---- buttons ----

void UpgradeButton::create() {
    sprite_index = sprite(kButtonSprite);
    image_speed = 0;
    texts.load(world());
    const UpgradePanel* own = panel();
    seviye = own ? own->seviye : std::string("0");
    level_ = own ? own->level() : 0;
    if (upgradable()) {
        yukseltmefiyati = g().num(power_.price);
        const double balance = g().num(gl::nukleermetal);
        metalyeterli = balance >= yukseltmefiyati && balance > 0 ? 1 : 0;
        image_index = metalyeterli ? kFrameCovered : kFrameNotCovered;
    } else {
        image_index = kFrameTopLevel;
    }
    ProgressFile progress(world());
    miktar = savedText(progress, power_.keys.uses);
    uses_ = progress.number(power_.keys.uses, 0);
    progress.close();
    press = PressButton{};
}

UpgradePanel* UpgradeButton::panel() const {
    return dynamic_cast<UpgradePanel*>(world().first(world().kinds().byName(power_.panelKind)));
}

bool UpgradeButton::upgradable() const {
    const UpgradePanel* own = panel();
    return own && own->yukseltilebilir == 1;
}

void UpgradeButton::step() {
    if (!press.step(*this)) return;
    if (!upgradable()) {
        say("yukseltmeler_konsol_tamamlanmis");
    } else if (metalyeterli != 1) {
        say("yukseltmeler_konsol_yetersizmetal");
    } else if (saveUpgrade()) {
        refreshScreen();
        burstSuccess(world(), x, y);
        say("yukseltmeler_konsol_basarili");
        world().recreate(*this);
    }
}

// The balance, the level and the uses in one open and close of the progress file, so a kill
// leaves either the old save or the new one. Uses below none (a tampered save) count as none.
bool UpgradeButton::saveUpgrade() {
    const double balance = g().num(gl::nukleermetal) - yukseltmefiyati;
    ProgressFile progress(world());
    progress.setNumber(save::NSteel, balance);
    progress.setNumber(power_.keys.level, level_ + 1);
    progress.setNumber(power_.keys.uses, std::max(uses_, 0.0) + kAddedUses);
    return progress.close();
}

// The emblem first (it reads the new balance into `nukleermetal`), then each power's panel before
// its button; this button is made anew last, by the caller.
void UpgradeButton::refreshScreen() {
    World& w = world();
    w.recreateEach(w.kinds().byName("Obj_korvane"));
    for (const WorkshopPower& p : kWorkshopPowers) {
        w.recreateEach(w.kinds().byName(p.panelKind));
        const Kind button = w.kinds().byName(p.buttonKind);
        if (button != kind()) w.recreateEach(button);
    }
}

void UpgradeButton::say(const char* key) {
    putMessage<Obj_Konsol_Atolye>(world(), texts[key], kMessageColour);
}

void UpgradeButton::draw() {
    Canvas& c = canvas();
    const double scale = image_xscale;
    c.sprite(sprite_index, image_index, x, y, scale, scale);
    const FontId font = world().fonts().byName("Fnt_ayarbuton");
    TextStyle style;
    style.xscale = style.yscale = scale;
    if (!upgradable()) {
        style.color = renk_gelistirmetamam;
        c.textInBox(font, around(x, y, kCompleteBox, scale), texts.draw("yukseltmeler_gelistir_tamamlandi"),
                    style);
        return;
    }
    style.color = kLabelColour;
    c.textInBox(font, around(x, y, kLabelBox, scale), texts.draw("yukseltmeler_gelistir"), style);
    style.color = metalyeterli ? renk_metalyeterli : renk_metalyetersiz;
    c.textInBox(font, around(x, y, kPriceBox, scale), numberText(yukseltmefiyati), style);
}

// ---- the room ----

namespace {

RoomDef workshopRoom(Game& game) {
    const KindTable& kinds = game.kinds();
    MenuScreen screen;
    screen.room = room::Rm_Atolye;
    for (std::size_t i = 0; i < std::size(kWorkshopPowers); ++i) {
        screen.pieces.push_back(Placement{kinds.byName(kWorkshopPowers[i].panelKind), kPowerX[i], kPanelTop});
        screen.pieces.push_back(Placement{kinds.byName(kWorkshopPowers[i].buttonKind), kPowerX[i], kButtonY});
    }
    screen.pieces.push_back(Placement{kinds.byName("Obj_Konsol_Atolye"), kLineX, kLineY});
    return menuScreenRoom(std::move(screen));
}

} // namespace

void registerWorkshop(Game& game) {
    KindTable& kinds = game.kinds();
    for (const WorkshopPower& p : kWorkshopPowers) {
        kinds.add<UpgradePanel>(p.panelKind, p);
        kinds.add<UpgradeButton>(p.buttonKind, p);
    }
}

void registerWorkshopRoom(Game& game) {
    game.rooms().add(workshopRoom(game));
}

} // namespace kv
