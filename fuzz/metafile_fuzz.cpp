// libFuzzer target: parse any bytes as a metafile and play it into a small image.

#include "DrawingSupport.h"
#include "platform/Metafile.h"

#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::Metafile metafile = platform::Metafile::fromBytes(bytes);
    QPainter painter(&fuzz::blankCanvas());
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
