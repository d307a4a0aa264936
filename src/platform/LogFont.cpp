/*
 * Converts between the 60-byte font record, its fields and a QFont. toBytes and fromBytes use the
 * same fixed offsets, with put32 and get32 spelling out the byte order so that the result does not
 * depend on the host. toQFont resolves the sign of the height through emPerCell, while fromQFont
 * writes a negative height, so its records need no cell ratio on the way back.
 */
#include "LogFont.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

void put32(char* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = char(u & 0xff);
    p[1] = char((u >> 8) & 0xff);
    p[2] = char((u >> 16) & 0xff);
    p[3] = char((u >> 24) & 0xff);
}

std::int32_t get32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                                     (std::uint32_t(p[3]) << 24));
}

// Pixel size of a font whose character cell (ascent + descent) is one pixel, per family.
double emPerCell(const QString& family) {
    // Kept for the life of the program, so each family is measured once. The measurement at 100
    // pixels gives the ratio: ascent 90 and descent 35 make a cell of 125, hence 0.8. The fixed
    // 0.85 serves when the metrics give no height.
    static QHash<QString, double> cache;
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    QFont f(family);
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? 100.0 / cell : 0.85;
    cache.insert(family, ratio);
    return ratio;
}

} // namespace

LogFont LogFont::make(const QString& face, int height, int weight, int pitchAndFamily) {
    LogFont lf;
    lf.setFaceName(face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = std::uint8_t(pitchAndFamily);
    return lf;
}

QString LogFont::faceName() const {
    // A record from fromBytes may fill all 32 bytes without a terminator, so the search is bounded
    // and the full size is then the length.
    const void* end = std::memchr(lfFaceName, 0, kFaceSize);
    const int n = end ? int(static_cast<const char*>(end) - lfFaceName) : kFaceSize;
    return QString::fromUtf8(lfFaceName, n);
}

void LogFont::setFaceName(const QString& face) {
    std::memset(lfFaceName, 0, kFaceSize);
    QByteArray bytes = face.toUtf8();
    // One byte is held back so that the zero from memset remains as terminator.
    if (bytes.size() > kFaceSize - 1)
        bytes.truncate(kFaceSize - 1);
    std::memcpy(lfFaceName, bytes.constData(), size_t(bytes.size()));
}

QByteArray LogFont::toBytes() const {
    QByteArray out(kSize, '\0');
    char* p = out.data();
    put32(p + 0, lfHeight);
    put32(p + 4, lfWidth);
    put32(p + 8, lfEscapement);
    put32(p + 12, lfOrientation);
    put32(p + 16, lfWeight);
    p[20] = char(lfItalic);
    p[21] = char(lfUnderline);
    p[22] = char(lfStrikeOut);
    p[23] = char(lfCharSet);
    p[24] = char(lfOutPrecision);
    p[25] = char(lfClipPrecision);
    p[26] = char(lfQuality);
    p[27] = char(lfPitchAndFamily);
    std::memcpy(p + 28, lfFaceName, kFaceSize);
    return out;
}

LogFont LogFont::fromBytes(const QByteArray& bytes) {
    // Zeroed first, so fields beyond the end of a short record read as 0.
    unsigned char raw[kSize] = {};
    std::memcpy(raw, bytes.constData(), size_t(qMin<qsizetype>(bytes.size(), kSize)));
    LogFont lf;
    lf.lfHeight = get32(raw + 0);
    lf.lfWidth = get32(raw + 4);
    lf.lfEscapement = get32(raw + 8);
    lf.lfOrientation = get32(raw + 12);
    lf.lfWeight = get32(raw + 16);
    lf.lfItalic = raw[20];
    lf.lfUnderline = raw[21];
    lf.lfStrikeOut = raw[22];
    lf.lfCharSet = raw[23];
    lf.lfOutPrecision = raw[24];
    lf.lfClipPrecision = raw[25];
    lf.lfQuality = raw[26];
    lf.lfPitchAndFamily = raw[27];
    std::memcpy(lf.lfFaceName, raw + 28, kFaceSize);
    return lf;
}

QFont LogFont::toQFont(double unitScale) const {
    QFont font;
    const QString face = faceName();
    if (!face.isEmpty())
        font.setFamily(face);
    double pixels;
    if (lfHeight > 0)
        pixels = lfHeight * emPerCell(font.family());
    else if (lfHeight < 0)
        pixels = -double(lfHeight);
    else
        pixels = 16.0 * emPerCell(font.family()); // the default height of a cell
    // Height -12 at scale 1.5 gives 18 pixels. At least 1, because Qt rejects a pixel size of 0 or
    // less.
    const int size = qMax(1, int(std::lround(pixels * std::abs(unitScale))));
    font.setPixelSize(size);
    // Weight 0 leaves the QFont default.
    if (lfWeight > 0)
        font.setWeight(QFont::Weight(qBound(100, int(lfWeight), 900)));
    font.setItalic(lfItalic != 0);
    font.setUnderline(lfUnderline != 0);
    font.setStrikeOut(lfStrikeOut != 0);
    // The natural width is taken as half the height: height 20 gives 10, so width 15 stretches to
    // 150 percent. The height test keeps the division from being by zero.
    if (lfWidth > 0 && lfHeight != 0) {
        // A width other than the natural one stretches the font.
        const double natural = std::abs(double(lfHeight)) * 0.5;
        font.setStretch(qBound(1, int(std::lround(100.0 * lfWidth / natural)), 4000));
    }
    return font;
}

LogFont LogFont::fromQFont(const QFont& font) {
    LogFont lf;
    lf.setFaceName(font.family());
    // pixelSize is -1 for a font set in points; then 96 pixels per inch are assumed, so 12 points
    // become 16.
    const int px = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    lf.lfHeight = -px;
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 2;
    return lf;
}

} // namespace platform
