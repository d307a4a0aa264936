#include "UsageTime.h"

#include <algorithm>
#include <cstdio>

namespace usage {

namespace {
std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
} // namespace

Parts split(std::int32_t total) {
    Parts p;
    p.days = total / 86400;
    p.hours = total / 3600 - 24 * (total / 86400);
    p.minutes = total / 60 - 60 * (total / 3600);
    p.seconds = total - 60 * (total / 60);
    return p;
}

std::int32_t join(const Parts& p) {
    return saturate(std::int64_t(p.days) * 86400 + std::int64_t(p.hours) * 3600 + std::int64_t(p.minutes) * 60 +
                    std::int64_t(p.seconds));
}

std::int32_t add(std::int32_t total, std::int64_t run) {
    // A run of 2^32 seconds or more takes any total to a limit: bounding it there keeps the sum itself from
    // overflowing, whatever the clock said, without changing the result.
    constexpr std::int64_t kBound = std::int64_t(1) << 32;
    return saturate(std::int64_t(total) + std::clamp(run, -kBound, kBound));
}

QString formatRunTime(std::int32_t span) {
    const Parts p = split(span);
    char buffer[20];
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
