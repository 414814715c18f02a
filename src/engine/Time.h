#pragma once
// The frame clock and the local date and time. The current engine writes these each frame; the game
// reads them (Time::time is scaled seconds since start).
#include <cstdint>
#include <optional>
#include <string>

struct Time {
    static inline float time = 0;               // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline float deltaTime = 0;          // scaled
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;          // set by the game
    static inline float fixedDeltaTime = 0.02f;
    static inline float realtimeSinceStartup = 0;
    static inline int frameCount = 0;
};

// A local calendar moment, to the second. The device's local clock (which `--now` may set) advances
// with the frame clock.
struct DateTime {
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    int DayOfWeek = 4;  // 0 = Sunday

    static DateTime Now();
    static DateTime FromUnix(int64_t secondsSinceEpoch);  // as local time
    int64_t ToUnix() const;                               // local time to epoch seconds
    DateTime AddSeconds(int64_t s) const { return FromUnix(ToUnix() + s); }
    DateTime AddDays(int d) const;
    DateTime Date() const;  // midnight of the same day
    // Format with yyyy, MM, dd, HH, mm, ss (e.g. "yyyyMMddHHmmss").
    std::string ToString(const std::string& format) const;
    // "YYYY-MM-DDTHH:MM[:SS]"; none when the text is not such a moment.
    static std::optional<DateTime> Parse(const std::string& text);
    bool operator==(const DateTime&) const = default;
};

// Where DateTime::Now comes from: the real local clock, or a set moment advanced by the frame clock.
struct LocalClock {
    static void SetStart(std::optional<DateTime> start);  // none: the real clock
    static DateTime Now();
};
