#include "RecordFiles.h"

#include "CourseNames.h"
#include "PlainName.h"
#include "Records.h"
#include "core/Settings.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/Translations.h"

#include <QFile>
#include <QHash>

#include <memory>

namespace {

// The files a CourseFileReads scope has opened: each one's length (-1 when it could not be opened) and the records
// read from it, by record size and index.
struct OpenCourseFile {
    QFile file;
    qint64 size = -1;
    QHash<QPair<int, qint64>, QByteArray> records;
};

struct ReadScope {
    int depth = 0;
    QHash<QString, std::shared_ptr<OpenCourseFile>> files;
};

thread_local ReadScope t_scope;

// The file of the open scope, opened at its first use; null outside a scope.
OpenCourseFile* scopedFile(const QString& path) {
    if (t_scope.depth == 0)
        return nullptr;
    std::shared_ptr<OpenCourseFile>& open = t_scope.files[path];
    if (!open) {
        open = std::make_shared<OpenCourseFile>();
        if (platform::openRegularFile(open->file, path, QIODevice::Unbuffered))
            open->size = open->file.size();
    }
    return open.get();
}

// Length of the file in bytes; -1 when it cannot be opened.
qint64 fileLength(const QString& path) {
    if (path.isEmpty())
        return -1;
    if (const OpenCourseFile* open = scopedFile(path))
        return open->size;
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Unbuffered))
        return -1;
    return file.size();
}

// The width bytes at offset of record index of the file (fewer when the file ends first); empty when the file
// cannot be opened. Outside a scope one open, seek, read and close; unbuffered, since a buffered file would read
// 16 KiB to return a 10-byte name. Inside one the whole record is read once and kept.
QByteArray readRecordSpan(const QString& path, int recordSize, qint64 index, int offset, int width) {
    if (path.isEmpty() || index < 0 || offset < 0)
        return QByteArray();
    if (OpenCourseFile* open = scopedFile(path)) {
        if (open->size < 0)
            return QByteArray();
        const auto key = qMakePair(recordSize, index);
        auto it = open->records.find(key);
        if (it == open->records.end()) {
            // A seek at or beyond the end succeeds, and the read then gives nothing.
            QByteArray record;
            if (open->file.seek(index * recordSize))
                record = open->file.read(recordSize);
            it = open->records.insert(key, record);
        }
        return it->mid(offset, width);
    }
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Unbuffered) || !file.seek(index * recordSize + offset))
        return QByteArray();
    return file.read(width);
}

QString programDirectory() {
    return settings::readString(settings::ProgramDirectory);
}

// The stem of unit u as stored, whatever it holds.
QString storedStem(int u) {
    if (u < 0)
        return QString();
    const QByteArray bytes = readRecordSpan(GetCataloguePath(), CatalogueRecord::kSize, u, CatalogueRecord::kStemOffset,
                                            CatalogueRecord::kStemWidth);
    return readSlot(bytes, 0, CatalogueRecord::kStemWidth);
}

// The slot at offset and width of record r of unit u: record 0 when r is not below the record count, nothing from a
// unit without whole records.
QString readUnitSlot(int u, int r, int offset, int width) {
    if (r < 0)
        return QString();
    const QString path = unitFilePathOfStem(storedStem(u));
    if (path.isEmpty())
        return QString();
    const qint64 count = fileLength(path) / UnitRecord::kSize;
    if (count <= 0)
        return QString();
    const qint64 record = r >= count ? 0 : r;
    return readSlot(readRecordSpan(path, UnitRecord::kSize, record, offset, width), 0, width);
}

bool validEntry(int j) {
    return j >= 1 && j <= UnitRecord::kEntryCount;
}

QString plainOrEmpty(const QString& name) {
    return isPlainName(name, UnitRecord::kNameWidth) ? name : QString();
}

} // namespace

// ---- record files -------------------------------------------------------------------------------------------------

CourseFileReads::CourseFileReads() {
    ++t_scope.depth;
}

CourseFileReads::~CourseFileReads() {
    if (--t_scope.depth == 0)
        t_scope.files.clear();
}

qint64 recordCountOfFile(const QString& path, int recordSize) {
    if (recordSize <= 0)
        return 0;
    return qMax<qint64>(fileLength(path), 0) / recordSize;
}

std::optional<QByteArray> readRecordOfFile(const QString& path, int recordSize, qint64 index) {
    if (path.isEmpty() || recordSize <= 0 || index < 0)
        return std::nullopt;
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Unbuffered) || index * recordSize >= file.size() ||
        !file.seek(index * recordSize))
        return std::nullopt;
    return file.read(recordSize);
}

qint64 forEachRecordOfFile(const QString& path, int recordSize,
                           const std::function<void(qint64 index, QByteArrayView record)>& visit) {
    if (path.isEmpty() || recordSize <= 0)
        return 0;
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Unbuffered))
        return 0;
    const qint64 count = file.size() / recordSize;
    if (count == 0)
        return 0;
    // A few records per read: few calls into the system, little memory.
    const qint64 perRead = qBound(qint64(1), qint64(64 * 1024 / recordSize), count);
    QByteArray buffer(perRead * recordSize, Qt::Uninitialized);
    qint64 index = 0;
    while (index < count) {
        const qint64 wanted = qMin(perRead, count - index) * recordSize;
        const qint64 got = file.read(buffer.data(), wanted);
        if (got <= 0)
            break;
        for (qint64 offset = 0; offset + recordSize <= got; offset += recordSize)
            visit(index++, QByteArrayView(buffer.constData() + offset, recordSize));
        if (got < wanted)
            break;
    }
    return index;
}

// ---- text types ---------------------------------------------------------------------------------------------------

QString TypeCode(int type) {
    const int group = codeGroup(type);
    return group == 0 ? QString() : QString::fromLatin1(kTypeCodes[group - 1]);
}

// ---- catalogue ----------------------------------------------------------------------------------------------------

QString GetCataloguePath() {
    return programDirectory() + QLatin1String(settings::isSecondCourse() ? kSecondCatalogueName : kFirstCatalogueName);
}

int GetUnitCount() {
    return int(qMin<qint64>(recordCountOfFile(GetCataloguePath(), CatalogueRecord::kSize), INT_MAX));
}

QString GetCatalogueField(int u, int k) {
    if (k == -1) {
        const QString stem = storedStem(u);
        return isPlainName(stem, CatalogueRecord::kStemWidth) ? stem : QString();
    }
    const int slot = catalogueTitleSlot(k);
    if (slot < 0 || u < 0)
        return QString();
    const QByteArray bytes = readRecordSpan(GetCataloguePath(), CatalogueRecord::kSize, u,
                                            CatalogueRecord::titleOffset(slot), CatalogueRecord::kTitleWidth);
    return readSlot(bytes, 0, CatalogueRecord::kTitleWidth);
}

namespace {
// The first text type of the code group whose code is language; -1 when no group has that code.
int textTypeOfLanguage(const QString& language) {
    for (int type = 0; type < kTextTypeCount; ++type)
        if (TypeCode(type) == language)
            return type;
    return -1;
}
} // namespace

QString unitTitleOfRecord(QByteArrayView record) {
    constexpr int kGermanType = 5;
    const int type = textTypeOfLanguage(platform::interfaceLanguage());
    const auto title = [record](int slot) {
        return readSlot(record, CatalogueRecord::titleOffset(slot), CatalogueRecord::kTitleWidth);
    };
    const QString own = type >= 0 ? title(catalogueTitleSlot(type)) : QString();
    return own.isEmpty() ? title(catalogueTitleSlot(kGermanType)) : own;
}

QString GetUnitTitle(int u) {
    if (u < 0)
        return QString();
    return unitTitleOfRecord(readRecordSpan(GetCataloguePath(), CatalogueRecord::kSize, u, 0, CatalogueRecord::kSize));
}

// ---- unit files ---------------------------------------------------------------------------------------------------

QString GetUnitFilePath(int u) {
    return unitFilePathOfStem(storedStem(u));
}

QString unitFilePathOfStem(const QString& stem) {
    if (!isPlainName(stem, CatalogueRecord::kStemWidth))
        return QString();
    return programDirectory() + QLatin1String(kDataFolder) + stem + QLatin1String(kUnitFileExtension);
}

int GetRecordCount(int u) {
    return int(qMin<qint64>(recordCountOfFile(GetUnitFilePath(u), UnitRecord::kSize), INT_MAX));
}

QString ReadEntryText(int u, int r, int j) {
    if (!validEntry(j))
        return QString();
    return readUnitSlot(u, r, UnitRecord::entryTextOffset(j), UnitRecord::kTextWidth);
}

QString ReadTypedText1(int u, int r, int j, int type) {
    const int slot = typedTextSlot(type);
    if (!validEntry(j) || slot < 0)
        return QString();
    return readUnitSlot(u, r, UnitRecord::typedText1Offset(slot, j), UnitRecord::kTextWidth);
}

QString ReadTypedText2(int u, int r, int j, int type) {
    const int slot = typedTextSlot(type);
    if (!validEntry(j) || slot < 0)
        return QString();
    return readUnitSlot(u, r, UnitRecord::typedText2Offset(slot, j), UnitRecord::kTextWidth);
}

QString ReadSoundKey(int u, int r, int j) {
    if (!validEntry(j))
        return QString();
    return plainOrEmpty(readUnitSlot(u, r, UnitRecord::soundKeyOffset(j), UnitRecord::kNameWidth));
}

QString ReadMediaName(int u, int r, int j) {
    if (!validEntry(j))
        return QString();
    return plainOrEmpty(readUnitSlot(u, r, UnitRecord::mediaNameOffset(j), UnitRecord::kNameWidth));
}

// ---- word lists ---------------------------------------------------------------------------------------------------

QString WordListFilePath(int typeA, int typeB) {
    return programDirectory() + QLatin1String(kDataFolder) + TypeCode(typeA) + TypeCode(typeB) +
           QLatin1String(kWordListExtension);
}

QString GetWordListPath(int typeA, int typeB) {
    const QString path = WordListFilePath(typeA, typeB);
    return platform::isRegularFile(path) ? path : QString();
}

// ---- lines and waiting --------------------------------------------------------------------------------------------

QString GetTextField(const QString& line, int n) {
    if (n < 1 || line.isEmpty())
        return QString();
    qsizetype start = 0;
    for (int tabs = 0; tabs < n - 1; ++tabs) {
        while (start < line.size() && line.at(start) != QLatin1Char('\t') && line.at(start) != QLatin1Char('\n'))
            ++start;
        if (start >= line.size() || line.at(start) == QLatin1Char('\n'))
            return QString();
        ++start; // past the tab
    }
    qsizetype end = start;
    while (end < line.size() && line.at(end) != QLatin1Char('\t') && line.at(end) != QLatin1Char('\n'))
        ++end;
    return line.mid(start, end - start);
}

QString textAsField(const QString& text) {
    QString field = text;
    for (QChar& c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return field;
}

int WaitSeconds(int n) {
    platform::pauseSeconds(n);
    return 0;
}
