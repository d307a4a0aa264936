// The cost of one settings write that changes a value (the whole file rewritten; synced to the disk before it
// replaces the old one, or after by the platform layer's thread where the file system allows it), of one that
// changes nothing, and of one read, in a settings file of the size a learner's file reaches (80 values, a font
// block among them). For comparison, the same file written whole by each of the platform layer's ways of syncing
// it. Prints the median of each over the rounds, in microseconds, and the kind of file system.
//
// Usage: bench_profile [writes per round] [rounds]   (default 200 and 5; the file lies in $TMPDIR)

#include "platform/Profile.h"
#include "platform/SaveFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    // The file as the profile writes it, written again by each way.
    const QString path = profile.fileName();
    QFile stored(path);
    const QByteArray bytes = stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    const std::pair<platform::Durability, const char*> ways[] = {
        {platform::Durability::SyncFirst, "synced, then renamed:     "},
        {platform::Durability::SyncSoon, "renamed, synced soon:     "},
        {platform::Durability::Never, "renamed, never synced:    "},
    };
    std::vector<double> wayTimes[3];
    for (int round = 0; round < rounds; ++round) {
        for (int w = 0; w < 3; ++w) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < writes; ++i)
                failures += platform::writeFileWhole(path, bytes, {.durability = ways[w].first}) ? 0 : 1;
            wayTimes[w].push_back(timer.nsecsElapsed() / 1e3 / writes);
            platform::finishPendingSyncs();
        }
    }

    std::printf("settings file of %lld bytes in %s; its file system %s\n", static_cast<long long>(bytes.size()),
                qPrintable(QFileInfo(path).absolutePath()),
                platform::renameWritesDataFirst(QFileInfo(path).absolutePath())
                    ? "writes a renamed file's data first: the sync is left to a thread"
                    : "gives no promise for a renamed file: synced before the rename");
    std::printf("write that changes a value: %8.1f us\n", median(changing));
    std::printf("write that changes nothing: %8.1f us\n", median(unchanged));
    std::printf("read:                       %8.1f us\n", median(reading));
    std::printf("the same file written whole:\n");
    for (int w = 0; w < 3; ++w)
        std::printf("  %s%8.1f us\n", ways[w].second, median(wayTimes[w]));
    if (failures) {
        std::fprintf(stderr, "%d writes or reads failed\n", failures);
        return 1;
    }
    return 0;
}
