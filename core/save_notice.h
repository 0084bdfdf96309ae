// What the player is told when the save files fail: a save file that stands but cannot be read
// (the loader says so at the start of a run) and a save that cannot be written (said once a run,
// when it first happens; the last good file is kept). Both messages name the file and the data
// directory, in the player's language.
#pragma once
#include "engine/world.h"
#include <string>
#include <vector>

namespace kv {

// The message of the string key, then the name of each file and the directory they stand in.
std::string saveFilesMessage(World& world, const char* key, const std::vector<std::string>& paths);

// Tells the player that the save file at `path` could not be written, the first time in the run.
// A file service that tells the player itself (the browser's page) is left to do so.
void tellOfUnwritableSave(World& world, const std::string& path);

} // namespace kv
