#pragma once

#include <QLocale>
#include <QString>

// The score report as the report window shows it: every run's date and time ("20261220 155315" in the file) in the
// learner's locale, the percentages aligned after the longest of them. Lines that are not run lines (the header,
// the units, runs not yet made) and dates that are no calendar time stay as they are. The file keeps its format.
QString reportWithLocalDates(const QString& report, const QLocale& locale = QLocale());
