#pragma once

// The score history of a quiz family: a file of ScoreRecords (336 bytes each, no header), oldest first, 30 of
// them once the file has been created by the program. Record count = file length / 336, remainder dropped.
//
//   <UserDirectory><family stem><history extension>     one per family (kinds 5, 6, 9) and course
//   <UserDirectory><backup name>                         the history before the last append, any family
//
// An append never rewrites the history in place: the new file is written beside it and renamed over it, so at
// every instant the history file is either the old one or the new one, whole. When any step fails, the old file
// stays as it was and the append reports failure and why. The learner's folder is made when it is missing.

#include "data/Records.h"
#include "platform/SaveFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

struct ScoreHistory {
    static constexpr int kRecordCount = 30;
    static constexpr qint64 kFileSize = qint64(kRecordCount) * ScoreRecord::kSize; // 10 080

    // The bytes of a newly created history: 30 empty records.
    static QByteArray emptyFile();

    // Records 0 to 29 as the report reads them: bytes beyond the end of the file (or of a missing file) read as
    // zero, so a short history yields empty records for the part it lacks.
    static QList<ScoreRecord> readForReport(const QString& path);
    static QList<ScoreRecord> recordsForReport(QByteArrayView bytes);

    // The whole records of the file, oldest first; empty for a missing or unreadable file.
    static QList<ScoreRecord> readAll(const QString& path);
    static QList<ScoreRecord> allRecords(QByteArrayView bytes);
};

// The history path of the family of window kind 5, 6 or 9 for the active course; for any other kind the
// extension alone.
QString GetHistoryPath(int kind);

// The units text of a quiz run from the family's unit-list file: for every line a tab, the line's first field and
// a line feed; empty when the file does not exist. Lines are read as at most 499 characters each (a longer line
// counts as several). Cut to fit the 300-byte slot: at most 299 bytes of UTF-8, between characters.
QString unitsTextFromUnitList(int kind);
// The same, from the unit-list file at path.
QString unitsTextFromFile(const QString& path);
// The same from the bytes the file holds (as a file opened as text reads them).
QString unitsTextOfBytes(const QByteArray& bytes);

// The record that an append writes: units text (cut at a zero character and to fit its slot), the date and time
// fields of at (local time), and the counters.
ScoreRecord makeScoreRecord(const QString& unitsText, int setSize, int correct, int answered, const QDateTime& at);

// Appends one run to the history of window kind 5, 6 or 9 for the active course, stamped with the current local
// time: creates the history with 30 empty records when it does not exist, copies the history to the backup,
// then writes the history anew with records 1 to n - 1 of the old one followed by the new record (n the old
// record count; the new record alone when n is 0 or 1). The learner's folder (and the folders above it) is made
// when it is missing. True when the new history is in place; false, with the history as it was, when a step fails
// or kind has no family; result (when given) then says why.
bool AppendScore(int kind, const QString& unitsText, int setSize, int correct, int answered,
                 platform::WriteResult* result = nullptr);
// The same for the family of LastWindowKind (the quiz window being closed).
bool AppendScore(const QString& unitsText, int setSize, int correct, int answered);

// ---- test seam ----------------------------------------------------------------------------------------------

// The two reads of an append: the old history, then the backup written from it. The hook is asked before each;
// when it returns false the read fails as if the file could not be read. The writes of an append fail through
// platform::setWriteStepHook.
enum class HistoryStep { ReadHistory, ReadBackup };
using HistoryStepHook = std::function<bool(HistoryStep step)>;
// For tests only; an empty function removes the hook.
void setHistoryStepHook(HistoryStepHook hook);
