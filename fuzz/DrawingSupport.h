#pragma once

// What the targets that draw share: the leak they may ignore, and the small image they draw into. Include it from
// the one source file of a target only (it defines the sanitizer's suppression list).

#include "FuzzSupport.h"

#include <QImage>

// Fontconfig keeps patterns of the font families Qt looks up for the fuzzer's made-up face names and never frees
// them; that is not ours to find. Every other leak still stops the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace fuzz {

// The image every input of the process is drawn into, white again for each.
inline QImage& blankCanvas() {
    static QImage image(96, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace fuzz
