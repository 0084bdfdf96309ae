// The Services bundle handed to the game, gathered from a platform that holds each service as a
// member named as the bundle's field (the headless platform, the desktop's and the browser's).
#pragma once
#include "engine/services.h"

namespace kv::headless {

template <class Platform> Services servicesOf(Platform& p) {
    Services s;
    s.files = &p.files;
    s.clock = &p.clock;
    s.device = &p.device;
    s.dialogs = &p.dialogs;
    s.notifications = &p.notifications;
    s.share = &p.share;
    s.web = &p.web;
    s.games = &p.games;
    s.ads = &p.ads;
    s.audio = &p.audio;
    return s;
}

} // namespace kv::headless
