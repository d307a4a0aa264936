#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Why a write did not go through, as far as the system tells.
enum class WriteFault {
    None,
    DiskFull,     // no space left on the disk, or the learner's quota is used up (ENOSPC, EDQUOT)
    FileTooLarge, // the file would be larger than the system lets this program write (EFBIG)
    NotWritable,  // the folder or the file may not be written (EACCES, EPERM, EROFS)
    NoFolder,     // the folder does not exist (ENOENT, ENOTDIR), or could not be made
    NotReadable,  // a file the write builds on could not be read back
    Other,        // anything else: systemText says what
};

// The outcome of a write: no fault, or the fault with the system's own words for it.
struct WriteResult {
    WriteFault fault = WriteFault::None;
    QString systemText; // empty when the write went through
    bool ok() const { return fault == WriteFault::None; }
};

// The fault that an errno value of a failed open, write or rename stands for.
WriteFault writeFaultOfErrno(int code);

// The steps of a write that a test seam may refuse, in order.
enum class SaveStep { Open, Write, Replace };

// When the new file reaches the disk. Every way puts the new file in place by a rename, so that the file is never
// seen half written; they differ in what a power cut can leave.
enum class Durability {
    // The new file is synced to the disk before it replaces the old one: after a power cut the old file or the new
    // one is there, whole, on any file system.
    SyncFirst,
    // The new file replaces the old one at once and is synced soon after by a thread of the platform layer
    // (finishPendingSyncs() waits for it); a power cut before that finds the old file or the new one, whole. Only
    // where the file system itself writes a file renamed over another before the rename (renameWritesDataFirst());
    // elsewhere the write is SyncFirst.
    SyncSoon,
    // Never synced: the file system writes it when it will. The old file is removed just before the rename, so a
    // program killed between the two leaves no file (the new one beside it), and a power cut can leave it empty,
    // cut or missing; for files that are rebuilt before they are used, whose reader takes a damaged one as any.
    Never,
};

struct WriteOptions {
    // The file's folder, and the folders above it, are made first when they are missing.
    bool makeFolder = false;
    Durability durability = Durability::SyncFirst;
};

// For tests only: the one seam at which any whole-or-nothing write of the program can be made to fail. Asked with
// the file's path before each step of every writeFileWhole; a step it refuses fails as if the file system had
// refused it. An empty hook (the default) lets every step through.
using WriteStepHook = std::function<bool(const QString& path, SaveStep step)>;
void setWriteStepHook(WriteStepHook hook);

// Writes bytes to path whole or not at all: into a new file beside it that is renamed over it once every byte is
// written (and, as options.durability says, on disk). False, with the old file untouched, when anything fails;
// result (when given) then says why.
//
// The file is written unbuffered: with a buffer, QSaveFile (Qt 6.4) renames the temporary file even when
// flushing its last buffer fails, which would put a cut file in place.
bool writeFileWhole(const QString& path, const QByteArray& bytes, const WriteOptions& options = {},
                    WriteResult* result = nullptr);

// Waits until every file written with Durability::SyncSoon, and its folder, has been synced to the disk. The
// program calls it before it ends (endProcess); a thread of its own syncs them in the meantime, a tenth of a
// second after the first write that waits, one sync for all the writes of a file that came before it.
void finishPendingSyncs();

// True when the file system of folder writes the data of a new file renamed over an old one to the disk before
// the rename itself, so that a power cut finds the old file or the new one without a sync: ext4 and ext3 in their
// ordered or journal data mode (ext4 with auto_da_alloc, its default). xfs and btrfs only start that write, or not
// even that, and give no such promise; neither does anything else. Read once per file system from the mount table.
bool renameWritesDataFirst(const QString& folder);

// The same from a mount's file-system type and its super-block options, as /proc/self/mountinfo gives them.
bool renameWritesDataFirst(QStringView fileSystemType, QStringView superOptions);

// ---- leftovers of writes that did not end -------------------------------------------------------------------------
//
// A whole-or-nothing write (writeFileWhole, QSaveFile, QSettings, QFile::copy) names its new file from a template
// whose last six characters Qt replaces by random ASCII letters: <name>.XXXXXX beside <name>, qt_temp.XXXXXX for
// a copy. When the program is killed before the rename, that file stays.

// True when suffix can be one of those six random letters. A suffix of six letters all in one case ("backup",
// "BACKUP") is what a person writes, and Qt's random letters come out so once in 32 times: such a file is never
// taken for a leftover, and a real leftover of that kind stays.
bool isRandomTemporarySuffix(QStringView suffix);

// The <name> of <name>.XXXXXX (a random suffix as above); the empty text for any other file name.
QString temporaryFileBase(const QString& fileName);

// Removes from directory (not below it) the regular files, no symbolic links, for which isLeftover(name) holds and
// that were last written more than a minute ago: a write that is still going on (in another run of the program)
// is left alone. Returns the number of files removed.
int removeWriteLeftovers(const QString& directory, const std::function<bool(const QString& fileName)>& isLeftover);

} // namespace platform
