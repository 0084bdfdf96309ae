// Base64, the random generator and the calendar.
#include "engine/base64.h"
#include "engine/calendar.h"
#include "engine/random.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kv {
namespace {

// One table serves both directions. Its lengths cover the three endings: full groups of three
// bytes, one byte left over (two "=") and two left over (one "=").
TEST(Base64Test, RfcVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"50", "NTA="},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(base64Encode(plain), coded);
        // The decoder returns an optional, so the empty text decoded from an empty string differs
        // from the missing value that bad input gives.
        EXPECT_EQ(base64Decode(coded), std::optional<std::string>(plain));
    }
    // The length has to be given: without it the string would end at the first zero byte and be
    // empty.
    const std::string bytes("\0\xff\x10\xfb", 4);
    // The bytes 00 FF 10 make the full group "AP8Q"; the last byte FB alone makes "+w==", which
    // also covers the "+" of the standard alphabet.
    EXPECT_EQ(base64Encode(bytes), "AP8Q+w==");
    EXPECT_EQ(base64Decode("AP8Q+w=="), bytes);
    // White space is skipped at both ends only; the next test has a blank in the middle, which is
    // refused.
    EXPECT_EQ(base64Decode("  NTA=\r\n"), std::optional<std::string>("50"));
}

TEST(Base64Test, BadInputGivesNoValue) {
    // The cases cover a length that is no multiple of four, "=" in the wrong place or too often,
    // text after the padding, an inner blank, and characters outside the alphabet, among them the
    // "-" of the URL variant.
    for (const char* bad :
         {"NTA", "NT=A", "N===", "====", "NTA=NTA=", "NT A=", "NTA*", "Zm9v-w==", "Zg=", "Zg==="})
        EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
}

TEST(RandomTest, SameSeedSameStreamAndNewSeedRestarts) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.next());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.next(), first[static_cast<std::size_t>(i)]);
    EXPECT_NE(c.next(), first[0]);
    // Eight numbers have been drawn by now, so this shows that setting the same seed goes back to
    // the start of the stream.
    a.setSeed(42);
    EXPECT_EQ(a.next(), first[0]);
    // One more number has been drawn, yet seed() gives the seed and not the moving state.
    EXPECT_EQ(a.seed(), 42u);
    // Some generators stay stuck when started from zero; this one must not.
    Random zero(0);
    EXPECT_NE(zero.next(), zero.next());
}

TEST(RandomTest, WholeRangesCoverBothEndsEvenly) {
    Random r(5);
    std::map<int, int> seen;
    for (int i = 0; i < 60000; ++i) ++seen[r.irandomRange(-2, 3)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // 60000 draws over six values give 10000 each. The standard deviation is about 91, so 500
    // leaves ample room while still catching an end that comes up half as often.
    for (const auto& [v, n] : seen) EXPECT_NEAR(n, 10000, 500) << v;

    std::set<int> swapped, single, irandom;
    for (int i = 0; i < 1000; ++i) {
        swapped.insert(r.irandomRange(4, 1)); // ends given the other way round
        single.insert(r.irandomRange(7, 7));
        // The upper end belongs to the range: irandom(2) gives three values, not two.
        irandom.insert(r.irandom(2));
    }
    EXPECT_EQ(swapped, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(single, (std::set<int>{7}));
    EXPECT_EQ(irandom, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(r.choose({9}), 9);
}

TEST(RandomTest, RealNumbersStayInTheirHalfOpenRange) {
    Random r(9);
    // The limits start the wrong way round, so the first draw sets both.
    double lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        const double u = r.random(1);
        lo = std::min(lo, u), hi = std::max(hi, u);
        const double v = r.randomRange(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, 5);
    }
    EXPECT_GE(lo, 0);
    EXPECT_LT(lo, 0.001);
    EXPECT_LT(hi, 1);
    EXPECT_GT(hi, 0.999);
}

// A clock that stands still at values the test sets: UTC seconds, and the local zone's offset in
// seconds to the east.
class FixedClock : public Clock {
  public:
    std::int64_t seconds = 0;
    int offset = 0;
    std::int64_t nowUtcSeconds() override { return seconds; }
    int localOffsetSeconds() override { return offset; }
};

TEST(CalendarTest, NowInLocalZoneOrUtc) {
    // Dates are counted in days from 1899-12-30, and 1970-01-01 is day 25569.
    EXPECT_DOUBLE_EQ(Calendar().now(), 25569); // no clock: the Unix epoch
    FixedClock clock;
    clock.seconds = 1767225600 - 3600; // 2025-12-31 23:00 UTC
    clock.offset = 3 * 3600;           // local is 2026-01-01 02:00
    Calendar cal(&clock);
    const double local = cal.now();
    EXPECT_EQ(Calendar::year(local), 2026);
    EXPECT_EQ(Calendar::month(local), 1);
    EXPECT_EQ(Calendar::day(local), 1);
    // The conversion back depends on the calendar's current mode, so the local date is converted
    // before setUtc() and the UTC date after it.
    EXPECT_EQ(cal.toUnix(local), clock.seconds);
    cal.setUtc(true);
    const double utc = cal.now();
    EXPECT_EQ(Calendar::year(utc), 2025);
    EXPECT_EQ(Calendar::day(utc), 31);
    EXPECT_EQ(cal.toUnix(utc), clock.seconds);
    // Both dates are the same instant, but midnight has passed in the local zone only.
    EXPECT_EQ(Calendar::daySpan(Calendar::dayNumber(utc), Calendar::dayNumber(local)), 1);
}

TEST(CalendarTest, CivilDatesRoundTripAndDaySpansCrossMonthAndYearEnds) {
    const int dates[][3] = {{1899, 12, 30}, {1970, 1, 1},   {2000, 2, 29}, {2024, 2, 29},
                            {2100, 3, 1},   {2025, 12, 31}, {1600, 1, 1}};
    for (const auto& d : dates) {
        // One second before midnight the fraction is almost a whole day, so rounding instead of
        // cutting down would give the next day.
        const double date = Calendar::fromCivil(d[0], d[1], d[2], 23, 59, 59);
        EXPECT_EQ(Calendar::year(date), d[0]);
        EXPECT_EQ(Calendar::month(date), d[1]);
        EXPECT_EQ(Calendar::day(date), d[2]);
    }
    EXPECT_DOUBLE_EQ(Calendar::fromCivil(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(Calendar::fromCivil(1970, 1, 1, 12), 25569.5);
    // Spans count midnights, not hours: from 23:59 to 00:01 the next day is two minutes and still
    // one day.
    auto span = [](int y1, int m1, int d1, int y2, int m2, int d2) {
        return Calendar::daySpan(Calendar::dayNumber(Calendar::fromCivil(y1, m1, d1, 23, 59)),
                                 Calendar::dayNumber(Calendar::fromCivil(y2, m2, d2, 0, 1)));
    };
    EXPECT_EQ(span(2024, 1, 31, 2024, 2, 1), 1);
    EXPECT_EQ(span(2024, 2, 28, 2024, 3, 1), 2); // leap year
    EXPECT_EQ(span(2023, 2, 28, 2023, 3, 1), 1);
    EXPECT_EQ(span(2025, 12, 31, 2026, 1, 1), 1);
    EXPECT_EQ(span(2025, 12, 30, 2026, 1, 2), 3);
    EXPECT_DOUBLE_EQ(Calendar::fromCivil(2025, 13, 1), Calendar::fromCivil(2026, 1, 1)); // month carries
    EXPECT_DOUBLE_EQ(Calendar::fromCivil(2025, 0, 1), Calendar::fromCivil(2024, 12, 1));
    const double t = Calendar::incSeconds(Calendar::fromCivil(2025, 12, 31, 23, 59, 30), 45);
    EXPECT_EQ(Calendar::year(t), 2026);
    // 23:59:30 plus 45 seconds is 15 seconds into 2026. With no clock there is no zone offset to
    // take away.
    EXPECT_EQ(Calendar(nullptr).toUnix(t), 1767225615);
}

} // namespace
} // namespace kv
