// Config: the implementer's settings with their defaults, and the override file korvane.ini in the
// data directory ([korvane] section, `name = value`). Only names that have a default are taken
// from the file, so a typo there cannot add a setting nobody reads.
#include "core/config.h"
#include "engine/ini.h"

namespace kv {

namespace {

constexpr const char* kConfigFileName = "korvane.ini";
constexpr const char* kConfigSection = "korvane";

} // namespace

Config::Config() {
    values_[setting::adInterstitialUnit] = "korvane-interstitial";
    values_[setting::adBannerUnit] = "korvane-banner";
    values_[setting::storeUrl] = "https://korvane.example/store";
    values_[setting::feedbackUrl] = "https://korvane.example/feedback";

    // Leaderboards: mission totals at each level end, endless totals at each endless end.
    values_["Lider_Gorev_Dusman"] = "korvane.gorev.dusman";
    values_["Lider_Gorev_Oyun"] = "korvane.gorev.oyun";
    values_["Lider_Gorev_Muhimmat"] = "korvane.gorev.muhimmat";
    values_["Lider_Gorev_Altin"] = "korvane.gorev.altin";
    values_["Lider_Gorev_Ozelguc"] = "korvane.gorev.ozelguc";
    values_["Lider_Sonsuzluk_Dusman"] = "korvane.sonsuzluk.dusman";
    values_["Lider_Sonsuzluk_Oyun"] = "korvane.sonsuzluk.oyun";
    values_["Lider_Sonsuzluk_Muhimmat"] = "korvane.sonsuzluk.muhimmat";
    values_["Lider_Sonsuzluk_Yildiz"] = "korvane.sonsuzluk.yildiz";
    values_["Lider_Sonsuzluk_Altin"] = "korvane.sonsuzluk.altin";
    values_["Lider_Sonsuzluk_Ozelguc"] = "korvane.sonsuzluk.ozelguc";
}

void Config::load(FileStore& files) {
    std::string text;
    if (!files.read(files.dataDir() + kConfigFileName, text)) return;
    const IniDocument doc = IniDocument::parse(text);
    for (const std::string& name : doc.keys(kConfigSection)) {
        auto it = values_.find(name);
        if (it != values_.end()) it->second = doc.get(kConfigSection, name, it->second);
    }
}

std::string Config::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

} // namespace kv
