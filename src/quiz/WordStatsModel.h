#pragma once

// The per-word statistics of a course apart from their window: each word of the course's word lists with what the
// word memory knows of it, as a table model (sorted through a QSortFilterProxyModel by kSortRole, the real values),
// its CSV text and the words learned over time.

#include "data/WordMemory.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDate>
#include <QList>

// A word of the course and its state (state.isNew() for a word never answered).
struct WordStats {
    WordKey key;
    WordState state;
};

// The words of the word lists at paths (each list's words once, in its order), with the state the memory holds
// for each under its text types; words of a list of the same two code groups (English UK and US) are one word, and
// a word known under several such types shows the state of its latest answer. Words the memory holds that no list
// has any more are not shown. A word the memory does not know yet gets the text types of its list.
struct WordListOfCourse {
    QString path;
    int typeA = 0;
    int typeB = 0;
};
QList<WordStats> wordStatsOf(const WordMemory& memory, const QList<WordListOfCourse>& lists);
// The word lists of the active course: one per pair of code groups whose file is there.
QList<WordListOfCourse> courseWordLists();

// A word counts as learned while the memory gives it a stability of at least a day (FSRS: the word is expected to
// be recalled, nine times in ten, for at least a day more); it counts from the day it was first answered.
inline constexpr double kLearnedStability = 1.0;
bool isLearned(const WordState& state);
// For each local day from the first answer of a learned word to today (at time now): how many of the learned words
// had been first answered by the end of it. Empty when no word is learned.
QList<std::pair<QDate, int>> learnedOverTime(const QList<WordStats>& words, qint64 now);

class WordStatsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { TextA, TextB, Right, Wrong, LastSeen, Due, Stability, ColumnCount };
    // The value a column sorts by: texts, counts, times in seconds (a new word: never seen, due after every other),
    // stability in days (0 for a new word).
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit WordStatsModel(QObject* parent = nullptr);
    void setWords(QList<WordStats> words);
    const QList<WordStats>& words() const { return m_words; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table as CSV (RFC 4180: UTF-8, a header row, fields with a comma, quote or line break quoted, lines
    // ended by CR LF), the words in the order of rows (positions in words()): dates as yyyy-MM-dd, stability with a
    // point, both empty for a new word.
    QByteArray toCsv(const QList<int>& rows) const;

private:
    QList<WordStats> m_words;
};
