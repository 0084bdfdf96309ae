// The stand-ins for the phone services that the desktop and the browser share: notifications and
// leaderboard scores kept in small files of the data directory, a games service that is the local
// user, an ad service that shows nothing but a placeholder where the banner would stand, and the
// check of a web address before it is opened. Each backend shares and opens addresses its own way.
#pragma once
#include "engine/services.h"
#include <functional>
#include <string>
#include <vector>

namespace kv::headless {

constexpr const char* kNotificationsFile = "notifications.txt";
constexpr const char* kScoresFile = "scores.txt";

// A text made safe for one field of a tab-separated line: tabs and line breaks become blanks.
std::string oneField(const std::string& text);

// Each notification is a line of notifications.txt: when, title, text, payload, tab-separated.
class FileNotifications : public Notifications {
  public:
    explicit FileNotifications(FileStore& files) : files_(files) {}
    void schedule(std::int64_t when, const std::string& title, const std::string& text,
                  const std::string& payload) override;

  private:
    FileStore& files_;
};

struct BoardScore {
    std::string board;
    double best = 0;
};

// Reads scores.txt (one board and its best score per line); lines that make no sense are passed by.
std::vector<BoardScore> readScores(FileStore& files);

// The game's settings file in the data directory (its name is fixed by the game's save files), where
// the player's language is kept: "Dil" of [ayarlar], 1 Turkish, 2 English, 3 Russian.
constexpr const char* kGameSettingsFile = ".01nset101tiw.o10";

// The player is the Commander, named in the player's language as the settings file has it when the
// answer comes ("Komutan", "Commander", "Командир"; Turkish when the file has none), or the name
// given. Login always works; the player's information comes as an answer on the third poll after
// it. Scores keep the best per board in scores.txt.
class LocalGamesService : public GamesService {
  public:
    using ShowBoards = std::function<void(const std::vector<BoardScore>&)>;
    LocalGamesService(FileStore& files, ShowBoards show, std::string name = "")
        : files_(files), show_(std::move(show)), name_(std::move(name)) {}
    bool available() override { return true; }
    bool loggedIn() override { return loggedIn_; }
    void login() override;
    void postScore(const std::string& board, double score) override;
    void loadBoard(const std::string& /*board*/, int /*count*/) override {}
    void showBoards() override;
    std::vector<AsyncAnswer> takeAnswers() override;
    // The player's name in a language (1 Turkish, 2 English, 3 Russian; any other gives Turkish).
    static std::string playerName(int language);

  private:
    FileStore& files_;
    ShowBoards show_;
    int savedLanguage() const;

    std::string name_; // "" names the player in the saved language
    bool loggedIn_ = false;
    int pollsUntilAnswer_ = 0; // 0: no answer on the way
};

// Shows no ads; the banner is only remembered, and the backend draws a placeholder where it stands.
class StandInAds : public Ads {
  public:
    void init(const std::string& /*unitId*/) override {}
    void loadInterstitial() override {}
    void showInterstitial() override {}
    void addBanner(const std::string& /*unitId*/, int /*sizeOption*/, double x, double y) override;
    void removeBanner() override { bannerShown = false; }
    bool bannerShown = false;
    double bannerX = 0, bannerY = 0; // display pixels
};

// What the player is told after a share that copied the text to the clipboard, or could not.
constexpr const char* kCopiedText = "The text was copied to the clipboard.";
constexpr const char* kNotCopiedText = "The text could not be copied to the clipboard.";

// Whether an address is a plain web address (http or https, no blanks or control characters): only
// those are handed to the system's opener.
bool isWebAddress(const std::string& url);

} // namespace kv::headless
