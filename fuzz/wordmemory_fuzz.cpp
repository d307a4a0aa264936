// Arbitrary bytes as a learner's word memory file. Whatever is read must be a state the scheduler can go on from:
// written out again it reads back the same with nothing left out, and an answer to each word keeps its memory in
// range. The texts read also go through the typed-answer check, whose marks must lie inside the texts.

#include "data/WordMemory.h"
#include "quiz/TypedAnswer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool inRange(const WordState& s) {
    return s.reps >= 1 && s.stability >= fsrs::kMinimumStability && s.stability <= fsrs::kMaximumStability &&
           s.difficulty >= 1 && s.difficulty <= 10 && s.firstReview <= s.lastReview && s.lapses >= 0 &&
           s.right >= 0 && s.wrong >= 0 && s.scheduledDays >= 0;
}

void memory(QByteArrayView bytes) {
    int leftOut = 0;
    bool recognised = false;
    WordMemory memory = WordMemory::fromBytes(bytes, &leftOut, &recognised);
    if (!recognised && memory.size() != 0)
        __builtin_trap();
    for (qsizetype i = 0; i < memory.size(); ++i) {
        if (!inRange(memory.state(i)) || memory.indexOf(memory.entry(i).key) != i)
            __builtin_trap();
    }
    const QByteArray written = memory.toBytes();
    int again = -1;
    const WordMemory back = WordMemory::fromBytes(written, &again);
    if (again != 0 || back.size() != memory.size() || back.toBytes() != written)
        __builtin_trap();
    for (qsizetype i = 0; i < memory.size(); ++i) {
        if (!(back.entry(i).key == memory.entry(i).key) || !(back.state(i) == memory.state(i)))
            __builtin_trap();
        const WordState& s = memory.state(i);
        memory.answer(i, (s.reps & 1) != 0, s.lastReview + qint64(s.scheduledDays) * fsrs::kSecondsPerDay);
        if (!inRange(memory.state(i)) || memory.state(i).due <= memory.state(i).lastReview)
            __builtin_trap();
        const TypedAnswerCheck c = checkTypedAnswer(memory.entry(i).key.textA, memory.entry(i).key.textB);
        for (const AnswerDifference& d : c.differences) {
            if (d.typedPos < 0 || d.typedPos + d.typedLength > c.typed.size() || d.expectedPos < 0 ||
                d.expectedPos + d.expectedLength > c.expected.size())
                __builtin_trap();
        }
        if ((c.verdict == TypedAnswerCheck::Right) != (c.edits == 0))
            __builtin_trap();
    }
}

void journal(QByteArrayView bytes) {
    WordMemory memory;
    int leftOut = 0;
    bool recognised = false;
    memory.applyJournal(bytes, &leftOut, &recognised);
    if (!recognised && memory.size() != 0)
        __builtin_trap();
    QByteArray written = QByteArray(kJournalHeader) + '\n';
    for (qsizetype i = 0; i < memory.size(); ++i) {
        if (!inRange(memory.state(i)) || memory.indexOf(memory.entry(i).key) != i)
            __builtin_trap();
        written += memory.lineOf(i);
    }
    WordMemory back;
    int again = -1;
    if (back.applyJournal(written, &again) != memory.size() || again != 0 || back.size() != memory.size())
        __builtin_trap();
    for (qsizetype i = 0; i < memory.size(); ++i) {
        if (!(back.entry(i).key == memory.entry(i).key) || !(back.state(i) == memory.state(i)))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    memory(bytes);
    journal(bytes);
    return 0;
}
