#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// Writes bytes to path whole or not at all: into a new file beside it that is renamed over it once every byte is
// on disk. False, with the old file untouched, when anything fails.
//
// The file is written unbuffered: with a buffer, QSaveFile (Qt 6.4) renames the temporary file even when
// flushing its last buffer fails, which would put a cut file in place.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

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
