// The desktop's stand-ins for the phone services: the shared ones (platform/headless/stand_ins.h:
// notification and score files, the local games service, the ad placeholder), sharing by the
// clipboard and web addresses opened in the system's browser.
#pragma once
#include "engine/services.h"
#include "platform/headless/stand_ins.h"
#include <functional>
#include <string>

namespace kv::sdl {

using headless::BoardScore;
using headless::FileNotifications;
using headless::isWebAddress;
using headless::LocalGamesService;
using headless::oneField;
using headless::readScores;
using headless::StandInAds;

// Copies the text to the clipboard and tells the player (through `tell`) whether it worked.
class ClipboardShare : public Share {
  public:
    explicit ClipboardShare(std::function<void(const std::string&)> tell) : tell_(std::move(tell)) {}
    void shareText(const std::string& text) override;

  private:
    std::function<void(const std::string&)> tell_;
};

class BrowserWeb : public Web {
  public:
    void openUrl(const std::string& url) override;
};

} // namespace kv::sdl
