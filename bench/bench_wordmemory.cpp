// The learner's word memory of a large course: choosing the words of a review, and writing and reading the
// memory file, for a course of 100 000 words (by default) of which seven in ten have been answered. Prints the
// median of each over the rounds, in milliseconds, and the size of the file: the whole file's write, the write of
// one answer (its line appended to the journal and synced, what a quiz does at each answer) and the reading that
// folds a journal of 100 answers into the file.
//
// Usage: bench_wordmemory [words] [rounds]   (default 100000 and 9; the file lies in $TMPDIR)

#include "data/WordMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

    // Words of the length the word lists hold, answered over the last year.
    const qint64 now = 1717232400; // 2024-06-01
    QRandomGenerator random(7);
    QList<WordKey> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i)
        words.append(
            {15, 5, QStringLiteral("la palabra número %1").arg(i), QStringLiteral("das Wort Nummer %1").arg(i)});
    WordMemory memory;
    const QList<qsizetype> indexes = memory.match(words);
    for (int i = 0; i < count; ++i) {
        if (random.bounded(10) >= 7)
            continue;
        qint64 t = now - 365 * 86400 + random.bounded(300 * 86400);
        for (int k = 1 + random.bounded(6); k > 0 && t < now; --k) {
            memory.answer(indexes[i], random.bounded(4) != 0, t);
            t = memory.state(indexes[i]).due + random.bounded(-86400, 5 * 86400);
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memory1.mem"));
    std::vector<double> choose, format, write, read, match, answer, fold;
    ReviewChoice choice;
    int failures = 0;
    qsizetype fileSize = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        choice = chooseReviewWords(memory, indexes, now, 10);
        choose.push_back(msSince(timer));

        timer.restart();
        const QByteArray bytes = memory.toBytes();
        format.push_back(msSince(timer));
        fileSize = bytes.size();

        timer.restart();
        failures += memory.save(path) ? 0 : 1;
        write.push_back(msSince(timer));

        timer.restart();
        WordMemory back;
        failures += back.load(path).status == MemoryLoadResult::Read ? 0 : 1;
        read.push_back(msSince(timer));

        for (int k = 0; k < 100; ++k) {
            const qsizetype index = indexes[random.bounded(count)];
            memory.answer(index, random.bounded(4) != 0, now + round * 86400);
            timer.restart();
            failures += memory.saveAnswer(path, index) ? 0 : 1;
            answer.push_back(msSince(timer));
        }
        timer.restart();
        WordMemory folded;
        failures += folded.load(path).status == MemoryLoadResult::Read ? 0 : 1;
        fold.push_back(msSince(timer));
        for (qsizetype i = 0; i < memory.size(); ++i) {
            const qsizetype at = folded.indexOf(memory.entry(i).key);
            if (!memory.state(i).isNew() && (at < 0 || !(folded.state(at) == memory.state(i))))
                ++failures;
        }

        timer.restart();
        const QList<qsizetype> again = back.match(words);
        match.push_back(msSince(timer));
        failures += again.size() == count ? 0 : 1;
    }
    std::printf("words %d, answered %d, due today %d, new %d, file %.1f MB\n", count, count - choice.newCount,
                choice.dueCount, choice.newCount, double(fileSize) / 1e6);
    std::printf("choose the review's words   %8.2f ms\n", median(choose));
    std::printf("write the file (save)       %8.2f ms   (of which formatting %.2f ms)\n", median(write),
                median(format));
    std::printf("write one answer (journal)  %8.2f ms   (90th percentile %.2f ms)\n", median(answer),
                percentile(answer, 0.9));
    std::printf("read the file (load)        %8.2f ms\n", median(read));
    std::printf("read and fold 100 answers   %8.2f ms\n", median(fold));
    std::printf("match the word list         %8.2f ms\n", median(match));
    if (failures)
        std::printf("%d failures\n", failures);
    return failures ? 1 : 0;
}
