// Build-time tool: renders each SVG picture at its own size into a file of raw pixels of the same name
// (<name>.pix: width and height as 32-bit little-endian numbers, then the rows of premultiplied ARGB32 pixels),
// so that the program takes a picture at start-up without parsing SVG or decoding an image format.
// Usage: rasterize_pictures OUTPUT_DIR FILE.svg...
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: rasterize_pictures OUTPUT_DIR FILE.svg...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(path);
        const QSize size = renderer.defaultSize();
        if (!renderer.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "%s: not a picture\n", argv[i]);
            ++failures;
            continue;
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString target = out + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".pix");
        QByteArray bytes;
        bytes.reserve(8 + image.sizeInBytes());
        for (quint32 v : {quint32(image.width()), quint32(image.height())}) {
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xff));
        }
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = reinterpret_cast<const QRgb*>(row)[x];
                for (int i = 0; i < 4; ++i)
                    bytes.append(char((p >> (8 * i)) & 0xff)); // little-endian ARGB32: B, G, R, A
            }
        }
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(target));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
