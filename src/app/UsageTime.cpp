/*
 * Converts a signed count of seconds to days, hours, minutes and seconds and back, and prints it.
 * Both formatters take their parts from split, which join reverses.
 */
#include "UsageTime.h"

#include <cstdio>

namespace usage {

namespace {
// 32-bit wrap-around as the stored total has it, without undefined behaviour.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
} // namespace

// Division truncates toward zero, so no part has the opposite sign to the total: 93784 gives 1, 2,
// 3, 4, and -61 gives -1 minute and -1 second.
Parts split(std::int32_t total) {
    Parts p;
    p.days = total / 86400;
    p.hours = total / 3600 - 24 * (total / 86400);
    p.minutes = total / 60 - 60 * (total / 3600);
    p.seconds = total - 60 * (total / 60);
    return p;
}

std::int32_t join(const Parts& p) {
    // Summed in 64 bits, since 24855 days 23:59:59 exceeds 32 bits and wraps to a negative total.
    return wrap(std::int64_t(p.days) * 86400 + std::int64_t(p.hours) * 3600 + std::int64_t(p.minutes) * 60 +
                std::int64_t(p.seconds));
}

QString formatRunTime(std::int32_t span) {
    const Parts p = split(span);
    char buffer[20];
    // The days are left out: 90000 seconds prints with hour 1.
    std::snprintf(buffer, sizeof buffer, kRunPattern, p.hours, p.minutes, p.seconds);
    return QString::fromLatin1(buffer);
}

QString formatTotalTime(std::int32_t span) {
    const Parts p = split(span);
    char buffer[20];
    if (p.days == 0 && p.hours == 0)
        std::snprintf(buffer, sizeof buffer, kMinutesPattern, p.minutes, p.seconds);
    else if (p.days == 0)
        std::snprintf(buffer, sizeof buffer, kRunPattern, p.hours, p.minutes, p.seconds);
    else if (p.days == 1)
        std::snprintf(buffer, sizeof buffer, kOneDayPattern, p.days, p.hours, p.minutes, p.seconds);
    else
        std::snprintf(buffer, sizeof buffer, kDaysPattern, p.days, p.hours, p.minutes, p.seconds);
    return QString::fromLatin1(buffer);
}

} // namespace usage
