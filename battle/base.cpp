// The base and the base-health panel. Every enemy that touches the base is removed and costs 25
// health, with the base sound and, from 50 health down, a red warning. The panel starts the health
// at 100 (150 with the steel vest, whose extra shows as a purple overflow bar), ends the battle when
// the health falls below 1, and on every end sets `yildiz` by the health left and asks for the
// level end (room 12) or, in an endless run, the endless end (room 11).
#include "battle/base.h"
#include "battle/console.h"
#include "battle/enemy.h"
#include "battle/hud.h"
#include "battle/register.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/sound.h"
#include <algorithm>

namespace kv {

namespace {

constexpr double kEnemyCost = 25;
constexpr double kLastWarningAt = 25, kWarningAt = 50;

constexpr double kHealth = 100, kVestHealth = 150;

// The panel's bars, relative to its position.
constexpr double kBarHalfWidth = 255, kBarTop = 55, kBarBottom = 33;
constexpr Color kBarBack{235, 220, 190};
constexpr Color kBarEmpty{255, 42, 42};
constexpr Color kBarFull{0, 255, 100};
constexpr Color kOverflow{130, 35, 110};

} // namespace

void registerBase(Game& game) {
    game.kinds().add<Obj_Base>("Obj_Base");
}

int starsForHealth(double health) {
    if (health >= 75) return 3;
    if (health >= 50) return 2;
    if (health >= 25) return 1;
    return 0;
}

// ---- base ----

void Obj_Base::create() {
    sprite_index = sprite("Sr_Base");
    visible = false;
    texts.load(world());
    collidesWith<Obj_Dusman1>();
}

void Obj_Base::collision(Instance& enemy) {
    enemy.destroy();
    World& w = world();
    w.health -= kEnemyCost;
    requestSound(w, snd::Ses_Merkez);
    if (w.health <= kLastWarningAt)
        sendToConsole(w, texts["oyun_konsol_soncanuyarisi"], ConsoleColour::Red);
    else if (w.health <= kWarningAt)
        sendToConsole(w, texts["oyun_konsol_canuyarisi"], ConsoleColour::Red);
}

// ---- panel ----

void Obj_Panel_oyunfooter::create() {
    takeHudPlace();
    if (g().num(gl::esya_celikyelek) == 1) {
        world().health = kVestHealth;
        fazlalikbar = 1;
        fazlalikhp = kVestHealth - kHealth;
    } else {
        world().health = kHealth;
        fazlalikbar = 0;
    }
    oyunubitir = 0;
    oyunsonuonayi = 0;
    oyunmodu = g().num(gl::oyunmodu_sonsuzluk) == 1 ? 1 : 0;
}

void Obj_Panel_oyunfooter::step() {
    if (oyunubitir == 1 || oyunsonuonayi == 1) endBattle();
    loseWhenFallen();
    if (fazlalikbar == 1) {
        if (world().health == 125) fazlalikhp = 25;
        if (world().health == 100) fazlalikhp = 0;
    }
}

// Repeated on every frame while a reason stands; the fader keeps its request and changes once.
void Obj_Panel_oyunfooter::endBattle() {
    g()[gl::yildiz] = starsForHealth(world().health);
    requestRoom(world(), oyunmodu == 1 ? room::Rm_Modsonu : room::Rm_Bolumsonu);
    oyunubitir = 0;
}

void Obj_Panel_oyunfooter::loseWhenFallen() {
    if (world().health >= 1) return;
    world().each<Obj_Dusman1>([](Obj_Dusman1& enemy) { enemy.destroy(); });
    oyunubitir = 1;
}

void Obj_Panel_oyunfooter::drawGui() {
    Canvas& c = canvas();
    const double px = view_offset_x, py = view_offset_y;
    c.sprite(sprite_index, 0, px, py);
    const double x1 = px - kBarHalfWidth, x2 = px + kBarHalfWidth, y1 = py - kBarTop, y2 = py - kBarBottom;
    c.healthBar(x1, y1, x2, y2, std::min(world().health, kHealth), kBarBack, kBarEmpty, kBarFull, true,
                false);
    if (fazlalikbar == 1)
        c.healthBar(x1, y1, x2, y2, fazlalikhp, kBarBack, kOverflow, kOverflow, false, false);
}

} // namespace kv
