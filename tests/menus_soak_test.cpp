// A soak of the menu screens by random touches: taps, held taps and drags on the pieces of the
// screen, on the menu bar and anywhere (a drag may run off the screen), the back key and random
// answers to its question, over every menu room and the fades between them (a network lost during
// one sends the game back to the loader), on save files seeded with varied and damaged values. A "yes" to the
// exit question ends the game; it is started again on the same files, as a player would. A room that is no
// menu screen (a level's loader, a battle) is left for the main menu after a while. Every frame the game must
// keep what a player relies on:
// - no value the game wrote to the progress file below 0 or unreadable, and none of the settings
//   file outside its words; no temporary file left behind;
// - in the market and the workshop, metal spent only for something: a write lowers the balance and
//   raises a count or a level; on the main menu a write of the balance adds a daily reward;
// - one of each shared piece on a menu screen, and the shops' and the settings' pieces one each
//   through their refreshes; screen-fixed pieces on the screen; the view inside the room;
// - exactly one fader and one sound controller.
// Three seeds run in the suite; more by hand: KV_MENU_SOAK_SEEDS=1-200 ./korvane_tests
// --gtest_filter='MenuSoak.*'.
#include "core/fader.h"
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/sound.h"
#include "engine/base64.h"
#include "engine/value.h"
#include "menus/market.h"
#include "menus/settings.h"
#include "menus/workshop.h"
#include "platform/headless/locate.h"
#include "tests/harness.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {
namespace {

bool isMenuRoom(int r) {
    return (r >= room::Rm_Profil && r <= room::Rm_Ayarlar) || r == room::Rm_Madalyalar ||
           (r >= room::gorev(0) && r <= room::gorev(3));
}
bool isShop(int r) {
    return r == room::Rm_Market || r == room::Rm_Atolye;
}
// Rooms whose pieces are made anew by their own controls (re-creation, a restart) and must stay
// one each.
bool keepsItsPiecesOneEach(int r) {
    return isShop(r) || r == room::Rm_Ayarlar;
}

struct Key {
    std::string_view section, name;
};
// The progress file's numbers that the menus spend and fill.
const Key kMetal{"Kullanici", "NSteel"};
const Key kCounts[] = {{"vovins", "vovin1"},    {"vovins", "vovin2"},    {"vovins", "vovin3"},
                       {"vovins", "vovin1win"}, {"vovins", "vovin2win"}, {"vovins", "vovin3win"},
                       {"Glosels", "Ngm"},      {"Glosels", "Nch"},      {"Glosels", "Ltk"},
                       {"Glosels", "Mshir"},    {"Glosels", "Bidy"}};
// The workshop's panels and the uses each shows.
const std::pair<const char*, Key> kPanelUses[] = {{"Obj_Yukpanel_Ozelbirim", {"vovins", "vovin1"}},
                                                  {"Obj_Yukpanel_Simsek", {"vovins", "vovin2"}},
                                                  {"Obj_Yukpanel_Natak", {"vovins", "vovin3"}}};

// The settings screen's switches: kind, key and what a missing key counts as.
struct SwitchKey {
    const char* kind;
    const char* key;
    const char* fallback;
};
const SwitchKey kSwitches[] = {{"Obj_Anahtar_muzik", "Muzik", "acik"},
                               {"Obj_Anahtar_ses", "Ses", "acik"},
                               {"Obj_Ayaranahtar_oyun_dusmanbari", "Oyun_dusmancanbari", "acik"},
                               {"Obj_Ayaranahtar_oyun_konsol", "Oyun_konsol", "acik"},
                               {"Obj_Ayaranahtar_oyun_otodalga", "Oyun_otodalga", "kapali"},
                               {"Obj_Ayaranahtar_perf_efektler", "Performans_gorselefektler", "acik"},
                               {"Obj_Ayaranahtar_titresim", "Performans_titresim", "acik"},
                               {"Obj_Ayaranahtar_bildirim_onemli", "Bildirimler_onemli", "acik"},
                               {"Obj_Ayaranahatar_bildirim_diger", "Bildirimler_diger", "acik"}};

// A stored progress value as the game reads it: its number, or none when missing or damaged.
std::optional<double> stored(const IniDocument& doc, const Key& k) {
    if (!doc.has(k.section, k.name)) return std::nullopt;
    return decodeNumber(doc.get(k.section, k.name, ""));
}
// What a purchase starts from: none left for a missing, damaged or negative count.
double countOf(const IniDocument& doc, const Key& k) {
    return std::max(0.0, stored(doc, k).value_or(0));
}

// The seeds to run: "FROM-TO" from KV_MENU_SOAK_SEEDS, else the suite's three.
std::vector<std::uint64_t> seedsToRun() {
    const char* range = std::getenv("KV_MENU_SOAK_SEEDS");
    if (!range) return {1, 2, 3};
    char* end = nullptr;
    const std::uint64_t from = std::strtoull(range, &end, 10);
    const std::uint64_t to = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : from;
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t s = from; s <= to; ++s) seeds.push_back(s);
    return seeds;
}

class MenuSoak {
  public:
    explicit MenuSoak(std::uint64_t seed)
        : dir_(""), seed_(seed), pick_(static_cast<std::mt19937::result_type>(seed)) {
        seedFiles();
        startGame();
    }

    void randomAction() {
        if (!isMenuRoom(h->room())) return leaveForTheMainMenu();
        answerTheNextQuestion();
        if (below(20) == 0) {
            back();
        } else {
            const Point at = placeWorthATouch();
            h->press(at.x, at.y);
            switch (below(3)) {
            case 0: // a quick tap
                frames(1);
                break;
            case 1: // a held tap
                frames(1 + below(10));
                break;
            default: // a drag, now and then off the screen
                for (unsigned m = 0, moves = 1 + below(6); m < moves; ++m) {
                    frames(1 + below(5));
                    const bool off = below(6) == 0;
                    h->move(off ? -300.0 + below(2520) : at.x + double(below(401)) - 200,
                            off ? -300.0 + below(1680) : at.y + double(below(201)) - 100);
                }
                frames(1);
            }
            h->release();
        }
        frames(below(4) == 0 ? below(40) : below(6)); // often before a fade has ended
    }

    // Asked of the fader, as a tab or a button does, also in the middle of a fade.
    void visitARandomMenuRoom() {
        static constexpr int kRooms[] = {room::Rm_Profil,  room::Rm_Profil, room::Rm_Gorevler,
                                         room::Rm_Modlar,  room::Rm_Market, room::Rm_Atolye,
                                         room::Rm_Ayarlar, room::gorev(0),  room::gorev(1),
                                         room::gorev(2),   room::gorev(3),  room::Rm_Madalyalar};
        if (below(3) == 0) passTime();
        h->platform.device.setNetwork(below(12) != 0); // lost now and then: the fader goes to the loader
        requestRoom(h->world(), kRooms[below(std::size(kRooms))]);
        frames(below(30));
    }

    // Hours or days go by between two visits (the daily bonus's days); now and then the device's
    // clock is set back a day.
    void passTime() {
        static constexpr std::int64_t kHour = 3600;
        clock_ += below(8) == 0 ? -24 * kHour : kHour * below(80);
        h->platform.clock.set(clock_);
    }

    bool failed() const { return ::testing::Test::HasFailure(); }

    // A fresh game on the files left reads them: the emblem's balance is the file's.
    void expectTheFilesReadBack() {
        if (failed()) return;
        h.reset();
        startGame();
        ASSERT_TRUE(h->framesUntilRoom(room::Rm_Profil));
        const std::optional<double> metal = stored(progress(), kMetal);
        h->world().gotoRoom(room::Rm_Market);
        h->frames(2);
        EXPECT_EQ(h->globals().num("nukleermetal"), metal.value_or(0));
    }

  private:
    struct Point {
        double x, y;
    };

    // ---- the files ----

    // One of the forms a damaged or hand-edited save takes, or a plain number from 0 to `most`.
    std::optional<std::string> progressValue(unsigned most) {
        switch (below(12)) {
        case 0:
            return std::nullopt; // missing
        case 1:
            return encodeNumber(-double(1 + below(50)));
        case 2:
            return base64Encode(std::to_string(below(most)) + ".5");
        case 3:
            return std::string("%%not base64%%");
        case 4:
            return base64Encode("lots");
        case 5:
            return std::string();
        case 6:
            return encodeNumber(99999999);
        default:
            return encodeNumber(below(most + 1));
        }
    }
    // The daily bonus's plain keys: a step, a count, a day number near the clock's, a date, or damage.
    std::optional<std::string> bonusText() {
        const std::int64_t today = headless::kDefaultClock / 86400;
        switch (below(8)) {
        case 0:
            return std::nullopt;
        case 1:
            return std::string("x");
        case 2:
            return std::to_string(today - 3 + std::int64_t(below(5)));
        case 3:
            return std::string("3/1/2024");
        case 4:
            return std::string("-1");
        default:
            return std::to_string(below(4));
        }
    }
    std::optional<std::string> settingsWord(const std::vector<const char*>& words) {
        const unsigned n = below(words.size() + 3);
        if (n < words.size()) return std::string(words[n]);
        if (n == words.size()) return std::string("bozuk");
        if (n == words.size() + 1) return std::string();
        return std::nullopt;
    }

    void seedFiles() {
        test::Harness seeder(files());
        const auto put = [&](const char* file, std::string_view section, std::string_view key,
                             const std::optional<std::string>& v) {
            if (v) seeder.writeIni(file, std::string(section), std::string(key), *v);
        };
        put(kProgressFileName, kMetal.section, kMetal.name,
            below(8) ? encodeNumber(below(3000)) : progressValue(3000));
        for (const Key& k : kCounts) {
            const bool level = k.name.find("win") != std::string_view::npos;
            put(kProgressFileName, k.section, k.name, progressValue(level ? 14 : 12));
        }
        for (const char* key : {"bunopow_bc", "bunopow_sy", "bunopow_kg", "bunopow_sa"})
            put(kProgressFileName, "Kullanici", key, bonusText());
        for (const SwitchKey& k : kSwitches)
            put(kSettingsFileName, "ayarlar", k.key, settingsWord({"acik", "kapali"}));
        put(kSettingsFileName, "ayarlar", "Oyun_bzamani", settingsWord({"0", "5", "10", "15", "7"}));
        put(kSettingsFileName, "ayarlar", "Dil", settingsWord({"1", "2", "3", "1", "2", "3", "9"}));
    }

    test::HarnessOptions files() {
        test::HarnessOptions o = test::normalStart();
        o.dataDir = dir_.path();
        o.seed = seed_ + 1000 * restarts_;
        o.start = false;
        return o;
    }

    void startGame() {
        test::HarnessOptions o = files();
        o.start = true;
        o.draw = true;
        h = std::make_unique<test::Harness>(o);
        h->platform.clock.set(clock_);
        lastProgress_ = h->progressText();
        lastSettings_ = h->settingsText();
        lastRoom_ = h->room();
        answersQueued_ = 0;
    }

    IniDocument progress() { return IniDocument::parse(h->progressText()); }

    // ---- running ----

    void frames(unsigned n) {
        for (unsigned i = 0; i < n && !failed(); ++i) {
            h->frames(1);
            if (h->world().ended()) return restart();
            check();
        }
    }

    void back() {
        h->back();
        if (h->world().ended()) return restart();
        check();
    }

    // The exit question answered yes: the player starts the game again.
    void restart() {
        ++restarts_;
        h.reset();
        startGame();
    }

    // At most one answer waits for a question: yes now and then, mostly no.
    void answerTheNextQuestion() {
        if (h->platform.dialogs.questions.size() < answersQueued_) return;
        h->platform.dialogs.queueAnswer(below(8) == 0);
        ++answersQueued_;
    }

    // The loader waits for the network; elsewhere (a level's loader, a battle, the training camp)
    // the player comes back by the main menu.
    void leaveForTheMainMenu() {
        if (h->room() == room::SRm_Loading) {
            h->platform.device.setNetwork(true);
            frames(200);
        } else {
            frames(60);
        }
        if (failed() || isMenuRoom(h->room())) return;
        h->world().gotoRoom(room::Rm_Profil);
        frames(1);
    }

    // Mostly a piece of the screen's own that stands on the screen (a button, a shelf, a switch),
    // now and then the menu bar or the way back, else anywhere.
    Point placeWorthATouch() {
        World& w = h->world();
        const unsigned where = below(20);
        if (where < 16) {
            std::vector<Point> pieces;
            for (const Instance* i : w.instances()) {
                if (!i->active() || i->persistent || i->screen_fixed || !w.sprites().valid(i->sprite_index))
                    continue;
                double x = 0, y = 0;
                headless::displayPosition(w, *i, x, y);
                if (x >= 0 && x <= 1920 && y >= 0 && y <= 1080) pieces.push_back({x, y});
            }
            if (!pieces.empty()) {
                const Point p = pieces[below(pieces.size())];
                return {p.x + double(below(41)) - 20, p.y + double(below(41)) - 20};
            }
        }
        if (where < 17) {
            const std::vector<MenuScreenPiece>& bar = h->game.menuScreenPieces();
            const MenuScreenPiece& p = bar[below(bar.size())];
            return {p.x, p.y};
        }
        return {double(below(1920)), double(below(1080))};
    }

    unsigned below(std::size_t n) { return static_cast<unsigned>(pick_() % n); }

    // ---- what must hold ----

    void check() {
        checkFiles();
        checkServices();
        const int r = h->room();
        if (isMenuRoom(r)) checkScreen(r);
        if (isShop(r)) checkShop(r);
        if (r == room::Rm_Ayarlar) checkSettings();
        lastRoom_ = r;
    }

    // What the menus write, in the frames that end on a menu screen (the level loader, which takes
    // the items' battles, writes in its own room).
    void checkFiles() {
        for (const auto& entry : std::filesystem::directory_iterator(h->dataDir()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
                << "a write left " << entry.path();
        const std::string progress = h->progressText(), settings = h->settingsText();
        if (isMenuRoom(h->room())) {
            if (progress != lastProgress_)
                progressWritten(IniDocument::parse(lastProgress_), IniDocument::parse(progress));
            if (settings != lastSettings_)
                settingsWritten(IniDocument::parse(lastSettings_), IniDocument::parse(settings));
        }
        lastProgress_ = progress;
        lastSettings_ = settings;
    }

    // Every value that changed reads back as a number not below 0.
    void progressWritten(const IniDocument& before, const IniDocument& after) {
        for (const Key& k : kCounts) expectWrittenWell(before, after, k);
        expectWrittenWell(before, after, kMetal);
        if (lastRoom_ == room::Rm_Profil && h->room() == room::Rm_Profil) return expectAReward(before, after);
        if (!isShop(lastRoom_) || !isShop(h->room())) return;
        // In a shop a write is a purchase or an upgrade: the balance goes down and buys something.
        const std::optional<double> was = stored(before, kMetal), is = stored(after, kMetal);
        ASSERT_TRUE(was && is) << "a shop wrote without a balance";
        EXPECT_LT(*is, *was) << "a write in " << roomName(h->room()) << " spent nothing";
        bool gained = false;
        for (const Key& k : kCounts) gained = gained || countOf(after, k) > countOf(before, k);
        EXPECT_TRUE(gained) << "metal spent in " << roomName(h->room()) << " for nothing";
    }

    // On the main menu only the daily bonus writes the balance: it adds one of its rewards.
    void expectAReward(const IniDocument& before, const IniDocument& after) {
        const std::optional<double> is = stored(after, kMetal);
        if (is == stored(before, kMetal)) return;
        ASSERT_TRUE(is) << "a claim wrote an unreadable balance";
        const double reward = *is - std::max(0.0, stored(before, kMetal).value_or(0));
        EXPECT_TRUE(reward == 10 || reward == 15 || reward == 25) << "a claim gave " << reward;
    }

    void expectWrittenWell(const IniDocument& before, const IniDocument& after, const Key& k) {
        const std::string now = after.get(k.section, k.name, "");
        if (after.has(k.section, k.name) == before.has(k.section, k.name) &&
            now == before.get(k.section, k.name, ""))
            return;
        const std::optional<double> v = stored(after, k);
        ASSERT_TRUE(v) << k.name << " written unreadable: \"" << now << "\" in " << roomName(h->room());
        EXPECT_GE(*v, 0) << k.name << " written below 0 in " << roomName(h->room());
    }

    // Every word that changed is one of its key's.
    void settingsWritten(const IniDocument& before, const IniDocument& after) {
        const auto wordIn = [&](const char* key, const std::vector<std::string>& words) {
            const std::string now = after.get("ayarlar", key, "");
            if (after.has("ayarlar", key) == before.has("ayarlar", key) &&
                now == before.get("ayarlar", key, ""))
                return;
            EXPECT_NE(std::find(words.begin(), words.end(), now), words.end())
                << key << " written as \"" << now << "\"";
        };
        for (const SwitchKey& k : kSwitches) wordIn(k.key, {"acik", "kapali"});
        wordIn("Oyun_bzamani", {"0", "5", "10", "15"});
        wordIn("Dil", {"1", "2", "3"});
    }

    void checkServices() {
        int faders = 0, controllers = 0;
        h->world().eachLive<Obj_odakontrol>([&](Obj_odakontrol&) { ++faders; });
        h->world().eachLive<Obj_Seskontrol>([&](Obj_Seskontrol&) { ++controllers; });
        EXPECT_EQ(faders, 1) << "faders in " << roomName(h->room());
        EXPECT_EQ(controllers, 1) << "sound controllers in " << roomName(h->room());
        // A fade lasts 24 frames; a screen that stays dark is lost to the player.
        const Obj_odakontrol* fader = h->world().firstLive<Obj_odakontrol>();
        fadingFor_ = fader && fader->gec == 1 ? fadingFor_ + 1 : 0;
        EXPECT_LT(fadingFor_, 120) << "a fade that does not end, in " << roomName(h->room());
    }

    void checkScreen(int r) {
        World& w = h->world();
        const View& view = w.view();
        EXPECT_TRUE(view.x >= 0 && view.x + view.w <= w.room().width && view.y >= 0 &&
                    view.y + view.h <= w.room().height)
            << "the view at " << view.x << ", " << view.y << " leaves " << roomName(r);
        for (const MenuScreenPiece& p : h->game.menuScreenPieces()) {
            if (p.standsIn(w.room().name)) {
                EXPECT_EQ(h->count(p.kind), 1) << p.kind << " in " << roomName(r);
            }
        }
        std::map<std::string, int> pieces;
        for (const Instance* i : w.instances()) {
            if (!i->active() || i->persistent) continue;
            ++pieces[i->kindName()];
            if (!i->screen_fixed) continue;
            double x = 0, y = 0;
            headless::displayPosition(w, *i, x, y);
            EXPECT_TRUE(x >= 0 && x <= 1920 && y >= 0 && y <= 1080)
                << i->kindName() << " drawn at " << x << ", " << y << " in " << roomName(r);
        }
        if (!keepsItsPiecesOneEach(r)) return;
        auto built = piecesAsBuilt_.find(r);
        if (built == piecesAsBuilt_.end()) {
            piecesAsBuilt_[r] = pieces;
            return;
        }
        EXPECT_EQ(pieces, built->second) << "the pieces of " << roomName(r) << " changed";
    }

    // What the shops show is what the file holds: the balance the emblem read, and every button's
    // count and whether the balance covers its price (a button left out of a refresh shows old ones).
    // And they are silent.
    void checkShop(int r) {
        const IniDocument doc = progress();
        const double balance = stored(doc, kMetal).value_or(0);
        const Globals& g = h->globals();
        EXPECT_EQ(g.num("nukleermetal"), balance) << "the emblem's balance in " << roomName(r);
        const auto covers = [&](double price) { return balance >= price && balance > 0 ? 1 : 0; };
        const auto savedNumber = [&](const std::string& shown) { return Value(shown).num(); };
        h->world().each<MarketBuyButton>([&](MarketBuyButton& b) {
            const ProgressKey& k = b.params().count;
            const double left = stored(doc, Key{k.section, k.name}).value_or(0);
            EXPECT_EQ(savedNumber(b.mevcutmiktar), left) << b.kindName();
            EXPECT_EQ(b.metalyeterli, covers(b.ogefiyati)) << b.kindName();
            if (b.params().item) {
                EXPECT_EQ(b.mevcut, left > 0 ? 1 : 0) << b.kindName();
            }
        });
        h->world().each<UpgradeButton>([&](UpgradeButton& b) {
            if (b.image_index != 2) {
                EXPECT_EQ(b.metalyeterli, covers(b.yukseltmefiyati)) << b.kindName();
            }
        });
        for (const auto& [panel, uses] : kPanelUses) {
            if (const auto* p = dynamic_cast<const UpgradePanel*>(h->instance(panel))) {
                EXPECT_EQ(savedNumber(p->miktar), stored(doc, uses).value_or(0)) << panel;
            }
        }
        const std::size_t played = h->platform.audio.played.size();
        if (isShop(lastRoom_)) {
            EXPECT_EQ(played, playedBefore_) << roomName(r) << " played a sound";
        }
        playedBefore_ = played;
    }

    // Each control shows the word its key holds: the one it read, or the one it wrote.
    void checkSettings() {
        const IniDocument doc = IniDocument::parse(h->settingsText());
        for (const SwitchKey& k : kSwitches) {
            const auto* sw = dynamic_cast<const SettingsSwitch*>(h->instance(k.kind));
            ASSERT_NE(sw, nullptr) << k.kind;
            EXPECT_EQ(sw->durum, doc.get("ayarlar", k.key, k.fallback)) << k.kind;
        }
        const auto* cycler =
            dynamic_cast<const Obj_Ayaranahtar_oyun_bzamani*>(h->instance("Obj_Ayaranahtar_oyun_bzamani"));
        ASSERT_NE(cycler, nullptr);
        EXPECT_EQ(cycler->durum, doc.get("ayarlar", "Oyun_bzamani", "10"));
    }

    test::DataDir dir_;
    std::uint64_t seed_;
    std::mt19937 pick_;

  public:
    std::unique_ptr<test::Harness> h;

  private:
    int restarts_ = 0;
    std::int64_t clock_ = headless::kDefaultClock;
    std::string lastProgress_, lastSettings_;
    int lastRoom_ = -1;
    std::size_t answersQueued_ = 0, playedBefore_ = 0;
    int fadingFor_ = 0;
    std::map<int, std::map<std::string, int>> piecesAsBuilt_;
};

TEST(MenuSoak, RandomTouchesKeepTheSavesThePiecesAndTheServices) {
    for (const std::uint64_t seed : seedsToRun()) {
        SCOPED_TRACE(seed);
        MenuSoak soak(seed);
        ASSERT_TRUE(soak.h->framesUntilRoom(room::Rm_Profil));
        for (int visit = 0; visit < 40 && !soak.failed(); ++visit) {
            soak.visitARandomMenuRoom();
            for (int action = 0; action < 25 && !soak.failed(); ++action) soak.randomAction();
        }
        soak.expectTheFilesReadBack();
        if (soak.failed()) return; // the seed that failed is the one traced
    }
}

} // namespace
} // namespace kv
