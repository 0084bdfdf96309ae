// The save layer: the number codec of the progress file, the plain keys, the switches of the
// settings file, what a reader gets for values that are missing or do not decode, and texts that
// cannot be written.
#include "core/save.h"
#include "tests/harness.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Harness;
using test::normalStart;

TEST(NumberCodec, WritesTheBase64OfTheDecimalText) {
    struct Case {
        double value;
        const char* decimal;
        const char* stored;
    };
    // Each case runs the codec both ways and checks the decimal text in between, so a failure
    // shows whether the formatting or the base64 step broke. For example, 100 becomes the text
    // "100", whose three bytes encode to MTAw with no padding.
    for (const Case& c :
         {Case{50, "50", "NTA="}, Case{0, "0", "MA=="}, Case{1, "1", "MQ=="}, Case{100, "100", "MTAw"},
          Case{-25, "-25", "LTI1"}, Case{1.3, "1.3", "MS4z"}, Case{1.69, "1.69", "MS42OQ=="}}) {
        SCOPED_TRACE(c.decimal);
        EXPECT_EQ(savedNumberText(c.value), c.decimal);
        EXPECT_EQ(encodeNumber(c.value), c.stored);
        EXPECT_EQ(decodeNumber(c.stored), c.value);
    }
}

TEST(NumberCodec, BarSpeedKeepsSixDecimalsAcrossLevelUps) {
    double speed = 1;
    // Each pass feeds the decoded value into the next multiplication, as a saved and reloaded game
    // would: 1.3, 1.69, 2.197. Going through short decimal text drops the binary rounding error,
    // which is why the exact comparison with 2.197 holds.
    for (int levelUp = 0; levelUp < 3; ++levelUp) speed = *decodeNumber(encodeNumber(speed * 1.3));
    EXPECT_EQ(savedNumberText(speed), "2.197");
    EXPECT_EQ(speed, 2.197);
    // Seven factors without a save in between give about 6.2748517, which is rounded, not cut, to
    // six decimals.
    EXPECT_EQ(savedNumberText(1.3 * 1.3 * 1.3 * 1.3 * 1.3 * 1.3 * 1.3), "6.274852");
    EXPECT_EQ(savedNumberText(2.0000001), "2");
    // A tiny negative value rounds to zero and must lose its sign too, or "-0" would be stored.
    EXPECT_EQ(savedNumberText(-0.0000001), "0");
}

TEST(NumberCodec, TextsThatAreNotANumberDoNotDecode) {
    // "NTA" is the stored form of 50 without its padding, so padding is required. The last three
    // are valid base64: a number must use up the whole text and be finite.
    for (const char* stored :
         {"", "NTA", "@@@@", "YWJj" /* abc */, "NXg=" /* 5x */, "bmFu" /* nan */, "aW5m" /* inf */})
        EXPECT_FALSE(decodeNumber(stored).has_value()) << stored;
}

class SaveFiles : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with a Harness of
    // its own.
    Harness h{normalStart()};
};

TEST_F(SaveFiles, ProgressValuesRoundTripThroughTheFileAndMissingKeysReadAsTheDefault) {
    {
        ProgressFile p(h.world());
        p.setNumber("Kullanici", "NSteel", 50);
        p.setPlain("Kullanici", "bunopow_sy", "1");
        p.setPlain("Kullanici", "bunopow_bc", "7/3/2027");
        EXPECT_TRUE(p.close());
    }
    // These reads bypass ProgressFile and see the raw text: setNumber encodes, setPlain stores the
    // text as given.
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "NSteel"), "NTA=");
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "bunopow_sy"), "1");
    EXPECT_EQ(h.readIni(kProgressFileName, "Kullanici", "bunopow_bc"), "7/3/2027");

    ProgressFile p(h.world());
    EXPECT_EQ(p.number("Kullanici", "NSteel", 0), 50);
    EXPECT_EQ(p.numberText("Kullanici", "NSteel"), "50");
    EXPECT_EQ(p.plain("Kullanici", "bunopow_sy", "0"), "1");
    EXPECT_EQ(p.number("Kullanici", "lollucal2", 100), 100);
    // numberText takes no default, so a missing key gives an empty text where number gives the
    // caller's 100.
    EXPECT_EQ(p.numberText("Kullanici", "lollucal2"), "");
    EXPECT_EQ(p.plain("Kullanici", "bunopow_kg", "0"), "0");
    EXPECT_FALSE(p.has("Halloens", "As_3"));
}

TEST_F(SaveFiles, AValueThatDoesNotDecodeReadsAsTheDefault) {
    h.writeIni(kProgressFileName, "Kullanici", "NSteel", "not-base64!");
    h.writeIni(kProgressFileName, "Kullanici", "agrar", "YWJj"); // "abc"
    h.writeIni(kProgressFileName, "Kullanici", "lollucal2", "");
    ProgressFile p(h.world());
    // has reports that the key is present, not that its value decodes.
    EXPECT_TRUE(p.has("Kullanici", "NSteel"));
    EXPECT_EQ(p.number("Kullanici", "NSteel", 7), 7);
    EXPECT_EQ(p.numberText("Kullanici", "NSteel"), "");
    EXPECT_EQ(p.number("Kullanici", "agrar", 0), 0);
    EXPECT_EQ(p.number("Kullanici", "lollucal2", 100), 100);
}

TEST_F(SaveFiles, ASwitchIsOnExactlyWhenItsTextIsAcik) {
    h.writeIni(kSettingsFileName, "ayarlar", "Muzik", "acik");
    h.writeIni(kSettingsFileName, "ayarlar", "Ses", "kapali");
    h.writeIni(kSettingsFileName, "ayarlar", "Oyun_konsol", "ACIK");
    SettingsFile s(h.world());
    // The default is the opposite of the expected result, so the answer must come from the file.
    EXPECT_TRUE(s.switchOn("Muzik", "kapali"));
    EXPECT_FALSE(s.switchOn("Ses", "acik"));
    // The comparison is case-sensitive, and a text that is present but unknown means off; it does
    // not fall back to the default.
    EXPECT_FALSE(s.switchOn("Oyun_konsol", "acik"));
    EXPECT_TRUE(s.switchOn("Performans_titresim", "acik")); // missing: the reader's default
    EXPECT_FALSE(s.switchOn("Oyun_otodalga", "kapali"));
    s.setSwitch("Oyun_otodalga", true);
    EXPECT_TRUE(s.close());
    EXPECT_EQ(h.readIni(kSettingsFileName, "ayarlar", "Oyun_otodalga"), "acik");
    EXPECT_EQ(h.readIni(kSettingsFileName, "Sistem", "ilkgiris"), "yapildi"); // other keys untouched
}

TEST_F(SaveFiles, EveryOpenReadsWhatTheLastCloseWrote) {
    {
        SettingsFile a(h.world());
        // The change stays in this object until close writes it.
        a.setText("ayarlar", "Oyun_bzamani", "15");
        // Not closed yet: another open still reads the file on disk.
        SettingsFile b(h.world());
        EXPECT_EQ(b.text("ayarlar", "Oyun_bzamani", "10"), "10");
        a.close();
    }
    SettingsFile c(h.world());
    EXPECT_EQ(c.text("ayarlar", "Oyun_bzamani", "10"), "15");
}

TEST_F(SaveFiles, ATextWithALineBreakIsRefusedAndTheOtherWritesAreSaved) {
    const std::string before = h.settingsText();
    {
        SettingsFile s(h.world());
        // Written as it is, this text would add a section header and an ilkgiris line of its own
        // to the file.
        EXPECT_FALSE(s.setText("ayarlar", "Dil", "2\n[Sistem]\nilkgiris=yok"));
        EXPECT_TRUE(s.setText("ayarlar", "Oyun_bzamani", "15"));
        // A refused text leaves the object usable and does not make close fail.
        EXPECT_TRUE(s.close());
        ProgressFile p(h.world());
        EXPECT_FALSE(p.setPlain("Kullanici", "bunopow_bc", "7/3/2027\r\nNSteel=OTk5"));
        EXPECT_TRUE(p.close());
    }
    // Comparing the whole file shows that nothing of the refused text got in, not even its first
    // line.
    EXPECT_EQ(h.settingsText(), before + "[ayarlar]\nOyun_bzamani=15\n");
    EXPECT_EQ(h.readIni(kSettingsFileName, "Sistem", "ilkgiris"), "yapildi");
    EXPECT_FALSE(h.iniHas(kProgressFileName, "Kullanici", "bunopow_bc"));
    EXPECT_FALSE(h.iniHas(kProgressFileName, "Kullanici", "NSteel"));
}

} // namespace
} // namespace kv
