#pragma once

// The quiz files: the installed word lists (WordRecord, 330 bytes), the learner's question files
// (QuestionRecord, 336 bytes) and unit-list files (text, one line per chosen unit: title, tab, catalogue index,
// tab, line feed). Record counts are the file length divided by the record size, remainder dropped.
//
// Question and unit-list files are written whole or not at all: into a temporary file beside the old one, which
// is renamed over it once every byte is written. A failed write leaves the old file as it was. The question file
// is not synced to the disk (the quiz windows rebuild it before they ask); the unit-list file is.

#include "data/Records.h"
#include "platform/SaveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

// ---- records ------------------------------------------------------------------------------------------------------

// Number of whole records in the word-list or question file; 0 when it does not exist.
qint64 wordCountOfFile(const QString& path);
qint64 questionCountOfFile(const QString& path);

// Record index of the file; nullopt when the file cannot be opened or holds fewer than index + 1 whole records.
std::optional<WordRecord> readWordRecord(const QString& path, qint64 index);
std::optional<QuestionRecord> readQuestionRecord(const QString& path, qint64 index);

// The 336 bytes of the question made from the 330 bytes of a word (fewer bytes read as zero): each text copied up
// to and including its terminator, every other byte zero. A slot that holds no terminator keeps as many of its
// bytes as leave room for one (cut between characters), and the unit stem at most 9 bytes, so bytes 330 and 331
// and the integer at 332 are always zero.
QByteArray questionBytesOfWord(QByteArrayView word);

// ---- unit lists ---------------------------------------------------------------------------------------------------

// Lines of at most this many characters are read from a unit-list file; a longer line counts as several.
inline constexpr int kUnitListLineLength = 499;

// An item of the chosen-units list, and the line the unit-list file holds for it. The item's title holds no tab or
// line feed and is never empty (textAsField, a space for no title), so that the file gives back the same units.
QString chosenUnitItem(const QString& title, int unit);
QString unitListLineOfItem(const QString& item);

// The lines of the unit-list file, each with its line feed (the last one may have none); empty when the file does
// not exist.
QStringList readUnitListLines(const QString& path);
// The same from the bytes the file holds (as a file opened as text reads them).
QStringList unitListLinesOfBytes(const QByteArray& bytes);

// The chosen-units items of the unit-list file: field 1, tab, field 2, line feed for each line whose field 1 is not
// empty.
QStringList chosenItemsOfUnitList(const QString& path);
// The same from the file's lines.
QStringList chosenItemsOfLines(const QStringList& lines);

// The catalogue index in field 2 of an item or line, read as the C library reads a decimal number: leading blanks,
// an optional sign, the digits up to the first other character; 0 when there are none.
int unitNumberOfItem(const QString& item);

// ---- building the question file ------------------------------------------------------------------------------------

struct QuestionFileJob {
    QString wordListPath;
    // The chosen-units items, in list order ("title\tindex\n").
    QStringList items;
    // The stem of catalogue unit u; empty when there is none (or it is not a plain name).
    std::function<QString(int u)> unitStem;
    // Where the words' media lie: CourseDirectory + separator + stem + separator.
    QString courseDirectory;
    QString questionPath;
    QString unitListPath;
    // Only words whose picture exists in their unit directory (media extension A or B) become questions.
    bool picturesOnly = true;
};

struct QuestionFileResult {
    int written = 0;    // questions in the new question file
    bool saved = false; // both files were replaced (or, with no question, removed)
    // Why a file could not be written; no fault when nothing failed to be written (a word list that cannot be
    // read, or files that cannot be removed, leave it so).
    platform::WriteResult write;
};

// What buildQuestionFile writes, from the word list on a device (not owned) open for reading: the question file's
// records and the unit-list file's lines. nullopt when the word list cannot be read whole.
struct QuestionFileBytes {
    QByteArray questions;
    QByteArray unitList;
};
std::optional<QuestionFileBytes> questionFileBytes(QIODevice* wordList, const QuestionFileJob& job);

// Writes the unit-list file (one line per item) and the question file: for each item in order, the words of its
// unit in word-list order, each unit listed twice contributing twice. When no question results, both files are
// removed. The word list is read once, whatever the number of items. When the question file cannot be written, the
// old files stay, written is 0 and write says why; when the unit-list file cannot, write says why too.
QuestionFileResult buildQuestionFile(const QuestionFileJob& job);
