/*
 * Fills the five answer slots of one question by reading single texts straight out of the
 * fixed-size records of the word list file. The right slot is drawn first, and each other slot
 * then tries random words before falling back to an ordered scan, so the search ends even in a
 * short or repetitive list. Candidates are compared without the margin, which is put around a text
 * only when it is stored.
 */
#include "AnswerChoices.h"

#include "data/Records.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {

constexpr int kTextWidth = 150;
constexpr int kTextBOffset = 150;

// szTextA or szTextB of word index of the open word list; empty when it cannot be read.
QString textOfWord(QFile& file, qint64 index, WordText which) {
    if (!file.seek(index * WordRecord::kSize + (which == WordText::B ? kTextBOffset : 0)))
        return QString();
    return readSlot(file.read(kTextWidth), 0, kTextWidth);
}

// The remainder of r / n, taken as non-negative (the generator gives 0 to 32767).
qint64 modulo(int r, qint64 n) {
    // In C++ the remainder takes the sign of the dividend: -3 % 5 is -3, which the next line turns
    // into 2.
    const qint64 m = qint64(r) % n;
    return m < 0 ? m + n : m;
}

} // namespace

QString unframedAnswer(const QString& text, const QString& margin) {
    // The size test keeps the two margins from overlapping: "aaa" starts and ends with "aa", yet 3
    // - 4 would leave -1 characters between them.
    if (margin.isEmpty() || text.size() < 2 * margin.size() || !text.startsWith(margin) || !text.endsWith(margin))
        return text;
    return text.mid(margin.size(), text.size() - 2 * margin.size());
}

AnswerChoices buildAnswerChoices(const QString& rightAnswer, const QString& margin, const QString& wordListPath,
                                 const std::function<int()>& random, WordText which) {
    AnswerChoices choices;
    choices.rightSlot = int(modulo(random(), kAnswerSlotCount));
    if (!platform::isRegularFile(wordListPath))
        return choices;
    choices.wordListFound = true;
    choices.texts[size_t(choices.rightSlot)] = rightAnswer;

    QFile file;
    // Unbuffered: each draw reads one text at its own offset.
    if (!platform::openRegularFile(file, wordListPath, QIODevice::Unbuffered))
        return choices;
    // A partial record at the end is not counted. With a count of 0 the slot loop never starts,
    // which also keeps modulo() from dividing by zero.
    const qint64 count = file.size() / WordRecord::kSize;
    const QString right = unframedAnswer(rightAnswer, margin);
    QStringList placed;
    auto usable = [&](const QString& candidate) {
        return !candidate.isEmpty() && candidate != right && !placed.contains(candidate);
    };

    for (int slot = 0; slot < kAnswerSlotCount && count > 0; ++slot) {
        if (slot == choices.rightSlot)
            continue;
        QString chosen;
        qint64 last = 0;
        for (int draw = 0; draw < kMaxDrawsPerSlot && chosen.isEmpty(); ++draw) {
            last = modulo(random(), count);
            const QString candidate = textOfWord(file, last, which);
            if (usable(candidate))
                chosen = candidate;
        }
        // The last drawn word was refused, so steps 1 to count - 1 cover all the others: with 4
        // words and last at 2, the order is 3, 0, 1.
        for (qint64 step = 1; step < count && chosen.isEmpty(); ++step) {
            const QString candidate = textOfWord(file, (last + step) % count, which);
            if (usable(candidate))
                chosen = candidate;
        }
        if (chosen.isEmpty())
            break; // no usable word is left for any later slot either
        placed.append(chosen);
        choices.texts[size_t(slot)] = margin + chosen + margin;
    }
    return choices;
}
