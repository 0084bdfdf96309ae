// The daily bonus's tab and claim button. See daily_bonus.h.
//
// Sections: the layout; reading the keys; the tab; the claim button.
#include "menus/daily_bonus.h"
#include "core/ads.h"
#include "core/balance.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include "core/save_keys.h"
#include "engine/calendar.h"
#include "menus/register.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

namespace {

// The rewards of the three steps of a cycle, in nuclear metal.
constexpr double kRewards[] = {10, 15, 25};

// ---- the layout ----

// The claim button stands 230 px left of its tab and 30 px above; its origin is the top of its face.
constexpr double kClaimDX = -230, kClaimDY = -30;
constexpr double kClaimDepth = -10;
// Around the claim button: "PRIZE" on its face, "RECEIPT" on the ribbon of the taken look; the row of
// the start date and the day count, with the bar icon between them; "No prizes yet" under the row.
constexpr double kPrizeDY = 55, kReceiptDY = 5, kLabelHalfWidth = 74; // between the crystals
constexpr double kRowDY = 55, kDateDX = -550, kDateRightDX = -400;
constexpr double kNoPrizesDY = 125, kNoPrizesRightDX = 110;
constexpr double kDayCountDX = -215, kDayCountHalfWidth = 65;
constexpr double kBarIconDX = -365;

const BoardTabParams kDailyBonusTab{kPanelGunlukbonus, "Sr_B_gunlukbonus"};

// ---- reading the keys ----

// A whole number of at least 0 in plain decimal; nothing for any other text (a damaged file).
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    double v = 0;
    if (!parseNumber(text, v) || v < 0 || v >= 1e15 || v != std::floor(v)) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

// The step of the next claim, or -1 for a text that is none of "0", "1", "2".
int stepOf(const std::string& text) {
    for (int step = 0; step < 3; ++step)
        if (text == std::to_string(step)) return step;
    return -1;
}

// Whether a saved start date reads as day "/" month "/" year in digits.
bool isDateText(const std::string& text) {
    int parts = 1, digits = 0;
    for (char ch : text) {
        if (ch == '/') {
            if (digits == 0) return false;
            ++parts, digits = 0;
        } else if (ch >= '0' && ch <= '9' && digits < 4) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

std::string dateText(double date) {
    return std::to_string(Calendar::day(date)) + "/" + std::to_string(Calendar::month(date)) + "/" +
           std::to_string(Calendar::year(date));
}

const TextStyle kDarkText{.color = colors::darkText};

} // namespace

// ---- the tab ----

Obj_B_gunlukbonus::Obj_B_gunlukbonus() : BoardTab(kDailyBonusTab) {}

void Obj_B_gunlukbonus::create() {
    BoardTab::create();
    Obj_B_bonusual* claim = world().create<Obj_B_bonusual>(x + kClaimDX, y + kClaimDY);
    image_index = claim->alindi == 0 ? 1 : 0;
    claim->setActive(false);
}

void Obj_B_gunlukbonus::chosen() {
    world().eachLive<Obj_B_bonusual>([](Obj_B_bonusual& claim) { claim.setActive(true); });
}

// ---- the claim button ----

void Obj_B_bonusual::readKeys() {
    ProgressFile progress(world());
    baslangic = progress.plain(save::bunopow_bc, "0");
    sayac = progress.plain(save::bunopow_sy, "0");
    kacincigun = progress.plain(save::bunopow_kg, "0");
    sonalinan = progress.plain(save::bunopow_sa, "0");
    progress.close();
}

void Obj_B_bonusual::create() {
    sprite_index = sprite("Sr_B_bonusual");
    image_speed = 0;
    image_index = 0;
    depth = kClaimDepth;
    texts.load(world());
    alindi = 0;
    readKeys();
    const double now = world().calendar().now();
    tarih = dateText(now);
    gunceltarih = Calendar::dayNumber(now);
    // A text that is no day number (a damaged file) counts as no claim at all.
    const std::int64_t lastClaim = wholeNumber(sonalinan).value_or(0);
    // Taken today, or on a day that a clock set back has not reached again.
    if (lastClaim >= gunceltarih) {
        image_index = 1;
        alindi = 1;
    }
    // Two days or more since the last claim: a new run, and the start of the cycle is forgotten; the
    // step goes on where it stood. Keys that read "0" already (or are missing) are left as they are.
    const bool anythingToForget = sonalinan != "0" || kacincigun != "0" || baslangic != "0";
    if (Calendar::daySpan(lastClaim, gunceltarih) >= 2 && anythingToForget) {
        ProgressFile progress(world());
        for (ProgressKey key : {save::bunopow_sa, save::bunopow_kg, save::bunopow_bc})
            progress.setPlain(key, "0");
        progress.close();
        readKeys();
    }
}

void Obj_B_bonusual::step() {
    if (press.step(*this) && alindi == 0) claim();
}

// The whole claim is one replacement of the progress file. A step that is none of the three (a
// damaged file) gives and writes nothing, and the button stays open. A balance below 0 (a damaged
// file too) counts as none, so the reward is what the player then has.
void Obj_B_bonusual::claim() {
    reklamkontrol(world(), "gecisgoster");
    world().each<Obj_B_gunlukbonus>([](Obj_B_gunlukbonus& tab) { tab.image_index = 0; });
    const int step = stepOf(sayac);
    if (step >= 0) {
        ProgressFile progress(world());
        if (step == 0) progress.setPlain(save::bunopow_bc, tarih);
        progress.setPlain(save::bunopow_sy, std::to_string((step + 1) % 3));
        progress.setPlain(save::bunopow_kg, std::to_string(wholeNumber(kacincigun).value_or(0) + 1));
        progress.setPlain(save::bunopow_sa, std::to_string(gunceltarih));
        progress.setNumber(save::NSteel, std::max(0.0, g().num(gl::nukleermetal)) + kRewards[step]);
        progress.close();
        world().recreate(*this);
    }
    world().recreateEach(world().kinds().of<Obj_Globaller>());
}

void Obj_B_bonusual::draw() {
    Instance::draw();
    Canvas& c = canvas();
    const FontId font = world().fonts().find("Fnt_tarih");
    if (alindi == 0)
        c.textCentredOn(font, x, y + kPrizeDY, kLabelHalfWidth, texts.draw("profil_gunlukbonus_odulual"),
                        kDarkText);
    else
        c.textCentredOn(font, x, y + kReceiptDY, kLabelHalfWidth, texts.draw("profil_gunlukbonus_alindi"),
                        kDarkText);
    if (isDateText(baslangic))
        c.textFromLeft(font, x + kDateDX, y + kRowDY, x + kDateRightDX, baslangic, kDarkText);
    else
        c.textFromLeft(font, x + kDateDX, y + kNoPrizesDY, x + kNoPrizesRightDX,
                       texts.draw("profil_gunlukbonus_hicalinmadi"), kDarkText);
    const std::string dayCount = std::to_string(wholeNumber(kacincigun).value_or(0));
    c.textCentredOn(font, x + kDayCountDX, y + kRowDY, kDayCountHalfWidth,
                    dayCount + ". " + texts.draw("profil_gunlukbonus_gun"), kDarkText);
    c.sprite(sprite("Sr_icon_bonusbar"), 0, x + kBarIconDX, y);
}

void registerDailyBonus(Game& game) {
    KindTable& kinds = game.kinds();
    kinds.add<Obj_B_gunlukbonus>("Obj_B_gunlukbonus");
    kinds.add<Obj_B_bonusual>("Obj_B_bonusual");
}

} // namespace kv
