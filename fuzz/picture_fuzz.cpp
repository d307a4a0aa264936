// libFuzzer target: any bytes as the media panel's picture reader takes them, as each of SVG, PNG, JPEG and a
// metafile (the first byte chooses which), drawn into a small image as the panel draws them.

#include "FuzzSupport.h"
#include "platform/Picture.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps patterns of the font families Qt looks up for made-up face names and never frees them; that is
// not ours to find. Every other leak still stops the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::makeApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    using Format = platform::Picture::Format;
    static const Format formats[] = {Format::Svg, Format::Png, Format::Jpeg, Format::Metafile};
    const Format format = formats[data[0] % 4];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const platform::Picture picture = platform::Picture::fromBytes(bytes, format);
    (void)picture.error();
    static QImage image(96, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(&painter, QRect(0, 0, 96, 80), 3.78, 3.78);
    return 0;
}
