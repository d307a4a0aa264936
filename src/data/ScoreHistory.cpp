#include "ScoreHistory.h"

#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "platform/System.h"

#include <QFile>
#include <QFileInfo>

namespace {

// At most this many characters make one line of the unit-list file; a longer line is read as several.
constexpr qsizetype kUnitListLineLength = 499;

HistoryStepHook& stepHook() {
    static HistoryStepHook hook;
    return hook;
}

// False when the test hook refuses the read.
bool allowed(HistoryStep step) {
    return !stepHook() || stepHook()(step);
}

// The whole contents of path; nullopt when it is not a regular file or cannot be opened or read.
std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile file;
    if (!platform::openRegularFile(file, path))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Fails the append for want of a file it reads: result (when given) says so.
bool unreadable(const QString& path, platform::WriteResult* result) {
    if (result)
        *result = {platform::WriteFault::NotReadable, path};
    return false;
}

} // namespace

QByteArray ScoreHistory::emptyFile() {
    return QByteArray(kFileSize, '\0');
}

QList<ScoreRecord> ScoreHistory::readForReport(const QString& path) {
    return recordsForReport(readWholeFile(path).value_or(QByteArray()));
}

QList<ScoreRecord> ScoreHistory::recordsForReport(QByteArrayView bytes) {
    QList<ScoreRecord> records;
    records.reserve(kRecordCount);
    for (int k = 0; k < kRecordCount; ++k) {
        const qsizetype offset = qsizetype(k) * ScoreRecord::kSize;
        // A record cut by the end of the file keeps the bytes it has; the rest reads as zero.
        records.append(ScoreRecord::fromBytes(offset < bytes.size() ? bytes.sliced(offset) : QByteArrayView()));
    }
    return records;
}

QList<ScoreRecord> ScoreHistory::readAll(const QString& path) {
    return allRecords(readWholeFile(path).value_or(QByteArray()));
}

QList<ScoreRecord> ScoreHistory::allRecords(QByteArrayView bytes) {
    QList<ScoreRecord> records;
    for (qsizetype offset = 0; offset + ScoreRecord::kSize <= bytes.size(); offset += ScoreRecord::kSize)
        records.append(ScoreRecord::fromBytes(bytes.sliced(offset, ScoreRecord::kSize)));
    return records;
}

QString GetHistoryPath(int kind) {
    return historyFilePath(kind);
}

QString unitsTextFromFile(const QString& path) {
    QFile file;
    if (!platform::openRegularFile(file, path, QIODevice::Text))
        return QString();
    return unitsTextOfBytes(file.readAll());
}

QString unitsTextOfBytes(const QByteArray& bytes) {
    const QString all = QString::fromUtf8(bytes);
    QString units;
    qsizetype pos = 0;
    // Once the text is longer than its slot in characters it is longer in bytes too: the rest would be cut.
    while (pos < all.size() && units.size() < ScoreRecord::kUnitsWidth) {
        const qsizetype lineFeed = all.indexOf(QLatin1Char('\n'), pos);
        qsizetype length = qMin((lineFeed < 0 ? all.size() : lineFeed + 1) - pos, kUnitListLineLength);
        if (length == kUnitListLineLength && all.at(pos + length - 1).isHighSurrogate())
            --length; // never between the halves of one character
        units += QLatin1Char('\t') + GetTextField(all.mid(pos, length), 1) + QLatin1Char('\n');
        pos += length;
    }
    return fitToSlot(units, ScoreRecord::kUnitsWidth);
}

QString unitsTextFromUnitList(int kind) {
    return unitsTextFromFile(unitListFilePath(kind));
}

ScoreRecord makeScoreRecord(const QString& unitsText, int setSize, int correct, int answered, const QDateTime& at) {
    ScoreRecord r;
    // A zero character would end the text in the slot; whatever follows it is not part of the text.
    const qsizetype zero = unitsText.indexOf(QChar(0));
    r.szUnits = fitToSlot(zero < 0 ? unitsText : unitsText.left(zero), ScoreRecord::kUnitsWidth);
    const QDateTime local = at.toLocalTime();
    r.nDay = local.date().day();
    r.nMonth = local.date().month();
    r.nYear = local.date().year();
    r.nHour = local.time().hour();
    r.nMinute = local.time().minute();
    r.nSecond = local.time().second();
    r.nSetSize = setSize;
    r.nCorrect = correct;
    r.nAnswered = answered;
    return r;
}

bool AppendScore(int kind, const QString& unitsText, int setSize, int correct, int answered,
                 platform::WriteResult* result) {
    if (result)
        *result = {};
    // Only the quiz families keep a history.
    if (familyStem(kind).isEmpty()) {
        if (result)
            *result = {platform::WriteFault::Other, QStringLiteral("no quiz family")};
        return false;
    }
    const QString historyPath = GetHistoryPath(kind);
    const QString backupPath = historyBackupPath();

    // The history as it stands; a missing one counts as newly created with 30 empty records. It is not written
    // on its own: the new history below replaces the missing file in one step. Whatever else lies at the path
    // (a FIFO, a device, a directory, a link that leads nowhere) cannot be read, and nothing is appended: the new
    // history would go over it or, through the link, to wherever the link points.
    const QFileInfo existing(historyPath);
    QByteArray old;
    if (existing.exists() || existing.isSymLink()) {
        if (!allowed(HistoryStep::ReadHistory))
            return unreadable(historyPath, result);
        const std::optional<QByteArray> bytes = readWholeFile(historyPath);
        if (!bytes)
            return unreadable(historyPath, result);
        old = *bytes;
    } else {
        old = ScoreHistory::emptyFile();
    }

    // The backup holds the history before this append; the new history is built from what the backup
    // gives back, so an append never goes ahead without a good backup.
    // The learner's folder is made on the first write into it.
    if (!platform::writeFileWhole(backupPath, old, {.makeFolder = true}, result))
        return false;
    if (!allowed(HistoryStep::ReadBackup))
        return unreadable(backupPath, result);
    const std::optional<QByteArray> backup = readWholeFile(backupPath);
    if (!backup || *backup != old)
        return unreadable(backupPath, result);

    // Records 1 to n - 1 of the backup (the oldest drops out), then the new record.
    const qsizetype n = backup->size() / ScoreRecord::kSize;
    QByteArray fresh;
    if (n >= 2)
        fresh = backup->mid(ScoreRecord::kSize, (n - 1) * ScoreRecord::kSize);
    const ScoreRecord record = makeScoreRecord(unitsText, setSize, correct, answered, platform::currentDateTime());
    const std::optional<QByteArray> recordBytes = record.toBytes();
    if (!recordBytes) {
        if (result)
            *result = {platform::WriteFault::Other, QStringLiteral("the record does not fit")};
        return false;
    }
    fresh += *recordBytes;

    return platform::writeFileWhole(historyPath, fresh, {.makeFolder = true}, result);
}

bool AppendScore(const QString& unitsText, int setSize, int correct, int answered) {
    return AppendScore(settings::readInt(settings::LastWindowKind, 0), unitsText, setSize, correct, answered);
}

void setHistoryStepHook(HistoryStepHook hook) {
    stepHook() = std::move(hook);
}
