#include "AppendFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The tail read back to find the last line feed of a file that ends in an unfinished line.
constexpr off_t kTornTail = 4096;

WriteResult failure(int code) {
    return {writeFaultOfErrno(code), qt_error_string(code)};
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Where the file's complete lines end: its size when it ends in a line feed, else after its last line feed. -1
// when the file cannot be read back.
off_t endOfLastLine(int fd, off_t size) {
    if (size == 0)
        return 0;
    const off_t from = size > kTornTail ? size - kTornTail : 0;
    QByteArray tail(qsizetype(size - from), Qt::Uninitialized);
    if (::pread(fd, tail.data(), size_t(tail.size()), from) != ssize_t(tail.size()))
        return -1;
    const qsizetype lineFeed = tail.lastIndexOf('\n');
    if (lineFeed == tail.size() - 1)
        return size;
    return lineFeed < 0 ? (from == 0 ? 0 : -1) : from + lineFeed + 1;
}

WriteResult append(const QString& path, const QByteArray& header, const QByteArray& lines) {
    if (path.isEmpty())
        return {WriteFault::Other, QStringLiteral("no file name")};
    const QByteArray name = QFile::encodeName(path);
    bool made = false;
    // Not blocking: a FIFO in the file's place must not hang the program; it is refused below.
    int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        made = fd >= 0;
    }
    if (fd < 0)
        return failure(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = errno ? errno : EINVAL;
        ::close(fd);
        return failure(code);
    }
    const off_t before = st.st_size;
    const off_t kept = endOfLastLine(fd, before);
    if (kept < 0) {
        ::close(fd);
        return {WriteFault::NotReadable, QStringLiteral("the end of the file could not be read back")};
    }
    const QByteArray bytes = kept == 0 ? header + lines : lines;
    const bool cut = kept == before || ::ftruncate(fd, kept) == 0;
    if (!cut || !writeAll(fd, bytes.constData(), bytes.size()) || ::fdatasync(fd) != 0) {
        const int code = errno;
        if (::ftruncate(fd, kept) == 0)
            ::fdatasync(fd);
        ::close(fd);
        if (made)
            ::unlink(name.constData());
        return failure(code);
    }
    ::close(fd);
    if (made) {
        // The new file's name reaches the disk with its folder.
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return {};
}

} // namespace

bool appendLinesSynced(const QString& path, const QByteArray& header, const QByteArray& lines, WriteResult* result) {
    const WriteResult outcome = append(path, header, lines);
    if (result)
        *result = outcome;
    return outcome.ok();
}

} // namespace platform
