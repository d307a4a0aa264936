#include "Metafile.h"

#include "LogFont.h"
#include "RegularFile.h"
#include "System.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QStaticText>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <queue>
#include <vector>

namespace platform {

using namespace wmf;

namespace {

inline quint16 u16(const uchar* p) {
    return quint16(p[0] | (p[1] << 8));
}
inline qint16 s16(const uchar* p) {
    return qint16(u16(p));
}
inline quint32 u32(const uchar* p) {
    return quint32(u16(p)) | (quint32(u16(p + 2)) << 16);
}
inline qint32 s32(const uchar* p) {
    return qint32(u32(p));
}

// Limits for what outside input may make us allocate or draw.
constexpr qint64 kMaxBitmapPixels = 16 * 1024 * 1024; // one bitmap
constexpr qint64 kPixelBudget = 16 * 1024 * 1024;     // all bitmaps of one metafile together
constexpr int kMaxBitmapSide = 65535;
constexpr int kMaxSaveDepth = 1024;
constexpr int kMaxClipRects = 1000;
constexpr double kCoordLimit = double(1 << 24); // device coordinates handed to the painter
constexpr double kMaxPenWidth = 100000.0;
constexpr int kMaxTextPixels = 4096; // larger fonts are not drawn
constexpr double kExtentLimit = 2147483647.0;

// The records kept for playing, in a compact form: an operation and the index of its arguments in one array.
enum Op : quint8 {
    OpSaveDC,
    OpRestoreDC,
    OpSetMapMode,
    OpSetWindowOrg,
    OpSetWindowExt,
    OpSetViewportOrg,
    OpSetViewportExt,
    OpOffsetWindowOrg,
    OpOffsetViewportOrg,
    OpScaleWindowExt,
    OpScaleViewportExt,
    OpSelectObject,
    OpSetTextColor,
    OpSetBkColor,
    OpSetBkMode,
    OpSetPolyFillMode,
    OpSetROP2,
    OpSetTextAlign,
    OpSetTextCharExtra,
    OpMoveTo,
    OpLineTo,
    OpPolyline,
    OpPolygon,
    OpPolyPolygon,
    OpRectangle,
    OpRoundRect,
    OpEllipse,
    OpArc,
    OpPie,
    OpChord,
    OpSetPixel,
    OpText,
    OpPatBlt,
    OpBitmap,
    OpIntersectClipRect,
    OpExcludeClipRect,
    OpOffsetClipRgn,
};

struct Record {
    Op op;
    quint32 arg;
};

struct GdiObject {
    enum Kind : quint8 { Placeholder, Pen, Brush, Font };
    Kind kind = Placeholder;
    bool selected = false; // some record selects it: it must outlive its slot
    quint16 style = 0;     // pen style with its end-cap and join bits; brush style
    quint16 hatch = 0;
    qint32 width = 0; // pen width in logical units
    QRgb colour = 0xff000000;
    qint32 ref = -1; // font: index into fonts; brush: index into brushes
};

// Arguments of OpBitmap.
enum BitmapArg {
    BmImage,
    BmRop,
    BmDeviceSized, // 1: the destination size is in device pixels (SetDIBitsToDevice)
    BmXDest,
    BmYDest,
    BmWDest,
    BmHDest,
    BmXSrc, // source rectangle in the image's top-down pixel coordinates; negative extents mirror
    BmYSrc,
    BmWSrc,
    BmHSrc,
    BmCount
};

// Arguments of OpText.
// The advances (TxDxCount of them, one per byte of the text) follow the fixed arguments.
enum TextArg { TxX, TxY, TxOptions, TxLeft, TxTop, TxRight, TxBottom, TxString, TxDxCount, TxCount };

QRgb colorRef(const uchar* p) {
    // A palette index (flag byte 1) cannot be resolved without the palette: drawn black.
    if (p[3] == 1)
        return qRgb(0, 0, 0);
    return qRgb(p[0], p[1], p[2]);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const uchar* s, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        quint32 cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Windows-1252; the five unassigned bytes keep their Latin-1 meaning.
QString fromWindows1252(const uchar* s, qsizetype n) {
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out(n, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = s[i];
        d[i] = QChar(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
    }
    return out;
}

// Text bytes as our course files write them (UTF-8), or as the original platform's pictures do (Windows-1252).
QString decodeText(const uchar* s, qsizetype n, bool* utf8) {
    *utf8 = isValidUtf8(s, n);
    if (*utf8)
        return QString::fromUtf8(reinterpret_cast<const char*>(s), n);
    return fromWindows1252(s, n);
}

// ---- device-independent bitmaps ---------------------------------------------------------------------------------

struct MaskChannel {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;
    void set(quint32 m) {
        mask = m;
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        const int bits = std::min(32 - shift, std::countr_one(m >> shift));
        max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    }
    int value(quint32 v) const {
        if (mask == 0 || max == 0)
            return 0;
        const quint64 x = ((v & mask) >> shift) & max;
        return int(x * 255 / max);
    }
};

// Runs of BI_RLE8 / BI_RLE4 into one index per pixel, rows bottom-up as stored. Every write is clipped to the
// bitmap, every read to the data; each step consumes input, so the loop ends.
void decodeRle(const uchar* s, qsizetype n, bool four, int width, int rows, uchar* out) {
    qsizetype i = 0;
    int x = 0, y = 0;
    auto put = [&](int index) {
        if (x < width && y < rows)
            out[qsizetype(y) * width + x] = uchar(index);
        ++x;
    };
    while (i + 1 < n && y < rows) {
        const int count = s[i];
        const int value = s[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && x < width; ++k)
                put(four ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 1 >= n)
                break;
            x += s[i];
            y += s[i + 1];
            i += 2;
        } else { // absolute run of value pixels, padded to a word
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            if (bytes > n - i)
                break;
            for (int k = 0; k < value; ++k) {
                const uchar b = s[i + (four ? k / 2 : k)];
                if (x < width)
                    put(four ? ((k & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            i += (bytes + 1) & ~qsizetype(1);
        }
    }
}

struct Dib {
    QImage image; // top-down, RGB32; for a band, only the rows given
    int fullHeight = 0;
    bool topDown = false;
};

// A packed DIB (header, colour table, bits) of n bytes. bandRows >= 0: the bits hold only that many scan lines.
bool decodeDib(const uchar* p, qsizetype n, int colorUsage, int bandRows, qint64* budget, Dib* out) {
    if (n < 12)
        return false;
    const quint32 headerSize = u32(p);
    qint64 width, height;
    int bitCount;
    quint32 compression = 0;
    qint64 colours = 0;
    int entrySize;
    qsizetype offset;
    if (headerSize == 12) { // BITMAPCOREHEADER
        width = u16(p + 4);
        height = u16(p + 6);
        bitCount = u16(p + 10);
        entrySize = 3;
        offset = 12;
    } else if (headerSize >= 40 && qsizetype(headerSize) <= n) {
        width = s32(p + 4);
        height = s32(p + 8);
        bitCount = u16(p + 14);
        compression = u32(p + 16);
        colours = u32(p + 32);
        entrySize = colorUsage == DIB_PAL_COLORS ? 2 : 4;
        offset = headerSize;
    } else {
        return false;
    }
    const bool topDown = height < 0;
    const qint64 absHeight = topDown ? -height : height;
    if (width <= 0 || absHeight <= 0 || width > kMaxBitmapSide || absHeight > kMaxBitmapSide)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    const bool rle8 = compression == 1, rle4 = compression == 2, fields = compression == 3;
    if (compression > 3 || (rle8 && bitCount != 8) || (rle4 && bitCount != 4) ||
        (fields && bitCount != 16 && bitCount != 32) || ((rle8 || rle4) && topDown))
        return false;
    const qint64 rows = bandRows >= 0 ? std::min<qint64>(bandRows, absHeight) : absHeight;
    if (rows <= 0 || width * rows > kMaxBitmapPixels || width * rows > *budget)
        return false;

    MaskChannel red, green, blue;
    if (fields) {
        const qsizetype at = headerSize == 40 ? offset : 40;
        if (at + 12 > n)
            return false;
        red.set(u32(p + at));
        green.set(u32(p + at + 4));
        blue.set(u32(p + at + 8));
        if (headerSize == 40)
            offset += 12;
    } else if (bitCount == 16) {
        red.set(0x7C00);
        green.set(0x03E0);
        blue.set(0x001F);
    }

    if (colours == 0 && bitCount <= 8)
        colours = qint64(1) << bitCount;
    if (colours > (n - offset) / entrySize)
        return false;
    QRgb palette[256];
    const int paletteSize = bitCount <= 8 ? (1 << bitCount) : 0;
    for (int k = 0; k < paletteSize; ++k) {
        if (k >= colours) {
            palette[k] = qRgb(0, 0, 0);
            continue;
        }
        const uchar* e = p + offset + qsizetype(k) * entrySize;
        if (entrySize == 2) {
            // Indexes into a palette that the player does not keep: a grey ramp stands in for it.
            const int index = std::min<int>(u16(e), paletteSize - 1);
            const int grey = paletteSize > 1 ? index * 255 / (paletteSize - 1) : 0;
            palette[k] = qRgb(grey, grey, grey);
        } else {
            palette[k] = qRgb(e[2], e[1], e[0]);
        }
    }
    offset += qsizetype(colours) * entrySize;
    const uchar* bits = p + offset;
    const qsizetype available = n - offset;

    QByteArray indices;
    qint64 stride = ((width * bitCount + 31) / 32) * 4;
    if (rle8 || rle4) {
        indices = QByteArray(qsizetype(width * rows), '\0');
        decodeRle(bits, available, rle4, int(width), int(rows), reinterpret_cast<uchar*>(indices.data()));
        stride = width;
    } else if (stride * rows > available) {
        return false;
    }

    QImage image(int(width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (qint64 r = 0; r < rows; ++r) {
        const int y = int(topDown ? r : rows - 1 - r);
        QRgb* d = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (rle8 || rle4) {
            const uchar* s = reinterpret_cast<const uchar*>(indices.constData()) + r * width;
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x] & (paletteSize - 1)];
            continue;
        }
        const uchar* s = bits + r * stride;
        switch (bitCount) {
        case 1:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[(s[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[(x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)];
            break;
        case 8:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x]];
            break;
        case 16:
            for (qint64 x = 0; x < width; ++x) {
                const quint32 v = u16(s + 2 * x);
                d[x] = qRgb(red.value(v), green.value(v), blue.value(v));
            }
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x)
                d[x] = qRgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]);
            break;
        case 32:
            if (fields) {
                for (qint64 x = 0; x < width; ++x) {
                    const quint32 v = u32(s + 4 * x);
                    d[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                }
            } else {
                for (qint64 x = 0; x < width; ++x)
                    d[x] = qRgb(s[4 * x + 2], s[4 * x + 1], s[4 * x]);
            }
            break;
        }
    }
    *budget -= width * rows;
    out->image = image;
    out->fullHeight = int(absHeight);
    out->topDown = topDown;
    return true;
}

// A pattern repeated to at least 64 × 64 pixels: Qt fills with large tiles much faster than with small ones.
QImage patternTile(const QImage& pattern) {
    const int w = pattern.width(), h = pattern.height();
    if (w >= 64 && h >= 64)
        return pattern;
    const int tw = (63 / w + 1) * w, th = (63 / h + 1) * h;
    QImage tile(tw, th, QImage::Format_RGB32);
    if (tile.isNull())
        return pattern;
    for (int y = 0; y < th; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(pattern.constScanLine(y % h));
        QRgb* d = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tw; ++x)
            d[x] = s[x % w];
    }
    return tile;
}

// The canonical function of a record: the low byte names it; the high byte (a size hint) is not trusted.
quint16 canonicalFunction(quint16 function) {
    static const auto table = [] {
        std::array<quint16, 256> t{};
        t.fill(0xFFFF);
        const quint16 all[] = {
            META_EOF,
            META_REALIZEPALETTE,
            META_SETPALENTRIES,
            META_SETBKMODE,
            META_SETMAPMODE,
            META_SETROP2,
            META_SETRELABS,
            META_SETPOLYFILLMODE,
            META_SETSTRETCHBLTMODE,
            META_SETTEXTCHAREXTRA,
            META_RESTOREDC,
            META_RESIZEPALETTE,
            META_DIBCREATEPATTERNBRUSH,
            META_SETLAYOUT,
            META_SETBKCOLOR,
            META_SETTEXTCOLOR,
            META_OFFSETVIEWPORTORG,
            META_LINETO,
            META_MOVETO,
            META_OFFSETCLIPRGN,
            META_FILLREGION,
            META_SETMAPPERFLAGS,
            META_SELECTPALETTE,
            META_POLYGON,
            META_POLYLINE,
            META_SETTEXTJUSTIFICATION,
            META_SETWINDOWORG,
            META_SETWINDOWEXT,
            META_SETVIEWPORTORG,
            META_SETVIEWPORTEXT,
            META_OFFSETWINDOWORG,
            META_SCALEWINDOWEXT,
            META_SCALEVIEWPORTEXT,
            META_EXCLUDECLIPRECT,
            META_INTERSECTCLIPRECT,
            META_ELLIPSE,
            META_FLOODFILL,
            META_FRAMEREGION,
            META_ANIMATEPALETTE,
            META_TEXTOUT,
            META_POLYPOLYGON,
            META_EXTFLOODFILL,
            META_RECTANGLE,
            META_SETPIXEL,
            META_ROUNDRECT,
            META_PATBLT,
            META_SAVEDC,
            META_PIE,
            META_STRETCHBLT,
            META_ESCAPE,
            META_INVERTREGION,
            META_PAINTREGION,
            META_SELECTCLIPREGION,
            META_SELECTOBJECT,
            META_SETTEXTALIGN,
            META_ARC,
            META_CHORD,
            META_BITBLT,
            META_EXTTEXTOUT,
            META_SETDIBTODEV,
            META_DIBBITBLT,
            META_DIBSTRETCHBLT,
            META_STRETCHDIB,
            META_DELETEOBJECT,
            META_CREATEPALETTE,
            META_CREATEPATTERNBRUSH,
            META_CREATEPENINDIRECT,
            META_CREATEFONTINDIRECT,
            META_CREATEBRUSHINDIRECT,
            META_CREATEREGION,
        };
        for (quint16 f : all)
            t[f & 0xFF] = f;
        return t;
    }();
    return table[function & 0xFF];
}

} // namespace

// ---- parsed metafile --------------------------------------------------------------------------------------------

struct Metafile::Data {
    bool placeable = false;
    QRect bounds;
    int unitsPerInch = 0;
    int recordCount = 0;
    int objectTableSize = 0;
    int maxPoints = 0;
    std::vector<Record> records;
    std::vector<qint32> args;
    std::vector<GdiObject> objects;
    std::vector<LogFont> fonts;
    std::vector<QBrush> brushes;
    std::vector<QString> texts;
    std::vector<QImage> images;

    // Text laid out for drawing, kept from one play to the next while the same font and size draw it.
    struct TextLayout {
        qint32 fontKey = -2;
        int pixels = 0;
        double width = 0;
        QStaticText text;
    };
    mutable std::vector<TextLayout> layouts; // one per text
};

namespace {

class Parser {
public:
    Parser(Metafile::Data* d, int tableSize)
        : m_d(d)
        , m_slots(std::max(tableSize, 0), -1) {}

    void record(quint16 function, const uchar* p, quint32 words);

private:
    qint16 w(int i) const { return s16(m_p + 2 * i); }
    quint16 uw(int i) const { return u16(m_p + 2 * i); }

    void add(Op op, std::initializer_list<qint32> values) {
        m_d->records.push_back({op, quint32(m_d->args.size())});
        m_d->args.insert(m_d->args.end(), values);
    }
    void addOp(Op op) { m_d->records.push_back({op, quint32(m_d->args.size())}); }
    void addObject(GdiObject object);
    void deleteObject(int slot);
    void selectObject(int slot);
    void points(Op op);
    void polyPolygon();
    void text(bool extended);
    void bitmap(quint16 function);
    void patBlt(qint32 x, qint32 y, qint32 w, qint32 h, quint32 rop) { add(OpPatBlt, {x, y, w, h, qint32(rop)}); }
    void createPen();
    void createBrush();
    void createFont();
    void createPatternBrush();

    Metafile::Data* m_d;
    std::vector<qint32> m_slots; // object table: index into objects, or -1
    // The free slots: those freed by deletions, lowest first, and every slot from m_nUnused on, which no object has
    // taken yet (a table of 65 535 slots costs nothing until it fills).
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_free;
    int m_nUnused = 0;
    qint64 m_budget = kPixelBudget;
    const uchar* m_p = nullptr;
    quint32 m_words = 0;
};

void Parser::addObject(GdiObject object) {
    // An object takes the lowest free slot of the table; with none free it is not created. Freed slots all lie
    // below the unused ones.
    int slot;
    if (!m_free.empty()) {
        slot = m_free.top();
        m_free.pop();
    } else if (m_nUnused < int(m_slots.size())) {
        slot = m_nUnused++;
    } else {
        return;
    }
    m_slots[slot] = qint32(m_d->objects.size());
    m_d->objects.push_back(object);
}

void Parser::deleteObject(int slot) {
    if (slot < 0 || slot >= int(m_slots.size()) || m_slots[slot] < 0)
        return;
    const qint32 index = m_slots[slot];
    m_slots[slot] = -1;
    m_free.push(slot);
    // A deleted object that nothing selected is dropped, so that creating and deleting in a loop stays small.
    GdiObject& o = m_d->objects[index];
    if (o.selected || index != qint32(m_d->objects.size()) - 1)
        return;
    if (o.kind == GdiObject::Font && o.ref == qint32(m_d->fonts.size()) - 1)
        m_d->fonts.pop_back();
    if (o.kind == GdiObject::Brush && o.ref == qint32(m_d->brushes.size()) - 1)
        m_d->brushes.pop_back();
    m_d->objects.pop_back();
}

void Parser::selectObject(int slot) {
    if (slot < 0 || slot >= int(m_slots.size()) || m_slots[slot] < 0)
        return;
    const qint32 index = m_slots[slot];
    GdiObject& o = m_d->objects[index];
    if (o.kind == GdiObject::Placeholder)
        return;
    o.selected = true;
    add(OpSelectObject, {index});
}

void Parser::createPen() {
    GdiObject o;
    if (m_words >= 5) {
        o.kind = GdiObject::Pen;
        o.style = uw(0);
        o.width = w(1);
        o.colour = colorRef(m_p + 6);
    }
    addObject(o);
}

void Parser::createBrush() {
    GdiObject o;
    if (m_words >= 4) {
        o.kind = GdiObject::Brush;
        o.style = uw(0);
        o.colour = colorRef(m_p + 2);
        o.hatch = uw(3);
        QBrush brush;
        switch (o.style) {
        case BS_NULL:
            brush = QBrush(Qt::NoBrush);
            break;
        case BS_HATCHED: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            brush = QBrush(QColor(o.colour), o.hatch <= HS_DIAGCROSS ? hatches[o.hatch] : Qt::SolidPattern);
            break;
        }
        default: // solid; a pattern style without its bitmap is drawn solid
            brush = QBrush(QColor(o.colour));
            break;
        }
        o.ref = qint32(m_d->brushes.size());
        m_d->brushes.push_back(brush);
    }
    addObject(o);
}

void Parser::createPatternBrush() {
    GdiObject o;
    if (m_words > 2) {
        Dib dib;
        const int usage = uw(0) == BS_PATTERN ? int(DIB_RGB_COLORS) : int(uw(1));
        if (decodeDib(m_p + 4, qsizetype(m_words - 2) * 2, usage, -1, &m_budget, &dib)) {
            o.kind = GdiObject::Brush;
            o.style = BS_DIBPATTERN;
            o.ref = qint32(m_d->brushes.size());
            m_d->brushes.push_back(QBrush(patternTile(dib.image)));
        }
    }
    addObject(o);
}

void Parser::createFont() {
    GdiObject o;
    if (m_words >= 9) {
        LogFont lf;
        lf.lfHeight = w(0);
        lf.lfWidth = w(1);
        lf.lfEscapement = w(2);
        lf.lfOrientation = w(3);
        lf.lfWeight = w(4);
        const uchar* b = m_p + 10;
        lf.lfItalic = b[0];
        lf.lfUnderline = b[1];
        lf.lfStrikeOut = b[2];
        lf.lfCharSet = b[3];
        lf.lfOutPrecision = b[4];
        lf.lfClipPrecision = b[5];
        lf.lfQuality = b[6];
        lf.lfPitchAndFamily = b[7];
        const uchar* face = m_p + 18;
        qsizetype n = std::min<qsizetype>(LogFont::kFaceSize, qsizetype(m_words - 9) * 2);
        if (const void* end = std::memchr(face, 0, size_t(n)))
            n = static_cast<const uchar*>(end) - face;
        bool utf8;
        lf.setFaceName(decodeText(face, n, &utf8));
        o.kind = GdiObject::Font;
        o.ref = qint32(m_d->fonts.size());
        m_d->fonts.push_back(lf);
    }
    addObject(o);
}

void Parser::points(Op op) {
    // The count is capped by what the record holds.
    if (m_words < 1 || w(0) <= 0)
        return;
    const int n = std::min<int>(w(0), int((m_words - 1) / 2));
    if (n <= 0)
        return;
    m_d->records.push_back({op, quint32(m_d->args.size())});
    m_d->args.push_back(n);
    for (int i = 0; i < n; ++i) {
        m_d->args.push_back(w(1 + 2 * i));
        m_d->args.push_back(w(2 + 2 * i));
    }
    m_d->maxPoints = std::max(m_d->maxPoints, n);
}

void Parser::polyPolygon() {
    if (m_words < 1)
        return;
    const quint32 polygons = std::min<quint32>(uw(0), m_words - 1);
    quint32 pointWords = m_words - 1 - polygons;
    QVarLengthArray<int, 16> counts;
    int total = 0;
    for (quint32 i = 0; i < polygons; ++i) {
        const int c = std::min<quint32>(uw(1 + i), pointWords / 2);
        pointWords -= quint32(c) * 2;
        counts.append(c);
        total += c;
    }
    if (total == 0)
        return;
    m_d->records.push_back({OpPolyPolygon, quint32(m_d->args.size())});
    m_d->args.push_back(qint32(polygons));
    for (int c : counts)
        m_d->args.push_back(c);
    const int first = int(1 + polygons);
    for (int i = 0; i < total; ++i) {
        m_d->args.push_back(w(first + 2 * i));
        m_d->args.push_back(w(first + 2 * i + 1));
    }
    m_d->maxPoints = std::max(m_d->maxPoints, total + int(polygons));
}

void Parser::text(bool extended) {
    qint32 x, y, options = 0, l = 0, t = 0, r = 0, b = 0;
    qsizetype count, at;
    quint32 pos;
    if (!extended) {
        if (m_words < 1 || w(0) <= 0)
            return;
        count = w(0);
        const quint32 stringWords = quint32(count + 1) / 2;
        if (1 + stringWords + 2 > m_words) // the position follows the string
            return;
        y = w(1 + stringWords);
        x = w(2 + stringWords);
        at = 2;
        pos = m_words;
    } else {
        if (m_words < 4)
            return;
        y = w(0);
        x = w(1);
        count = std::max<qsizetype>(w(2), 0);
        options = uw(3);
        pos = 4;
        if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
            if (m_words >= 8) {
                l = w(4);
                t = w(5);
                r = w(6);
                b = w(7);
                pos = 8;
            } else {
                options &= ~(ETO_OPAQUE | ETO_CLIPPED);
            }
        }
        count = std::min<qsizetype>(count, qsizetype(m_words - pos) * 2);
        at = qsizetype(pos) * 2;
        pos += quint32(count + 1) / 2;
    }
    qint32 textIndex = -1;
    if (count > 0 && !(options & ETO_GLYPH_INDEX)) {
        bool utf8;
        textIndex = qint32(m_d->texts.size());
        m_d->texts.push_back(decodeText(m_p + at, count, &utf8));
    }
    if (textIndex < 0 && !(options & ETO_OPAQUE))
        return;
    // The optional spacing array: one advance per byte (or an advance and a rise with ETO_PDY).
    const qint32 stride = (options & ETO_PDY) ? 2 : 1;
    qint32 dxCount = 0;
    if (extended && textIndex >= 0 && pos <= m_words && qsizetype(m_words - pos) >= count * stride)
        dxCount = qint32(count);
    m_d->records.push_back({OpText, quint32(m_d->args.size())});
    m_d->args.insert(m_d->args.end(), {x, y, options, l, t, r, b, textIndex, dxCount});
    for (qint32 i = 0; i < dxCount; ++i) // the advances only; rises are not drawn
        m_d->args.push_back(w(int(pos) + i * stride));
}

void Parser::bitmap(quint16 function) {
    // Layouts (words after the raster operation unless said): see the record cases below. A record of the size
    // that has no bitmap paints the destination with the brush, as PatBlt does.
    const quint32 rop = m_words >= 2 ? u32(m_p) : 0;
    qint32 a[BmCount] = {};
    int colorUsage = DIB_RGB_COLORS;
    int dibAt = 0, bandRows = -1, startScan = 0;
    bool fromBottom = false;
    switch (function) {
    case META_DIBBITBLT:
    case META_BITBLT:
        if (m_words == 9) { // no bitmap: rop, ySrc, xSrc, reserved, height, width, yDest, xDest
            patBlt(w(8), w(7), w(6), w(5), rop);
            return;
        }
        if (function == META_BITBLT || m_words < 8)
            return;
        a[BmYSrc] = w(2);
        a[BmXSrc] = w(3);
        a[BmHDest] = a[BmHSrc] = w(4);
        a[BmWDest] = a[BmWSrc] = w(5);
        a[BmYDest] = w(6);
        a[BmXDest] = w(7);
        dibAt = 8;
        break;
    case META_DIBSTRETCHBLT:
    case META_STRETCHBLT:
        if (m_words == 11) { // no bitmap: rop, srcH, srcW, ySrc, xSrc, reserved, destH, destW, yDest, xDest
            patBlt(w(10), w(9), w(8), w(7), rop);
            return;
        }
        if (function == META_STRETCHBLT || m_words < 10)
            return;
        a[BmHSrc] = w(2);
        a[BmWSrc] = w(3);
        a[BmYSrc] = w(4);
        a[BmXSrc] = w(5);
        a[BmHDest] = w(6);
        a[BmWDest] = w(7);
        a[BmYDest] = w(8);
        a[BmXDest] = w(9);
        dibAt = 10;
        break;
    case META_STRETCHDIB:
        if (m_words < 11)
            return;
        colorUsage = uw(2);
        a[BmHSrc] = w(3);
        a[BmWSrc] = w(4);
        a[BmYSrc] = w(5);
        a[BmXSrc] = w(6);
        a[BmHDest] = w(7);
        a[BmWDest] = w(8);
        a[BmYDest] = w(9);
        a[BmXDest] = w(10);
        dibAt = 11;
        fromBottom = true;
        break;
    case META_SETDIBTODEV: // colorUsage, scanCount, startScan, yDib, xDib, height, width, yDest, xDest
        if (m_words < 9)
            return;
        colorUsage = uw(0);
        bandRows = uw(1);
        startScan = uw(2);
        a[BmYSrc] = w(3);
        a[BmXSrc] = w(4);
        a[BmHDest] = a[BmHSrc] = w(5);
        a[BmWDest] = a[BmWSrc] = w(6);
        a[BmYDest] = w(7);
        a[BmXDest] = w(8);
        a[BmDeviceSized] = 1;
        dibAt = 9;
        fromBottom = true;
        break;
    default:
        return;
    }
    if (quint32(dibAt) >= m_words)
        return;
    Dib dib;
    if (!decodeDib(m_p + 2 * dibAt, qsizetype(m_words - dibAt) * 2, colorUsage, bandRows, &m_budget, &dib))
        return;
    // Source rectangles of StretchDIBits and SetDIBitsToDevice count rows from the bottom of a bottom-up DIB;
    // those of the blits count from the top of the source bitmap.
    if (fromBottom && !dib.topDown)
        a[BmYSrc] = dib.fullHeight - a[BmYSrc] - a[BmHSrc];
    if (bandRows >= 0) {
        // Only the band's rows are decoded: shift the source to the band's own rows.
        const int bandTop = dib.topDown ? startScan : dib.fullHeight - startScan - dib.image.height();
        a[BmYSrc] -= bandTop;
    }
    a[BmImage] = qint32(m_d->images.size());
    a[BmRop] = qint32(rop ? rop : SRCCOPY);
    m_d->images.push_back(dib.image);
    m_d->records.push_back({OpBitmap, quint32(m_d->args.size())});
    m_d->args.insert(m_d->args.end(), a, a + BmCount);
}

void Parser::record(quint16 function, const uchar* p, quint32 words) {
    m_p = p;
    m_words = words;
    switch (function) {
    case META_SAVEDC:
        addOp(OpSaveDC);
        break;
    case META_RESTOREDC:
        if (words >= 1)
            add(OpRestoreDC, {w(0)});
        break;
    case META_SETMAPMODE:
        if (words >= 1)
            add(OpSetMapMode, {uw(0)});
        break;
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_MOVETO:
    case META_LINETO:
    case META_OFFSETCLIPRGN:
        if (words >= 2) { // y, x
            Op op = OpSetWindowOrg;
            switch (function) {
            case META_SETWINDOWEXT:
                op = OpSetWindowExt;
                break;
            case META_SETVIEWPORTORG:
                op = OpSetViewportOrg;
                break;
            case META_SETVIEWPORTEXT:
                op = OpSetViewportExt;
                break;
            case META_OFFSETWINDOWORG:
                op = OpOffsetWindowOrg;
                break;
            case META_OFFSETVIEWPORTORG:
                op = OpOffsetViewportOrg;
                break;
            case META_MOVETO:
                op = OpMoveTo;
                break;
            case META_LINETO:
                op = OpLineTo;
                break;
            case META_OFFSETCLIPRGN:
                op = OpOffsetClipRgn;
                break;
            default:
                break;
            }
            add(op, {w(1), w(0)});
        }
        break;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT:
        if (words >= 4) // yDenom, yNum, xDenom, xNum
            add(function == META_SCALEWINDOWEXT ? OpScaleWindowExt : OpScaleViewportExt, {w(3), w(2), w(1), w(0)});
        break;
    case META_SETTEXTCOLOR:
    case META_SETBKCOLOR:
        if (words >= 2)
            add(function == META_SETTEXTCOLOR ? OpSetTextColor : OpSetBkColor, {qint32(colorRef(p))});
        break;
    case META_SETBKMODE:
        if (words >= 1)
            add(OpSetBkMode, {uw(0)});
        break;
    case META_SETPOLYFILLMODE:
        if (words >= 1)
            add(OpSetPolyFillMode, {uw(0)});
        break;
    case META_SETROP2:
        if (words >= 1)
            add(OpSetROP2, {uw(0)});
        break;
    case META_SETTEXTALIGN:
        if (words >= 1)
            add(OpSetTextAlign, {uw(0)});
        break;
    case META_SETTEXTCHAREXTRA:
        if (words >= 1)
            add(OpSetTextCharExtra, {w(0)});
        break;
    case META_SELECTOBJECT:
        if (words >= 1)
            selectObject(uw(0));
        break;
    case META_DELETEOBJECT:
        if (words >= 1)
            deleteObject(uw(0));
        break;
    case META_CREATEPENINDIRECT:
        createPen();
        break;
    case META_CREATEBRUSHINDIRECT:
        createBrush();
        break;
    case META_CREATEFONTINDIRECT:
        createFont();
        break;
    case META_DIBCREATEPATTERNBRUSH:
        createPatternBrush();
        break;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEREGION:
        addObject(GdiObject()); // not drawn with, but it takes its slot
        break;
    case META_POLYLINE:
        points(OpPolyline);
        break;
    case META_POLYGON:
        points(OpPolygon);
        break;
    case META_POLYPOLYGON:
        polyPolygon();
        break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT:
    case META_EXCLUDECLIPRECT:
        if (words >= 4) { // bottom, right, top, left
            const Op op = function == META_RECTANGLE           ? OpRectangle
                          : function == META_ELLIPSE           ? OpEllipse
                          : function == META_INTERSECTCLIPRECT ? OpIntersectClipRect
                                                               : OpExcludeClipRect;
            add(op, {w(3), w(2), w(1), w(0)});
        }
        break;
    case META_ROUNDRECT:
        if (words >= 6) // height, width, bottom, right, top, left
            add(OpRoundRect, {w(5), w(4), w(3), w(2), w(1), w(0)});
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD:
        if (words >= 8) { // yEnd, xEnd, yStart, xStart, bottom, right, top, left
            const Op op = function == META_ARC ? OpArc : function == META_PIE ? OpPie : OpChord;
            add(op, {w(7), w(6), w(5), w(4), w(3), w(2), w(1), w(0)});
        }
        break;
    case META_SETPIXEL:
        if (words >= 4) // colour, y, x
            add(OpSetPixel, {w(3), w(2), qint32(colorRef(p))});
        break;
    case META_TEXTOUT:
        text(false);
        break;
    case META_EXTTEXTOUT:
        text(true);
        break;
    case META_PATBLT:
        if (words >= 6) // rop, height, width, y, x
            patBlt(w(5), w(4), w(3), w(2), u32(p));
        break;
    case META_DIBBITBLT:
    case META_BITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
        bitmap(function);
        break;
    default:
        // Palettes, regions, flood fills, escapes and the modes that do not change our drawing are skipped.
        break;
    }
}

} // namespace

// ---- playing ----------------------------------------------------------------------------------------------------

namespace {

struct Mapping {
    int mode = MM_TEXT;
    double wox = 0, woy = 0, vox = 0, voy = 0;
    double wex = 1, wey = 1, vex = 1, vey = 1;
    // The extents of a fixed mode, figured for a device of 1 × 1 pixel until the real size is needed.
    bool nominal = false;
    // device = logical · s + t
    double sx = 1, sy = 1, tx = 0, ty = 0;

    void update() {
        sx = vex / wex;
        sy = vey / wey;
        tx = vox - wox * sx;
        ty = voy - woy * sy;
    }
};

struct DcState {
    Mapping map;
    qint32 pen = -1; // index into objects; -1: the stock object
    qint32 brush = -1;
    qint32 font = -1;
    QRgb textColour = qRgb(0, 0, 0);
    QRgb bkColour = qRgb(255, 255, 255);
    int bkMode = OPAQUE;
    int fillMode = ALTERNATE;
    int rop2 = R2_COPYPEN;
    int align = TA_LEFT | TA_TOP;
    int charExtra = 0;
    double cpx = 0, cpy = 0;
    bool clipped = false;
    QRegion clip; // device pixels
};

inline bool finiteWithin(double v) {
    return std::isfinite(v) && std::abs(v) <= kExtentLimit;
}

// Normalised angle in (0, 360].
inline double sweep(double a) {
    a = std::fmod(a, 360.0);
    if (a <= 0)
        a += 360.0;
    return a;
}

// Integer device rectangle spanned by two device points: [x1, x2) × [y1, y2).
inline QRect spanRect(QPointF a, QPointF b) {
    const int x1 = int(std::min(a.x(), b.x())), x2 = int(std::max(a.x(), b.x()));
    const int y1 = int(std::min(a.y(), b.y())), y2 = int(std::max(a.y(), b.y()));
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

class Player {
public:
    Player(const Metafile::Data& d, QPainter* painter, const MetafilePlayContext& context)
        : m_d(d)
        , m_p(painter)
        , m_context(context) {}
    void run();

private:
    enum class Held { Unknown, None, Pen, Text, Brush, PenColour };

    // mapping
    void setMapMode(int mode);
    void realizeExtents();
    void fixIsotropic();
    void changeExtents(const qint32* a, Op op);
    void mappingChanged() {
        m_s.map.update();
        m_penDirty = m_fontDirty = true;
    }
    QPointF map(double x, double y) const {
        return {std::clamp(x * m_s.map.sx + m_s.map.tx, -kCoordLimit, kCoordLimit),
                std::clamp(y * m_s.map.sy + m_s.map.ty, -kCoordLimit, kCoordLimit)};
    }
    QPointF mapRounded(double x, double y) const {
        const QPointF d = map(x, y);
        return {std::round(d.x()), std::round(d.y())};
    }
    // Device rectangle [x1, x2) × [y1, y2) of a logical one given by two corners.
    QRect deviceRect(double l, double t, double r, double b) const {
        return spanRect(mapRounded(l, t), mapRounded(r, b));
    }
    bool visible(const QRectF& r, double margin) const {
        return r.right() + margin >= m_cull.left() && r.left() - margin <= m_cull.right() &&
               r.bottom() + margin >= m_cull.top() && r.top() - margin <= m_cull.bottom();
    }

    // objects, modes and what the painter holds
    void realizePen();
    void realizeBrush();
    void applyFont();
    void holdPen(Held what);
    void holdBrush(Held what);
    void applyBackground(bool forText);
    void setComposition(QPainter::CompositionMode mode) {
        if (mode != m_composition || !m_compositionKnown) {
            m_composition = mode;
            m_compositionKnown = true;
            m_p->setCompositionMode(mode);
        }
    }
    // Raster operation, pen and brush for a shape; false when nothing is to be drawn.
    bool prepareShape(bool fill);
    void fillWithBrush(const QRect& r);
    void blitTiles(const QRect& r, const QImage& tile);
    // Fills a shape with the brush: draw() draws it with the painter holding the brush and no pen. Qt fills with
    // textures slowly but blits them fast: a hatch or pattern is blitted in tiles, clipped to shape().
    template <class Draw, class Shape> void fillBrush(Draw draw, Shape shape) {
        if (m_brushNull)
            return;
        holdPen(Held::None);
        if (m_brushTexture.isNull() || !m_raster) {
            holdBrush(Held::Brush);
            draw();
            return;
        }
        const QPainterPath path = shape();
        m_p->save();
        m_p->setClipPath(path, Qt::IntersectClip);
        blitTiles(path.controlPointRect().toAlignedRect().intersected(m_deviceBounds), m_brushTexture);
        m_p->restore(); // the painter holds what it held before
    }
    // The brush fills the whole shape at once, covering what is under it.
    bool brushOpaque() const {
        return !m_brushNull && (!m_brushHatched || m_s.bkMode == OPAQUE) &&
               (m_brush.style() != Qt::SolidPattern || m_brush.color().alpha() == 255);
    }
    void applyClip();
    QRegion currentClip() const { return m_s.clipped ? m_s.clip : QRegion(m_deviceBounds); }
    void invalidatePainterState() {
        m_heldPen = m_heldBrush = Held::Unknown;
        m_bkDirty = true;
        m_bkModeSet = -1;
        m_fontDirty = true;
        m_compositionKnown = false;
    }
    // The outer rectangle a pen of the current width covers around [x1, x2) × [y1, y2), and its inside.
    void penFrame(const QRect& r, QRect* outer, QRect* inner) const;

    // drawing
    void lineTo(const qint32* a);
    void polyline(const qint32* a);
    void polygon(const qint32* a);
    void polyPolygon(const qint32* a);
    void rectangle(const qint32* a);
    void roundRect(const qint32* a);
    void ellipse(const qint32* a);
    void arc(const qint32* a, Op op);
    void text(const qint32* a);
    void patBlt(const qint32* a);
    void bitmap(const qint32* a);
    void fillWithRop(const QRect& device, quint32 rop);

    const Metafile::Data& m_d;
    QPainter* m_p;
    const MetafilePlayContext& m_context;
    DcState m_s;
    QVarLengthArray<DcState, 8> m_stack;
    std::vector<QPointF> m_points;
    QTransform m_base;
    bool m_hasBaseClip = false;
    QRegion m_baseClip;
    QRectF m_cull;
    QRect m_deviceBounds;
    QSizeF m_deviceSize;

    // The realized pen and brush of the state.
    bool m_penDirty = true, m_brushDirty = true, m_fontDirty = true, m_bkDirty = true;
    QPen m_pen;
    QColor m_penColour;
    QBrush m_penBrush; // the pen's colour as a brush, for outlines drawn as fills
    bool m_penNull = false, m_penSolid = true, m_penInsideFrame = false;
    int m_penWidth = 1; // device pixels
    QBrush m_brush;
    bool m_brushNull = false;
    bool m_brushHatched = false;
    QImage m_brushTexture; // a hatch's or pattern's tile
    bool m_raster = true;  // Qt's raster engine draws (an image, a window): raster operations and blits work
    // What the painter holds now.
    Held m_heldPen = Held::Unknown, m_heldBrush = Held::Unknown;
    QRgb m_heldTextColour = 0;
    int m_bkModeSet = -1;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    bool m_compositionKnown = true;
    QFont m_font;
    qint32 m_fontKey = -2; // font object the painter's font was made for
    int m_fontPixels = 0;
    double m_ascent = 0, m_descent = 0;
    int m_escapement = 0;
    bool m_fontTooLarge = false;
};

void Player::realizeExtents() {
    if (!m_s.map.nominal)
        return;
    if (m_deviceSize.isEmpty()) {
        if (!m_context.deviceSize.isEmpty()) {
            m_deviceSize = QSizeF(m_context.deviceSize);
        } else {
            const ScreenInfo screen = screenInfo();
            m_deviceSize = QSizeF(std::max(screen.width, 1), std::max(screen.height, 1));
        }
    }
    m_s.map.wex *= m_deviceSize.width();
    m_s.map.vex *= m_deviceSize.width();
    m_s.map.wey *= m_deviceSize.height();
    m_s.map.vey *= m_deviceSize.height();
    m_s.map.nominal = false;
}

void Player::setMapMode(int mode) {
    // Logical units per millimetre of the fixed modes; window extent = device size in those units, viewport
    // extent = device size in pixels, y upward.
    double unitsPerMm;
    switch (mode) {
    case MM_TEXT:
        m_s.map.mode = mode;
        m_s.map.wex = m_s.map.wey = m_s.map.vex = m_s.map.vey = 1;
        m_s.map.nominal = false;
        mappingChanged();
        return;
    case MM_LOMETRIC:
    case MM_ISOTROPIC: // starts from the metric extents
        unitsPerMm = 10;
        break;
    case MM_HIMETRIC:
        unitsPerMm = 100;
        break;
    case MM_LOENGLISH:
        unitsPerMm = 100 / 25.4;
        break;
    case MM_HIENGLISH:
        unitsPerMm = 1000 / 25.4;
        break;
    case MM_TWIPS:
        unitsPerMm = 1440 / 25.4;
        break;
    case MM_ANISOTROPIC: // keeps the extents it finds
        m_s.map.mode = mode;
        return;
    default:
        return;
    }
    const double ppmX = m_context.pixelsPerMmX > 0 ? m_context.pixelsPerMmX : 3.8;
    const double ppmY = m_context.pixelsPerMmY > 0 ? m_context.pixelsPerMmY : 3.8;
    m_s.map.mode = mode;
    m_s.map.wex = unitsPerMm / ppmX;
    m_s.map.wey = unitsPerMm / ppmY;
    m_s.map.vex = 1;
    m_s.map.vey = -1;
    m_s.map.nominal = true;
    mappingChanged();
}

void Player::fixIsotropic() {
    // One logical unit is as long in x as in y: the larger viewport extent shrinks, its sign kept.
    const double ppmX = m_context.pixelsPerMmX > 0 ? m_context.pixelsPerMmX : 3.8;
    const double ppmY = m_context.pixelsPerMmY > 0 ? m_context.pixelsPerMmY : 3.8;
    const double xdim = std::abs(m_s.map.vex / (ppmX * m_s.map.wex));
    const double ydim = std::abs(m_s.map.vey / (ppmY * m_s.map.wey));
    if (xdim == 0 || ydim == 0)
        return;
    if (xdim > ydim) {
        const double v = std::round(m_s.map.vex * ydim / xdim);
        if (v != 0)
            m_s.map.vex = v;
    } else if (ydim > xdim) {
        const double v = std::round(m_s.map.vey * xdim / ydim);
        if (v != 0)
            m_s.map.vey = v;
    }
}

void Player::changeExtents(const qint32* a, Op op) {
    // Extents change only in the two scalable modes, and never to zero.
    if (m_s.map.mode != MM_ISOTROPIC && m_s.map.mode != MM_ANISOTROPIC)
        return;
    realizeExtents();
    const bool window = op == OpSetWindowExt || op == OpScaleWindowExt;
    double cx, cy;
    if (op == OpSetWindowExt || op == OpSetViewportExt) {
        cx = a[0];
        cy = a[1];
    } else {
        if (a[1] == 0 || a[3] == 0)
            return;
        cx = std::trunc((window ? m_s.map.wex : m_s.map.vex) * a[0] / a[1]);
        cy = std::trunc((window ? m_s.map.wey : m_s.map.vey) * a[2] / a[3]);
    }
    if (cx == 0 || cy == 0 || !finiteWithin(cx) || !finiteWithin(cy))
        return;
    if (window) {
        m_s.map.wex = cx;
        m_s.map.wey = cy;
    } else {
        m_s.map.vex = cx;
        m_s.map.vey = cy;
    }
    if (m_s.map.mode == MM_ISOTROPIC)
        fixIsotropic();
    mappingChanged();
}

void Player::applyClip() {
    QRegion clip;
    if (m_s.clipped)
        clip = m_hasBaseClip ? m_baseClip.intersected(m_s.clip) : m_s.clip;
    else if (m_hasBaseClip)
        clip = m_baseClip;
    else {
        m_p->setClipping(false);
        return;
    }
    if (clip.rectCount() == 1)
        m_p->setClipRect(clip.boundingRect());
    else
        m_p->setClipRegion(clip);
}

void Player::applyBackground(bool forText) {
    // Gaps of styled pens are filled with the background colour in opaque mode; hatches and text backgrounds
    // are filled by the drawing itself.
    const int mode = !forText && m_s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode;
    if (m_bkDirty) {
        m_p->setBackground(QColor(m_s.bkColour));
        m_bkDirty = false;
    }
    if (mode != m_bkModeSet) {
        m_p->setBackgroundMode(Qt::BGMode(mode));
        m_bkModeSet = mode;
    }
}

void Player::realizePen() {
    m_penDirty = false;
    if (m_heldPen == Held::Pen)
        m_heldPen = Held::Unknown;
    int style = PS_SOLID, width = 0;
    QRgb colour = qRgb(0, 0, 0);
    if (m_s.pen >= 0) {
        const GdiObject& o = m_d.objects[m_s.pen];
        style = o.style;
        width = o.width;
        colour = o.colour;
    }
    if (m_s.rop2 == R2_BLACK)
        colour = qRgb(0, 0, 0);
    else if (m_s.rop2 == R2_WHITE)
        colour = qRgb(255, 255, 255);
    const int kind = style & 0x0F;
    m_penInsideFrame = kind == PS_INSIDEFRAME;
    m_penNull = kind == PS_NULL;
    if (m_penNull) {
        m_penWidth = 0;
        return;
    }
    // The width is in logical units along x; 0 is one pixel whatever the mapping.
    const double w = width == 0 ? 1.0 : std::clamp(std::round(std::abs(width * m_s.map.sx)), 1.0, kMaxPenWidth);
    m_penWidth = int(w);
    m_penColour = QColor(colour);
    m_penBrush = QBrush(m_penColour);
    m_pen = QPen(m_penBrush, w);
    m_penSolid = true;
    if (w <= 1) {
        // A one-pixel line leaves out its last point, as LineTo does. Width 0 is Qt's fast cosmetic pen.
        m_pen.setWidth(0);
        m_pen.setCapStyle(Qt::FlatCap);
        m_pen.setJoinStyle(Qt::MiterJoin);
        m_penSolid = kind < PS_DASH || kind > PS_DASHDOTDOT;
        switch (kind) {
        case PS_DASH:
            m_pen.setDashPattern({18, 6});
            break;
        case PS_DOT:
            m_pen.setDashPattern({3, 3});
            break;
        case PS_DASHDOT:
            m_pen.setDashPattern({9, 6, 3, 6});
            break;
        case PS_DASHDOTDOT:
            m_pen.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
        }
    } else if (w <= 3 && (style & 0xFF00) == 0) {
        // Round ends and joins of a pen this thin differ from square ones by less than a pixel; square ones are
        // much cheaper to draw.
        m_pen.setCapStyle(Qt::SquareCap);
        m_pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Wide pens are solid; end caps and joins as the style's high bits say (round by default).
        const int cap = style & 0x0F00, join = style & 0xF000;
        m_pen.setCapStyle(cap == 0x0100 ? Qt::SquareCap : cap == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
        m_pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    }
}

// An 8 × 8 hatch repeated over a 64 × 64 tile (Qt fills large tiles much faster than small ones), anchored at the
// device origin as the original platform's hatches are: ink where the hatch runs, ground (the background colour,
// or nothing) elsewhere.
QImage hatchTile(int hatch, QRgb ink, QRgb ground, bool opaque) {
    QImage tile(64, 64, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < 64; ++x) {
            const int i = x & 7, j = y & 7;
            bool on;
            switch (hatch) {
            case HS_HORIZONTAL:
                on = j == 4;
                break;
            case HS_VERTICAL:
                on = i == 4;
                break;
            case HS_FDIAGONAL:
                on = i == j;
                break;
            case HS_BDIAGONAL:
                on = i == 7 - j;
                break;
            case HS_CROSS:
                on = i == 4 || j == 4;
                break;
            default: // HS_DIAGCROSS
                on = i == j || i == 7 - j;
                break;
            }
            row[x] = on ? ink : ground;
        }
    }
    return tile;
}

void Player::realizeBrush() {
    m_brushDirty = false;
    if (m_heldBrush == Held::Brush)
        m_heldBrush = Held::Unknown;
    m_brushTexture = QImage();
    const GdiObject* o = m_s.brush >= 0 ? &m_d.objects[m_s.brush] : nullptr;
    const bool hatched = o && o->style == BS_HATCHED && o->hatch <= HS_DIAGCROSS;
    m_brushHatched = hatched;
    if (!o)
        m_brush = QBrush(QColor(Qt::white)); // the stock brush
    else
        m_brush = m_d.brushes[o->ref];
    m_brushNull = m_brush.style() == Qt::NoBrush;
    if (m_brushNull)
        return;
    if (m_s.rop2 == R2_BLACK || m_s.rop2 == R2_WHITE) {
        m_brush = QBrush(QColor(m_s.rop2 == R2_BLACK ? Qt::black : Qt::white));
        m_brushHatched = false;
        return;
    }
    if (hatched) {
        const bool opaque = m_s.bkMode == OPAQUE;
        m_brushTexture = hatchTile(o->hatch, o->colour | 0xff000000, opaque ? m_s.bkColour | 0xff000000 : 0, opaque);
        m_brush = QBrush(m_brushTexture);
        return;
    }
    if (m_brush.style() == Qt::TexturePattern)
        m_brushTexture = m_brush.textureImage();
}

void Player::holdPen(Held what) {
    if (what == Held::Pen && m_penDirty)
        realizePen();
    if (what == Held::Text && m_heldPen == Held::Text && m_heldTextColour == m_s.textColour)
        return;
    if (what == m_heldPen && what != Held::Text)
        return;
    if (what == Held::Pen)
        m_p->setPen(m_penNull ? QPen(Qt::NoPen) : m_pen);
    else if (what == Held::Text)
        m_p->setPen(QColor(m_s.textColour));
    else
        m_p->setPen(Qt::NoPen);
    m_heldPen = what;
    m_heldTextColour = m_s.textColour;
}

void Player::holdBrush(Held what) {
    if (what == Held::Brush && m_brushDirty)
        realizeBrush();
    if (what == m_heldBrush)
        return;
    if (what == Held::Brush)
        m_p->setBrush(m_brush);
    else if (what == Held::PenColour)
        m_p->setBrush(m_penBrush);
    else
        m_p->setBrush(Qt::NoBrush);
    m_heldBrush = what;
}

void Player::applyFont() {
    if (!m_fontDirty)
        return;
    m_fontDirty = false;
    const qint32 key = m_s.font;
    int pixels;
    const LogFont* lf = nullptr;
    static const LogFont stock = LogFont::make(QString(), 16, 700); // a character cell of 16 device pixels
    double scale = 1.0;
    if (key < 0) {
        lf = &stock;
    } else {
        lf = &m_d.fonts[m_d.objects[key].ref];
        scale = std::abs(m_s.map.sy);
        if (std::abs(double(lf->lfHeight)) * scale > kMaxTextPixels) {
            m_fontTooLarge = true;
            return;
        }
    }
    QFont font = lf->toQFont(scale);
    pixels = font.pixelSize();
    m_fontTooLarge = pixels > kMaxTextPixels;
    if (key == m_fontKey && pixels == m_fontPixels)
        return; // the painter has it already
    m_font = font;
    m_fontKey = key;
    m_fontPixels = pixels;
    m_escapement = key < 0 ? 0 : lf->lfEscapement;
    const QFontMetricsF fm(m_font);
    m_ascent = fm.ascent();
    m_descent = fm.descent();
    m_p->setFont(m_font);
}

bool Player::prepareShape(bool fill) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (m_s.rop2) {
    case R2_NOP:
        return false;
    case R2_NOT:
        mode = QPainter::RasterOp_NotDestination;
        break;
    case R2_XORPEN:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case R2_NOTXORPEN:
        mode = QPainter::RasterOp_NotSourceXorDestination;
        break;
    case R2_MASKPEN:
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case R2_MERGEPEN:
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case R2_NOTCOPYPEN:
        mode = QPainter::RasterOp_NotSource;
        break;
    case R2_MASKNOTPEN:
        mode = QPainter::RasterOp_NotSourceAndDestination;
        break;
    case R2_MERGENOTPEN:
        mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    case R2_MASKPENNOT:
        mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case R2_MERGEPENNOT:
        mode = QPainter::RasterOp_SourceOrNotDestination;
        break;
    case R2_NOTMASKPEN:
        mode = QPainter::RasterOp_NotSourceOrNotDestination;
        break;
    case R2_NOTMERGEPEN:
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    default: // R2_COPYPEN; R2_BLACK and R2_WHITE draw with that colour
        break;
    }
    setComposition(mode);
    if (m_penDirty)
        realizePen();
    if (fill && m_brushDirty)
        realizeBrush();
    applyBackground(false);
    return !(m_penNull && (!fill || m_brushNull));
}

void Player::blitTiles(const QRect& r, const QImage& tile) {
    // The tiles stay anchored at the device origin, so that neighbouring fills join up.
    if (r.isEmpty())
        return;
    const int w = tile.width(), h = tile.height();
    const int x0 = int(std::floor(double(r.left()) / w)) * w, y0 = int(std::floor(double(r.top()) / h)) * h;
    for (int y = y0; y <= r.bottom(); y += h) {
        for (int x = x0; x <= r.right(); x += w) {
            const QRect cell = QRect(x, y, w, h).intersected(r);
            m_p->drawImage(cell.topLeft(), tile, cell.translated(-x, -y));
        }
    }
}

void Player::fillWithBrush(const QRect& r) {
    if (m_brushNull || r.isEmpty())
        return;
    if (!m_brushTexture.isNull() && m_raster)
        blitTiles(r.intersected(m_deviceBounds), m_brushTexture); // Qt fills rectangles with textures slowly
    else
        m_p->fillRect(r, m_brush);
}

void Player::penFrame(const QRect& r, QRect* outer, QRect* inner) const {
    const int w = m_penWidth;
    if (m_penInsideFrame || w <= 1) {
        *outer = r;
    } else {
        // The pen is centred on the outline, which runs through the first and last pixels of the rectangle.
        const int lo = (w - 1) / 2, hi = w - 1 - lo;
        *outer = r.adjusted(-lo, -lo, hi, hi);
    }
    *inner = outer->adjusted(w, w, -w, -w);
}

void Player::lineTo(const qint32* a) {
    const QPointF from = mapRounded(m_s.cpx, m_s.cpy), to = mapRounded(a[0], a[1]);
    m_s.cpx = a[0];
    m_s.cpy = a[1];
    if (!prepareShape(false))
        return;
    const QRectF box(QPointF(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPointF(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    if (!visible(box, m_penWidth))
        return;
    const bool straight = from.x() == to.x() || from.y() == to.y();
    if (straight && m_penSolid && m_penWidth <= 3 && m_pen.capStyle() != Qt::RoundCap && from != to) {
        // Upright and level lines are bands of pixels: a thin pen leaves out the last point, a wider one's
        // square ends reach half its width past both points.
        QRect band;
        if (m_penWidth <= 1) {
            const QPoint f = from.toPoint(), t = to.toPoint();
            if (f.y() == t.y())
                band =
                    t.x() > f.x() ? QRect(f.x(), f.y(), t.x() - f.x(), 1) : QRect(t.x() + 1, f.y(), f.x() - t.x(), 1);
            else
                band =
                    t.y() > f.y() ? QRect(f.x(), f.y(), 1, t.y() - f.y()) : QRect(f.x(), t.y() + 1, 1, f.y() - t.y());
        } else {
            const int lo = (m_penWidth - 1) / 2, hi = m_penWidth - 1 - lo;
            const int ext = m_pen.capStyle() == Qt::SquareCap ? 1 : 0;
            QRect r = spanRect(from, to).adjusted(0, 0, 1, 1); // both points
            if (from.y() == to.y())
                band = r.adjusted(-lo * ext, -lo, hi * ext, hi);
            else
                band = r.adjusted(-lo, -lo * ext, hi, hi * ext);
        }
        m_p->fillRect(band, m_penBrush);
        return;
    }
    holdPen(Held::Pen);
    m_p->drawLine(from, to);
}

void Player::polyline(const qint32* a) {
    const int n = a[0];
    if (n < 2 || !prepareShape(false))
        return;
    double minX = kCoordLimit, minY = kCoordLimit, maxX = -kCoordLimit, maxY = -kCoordLimit;
    for (int i = 0; i < n; ++i) {
        const QPointF p = mapRounded(a[1 + 2 * i], a[2 + 2 * i]);
        m_points[i] = p;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    if (!visible(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)), m_penWidth))
        return;
    holdPen(Held::Pen);
    holdBrush(Held::None);
    m_p->drawPolyline(m_points.data(), n);
}

void Player::polygon(const qint32* a) {
    const int n = a[0];
    if (n < 2 || !prepareShape(true))
        return;
    double minX = kCoordLimit, minY = kCoordLimit, maxX = -kCoordLimit, maxY = -kCoordLimit;
    for (int i = 0; i < n; ++i) {
        const QPointF p = mapRounded(a[1 + 2 * i], a[2 + 2 * i]);
        m_points[i] = p;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    if (!visible(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)), m_penWidth))
        return;
    const Qt::FillRule rule = m_s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    fillBrush([&] { m_p->drawPolygon(m_points.data(), n, rule); },
              [&] {
                  QPainterPath path;
                  path.setFillRule(rule);
                  path.addPolygon(QPolygonF(QList<QPointF>(m_points.begin(), m_points.begin() + n)));
                  return path;
              });
    if (!m_penNull) {
        // The outline as a closed line: cheaper for Qt than the outline of a filled polygon.
        m_points[n] = m_points[0];
        holdPen(Held::Pen);
        holdBrush(Held::None);
        m_p->drawPolyline(m_points.data(), n + 1);
    }
}

void Player::polyPolygon(const qint32* a) {
    const int polygons = a[0];
    if (!prepareShape(true))
        return;
    QPainterPath path;
    path.setFillRule(m_s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    const qint32* pt = a + 1 + polygons;
    for (int k = 0; k < polygons; ++k) {
        const int n = a[1 + k];
        if (n >= 2) {
            path.moveTo(mapRounded(pt[0], pt[1]));
            for (int i = 1; i < n; ++i)
                path.lineTo(mapRounded(pt[2 * i], pt[2 * i + 1]));
            path.closeSubpath();
        }
        pt += 2 * n;
    }
    if (path.isEmpty() || !visible(path.controlPointRect(), m_penWidth))
        return;
    fillBrush([&] { m_p->drawPath(path); }, [&] { return path; });
    if (!m_penNull) {
        holdPen(Held::Pen);
        holdBrush(Held::None);
        m_p->drawPath(path);
    }
}

void Player::rectangle(const qint32* a) {
    if (!prepareShape(true))
        return;
    const QRect r = deviceRect(a[0], a[1], a[2], a[3]);
    if (r.isEmpty() || !visible(r, m_penWidth))
        return;
    if (m_penNull) {
        // Without a pen the filled area leaves out the last row and column as well.
        fillWithBrush(r.adjusted(0, 0, -1, -1));
        return;
    }
    QRect outer, inner;
    penFrame(r, &outer, &inner);
    if (m_penSolid && (m_penWidth <= 3 || m_pen.joinStyle() == Qt::MiterJoin)) {
        // The frame as four bands and the inside with the brush.
        const int w = m_penWidth;
        if (inner.isEmpty()) {
            m_p->fillRect(outer, m_penBrush);
            return;
        }
        fillWithBrush(inner);
        m_p->fillRect(QRect(outer.left(), outer.top(), outer.width(), w), m_penBrush);
        m_p->fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), m_penBrush);
        m_p->fillRect(QRect(outer.left(), inner.top(), w, inner.height()), m_penBrush);
        m_p->fillRect(QRect(inner.right() + 1, inner.top(), w, inner.height()), m_penBrush);
        return;
    }
    fillWithBrush(inner);
    holdPen(Held::Pen);
    holdBrush(Held::None);
    const double half = m_penWidth / 2.0;
    m_p->drawRect(QRectF(outer).adjusted(half - 0.5, half - 0.5, -half - 0.5, -half - 0.5));
}

void Player::roundRect(const qint32* a) {
    if (!prepareShape(true))
        return;
    const QRect r = deviceRect(a[0], a[1], a[2], a[3]);
    if (r.isEmpty() || !visible(r, m_penWidth))
        return;
    // Corner radii: half the corner ellipse's extents, at most half the rectangle's.
    const double rx = std::min(std::abs(a[4] * m_s.map.sx) / 2, r.width() / 2.0);
    const double ry = std::min(std::abs(a[5] * m_s.map.sy) / 2, r.height() / 2.0);
    const QRectF box = QRectF(r).adjusted(0, 0, -1, -1);
    if (m_penNull || !m_penSolid) {
        fillBrush([&] { m_p->drawRoundedRect(box, rx, ry, Qt::AbsoluteSize); },
                  [&] {
                      QPainterPath path;
                      path.addRoundedRect(box, rx, ry, Qt::AbsoluteSize);
                      return path;
                  });
        if (!m_penNull) {
            holdPen(Held::Pen);
            holdBrush(Held::None);
            m_p->drawRoundedRect(box, rx, ry, Qt::AbsoluteSize);
        }
        return;
    }
    // As for ellipses, the outline is the ring between the pen's outer and inner edges, filled.
    QRect outer, inner;
    penFrame(r, &outer, &inner);
    const double grow = (outer.width() - r.width()) / 2.0, shrink = m_penWidth - grow;
    const double orx = rx + grow, ory = ry + grow;
    const double irx = std::max(0.0, rx - shrink), iry = std::max(0.0, ry - shrink);
    holdPen(Held::None);
    holdBrush(Held::PenColour);
    if (inner.isEmpty()) {
        m_p->drawRoundedRect(QRectF(outer), orx, ory, Qt::AbsoluteSize);
        return;
    }
    if (brushOpaque() && m_composition == QPainter::CompositionMode_SourceOver) {
        m_p->drawRoundedRect(QRectF(outer), orx, ory, Qt::AbsoluteSize);
    } else {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(outer), orx, ory, Qt::AbsoluteSize);
        ring.addRoundedRect(QRectF(inner), irx, iry, Qt::AbsoluteSize);
        m_p->drawPath(ring);
    }
    fillBrush([&] { m_p->drawRoundedRect(QRectF(inner), irx, iry, Qt::AbsoluteSize); },
              [&] {
                  QPainterPath path;
                  path.addRoundedRect(QRectF(inner), irx, iry, Qt::AbsoluteSize);
                  return path;
              });
}

void Player::ellipse(const qint32* a) {
    if (!prepareShape(true))
        return;
    const QRect r = deviceRect(a[0], a[1], a[2], a[3]);
    if (r.isEmpty() || !visible(r, m_penWidth))
        return;
    if (m_penNull || !m_penSolid) {
        const QRectF box = QRectF(r).adjusted(0, 0, -1, -1);
        fillBrush([&] { m_p->drawEllipse(box); },
                  [&] {
                      QPainterPath path;
                      path.addEllipse(box);
                      return path;
                  });
        if (!m_penNull) {
            holdPen(Held::Pen);
            holdBrush(Held::None);
            m_p->drawEllipse(box);
        }
        return;
    }
    // The outline is the ring between the ellipse the pen's outer edge runs on and the one of its inner edge:
    // filled, that is much cheaper than a stroke and just as exact.
    QRect outer, inner;
    penFrame(r, &outer, &inner);
    holdPen(Held::None);
    holdBrush(Held::PenColour);
    if (inner.isEmpty()) {
        m_p->drawEllipse(QRectF(outer));
        return;
    }
    if (brushOpaque() && m_composition == QPainter::CompositionMode_SourceOver) {
        m_p->drawEllipse(QRectF(outer));
    } else {
        QPainterPath ring;
        ring.addEllipse(QRectF(outer));
        ring.addEllipse(QRectF(inner));
        m_p->drawPath(ring);
    }
    fillBrush([&] { m_p->drawEllipse(QRectF(inner)); },
              [&] {
                  QPainterPath path;
                  path.addEllipse(QRectF(inner));
                  return path;
              });
}

void Player::arc(const qint32* a, Op op) {
    if (!prepareShape(op != OpArc))
        return;
    const QRect ri = deviceRect(a[0], a[1], a[2], a[3]);
    QRectF r = QRectF(ri).adjusted(0, 0, -1, -1);
    if (m_penInsideFrame && m_penWidth > 1) {
        const double inset = std::min({m_penWidth / 2.0, r.width() / 2, r.height() / 2});
        r.adjust(inset, inset, -inset, -inset);
    }
    if (r.width() <= 0 || r.height() <= 0 || !visible(r, m_penWidth))
        return;
    // The radial points pick angles on the ellipse; Qt measures them on the ellipse scaled to a circle.
    const QPointF c = r.center();
    const QPointF s = map(a[4], a[5]), e = map(a[6], a[7]);
    const double rx = r.width() / 2, ry = r.height() / 2;
    const double start = std::atan2(-(s.y() - c.y()) / ry, (s.x() - c.x()) / rx) * 180 / M_PI;
    const double end = std::atan2(-(e.y() - c.y()) / ry, (e.x() - c.x()) / rx) * 180 / M_PI;
    // Metafiles play in the compatible graphics mode: arcs run counterclockwise on the device, whatever way the
    // mapping turns the axes.
    const double span = sweep(end - start);
    const int startAngle = int(std::lround(start * 16)), spanAngle = int(std::lround(span * 16));
    auto shape = [&] {
        QPainterPath path;
        if (op == OpPie) {
            path.moveTo(r.center());
            path.arcTo(r, startAngle / 16.0, spanAngle / 16.0);
        } else {
            path.arcMoveTo(r, startAngle / 16.0);
            path.arcTo(r, startAngle / 16.0, spanAngle / 16.0);
        }
        path.closeSubpath();
        return path;
    };
    if (op == OpPie)
        fillBrush([&] { m_p->drawPie(r, startAngle, spanAngle); }, shape);
    else if (op == OpChord)
        fillBrush([&] { m_p->drawChord(r, startAngle, spanAngle); }, shape);
    if (m_penNull)
        return;
    holdPen(Held::Pen);
    holdBrush(Held::None);
    if (op == OpArc)
        m_p->drawArc(r, startAngle, spanAngle);
    else if (op == OpPie)
        m_p->drawPie(r, startAngle, spanAngle);
    else
        m_p->drawChord(r, startAngle, spanAngle);
}

void Player::fillWithRop(const QRect& d, quint32 rop) {
    const int code = (rop >> 16) & 0xFF;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QColor colour;
    switch (code) {
    case 0x00: // BLACKNESS
        colour = Qt::black;
        break;
    case 0xFF: // WHITENESS
        colour = Qt::white;
        break;
    case 0x55: // DSTINVERT
        mode = QPainter::RasterOp_NotDestination;
        colour = Qt::black;
        break;
    case 0x5A: // PATINVERT
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 0xAA: // the destination as it is
        return;
    default: // PATCOPY and the rest
        break;
    }
    setComposition(mode);
    if (colour.isValid()) {
        m_p->fillRect(d, colour);
        return;
    }
    if (m_brushDirty)
        realizeBrush();
    fillWithBrush(d);
}

void Player::patBlt(const qint32* a) {
    const QRect d = deviceRect(a[0], a[1], double(a[0]) + a[2], double(a[1]) + a[3]);
    if (d.isEmpty() || !visible(d, 0))
        return;
    fillWithRop(d, quint32(a[4]));
}

void Player::bitmap(const qint32* a) {
    const QImage& image = m_d.images[a[BmImage]];
    const quint32 rop = quint32(a[BmRop]);
    QPointF p1, p2;
    if (a[BmDeviceSized]) {
        p1 = mapRounded(a[BmXDest], a[BmYDest]);
        p2 = p1 + QPointF(a[BmWDest], a[BmHDest]);
    } else {
        p1 = mapRounded(a[BmXDest], a[BmYDest]);
        p2 = mapRounded(double(a[BmXDest]) + a[BmWDest], double(a[BmYDest]) + a[BmHDest]);
    }
    const QRect box = spanRect(p1, p2);
    if (box.isEmpty() || !visible(box, 0))
        return;
    const int code = (rop >> 16) & 0xFF;
    if ((((code >> 2) ^ code) & 0x33) == 0) { // the operation does not read the source
        fillWithRop(box, rop);
        return;
    }
    // The source rectangle maps onto p1..p2; a negative source extent mirrors.
    double sx = a[BmXSrc], sy = a[BmYSrc], sw = a[BmWSrc], sh = a[BmHSrc];
    if (sw == 0 || sh == 0)
        return;
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        std::swap(p1.rx(), p2.rx());
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        std::swap(p1.ry(), p2.ry());
    }
    const QRectF clipped = QRectF(sx, sy, sw, sh).intersected(QRectF(image.rect()));
    if (clipped.isEmpty())
        return;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (code) {
    case 0xEE: // SRCPAINT
        mode = QPainter::RasterOp_SourceOrDestination;
        break;
    case 0x88: // SRCAND
        mode = QPainter::RasterOp_SourceAndDestination;
        break;
    case 0x66: // SRCINVERT
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 0x33: // NOTSRCCOPY
        mode = QPainter::RasterOp_NotSource;
        break;
    case 0x44: // SRCERASE
        mode = QPainter::RasterOp_SourceAndNotDestination;
        break;
    case 0x11: // NOTSRCERASE
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        break;
    case 0xBB: // MERGEPAINT
        mode = QPainter::RasterOp_NotSourceOrDestination;
        break;
    default: // SRCCOPY and the rest
        break;
    }
    setComposition(mode);
    const double m11 = (p2.x() - p1.x()) / sw, m22 = (p2.y() - p1.y()) / sh;
    const QTransform t(m11, 0, 0, m22, p1.x() - sx * m11, p1.y() - sy * m22);
    m_p->setWorldTransform(t * m_base);
    m_p->drawImage(clipped, image, clipped);
    m_p->setWorldTransform(m_base);
}

void Player::text(const qint32* a) {
    const int options = a[TxOptions];
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        const QRect box = deviceRect(a[TxLeft], a[TxTop], a[TxRight], a[TxBottom]);
        if ((options & ETO_OPAQUE) && !box.isEmpty()) {
            setComposition(QPainter::CompositionMode_SourceOver);
            m_p->fillRect(box, QColor(m_s.bkColour));
        }
        if ((options & ETO_CLIPPED) && box.isEmpty())
            return;
    }
    const qint32 index = a[TxString];
    if (index < 0)
        return;
    const QString& s = m_d.texts[index];
    applyFont();
    if (m_fontTooLarge)
        return;
    const bool updateCp = m_s.align & TA_UPDATECP;
    const QPointF ref = updateCp ? map(m_s.cpx, m_s.cpy) : map(a[TxX], a[TxY]);
    const int horizontal = m_s.align & TA_CENTER;
    const int vertical = m_s.align & TA_BASELINE;
    const int dxCount = a[TxDxCount];
    const double unitX = std::abs(m_s.map.sx);
    const double extra = m_s.charExtra * unitX;
    const bool perCharacter = dxCount > 0 || m_s.charExtra != 0;

    // Advances of each code point: from the spacing array (one entry per byte of the text) or the font.
    QVarLengthArray<double, 64> advance;
    double width = 0;
    Metafile::Data::TextLayout* layout = nullptr;
    if (perCharacter) {
        const qint32* dx = a + TxCount;
        const bool utf8Bytes = dxCount != 0 && s.size() != qsizetype(dxCount);
        int byte = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
            const char32_t cp = pair ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
            // Bytes this code point took in the file: its UTF-8 length, or one for Windows-1252.
            const int bytes = !utf8Bytes ? 1 : cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
            double adv = 0;
            if (dxCount) {
                for (int k = 0; k < bytes && byte + k < dxCount; ++k)
                    adv += dx[byte + k] * unitX;
            } else {
                adv = QFontMetricsF(m_font).horizontalAdvance(s.mid(i, pair ? 2 : 1)) + extra;
            }
            byte += bytes;
            advance.append(adv);
            width += adv;
            if (pair)
                ++i;
        }
    } else {
        // The laid-out text is kept for the next plays, for as long as the same font draws it.
        layout = &m_d.layouts[size_t(index)];
        if (layout->fontKey != m_fontKey || layout->pixels != m_fontPixels) {
            layout->text = QStaticText(s);
            layout->text.setTextFormat(Qt::PlainText);
            layout->text.prepare(QTransform(), m_font);
            layout->width = layout->text.size().width();
            layout->fontKey = m_fontKey;
            layout->pixels = m_fontPixels;
        }
        width = layout->width;
    }

    const double x0 = horizontal == TA_RIGHT ? -width : horizontal == TA_CENTER ? -width / 2 : 0;
    const double baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -m_descent : m_ascent;

    // Text stands upright on the device whatever way the mapping runs; escapement turns it counterclockwise
    // about the reference point. Unturned text is drawn at its place without a change of transform.
    const bool turned = m_escapement % 3600 != 0;
    const QPointF origin = turned ? QPointF() : ref;
    const bool clip = options & ETO_CLIPPED;
    if (clip) {
        m_p->save();
        m_p->setClipRect(deviceRect(a[TxLeft], a[TxTop], a[TxRight], a[TxBottom]), Qt::IntersectClip);
    }
    if (turned) {
        QTransform frame = QTransform::fromTranslate(ref.x(), ref.y());
        frame.rotate(-m_escapement / 10.0);
        m_p->setWorldTransform(frame * m_base);
    }
    setComposition(QPainter::CompositionMode_SourceOver);
    applyBackground(true);
    if (m_s.bkMode == OPAQUE)
        m_p->fillRect(QRectF(origin.x() + x0, origin.y() + baseline - m_ascent, width, m_ascent + m_descent),
                      QColor(m_s.bkColour));
    holdPen(Held::Text);
    if (layout) {
        m_p->drawStaticText(origin + QPointF(x0, baseline - m_ascent), layout->text);
    } else {
        double x = origin.x() + x0;
        int k = 0;
        for (qsizetype i = 0; i < s.size(); ++i, ++k) {
            const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
            m_p->drawText(QPointF(x, origin.y() + baseline), s.mid(i, pair ? 2 : 1));
            x += advance[k];
            if (pair)
                ++i;
        }
    }
    if (clip) {
        m_p->restore();
        invalidatePainterState();
        m_fontKey = -2;
    }
    if (turned)
        m_p->setWorldTransform(m_base);
    if (updateCp && horizontal != TA_CENTER && m_s.map.sx != 0) {
        const double logical = width / m_s.map.sx;
        m_s.cpx += horizontal == TA_RIGHT ? -logical : logical;
    }
}

void Player::run() {
    m_p->save();
    m_base = m_p->worldTransform();
    m_hasBaseClip = m_p->hasClipping();
    if (m_hasBaseClip)
        m_baseClip = m_p->clipRegion();
    m_p->setRenderHint(QPainter::Antialiasing, false);
    m_p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_raster = m_p->paintEngine() && m_p->paintEngine()->type() == QPaintEngine::Raster;
    m_p->setCompositionMode(QPainter::CompositionMode_SourceOver);

    // What can be seen of the device, in the coordinates we draw in.
    QRectF device(0, 0, 1 << 16, 1 << 16);
    if (const QPaintDevice* pd = m_p->device())
        device = QRectF(0, 0, pd->width(), pd->height());
    bool invertible = false;
    const QTransform inverse = m_base.inverted(&invertible);
    m_cull =
        invertible ? inverse.mapRect(device) : QRectF(-kCoordLimit, -kCoordLimit, 2 * kCoordLimit, 2 * kCoordLimit);
    if (m_hasBaseClip)
        m_cull = m_cull.intersected(m_baseClip.boundingRect());
    m_deviceBounds = m_cull.toAlignedRect().adjusted(-1, -1, 1, 1);

    setMapMode(m_context.mapMode);
    m_s.map.vox = m_context.viewportOrg.x();
    m_s.map.voy = m_context.viewportOrg.y();
    mappingChanged();
    m_points.resize(size_t(m_d.maxPoints) + 1);

    const qint32* args = m_d.args.data();
    for (const Record& r : m_d.records) {
        const qint32* a = args + r.arg;
        switch (r.op) {
        case OpSaveDC:
            if (m_stack.size() < kMaxSaveDepth)
                m_stack.append(m_s);
            break;
        case OpRestoreDC: {
            const int n = a[0];
            const qsizetype depth = m_stack.size();
            // Negative: relative to the latest save; positive: the n-th save counted from the first.
            const qsizetype target = n < 0 ? depth + n : n > 0 ? n - 1 : -1;
            if (target < 0 || target >= depth)
                break;
            const bool clipChanged = m_s.clipped || m_stack[target].clipped;
            m_s = m_stack[target];
            m_stack.resize(target);
            if (clipChanged)
                applyClip();
            m_penDirty = m_brushDirty = m_fontDirty = m_bkDirty = true;
            break;
        }
        case OpSetMapMode:
            setMapMode(a[0]);
            break;
        case OpSetWindowOrg:
            m_s.map.wox = a[0];
            m_s.map.woy = a[1];
            mappingChanged();
            break;
        case OpSetViewportOrg:
            m_s.map.vox = a[0];
            m_s.map.voy = a[1];
            mappingChanged();
            break;
        case OpOffsetWindowOrg:
            if (finiteWithin(m_s.map.wox + a[0]) && finiteWithin(m_s.map.woy + a[1])) {
                m_s.map.wox += a[0];
                m_s.map.woy += a[1];
                mappingChanged();
            }
            break;
        case OpOffsetViewportOrg:
            if (finiteWithin(m_s.map.vox + a[0]) && finiteWithin(m_s.map.voy + a[1])) {
                m_s.map.vox += a[0];
                m_s.map.voy += a[1];
                mappingChanged();
            }
            break;
        case OpSetWindowExt:
        case OpSetViewportExt:
        case OpScaleWindowExt:
        case OpScaleViewportExt:
            changeExtents(a, r.op);
            break;
        case OpSelectObject: {
            const GdiObject& o = m_d.objects[a[0]];
            if (o.kind == GdiObject::Pen) {
                m_s.pen = a[0];
                m_penDirty = true;
            } else if (o.kind == GdiObject::Brush) {
                m_s.brush = a[0];
                m_brushDirty = true;
            } else if (o.kind == GdiObject::Font) {
                m_s.font = a[0];
                m_fontDirty = true;
            }
            break;
        }
        case OpSetTextColor:
            m_s.textColour = QRgb(a[0]);
            break;
        case OpSetBkColor:
            m_s.bkColour = QRgb(a[0]);
            m_bkDirty = true;
            m_brushDirty |= m_brushHatched; // a hatch's ground
            break;
        case OpSetBkMode:
            if (a[0] == TRANSPARENT || a[0] == OPAQUE) {
                m_s.bkMode = a[0];
                m_brushDirty |= m_brushHatched;
            }
            break;
        case OpSetPolyFillMode:
            if (a[0] == ALTERNATE || a[0] == WINDING)
                m_s.fillMode = a[0];
            break;
        case OpSetROP2:
            if (a[0] >= R2_BLACK && a[0] <= R2_WHITE) {
                m_s.rop2 = a[0];
                m_penDirty = m_brushDirty = true;
            }
            break;
        case OpSetTextAlign:
            m_s.align = a[0];
            break;
        case OpSetTextCharExtra:
            m_s.charExtra = a[0];
            break;
        case OpMoveTo:
            m_s.cpx = a[0];
            m_s.cpy = a[1];
            break;
        case OpLineTo:
            lineTo(a);
            break;
        case OpPolyline:
            polyline(a);
            break;
        case OpPolygon:
            polygon(a);
            break;
        case OpPolyPolygon:
            polyPolygon(a);
            break;
        case OpRectangle:
            rectangle(a);
            break;
        case OpRoundRect:
            roundRect(a);
            break;
        case OpEllipse:
            ellipse(a);
            break;
        case OpArc:
        case OpPie:
        case OpChord:
            arc(a, r.op);
            break;
        case OpSetPixel: {
            const QPointF p = mapRounded(a[0], a[1]);
            if (visible(QRectF(p, QSizeF(1, 1)), 0)) {
                setComposition(QPainter::CompositionMode_SourceOver);
                m_p->fillRect(QRect(p.toPoint(), QSize(1, 1)), QColor(QRgb(a[2])));
            }
            break;
        }
        case OpText:
            text(a);
            break;
        case OpPatBlt:
            patBlt(a);
            break;
        case OpBitmap:
            bitmap(a);
            break;
        case OpIntersectClipRect:
        case OpExcludeClipRect: {
            const QRect box = deviceRect(a[0], a[1], a[2], a[3]);
            const QRegion current = currentClip();
            if (r.op == OpIntersectClipRect)
                m_s.clip = current.intersected(box);
            else if (current.rectCount() < kMaxClipRects)
                m_s.clip = current.subtracted(box);
            else
                break; // too complex a region: the exclusion is left out
            m_s.clipped = true;
            applyClip();
            break;
        }
        case OpOffsetClipRgn:
            if (m_s.clipped) {
                m_s.clip.translate(int(std::lround(std::clamp(a[0] * m_s.map.sx, -kCoordLimit, kCoordLimit))),
                                   int(std::lround(std::clamp(a[1] * m_s.map.sy, -kCoordLimit, kCoordLimit))));
                applyClip();
            }
            break;
        }
    }
    m_p->restore();
}

} // namespace

// ---- Metafile ---------------------------------------------------------------------------------------------------

Metafile::Metafile() = default;
Metafile::~Metafile() = default;
Metafile::Metafile(const Metafile&) = default;
Metafile& Metafile::operator=(const Metafile&) = default;
Metafile::Metafile(std::shared_ptr<const Data> data)
    : d(std::move(data)) {}

Metafile Metafile::fromBytes(const QByteArray& bytes) {
    if (bytes.size() > kMaxFileSize)
        return Metafile();
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    auto data = std::make_shared<Data>();
    qsizetype pos = 0;
    if (size >= 4 && u32(p) == kPlaceableKey) {
        if (size < kPlaceableHeaderSize)
            return Metafile();
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= u16(p + 2 * i);
        if (sum != u16(p + 20))
            return Metafile();
        data->placeable = true;
        const int l = s16(p + 6), t = s16(p + 8), r = s16(p + 10), b = s16(p + 12);
        data->bounds = QRect(QPoint(l, t), QSize(r - l, b - t));
        data->unitsPerInch = u16(p + 14);
        pos = kPlaceableHeaderSize;
    }
    if (size - pos < kHeaderSize)
        return Metafile();
    const quint16 type = u16(p + pos), headerWords = u16(p + pos + 2), version = u16(p + pos + 4);
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2 || (version != 0x0100 && version != 0x0300))
        return Metafile();
    data->objectTableSize = u16(p + pos + 10);
    pos += kHeaderSize;

    Parser parser(data.get(), data->objectTableSize);
    while (size - pos >= 6) {
        const quint32 words = u32(p + pos);
        const quint16 function = u16(p + pos + 4);
        // A record shorter than its own header, or longer than what is left, ends the metafile.
        if (words < 3 || words > quint64(size - pos) / 2)
            break;
        const quint16 canonical = canonicalFunction(function);
        if (canonical == META_EOF)
            break;
        ++data->recordCount;
        if (canonical != 0xFFFF)
            parser.record(canonical, p + pos + 6, words - 3);
        pos += qsizetype(words) * 2;
    }
    data->records.shrink_to_fit();
    data->args.shrink_to_fit();
    data->layouts.resize(data->texts.size());
    return Metafile(std::move(data));
}

Metafile Metafile::fromFile(const QString& path) {
    QFile file;
    if (!openRegularFile(file, path) || file.size() > kMaxFileSize)
        return Metafile();
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return Metafile();
    return fromBytes(bytes);
}

bool Metafile::isValid() const {
    return d != nullptr;
}
bool Metafile::isPlaceable() const {
    return d && d->placeable;
}
QRect Metafile::placeableBounds() const {
    return d ? d->bounds : QRect();
}
int Metafile::placeableUnitsPerInch() const {
    return d ? d->unitsPerInch : 0;
}
int Metafile::recordCount() const {
    return d ? d->recordCount : 0;
}
int Metafile::objectTableSize() const {
    return d ? d->objectTableSize : 0;
}

void Metafile::play(QPainter* painter, const MetafilePlayContext& context) const {
    if (!d || !painter || !painter->isActive())
        return;
    Player(*d, painter, context).run();
}

} // namespace platform
