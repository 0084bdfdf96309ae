// The headless backend: device services for tests and scripted runs. No window, no sound card:
// the clock is settable, the network and region are switches, dialogs take queued answers, and
// every notification, share, address, ad request, sound and leaderboard call is recorded in public
// lists so a test can ask what the game did. HeadlessPlatform bundles one of each.
#pragma once
#include "engine/services.h"
#include "platform/headless/file_store.h"
#include "platform/headless/recording_canvas.h"
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kv::headless {

// 2027-01-01T12:00:00Z
constexpr std::int64_t kDefaultClock = 1798804800;

class FakeClock : public Clock {
  public:
    std::int64_t nowUtcSeconds() override { return now_; }
    int localOffsetSeconds() override { return offset_; }
    void set(std::int64_t unixSeconds) { now_ = unixSeconds; }
    void setLocalOffset(int seconds) { offset_ = seconds; }

  private:
    std::int64_t now_ = kDefaultClock;
    int offset_ = 0;
};

class FakeDevice : public Device {
  public:
    bool networkUp() override { return network_; }
    std::string region() override { return region_; }
    int displayWidth() override { return width_; }
    int displayHeight() override { return height_; }
    void setNetwork(bool up) { network_ = up; }
    void setRegion(std::string code) { region_ = std::move(code); }
    void setDisplay(int width, int height) { width_ = width, height_ = height; }

  private:
    bool network_ = true;
    std::string region_ = "US";
    int width_ = 1920, height_ = 1080;
};

// Messages close at once; a question takes the oldest queued answer, or no when none is queued.
class ScriptedDialogs : public Dialogs {
  public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool question(const std::string& text) override;
    void queueAnswer(bool yes) { queued_.push_back(yes); }
    std::vector<std::string> messages;
    std::vector<std::string> questions;

  private:
    std::deque<bool> queued_;
};

struct ScheduledNotification {
    std::int64_t when = 0;
    std::string title, text, payload;
};

class RecordedNotifications : public Notifications {
  public:
    void schedule(std::int64_t when, const std::string& title, const std::string& text,
                  const std::string& payload) override {
        scheduled.push_back({when, title, text, payload});
    }
    std::vector<ScheduledNotification> scheduled;
};

class RecordedShare : public Share {
  public:
    void shareText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class RecordedWeb : public Web {
  public:
    void openUrl(const std::string& url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

// requests: "init:<unit>", "load", "show", "banner:<unit>:<size>:<x>:<y>", "hide".
class RecordedAds : public Ads {
  public:
    void init(const std::string& unitId) override { requests.push_back("init:" + unitId); }
    void loadInterstitial() override { requests.push_back("load"); }
    void showInterstitial() override { requests.push_back("show"); }
    void addBanner(const std::string& unitId, int sizeOption, double x, double y) override;
    void removeBanner() override { requests.push_back("hide"); }
    std::vector<std::string> requests;
};

struct PlayedSound {
    int sound = 0;
    int priority = 0;
    bool loop = false;
};

// `log` has every call in order: "play 14 0 loop", "play 3 1", "stopAll", "pauseAll", "resumeAll".
class RecordedAudio : public Audio {
  public:
    void play(int sound, int priority, bool loop) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    std::vector<PlayedSound> played;
    int stopAllCount = 0, pauseAllCount = 0, resumeAllCount = 0;
    std::vector<std::string> log;
};

struct PostedScore {
    std::string board;
    double score = 0;
};

struct BoardRequest {
    std::string board;
    int count = 0;
};

// A games service that logs in at once when available and sends the player's information
// (source "games", "id" "player_info", "name", "playerid") on the third poll after the login.
class FakeGamesService : public GamesService {
  public:
    bool available() override { return available_; }
    bool loggedIn() override { return loggedIn_; }
    void login() override;
    void postScore(const std::string& board, double score) override { scores.push_back({board, score}); }
    void loadBoard(const std::string& board, int count) override { boards.push_back({board, count}); }
    void showBoards() override { ++showBoardsCount; }
    std::vector<AsyncAnswer> takeAnswers() override;

    void setAvailable(bool on) { available_ = on; }
    void setLoggedIn(bool on) { loggedIn_ = on; }
    std::string playerName = "Komutan";
    std::string playerId = "headless-player";
    int logins = 0; // login requests, successful or not
    std::vector<PostedScore> scores;
    std::vector<BoardRequest> boards;
    int showBoardsCount = 0;

  private:
    bool available_ = true;
    bool loggedIn_ = false;
    int pollsUntilAnswer_ = 0; // 0: no answer on the way
};

struct HeadlessPlatform {
    explicit HeadlessPlatform(std::string dataDir) : files(std::move(dataDir)) {}
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    DiskFileStore files;
    FakeClock clock;
    FakeDevice device;
    ScriptedDialogs dialogs;
    RecordedNotifications notifications;
    RecordedShare share;
    RecordedWeb web;
    FakeGamesService games;
    RecordedAds ads;
    RecordedAudio audio;

    Services services();
};

} // namespace kv::headless
