// Memory and open times against the size of the course. Builds a large course with `trainer-course build` (200
// units in the first course, of which the first has 1000 records and the others 5; 100 000 words of 15 and 5,
// 500 per unit, three in four with a picture name), then opens every window kind in-process, once on the demo
// course and once on the large one, each in a fresh process, and prints the median time from the window-kind
// command to the window laid out and painted, and the peak resident memory of each process. The position is the
// first record of the first unit of the first course, which is the 1000-record unit of the large course.
//
// Usage: bench_scale [rounds]   (default 5; the offscreen platform unless QT_QPA_PLATFORM says otherwise)
// Runs from the build's bin/ folder, where trainer-course and the demo course lie.

#include "InProcess.h"
#include "LargeCourse.h"
#include "core/Resource.h"

#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

constexpr int kUnits = 200;
constexpr int kLongUnitRecords = 1000;
constexpr int kOtherRecords = 5;
constexpr int kWords = 100000;

// Window kinds and their commands, in the order they are opened.
const std::pair<int, int> kKinds[] = {
    {0, res::ID_OPEN_KIND0}, {7, res::ID_OPEN_KIND7},   {1, res::ID_OPEN_KIND1},   {2, res::ID_OPEN_KIND2},
    {3, res::ID_OPEN_KIND3}, {4, res::ID_OPEN_KIND4},   {5, res::ID_OPEN_KIND5},   {6, res::ID_OPEN_KIND6},
    {9, res::ID_OPEN_KIND9}, {10, res::ID_OPEN_KIND10}, {11, res::ID_OPEN_KIND11}, {12, res::ID_OPEN_KIND12},
};

// In the child process: opens every kind rounds times on the given course and prints "kind median" lines and the
// peak resident memory.
int openEveryKind(const QString& program, const QString& course, int rounds) {
    bench::InProcessTrainer trainer(program, course);
    const auto position = [] {
        settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
        settings::writeInt(settings::UnitIndex1, 0);
        settings::writeInt(settings::RecordIndex1, 0);
    };
    for (const auto& [kind, command] : kKinds) {
        std::vector<double> times;
        for (int i = 0; i <= rounds; ++i) {
            position();
            const double ms = trainer.openMs(command);
            if (i > 0) // the first opening loads fonts and pictures
                times.push_back(ms);
        }
        std::printf("%d %.2f\n", kind, bench::median(times));
    }
    std::printf("peak %.1f\n", bench::peakResidentMiB());
    std::fflush(stdout);
    return 0;
}

// Runs the child on one course; kind → median ms, and the peak memory under -1.
std::map<int, double> measure(const QString& program, const QString& course, int rounds) {
    std::map<int, double> figures;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--open"), program, course, QString::number(rounds)});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            figures[parts[0] == "peak" ? -1 : parts[0].toInt()] = parts[1].toDouble();
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && qstrcmp(argv[1], "--open") == 0) {
        QApplication application(argc, argv);
        return openEveryKind(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             std::max(1, atoi(argv[4])));
    }
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    QTemporaryDir dir;
    if (!bench::buildCourse(dir.path(), bin + QStringLiteral("trainer-course"),
                            {kUnits, kLongUnitRecords, kOtherRecords, kWords})) {
        std::fprintf(stderr, "trainer-course could not build the large course in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const std::map<int, double> demo = measure(bin, bin + QStringLiteral("course"), rounds);
    const std::map<int, double> large =
        measure(dir.path() + QStringLiteral("/program/"), dir.path() + QStringLiteral("/course"), rounds);
    if (demo.size() != std::size(kKinds) + 1 || large.size() != std::size(kKinds) + 1) {
        std::fprintf(stderr, "a measuring process failed\n");
        return 1;
    }
    std::printf("open times (ms, median of %d) and peak resident memory: the demo course against %d units, a "
                "%d-record unit and %d words\n",
                rounds, kUnits, kLongUnitRecords, kWords);
    std::printf("%6s %10s %10s\n", "kind", "demo", "large");
    for (const auto& [kind, command] : kKinds)
        std::printf("%6d %10.1f %10.1f\n", kind, demo.at(kind), large.at(kind));
    std::printf("%6s %8.1f MB %7.1f MB\n", "peak", demo.at(-1), large.at(-1));
    return 0;
}
