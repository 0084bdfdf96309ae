// Device services: everything the game asks of the machine besides drawing. Each is an interface
// with a desktop implementation (platform/sdl) and a headless one (platform/headless). The game
// gets them handed down in a Services bundle; nothing here is global.
#pragma once
#include "engine/value.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kv {

// The save files and settings in the data directory.
class FileStore {
  public:
    virtual ~FileStore() = default;
    // The working directory of the game, ending with "/".
    virtual std::string dataDir() const = 0;
    // False (and `out` empty) when the file is missing or cannot be read.
    virtual bool read(const std::string& path, std::string& out) = 0;
    // Whether something stands at the path, readable or not (a file that exists but cannot be
    // read is never replaced by the INI store, so an unreadable save is not overwritten).
    virtual bool exists(const std::string& path) = 0;
    // Replaces the file as a whole or not at all (temporary file, then rename). False on failure.
    virtual bool write(const std::string& path, const std::string& contents) = 0;
    // Whether the store tells the player itself of a write it refuses (the browser's page does);
    // otherwise the game does.
    virtual bool tellsOfRefusedWrites() const { return false; }
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowUtcSeconds() = 0; // Unix time
    virtual int localOffsetSeconds() = 0;     // local time minus UTC, at this moment
};

class Device {
  public:
    virtual ~Device() = default;
    virtual bool networkUp() = 0;
    virtual std::string region() = 0; // "TR", "US", ... or "" when unknown
    virtual int displayWidth() = 0;
    virtual int displayHeight() = 0;
};

// Blocking dialogs: the caller waits for the answer, so game code stays synchronous.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void message(const std::string& text) = 0;
    virtual bool question(const std::string& text) = 0;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    // `when` is Unix time in seconds.
    virtual void schedule(std::int64_t when, const std::string& title, const std::string& text,
                          const std::string& payload) = 0;
};

class Share {
  public:
    virtual ~Share() = default;
    virtual void shareText(const std::string& text) = 0;
};

class Web {
  public:
    virtual ~Web() = default;
    virtual void openUrl(const std::string& url) = 0;
};

// An answer of an asynchronous request, delivered to the asyncAnswer handlers of the room.
struct AsyncAnswer {
    std::string source; // "games" for the games service
    std::map<std::string, Value> fields;
    Value field(const std::string& name) const {
        auto it = fields.find(name);
        return it == fields.end() ? Value() : it->second;
    }
};

// The games service's answer that carries the signed-in player's own information.
constexpr const char* kPlayerInfoAnswer = "player_info";
inline AsyncAnswer playerInfoAnswer(const std::string& name, const std::string& playerId) {
    AsyncAnswer answer;
    answer.source = "games";
    answer.fields["id"] = Value(kPlayerInfoAnswer);
    answer.fields["name"] = Value(name);
    answer.fields["playerid"] = Value(playerId);
    return answer;
}

class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual bool available() = 0;
    virtual bool loggedIn() = 0;
    virtual void login() = 0; // the player's information arrives later as an answer with "id" "player_info"
    virtual void postScore(const std::string& board, double score) = 0;
    virtual void loadBoard(const std::string& board, int count) = 0;
    virtual void showBoards() = 0;
    // Answers that have arrived since the last call; the runtime polls once a frame.
    virtual std::vector<AsyncAnswer> takeAnswers() = 0;
};

class Ads {
  public:
    virtual ~Ads() = default;
    virtual void init(const std::string& unitId) = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void addBanner(const std::string& unitId, int sizeOption, double x, double y) = 0;
    virtual void removeBanner() = 0;
};

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(int sound, int priority, bool loop) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

struct Services {
    FileStore* files = nullptr;
    Clock* clock = nullptr;
    Device* device = nullptr;
    Dialogs* dialogs = nullptr;
    Notifications* notifications = nullptr;
    Share* share = nullptr;
    Web* web = nullptr;
    GamesService* games = nullptr;
    Ads* ads = nullptr;
    Audio* audio = nullptr;
};

} // namespace kv
