#include "UsageTime.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>

namespace usage {

namespace {
std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The conversions of a printf pattern in order, each with its flags and width ("%02d", "%%"); a '%' at the end
// counts as one of its own.
QList<QByteArray> conversions(const QByteArray& pattern) {
    QList<QByteArray> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        qsizetype end = i + 1;
        while (end < pattern.size() && QByteArray("0123456789-+ #.").contains(pattern[end]))
            ++end;
        found.append(pattern.mid(i, end - i + 1));
        i = end;
    }
    return found;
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

QByteArray translatedPattern(const char* english) {
    const QByteArray translated = QCoreApplication::translate("usage", english).toUtf8();
    return conversions(translated) == conversions(english) ? translated : QByteArray(english);
}

QString formatRunTime(std::int32_t span) {
    const Parts p = split(span);
    return QString::asprintf(translatedPattern(kRunPattern).constData(), p.hours, p.minutes, p.seconds)
        .left(kPaneTextLength);
}

QString formatTotalTime(std::int32_t span) {
    const Parts p = split(span);
    QString text;
    if (p.days == 0 && p.hours == 0)
        text = QString::asprintf(translatedPattern(kMinutesPattern).constData(), p.minutes, p.seconds);
    else if (p.days == 0)
        text = QString::asprintf(translatedPattern(kRunPattern).constData(), p.hours, p.minutes, p.seconds);
    else
        text = QString::asprintf(translatedPattern(p.days == 1 ? kOneDayPattern : kDaysPattern).constData(), p.days,
                                 p.hours, p.minutes, p.seconds);
    return text.left(kPaneTextLength);
}

} // namespace usage
