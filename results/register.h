// The results folder's part of the start-up: its kinds, then its rooms.
#pragma once

namespace kv {

class Game;

void registerResultsKinds(Game& game);
void registerResultsRooms(Game& game);

// The kinds, one function per topic file, called by registerResultsKinds.
void registerLevelEnd(Game& game);   // level_end.cpp: `Obj_Bolumsonu`
void registerExperience(Game& game); // experience.cpp: the experience bars and their icons
void registerEndScreen(Game& game);  // end_screen.cpp: star slot, stars, panels and buttons
void registerEndlessEnd(Game& game); // endless_end.cpp: the endless end's controller and its chain

// The rooms, called by registerResultsRooms.
void registerEndScreenRoom(Game& game);  // end_screen.cpp: `Rm_Bolumsonu`
void registerEndlessEndRoom(Game& game); // endless_end.cpp: `Rm_Modsonu`

} // namespace kv
