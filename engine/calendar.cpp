// Calendar: date-times as days since 1899-12-30 (the time of day as the fraction), in the local
// zone of the clock or in UTC, and the proleptic Gregorian calendar of such a day.
#include "engine/calendar.h"
#include <cmath>

namespace kv {

namespace {

constexpr std::int64_t kUnixEpochDay = 25569; // 1970-01-01 counted from 1899-12-30
constexpr double kSecondsPerDay = 86400.0;

struct Civil {
    int year, month, day;
};

// Days since 1970-01-01 to year / month / day (H. Hinnant's civil_from_days).
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Year / month / day to days since 1970-01-01 (days_from_civil); month 1..12.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil civilOf(double date) {
    return civilFromDays(Calendar::dayNumber(date) - kUnixEpochDay);
}

} // namespace

double Calendar::now() const {
    if (!clock_) return static_cast<double>(kUnixEpochDay);
    std::int64_t seconds = clock_->nowUtcSeconds();
    if (!utc_) seconds += clock_->localOffsetSeconds();
    return static_cast<double>(kUnixEpochDay) + static_cast<double>(seconds) / kSecondsPerDay;
}

int Calendar::year(double date) {
    return civilOf(date).year;
}

int Calendar::month(double date) {
    return civilOf(date).month;
}

int Calendar::day(double date) {
    return civilOf(date).day;
}

std::int64_t Calendar::dayNumber(double date) {
    return static_cast<std::int64_t>(std::floor(date));
}

std::int64_t Calendar::toUnix(double date) const {
    const std::int64_t seconds = std::llround((date - static_cast<double>(kUnixEpochDay)) * kSecondsPerDay);
    const std::int64_t offset = (!utc_ && clock_) ? clock_->localOffsetSeconds() : 0;
    return seconds - offset;
}

// A month outside 1..12 carries into the year; days, hours, minutes and seconds simply add up.
double Calendar::fromCivil(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t y = year;
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 -= (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12)) * 12;
    const std::int64_t days = daysFromCivil(y, static_cast<int>(m0) + 1, 1) + (day - 1) + kUnixEpochDay;
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    return static_cast<double>(days) + seconds / kSecondsPerDay;
}

} // namespace kv
