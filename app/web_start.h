// The game started on the browser's platform and run in the page loop, as the page
// (app/web_main.cpp) and the browser's frame-rate page (bench/web_bench/) both start it.
#pragma once
#include "core/game.h"
#include <functional>

namespace kv {

// Builds the web platform and the game, starts the game, runs `afterStart` on it (may be null: a
// page that sets the game up further, as the frame-rate page does) and then the page loop until the
// game ends; returns the exit code. An error stops the game and is reported on the page.
int playInBrowser(const std::function<void(Game&)>& afterStart = nullptr);

} // namespace kv
