// The desktop clock, network check and region.
#include "platform/sdl/device.h"
#include <cstdlib>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>

namespace kv::sdl {

std::string regionOfLocale(const std::string& locale) {
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return "";
    // The territory ends before an encoding or modifier: "tr_TR.UTF-8" gives "TR", and so does
    // "tr_TR@x".
    std::size_t end = locale.find_first_of(".@", underscore + 1);
    if (end == std::string::npos) end = locale.size();
    const std::string territory = locale.substr(underscore + 1, end - underscore - 1);
    // Only two-letter territories count, so "es_419" gives no region.
    if (territory.size() != 2) return "";
    std::string code;
    for (char c : territory) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return "";
        code += c;
    }
    return code;
}

std::string regionFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even if it names no region: with
        // LC_ALL as "C", LANG is not looked at.
        if (value && value[0]) return regionOfLocale(value);
    }
    return "";
}

bool anyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // The loopback interface is left out because it is up without any network. The loop stops
        // at the first interface that fits.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

std::int64_t DesktopClock::nowUtcSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

int DesktopClock::localOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // The offset is in seconds east of UTC, with daylight saving included: 10800 for UTC+3.
    return static_cast<int>(local.tm_gmtoff);
}

DesktopDevice::DesktopDevice(std::string region)
    : region_(region.empty() ? regionFromEnvironment() : std::move(region)) {}

bool DesktopDevice::networkUp() {
    const auto now = std::chrono::steady_clock::now();
    // The interfaces are listed at most once a second, and calls in between get the last result.
    // The steady clock keeps this interval right when the system time is changed.
    if (!networkKnown_ || now - networkCheckedAt_ >= std::chrono::seconds(1)) {
        network_ = anyNetworkInterfaceUp();
        networkKnown_ = true;
        networkCheckedAt_ = now;
    }
    return network_;
}

} // namespace kv::sdl
