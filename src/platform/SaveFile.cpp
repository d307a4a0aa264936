#include "SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace platform {

namespace {

// The fault of the step that has just failed. errno is taken at once: Qt leaves it as the failed system call set
// it, also when a write stops short without the device noting an error (a partial write), and QSaveFile itself
// relies on it after a failed open.
WriteResult failureNow(const QFileDevice& file) {
    const int code = errno;
    WriteResult result;
    result.fault = code != 0 ? writeFaultOfErrno(code) : WriteFault::Other;
    result.systemText = code != 0 ? qt_error_string(code) : file.errorString();
    return result;
}

WriteResult refused() {
    return {WriteFault::Other, QStringLiteral("refused by the test seam")};
}

WriteStepHook& stepHook() {
    static WriteStepHook hook;
    return hook;
}

bool allowed(const QString& path, SaveStep step) {
    return !stepHook() || stepHook()(path, step);
}

WriteResult write(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    if (path.isEmpty())
        return {WriteFault::Other, QStringLiteral("no file name")};
    if (options.makeFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        errno = 0;
        if (!QDir().mkpath(folder)) {
            const int code = errno;
            return {WriteFault::NoFolder, code != 0 ? qt_error_string(code) : folder};
        }
    }
    QSaveFile file(path);
    if (!allowed(path, SaveStep::Open))
        return refused();
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failureNow(file);
    if (!allowed(path, SaveStep::Write)) {
        file.cancelWriting();
        return refused();
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        const WriteResult result = failureNow(file);
        file.cancelWriting();
        return result;
    }
    if (!allowed(path, SaveStep::Replace)) {
        file.cancelWriting();
        return refused();
    }
    errno = 0;
    if (!file.commit())
        return failureNow(file);
    return {};
}

} // namespace

WriteFault writeFaultOfErrno(int code) {
    switch (code) {
    case 0:
        return WriteFault::None;
    case ENOSPC:
    case EDQUOT:
        return WriteFault::DiskFull;
    case EFBIG:
        return WriteFault::FileTooLarge;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFault::NotWritable;
    case ENOENT:
    case ENOTDIR:
        return WriteFault::NoFolder;
    default:
        return WriteFault::Other;
    }
}

void setWriteStepHook(WriteStepHook hook) {
    stepHook() = std::move(hook);
}

bool writeFileWhole(const QString& path, const QByteArray& bytes, const WriteOptions& options, WriteResult* result) {
    const WriteResult outcome = write(path, bytes, options);
    if (result)
        *result = outcome;
    return outcome.ok();
}

bool isRandomTemporarySuffix(QStringView suffix) {
    if (suffix.size() != 6)
        return false;
    bool lower = false;
    bool upper = false;
    for (const QChar c : suffix) {
        if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            upper = true;
        else
            return false;
    }
    return lower && upper;
}

QString temporaryFileBase(const QString& fileName) {
    const qsizetype dot = fileName.size() - 7;
    if (dot < 1 || fileName.at(dot) != u'.' || !isRandomTemporarySuffix(QStringView(fileName).sliced(dot + 1)))
        return QString();
    return fileName.left(dot);
}

int removeWriteLeftovers(const QString& directory, const std::function<bool(const QString& fileName)>& isLeftover) {
    if (directory.isEmpty())
        return 0;
    // File times are the system's: compared with the system clock, not with the program's clock.
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-60);
    int removed = 0;
    const QFileInfoList files =
        QDir(directory).entryInfoList({QStringLiteral("*??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!file.isFile() || file.isSymLink() || !isLeftover(file.fileName()))
            continue;
        if (file.lastModified().toUTC() < settled && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace platform
