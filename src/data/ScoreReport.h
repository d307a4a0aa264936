#pragma once

// The score report of a quiz family: a plain-text rendering of the 30 records of its score history, written next
// to the history under the same stem with the report extension (FamilyFiles.h), and shown by the report windows
// (kinds 10 to 12). Layout, in UTF-8 with line feeds:
//
//   <tab><header>                  the family's header string before its first line feed
//   <empty line>
//   30 record lines, oldest first, each followed by the record's units text (a line per unit, tab first):
//
//    1                                                an empty record: its number alone
//   28  20240503 140709   71 %                        number, yyyymmdd hhmmss of the run, percentage
//   29  20240504 081500   -1 %                        a run without answers
//   30  20240505 170000                               a run whose set size is 0: no percentage
//
// The date text (number and date) is padded to 19 characters when a percentage text ("71 %") follows, which is
// right-aligned in 7 more.
// The date text and the percentage text are each at most 19 characters (values out of range are cut); a record
// line with its units text is at most 4 999 characters (19 + 7 + 300 of a units slot + two line feeds).

#include "data/Records.h"
#include "platform/SaveFile.h"

#include <QList>
#include <QString>

inline constexpr int kReportLineCount = 30;
inline constexpr int kReportFieldLength = 19;

// The three texts of a record line, and the line itself (ending with a line feed). number counts from 1.
QString reportDateText(int number, const ScoreRecord& record);
QString reportPercentageText(const ScoreRecord& record);
QString reportRecordLine(int number, const ScoreRecord& record);

// The whole report of records (the first 30; missing ones count as empty) under header.
QString formatScoreReport(const QList<ScoreRecord>& records, const QString& header);

// Rewrites the report of the family of window kind from its history for the active course; for a kind without a
// family both names are the extensions alone. Nothing is written when no history file exists, or when the history
// cannot be read; the report is replaced whole or left as it was, and its folder is made when it is missing. True
// when the new report is in place; when it could not be written, result (when given) says why (it holds no fault
// when there was no history to write it from).
bool WriteScoreReport(int kind, platform::WriteResult* result = nullptr);
// The same for the family of LastWindowKind (the quiz window being closed).
bool WriteScoreReport();
