// The cost of one settings write that changes a value (the whole file rewritten and synced to the disk), of one
// that changes nothing, and of one read, in a settings file of the size a learner's file reaches (80 values, a
// font block among them). Prints the median of each over the rounds, in microseconds.
//
// Usage: bench_profile [writes per round] [rounds]   (default 200 and 5; the file lies in $TMPDIR)

#include "platform/Profile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int writes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir dir;
    platform::Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini")));
    platform::Profile& profile = platform::profile();
    for (int i = 0; i < 80; ++i) {
        const QByteArray entry = "Entry" + QByteArray::number(i);
        profile.writeString(i % 2 ? "Program" : "CurrentQuiz", entry.constData(),
                            QStringLiteral("/home/learner/.local/share/language-trainer/unit%1/").arg(i));
    }
    const QByteArray font(60, '\x07');
    profile.writeBlock("Font", "TextFont", font.constData(), int(font.size()));

    std::vector<double> changing, unchanged, reading;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < writes; ++i)
            failures += profile.writeInt("Program", "RecordIndex", round * writes + i) ? 0 : 1;
        changing.push_back(timer.nsecsElapsed() / 1e3 / writes);

        timer.restart();
        for (int i = 0; i < writes; ++i)
            failures += profile.writeInt("Program", "RecordIndex", round * writes + writes - 1) ? 0 : 1;
        unchanged.push_back(timer.nsecsElapsed() / 1e3 / writes);

        timer.restart();
        const int stored = round * writes + writes - 1;
        for (int i = 0; i < writes; ++i)
            failures += profile.readInt("Program", "RecordIndex", -1) == stored ? 0 : 1;
        reading.push_back(timer.nsecsElapsed() / 1e3 / writes);
    }
    std::printf("write that changes a value: %8.1f us\n", median(changing));
    std::printf("write that changes nothing: %8.1f us\n", median(unchanged));
    std::printf("read:                       %8.1f us\n", median(reading));
    if (failures) {
        std::fprintf(stderr, "%d writes or reads failed\n", failures);
        return 1;
    }
    return 0;
}
