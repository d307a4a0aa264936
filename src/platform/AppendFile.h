#pragma once

#include "SaveFile.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Appends lines (each ending in a line feed) to the file at path so that they are on the disk when it returns:
// the cheap durable write of a log that a whole-or-nothing rewrite folds in now and then. A file that is not
// there yet is made, beginning with header, and its folder synced; a file that ends in an unfinished line (an
// append cut short by a power cut) is first cut back after its last line feed. When anything fails the file is cut
// back to what it held, and result (when given) says why. Only a regular file is written.
bool appendLinesSynced(const QString& path, const QByteArray& header, const QByteArray& lines,
                       WriteResult* result = nullptr);

} // namespace platform
