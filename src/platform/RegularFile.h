#pragma once

#include <QFile>
#include <QSet>
#include <QString>

#include <functional>

namespace platform {

// Every reader of course files and of the learner's files opens them here, never with QFile::open on a path. A
// path where a file is expected may name a FIFO (opening it waits for a writer, for ever), a device (/dev/zero
// never ends), a directory or a dangling link: each of these counts as missing. A link to a regular file is
// followed and read as that file.
//
// Opens path read-only, with the extra flags given (Text, Unbuffered), when it names a regular file. The path is
// looked at first, so that a device is never opened at all; then the opened descriptor is checked again, so that
// a path swapped for something else between the look and the open is refused too, and the open itself never
// waits. On failure file is closed and, when error is given, *error says why ("is not a regular file", or the
// system's reason). The file's name is path, as if QFile::open had opened it.
bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extra = {}, QString* error = nullptr);

// True when path names a regular file or a link to one: the test for paths that are handed on to be opened by
// someone else (the media player), who cannot take an opened file instead.
bool isRegularFile(const QString& path);

// The names of the entries of directory for which isRegularFile holds, from one listing: for a check of many paths
// in one folder, where a look at each path would cost a call into the system apiece. Empty when directory cannot
// be listed.
QSet<QString> regularFileNames(const QString& directory);

// The same names as the system gives them (bytes, not decoded), one call of found apiece: for a caller that
// compares them with bytes it has, without a text per name.
void forEachRegularFileName(const QString& directory, const std::function<void(QByteArrayView name)>& found);

} // namespace platform
