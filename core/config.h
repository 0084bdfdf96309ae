// Config: the implementer's settings (ad unit ids, leaderboard ids, store and feedback addresses).
// Defaults live in code; `korvane.ini` in the data directory may override any of them
// (section [korvane], `name = value`).
#pragma once
#include "engine/services.h"
#include <map>
#include <string>

namespace kv {

// The names of the settings (the eleven leaderboards go by their own names, `Lider_Gorev_Dusman` ...).
namespace setting {
constexpr const char* adInterstitialUnit = "ad_interstitial_unit"; // given to the ad service at init
constexpr const char* adBannerUnit = "ad_banner_unit";
constexpr const char* storeUrl = "store_url";       // the support button and the share text's link
constexpr const char* feedbackUrl = "feedback_url"; // the settings screen's feedback button
} // namespace setting

class Config {
  public:
    Config();
    // Reads korvane.ini from the data directory, when there is one; unknown names are ignored.
    void load(FileStore& files);
    std::string get(const std::string& name) const; // "" for an unknown name
    void set(const std::string& name, const std::string& value) { values_[name] = value; }

  private:
    std::map<std::string, std::string> values_;
};

} // namespace kv
