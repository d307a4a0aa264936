#pragma once

// What the learner knows of each word of a course: one memory file per course in the learner's folder,
//
//   <UserDirectory>memory1.mem   (the first course; memory2.mem the second)
//
// holding the state of every word answered in any quiz. The file is UTF-8 text, written whole or not at all:
//
//   language-trainer word memory<TAB>1
//   typeA typeB textA textB reps lapses right wrong stability difficulty firstReview lastReview due days
//
// one tab-separated line per word answered at least once (times are seconds since the epoch, stability and
// difficulty the scheduler's, days the interval last given). A backslash, tab, line feed or carriage return
// inside a text is written as \\, \t, \n or \r. A word is known by its text types and its two texts: a word list
// that changes keeps the state of the words that are still in it, and the file keeps the state of words no
// longer listed until it is asked to forget them.
//
// An answer is not written into the file itself, which for a large course takes longer to write than a learner
// should wait for: the word's line goes to the end of the file's journal beside it, <name>-journal, and is synced
// to the disk before the answer counts (an append of a hundred bytes). The journal holds such lines after its own
// first line,
//
//   language-trainer word memory journal<TAB>1
//
// each the word's whole state after that answer, a later line of a word replacing an earlier one. Reading the
// memory reads the file, then the journal over it, and folds the journal into the file: the file is written
// whole and then the journal removed (a cut in between leaves the journal to be read again, which gives the same
// states). A last line of the journal that no line feed ends was cut short by a power cut and is dropped: that
// answer did not count yet.
//
// The file is read as outside input. A line that cannot be read (a field missing, a number out of range, a bad
// escape, a word listed twice) is left out; when anything was left out, or the file is not this format at all,
// the file is first set aside under a new name beside it, <name>.damaged-<yyyyMMdd-hhmmss>, so that nothing is
// lost, and the caller is told. The journal is read the same way.

#include "Fsrs.h"

#include "platform/SaveFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

inline constexpr const char* kMemoryStems[2] = {"memory1", "memory2"};
inline constexpr const char* kMemoryExtension = ".mem";
inline constexpr const char* kMemoryHeader = "language-trainer word memory\t1";
inline constexpr const char* kDamagedInfix = ".damaged-";
inline constexpr const char* kJournalSuffix = "-journal";
inline constexpr const char* kJournalHeader = "language-trainer word memory journal\t1";
// Larger files are not read (a course of 100 000 words writes about 10 MB).
inline constexpr qint64 kMaximumMemoryFileSize = 256 * 1024 * 1024;
// Times outside 1970 to 9999 are refused.
inline constexpr qint64 kLatestTime = 253402300799;

// UserDirectory + the active course's memory file name.
QString wordMemoryPath();
// The journal of the memory file at path.
QString memoryJournalPath(const QString& path);

// A word as the memory knows it: its two text types and its two texts, as the word list holds them.
struct WordKey {
    int typeA = 0;
    int typeB = 0;
    QString textA;
    QString textB;
    bool operator==(const WordKey&) const = default;
};
size_t qHash(const WordKey& key, size_t seed = 0) noexcept;

struct WordState {
    double stability = 0.0;  // days; 0 for a word never answered
    double difficulty = 0.0; // 1 to 10; 0 for a word never answered
    qint64 firstReview = 0;  // seconds since the epoch; when the word was first answered
    qint64 lastReview = 0;
    qint64 due = 0;
    int scheduledDays = 0;
    int reps = 0; // answers given; 0 marks a new word
    int lapses = 0;
    int right = 0;
    int wrong = 0;

    bool isNew() const { return reps == 0; }
    bool operator==(const WordState&) const = default;
};

// What reading the memory file found.
struct MemoryLoadResult {
    enum Status {
        Missing,  // no file yet (or no regular file): every word is new
        Read,     // read whole
        Damaged,  // some or all lines could not be read: the file was set aside at setAsidePath, the rest kept
        NotMoved, // as Damaged, but the file could not be set aside: it is left where it is, and saving refuses
                  // to replace it
    };
    Status status = Missing;
    int linesRead = 0;
    int linesLeftOut = 0;
    bool recognised = true; // false when the file is not a memory file at all (its first line)
    QString setAsidePath;   // Damaged: where the file now is
    QString systemText;     // NotMoved: why not
};

class WordMemory {
public:
    struct Entry {
        WordKey key;
        WordState state;
        QByteArray keyFields; // the key's four fields as the file holds them, tab-separated
    };

    // Parses the bytes of a memory file. linesLeftOut (when given) counts the lines that could not be read,
    // recognised tells whether the first line is the header (nothing is read otherwise).
    static WordMemory fromBytes(QByteArrayView bytes, int* linesLeftOut = nullptr, bool* recognised = nullptr);
    // The file's bytes: every word answered at least once, in the order of the entries.
    QByteArray toBytes() const;

    // Applies the lines of a journal's bytes over what the memory holds; returns how many. linesLeftOut and
    // recognised as for fromBytes; a last line without its line feed is dropped without counting.
    int applyJournal(QByteArrayView bytes, int* linesLeftOut = nullptr, bool* recognised = nullptr);
    // The line of the word at index as the file and the journal hold it, with its line feed.
    QByteArray lineOf(qsizetype index) const;

    // Reads path and its journal into *this (replacing what it held), setting a damaged file aside first, and
    // folds the journal into the file.
    MemoryLoadResult load(const QString& path);
    // Writes the file whole or not at all. Refused (result Other) while a damaged file that could not be set
    // aside lies at that path. The journal stays: what it holds is read over the file.
    bool save(const QString& path, platform::WriteResult* result = nullptr) const;
    // Appends the state of the word at index to the journal of the file at path, on the disk when it returns.
    bool saveAnswer(const QString& path, qsizetype index, platform::WriteResult* result = nullptr) const;

    qsizetype size() const { return qsizetype(m_entries.size()); }
    const Entry& entry(qsizetype index) const { return m_entries[size_t(index)]; }
    const WordState& state(qsizetype index) const { return m_entries[size_t(index)].state; }
    // The index of key, or -1.
    qsizetype indexOf(const WordKey& key) const { return m_index.value(key, -1); }
    // The index of key, added as a new word when it is not there yet.
    qsizetype add(const WordKey& key);
    // The indexes of a course's words, in their order; words not yet known are added as new words. Nothing else
    // is removed or changed.
    QList<qsizetype> match(const QList<WordKey>& words);
    // Forgets every word not in words; returns how many went.
    qsizetype forgetAllBut(const QList<WordKey>& words);

    // The learner's answer to the word at index at time now: right at the first try is a Good review, anything
    // else an Again.
    void answer(qsizetype index, bool rightAtFirstTry, qint64 now);
    void review(qsizetype index, fsrs::Rating rating, qint64 now);

    // How many words were answered for the first time at or after since.
    int newWordsSince(qint64 since) const;

private:
    void loadJournal(const QString& path, MemoryLoadResult* result);

    std::vector<Entry> m_entries;
    QHash<WordKey, qsizetype> m_index;
    QString m_blockedPath; // a damaged file that could not be set aside
};

// ---- choosing the words of a review ------------------------------------------------------------------------------

// The start of the local calendar day of time t, and of the day days later (daylight-saving changes included).
qint64 localDayStart(qint64 t, int days = 0);

struct ReviewChoice {
    QList<qsizetype> due;   // positions in the given list: words due today, most overdue first
    QList<qsizetype> fresh; // then new words, in the list's order, at most the limit
    int dueCount = 0;       // words due by the end of today
    int newCount = 0;       // new words in the list (also those beyond the limit)
};

// The words of a review among the memory's entries at indexes (as match() gives them): every word answered before
// that is due by the end of today (local time) at time now, the longest overdue first (ties in the list's order),
// then up to newLimit new words.
ReviewChoice chooseReviewWords(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now, int newLimit);

struct DueForecast {
    int tomorrow = 0; // words falling due tomorrow (local time)
    int week = 0;     // words falling due in the seven days from tomorrow on
};
DueForecast forecastDue(const WordMemory& memory, const QList<qsizetype>& indexes, qint64 now);
