// Test helpers for scripted runs: a small JSON reader, enough to check the driver's dump, and a
// script run in a temporary folder against a data directory inside it.
#pragma once
#include "app/script.h"
#include "core/save.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kv::test {

// ---- a small JSON reader, enough to check the dump ----

struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    // Array and Object sit behind shared_ptr because Json is still incomplete here and a variant
    // needs complete types. Copies of a Json therefore share the same container. A default-built
    // Json holds nullptr, which is JSON null.
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>>
        v;

    bool isNumber() const { return std::holds_alternative<double>(v); }
    bool isString() const { return std::holds_alternative<std::string>(v); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v); }
    bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(v); }
    // The getters throw std::bad_variant_access when the value is of another kind, so a wrongly
    // typed field ends the test instead of reading as 0.
    double number() const { return std::get<double>(v); }
    const std::string& string() const { return std::get<std::string>(v); }
    const Array& array() const { return *std::get<std::shared_ptr<Array>>(v); }
    const Object& object() const { return *std::get<std::shared_ptr<Object>>(v); }
    // False for a value that is not an object, so it can be asked of any value, while operator[]
    // throws on a non-object or a missing key.
    bool has(const std::string& key) const { return isObject() && object().count(key); }
    const Json& operator[](const std::string& key) const { return object().at(key); }
};

// A recursive descent over one cursor: value() chooses by the first byte, and array() and object()
// call it again for what they hold. The cursor is never rewound, so a reader serves one document()
// call.
class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : s_(text) {}
    // Throws std::runtime_error on anything that is not one complete JSON value.
    Json document() {
        Json j = value();
        blanks();
        // Blanks may follow the value, nothing else: "1 2" fails at byte 2.
        if (i_ != s_.size()) fail("text after the value");
        return j;
    }

  private:
    [[noreturn]] void fail(const std::string& what) {
        throw std::runtime_error(what + " at byte " + std::to_string(i_));
    }
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    void expect(char c) {
        blanks();
        if (i_ >= s_.size() || s_[i_] != c) fail(std::string("expected ") + c);
        ++i_;
    }
    bool peek(char c) {
        blanks();
        return i_ < s_.size() && s_[i_] == c;
    }
    // Moves the cursor only on a match, so value() can try null, true and false in turn from the
    // same byte.
    bool word(const char* w) {
        const std::string x(w);
        if (s_.compare(i_, x.size(), x) != 0) return false;
        i_ += x.size();
        return true;
    }
    Json value() {
        blanks();
        if (i_ >= s_.size()) fail("end of text");
        const char c = s_[i_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return Json{stringLiteral()};
        if (word("null")) return Json{nullptr};
        if (word("true")) return Json{true};
        if (word("false")) return Json{false};
        // Any other first byte lands here, so a stray letter is reported as "expected a digit".
        return number();
    }
    Json number() {
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // Takes at least one digit, so "-", "1." and "1e" all fail. In "-1.5e+3" it runs three
        // times, for 1, 5 and 3.
        const auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            if (i_ == from) fail("expected a digit");
        };
        digits();
        if (i_ < s_.size() && s_[i_] == '.') ++i_, digits();
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            digits();
        }
        return Json{std::stod(s_.substr(start, i_ - start))};
    }
    std::string stringLiteral() {
        expect('"');
        std::string out;
        while (true) {
            if (i_ >= s_.size()) fail("unterminated string");
            // Unsigned, so that UTF-8 bytes from 0x80 up are not negative; as a signed char they
            // would fall below 0x20 and be refused as control characters.
            const unsigned char c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return out;
            if (c < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) fail("unterminated escape");
            const char e = s_[i_++];
            const std::map<char, char> simple{{'"', '"'},  {'\\', '\\'}, {'/', '/'},  {'b', '\b'},
                                              {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
            if (simple.count(e)) {
                out += simple.at(e);
            } else if (e == 'u') {
                if (i_ + 4 > s_.size()) fail("short \\u escape");
                const unsigned cp = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
                i_ += 4;
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (cp >> 12));
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                }
            } else {
                fail("bad escape");
            }
        }
    }
    Json array() {
        expect('[');
        auto a = std::make_shared<Json::Array>();
        // An empty array skips the loop. The condition consumes the comma before going round, so
        // another value must follow: "[1,]" fails in number() at the bracket.
        if (!peek(']')) do
                a->push_back(value());
            while (peek(',') && (expect(','), true));
        expect(']');
        return Json{a};
    }
    Json object() {
        expect('{');
        auto o = std::make_shared<Json::Object>();
        if (!peek('}')) do {
                blanks();
                std::string key = stringLiteral();
                expect(':');
                // Checked before the value is stored, since the map would otherwise overwrite the
                // first value and hide a key that was dumped twice.
                if (o->count(key)) fail("duplicate key " + key);
                (*o)[key] = value();
            } while (peek(',') && (expect(','), true));
        expect('}');
        return Json{o};
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& s_;
    // Byte offset of the next unread character, also quoted in the error messages. It never passes
    // the end of the text.
    std::size_t i_ = 0;
};

// The result owns its strings and containers, so it stays valid after both the reader and the text
// are gone.
inline Json parseJson(const std::string& text) {
    return JsonReader(text).document();
}

// ---- running scripts ----

inline std::string readText(const std::string& path) {
    // A file that cannot be opened reads as an empty string; dump() then throws "end of text at
    // byte 0".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script in a temporary folder, run against a data directory inside it.
struct ScriptRun {
    DataDir dir{""};
    std::string err;
    // Stays -1 until a run has returned.
    int code = -1;

    // The name is appended directly, so dir.path() has to end with a separator.
    std::string path(const std::string& name) const { return dir.path() + name; }
    std::string data() const { return path("data"); }

    void markFirstRunDone() {
        // The folder must come first, as ofstream does not create one. Opening the file replaces
        // any settings already there, so call this before run().
        std::filesystem::create_directories(data());
        std::ofstream(data() + "/" + kSettingsFileName) << "[Sistem]\nilkgiris=yapildi\n";
    }

    // Script lines may name output files as "@name", which become paths in the folder.
    int run(std::string script, const std::string& region = "") {
        // Taken by value because it is edited here: "@out.json" becomes the same path that
        // dump("out.json") and exists("out.json") look up.
        for (std::size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir.path());
        // The temporary stream closes at the end of this statement, so the script is wholly on
        // disk before runScript opens it. A second run() overwrites the script but keeps the data
        // folder, and so sees what the first one saved.
        std::ofstream(path("s.txt")) << script;
        app::ScriptOptions options;
        options.dataDir = data();
        options.scriptPath = path("s.txt");
        options.region = region;
        std::ostringstream errors;
        code = app::runScript(options, errors);
        // Kept beside the exit code so that a test can check the messages after a failed run; each
        // run replaces both.
        err = errors.str();
        return code;
    }

    Json dump(const std::string& name) const { return parseJson(readText(path(name))); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
};

} // namespace kv::test
