// Ad requests: the request words turned into calls of the ad service, with the unit ids of the
// settings. The ad service owns whether an ad is loaded or shown; the game never asks.
#include "core/ads.h"
#include "core/game.h"

namespace kv {

namespace {

constexpr int kBannerSizeOption = 1;
constexpr double kBannerLeftOfRight = 1020;
constexpr double kBannerAboveBottom = 195;

void showBanner(World& world, Ads& ads) {
    Device* device = world.services().device;
    const double width = device ? device->displayWidth() : 1920;
    const double height = device ? device->displayHeight() : 1080;
    ads.addBanner(gameOf(world).config().get(setting::adBannerUnit), kBannerSizeOption,
                  width - kBannerLeftOfRight, height - kBannerAboveBottom);
}

} // namespace

void reklamkontrol(World& world, std::string_view word) {
    Ads* ads = world.services().ads;
    if (!ads) return;
    if (word == "gecisyukle")
        ads->loadInterstitial();
    else if (word == "gecisgoster")
        ads->showInterstitial();
    else if (word == "bannergoster")
        showBanner(world, *ads);
    else if (word == "bannergizle")
        ads->removeBanner();
}

void initAds(World& world) {
    if (Ads* ads = world.services().ads) ads->init(gameOf(world).config().get(setting::adInterstitialUnit));
}

} // namespace kv
