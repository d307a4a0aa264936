#pragma once

// The learner's files of the three quiz families (window kinds 5, 6 and 9): question, unit-list, score-history
// and score-report files, one set per family and course, in the learner's directory:
//
//   <UserDirectory><stem><extension>     e.g. ~/.local/share/language-trainer/picquiz1.hst
//
// UserDirectory is stored with a trailing separator, so the stem is joined to it directly. The stems and
// extensions are part of the learner's stored files: they never change.

#include "CourseNames.h" // kQuestionExtension, kHistoryExtension
#include "core/QuizFamilies.h"

#include <QString>

// The stems of each family and course are in its row of kQuizFamilies (core/QuizFamilies.h).
inline constexpr const char* kReportExtension = ".txt";
inline constexpr const char* kUnitListExtension = ".lst";
// One backup of the history before the last append, shared by every family.
inline constexpr const char* kHistoryBackupName = "history.bak";

// UserDirectory as stored (default: settings::defaultUserDirectory()).
QString userDirectory();

// The stem of the family of window kind 5, 6 or 9 for the active course; empty for any other kind.
QString familyStem(int kind);

// UserDirectory + the family's stem + extension; for a kind without a family, the extension alone (a name
// relative to the current folder, as the report writer's callers expect).
QString familyFilePath(int kind, const char* extension);
inline QString questionFilePath(int kind) { return familyFilePath(kind, kQuestionExtension); }
inline QString unitListFilePath(int kind) { return familyFilePath(kind, kUnitListExtension); }
inline QString historyFilePath(int kind) { return familyFilePath(kind, kHistoryExtension); }
inline QString reportFilePath(int kind) { return familyFilePath(kind, kReportExtension); }
// UserDirectory + the backup name.
QString historyBackupPath();
