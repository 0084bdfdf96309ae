// The browser's device services: the save files in localStorage, the clock and local offset of the
// browser, its language's region and its online state, sharing through the page's share sheet (the
// clipboard where there is none) and web addresses in a new tab. Display size is the game's
// 1920 x 1080 space, which the page letterboxes.
#pragma once
#include "engine/services.h"
#include <functional>
#include <string>

namespace kv::web {

// Each file is one localStorage key ("korvane:NAME"), written whole. A write the browser refuses
// returns false and keeps the last good value; the page says so once.
class LocalStorageFiles : public FileStore {
  public:
    std::string dataDir() const override { return kDataDir; }
    bool read(const std::string& path, std::string& out) override;
    bool exists(const std::string& path) override;
    bool write(const std::string& path, const std::string& contents) override;
    bool tellsOfRefusedWrites() const override { return true; } // the page's message
    // The key of a path: paths inside dataDir() and bare names are the same file.
    static std::string keyOf(const std::string& path);

  private:
    static constexpr const char* kDataDir = "/korvane/";
};

class BrowserClock : public Clock {
  public:
    std::int64_t nowUtcSeconds() override;
    int localOffsetSeconds() override;
};

class BrowserDevice : public Device {
  public:
    bool networkUp() override;
    std::string region() override;
    int displayWidth() override { return 1920; }
    int displayHeight() override { return 1080; }
};

// The page's share sheet where the browser has one; otherwise the text is copied to the clipboard
// and the player told (through `tell`) whether that worked, as on the desktop.
class PageShare : public Share {
  public:
    explicit PageShare(std::function<void(const std::string&)> tell) : tell_(std::move(tell)) {}
    void shareText(const std::string& text) override;

  private:
    std::function<void(const std::string&)> tell_;
};

// Opens plain web addresses (http, https) in a new tab; anything else is refused.
class PageWeb : public Web {
  public:
    void openUrl(const std::string& url) override;
};

} // namespace kv::web
