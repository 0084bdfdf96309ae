// Ad requests: each request word makes exactly one call of the ad service, anything else none;
// the banner stands at (display width - 1020, display height - 195) with the unit id of the
// settings, which korvane.ini may override.
#include "core/ads.h"
#include "tests/harness.h"
#include <fstream>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Harness;
using test::notStarted;

// Leaves the game unstarted, so the ad service hears only the calls that a test makes itself.
test::HarnessOptions inDirNotStarted(const std::string& dataDir, std::string region = "US") {
    test::HarnessOptions o;
    o.dataDir = dataDir;
    o.region = std::move(region);
    o.start = false;
    return o;
}

TEST(Reklamkontrol, EachWordMakesOneCallAndOtherWordsNone) {
    struct Case {
        std::string word;
        std::vector<std::string> requests;
    };
    // Words match exactly: another case, a trailing blank or a mere prefix makes no call. The
    // expected banner place is that of a 1920 by 1080 display: 1920 - 1020 = 900 and 1080 - 195 =
    // 885.
    const Case cases[] = {
        {"gecisyukle", {"load"}},
        {"gecisgoster", {"show"}},
        {"bannergoster", {"banner:korvane-banner:1:900:885"}},
        {"bannergizle", {"hide"}},
        {"", {}},
        {"GECISYUKLE", {}},
        {"gecisyukle ", {}},
        {"banner", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("word \"" + c.word + "\"");
        // A new harness for each word, since the requests pile up in the platform's list.
        Harness h(notStarted());
        reklamkontrol(h.world(), c.word);
        EXPECT_EQ(h.platform.ads.requests, c.requests);
    }
}

TEST(Reklamkontrol, TheBannerFollowsTheDisplaySize) {
    Harness h(notStarted());
    h.platform.device.setDisplay(1280, 720);
    // The place is worked out from the new size: 1280 - 1020 = 260 and 720 - 195 = 525.
    reklamkontrol(h.world(), "bannergoster");
    EXPECT_EQ(h.platform.ads.requests, std::vector<std::string>{"banner:korvane-banner:1:260:525"});
}

TEST(AdSettings, KorvaneIniOverridesTheUnitIds) {
    test::DataDir dir("");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the harness is built.
    std::ofstream(dir.path() + "korvane.ini") << "[korvane]\nad_banner_unit = house-banner\n"
                                                 "ad_interstitial_unit = house-full\nunknown_setting = x\n";
    Harness h(inDirNotStarted(dir.path()));
    // A key that the game does not know reads as empty, even though the file sets it.
    EXPECT_EQ(h.game.config().get("unknown_setting"), "");
    initAds(h.world());
    reklamkontrol(h.world(), "bannergoster");
    EXPECT_EQ(h.platform.ads.requests,
              (std::vector<std::string>{"init:house-full", "banner:house-banner:1:900:885"}));
}

} // namespace
} // namespace kv
