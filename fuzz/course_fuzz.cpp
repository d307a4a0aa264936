// Arbitrary bytes as the installed course files: every record layout read from memory, the field rule and the
// plain-name rule on the bytes as a line, and the bytes as a catalogue and a unit file read through the record
// readers. Those readers take no bytes, only the program directory, and open their file at every call: the two
// files are written into a scratch folder in memory, and one catalogue reader and one unit-record reader are
// called per input, chosen by the input, as are the unit, record, entry and text type they are asked for.

#include "FuzzSupport.h"
#include "core/Settings.h"
#include "data/CourseNames.h"
#include "data/PlainName.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/Profile.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString programDir;

// The records are only read: the writers take the texts of course sources, which the source target fuzzes.
void records(QByteArrayView bytes) {
    (void)CatalogueRecord::fromBytes(bytes);
    (void)UnitRecord::fromBytes(bytes);
    const WordRecord word = WordRecord::fromBytes(bytes);
    (void)QuestionRecord::fromWord(word).toBytes();
    (void)QuestionRecord::fromBytes(bytes);
    (void)ScoreRecord::fromBytes(bytes);
    (void)readSlot(bytes, 3, 7);
    (void)readInt32(bytes, int(bytes.size()) - 2);
}

void text(const QByteArray& bytes) {
    // The field rule stops at the first line feed: one line of the input is as good as all of it.
    const QString line = QString::fromUtf8(bytes.left(256));
    for (int n = 0; n <= 5; ++n)
        (void)GetTextField(line, n);
    (void)isPlainName(line);
    (void)isPlainName(line.left(4));
    (void)fitToSlot(line, 10);
}

// A value 0 to range - 1 taken from the byte at index counted from the end (0 without such a byte), so that the
// parameters change with the input without taking the bytes the records are read from.
int pick(QByteArrayView bytes, qsizetype fromEnd, int range) {
    return fromEnd < bytes.size() ? quint8(bytes[bytes.size() - 1 - fromEnd]) % range : 0;
}

void readers(const QByteArray& bytes) {
    fuzz::writeScratchFile(programDir + QLatin1String(kFirstCatalogueName), bytes);
    // Units 0 to 3 and one beyond any catalogue; record 0, 1 and one beyond any unit; entries and text types
    // inside and outside their ranges.
    const int u = pick(bytes, 0, 5) == 4 ? 1 << 22 : pick(bytes, 0, 5);
    const int r = pick(bytes, 1, 3) == 2 ? 1 << 20 : pick(bytes, 1, 3);
    const int j = pick(bytes, 2, 6);
    const int t = pick(bytes, 3, 20) - 1;
    // The unit file of unit u, when its stem is a plain name, holds the same bytes.
    const QString unitFile = GetUnitFilePath(u);
    if (!unitFile.isEmpty())
        fuzz::writeScratchFile(unitFile, bytes);

    // Each reader opens its files anew: one catalogue reader and one unit-record reader per input.
    switch (pick(bytes, 4, 4)) {
    case 0:
        (void)GetUnitCount();
        break;
    case 1:
        (void)GetCatalogueField(u, -1);
        break;
    case 2:
        (void)GetCatalogueField(u, t);
        (void)GetUnitTitle(u);
        break;
    default:
        (void)readRecordOfFile(programDir + QLatin1String(kFirstCatalogueName), ScoreRecord::kSize, r);
        break;
    }
    switch (pick(bytes, 5, 6)) {
    case 0:
        (void)GetRecordCount(u);
        break;
    case 1:
        (void)ReadEntryText(u, r, j);
        break;
    case 2:
        (void)ReadTypedText1(u, r, j, t);
        break;
    case 3:
        (void)ReadTypedText2(u, r, j, t);
        break;
    case 4:
        (void)ReadSoundKey(u, r, j);
        break;
    default:
        (void)ReadMediaName(u, r, j);
        break;
    }
    // Through one open of each file (as a step and a page paint read), the same texts.
    const auto texts = [&] {
        return QStringList{QString::number(GetRecordCount(u)), ReadEntryText(u, r, j),
                           ReadTypedText1(u, r, j, t),         ReadSoundKey(u, r, j),
                           GetCatalogueField(u, -1),           GetCatalogueField(u, t)};
    };
    const QStringList eachOnItsOwn = texts();
    {
        CourseFileReads reads;
        if (texts() != eachOnItsOwn || texts() != eachOnItsOwn)
            std::abort();
    }
    if (!unitFile.isEmpty())
        QFile::remove(unitFile); // the data folder holds no unit file between inputs
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication(false);
    programDir = fuzz::scratchDirectory();
    QDir(programDir).mkpath(QLatin1String(kDataFolder));
    platform::Profile::setFileName(programDir + QStringLiteral("trainer.ini"));
    settings::writeString(settings::ProgramDirectory, programDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    records(bytes);
    text(bytes);
    readers(bytes);
    return 0;
}
