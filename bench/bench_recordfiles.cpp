// Reads every text of a 200-record unit through the record-file readers, as the course page and the practice list
// do (one open, seek, read and close of the catalogue and of the unit file per text), and compares that with one
// plain read of the whole unit file.
//
// Usage: bench_recordfiles [rounds]   (default 20)

#include "core/Settings.h"
#include "data/CourseNames.h"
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

constexpr int kRecords = 200;

// True only if every byte was accepted. The file closes on return, so buffered bytes are written
// out before a reader opens it.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every text of every record: entries, the typed texts of all eight group slots, sound keys and media names.
qint64 readAllTextsThroughTheReaders() {
    // One text type for each of the eight group slots. The types must fall into eight different
    // slots, or the character count would differ from that of the plain read, which goes through
    // the slots directly.
    static constexpr int kOneTypePerGroup[8] = {0, 5, 9, 11, 12, 14, 15, 16};
    qint64 characters = 0;
    const int records = GetRecordCount(0);
    for (int r = 0; r < records; ++r) {
        // The readers count entries from 1 but records from 0; the arrays in UnitRecord count both
        // slots and entries from 0.
        for (int j = 1; j <= 4; ++j) {
            characters += ReadEntryText(0, r, j).size();
            for (int t : kOneTypePerGroup) {
                characters += ReadTypedText1(0, r, j, t).size();
                characters += ReadTypedText2(0, r, j, t).size();
            }
            characters += ReadSoundKey(0, r, j).size();
            characters += ReadMediaName(0, r, j).size();
        }
    }
    return characters;
}

// The same texts from one read of the whole file.
qint64 readAllTextsFromOneRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    qint64 characters = 0;
    // Steps through whole records only; a shorter rest at the end would be left out.
    for (qsizetype offset = 0; offset + UnitRecord::kSize <= bytes.size(); offset += UnitRecord::kSize) {
        const UnitRecord r = UnitRecord::fromBytes(QByteArrayView(bytes).sliced(offset, UnitRecord::kSize));
        for (int j = 0; j < 4; ++j) {
            characters += r.entryText[j].size() + r.soundKey[j].size() + r.mediaName[j].size();
            for (int s = 0; s < 8; ++s)
                characters += r.typedText1[s][j].size() + r.typedText2[s][j].size();
        }
    }
    return characters;
}

// Takes a copy, so the caller's samples keep their order. There must be at least one sample; with
// an even number the upper middle one is taken, for 20 samples the eleventh.
double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // Text that is no number reads as 0 and is raised to 1, so the medians have at least one
    // sample.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    QTemporaryDir dir;
    // Must come before the first settings write, so that the program folder goes into the
    // temporary settings file.
    platform::Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini")));
    const QString program = dir.path() + QLatin1Char('/');
    settings::writeString(settings::ProgramDirectory, program);
    // QFile creates no folders, so the data folder has to be there before the files are written.
    QDir(dir.path()).mkpath(QLatin1String(kDataFolder));

    CatalogueRecord unit;
    unit.stem = QStringLiteral("bench");
    unit.titles[1] = QStringLiteral("Benchmark");
    writeFile(program + QLatin1String(kFirstCatalogueName), *unit.toBytes());
    QByteArray unitFile;
    for (int r = 0; r < kRecords; ++r) {
        UnitRecord record;
        for (int j = 0; j < 4; ++j) {
            record.entryText[j] = QStringLiteral("Frase número %1 del registro %2.").arg(j + 1).arg(r + 1);
            for (int s = 0; s < 8; ++s) {
                record.typedText1[s][j] = QStringLiteral("Translation %1.%2 in slot %3").arg(r).arg(j).arg(s);
                record.typedText2[s][j] = QStringLiteral("Gloss %1.%2 in slot %3").arg(r).arg(j).arg(s);
            }
            // Keys count from 1 like the entry text: r1s1 for the very first entry, r200s4 for the
            // last.
            record.soundKey[j] = QStringLiteral("r%1s%2").arg(r + 1).arg(j + 1);
        }
        // Only the first entry gets a media name. The other three stay empty and add no
        // characters, but reading them still costs a call each.
        record.mediaName[0] = QStringLiteral("pic%1").arg(r);
        unitFile += *record.toBytes();
    }
    // The path comes from the data layer itself, so the file lies where the readers look for it.
    const QString unitPath = GetUnitFilePath(0);
    writeFile(unitPath, unitFile);

    // Both ways must count the same characters before anything is timed, or the comparison would
    // mean nothing. These passes also leave the files in the system's cache, so the rounds do not
    // measure a first read from the disk.
    const qint64 expected = readAllTextsFromOneRead(unitPath);
    if (readAllTextsThroughTheReaders() != expected) {
        std::fprintf(stderr, "the two ways read different texts\n");
        return 1;
    }
    std::vector<double> readers;
    std::vector<double> plain;
    // Both ways run in each round, so a spell of load on the machine tends to touch both medians.
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        readAllTextsThroughTheReaders();
        readers.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        readAllTextsFromOneRead(unitPath);
        plain.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double a = medianMs(readers);
    const double b = medianMs(plain);
    // Per entry one entry text, 16 typed texts (eight types, two texts each), one sound key and
    // one media name: 200 * 4 * 19 = 15200 calls.
    const int calls = kRecords * 4 * (1 + 16 + 2);
    std::printf("unit of %d records (%lld bytes), %d texts, median of %d rounds\n", kRecords,
                static_cast<long long>(unitFile.size()), calls, rounds);
    // Milliseconds times 1000, shared among the calls: 152 ms would be 10 us per text.
    std::printf("through the readers: %.2f ms (%.2f us per text)\n", a, a * 1000 / calls);
    std::printf("one plain read:      %.2f ms\n", b);
    std::printf("ratio:               %.0f\n", a / b);
    return 0;
}
