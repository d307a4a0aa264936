#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to path whole or not at all: into a new file beside it that is renamed over it once every byte is
// on disk. False, with the old file untouched, when anything fails.
//
// The file is written unbuffered: with a buffer, QSaveFile (Qt 6.4) renames the temporary file even when
// flushing its last buffer fails, which would put a cut file in place.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

} // namespace platform
