// The level end's controller and what every end screen's controller shares.
//
// Sections: the rules (success rate, award); the shared controller (sound, rows and pointers,
// statistics, leaderboards, metal, award); `Obj_Bolumsonu` (the order of saving, the verdict).
//
// All saving happens in the controller's creation, in one frame, into the progress file opened once:
// a later group of steps reads what an earlier one wrote, and the file is replaced once, when the
// last group (the award) is done. The leaderboards hear of the new totals after that.
#include "results/level_end.h"
#include "core/ads.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/save.h"
#include "core/sound.h"
#include "results/experience.h"
#include "results/register.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int kAdDelay = 55; // frames from the creation to the interstitial

constexpr double kPointerStep = 40, kPointerAlphaStep = 0.1, kPointerEnd = 550;
constexpr double kRowFade[3] = {0.1, 0.008, 0.007};
constexpr double kVerdictFade = 0.006;

// The level end's layout: the rows on the left, the verdict centred on x 1500.
// The labels end clear of the pointers where they stop (x 740).
constexpr ResultLayout kLevelEndLayout{180, 705, {425, 495, 565}, 180, {450, 525, 590}, 780, 1080};
constexpr double kVerdictX = 1500, kVerdictTop = 425, kVerdictHalfWidth = 380, kVerdictMaxHeight = 220;
constexpr double kBarX = 190, kBarY = 900;

// The star totals that "Allinpow" sums: missions 1 to 3 and the fifth, which stays 0.
constexpr int kSummedTotals[] = {1, 2, 3, 4};

// Stars of a level state: 0 for locked and open, then one less than the state.
double starsOf(double state) {
    return std::clamp(state - 1, 0.0, 3.0);
}

// A text whose top-left corner stands at (x, y), shrunk to stay left of `right`.
void drawFromLeft(Canvas& c, FontId font, double x, double y, double right, const std::string& text,
                  double alpha) {
    c.textFromLeft(font, x, y + c.textHeight(font, text) / 2, right, text,
                   TextStyle{.alpha = std::min(alpha, 1.0)});
}

} // namespace

// ---- the rules ----

std::string roundedText(double v) {
    return std::to_string(std::llround(v));
}

double successRate(double stars) {
    if (stars >= 3) return 100;
    if (stars >= 2) return 50;
    if (stars >= 1) return 25;
    return 0;
}

double experienceAward(double kills, double ammunition, double gold, double metal) {
    return std::round(kills / 4 + ammunition / 5 + gold / 3 + metal * 3);
}

// ---- the shared controller ----

void BattleEnd::playEndSound() {
    if (Audio* audio = services().audio) audio->stopAll();
    requestSound(world(), g().num(gl::yildiz) >= 1 ? snd::Ses_Zafer : snd::Ses_Yenilgi);
}

void BattleEnd::resetDisplay() {
    for (Row& row : rows) row.alpha = row.pointer = row.pointerAlpha = 0;
    pointerDone = {0, 0};
    font_ = world().fonts().byName("Fnt_menu_oyunsonu");
    pointerSprite_ = sprite("Spr_Degerucgeni");
}

void BattleEnd::fillRows(const char* thirdLabel, double thirdValue) {
    veri_basariorani = successRate(g().num(gl::yildiz));
    rows[0].label = texts["bolumsonu_soltext_basariorani"];
    rows[0].value = " %" + roundedText(veri_basariorani);
    rows[1].label = texts["bolumsonu_soltext_ehgds"];
    rows[1].value = " " + roundedText(g().num(gl::veri_oldurulendusman));
    rows[2].label = texts[thirdLabel];
    rows[2].value = " " + roundedText(thirdValue);
}

BattleEnd::Totals BattleEnd::addStatistics(ProgressFile& progress) {
    const Globals& g = this->g();
    const auto grown = [&](ProgressKey key, double by) { return progress.number(key, 0) + by; };
    Totals t;
    t.kills = grown(save::mzi_ehgd, g.num(gl::veri_oldurulendusman));
    t.ammunition = grown(save::mzi_hm, g.num(gl::veri_harcanilanmuhimmat));
    t.powers = grown(save::mzi_kogs, g.num(gl::veri_kullanilanozelguc));
    t.gold = grown(save::mzi_ta, g.num(gl::veri_toplananaltin));
    t.stars = grown(save::mzi_ky, g.num(gl::yildiz));
    t.games = grown(save::mzi_os, 1);
    const double magnet =
        grown(save::mzi_mangoal, g.num(gl::esya_miknatis) == 1 ? g.num(gl::manyetikaltin) : 0);
    progress.setNumber(save::mzi_ehgd, t.kills);
    progress.setNumber(save::mzi_hm, t.ammunition);
    progress.setNumber(save::mzi_kogs, t.powers);
    progress.setNumber(save::mzi_ta, t.gold);
    progress.setNumber(save::mzi_ky, t.stars);
    progress.setNumber(save::mzi_os, t.games);
    progress.setNumber(save::mzi_mangoal, magnet);
    return t;
}

void BattleEnd::postScores(const std::vector<std::pair<const char*, double>>& boards) {
    GamesService* games = services().games;
    if (!games) return;
    const Config& config = gameOf(world()).config();
    for (const auto& [board, total] : boards)
        if (games->available()) games->postScore(config.get(board), total);
}

void BattleEnd::addMetal(ProgressFile& progress) {
    gosterge_toplananmetal = g().num(gl::veri_toplananmetal);
    if (gosterge_toplananmetal < 1) return;
    progress.setNumber(save::NSteel, progress.number(save::NSteel, 0) + gosterge_toplananmetal);
}

double BattleEnd::addAward(ProgressFile& progress) {
    const Globals& g = this->g();
    const double award = experienceAward(g.num(gl::veri_oldurulendusman), g.num(gl::veri_harcanilanmuhimmat),
                                         g.num(gl::veri_toplananaltin), gosterge_toplananmetal);
    saveAward(progress, award);
    return award;
}

void BattleEnd::handAward(double award, const char* barKind) {
    g()[gl::xp_eklenen] = award;
    world().each(world().kinds().byName(barKind), [&](Instance& i) {
        if (auto* bar = dynamic_cast<ExperienceBar*>(&i)) {
            bar->xp_eklenecek = award;
            bar->xpekle = 1;
        }
    });
}

void BattleEnd::step() {
    fadeRows();
    slidePointers();
}

void BattleEnd::fadeRows() {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].alpha < 1) rows[i].alpha = std::min(1.0, rows[i].alpha + kRowFade[i]);
}

// Pointer 1 slides first; each later one starts on the frame its predecessor is found at its end.
void BattleEnd::slidePointers() {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && pointerDone[i - 1] == 0) return;
        Row& row = rows[i];
        if (row.pointer < kPointerEnd) {
            row.pointer += kPointerStep;
            row.pointerAlpha += kPointerAlphaStep;
        } else if (i < pointerDone.size()) {
            pointerDone[i] = 1;
        }
    }
}

void BattleEnd::draw() {
    Canvas& c = canvas();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        drawFromLeft(c, font_, layout_.labelX, layout_.labelY[i], layout_.labelRight, row.label, row.alpha);
        c.sprite(pointerSprite_, 0, layout_.pointerX + row.pointer, layout_.pointerY[i], 1, 1, 0,
                 colors::white, std::min(row.pointerAlpha, 1.0));
        drawFromLeft(c, font_, layout_.valueX, layout_.labelY[i], layout_.valueRight, row.value, row.alpha);
    }
}

void BattleEnd::alarm(int n) {
    if (n == 0) reklamkontrol(world(), "gecisgoster");
}

// ---- the level end ----

Obj_Bolumsonu::Obj_Bolumsonu() : BattleEnd(kLevelEndLayout) {}

void Obj_Bolumsonu::create() {
    playEndSound();
    texts.load(world());
    world().create(world().kinds().byName("Bolumsonu_showxp"), kBarX, kBarY);
    resetDisplay();
    verdictAlpha = 0;

    fillRows("bolumsonu_soltext_hm", g().num(gl::veri_harcanilanmuhimmat));
    const double stars = g().num(gl::yildiz);
    const int shown = static_cast<int>(std::clamp(stars, 0.0, 3.0));
    verdict = texts.draw("bolumsonu_sagtext_" + std::to_string(shown) + "yildiz");

    ProgressFile progress(world());
    saveLevel(progress);
    saveStarTotals(progress);
    unlockNext(progress);
    const Totals totals = addStatistics(progress);
    addMetal(progress);
    const double award = addAward(progress);
    progress.close();

    alarms[0] = kAdDelay;
    postScores({{"Lider_Gorev_Dusman", totals.kills},
                {"Lider_Gorev_Oyun", totals.games},
                {"Lider_Gorev_Muhimmat", totals.ammunition},
                {"Lider_Gorev_Altin", totals.gold},
                {"Lider_Gorev_Ozelguc", totals.powers}});
    handAward(award, "Bolumsonu_showxp");
}

// The level keeps its best result; the mission's total follows it, so it stays the sum of the best
// stars of the mission's levels.
void Obj_Bolumsonu::saveLevel(ProgressFile& progress) {
    const std::string section = g().str(gl::oynanangorev), key = g().str(gl::oynananbolum);
    const std::string totalKey = g().str(gl::gorevyildizlari);
    const double stars = g().num(gl::yildiz);
    const ProgressKey level = save::levelState(section, key), total = save::starTotalNamed(totalKey);
    const double oldState = progress.number(level, 0), newState = stars + 1;
    if (newState >= oldState) progress.setNumber(level, newState);
    const double oldTotal = progress.number(total, 0);
    const double newTotal = oldTotal - starsOf(oldState) + stars;
    if (newTotal > oldTotal) progress.setNumber(total, newTotal);
}

// The total of all stars counts missions 1 to 3 only: the training mission's stars open nothing.
void Obj_Bolumsonu::saveStarTotals(ProgressFile& progress) {
    const double stored = progress.number(save::Allinpow, 0);
    double sum = 0;
    for (int total : kSummedTotals) sum += progress.number(save::starTotal(total), 0);
    if (sum > stored) progress.setNumber(save::Allinpow, sum);
}

// The next level opens on a result of at least one star and is never locked again. The first such
// result opens it; a later one finds it open, unless an older game was killed between saving the
// level and opening the next one: then this win opens it.
void Obj_Bolumsonu::unlockNext(ProgressFile& progress) {
    if (g().num(gl::yildiz) < 1 || g().num(gl::sonrakibolum) != 1) return;
    const std::string section = g().str(gl::oynanangorev), next = g().str(gl::sonrakibolumno);
    const ProgressKey nextLevel = save::levelState(section, next);
    if (progress.number(nextLevel, 0) == 0) progress.setNumber(nextLevel, 1);
}

void Obj_Bolumsonu::step() {
    BattleEnd::step();
    if (verdictAlpha < 1) verdictAlpha = std::min(1.0, verdictAlpha + kVerdictFade);
}

void Obj_Bolumsonu::draw() {
    BattleEnd::draw();
    Canvas& c = canvas();
    const double w = std::min(c.textWidth(font(), verdict), 2 * kVerdictHalfWidth);
    const double h = std::min(c.textHeight(font(), verdict), kVerdictMaxHeight);
    TextStyle style;
    style.alpha = verdictAlpha;
    c.textInBox(font(), TextBox{kVerdictX - w / 2, kVerdictTop, kVerdictX + w / 2, kVerdictTop + h}, verdict,
                style);
}

void registerLevelEnd(Game& game) {
    game.kinds().add<Obj_Bolumsonu>("Obj_Bolumsonu");
}

} // namespace kv
