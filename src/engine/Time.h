#pragma once
// The frame clock and the local date and time. Each engine keeps its own clock and writes it each
// frame; the game reads the current engine's (Time::time is scaled seconds since start).
#include <cstdint>
#include <optional>
#include <string>

// The clocks of one engine. Each engine owns one; `Time::` reads and writes the current engine's.
struct EngineClock {
    float time = 0;               // scaled seconds since start
    float unscaledTime = 0;
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;          // set by the game
    float fixedDeltaTime = 0.02f;
    float realtimeSinceStartup = 0;
    int frameCount = 0;
    // The local clock: a moment set at start (epoch seconds) and the unscaled time it was set at.
    std::optional<int64_t> localStartEpoch;
    double localStartUnscaled = 0;
};

// The current engine's clock; without an engine, a clock of its own that stays at zero.
EngineClock& CurrentClock();

// One field of the current engine's clock, read (and, where the game may, written) as a plain value.
// It cannot be copied, so `auto start = Time::time;` does not keep a live view by mistake.
template <class T, T EngineClock::*Field, bool Settable>
struct ClockField {
    ClockField() = default;
    ClockField(const ClockField&) = delete;
    ClockField& operator=(const ClockField&) = delete;
    operator T() const { return CurrentClock().*Field; }
    T value() const { return CurrentClock().*Field; }
    ClockField& operator=(T v)
        requires Settable
    {
        CurrentClock().*Field = v;
        return *this;
    }
};

struct Time {
    static inline ClockField<float, &EngineClock::time, false> time;  // scaled seconds since start
    static inline ClockField<float, &EngineClock::unscaledTime, false> unscaledTime;
    static inline ClockField<float, &EngineClock::deltaTime, false> deltaTime;  // scaled
    static inline ClockField<float, &EngineClock::unscaledDeltaTime, false> unscaledDeltaTime;
    static inline ClockField<float, &EngineClock::timeScale, true> timeScale;  // set by the game
    static inline ClockField<float, &EngineClock::fixedDeltaTime, true> fixedDeltaTime;
    static inline ClockField<float, &EngineClock::realtimeSinceStartup, false> realtimeSinceStartup;
    static inline ClockField<int, &EngineClock::frameCount, false> frameCount;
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
// The setting belongs to the current engine.
struct LocalClock {
    static void SetStart(std::optional<DateTime> start);  // none: the real clock
    static DateTime Now();
};
