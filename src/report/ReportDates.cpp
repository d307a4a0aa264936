/*
 * Rewrites the run lines of a report in two passes: the first finds and converts the dates and
 * measures the longest, the second pads them to that width and puts the lines back.
 */
#include "ReportDates.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

QString reportWithLocalDates(const QString& report, const QLocale& locale) {
    // A run line: its number (two columns), two spaces, the date and time, then the percentage right-aligned in a
    // field of its own.
    static const QRegularExpression runLine(QStringLiteral("^( ?\\d+  )(\\d{8} \\d{6})(.*)$"));
    QStringList lines = report.split(QLatin1Char('\n'));
    struct Run {
        qsizetype line;
        QString prefix, date, rest;
    };
    QList<Run> runs;
    qsizetype width = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = runLine.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QDateTime when = QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMdd HHmmss"));
        if (!when.isValid())
            continue;
        const Run run{i, m.captured(1), locale.toString(when, QLocale::ShortFormat), m.captured(3)};
        width = std::max(width, run.date.size());
        runs.append(run);
    }
    // Padding has to wait until all dates are known: with dates of 15 and 16 characters the
    // shorter gets one space. A line with nothing after its date is left unpadded.
    for (const Run& run : runs)
        lines[run.line] =
            run.rest.isEmpty() ? run.prefix + run.date : run.prefix + run.date.leftJustified(width) + run.rest;
    return lines.join(QLatin1Char('\n'));
}
