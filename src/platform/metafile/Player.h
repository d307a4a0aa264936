#pragma once

#include "Records.h"

class QPainter;

namespace platform::metafile {

// Plays parsed records onto an active painter in the device context described by context; the painter's state
// is the same afterwards.
void play(const Metafile::Data& data, QPainter* painter, const MetafilePlayContext& context);

} // namespace platform::metafile
