#pragma once

// The review of the word quiz apart from its widgets: the words of a word list as the memory knows them, the
// question file of a review (the due words, most overdue first, then the new words of the day) and the figures
// the setup pane shows.

#include "data/Records.h"
#include "data/WordMemory.h"

#include <QByteArray>
#include <QList>

// The words of a word list of types typeA and typeB, each once (a word listed again is left out), and their
// indexes in memory, where a word not yet known is added as new.
struct ReviewWords {
    QList<WordRecord> words;
    QList<qsizetype> indexes; // one per word
};
ReviewWords matchWordList(WordMemory& memory, const QString& wordListPath, int typeA, int typeB);

// How many new words a review may still bring in today at time now, perDay a day.
int newWordsLeftToday(const WordMemory& memory, int perDay, qint64 now);

// The words of a review at time now: the due words, then the new ones the day still allows.
struct ReviewPlan {
    ReviewChoice choice;
    QList<WordRecord> questions; // in the order they are asked
};
ReviewPlan planReview(const WordMemory& memory, const ReviewWords& words, int newPerDay, qint64 now);

// A question file of the records, in their order; nothing when a record does not fit its slots.
std::optional<QByteArray> questionFileOf(const QList<QuestionRecord>& questions);

// The new words a day when the setting holds none.
inline constexpr int kDefaultNewWordsPerDay = 10;
