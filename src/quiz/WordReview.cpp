/*
 * Turns a word list into a review: matchWordList gathers the distinct words and looks them up in
 * the memory, planReview lets the memory choose among them and copies the chosen records in asking
 * order, and questionFileOf packs question records into the bytes of a file. The positions in a
 * plan refer to the ReviewWords it was made from, so words and indexes there must stay parallel.
 */
#include "WordReview.h"

#include "data/RecordFiles.h"

#include <QSet>

#include <algorithm>

ReviewWords matchWordList(WordMemory& memory, const QString& wordListPath, int typeA, int typeB) {
    ReviewWords result;
    QList<WordKey> keys;
    QSet<WordKey> seen;
    forEachRecordOfFile(wordListPath, WordRecord::kSize, [&](qint64, QByteArrayView bytes) {
        WordRecord word = WordRecord::fromBytes(bytes);
        WordKey key{typeA, typeB, word.szTextA, word.szTextB};
        if (seen.contains(key))
            return;
        seen.insert(key);
        keys.append(std::move(key));
        result.words.append(std::move(word));
    });
    result.indexes = memory.match(keys);
    return result;
}

int newWordsLeftToday(const WordMemory& memory, int perDay, qint64 now) {
    // With 10 a day and 12 already begun since local midnight, 10 - 12 gives -2, which becomes 0.
    return std::max(0, perDay - memory.newWordsSince(localDayStart(now)));
}

ReviewPlan planReview(const WordMemory& memory, const ReviewWords& words, int newPerDay, qint64 now) {
    ReviewPlan plan;
    plan.choice = chooseReviewWords(memory, words.indexes, now, newWordsLeftToday(memory, newPerDay, now));
    for (const QList<qsizetype>* part : {&plan.choice.due, &plan.choice.fresh}) {
        for (const qsizetype position : *part)
            plan.questions.append(words.words.at(position));
    }
    return plan;
}

std::optional<QByteArray> questionFileOf(const QList<QuestionRecord>& questions) {
    QByteArray bytes;
    bytes.reserve(qsizetype(questions.size()) * QuestionRecord::kSize);
    for (const QuestionRecord& question : questions) {
        const std::optional<QByteArray> record = question.toBytes();
        // One record that does not fit voids the whole result, so no caller gets a shortened file.
        if (!record)
            return std::nullopt;
        bytes += *record;
    }
    return bytes;
}
