// The headless backend: the disk file store (atomic replace, failures that keep the old file,
// missing files and directories as paths, the data directory made on demand), the games
// service's answer timing, the recorders, and the recording canvas's transform and text sizes.
#include "platform/headless/headless.h"
#include "tests/harness.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;
using headless::DiskFileStore;

// The order in which directory_iterator gives entries is unspecified, so the names are sorted to
// let a test compare them with a fixed list. Subdirectories are listed too, by name only.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files of this process may not grow past `bytes` while it lives; a longer write fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    // The limit and the signal's handling belong to the whole process, so while an object lives,
    // every file the process writes is bound by them. Keep its scope to the one write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // This comes before the limit is lowered: SIGXFSZ ends the process by default, and once it
        // is ignored an oversized write returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard one stays as it was, because a process without
        // privileges could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the old limit is back before the signal can act again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST(DiskFileStore, MakesTheNestedDataDirectoryAndReplacesFilesWhole) {
    test::DataDir tmp("");
    DiskFileStore store(tmp.path() + "a/b/c");
    EXPECT_TRUE(store.ready());
    EXPECT_EQ(store.dataDir(), tmp.path() + "a/b/c/");

    const std::string file = store.dataDir() + "save.ini";
    ASSERT_TRUE(store.write(file, "[x]\nk=1\n"));
    // The second text is shorter on purpose. Written over the first 5 of the 8 old bytes without
    // truncating, it would read back as "short=1\n".
    ASSERT_TRUE(store.write(file, "short"));
    std::string out;
    ASSERT_TRUE(store.read(file, out));
    EXPECT_EQ(out, "short");
    // The explicit length of 5 matters: built from the bare literal, the string would stop at the
    // leading zero byte and be empty.
    ASSERT_TRUE(store.write("save.ini", std::string("\0bin\xff", 5))); // relative: inside the data dir
    ASSERT_TRUE(store.read(file, out));
    EXPECT_EQ(out, std::string("\0bin\xff", 5));
    EXPECT_EQ(filesIn(store.dataDir()), std::vector<std::string>{"save.ini"}) << "no temporary file left";
}

TEST(DiskFileStore, AFailedWriteKeepsTheOldFile) {
    test::DataDir tmp("");
    DiskFileStore store(tmp.path());
    const std::string file = tmp.path() + "keep.ini";
    ASSERT_TRUE(store.write(file, "old"));

    // A path below a regular file fails for everyone, root included.
    EXPECT_FALSE(store.write(file + "/inner.ini", "new"));

    // A read-only directory stops the temporary file; root is not stopped by permissions.
    if (::geteuid() != 0) {
        ::chmod(tmp.path().c_str(), 0555);
        // The old file itself is still writable here; the write fails because a replacement needs
        // a new name in the directory. The mode is put back afterwards, so that the next case
        // fails for its size and not for permissions.
        EXPECT_FALSE(store.write(file, "new"));
        ::chmod(tmp.path().c_str(), 0755);
    }
    // A full disk, as a file size limit (which binds root too): the new text does not fit.
    {
        // 8192 bytes against a limit of 1024 make the write fail on size. The inner scope lifts
        // the limit before the file is read back.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(store.write(file, std::string(8192, 'n')));
    }
    std::string out;
    ASSERT_TRUE(store.read(file, out));
    EXPECT_EQ(out, "old");
    // Checked after all the failures above, so a leftover from any of them would show up here.
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"keep.ini"}) << "the temporary file is removed";
}

TEST(DiskFileStore, MissingFilesAndDirectoriesReadAsNothing) {
    test::DataDir tmp("");
    DiskFileStore store(tmp.path());
    fs::create_directory(tmp.path() + "folder");
    // Three ways of having no file: the name is absent, the name is a directory, or the parent is
    // absent. The directory needs its own case because Linux lets it be opened for reading and
    // fails only at the read itself.
    for (const std::string& path :
         {tmp.path() + "missing.ini", tmp.path() + "folder", tmp.path() + "no/such/x"}) {
        SCOPED_TRACE(path);
        // Starts non-empty to show that a failed read clears the caller's string rather than
        // leaving it alone.
        std::string out = "stale";
        EXPECT_FALSE(store.read(path, out));
        EXPECT_EQ(out, "");
    }
    EXPECT_FALSE(store.write(tmp.path() + "folder", "x")) << "a directory is never replaced by a file";
    EXPECT_TRUE(fs::is_directory(tmp.path() + "folder"));
    // A write does not make missing parent directories; only the data directory is made, when the
    // store is constructed.
    EXPECT_FALSE(store.write(tmp.path() + "no/such/x", "x"));
}

TEST(DiskFileStore, ADataDirectoryThatCannotBeMadeFailsQuietly) {
    test::DataDir tmp("");
    // The unnamed stream closes at the end of this statement, so "plain" exists as a regular file
    // before the store tries to make a directory below it.
    std::ofstream(tmp.path() + "plain") << "a file";
    DiskFileStore store(tmp.path() + "plain/data");
    EXPECT_FALSE(store.ready());
    std::string out;
    EXPECT_FALSE(store.write("x.ini", "x"));
    EXPECT_FALSE(store.read("x.ini", out));
}

TEST(FakeGamesService, AnswersThePlayerOnTheThirdPollAfterALogin) {
    headless::FakeGamesService games;
    EXPECT_TRUE(games.takeAnswers().empty());
    games.login();
    EXPECT_TRUE(games.loggedIn());
    // Each call to takeAnswers counts as a poll: the first two after the login give nothing and
    // the third gives the answer, although loggedIn is already true.
    EXPECT_TRUE(games.takeAnswers().empty());
    EXPECT_TRUE(games.takeAnswers().empty());
    const std::vector<AsyncAnswer> answers = games.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].source, "games");
    EXPECT_EQ(answers[0].field("id").str(), "player_info");
    EXPECT_EQ(answers[0].field("name").str(), "Komutan");
    EXPECT_FALSE(answers[0].field("playerid").str().empty());
    EXPECT_TRUE(games.takeAnswers().empty()) << "one answer per login";

    headless::FakeGamesService offline;
    offline.setAvailable(false);
    offline.login();
    EXPECT_FALSE(offline.loggedIn());
    // Five polls go well past the third, where an answer would have come.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(offline.takeAnswers().empty());
    // The attempt is counted even though the service is unavailable.
    EXPECT_EQ(offline.logins, 1);
}

TEST(HeadlessServices, DialogsTakeQueuedAnswersAndAdsAndSoundsAreRecorded) {
    headless::ScriptedDialogs dialogs;
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);
    dialogs.queueAnswer(true);
    EXPECT_TRUE(dialogs.question("q1"));
    EXPECT_FALSE(dialogs.question("q2"));
    EXPECT_TRUE(dialogs.question("q3"));
    // The three queued answers are used up by q1 to q3. The unanswered question is still recorded.
    EXPECT_FALSE(dialogs.question("q4")) << "no when nothing is queued";
    dialogs.message("m");
    EXPECT_EQ(dialogs.questions, (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"m"});

    headless::RecordedAds ads;
    ads.init("unit-a");
    ads.loadInterstitial();
    ads.showInterstitial();
    ads.addBanner("unit-b", 1, 900, 885);
    // Whole numbers are recorded without decimals, others with two: 900 stays "900", 0.5 becomes
    // "0.50".
    ads.addBanner("unit-b", 1, 0.5, -2.25);
    ads.removeBanner();
    EXPECT_EQ(ads.requests,
              (std::vector<std::string>{"init:unit-a", "load", "show", "banner:unit-b:1:900:885",
                                        "banner:unit-b:1:0.50:-2.25", "hide"}));

    headless::RecordedAudio audio;
    audio.play(14, 0, true);
    audio.stopAll();
    audio.play(3, 2, false);
    EXPECT_EQ(audio.log, (std::vector<std::string>{"play 14 0 loop", "stopAll", "play 3 2"}));
    // Only play calls enter this list, and stopAll does not empty it.
    ASSERT_EQ(audio.played.size(), 2u);
    EXPECT_EQ(audio.played[1].sound, 3);
    EXPECT_EQ(audio.stopAllCount, 1);
}

TEST(RecordingCanvas, MapsThroughTheTransformAndEstimatesText) {
    SpriteTable sprites;
    FontTable fonts;
    fonts.parse("Small DejaVuSans 20\n", "fonts.txt");
    headless::RecordingCanvas canvas(&sprites, &fonts);

    canvas.beginFrame(colors::black);
    canvas.setTransform(100, 50, 2); // a view at (100, 50), zoomed in twice
    canvas.fillRect(150, 80, 160, 90, colors::white, 0.5);
    canvas.circle(110, 60, 4, colors::white, colors::black, 1, false);
    // Back to no offset and no zoom, so the text below is recorded at the very point it is given.
    canvas.setTransform(0, 0, 1);
    const FontId small = fonts.byName("Small");
    canvas.text(small, 10, 20, "ağır\nx", TextStyle{});

    ASSERT_EQ(canvas.calls.size(), 3u);
    const headless::DrawCall& rect = canvas.calls[0];
    EXPECT_EQ(rect.type, headless::DrawType::FillRect);
    // A point maps to (point - view origin) * zoom: x is (150 - 100) * 2 = 100 and y is (80 - 50)
    // * 2 = 60. The far corner gives 120 and 80 the same way.
    EXPECT_DOUBLE_EQ(rect.x, 100);
    EXPECT_DOUBLE_EQ(rect.y, 60);
    EXPECT_DOUBLE_EQ(rect.x2, 120);
    EXPECT_DOUBLE_EQ(rect.y2, 80);
    // Lengths are scaled but not shifted: 4 * 2 = 8.
    EXPECT_DOUBLE_EQ(canvas.calls[1].radius, 8);
    // The drawn text is "ağır\nx", so a match need not cover all of it.
    const headless::DrawCall* text = canvas.findText("ağır");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, "Small");
    EXPECT_DOUBLE_EQ(text->x, 10);
    EXPECT_EQ(canvas.findText("missing"), nullptr);
    EXPECT_DOUBLE_EQ(text->extent.x1, 10); // left and top aligned: the letters start at the point
    EXPECT_DOUBLE_EQ(text->extent.y2, 20 + canvas.textHeight(small, "ağır\nx"));
    EXPECT_DOUBLE_EQ(text->extent.x2, 10 + canvas.textWidth(small, "ağır"));
    // An estimate by letter count would make both widths equal, so the strict comparison shows
    // that real glyph widths are used.
    EXPECT_LT(canvas.textWidth(small, "iiii"), canvas.textWidth(small, "WWWW")) << "the face's own widths";
    // Without the face's file, texts are estimated.
    headless::RecordingCanvas estimating(&sprites, &fonts, "/nonexistent/");
    EXPECT_FALSE(estimating.measuresFace(small));
    // The widest line has 4 code points but 6 bytes in UTF-8, so the width is 44; counting bytes
    // would give 66.
    EXPECT_DOUBLE_EQ(estimating.textWidth(small, "ağır\nx"), 0.55 * 20 * 4); // code points, widest line
    EXPECT_DOUBLE_EQ(estimating.textHeight(small, "ağır\nx"), 1.2 * 20 * 2);

    canvas.beginFrame(colors::black);
    EXPECT_TRUE(canvas.calls.empty()) << "a new frame starts a fresh list";
    // Unlike the list of calls, the frame count carries on from one beginFrame to the next.
    EXPECT_EQ(canvas.framesDrawn, 2);
}

TEST(Harness, AttachesTheCanvasOnlyWhenAskedAndCleansUp) {
    // Declared outside the block because the path is needed after the harness is destroyed.
    std::string dir;
    {
        test::Harness h;
        dir = h.dataDir();
        EXPECT_EQ(h.world().currentCanvas(), nullptr);
        h.frames(3);
        // Frames run without a canvas attached are not counted, which is why the later total is 2
        // and not 5.
        EXPECT_EQ(h.canvas.framesDrawn, 0);
        h.setDrawing(true);
        h.frames(2);
        EXPECT_EQ(h.canvas.framesDrawn, 2);
        EXPECT_TRUE(fs::exists(dir));
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(Harness, TheMarkerMakesANormalStart) {
    test::Harness fresh;
    fresh.frames(1);
    test::Harness marked({.marker = true});
    marked.frames(1);
    // One frame is enough for the start to settle on a room: with the marker it is room 0, without
    // it another.
    EXPECT_NE(fresh.room(), 0);
    EXPECT_EQ(marked.room(), 0);
    EXPECT_EQ(marked.readIni(".01nset101tiw.o10", "Sistem", "ilkgiris"), "yapildi");
}

} // namespace
} // namespace kv
