// The sound controller `Obj_Seskontrol` and the sound table: every sound of the game is played
// through it, on request, while the matching switch is on.
#pragma once
#include "engine/world.h"

namespace kv {

class Game;

// The game's sound numbers by the names it gives them (11 has no sound).
namespace snd {
constexpr int Ses_Acilis = 0;
constexpr int Ses_Yetersiz = 1;
constexpr int Ses_Altin = 2;
constexpr int Ses_Ozelguc = 3;
constexpr int Ses_Yikinti = 4;
constexpr int Ses_Konuslandirma = 5;
constexpr int Ses_Hud = 6;
constexpr int Ses_Muzik_Yedek = 7;
constexpr int Ses_Gelistirme = 8;
constexpr int Ses_Takviye = 9;
constexpr int Ses_Satis = 10;
constexpr int Ses_Muzik_Savas1 = 12;
constexpr int Ses_Merkez = 13;
constexpr int Ses_Yukleme = 14;
constexpr int Ses_Patlama1 = 15;
constexpr int Ses_Patlama2 = 16;
constexpr int Ses_Patlama3 = 17;
constexpr int Ses_Muzik_Savas2 = 18;
constexpr int Ses_Yenilgi = 19;
constexpr int Ses_Zafer = 20;
constexpr int Ses_Atis = 21;
constexpr int Ses_Yedek = 22;
constexpr int Ses_Muzik_Savas3 = 23;
} // namespace snd

void registerSoundKind(Game& game);
// A caller's request: `ver` = 1 and `istek` = number on the controller.
void requestSound(World& world, int number);
// Asks the controller to read the music and sound switches again (`ayaroku` = 1).
void rereadSoundSwitches(World& world);
bool isMusicNumber(int number);
// The handled numbers that are not music (0 to 23 without 7, 11, 12, 18 and 23).
bool isEffectNumber(int number);

// One slot: a later request replaces a pending one. A request waits while its switch is off.
class Obj_Seskontrol : public Instance {
  public:
    int ver = 0;     // 1 while a request is pending
    int istek = 0;   // the pending request's sound number
    int ayaroku = 0; // 1 asks for a re-read of the switches

    void create() override;
    void step() override;
    bool draws() const override { return false; }

  private:
    void playPending();
    void readSwitches();
};

} // namespace kv
