// The JSON state dump of the scripted driver.
#include "app/dump.h"
#include "core/game.h"
#include "platform/headless/headless.h"
#include <charconv>
#include <cmath>

namespace kv::app {

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t utf8Length(const std::string& text, std::size_t i) {
    // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative and
    // fail every range test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned min = 0, cp = 0;
    // The lead byte fixes the length, and its low bits start the code point. 0xC0 and 0xC1 could
    // only begin overlong forms and 0xF5 upward would pass U+10FFFF, so they end in the final
    // else, as does a stray continuation byte.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    // Must come before the loop, which reads up to text[i + n - 1].
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses what the byte patterns alone let through: overlong forms (E0 80 80 gives 0, below
    // 0x800), surrogates (ED A0 80 gives 0xD800) and values past the Unicode range (F4 90 80 80
    // gives 0x110000).
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Places commas with one flag instead of a stack of levels. It checks no nesting, so callers must
// pair open with close and write one value after each key.
class JsonWriter {
  public:
    std::string out;

    void open(char c) {
        out += c;
        first_ = true;
    }
    void close(char c) {
        out += c;
        // The closed container is now an element of its parent, so the next sibling needs a comma
        // even when the container was empty.
        first_ = false;
    }
    void key(const std::string& name) {
        comma();
        out += jsonString(name);
        out += ':';
        // Keeps the value that follows from putting a comma after the colon.
        first_ = true;
    }
    void string(const std::string& s) {
        comma();
        out += jsonString(s);
    }
    void number(double v) {
        comma();
        out += jsonNumber(v);
    }
    void value(const Value& v) { v.isText() ? string(v.str()) : number(v.num()); }
    void strings(const std::string& name, const std::vector<std::string>& list) {
        key(name);
        open('[');
        for (const std::string& s : list) string(s);
        close(']');
    }
    // For an object that is an array element. open() writes no comma, because elsewhere it follows
    // a key.
    void beginItem() {
        comma();
        open('{');
    }

  private:
    void comma() {
        if (!first_) out += ',';
        first_ = false;
    }
    bool first_ = true;
};

} // namespace

std::string jsonString(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c >= 0x80) {
            const std::size_t n = utf8Length(text, i);
            if (n == 0) {
                // Only one byte is skipped, so reading picks up again at the next possible
                // character: E2 82 41 gives two replacements and then A.
                out += "\\ufffd";
                ++i;
                continue;
            }
            out.append(text, i, n);
            i += n;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // to_chars would write negative zero as "-0".
    if (value == 0) return "0"; // also for -0
    char buffer[32];
    // The longest shortest-form double takes 24 characters, so the buffer always suffices.
    // to_chars adds no terminator; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string stateDump(Game& game, const headless::HeadlessPlatform& platform) {
    World& world = game.world();
    JsonWriter w;
    w.open('{');
    w.key("frame");
    w.number(static_cast<double>(world.frame()));
    w.key("room");
    w.number(world.roomNumber());
    w.key("room_name");
    // The room is looked up only for a number of 0 or more; otherwise the name is empty.
    w.string(world.roomNumber() >= 0 ? world.room().name : "");

    w.key("globals");
    w.open('{');
    for (const auto& [name, value] : game.globals().all()) {
        w.key(name);
        w.value(value);
    }
    w.close('}');

    w.key("instances");
    w.open('{');
    for (const auto& [kind, count] : world.activeCountByKind()) {
        w.key(kind);
        w.number(count);
    }
    w.close('}');

    w.key("console");
    w.open('{');
    w.key("text");
    w.string(game.console.text);
    w.key("color");
    w.open('[');
    w.number(game.console.color.r);
    w.number(game.console.color.g);
    w.number(game.console.color.b);
    w.close(']');
    w.close('}');

    w.key("sounds");
    w.open('[');
    for (const headless::PlayedSound& s : platform.audio.played) w.number(s.sound);
    w.close(']');

    w.strings("messages", platform.dialogs.messages);
    w.strings("questions", platform.dialogs.questions);
    w.strings("ads", platform.ads.requests);

    w.key("notifications");
    w.open('[');
    for (const headless::ScheduledNotification& n : platform.notifications.scheduled) {
        w.beginItem();
        w.key("when");
        w.number(static_cast<double>(n.when));
        w.key("title");
        w.string(n.title);
        w.key("text");
        w.string(n.text);
        w.key("payload");
        w.string(n.payload);
        w.close('}');
    }
    w.close(']');

    w.key("scores");
    w.open('[');
    for (const headless::PostedScore& s : platform.games.scores) {
        w.beginItem();
        w.key("board");
        w.string(s.board);
        w.key("score");
        w.number(s.score);
        w.close('}');
    }
    w.close(']');

    w.strings("shares", platform.share.texts);
    w.strings("urls", platform.web.urls);
    w.close('}');
    w.out += '\n';
    return w.out;
}

} // namespace kv::app
