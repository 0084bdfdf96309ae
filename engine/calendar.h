// Dates and times as the game's date functions see them: a date-time is a number of days since
// 1899-12-30 00:00 with the time of day as its fraction, in the current time zone of the date
// functions (the machine's local zone until the game switches them to UTC).
#pragma once
#include "engine/services.h"
#include <cstdint>

namespace kv {

class Calendar {
  public:
    explicit Calendar(Clock* clock = nullptr) : clock_(clock) {}
    void setClock(Clock* clock) { clock_ = clock; }

    bool utc() const { return utc_; }
    void setUtc(bool on) { utc_ = on; }

    double now() const;
    static double incSeconds(double date, double seconds) { return date + seconds / 86400.0; }
    static int year(double date);
    static int month(double date);
    static int day(double date);
    // The calendar day as a whole day number (the time of day removed).
    static std::int64_t dayNumber(double date);
    static std::int64_t daySpan(std::int64_t fromDay, std::int64_t toDay) { return toDay - fromDay; }
    // Back to Unix seconds, reading the date in the current zone.
    std::int64_t toUnix(double date) const;
    static double fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  private:
    Clock* clock_;
    bool utc_ = false;
};

} // namespace kv
