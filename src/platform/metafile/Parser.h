#pragma once

#include "Records.h"

#include <QByteArray>

#include <memory>

namespace platform::metafile {

// Parses the bytes of a metafile (placeable or plain): null when its headers are not sound. Records after a
// damaged one are dropped, unknown ones skipped.
std::shared_ptr<Metafile::Data> parse(const QByteArray& bytes);

} // namespace platform::metafile
