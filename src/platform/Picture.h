#pragma once

#include "Metafile.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace platform {

// A still picture file as the media panel shows it, told by its extension: a classic metafile (.wmf), SVG
// (.svg), PNG (.png) or JPEG (.jpg, .jpeg). Pictures come from course files and are outside input: the file is
// read only when it is a regular file of at most kMaxFileSize bytes, an image's size is checked before it is
// decoded, and an SVG file that refers to anything outside itself is refused. A picture that cannot be read
// draws nothing; error() says why.
class Picture {
public:
    enum class Format { Unknown, Metafile, Svg, Png, Jpeg };

    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
    // Larger images are refused before decoding: 4096 × 4096 pixels, and at most this many MB for the decoder.
    static constexpr int kMaxImagePixels = 4096 * 4096;
    static constexpr int kImageAllocationLimitMb = 128;

    Picture(); // nothing to draw
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);

    static Format formatOf(const QString& path);
    static Picture fromFile(const QString& path);
    // bytes as the content of a file of the given format.
    static Picture fromBytes(const QByteArray& bytes, Format format);

    bool isValid() const { return m_error.isEmpty() && m_format != Format::Unknown; }
    Format format() const { return m_format; }
    // Why the picture cannot be shown, as a clause ("it is larger than 16 MB"); empty when it can.
    QString error() const { return m_error; }
    // The decoded image of a PNG or JPEG picture.
    QImage image() const { return m_image; }

    // Draws the picture with its top left at area's top left: a metafile as Metafile::displayContext() places it
    // on a device of the given pixels per millimetre, an SVG or an image scaled to fit the area with its aspect
    // kept. The painter's state is the same afterwards.
    void draw(QPainter* painter, QRect area, double pixelsPerMmX, double pixelsPerMmY) const;

private:
    Format m_format = Format::Unknown;
    QString m_error;
    Metafile m_metafile;
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
};

} // namespace platform
