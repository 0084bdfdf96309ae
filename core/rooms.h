// The room table: every room of the game by number and name. Rooms are addressed by number through
// the fader. The core registers its own rooms, the game folders register the rooms they own, and
// every room of the table that nobody registered is then added named, numbered and empty.
#pragma once
#include "engine/room.h"
#include <string>

namespace kv {

class Game;

namespace room {
constexpr int SRm_Loading = 0;  // the loader, first room of every run
constexpr int SRm_ilkgiris = 1; // the first run; entered only directly by the loader
constexpr int Rm_Profil = 2;
constexpr int Rm_Gorevler = 3;
constexpr int Rm_Modlar = 4;
constexpr int Rm_Market = 5;
constexpr int Rm_Atolye = 6;
constexpr int Rm_Ayarlar = 7;
constexpr int Rm_Egitimkampi = 8;
constexpr int Rm_Madalyalar = 9; // the medals, reached from the main menu
constexpr int Rm_Bolumyukleyici = 10;
constexpr int Rm_Modsonu = 11;
constexpr int Rm_Bolumsonu = 12;
constexpr int Rm_Gorev_0 = 13;     // the level cards of mission m are room 13 + m
constexpr int Rm_Harita_1 = 17;    // battle map n (1 to 48) is room 16 + n
constexpr int Rm_Sonsuzluk_1 = 65; // endless map n (1 to 3) is room 64 + n
constexpr int last = 67;

constexpr int gorev(int mission) {
    return Rm_Gorev_0 + mission;
}
constexpr int harita(int map) {
    return Rm_Harita_1 - 1 + map;
}
constexpr int sonsuzluk(int map) {
    return Rm_Sonsuzluk_1 - 1 + map;
}
} // namespace room

// The name of a room of the table ("" for a number the table does not use).
std::string roomName(int number);

// A room of the table by its number and name, empty; and the same with a picture as its background.
RoomDef namedRoom(int number);
RoomDef pictureRoom(int number, const std::string& background);

// The core's rooms: the loader room and the first-run room with their objects.
void registerCoreRooms(Game& game);
// Every other room of the table that no folder registered, named, numbered and empty.
void addEmptyRooms(Game& game);

} // namespace kv
