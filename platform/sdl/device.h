// The desktop's clock and device: real time with the local offset of the system's time zone, the
// network as "some interface other than loopback is up and running", the region from the command
// line or from the locale, and the game's 1920 x 1080 display space as the display size.
#pragma once
#include "engine/services.h"
#include <chrono>
#include <string>

namespace kv::sdl {

// The territory of a locale name: "tr_TR.UTF-8" gives "TR", "sr_RS@latin" gives "RS"; "C", "POSIX",
// a language alone or an empty name give "".
std::string regionOfLocale(const std::string& locale);
// The region of the environment's locale, looked up as the C library does for messages: LC_ALL,
// then LC_MESSAGES, then LANG (an empty variable counts as unset).
std::string regionFromEnvironment();
// Whether an interface other than loopback is up and running.
bool anyNetworkInterfaceUp();

class DesktopClock : public Clock {
  public:
    std::int64_t nowUtcSeconds() override;
    int localOffsetSeconds() override;
};

class DesktopDevice : public Device {
  public:
    // `region` "" takes the region from the locale.
    explicit DesktopDevice(std::string region);
    bool networkUp() override;
    std::string region() override { return region_; }
    int displayWidth() override { return 1920; }
    int displayHeight() override { return 1080; }

  private:
    std::string region_;
    // The fader asks on every step of a fade: look at the interfaces at most once a second.
    bool networkKnown_ = false;
    bool network_ = false;
    std::chrono::steady_clock::time_point networkCheckedAt_;
};

} // namespace kv::sdl
