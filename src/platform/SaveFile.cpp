#include "SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool writeFileWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
