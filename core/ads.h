// Ad requests: every call to the ad service after its start-up initialisation goes through
// `reklamkontrol` and one request word.
//   "gecisyukle"    load an interstitial
//   "gecisgoster"   show the loaded interstitial
//   "bannergoster"  add the banner at (display width - 1020, display height - 195)
//   "bannergizle"   remove the banner
// Any other word does nothing.
#pragma once
#include "engine/world.h"
#include <string_view>

namespace kv {

void reklamkontrol(World& world, std::string_view word);

// The start-up initialisation with the interstitial ad unit id of the settings.
void initAds(World& world);

} // namespace kv
