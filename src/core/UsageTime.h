#pragma once

#include <QByteArray>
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

// The four patterns (printf style), in English; the panes show them in the interface language (context "usage").
// A translation is used only when it holds the same conversions in the same order as the English pattern.
inline constexpr const char* kRunPattern = QT_TRANSLATE_NOOP("usage", "%02d:%02d:%02d");
inline constexpr const char* kMinutesPattern = QT_TRANSLATE_NOOP("usage", "%d:%02d min");
inline constexpr const char* kOneDayPattern = QT_TRANSLATE_NOOP("usage", "%d day %02d:%02d:%02d");
inline constexpr const char* kDaysPattern = QT_TRANSLATE_NOOP("usage", "%d days %02d:%02d:%02d");

// The pattern in the interface language, or english itself when its translation converts anything else.
QByteArray translatedPattern(const char* english);

// The longest pane text, in characters.
inline constexpr int kPaneTextLength = 19;

} // namespace usage
