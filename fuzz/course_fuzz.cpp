// Feeds arbitrary bytes to the readers of the course files and to the course source parser: as a catalogue and a
// unit file read through the record-file readers, as records of every layout, as lines cut by the field rule, as
// names, and as each kind of source file, built into course files in memory.

#include "app/Settings.h"
#include "data/CourseBuilder.h"
#include "data/CourseNames.h"
#include "data/CourseSource.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* programDir = nullptr;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void readers(const QByteArray& bytes) {
    const QString program = programDir->path() + QLatin1Char('/');
    writeFile(program + QLatin1String(kFirstCatalogueName), bytes);
    // The unit file of a unit whose stem is "u", and of whatever stem the input's first catalogue record holds.
    writeFile(program + QLatin1String(kDataFolder) + QStringLiteral("u") + QLatin1String(kUnitFileExtension), bytes);
    const QString extraUnit = GetCatalogueField(0, -1).isEmpty() ? QString() : GetUnitFilePath(0);
    if (!extraUnit.isEmpty())
        writeFile(extraUnit, bytes);

    const int units = GetUnitCount();
    for (int u = 0; u < qMin(units, 2) + 1; ++u) {
        for (int k : {-2, -1, 0, 5, 12, 15, 18})
            (void)GetCatalogueField(u, k);
        (void)GetUnitFilePath(u);
        const int records = GetRecordCount(u);
        // Record 0, the record after it (read as record 0 when beyond the end), entries inside and outside 1 to 4.
        for (int r = 0; r <= qMin(records, 1); ++r) {
            for (int j : {0, 1, 4, 5}) {
                (void)ReadEntryText(u, r, j);
                (void)ReadSoundKey(u, r, j);
                (void)ReadMediaName(u, r, j);
                for (int t : {-1, 15, 17}) {
                    (void)ReadTypedText1(u, r, j, t);
                    (void)ReadTypedText2(u, r, j, t);
                }
            }
        }
    }
    for (int a : {-1, 0, 15, 18})
        (void)GetWordListPath(a, 5);
    (void)recordCountOfFile(program + QLatin1String(kFirstCatalogueName), WordRecord::kSize);
    (void)readRecordOfFile(program + QLatin1String(kFirstCatalogueName), ScoreRecord::kSize, 1);
    if (!extraUnit.isEmpty())
        QFile::remove(extraUnit); // the folder holds only the fixed files between runs
}

void records(const QByteArray& bytes) {
    (void)CatalogueRecord::fromBytes(bytes).toBytes();
    (void)UnitRecord::fromBytes(bytes).toBytes();
    const WordRecord word = WordRecord::fromBytes(bytes);
    (void)word.toBytes();
    (void)QuestionRecord::fromWord(word).toBytes();
    (void)QuestionRecord::fromBytes(bytes).toBytes();
    const ScoreRecord score = ScoreRecord::fromBytes(bytes);
    (void)score.toBytes();
    (void)fitToSlot(score.szUnits, ScoreRecord::kUnitsWidth);
    (void)readSlot(bytes, 3, 7);
    (void)readInt32(bytes, int(bytes.size()) - 2);
}

void text(const QByteArray& bytes) {
    const QString line = QString::fromUtf8(bytes);
    for (int n = 0; n <= 5; ++n)
        (void)GetTextField(line, n);
    (void)isPlainName(line);
    (void)isPlainName(line.left(4));
    (void)fitToSlot(line, 10);
}

void source(const QByteArray& bytes) {
    CourseSourceParser parser;
    parser.parseCatalogue(QStringLiteral("catalogue.tsv"), bytes);
    parser.parseUnit(QStringLiteral("units/u.tsv"), QStringLiteral("u"), bytes);
    parser.parseWords(QStringLiteral("words.tsv"), bytes);
    parser.finish();
    for (const SourceError& e : parser.errors())
        (void)e.text();
    (void)parser.source().recordings();
    QList<CourseFile> files;
    QString error;
    (void)makeCourseFiles(parser.source(), &files, &error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    programDir = new QTemporaryDir;
    QDir(programDir->path()).mkpath(QLatin1String(kDataFolder));
    platform::Profile::setFileName(programDir->filePath(QStringLiteral("trainer.ini")));
    settings::writeString(settings::ProgramDirectory, programDir->path() + QLatin1Char('/'));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0; // larger inputs only repeat what smaller ones reach
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    records(bytes);
    text(bytes);
    source(bytes);
    readers(bytes);
    return 0;
}
