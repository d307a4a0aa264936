// libFuzzer target: any bytes as the media panel's picture reader takes them, as each of SVG, PNG, JPEG and a
// metafile (the first byte chooses which), drawn into a small image as the panel draws them.

#include "DrawingSupport.h"
#include "platform/Picture.h"

#include <QPainter>

#include <cstddef>
#include <cstdint>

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
    QPainter painter(&fuzz::blankCanvas());
    picture.draw(&painter, QRect(0, 0, 96, 80), 3.78, 3.78);
    return 0;
}
