// The scripted headless driver end to end, in-process: parse errors with their line numbers
// before any frame, frame counting, the JSON dump and its fields, instance taps, and the device
// switches a script sets before the game starts.
#include "app/dump.h"
#include "app/script.h"
#include "core/rooms.h"
#include "core/save.h"
#include "tests/harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

namespace kv {
namespace {

// ---- a small JSON reader, enough to check the dump ----

struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>>
        v;

    bool isNumber() const { return std::holds_alternative<double>(v); }
    bool isString() const { return std::holds_alternative<std::string>(v); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v); }
    bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(v); }
    double number() const { return std::get<double>(v); }
    const std::string& string() const { return std::get<std::string>(v); }
    const Array& array() const { return *std::get<std::shared_ptr<Array>>(v); }
    const Object& object() const { return *std::get<std::shared_ptr<Object>>(v); }
    bool has(const std::string& key) const { return isObject() && object().count(key); }
    const Json& operator[](const std::string& key) const { return object().at(key); }
};

class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : s_(text) {}
    // Throws std::runtime_error on anything that is not one complete JSON value.
    Json document() {
        Json j = value();
        blanks();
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
        return number();
    }
    Json number() {
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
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
                if (o->count(key)) fail("duplicate key " + key);
                (*o)[key] = value();
            } while (peek(',') && (expect(','), true));
        expect('}');
        return Json{o};
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

Json parseJson(const std::string& text) {
    return JsonReader(text).document();
}

// ---- running scripts ----

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script in a temporary folder, run against a data directory inside it.
struct ScriptRun {
    test::DataDir dir{""};
    std::string err;
    int code = -1;

    std::string path(const std::string& name) const { return dir.path() + name; }
    std::string data() const { return path("data"); }

    void markFirstRunDone() {
        std::filesystem::create_directories(data());
        std::ofstream(data() + "/" + kSettingsFileName) << "[Sistem]\nilkgiris=yapildi\n";
    }

    // Script lines may name output files as "@name", which become paths in the folder.
    int run(std::string script, const std::string& region = "") {
        for (std::size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, dir.path());
        std::ofstream(path("s.txt")) << script;
        app::ScriptOptions options;
        options.dataDir = data();
        options.scriptPath = path("s.txt");
        options.region = region;
        std::ostringstream errors;
        code = app::runScript(options, errors);
        err = errors.str();
        return code;
    }

    Json dump(const std::string& name) const { return parseJson(readText(path(name))); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
};

TEST(Script, ABadLineFailsWithItsNumberBeforeAnyFrame) {
    const char* bad[] = {
        "frobnicate",
        "wait",
        "wait -1",
        "wait 2.5",
        "wait 3 4",
        "press 10",
        "press ten 20",
        "tap 2000 10",
        "move 10 -1",
        "release now",
        "tap-instance",
        "tap-instance Obj_odakontrol -1",
        "press-instance Obj_odakontrol one",
        "answer maybe",
        "network up",
        "region",
        "clock 2027-01-01 12:00:00",
        "clock 2027-02-29T00:00:00Z",
        "clock 2027-01-01T24:00:00Z",
        "goto",
        "goto two",
        "screenshot shot.jpg",
        "dump state.txt",
        "quit now",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ScriptRun r;
        // The dump on line 2 would run first if the script were not read as a whole beforehand.
        EXPECT_EQ(r.run(std::string("wait 5\ndump @before.json\n# a comment\n\n") + line + "\nwait 1\n"), 2);
        EXPECT_NE(r.err.find(r.path("s.txt") + ":5:"), std::string::npos) << r.err;
        EXPECT_FALSE(r.exists("before.json"));
        EXPECT_FALSE(std::filesystem::exists(r.data())) << "the game started";
    }
}

TEST(Script, AnUnreadableScriptIsAnArgumentError) {
    ScriptRun r;
    app::ScriptOptions options;
    options.dataDir = r.data();
    options.scriptPath = r.path("missing.txt");
    std::ostringstream err;
    EXPECT_EQ(app::runScript(options, err), 2);
    EXPECT_NE(err.str().find("missing.txt"), std::string::npos);
}

TEST(Script, WaitAndTapCountFramesAndCommentsAreSkipped) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 7 # seven\ndump @a.json\n  wait 0\npress 5 5\nmove 9 9\nrelease\n"
                    "tap 10 10\nback\nwait 3\ndump @b.json\n"),
              0)
        << r.err;
    EXPECT_EQ(r.dump("a.json")["frame"].number(), 7);
    EXPECT_EQ(r.dump("b.json")["frame"].number(), 7 + 2 + 1 + 3);
}

TEST(Script, QuitEndsTheRunAndAnEmptyScriptSucceeds) {
    ScriptRun r;
    EXPECT_EQ(r.run("wait 2\nquit\ndump @after.json\n"), 0) << r.err;
    EXPECT_FALSE(r.exists("after.json"));
    ScriptRun empty;
    EXPECT_EQ(empty.run("# nothing to do\n"), 0) << empty.err;
}

TEST(Script, TheDumpIsJsonWithEveryField) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 4\ndump @d.json\n"), 0) << r.err;
    const Json d = r.dump("d.json");
    ASSERT_TRUE(d.isObject());
    EXPECT_EQ(d["frame"].number(), 4);
    EXPECT_EQ(d["room"].number(), room::Rm_Egitimkampi); // a fresh data directory is a first run
    EXPECT_EQ(d["room_name"].string(), "Rm_Egitimkampi");
    ASSERT_TRUE(d["globals"].isObject());
    EXPECT_EQ(d["globals"]["dy_ayarlar"].string(), r.data() + "/" + kSettingsFileName);
    EXPECT_TRUE(d["globals"]["mevcutdil"].isNumber());
    EXPECT_EQ(d["instances"]["Obj_odakontrol"].number(), 1);
    EXPECT_TRUE(d["console"]["text"].isString());
    ASSERT_EQ(d["console"]["color"].array().size(), 3u);
    for (const char* list :
         {"sounds", "messages", "questions", "ads", "notifications", "scores", "shares", "urls"})
        EXPECT_TRUE(d[list].isArray()) << list;
    ASSERT_EQ(d["notifications"].array().size(), 1u); // the welcome notification of a first run
    const Json& n = d["notifications"].array()[0];
    EXPECT_EQ(n["title"].string(), "Korvane ");
    EXPECT_EQ(n["payload"].string(), "welcome");
    EXPECT_TRUE(n["when"].isNumber());
}

TEST(Script, DumpTextsAreEscapedAndStayValidUtf8) {
    const std::string tricky = "a\"b\\c\nd\te\x01 ğüş Ж \xff end";
    const Json j = parseJson(app::jsonString(tricky));
    EXPECT_EQ(j.string(), "a\"b\\c\nd\te\x01 ğüş Ж \xEF\xBF\xBD end");
    const std::pair<double, const char*> numbers[] = {{0, "0"},     {-0.0, "0"},    {3, "3"},
                                                      {0.1, "0.1"}, {-2.5, "-2.5"}, {1e300 * 1e10, "null"}};
    for (const auto& [value, text] : numbers) EXPECT_EQ(app::jsonNumber(value), text);
}

TEST(Script, DeviceSwitchesAtTheTopHoldFromTheStart) {
    ScriptRun r;
    r.markFirstRunDone();
    ASSERT_EQ(r.run("network off\nwait 2\ndump @offline.json\nnetwork on\nwait 120\ndump @online.json\n"), 0)
        << r.err;
    const Json offline = r.dump("offline.json");
    EXPECT_EQ(offline["room"].number(), room::SRm_Loading);
    EXPECT_FALSE(offline["messages"].array().empty());
    const Json online = r.dump("online.json");
    EXPECT_EQ(online["room"].number(), room::Rm_Profil);
    EXPECT_EQ(online["messages"].array().size(), offline["messages"].array().size())
        << "no message once the network is back";
}

TEST(Script, RegionFromTheOptionsOrTheScript) {
    for (const bool fromScript : {false, true}) {
        ScriptRun r;
        ASSERT_EQ(r.run(std::string(fromScript ? "region TR\n" : "") + "wait 1\ndump @d.json\n",
                        fromScript ? "" : "TR"),
                  0)
            << r.err;
        EXPECT_EQ(r.dump("d.json")["globals"]["mevcutdil"].number(), 1);
    }
}

TEST(Script, TapInstanceNeedsAnActiveInstanceOfAKnownKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap-instance Obj_Nowhere", "no kind named Obj_Nowhere"},
        {"press-instance Obj_odakontrol 1", "no active Obj_odakontrol with index 1"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        ScriptRun r;
        EXPECT_EQ(r.run(std::string("wait 1\n") + line + "\ndump @after.json\n"), 1);
        EXPECT_NE(r.err.find(r.path("s.txt") + ":2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(r.exists("after.json"));
    }
    ScriptRun ok;
    EXPECT_EQ(ok.run("tap-instance Obj_odakontrol\npress-instance Obj_odakontrol 0\nrelease\n"), 0) << ok.err;
}

TEST(Script, GotoAsksTheFaderAndAnUnknownRoomStopsTheRun) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 1\ngoto 7\nwait 40\ndump @d.json\n"), 0) << r.err;
    EXPECT_EQ(r.dump("d.json")["room"].number(), 7);
    ScriptRun bad;
    EXPECT_EQ(bad.run("wait 1\ngoto 9\n"), 1);
    EXPECT_NE(bad.err.find(":2: there is no room 9"), std::string::npos) << bad.err;
}

TEST(Script, AScreenshotIsAFullSizePng) {
    ScriptRun r;
    ASSERT_EQ(r.run("wait 2\nscreenshot @shot.png\n"), 0) << r.err;
    const std::string png = readText(r.path("shot.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[at + k]);
        return v;
    };
    EXPECT_EQ(be32(16), 1920u);
    EXPECT_EQ(be32(20), 1080u);
}

TEST(Script, ADumpThatCannotBeWrittenStopsTheRun) {
    ScriptRun r;
    EXPECT_EQ(r.run("wait 1\ndump @no/such/folder/d.json\n"), 1);
    EXPECT_NE(r.err.find(":2: cannot write the dump"), std::string::npos) << r.err;
}

} // namespace
} // namespace kv
