/*
 * Turns the stored history of one quiz family into a text report. WriteScoreReport reads the
 * history bytes, has them decoded into records, formats a header and 30 record lines, and passes
 * the UTF-8 text on to be written in one go. The formatting functions depend on their arguments
 * alone, so they can be called in any order.
 */
#include "ScoreReport.h"

#include "core/QuizFamilies.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/ScoreHistory.h"
#include "platform/DC.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"

#include <QFile>

QString reportDateText(int number, const ScoreRecord& r) {
    // A zero day marks a record that was never filled in.
    if (r.nDay == 0)
        return QString::asprintf("%2d", number).left(kReportFieldLength);
    return QString::asprintf("%2d  %04d%02d%02d %02d%02d%02d", number, r.nYear, r.nMonth, r.nDay, r.nHour, r.nMinute,
                             r.nSecond)
        .left(kReportFieldLength);
}

QString reportPercentageText(const ScoreRecord& r) {
    // An empty text tells reportRecordLine to leave out the percentage column and its padding.
    if (r.nSetSize == 0)
        return QString();
    // The share is of the questions answered, not of the set size: 5 correct of 7 answered gives
    // 71 %.
    return QString::asprintf("%d %%", platform::MulDiv(r.nCorrect, 100, r.nAnswered)).left(kReportFieldLength);
}

QString reportRecordLine(int number, const ScoreRecord& r) {
    const QString date = reportDateText(number, r);
    const QString percentage = reportPercentageText(r);
    QString line = percentage.isEmpty() ? date : date.leftJustified(kReportFieldLength) + percentage.rightJustified(7);
    line += QLatin1Char('\n');
    // The units text is a line per unit, each beginning with a tab.
    if (!r.szUnits.isEmpty()) {
        line += r.szUnits;
        // A units text cut to fit its slot can lack its last line feed; without one here the next
        // record would run on in the same line.
        if (!r.szUnits.endsWith(QLatin1Char('\n')))
            line += QLatin1Char('\n');
    }
    return line;
}

QString formatScoreReport(const QList<ScoreRecord>& records, const QString& header) {
    QString text = QLatin1Char('\t') + platform::textBeforeLineFeed(header) + QLatin1String("\n\n");
    for (int k = 0; k < kReportLineCount; ++k)
        text += reportRecordLine(k + 1, k < records.size() ? records.at(k) : ScoreRecord());
    return text;
}

bool WriteScoreReport(int kind, platform::WriteResult* result) {
    // Cleared first, so that the early returns below leave no stale fault from a previous call.
    if (result)
        *result = {};
    const QString historyPath = historyFilePath(kind);
    const QString reportPath = reportFilePath(kind);
    QFile history;
    if (!platform::openRegularFile(history, historyPath))
        return false;
    // Anything after the thirtieth record is not read; a shorter history is filled up by
    // recordsForReport.
    const QByteArray bytes = history.read(ScoreHistory::kFileSize);
    if (history.error() != QFileDevice::NoError)
        return false;
    history.close();

    const QuizFamily* family = quizFamily(kind);
    const QString header = family ? platform::loadString(family->reportHeader) : QString();
    const QByteArray text = formatScoreReport(ScoreHistory::recordsForReport(bytes), header).toUtf8();

    // Never half a report: the new one replaces the old only once complete.
    return platform::writeFileWhole(reportPath, text, {.makeFolder = true}, result);
}

bool WriteScoreReport() {
    return WriteScoreReport(settings::readInt(settings::LastWindowKind, 0));
}
