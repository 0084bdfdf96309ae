// The string tables: the three files and their common key set, the file format and its errors,
// `Dil` with every form `mevcutdil` takes, and the "#" line breaks.
#include "core/strings.h"
#include "tests/harness.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace kv {
namespace {

using test::Harness;
using test::notStarted;

// Every key the game reads or keeps in its tables.
const char* const kAllKeys[] = {
    "yukleyici_aguyarisi",
    "yukleyici_agkaybedildi",
    "yukleyici_kayitokunamadi",
    "yukleyici_kayityazilamadi",
    "yukleyici_kayitdosyasi",
    "yukleyici_kayitklasoru",
    "buton_cikisyap",
    "bildirim_hosgeldin",
    "ekamp_dalgayibaslat",
    "ekamp_devametmekicindokun",
    "ekamp_hosgeldin",
    "ekamp_tebrikler",
    "ekamp_asama2baslik",
    "ekamp_asama1",
    "ekamp_asama2",
    "ekamp_asama3",
    "ekamp_asama4",
    "ekamp_asama5",
    "ekamp_asama6",
    "ekamp_asama7",
    "ekamp_asama8",
    "ekamp_asama9",
    "ekamp_asama10",
    "ekamp_asama11",
    "ekamp_asama12",
    "ekamp_asama13_1",
    "ekamp_asama13_2",
    "ekamp_asama13_3",
    "ekamp_asama14",
    "menu_buton_gorevler",
    "menu_buton_modlar",
    "menu_buton_profil",
    "menu_buton_market",
    "menu_buton_atolye",
    "menu_mesajmerkezi_baslik",
    "menu_envanter_baslik",
    "mesajmerkezi_s1",
    "mesajmerkezi_s2",
    "mesajmerkezi_s3",
    "mesajmerkezi_s4",
    "mesajmerkezi_s5",
    "mesajmerkezi_s6",
    "mesajmerkezi_s7",
    "mesajmerkezi_s8",
    "bolumyukleyici_yukleniyor",
    "bolumyukleyici_gorev",
    "bolumyukleyici_bolum",
    "gorevler_baslik",
    "gorevler_giris",
    "gorevler_kilitli",
    "gorevler_xyildizgerekli",
    "gorevler_yildizgerekli",
    "gorevler_toplamyildiz",
    "gorevler_egitimekatil",
    "gorevler_gorev0aciklama",
    "gorevler_gorev1aciklama",
    "gorevler_gorev2aciklama",
    "gorevler_gorev3aciklama",
    "gorevler_gorev0",
    "gorevler_gorev1",
    "gorevler_gorev2",
    "gorevler_gorev3",
    "gorevler_gorev4",
    "modlar_onay",
    "modlar_mod1baslik",
    "modlar_baslik",
    "modlar_oyna",
    "modlar_mod1aciklama",
    "modlar_mod1ustaciklama",
    "modsonu_soltest_dydalga",
    "profil_egitimkampi",
    "profil_baslik",
    "profil_atolye",
    "profil_market",
    "profil_madalyalar",
    "profil_seviye",
    "profil_kalanxp",
    "profil_rutbe",
    "profil_envanter_metin",
    "profil_gunlukbonus_baslik",
    "profil_gunlukbonus_bilgi",
    "profil_gunlukbonus_odulual",
    "profil_gunlukbonus_alindi",
    "profil_gunlukbonus_hicalinmadi",
    "profil_gunlukbonus_gun",
    "profil_destekol",
    "profil_destekol_1",
    "profil_destekol_2",
    "rutbe_yeni",
    "rutbe_acemi",
    "rutbe_aliskin",
    "rutbe_oncu",
    "rutbe_er",
    "rutbe_onbasi",
    "rutbe_yuzbasi",
    "rutbe_binbasi",
    "rutbe_komutan",
    "rutbe_ustkomutan",
    "rutbe_lider",
    "rutbe_ustlider",
    "rutbe_baskan",
    "rutbe_savasci",
    "rutbe_kahraman",
    "yukseltmeler_ozelbirim",
    "yukseltmeler_simsek",
    "yukseltmeler_nukleeratak",
    "yukseltmeler_seviye",
    "yukseltmeler_guc",
    "yukseltmeler_menzil",
    "yukseltmeler_enerji",
    "yukseltmeler_kullanimhakki",
    "yukseltmeler_konsol_basarili",
    "yukseltmeler_konsol_tamamlanmis",
    "yukseltmeler_konsol_yetersizmetal",
    "yukseltmeler_gelistir",
    "yukseltmeler_gelistir_tamamlandi",
    "atolye_baslik",
    "market_baslik",
    "market_al",
    "market_konsol_satinalindi",
    "market_konsol_zatenvar",
    "market_konsol_yetersizmetal",
    "market_miknatis",
    "market_sanscekici",
    "market_kontak",
    "market_celikyelek",
    "market_yakitbidonu",
    "market_kalan",
    "market_aciklama_ozelbirim",
    "market_aciklama_ozelbirim2",
    "market_aciklama_simsek",
    "market_aciklama_simsek2",
    "market_aciklama_nukleeratak",
    "market_aciklama_nukleeratak2",
    "market_aciklama_miknatis",
    "market_aciklama_miknatis2",
    "market_aciklama_sanscekici",
    "market_aciklama_sanscekici2",
    "market_aciklama_kontak",
    "market_aciklama_kontak2",
    "market_aciklama_celikyelek",
    "market_aciklama_celikyelek2",
    "market_aciklama_yakitbidonu",
    "market_aciklama_yakitbidonu2",
    "madalyalar_baslik",
    "madalyalar_bronz",
    "madalyalar_aciklama_bronz",
    "madalyalar_gumus",
    "madalyalar_aciklama_gumus",
    "madalyalar_metaldenadam",
    "madalyalar_aciklama_metaldenadam",
    "madalyalar_yikim",
    "madalyalar_aciklama_yikim",
    "madalyalar_ozelkuvvet",
    "madalyalar_aciklama_ozelkuvvet",
    "madalyalar_manyetik",
    "madalyalar_aciklama_manyetik",
    "madalyalar_panelmetin",
    "madalyalar_panelmetin2",
    "istatistikler_baslik",
    "istatistikler_ehgds",
    "istatistikler_hm",
    "istatistikler_kogs",
    "istatistikler_ta",
    "istatistikler_ky",
    "istatistikler_os",
    "ayarlar_baslik",
    "ayarlar_tablobaslik_dil",
    "ayarlar_tablobaslik_muzikveses",
    "ayarlar_tabloicerik_ses",
    "ayarlar_tabloicerik_muzik",
    "ayarlar_tablobaslik_bildirimler",
    "ayarlar_tabloicerik_bildirimler_onemli",
    "ayarlar_tabloicerik_bildirimler_diger",
    "ayarlar_tablobaslik_geribildirim",
    "ayarlar_geribildirim_buton",
    "ayarlar_tabloicerik_geribildirim",
    "ayarlar_tablobaslik_oyun",
    "ayarlar_tabloicerik_oyun_dusmancanbari",
    "ayarlar_tabloicerik_oyun_konsolmesajlari",
    "ayarlar_tabloicerik_oyun_otodalga",
    "ayarlar_tabloicerik_oyun_bzamani",
    "ayarlar_tabloicerik_oyun_saniye",
    "ayarlar_tablobaslik_performans",
    "ayarlar_tabloicerik_perf_gorselefektler",
    "ayarlar_tabloicerik_perf_titresim",
    "ayarlar_bilgi",
    "pausemenu_durduruldu",
    "pausemenu_hizliayarlar",
    "pausemenu_otodalga",
    "pausebutton_yenidenoyna",
    "pusebutton_anamenu",
    "oyun_konsol_yetersizaltin",
    "oyun_konsol_temizlendi",
    "oyun_konsol_engeltemizleniyor",
    "oyun_konsol_gelistirildi",
    "oyun_konsol_satildi",
    "oyun_konsol_alindi",
    "oyun_konsol_saldiriuyarisi",
    "oyun_konsol_motorkapatildi",
    "oyun_konsol_motoracildi",
    "oyun_konsol_tummotorkapatildi",
    "oyun_konsol_tummotoracildi",
    "oyun_konsol_takviyeyapildi",
    "oyun_konsol_canuyarisi",
    "oyun_konsol_soncanuyarisi",
    "oyun_konsol_islemiptali",
    "oyun_konsol_ozelguckullanildi",
    "oyun_konsol_kullanimhakkiyok",
    "oyun_konsol_kalan",
    "oyun_konsol_bossuyarisi",
    "oyun_aguyarisi",
    "oyun_natakaciklama",
    "oyun_sonrakidalga",
    "oyun_iptaletmekicinbirak",
    "oyun_hud_enerji",
    "oyun_hud_gelistir",
    "oyun_hud_takviye",
    "oyun_hud_sat",
    "oyun_hud_hementemizle",
    "oyun_hud_temizleniyor",
    "oyun_hud_temizle",
    "oyun_hud_kapat",
    "oyun_hud_ac",
    "oyun_hudbaslik_sv",
    "oyun_hudbaslik_tank",
    "oyun_hudbaslik_buz",
    "oyun_hudbaslik_uzun",
    "oyun_hudbaslik_nukleer",
    "oyun_hudbaslik_engel",
    "oyun_hudbaslik_takviyegerekli",
    "oyun_hudbaslik_enerjibitiyor",
    "bolumsonu_soltext_basariorani",
    "bolumsonu_soltext_ehgds",
    "bolumsonu_soltext_hm",
    "bolumsonu_kazanclar",
    "bolumsonu_sagtext_0yildiz",
    "bolumsonu_sagtext_1yildiz",
    "bolumsonu_sagtext_2yildiz",
    "bolumsonu_sagtext_3yildiz",
    "bolumsonu_paylas_1",
    "bolumsonu_paylas_2",
    "bolumsonu_paylas_3",
    "bolumsonu_paylas_4",
    "bolumsonu_paylas_5",
    "bolumsonu_paylas_6",
    "bolumsonu_paylas_7",
    "beta",
};

// Building a set from kAllKeys folds a key listed twice, so the size is asserted first: a repeated
// entry gives 247 and stops the test. Adding a key therefore means changing the array, the number
// and the three tables together. Comparing whole sets fails on a missing key and on an extra one
// alike.
TEST(StringTableFiles, HoldTheSameCompleteKeySetInEveryLanguage) {
    Harness h(notStarted());
    // The tables are taken from the game object of a harness made with notStarted(); the test runs
    // no frame.
    const StringTables& tables = h.game.strings();
    const std::set<std::string> expected(std::begin(kAllKeys), std::end(kAllKeys));
    ASSERT_EQ(expected.size(), 248u);
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        const std::vector<std::string> keys = tables.keys(language);
        // Going through a set drops the order, so the order in which keys() lists them does not
        // matter.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    }
    // Equal key sets say nothing about the texts, so two samples from the English table (language
    // 2) show that a text is stored under the right language and key.
    EXPECT_TRUE(tables.text(2, "bolumsonu_paylas_1").find("Korvane") != std::string::npos);
    EXPECT_EQ(tables.text(2, "yukleyici_aguyarisi"),
              "No Internet connection found. Please check your connection and try again.");
}

// An unknown key gives an empty text too, so this test cannot tell an empty slot from an absent
// one. It leans on the key set test above, which proves that the keys exist in each language.
TEST(StringTableFiles, LeaveTheMessageCentreSlotsEmptyWhereTheyHaveNothingToSay) {
    Harness h(notStarted());
    const StringTables& t = h.game.strings();
    // These five slots are empty in all three languages. Slots 5 and 6 differ by language and are
    // checked one by one below; slot 1 is not looked at.
    for (const char* key :
         {"mesajmerkezi_s2", "mesajmerkezi_s3", "mesajmerkezi_s4", "mesajmerkezi_s7", "mesajmerkezi_s8"})
        for (int language = 1; language <= 3; ++language)
            EXPECT_EQ(t.text(language, key), "") << key << language;
    // Slot 5 has a text in language 2 only and slot 6 in language 1 only. Filling or emptying a
    // slot in one table means changing the matching line here.
    EXPECT_EQ(t.text(1, "mesajmerkezi_s5"), "");
    EXPECT_NE(t.text(2, "mesajmerkezi_s5"), "");
    EXPECT_EQ(t.text(3, "mesajmerkezi_s5"), "");
    EXPECT_NE(t.text(1, "mesajmerkezi_s6"), "");
    EXPECT_EQ(t.text(2, "mesajmerkezi_s6"), "");
    EXPECT_EQ(t.text(3, "mesajmerkezi_s6"), "");
}

// The rules of one line, tested on a text in memory: the key ends at the first "=", and what
// follows is kept as it stands apart from one leading blank and the line end.
TEST(StringTableFormat, TextIsEverythingAfterTheFirstEqualsLessOneBlank) {
    StringTables t;
    // The text opens with the UTF-8 byte order mark. If it were not skipped, the first line would
    // not begin with "#" and would count as a line without "=". The "#" may follow \xBF directly
    // only because it is no hex digit; a letter from a to f there would be read as part of the
    // escape.
    t.parse(2,
            "\xEF\xBB\xBF# a comment line\n"
            "\n"
            "plain = Hello\n"
            "trailing = Gold: \r\n"
            "empty =\n"
            "twoblanks =  indented\n"
            "noblank =tight\n"
            "equals = a = b\n"
            "  spaced   = x\n"
            "hash = one#two\n",
            "en.txt");
    // Ten lines give eight keys: the comment and the blank line add none, and "empty" counts
    // although it has no text.
    EXPECT_EQ(t.keyCount(2), 8u);
    EXPECT_EQ(t.text(2, "plain"), "Hello");
    // The carriage return of a Windows line end goes, but the blank before it stays, so text must
    // not be trimmed at its end.
    EXPECT_EQ(t.text(2, "trailing"), "Gold: ");
    // Nothing at all follows the "=" here, not even the one blank that may be dropped; that is an
    // empty text and no error.
    EXPECT_EQ(t.text(2, "empty"), "");
    // Two blanks after the "=" leave one, so a text can begin with a blank by writing it twice.
    EXPECT_EQ(t.text(2, "twoblanks"), " indented");
    EXPECT_EQ(t.text(2, "noblank"), "tight");
    // Only the first "=" divides the line; later ones belong to the text.
    EXPECT_EQ(t.text(2, "equals"), "a = b");
    // Blanks on both sides of the key are dropped, unlike those in the text.
    EXPECT_EQ(t.text(2, "spaced"), "x");
    // A "#" starts a comment only at the beginning of a line. Inside a text it is stored
    // unchanged, and drawnText() later makes a line break of it.
    EXPECT_EQ(t.text(2, "hash"), "one#two");
    // Asking for an unknown key is no error, so a misspelt key shows up only as missing text on
    // the screen.
    EXPECT_EQ(t.text(2, "unknown"), "");
}

// A folder of three table files, removed at the end.
class TableFolder : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process share the name and rely on TearDown() to start empty. There is no
    // slash at the end, so write() and the expected messages add it.
    std::string dir =
        std::filesystem::temp_directory_path() / ("korvane-strings-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Opening the stream empties an existing file, so each call replaces the whole text. The
    // unnamed stream is destroyed at the end of the statement, which flushes and closes the file
    // before load() reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
    // Gives the message of the error that load() throws, or an empty string when it succeeds. Each
    // call loads into a new StringTables, so keys from an earlier load cannot hide a missing one.
    // An exception of another type is not caught here and fails the test.
    std::string loadError() {
        try {
            StringTables t;
            t.load(dir);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

// The steps build on each other: en.txt is rewritten each time while tr.txt and ru.txt keep their
// first contents, so each message comes from the latest change. Reordering the steps changes what
// the later ones test.
TEST_F(TableFolder, BadFilesAreStartUpErrorsThatNameTheFileAndLine) {
    write("tr.txt", "a = bir\nb = iki\n");
    write("en.txt", "a = one\nb = two\n");
    write("ru.txt", "a = odin\nb = dva\n");
    // The good set comes first to show that the folder itself loads, so the errors below are due
    // to the changes.
    EXPECT_EQ(loadError(), "");

    write("en.txt", "a = one\nb two\n");
    // Lines are counted from 1.
    EXPECT_EQ(loadError(), dir + "/en.txt:2: a line without \"=\"");
    write("en.txt", "a = one\n# again\na = uno\nb = two\n");
    EXPECT_EQ(loadError(), dir + "/en.txt:3: the key a appears twice");
    write("en.txt", "a = one\n");
    // A missing key has no line to point to, so only the file is named.
    EXPECT_EQ(loadError(), dir + "/en.txt: the key b is missing");
    write("en.txt", "a = one\nb = two\nc = three\n");
    // A key too many in one file is reported as missing from another. Both tr.txt and ru.txt lack
    // "c", and the message names only tr.txt, since the first error ends the load.
    EXPECT_EQ(loadError(), dir + "/tr.txt: the key c is missing");
    std::filesystem::remove(dir + "/ru.txt");
    // At this point en.txt still has the extra key "c", yet the unreadable file is what gets
    // reported: the files are read before their keys are compared.
    EXPECT_EQ(loadError(), dir + "/ru.txt: cannot read the string table");
}

// The global may hold the language as text or as a number, and both forms must choose the same
// table. Whatever is not exactly 2 or 3 ends at language 1.
TEST(Dil, LoadsTurkishThenTheCurrentLanguageReadAsANumber) {
    Harness h(notStarted());
    struct Case {
        Value mevcutdil;
        int dil;
    };
    // The number 2.5 gives 1 and not 2, so the value is compared whole and not cut to an integer.
    // Out of range numbers such as 0 and 4 fall back in the same way and never reach a table that
    // does not exist.
    for (const Case& c :
         {Case{Value("2"), 2}, Case{2, 2}, Case{Value("3"), 3}, Case{3, 3}, Case{Value("1"), 1}, Case{1, 1},
          Case{0, 1}, Case{4, 1}, Case{2.5, 1}, Case{Value("x"), 1}, Case{Value(""), 1}}) {
        SCOPED_TRACE("mevcutdil " + c.mevcutdil.str());
        h.globals()["mevcutdil"] = c.mevcutdil;
        // A new object for each case, so that a language left from the case before cannot make a
        // failing load look right.
        Texts texts;
        texts.load(h.world());
        EXPECT_EQ(texts.dil, c.dil);
        // The expected text is read from the tables, so a translation can change without touching
        // this test.
        EXPECT_EQ(texts["menu_buton_gorevler"], h.game.strings().text(c.dil, "menu_buton_gorevler"));
    }
}

// The language is fixed at load(): changing the global alone alters neither dil nor the texts.
// Code that switches the language has to call load() again on each object that should follow.
TEST(Dil, AnObjectKeepsTheLanguageItLoadedUntilItLoadsAgain) {
    Harness h(notStarted());
    h.globals()["mevcutdil"] = 1;
    Texts texts;
    texts.load(h.world());
    h.globals()["mevcutdil"] = 2;
    EXPECT_EQ(texts.dil, 1);
    EXPECT_EQ(texts["menu_buton_market"], h.game.strings().text(1, "menu_buton_market"));
    texts.load(h.world());
    EXPECT_EQ(texts["menu_buton_market"], h.game.strings().text(2, "menu_buton_market"));
}

// A break is made from each "#", and the blanks touching it on either side go with it. Other
// blanks stay, and a "#" at the end still gives a break.
TEST(DrawnText, HashIsALineBreakWithoutTheBlanksBesideItAndTwoMakeAnEmptyLine) {
    EXPECT_EQ(drawnText("one#two"), "one\ntwo");
    EXPECT_EQ(drawnText("one##two#"), "one\n\ntwo\n");
    EXPECT_EQ(drawnText("no breaks"), "no breaks");
    EXPECT_EQ(drawnText("Try again with # a better strategy"), "Try again with\na better strategy");
    // Traced through: the two blanks before "##" and the two after it go, giving two breaks in a
    // row, while the single blanks at the very start and end stay.
    EXPECT_EQ(drawnText(" a  ##  b "), " a\n\nb ") << "only the blanks beside a break go";
    EXPECT_EQ(drawnText(""), "");

    // The second half runs the same conversion on a real table text through Texts::draw().
    Harness h(notStarted());
    h.globals()["mevcutdil"] = 2;
    Texts texts;
    texts.load(h.world());
    const std::string& stored = texts["ekamp_asama1"];
    // Without a "#" in the stored text both counts at the end would be zero and the test would
    // pass without checking anything.
    ASSERT_NE(stored.find('#'), std::string::npos);
    const std::string drawn = texts.draw("ekamp_asama1");
    EXPECT_EQ(drawn.find('#'), std::string::npos);
    // One break for each "#". The table format is read line by line, so a stored text has no line
    // breaks of its own that could upset the count.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '#'), std::count(drawn.begin(), drawn.end(), '\n'));
}

} // namespace
} // namespace kv
