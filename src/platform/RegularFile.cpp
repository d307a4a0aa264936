#include "RegularFile.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString notRegular() {
    return QStringLiteral("is not a regular file");
}

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

} // namespace

bool isRegularFile(const QString& path) {
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void forEachRegularFileName(const QString& directory, const std::function<void(QByteArrayView name)>& found) {
    if (directory.isEmpty())
        return;
    DIR* dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        bool regular = entry->d_type == DT_REG;
        // A link counts as what it leads to, as stat sees it; some file systems tell no type at all.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            regular = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (regular)
            found(QByteArrayView(entry->d_name));
    }
    ::closedir(dir);
}

QSet<QString> regularFileNames(const QString& directory) {
    QSet<QString> names;
    forEachRegularFileName(directory, [&names](QByteArrayView name) { names.insert(QString::fromLocal8Bit(name)); });
    return names;
}

bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extra, QString* error) {
    file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return fail(error, QStringLiteral("no file name"));
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // stat follows links: a dangling one fails here as a missing file does.
    if (::stat(native.constData(), &st) != 0)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return fail(error, notRegular());
    int fd;
    do {
        // O_NONBLOCK: should the path have become a FIFO meanwhile, the open returns at once instead of waiting
        // for a writer. O_NOCTTY: nor does a terminal put there become ours.
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, notRegular());
    }
    // O_NONBLOCK stays set: it changes nothing for a regular file, whose reads never wait for a writer.
    if (!file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        // A failed open leaves the descriptor to the caller.
        ::close(fd);
        return fail(error, file.errorString());
    }
    return true;
}

} // namespace platform
