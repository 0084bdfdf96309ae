// The browser's device services, over the js-libraries storage.js and device.js.
#include "platform/web/web_services.h"
#include "platform/headless/stand_ins.h"
#include <cmath>
#include <emscripten.h>
#include <iostream>

extern "C" {
int kv_web_storage_size(const char* key);
int kv_web_storage_read(const char* key, char* out, int capacity);
int kv_web_storage_write(const char* key, const char* data, int length);
double kv_web_utc_seconds();
int kv_web_local_offset_seconds();
int kv_web_online();
void kv_web_region(char* out, int capacity);
void kv_web_open_url(const char* url);
}

namespace kv::web {

namespace {

// Local storage is shared by all pages of one origin; the prefix keeps the game's entries apart
// from others.
constexpr const char* kKeyPrefix = "korvane:";

// Shares a text through the share sheet, or copies it: 1 shared (or the sheet was closed), 2
// copied, 0 neither. Waits for the browser's answer (a few seconds at most for the clipboard).
EM_ASYNC_JS(int, kv_web_share, (const char* textPointer), {
    var text = UTF8ToString(textPointer);
    if (navigator.share) {
        try {
            await navigator.share({text : text});
            return 1;
        } catch (e) {
            // A player who closed the sheet has decided, so nothing is copied; any other failure
            // goes on to the clipboard.
            if (e && e.name == "AbortError") return 1;
        }
    }
    try {
        if (!navigator.clipboard) return 0;
        // A clipboard write may stay unanswered, for instance behind a permission prompt; after
        // 3000 ms this resolves to false and the result is 0.
        var timeout = new Promise(function(resolve) {
            setTimeout(
                function() { resolve(false); }, 3000);
        });
        // A refused write becomes false instead of an exception, so the race below gives 0.
        var copied = navigator.clipboard.writeText(text).then(
            function() { return true; }, function() { return false; });
        return (await Promise.race([ copied, timeout ])) ? 2 : 0;
    } catch (e) {
        return 0;
    }
});

} // namespace

std::string LocalStorageFiles::keyOf(const std::string& path) {
    const std::string dir = kDataDir;
    // Only a leading kDataDir is cut off; a path that does not start with it is kept whole as the
    // name.
    const std::string name = path.compare(0, dir.size(), dir) == 0 ? path.substr(dir.size()) : path;
    return kKeyPrefix + name;
}

bool LocalStorageFiles::read(const std::string& path, std::string& out) {
    out.clear();
    const std::string key = keyOf(path);
    const int size = kv_web_storage_size(key.c_str());
    // A negative size means there is no such entry. Size 0 is an existing empty file: the read
    // succeeds with `out` empty.
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    const int got = kv_web_storage_read(key.c_str(), out.data(), size);
    if (got < 0) {
        out.clear();
        return false;
    }
    // Cuts `out` to what was really read, in case that is less than the size asked for.
    out.resize(static_cast<std::size_t>(got));
    return true;
}

bool LocalStorageFiles::exists(const std::string& path) {
    return kv_web_storage_size(keyOf(path).c_str()) >= 0;
}

bool LocalStorageFiles::write(const std::string& path, const std::string& contents) {
    return kv_web_storage_write(keyOf(path).c_str(), contents.data(), static_cast<int>(contents.size())) == 1;
}

std::int64_t BrowserClock::nowUtcSeconds() {
    // Rounds down before the cast, which alone would cut towards zero: -0.5 becomes -1, not 0.
    return static_cast<std::int64_t>(std::floor(kv_web_utc_seconds()));
}

int BrowserClock::localOffsetSeconds() {
    return kv_web_local_offset_seconds();
}

bool BrowserDevice::networkUp() {
    return kv_web_online() != 0;
}

std::string BrowserDevice::region() {
    // Zeroed first, so the result is an empty string if the page writes nothing.
    char code[16] = {};
    kv_web_region(code, sizeof code);
    return code;
}

void PageShare::shareText(const std::string& text) {
    const int how = kv_web_share(text.c_str());
    // Sharing needs no message. Otherwise 2 tells of the copy and 0 that nothing was copied; an
    // empty `tell_` would throw if called.
    if (how == 1 || !tell_) return;
    tell_(how == 2 ? headless::kCopiedText : headless::kNotCopiedText);
}

void PageWeb::openUrl(const std::string& url) {
    if (!headless::isWebAddress(url)) {
        std::cerr << "korvane: not a web address, not opened: " << headless::oneField(url) << "\n";
        return;
    }
    kv_web_open_url(url.c_str());
}

} // namespace kv::web
