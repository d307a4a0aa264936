// Opens the unit list (window kind 2) of a unit of 100, 1000 and 5000 records in-process, as the learner's command
// does, and prints for each the median time from the command to the list laid out and painted, and the median
// time of reading the unit's entries alone. Every record has four entries with a text and a second text; three
// entries in four have both recordings. The goal: at most 50 ms for 1000 records.
//
// Usage: bench_unitlist [rounds]   (default 9; uses the offscreen platform unless QT_QPA_PLATFORM says otherwise)

#include "InProcess.h"
#include "core/Resource.h"
#include "course/ListeningDoc.h"
#include "data/CourseNames.h"
#include "data/Records.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A course of one unit "big" of the given number of records.
bool writeCourse(const QString& program, const QString& course, int records) {
    QDir(program).removeRecursively();
    QDir(course).removeRecursively();
    QDir().mkpath(program + QLatin1String(kDataFolder));
    QDir().mkpath(course + QStringLiteral("/big"));
    CatalogueRecord unit;
    unit.stem = QStringLiteral("big");
    for (QString& title : unit.titles)
        title = QStringLiteral("A long unit");
    if (!writeFile(program + QLatin1String(kFirstCatalogueName), *unit.toBytes()))
        return false;
    QByteArray bytes;
    bytes.reserve(qsizetype(records) * UnitRecord::kSize);
    for (int r = 0; r < records; ++r) {
        UnitRecord record;
        for (int j = 0; j < UnitRecord::kEntryCount; ++j) {
            record.entryText[j] = QStringLiteral("Frase número %1 del registro %2.").arg(j + 1).arg(r + 1);
            for (auto& slot : record.typedText2)
                slot[j] = QStringLiteral("Sentence %1 of record %2.").arg(j + 1).arg(r + 1);
            if (j == 3)
                continue;
            record.soundKey[j] = QStringLiteral("r%1e%2").arg(r + 1).arg(j + 1);
            for (const char* infix : {kRecordingInfixA, kRecordingInfixB}) {
                if (!writeFile(course + QStringLiteral("/big/") + QLatin1String(infix) + record.soundKey[j] +
                                   QLatin1String(kSoundExtension),
                               QByteArray()))
                    return false;
            }
        }
        bytes += *record.toBytes();
    }
    return writeFile(program + QLatin1String(kDataFolder) + QStringLiteral("big") + QLatin1String(kUnitFileExtension),
                     bytes);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/program/");
    const QString course = dir.path() + QStringLiteral("/course");
    bench::InProcessTrainer trainer(program, course);
    settings::writeInt(settings::UnitIndex1, 0);
    settings::writeInt(settings::RecordIndex1, 0);

    std::printf("unit list (kind 2), median of %d rounds; the goal: at most 50 ms for 1000 records\n", rounds);
    std::printf("%8s %10s %14s\n", "records", "open ms", "read ms");
    for (int records : {100, 1000, 5000}) {
        if (!writeCourse(program, course, records)) {
            std::fprintf(stderr, "could not write the course in %s\n", qPrintable(dir.path()));
            return 1;
        }
        trainer.openMs(res::ID_OPEN_KIND2); // the first opening loads fonts and pictures
        std::vector<double> open;
        std::vector<double> read;
        for (int i = 0; i < rounds; ++i) {
            open.push_back(trainer.openMs(res::ID_OPEN_KIND2));
            QElapsedTimer timer;
            timer.start();
            const qsizetype entries = readUnitEntries(0).size();
            read.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (entries != qsizetype(records) * UnitRecord::kEntryCount) {
                std::fprintf(stderr, "read %lld entries of %d records\n", static_cast<long long>(entries), records);
                return 1;
            }
        }
        std::printf("%8d %10.1f %14.1f\n", records, bench::median(open), bench::median(read));
    }
    return 0;
}
