#pragma once

#include <QString>

#include <cstdint>

// Usage-time arithmetic: the total is kept as days, hours, minutes and seconds; spans are whole seconds in
// signed 32-bit, and every division discards the remainder toward zero (so a negative span splits into parts
// that are zero or negative).
namespace usage {

struct Parts {
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    bool operator==(const Parts&) const = default;
};

Parts split(std::int32_t total);
// days · 86400 + hours · 3600 + minutes · 60 + seconds. A sum beyond signed 32 bits (parts that no split gives,
// such as 24855 days and 23 hours) stops at the nearest 32-bit limit rather than wrapping to the other sign.
std::int32_t join(const Parts& parts);
// total + run seconds, stopping at the 32-bit limits in the same way.
std::int32_t add(std::int32_t total, std::int64_t run);

// The pane texts (at most 19 characters each).
QString formatRunTime(std::int32_t span);   // hours (without days), minutes, seconds
QString formatTotalTime(std::int32_t span); // minutes pattern, run pattern, one-day or days pattern

// The four patterns (printf style).
inline constexpr const char* kRunPattern = "%02d:%02d:%02d";
inline constexpr const char* kMinutesPattern = "%d:%02d min";
inline constexpr const char* kOneDayPattern = "%d day %02d:%02d:%02d";
inline constexpr const char* kDaysPattern = "%d days %02d:%02d:%02d";

} // namespace usage
