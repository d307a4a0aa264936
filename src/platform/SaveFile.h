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

struct WriteOptions {
    // The file's folder, and the folders above it, are made first when they are missing.
    bool makeFolder = false;
};

// For tests only: the one seam at which any whole-or-nothing write of the program can be made to fail. Asked with
// the file's path before each step of every writeFileWhole; a step it refuses fails as if the file system had
// refused it. An empty hook (the default) lets every step through.
using WriteStepHook = std::function<bool(const QString& path, SaveStep step)>;
void setWriteStepHook(WriteStepHook hook);

// Writes bytes to path whole or not at all: into a new file beside it that is renamed over it once every byte is
// on disk. False, with the old file untouched, when anything fails; result (when given) then says why.
//
// The file is written unbuffered: with a buffer, QSaveFile (Qt 6.4) renames the temporary file even when
// flushing its last buffer fails, which would put a cut file in place.
bool writeFileWhole(const QString& path, const QByteArray& bytes, const WriteOptions& options = {},
                    WriteResult* result = nullptr);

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
