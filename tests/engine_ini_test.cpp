// The INI store: parsing any bytes, keeping unknown and duplicate lines, where new keys go, and
// IniFile's read-at-open, write-at-close behaviour through an in-memory file store.
#include "engine/ini.h"
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <tuple>

namespace kv {
namespace {

// Files in memory; counts writes and can be told to fail them.
class MemoryStore : public FileStore {
  public:
    // Keyed by the full path exactly as IniFile passes it; tests seed an entry before opening and
    // look at it again after closing.
    std::map<std::string, std::string> files;
    // Counts the writes that succeeded: write() returns before the increment when failWrites is
    // set.
    int writes = 0;
    bool failWrites = false;
    // Presence of the key is what counts, through count(path); the bool is not looked at, so an
    // entry set to false is unreadable as well.
    std::map<std::string, bool> unreadable; // files that exist but cannot be read

    std::string dataDir() const override { return "/data/"; }
    bool exists(const std::string& path) override { return files.count(path) || unreadable.count(path); }
    bool read(const std::string& path, std::string& out) override {
        if (unreadable.count(path)) {
            out.clear();
            return false;
        }
        // A missing file gives the same empty text and false as an unreadable one. The difference
        // shows in exists(), which is true for the unreadable one.
        auto it = files.find(path);
        out = it == files.end() ? "" : it->second;
        return it != files.end();
    }
    bool write(const std::string& path, const std::string& contents) override {
        // A failed write leaves the old contents and the counter as they were, so a test can check
        // that nothing was lost.
        if (failWrites) return false;
        ++writes;
        files[path] = contents;
        return true;
    }
};

TEST(IniDocumentTest, ReadsSectionsKeysAndTrimmedValues) {
    const IniDocument doc = IniDocument::parse("top = 1\n; comment\n[ayarlar]\nDil=2\n  Muzik =  acik  \n"
                                               "[Kullanici]\nNSteel=NTA=\nempty=\n");
    // Keys before the first header belong to the section with the empty name.
    EXPECT_EQ(doc.get("", "top", "x"), "1");
    EXPECT_EQ(doc.get("ayarlar", "Dil", "x"), "2");
    EXPECT_EQ(doc.get("ayarlar", "Muzik", "x"), "acik");
    EXPECT_EQ(doc.get("Kullanici", "NSteel", "x"), "NTA="); // only the first "=" splits
    // An empty value is still a key: has() is true and get() gives "" instead of the fallback.
    EXPECT_TRUE(doc.has("Kullanici", "empty"));
    EXPECT_EQ(doc.get("Kullanici", "empty", "x"), "");
    EXPECT_FALSE(doc.has("ayarlar", "dil")); // case matters
    EXPECT_FALSE(doc.has("Ayarlar", "Dil"));
    EXPECT_EQ(doc.get("ayarlar", "Ses", "acik"), "acik");
    // Sections come in file order; the unnamed one is listed first here because a key stands above
    // the first header.
    EXPECT_EQ(doc.sections(), (std::vector<std::string>{"", "ayarlar", "Kullanici"}));
    EXPECT_EQ(doc.keys("ayarlar"), (std::vector<std::string>{"Dil", "Muzik"}));
}

TEST(IniDocumentTest, FirstDuplicateCountsAndLaterOnesAreKeptUntouched) {
    // Section a is opened twice and k stands three times, so this text covers a duplicate within a
    // block and one in a repeated block.
    const std::string text = "[a]\nk=1\nk=2\n[b]\nx=1\n[a]\nk=3\nj=4\n";
    IniDocument doc = IniDocument::parse(text);
    EXPECT_EQ(doc.get("a", "k", ""), "1");
    EXPECT_FALSE(doc.has("a", "j")); // in the repeated block
    EXPECT_EQ(doc.keys("a"), (std::vector<std::string>{"k"}));
    EXPECT_EQ(doc.text(), text);
    // The first k is replaced where it stands. The new j goes to the end of the first [a] block,
    // although the repeated block already has j=4, because a key there would not be found by
    // get().
    doc.set("a", "k", "9");
    doc.set("a", "j", "5");
    EXPECT_EQ(doc.text(), "[a]\nk=9\nk=2\nj=5\n[b]\nx=1\n[a]\nk=3\nj=4\n");
    const IniDocument again = IniDocument::parse(doc.text());
    EXPECT_EQ(again.get("a", "k", ""), "9");
    EXPECT_EQ(again.get("a", "j", ""), "5");
}

TEST(IniDocumentTest, KeepsOddLinesAndPutsNewKeysAtTheEndOfTheirSection) {
    // "[broken" has no closing bracket, so it opens no section and stays an ordinary line of the
    // unnamed one. That is why top=2 lands after it and before [s].
    IniDocument doc = IniDocument::parse("junk line\r\n[broken\r\n[s]\r\nk = v\r\n; note\r\n\r\n[t]\r\n");
    EXPECT_EQ(doc.get("s", "k", ""), "v"); // CRLF endings are not part of values
    EXPECT_FALSE(doc.has("", "[broken"));
    // The new key goes below the last line with content, here the note, and above the blank line
    // that separates [t].
    doc.set("s", "new", "1");
    doc.set("", "top", "2");
    doc.set("t", "x", "3");
    // A section that is not there gets its header and key at the end of the text.
    doc.set("u", "y", "4");
    // Untouched lines keep their inner spacing, as "k = v" shows, but text() ends each line with a
    // bare newline where the input had CRLF.
    EXPECT_EQ(doc.text(), "junk line\n[broken\ntop=2\n[s]\nk = v\n; note\nnew=1\n\n[t]\nx=3\n[u]\ny=4\n");
}

TEST(IniDocumentTest, AnyBytesParseAndSurviveARoundTrip) {
    // The fixed seed gives the same byte strings on each run, so a failing round can be repeated.
    std::mt19937 gen(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(gen() % 300, '\0');
        // About one byte in eight is drawn from the characters that mean something in an INI file,
        // so headers and splits turn up often; the rest span all 256 values, NUL included.
        for (char& c : bytes) c = static_cast<char>(gen() % 8 == 0 ? "[]=\n\r;# "[gen() % 8] : gen() % 256);
        IniDocument doc = IniDocument::parse(bytes);
        const IniDocument again = IniDocument::parse(doc.text());
        // Compared with the first text() and not with the raw bytes, since parsing may already
        // change line endings. From then on the text must be stable.
        EXPECT_EQ(again.text(), doc.text());
        // The key must read back whatever odd lines stand before it.
        doc.set("Kullanici", "NSteel", "NTA=");
        EXPECT_EQ(IniDocument::parse(doc.text()).get("Kullanici", "NSteel", ""), "NTA=");
    }
}

TEST(IniDocumentTest, RefusesWritesThatWouldBreakTheFile) {
    IniDocument doc = IniDocument::parse("[s]\nk=1\n");
    // Written as they are, these would read back as something else: value "a\nb=c" would add a
    // line b=c, key "a=b" would split at its first "=", and key "[k" would begin like a header.
    for (const auto& [section, key, value] :
         {std::tuple<std::string, std::string, std::string>{"s", "k", "a\nb=c"},
          {"s", "k", "a\rb"},
          {"s", "k", std::string("a\0b", 3)},
          {"s", "a=b", "v"},
          {"s", "x\ny", "v"},
          {"s]x", "k", "v"},
          {"s\nt", "k", "v"},
          {"s", "", "v"},
          {"s", "[k", "v"}}) {
        SCOPED_TRACE(section + "/" + key + "/" + value);
        EXPECT_FALSE(doc.set(section, key, value));
    }
    EXPECT_EQ(doc.text(), "[s]\nk=1\n");
    // A refusal leaves the document usable for the next valid write.
    EXPECT_TRUE(doc.set("s", "k", "2"));
}

TEST(IniFileTest, ARefusedWriteKeepsTheFileAndTheOtherWritesGoThrough) {
    MemoryStore store;
    store.files["p"] = "[Kullanici]\nisim=Ada\n";
    IniFile f(store, "p");
    // Unrefused, this value would end its line and open a section of its own with a key in it.
    EXPECT_FALSE(f.write("Kullanici", "isim", "Ada\n[Grolls]\nGrollinpow0=OTk5"));
    EXPECT_EQ(f.read("Kullanici", "isim", ""), "Ada");
    // With no change pending, close() reports success without touching the store.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(store.writes, 0) << "nothing changed";
    // The same IniFile goes on working after close(): a later write is pending again and the next
    // close() stores it.
    EXPECT_TRUE(f.write("Kullanici", "NSteel", "NTA="));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(store.files["p"], "[Kullanici]\nisim=Ada\nNSteel=NTA=\n");
}

TEST(IniFileTest, WrittenValueIsReadByTheNextOpen) {
    MemoryStore store;
    {
        IniFile f(store, "/data/progress");
        EXPECT_FALSE(f.exists("Kullanici", "NSteel")); // missing file: no keys
        f.write("Kullanici", "NSteel", "NTA=");
        // Reads see the pending value before it has reached the store.
        EXPECT_EQ(f.read("Kullanici", "NSteel", ""), "NTA=");
        EXPECT_EQ(store.writes, 0); // nothing before close
    }                               // the destructor closes
    EXPECT_EQ(store.files["/data/progress"], "[Kullanici]\nNSteel=NTA=\n");
    IniFile g(store, "/data/progress");
    EXPECT_EQ(g.read("Kullanici", "NSteel", "0"), "NTA=");
}

TEST(IniFileTest, UnchangedFileIsNotRewritten) {
    MemoryStore store;
    store.files["s"] = "[ayarlar]\r\nDil = 2\r\n";
    {
        IniFile f(store, "s");
        // The stored line is "Dil = 2", whose trimmed value equals the new one. A rewrite would
        // have turned its CRLF endings into bare newlines.
        f.write("ayarlar", "Dil", "2"); // same value: no change
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.files["s"], "[ayarlar]\r\nDil = 2\r\n");
}

TEST(IniFileTest, TruncatedFileKeepsWhatItHasAndAFailedWriteIsReported) {
    MemoryStore store;
    // The text breaks off inside a value with no line end; the last line still counts as a key.
    store.files["p"] = "[Grolls]\nGrollinpow0=MA==\nGrollinpow1=M";
    IniFile f(store, "p");
    EXPECT_EQ(f.read("Grolls", "Grollinpow1", ""), "M");
    f.write("Grolls", "Grollinpow2", "MQ==");
    store.failWrites = true;
    // The failed close keeps the pending key in memory. The next successful close therefore writes
    // Grollinpow2 along with Grollinpow3.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(store.files["p"], "[Grolls]\nGrollinpow0=MA==\nGrollinpow1=M");
    store.failWrites = false;
    f.write("Grolls", "Grollinpow3", "MA==");
    EXPECT_TRUE(f.close());
    // The cut line gets its line end before the new keys follow; otherwise the two would run
    // together.
    EXPECT_EQ(store.files["p"],
              "[Grolls]\nGrollinpow0=MA==\nGrollinpow1=M\nGrollinpow2=MQ==\nGrollinpow3=MA==\n");
}

TEST(IniFileTest, AFileThatExistsButCannotBeReadIsNeverOverwritten) {
    MemoryStore store;
    store.unreadable["/data/save"] = true;
    IniFile f(store, "/data/save");
    EXPECT_EQ(f.read("Kullanici", "NSteel", "d"), "d"); // reads as empty
    f.write("Kullanici", "NSteel", "NTA=");
    // Storing now would replace contents that could not be read, so close() reports failure
    // instead of writing.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(store.writes, 0);
}

} // namespace
} // namespace kv
