// libFuzzer target: parse any bytes as a metafile and play it into a small image.

#include "FuzzSupport.h"
#include "platform/Metafile.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps patterns of the font families Qt looks up for the fuzzer's made-up face names and never frees
// them; that is not ours to find. Every other leak still stops the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::Metafile metafile = platform::Metafile::fromBytes(bytes);
    static QImage image(96, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::MetafilePlayContext context;
    if (size % 2) {
        // Half the inputs play as the panel may: into a translated painter clipped to an update region.
        painter.translate(7, 5);
        painter.setClipRect(QRect(0, 0, 60, 50));
        context.pixelsPerMmX = 5;
        context.deviceSize = QSize(640, 480);
    }
    metafile.play(&painter, context);
    metafile.play(&painter, context); // the second play uses what the first one kept
    return 0;
}
