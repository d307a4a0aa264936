#include "SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

WriteResult faultOfErrno(int code) {
    return {writeFaultOfErrno(code), qt_error_string(code)};
}

// ---- syncs after the write -----------------------------------------------------------------------------------------

// Set once the syncing thread has been torn down (when the program ends without endProcess): later writes sync
// their files themselves.
bool syncsEnded = false;

void syncNow(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return; // gone again: a later write made it or its folder anew, and syncs that one
    if (folder)
        ::fsync(fd);
    else
        ::fdatasync(fd);
    ::close(fd);
}

// The files and folders waiting for their sync, and the thread that syncs them. A file written several times
// before its turn comes is synced once; each file before the folders, so that the folder's entry never reaches
// the disk before the data it names.
class PendingSyncs {
public:
    ~PendingSyncs() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        syncsEnded = true;
    }

    void add(const QString& file, const QString& folder) {
        {
            const std::lock_guard lock(m_mutex);
            addOnce(m_files, QFile::encodeName(file).toStdString());
            addOnce(m_folders, QFile::encodeName(folder).toStdString());
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    void finish() {
        std::unique_lock lock(m_mutex);
        m_hurry = true;
        m_wake.notify_all();
        m_idle.wait(lock, [this] { return m_files.empty() && m_folders.empty() && !m_busy; });
        m_hurry = false;
    }

private:
    static void addOnce(std::vector<std::string>& list, std::string path) {
        if (std::find(list.begin(), list.end(), path) == list.end())
            list.push_back(std::move(path));
    }

    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_files.empty() || !m_folders.empty(); });
            if (m_files.empty() && m_folders.empty())
                return; // stopped, with nothing left to sync
            // The writes of a burst of steps (Page Down held) share one sync, and the steps meet no journal
            // commit of the disk's while they rename.
            m_wake.wait_for(lock, kGathering, [this] { return m_stop || m_hurry; });
            const std::vector<std::string> files = std::exchange(m_files, {});
            const std::vector<std::string> folders = std::exchange(m_folders, {});
            m_busy = true;
            lock.unlock();
            for (const std::string& file : files)
                syncNow(file, false);
            for (const std::string& folder : folders)
                syncNow(folder, true);
            lock.lock();
            m_busy = false;
            if (m_files.empty() && m_folders.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake; // work to do, or the end
    std::condition_variable m_idle; // nothing left to sync
    std::vector<std::string> m_files;
    std::vector<std::string> m_folders;
    static constexpr std::chrono::milliseconds kGathering{100};

    bool m_busy = false;
    bool m_stop = false;
    bool m_hurry = false; // finish() waits: no gathering
    std::thread m_thread; // started by the first file to sync
};

PendingSyncs& pendingSyncs() {
    static PendingSyncs syncs;
    return syncs;
}

void syncSoon(const QString& file, const QString& folder) {
    if (syncsEnded) {
        syncNow(QFile::encodeName(file).toStdString(), false);
        syncNow(QFile::encodeName(folder).toStdString(), true);
        return;
    }
    pendingSyncs().add(file, folder);
}

// ---- writes without a sync -----------------------------------------------------------------------------------------

// Six random ASCII letters, both cases among them, so that a leftover is always known as one.
QByteArray randomLetters() {
    QByteArray letters(6, 'a');
    do {
        for (char& c : letters) {
            const int n = int(QRandomGenerator::global()->bounded(52));
            c = char(n < 26 ? 'a' + n : 'A' + n - 26);
        }
    } while (!isRandomTemporarySuffix(QString::fromLatin1(letters)));
    return letters;
}

// Writes bytes into a new file <path>.XXXXXX and renames it over path, with no sync. The new file gets the old
// one's permissions, as QSaveFile gives them. With removeFirst the old file is removed before the rename: ext4
// then does not write the new file's data at the rename, which a file that is never synced does not need (a
// program killed between the two finds no file).
WriteResult writeUnsynced(const QString& path, const QByteArray& bytes, bool removeFirst) {
    const QByteArray target = QFile::encodeName(path);
    if (!allowed(path, SaveStep::Open))
        return refused();
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = target + '.' + randomLetters();
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return faultOfErrno(errno);
    }
    const auto fail = [&](const WriteResult& result) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return result;
    };
    if (replacing)
        ::fchmod(fd, old.st_mode & 07777);
    if (!allowed(path, SaveStep::Write))
        return fail(refused());
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? faultOfErrno(errno) : WriteResult{WriteFault::Other, QStringLiteral("short write")});
        done += n;
    }
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0)
        return fail(faultOfErrno(errno));
    if (!allowed(path, SaveStep::Replace))
        return fail(refused());
    if (removeFirst && replacing)
        ::unlink(target.constData());
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(faultOfErrno(errno));
    return {};
}

bool isSymLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

WriteResult write(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    if (path.isEmpty())
        return {WriteFault::Other, QStringLiteral("no file name")};
    const QString folder = QFileInfo(path).absolutePath();
    if (options.makeFolder) {
        errno = 0;
        if (!QDir().mkpath(folder)) {
            const int code = errno;
            return {WriteFault::NoFolder, code != 0 ? qt_error_string(code) : folder};
        }
    }
    // A symbolic link is left to QSaveFile, which writes the file it points to.
    if (options.durability != Durability::SyncFirst && !isSymLink(path) &&
        (options.durability == Durability::Never || renameWritesDataFirst(folder))) {
        const WriteResult result = writeUnsynced(path, bytes, options.durability == Durability::Never);
        if (result.ok() && options.durability == Durability::SyncSoon)
            syncSoon(path, folder);
        return result;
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

void finishPendingSyncs() {
    if (!syncsEnded)
        pendingSyncs().finish();
}

bool renameWritesDataFirst(QStringView fileSystemType, QStringView superOptions) {
    if (fileSystemType != u"ext4" && fileSystemType != u"ext3")
        return false;
    // data=writeback orders nothing; without auto_da_alloc, delayed allocation may write the data long after.
    for (const QStringView option : superOptions.split(u',')) {
        if (option == u"data=writeback" || option == u"noauto_da_alloc")
            return false;
    }
    return true;
}

bool renameWritesDataFirst(const QString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    static std::mutex mutex;
    static QHash<quint64, bool> known; // by device
    const std::lock_guard lock(mutex);
    const auto it = known.constFind(quint64(st.st_dev));
    if (it != known.cend())
        return *it;
    // A line of the mount table: id, parent, major:minor, root, mount point, options, optional fields, "-", type,
    // source, super-block options. Every mount of one device has the same type and super-block options.
    bool ordered = false;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QByteArray device = QByteArray::number(major(st.st_dev)) + ':' + QByteArray::number(minor(st.st_dev));
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            const qsizetype dash = fields.indexOf("-");
            if (fields.size() < 3 || fields.at(2) != device || dash < 0 || dash + 3 >= fields.size())
                continue;
            ordered = renameWritesDataFirst(QString::fromLatin1(fields.at(dash + 1)),
                                            QString::fromLatin1(fields.at(dash + 3)));
            break;
        }
    }
    known.insert(quint64(st.st_dev), ordered);
    return ordered;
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
