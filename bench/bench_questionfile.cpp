// Builds the picture quiz's question file for 20 chosen units from a word list of 100 000 words (500 units of 200
// words; three words in four have a picture name, and most of those pictures exist), as the setup pane does, and
// compares that with a sequential read of the word-list file in 64 KiB pieces into one reused buffer (the cost of
// going through the list once; a read of the whole file into a fresh buffer would mostly time the faulting-in of
// that buffer's pages). The goal: at most 2 times the sequential read.
//
// Usage: bench_questionfile [rounds]   (default 15)

#include "core/Settings.h"
#include "data/CourseNames.h"
#include "data/QuizFiles.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kUnits = 500;
constexpr int kWordsPerUnit = 200;
constexpr int kChosen = 20;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString stemOf(int u) {
    return QStringLiteral("u%1").arg(u, 3, 10, QLatin1Char('0'));
}

qint64 sequentialRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    static QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        total += n;
    return total;
}

double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir dir;
    platform::Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini")));
    const QString program = dir.path() + QStringLiteral("/program/");
    const QString course = dir.path() + QStringLiteral("/course");
    const QString learner = dir.path() + QStringLiteral("/learner/");
    QDir().mkpath(program + QLatin1String(kDataFolder));
    QDir().mkpath(learner);
    settings::writeString(settings::ProgramDirectory, program);
    settings::writeString(settings::CourseDirectory, course);
    settings::writeString(settings::UserDirectory, learner);

    QByteArray catalogue;
    for (int u = 0; u < kUnits; ++u) {
        CatalogueRecord unit;
        unit.stem = stemOf(u);
        unit.titles[0] = QStringLiteral("Einheit %1").arg(u);
        catalogue += *unit.toBytes();
    }
    writeFile(program + QLatin1String(kFirstCatalogueName), catalogue);

    // The chosen units are spread over the list; their pictures exist but for every tenth word.
    QStringList items;
    std::vector<bool> chosen(kUnits, false);
    for (int i = 0; i < kChosen; ++i) {
        const int u = i * (kUnits / kChosen) + 7;
        chosen[size_t(u)] = true;
        items.append(chosenUnitItem(QStringLiteral("Einheit %1").arg(u), u));
        QDir().mkpath(course + QLatin1Char('/') + stemOf(u));
    }
    QByteArray words;
    words.reserve(qsizetype(kUnits) * kWordsPerUnit * WordRecord::kSize);
    int expected = 0;
    // Words of all units interleaved, as a list sorted by word would hold them.
    for (int j = 0; j < kWordsPerUnit; ++j) {
        for (int u = 0; u < kUnits; ++u) {
            WordRecord w;
            w.szTextA = QStringLiteral("palabra %1 de la unidad %2").arg(j).arg(u);
            w.szTextB = QStringLiteral("Wort %1 der Einheit %2").arg(j).arg(u);
            w.szSound = QStringLiteral("s%1").arg(j);
            w.szPicture = j % 4 == 3 ? QString() : QStringLiteral("p%1").arg(j);
            w.szUnit = stemOf(u);
            words += *w.toBytes();
            if (chosen[size_t(u)] && !w.szPicture.isEmpty() && j % 10 != 0) {
                writeFile(course + QLatin1Char('/') + stemOf(u) + QLatin1Char('/') + w.szPicture +
                              QLatin1String(kMediaExtensionB),
                          QByteArray());
                ++expected;
            }
        }
    }
    const QString wordList = WordListFilePath(15, 5);
    writeFile(wordList, words);

    QuestionFileJob job;
    job.wordListPath = wordList;
    job.items = items;
    job.unitStem = [](int u) { return GetCatalogueField(u, -1); };
    job.courseDirectory = course;
    job.questionPath = learner + QStringLiteral("picquiz1.qst");
    job.unitListPath = learner + QStringLiteral("picquiz1.lst");

    const QuestionFileResult first = buildQuestionFile(job);
    if (first.written != expected || !first.saved) {
        std::fprintf(stderr, "built %d questions, expected %d\n", first.written, expected);
        return 1;
    }
    std::vector<double> build;
    std::vector<double> choose;
    std::vector<double> plain;
    std::vector<double> scan;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (sequentialRead(wordList) != words.size())
            return 1;
        plain.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        buildQuestionFile(job);
        build.push_back(timer.nsecsElapsed() / 1e6);
        QFile list(wordList);
        if (!list.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return 1;
        timer.restart();
        questionFileBytes(&list, job);
        choose.push_back(timer.nsecsElapsed() / 1e6);
        // The same pass over the list for a unit that has no words: reading and testing every word alone.
        QuestionFileJob none = job;
        none.items = {chosenUnitItem(QStringLiteral("Einheit ohne Wörter"), kUnits)};
        none.unitStem = [](int) { return QStringLiteral("none"); };
        QFile again(wordList);
        if (!again.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return 1;
        timer.restart();
        questionFileBytes(&again, none);
        scan.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double a = medianMs(build);
    const double b = medianMs(plain);
    std::printf("word list of %d words (%lld bytes), %d chosen units, %d questions, median of %d rounds\n",
                kUnits * kWordsPerUnit, static_cast<long long>(words.size()), kChosen, expected, rounds);
    std::printf("building the question file:  %.2f ms\n", a);
    std::printf("  of which choosing the words: %.2f ms (the rest writes the two files)\n", medianMs(choose));
    std::printf("    of which reading the list and testing each word's unit: %.2f ms\n", medianMs(scan));
    std::printf("sequential read of the list: %.2f ms\n", b);
    std::printf("ratio:                       %.2f (goal: at most 2)\n", a / b);
    return 0;
}
