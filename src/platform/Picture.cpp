/*
 * Turns the bytes of a course picture into something a painter can draw, and records a clause of
 * explanation when it cannot. Loading runs from the path's suffix to a size-limited read, then to
 * a decoder chosen by format. Each refusal fills the error text, which makes the picture invalid,
 * and drawing checks that validity first. Drawing then relies on the member belonging to the
 * format having been filled.
 */
#include "Picture.h"

#include "RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace platform {

namespace {

// Qt's SVG renderer loads the file an <image> names from the disk (a FIFO would stop the program in its open);
// a course picture must hold everything it shows. Other references (<use>, gradients) point inside the document.
QString outsideReference(const QByteArray& bytes) {
    // The reader also reports its end after a syntax error, so broken XML cannot loop here;
    // whether it is a picture is left to the renderer.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            // name() leaves out the namespace prefix, so xlink:href is met as well as plain href.
            if (a.name() != QLatin1String("href") && !a.qualifiedName().endsWith(QLatin1String(":href")))
                continue;
            const QStringView target = a.value().trimmed();
            // "#g1" and "data:image/png;base64,..." pass, while "photo.png" is returned for the
            // error text.
            if (!target.startsWith(QLatin1Char('#')) && !target.startsWith(QLatin1String("data:")))
                return target.toString();
        }
    }
    return QString();
}

// Scales up as well as down: 400 × 200 in an area of 100 × 100 gives 100 × 50, and 10 × 10 in 100
// × 50 gives 50 × 50. An empty input gives an empty size, on which the callers draw nothing.
QSizeF fitted(QSizeF natural, QSizeF area) {
    if (natural.isEmpty() || area.isEmpty())
        return QSizeF();
    return natural.scaled(area, Qt::KeepAspectRatio);
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;
// Copies share one SVG renderer through the shared pointer.
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;

// Only what follows the last dot counts, in either case: "map.old.PNG" is a PNG. The content is
// not looked at.
Picture::Format Picture::formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wmf"))
        return Format::Metafile;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return Format::Jpeg;
    return Format::Unknown;
}

Picture Picture::fromFile(const QString& path) {
    Picture picture;
    picture.m_format = formatOf(path);
    if (picture.m_format == Format::Unknown) {
        picture.m_error = QStringLiteral("it is no picture the program shows (.wmf, .svg, .png or .jpg)");
        return picture;
    }
    QFile file;
    QString error;
    if (!openRegularFile(file, path, {}, &error)) {
        picture.m_error = QStringLiteral("it cannot be read (%1)").arg(error);
        return picture;
    }
    // Refuses an oversized file before its bytes are taken into memory.
    if (file.size() > kMaxFileSize) {
        picture.m_error = QStringLiteral("it is larger than %1 MB").arg(kMaxFileSize / (1024 * 1024));
        return picture;
    }
    // Asks for one byte beyond the limit, so that a file that grew after the size check is still
    // noticed instead of being cut off.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        picture.m_error = QStringLiteral("it is larger than %1 MB").arg(kMaxFileSize / (1024 * 1024));
        return picture;
    }
    return fromBytes(bytes, picture.m_format);
}

Picture Picture::fromBytes(const QByteArray& bytes, Format format) {
    Picture picture;
    picture.m_format = format;
    switch (format) {
    case Format::Unknown:
        picture.m_error = QStringLiteral("it is no picture the program shows (.wmf, .svg, .png or .jpg)");
        break;
    case Format::Metafile:
        picture.m_metafile = Metafile::fromBytes(bytes);
        if (!picture.m_metafile.isValid())
            picture.m_error = QStringLiteral("it is not a Windows metafile that can be read (its header is damaged)");
        break;
    case Format::Svg: {
        const QString reference = outsideReference(bytes);
        if (!reference.isEmpty()) {
            picture.m_error =
                QStringLiteral("it refers to a file outside itself (%1); embed that in the SVG file").arg(reference);
            break;
        }
        // The default size must not be empty because draw() derives the aspect ratio from it. The
        // renderer is kept only after all checks, so a valid SVG picture has a non-null m_svg.
        auto svg = std::make_shared<QSvgRenderer>();
        if (!svg->load(bytes) || !svg->isValid() || svg->defaultSize().isEmpty()) {
            picture.m_error = QStringLiteral("it is not an SVG picture that can be read");
            break;
        }
        picture.m_svg = std::move(svg);
        break;
    }
    case Format::Png:
    case Format::Jpeg: {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const char* name = format == Format::Png ? "png" : "jpeg";
        QImageReader reader(&buffer, name);
        reader.setAllocationLimit(kImageAllocationLimitMb);
        const QSize size = reader.size();
        if (!reader.canRead() || size.isEmpty()) {
            picture.m_error =
                QStringLiteral("it is not a %1 image that can be read").arg(format == Format::Png ? "PNG" : "JPEG");
            break;
        }
        // Widened to 64 bits before multiplying: 65536 × 65536 would overflow an int. 4096 × 4096
        // = 16777216 just passes; 4097 × 4096 is refused.
        if (qint64(size.width()) * size.height() > kMaxImagePixels) {
            picture.m_error = QStringLiteral("it is %1 × %2 pixels, more than the %3 million pixels shown")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(kMaxImagePixels / 1000000.0, 0, 'f', 1);
            break;
        }
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            picture.m_error = QStringLiteral("it is a damaged %1 image (%2)")
                                  .arg(format == Format::Png ? "PNG" : "JPEG", reader.errorString());
            break;
        }
        picture.m_image = image;
        break;
    }
    }
    return picture;
}

void Picture::draw(QPainter* painter, QRect area, double pixelsPerMmX, double pixelsPerMmY) const {
    if (!isValid() || !painter || !painter->isActive() || area.isEmpty())
        return;
    switch (m_format) {
    case Format::Metafile: {
        MetafilePlayContext context = m_metafile.displayContext(area.size(), pixelsPerMmX, pixelsPerMmY);
        // The context is made from the area's size alone, so its position is added here.
        context.viewportOrg = area.topLeft();
        m_metafile.play(painter, context);
        break;
    }
    case Format::Svg: {
        const QSizeF size = fitted(QSizeF(m_svg->defaultSize()), QSizeF(area.size()));
        if (!size.isEmpty())
            m_svg->render(painter, QRectF(area.topLeft(), size));
        break;
    }
    case Format::Png:
    case Format::Jpeg: {
        const QSizeF size = fitted(QSizeF(m_image.size()), QSizeF(area.size()));
        if (size.isEmpty())
            break;
        // Saved and restored because the smoothing hint would otherwise stay on the caller's
        // painter.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(area.topLeft(), size), m_image);
        painter->restore();
        break;
    }
    case Format::Unknown:
        break;
    }
}

} // namespace platform
