// The profile board, its tabs, the player card and the leaderboards button. See profile.h.
//
// Sections: the layout; the board; the tabs; the player card; leaderboards; the
// pieces and their kinds.
#include "menus/profile.h"
#include "core/balance.h"
#include "core/config.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/player_level.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "menus/daily_bonus.h"
#include "menus/register.h"
#include <algorithm>
#include <sstream>

namespace kv {

namespace {

// The statistics panel's lines: the label, the blanks after its ":" and the counter.
struct StatisticsLine {
    const char* labelKey;
    int blanks;
    ProgressKey counter;
};
constexpr StatisticsLine kStatisticsLines[] = {
    {"istatistikler_ehgds", 3, save::mzi_ehgd}, {"istatistikler_hm", 5, save::mzi_hm},
    {"istatistikler_kogs", 5, save::mzi_kogs},  {"istatistikler_ta", 9, save::mzi_ta},
    {"istatistikler_ky", 8, save::mzi_ky},      {"istatistikler_os", 7, save::mzi_os},
};

// The rank titles from the level each one starts at.
struct Rank {
    double fromLevel;
    const char* key;
};
constexpr Rank kRanks[] = {
    {1, "rutbe_yeni"},     {2, "rutbe_acemi"},       {3, "rutbe_aliskin"},   {7, "rutbe_oncu"},
    {11, "rutbe_er"},      {13, "rutbe_onbasi"},     {16, "rutbe_yuzbasi"},  {21, "rutbe_binbasi"},
    {26, "rutbe_komutan"}, {31, "rutbe_ustkomutan"}, {41, "rutbe_lider"},    {56, "rutbe_ustlider"},
    {61, "rutbe_baskan"},  {66, "rutbe_savasci"},    {71, "rutbe_kahraman"},
};

// ---- the layout ----

// The board, with its tabs down its right edge; the daily bonus's tab is the third, so its claim
// button (230 px left of it and 30 px above) stands in the board's lower right.
constexpr double kBoardX = 540, kBoardY = 560;
constexpr double kTabX = kBoardX + 460;
constexpr double kTabYs[] = {kBoardY - 195, kBoardY - 65, kBoardY + 65, kBoardY + 195};
// The board's face, where its texts stand, around its position.
constexpr double kFaceLeft = -410, kFaceRight = 370;
constexpr double kTitleDY = -200, kLineDY = -150;
constexpr double kMessagesDY = 70, kMessagesHalfHeight = 190;
constexpr double kStatisticsDX = -310, kStatisticsDY = 30;
// The inventory's four columns: a picture 20 px above the position, its value 60 px below that.
constexpr double kColumnDX = -230, kColumnGap = 160, kPictureDY = -20, kValueDY = 60, kValueHalfWidth = 75;
constexpr double kMetalScale = 1.6; // the metal icon is a coin's size; the powers' pictures are larger

// The player card beside the board, the leaderboards and medals buttons under it.
constexpr double kCardX = 1495, kCardY = 420;
constexpr double kCardLeft = -330, kCardRight = 350;
constexpr double kNicknameDY = -150, kNicknameRight = 250; // clear of the rank chevrons
constexpr double kXpIconDX = -290, kXpDX = -230, kXpDY = -75;
constexpr double kBarLeft = -330, kBarTop = -25, kBarWidth = 660, kBarHeight = 30;
constexpr double kRowDY[] = {55, 100, 145};
constexpr Color kBarFill{55, 72, 69};
constexpr double kLeadersX = 1195, kLeadersY = 730;
constexpr double kMedalsX = 1540, kMedalsY = 730;

constexpr double kBoardDepth = 100, kTabDepth = 0;

const BoardTabParams kMessagesTab{kPanelMesajlar, "Sr_B_mesajmerkezi"};
const BoardTabParams kInventoryTab{kPanelEnvanter, "Sr_B_envanter"};
const BoardTabParams kStatisticsTab{kPanelIstatistikler, "Sr_B_istatistikler"};
const MenuButtonLook kLeadersLook{"Sr_B_liderler"};

const TextStyle kDarkText{.color = colors::darkText};

// A decoded progress value, or "0" when the key is missing or not a number.
std::string savedText(const ProgressFile& progress, ProgressKey key) {
    const std::string text = progress.numberText(key);
    return text.empty() ? std::string("0") : text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '#');) lines.push_back(line);
    return lines;
}

int levelOf(const std::string& text) {
    return static_cast<int>(std::clamp(Value(text).num(), -1e6, 1e6));
}

} // namespace

// ---- the board ----

void Obj_P_profil::create() {
    sprite_index = sprite("Sr_P_profil");
    image_speed = 0;
    depth = kBoardDepth;
    texts.load(world());
    panel_mesajlar = 1;
    panel_envanter = panel_gunlukbonus = panel_istatistikler = 0;
    istenilen.clear();
    verireload = 0;
    readInventory();

    metin_mesajlar.clear();
    for (int i = 1; i <= 8; ++i) metin_mesajlar += texts["mesajmerkezi_s" + std::to_string(i)] + " # ";

    ProgressFile progress(world());
    metin_istatistik.clear();
    for (const StatisticsLine& line : kStatisticsLines) {
        if (!metin_istatistik.empty()) metin_istatistik += "#";
        metin_istatistik += texts[line.labelKey] + ":" +
                            std::string(static_cast<std::size_t>(line.blanks), ' ') +
                            progress.numberText(line.counter);
    }
    progress.close();
}

void Obj_P_profil::readInventory() {
    ProgressFile progress(world());
    g()[gl::nukleermetal] = savedText(progress, save::NSteel);
    vovin1 = savedText(progress, save::power(1).uses);
    vovin1win = savedText(progress, save::power(1).level);
    vovin2 = savedText(progress, save::power(2).uses);
    vovin2win = savedText(progress, save::power(2).level);
    vovin3 = savedText(progress, save::power(3).uses);
    vovin3win = savedText(progress, save::power(3).level);
    progress.close();
}

void Obj_P_profil::step() {
    const char* const panels[] = {kPanelMesajlar, kPanelEnvanter, kPanelGunlukbonus, kPanelIstatistikler};
    int* const flags[] = {&panel_mesajlar, &panel_envanter, &panel_gunlukbonus, &panel_istatistikler};
    if (std::find(std::begin(panels), std::end(panels), istenilen) != std::end(panels))
        for (int i = 0; i < 4; ++i) *flags[i] = istenilen == panels[i] ? 1 : 0;
    if (istenilen == kPanelEnvanter) verireload = 1;
    if (verireload == 1) {
        readInventory();
        verireload = 0;
    }
}

void Obj_P_profil::draw() {
    Instance::draw();
    if (panel_mesajlar) {
        drawTitle("menu_mesajmerkezi_baslik");
        drawMessages();
    } else if (panel_envanter) {
        drawTitle("menu_envanter_baslik", "profil_envanter_metin");
        drawInventory();
    } else if (panel_gunlukbonus) {
        drawTitle("profil_gunlukbonus_baslik", "profil_gunlukbonus_bilgi"); // the claim button draws the rest
    } else if (panel_istatistikler) {
        drawTitle("istatistikler_baslik");
        drawStatistics();
    }
}

// The panel's title 200 px above the position, and its line of text 150 px above it when it has one.
void Obj_P_profil::drawTitle(const char* key, const char* lineKey) {
    Canvas& c = canvas();
    const double cx = x + (kFaceLeft + kFaceRight) / 2, halfWidth = (kFaceRight - kFaceLeft) / 2;
    c.textCentredOn(world().fonts().find("Fnt_menu"), cx, y + kTitleDY, halfWidth, texts.draw(key),
                    kDarkText);
    if (lineKey)
        c.textCentredOn(world().fonts().find("Fnt_mesajmerkezi"), cx, y + kLineDY, halfWidth,
                        texts.draw(lineKey), kDarkText);
}

void Obj_P_profil::drawMessages() {
    const double cy = y + kMessagesDY;
    canvas().textInBox(
        world().fonts().find("Fnt_mesajmerkezi"),
        TextBox{x + kFaceLeft, cy - kMessagesHalfHeight, x + kFaceRight, cy + kMessagesHalfHeight},
        drawnText(metin_mesajlar), kDarkText);
}

void Obj_P_profil::drawInventory() {
    const BalanceTables& tables = balance(world());
    const SpriteId pictures[] = {sprite("Spr_Nukleermetal"), sprite(tables.OzelBirim_Spr[levelOf(vovin1win)]),
                                 sprite(tables.Simsek_Spr[levelOf(vovin2win)]),
                                 sprite(tables.Natak_Spr[levelOf(vovin3win)])};
    const std::string values[] = {g().str(gl::nukleermetal), vovin1, vovin2, vovin3};
    Canvas& c = canvas();
    const FontId font = world().fonts().find("Fnt_menu_deger");
    for (int i = 0; i < 4; ++i) {
        const double cx = x + kColumnDX + i * kColumnGap, cy = y + kPictureDY;
        const double scale = i == 0 ? kMetalScale : 1;
        c.sprite(pictures[i], 0, cx, cy, scale, scale);
        c.textCentredOn(font, cx, cy + kValueDY, kValueHalfWidth, values[i], kDarkText);
    }
}

// Left-aligned, one line under the other; a line too long for the face shrinks.
void Obj_P_profil::drawStatistics() {
    Canvas& c = canvas();
    const FontId font = world().fonts().find("Fnt_mesajmerkezi");
    const double lineHeight = c.textHeight(font, "Ag");
    double cy = y + kStatisticsDY + lineHeight / 2;
    for (const std::string& line : linesOf(metin_istatistik)) {
        c.textFromLeft(font, x + kStatisticsDX, cy, x + kFaceRight, line, kDarkText);
        cy += lineHeight;
    }
}

// ---- the tabs ----

void BoardTab::create() {
    sprite_index = sprite(params_.spriteName);
    image_speed = 0;
    image_index = 0;
    depth = kTabDepth;
}

void BoardTab::step() {
    if (!press.step(*this)) return;
    const std::string panel = params_.panel;
    world().each<Obj_P_profil>([&](Obj_P_profil& board) { board.istenilen = panel; });
    chosen();
}

void BoardTab::chosen() {
    world().each<Obj_B_bonusual>([](Obj_B_bonusual& claim) { claim.setActive(false); });
}

void BoardTab::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale);
}

// ---- the player card ----

const char* rankKey(double level) {
    const char* key = kRanks[0].key;
    for (const Rank& rank : kRanks)
        if (level >= rank.fromLevel) key = rank.key;
    return key;
}

void Obj_P_profil2::create() {
    sprite_index = sprite("Sr_P_profil2");
    image_speed = 0;
    depth = kBoardDepth;
    texts.load(world());
    const PlayerLevel saved = readPlayerLevel(world());
    agrar = saved.agrar;
    lollucal1 = saved.lollucal1;
    lollucal2 = saved.lollucal2;
    lollubarspd = saved.lollubarspd;
    xp_lvicinkalan = lollucal2 - lollucal1;
    mrutbe = rankKey(agrar);
    deger_sekil = 0;
    deger_gosterge = 0;
}

// A damaged file may hold a need of 0 or less (the bar is then full) or a speed of 0 or less (the bar
// then stands at once where it would stop).
void Obj_P_profil2::step() {
    deger_gosterge = lollucal2 > 0 ? std::clamp(lollucal1 / lollucal2 * 100, 0.0, 100.0) : 100;
    if (deger_sekil >= deger_gosterge) return;
    deger_sekil = lollubarspd > 0 ? deger_sekil + lollubarspd : deger_gosterge;
}

void Obj_P_profil2::draw() {
    Instance::draw();
    Canvas& c = canvas();
    const FontId font = world().fonts().find("Fnt_mesajmerkezi");
    const double right = x + kCardRight;
    c.sprite(sprite("S_xp"), 0, x + kXpIconDX, y + kXpDY);
    c.healthBar(x + kBarLeft, y + kBarTop, x + kBarLeft + kBarWidth, y + kBarTop + kBarHeight, deger_sekil,
                colors::label, kBarFill, kBarFill, true, false);
    c.textFromLeft(font, x + kXpDX, y + kXpDY, right,
                   "Xp: " + numberText(lollucal1) + "/" + numberText(lollucal2), kDarkText);
    const std::string rows[] = {
        texts["profil_seviye"] + ": " + numberText(agrar),
        texts["profil_kalanxp"] + ": " + numberText(std::max(0.0, xp_lvicinkalan)),
        texts["profil_rutbe"] + ": " + texts[mrutbe],
    };
    for (int i = 0; i < 3; ++i) c.textFromLeft(font, x + kCardLeft, y + kRowDY[i], right, rows[i], kDarkText);
    const std::string name = g().has(gl::nickname) ? g().str(gl::nickname) : std::string();
    c.textFromLeft(world().fonts().find("Fnt_B_menu"), x + kCardLeft, y + kNicknameDY, x + kNicknameRight,
                   name, kDarkText);
}

// ---- leaderboards ----

Obj_B_liderler::Obj_B_liderler() : MenuButton(kLeadersLook) {}

// The login's answer is not waited for: the request and the view follow at once.
void Obj_B_liderler::act() {
    GamesService* games = services().games;
    if (!games) return;
    if (!games->loggedIn()) games->login();
    games->loadBoard(gameOf(world()).config().get("Lider_Sonsuzluk_Dusman"), 100);
    games->showBoards();
}

// ---- the pieces and their kinds ----

std::vector<Placement> profilePieces(KindTable& kinds) {
    std::vector<Placement> pieces = {
        // The balance tables again, so that a daily-bonus claim has them to rebuild.
        Placement{kinds.byName("Obj_Globaller"), 0, 0},
        Placement{kinds.byName("Obj_B_mesajmerkezi"), kTabX, kTabYs[0]},
        Placement{kinds.byName("Obj_B_envanter"), kTabX, kTabYs[1]},
        Placement{kinds.byName("Obj_B_gunlukbonus"), kTabX, kTabYs[2]},
        Placement{kinds.byName("Obj_B_istatistikler"), kTabX, kTabYs[3]},
        Placement{kinds.byName("Obj_P_profil"), kBoardX, kBoardY},
        Placement{kinds.byName("Obj_P_profil2"), kCardX, kCardY},
        Placement{kinds.byName("Obj_B_liderler"), kLeadersX, kLeadersY},
        Placement{kinds.byName("Obj_B_madalyalar"), kMedalsX, kMedalsY},
    };
    return pieces;
}

void registerProfile(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_P_profil>("Obj_P_profil");
    kinds.add<BoardTab>("Obj_B_mesajmerkezi", kMessagesTab);
    kinds.add<BoardTab>("Obj_B_envanter", kInventoryTab);
    kinds.add<BoardTab>("Obj_B_istatistikler", kStatisticsTab);
    kinds.add<Obj_P_profil2>("Obj_P_profil2");
    kinds.add<Obj_B_liderler>("Obj_B_liderler");
}

} // namespace kv
