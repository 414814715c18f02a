/*
 * Converts between epoch seconds and local calendar fields, formats and parses them, and supplies
 * the current moment. Calendar steps go through mktime and back through FromUnix, which normalises
 * the fields and sets DayOfWeek. The current moment is the system's, or a set start plus the
 * unscaled time passed since, both held in the current engine's clock.
 */
#include "Time.h"

#include <cstdio>
#include <ctime>

DateTime DateTime::FromUnix(int64_t s) {
    time_t t = static_cast<time_t>(s);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    // A tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    d.Year = tm.tm_year + 1900;
    d.Month = tm.tm_mon + 1;
    d.Day = tm.tm_mday;
    d.Hour = tm.tm_hour;
    d.Minute = tm.tm_min;
    d.Second = tm.tm_sec;
    d.DayOfWeek = tm.tm_wday;
    return d;
}

int64_t DateTime::ToUnix() const {
    std::tm tm{};
    tm.tm_year = Year - 1900;
    tm.tm_mon = Month - 1;
    tm.tm_mday = Day;
    tm.tm_hour = Hour;
    tm.tm_min = Minute;
    tm.tm_sec = Second;
    // Lets the library decide whether daylight saving applies; 0 would put summer times off by the
    // saving.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

DateTime DateTime::AddDays(int d) const {
    // Through the calendar, so a daylight-saving change does not shift the hour.
    std::tm tm{};
    tm.tm_year = Year - 1900;
    tm.tm_mon = Month - 1;
    // May leave the month's range; mktime carries it over, so 30 January plus 3 becomes 2
    // February.
    tm.tm_mday = Day + d;
    tm.tm_hour = Hour;
    tm.tm_min = Minute;
    tm.tm_sec = Second;
    tm.tm_isdst = -1;
    return FromUnix(static_cast<int64_t>(mktime(&tm)));
}

DateTime DateTime::Date() const {
    DateTime r = *this;
    r.Hour = r.Minute = r.Second = 0;
    return FromUnix(r.ToUnix());
}

std::string DateTime::ToString(const std::string& f) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < f.size();) {
        // Tokens are case-sensitive: MM is the month, mm the minute. Anything else is copied as it
        // stands.
        auto starts = [&](const char* tok) { return f.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
        if (starts("yyyy")) { snprintf(buf, sizeof buf, "%04d", Year); out += buf; i += 4; }
        else if (starts("MM")) { snprintf(buf, sizeof buf, "%02d", Month); out += buf; i += 2; }
        else if (starts("dd")) { snprintf(buf, sizeof buf, "%02d", Day); out += buf; i += 2; }
        else if (starts("HH")) { snprintf(buf, sizeof buf, "%02d", Hour); out += buf; i += 2; }
        else if (starts("mm")) { snprintf(buf, sizeof buf, "%02d", Minute); out += buf; i += 2; }
        else if (starts("ss")) { snprintf(buf, sizeof buf, "%02d", Second); out += buf; i += 2; }
        else { out += f[i]; ++i; }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y, mo, d, h, mi, s = 0;
    char tail = 0;
    // The final %c catches trailing text: one extra character makes n 7, which is refused.
    int n = sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n == 5) {
        // HH:MM without seconds; make sure nothing trails
        int n2 = sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail);
        if (n2 != 5) return std::nullopt;
        s = 0;
    } else if (n != 6) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    DateTime dt;
    dt.Year = y; dt.Month = mo; dt.Day = d; dt.Hour = h; dt.Minute = mi; dt.Second = s;
    DateTime norm = FromUnix(dt.ToUnix());
    if (norm.Day != d || norm.Month != mo) return std::nullopt;  // 31 February and the like
    // Returned instead of `dt` because its DayOfWeek has been worked out.
    return norm;
}

void LocalClock::SetStart(std::optional<DateTime> start) {
    EngineClock& c = CurrentClock();
    if (start) c.localStartEpoch = start->ToUnix();
    else c.localStartEpoch.reset();
    c.localStartUnscaled = c.unscaledTime;
}

DateTime LocalClock::Now() {
    const EngineClock& c = CurrentClock();
    // Fractions are cut off: set at 10 and read at 12.9, the clock has moved 2 seconds.
    if (c.localStartEpoch)
        return DateTime::FromUnix(*c.localStartEpoch + static_cast<int64_t>(c.unscaledTime - c.localStartUnscaled));
    return DateTime::FromUnix(static_cast<int64_t>(std::time(nullptr)));
}

DateTime DateTime::Now() { return LocalClock::Now(); }
