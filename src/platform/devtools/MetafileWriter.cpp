/*
 * Builds a Windows metafile in memory, record by record. A drawing call opens a record with
 * begin(), appends its parameters as 16-bit little-endian words and closes it with end(), which
 * fills in the size; finish() puts the headers and the end record around the collected bytes.
 * Create calls also track the object slots that a player will assign, so that the returned index
 * can be used for selecting and deleting. A value that does not fit its field clears m_ok for
 * good; drawing may go on after that, but save() then refuses to write.
 */
#include "MetafileWriter.h"

#include "platform/Metafile.h"
#include "platform/SaveFile.h"

#include <QImage>

#include <algorithm>

namespace platform {

using namespace wmf;

namespace {

void put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v) {
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

} // namespace

MetafileWriter::MetafileWriter(QRect bounds, int unitsPerInch)
    : m_bounds(bounds)
    , m_unitsPerInch(unitsPerInch) {
    // The placeable header keeps this value in an unsigned 16-bit field, and zero units per inch
    // would give no size.
    if (unitsPerInch <= 0 || unitsPerInch > 0xFFFF)
        m_ok = false;
}

// Records cannot nest: m_recordStart remembers only the latest one, and end() must follow before
// the next begin().
void MetafileWriter::begin(quint16 function) {
    m_recordStart = m_records.size();
    put32(m_records, 0); // size, filled in by end()
    put16(m_records, function);
}

// Takes signed and unsigned 16-bit values alike: -1 and 65535 store the same bits. Something like
// 70000 is stored as 32767 and clears m_ok, so the record keeps its length.
void MetafileWriter::word(int value) {
    if (value < -32768 || value > 65535) {
        m_ok = false;
        value = std::clamp(value, -32768, 32767);
    }
    put16(m_records, quint16(value));
}

// Stricter than word() at the top: 40000 would fit 16 bits but be read back as -25536, so it is
// limited to 32767 and clears m_ok.
void MetafileWriter::words(std::initializer_list<int> values) {
    for (int v : values) {
        if (v > 32767) { // coordinates are signed
            m_ok = false;
            v = 32767;
        }
        word(v);
    }
}

// Red goes into the lowest byte and the top byte stays 0, so (255, 128, 0) is written as FF 80 00
// 00. Alpha is lost.
void MetafileWriter::colour(QColor c) {
    const QRgb rgb = c.rgb();
    put32(m_records, quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16));
}

// Pads to a whole word, since record sizes are counted in words. A caller that stores a length
// writes the unpadded one itself.
void MetafileWriter::bytes(const QByteArray& data) {
    m_records.append(data);
    if (data.size() % 2)
        m_records.append('\0');
}

void MetafileWriter::end() {
    // The size is in words and includes the 3 words of size and function: a moveTo record has 5, a
    // saveDC record 3.
    const quint32 size = quint32((m_records.size() - m_recordStart) / 2);
    char* p = m_records.data() + m_recordStart;
    p[0] = char(size & 0xFF);
    p[1] = char((size >> 8) & 0xFF);
    p[2] = char((size >> 16) & 0xFF);
    p[3] = char(size >> 24);
    // The header must name the largest record, which players may use to size their buffer.
    m_maxRecord = std::max(m_maxRecord, size);
}

// Mirrors playback, where a new object takes the lowest free slot: after creating 0, 1 and 2 and
// deleting 1, the next object is 1 again. It must therefore run exactly once for each create
// record, in the same order.
int MetafileWriter::allocate() {
    const auto it = std::find(m_slots.begin(), m_slots.end(), false);
    const int index = int(it - m_slots.begin());
    if (it == m_slots.end())
        m_slots.push_back(true);
    else
        *it = true;
    // The table never shrinks; the header needs the highest number of slots in use at one time,
    // not the number of objects created.
    m_tableSize = std::max(m_tableSize, index + 1);
    if (m_tableSize > 0xFFFF)
        m_ok = false;
    return index;
}

void MetafileWriter::setMapMode(int mode) {
    begin(META_SETMAPMODE);
    word(mode);
    end();
}

void MetafileWriter::setWindowOrg(int x, int y) {
    begin(META_SETWINDOWORG);
    // Parameters of metafile records are stored last first, so y comes before x here and in most
    // calls below.
    words({y, x});
    end();
}

void MetafileWriter::setWindowExt(int cx, int cy) {
    begin(META_SETWINDOWEXT);
    words({cy, cx});
    end();
}

void MetafileWriter::setViewportOrg(int x, int y) {
    begin(META_SETVIEWPORTORG);
    words({y, x});
    end();
}

void MetafileWriter::setViewportExt(int cx, int cy) {
    begin(META_SETVIEWPORTEXT);
    words({cy, cx});
    end();
}

void MetafileWriter::offsetWindowOrg(int dx, int dy) {
    begin(META_OFFSETWINDOWORG);
    words({dy, dx});
    end();
}

void MetafileWriter::scaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    begin(META_SCALEWINDOWEXT);
    words({yDenom, yNum, xDenom, xNum});
    end();
}

void MetafileWriter::saveDC() {
    begin(META_SAVEDC);
    end();
}

// As with RestoreDC, a negative number counts back from the latest saved state, so -1 is the last
// saveDC().
void MetafileWriter::restoreDC(int saved) {
    begin(META_RESTOREDC);
    words({saved});
    end();
}

int MetafileWriter::createPen(int style, int width, QColor c) {
    begin(META_CREATEPENINDIRECT);
    word(style);
    // The pen width is stored as a point, of which only x is used; hence the extra 0.
    words({width, 0});
    colour(c);
    end();
    return allocate();
}

// Returns the object's slot for selectObject() and deleteObject(), like the other create calls.
int MetafileWriter::createBrush(QColor c, int style, int hatch) {
    begin(META_CREATEBRUSHINDIRECT);
    word(style);
    colour(c);
    word(hatch);
    end();
    return allocate();
}

int MetafileWriter::createFont(int height, const QString& face, int weight, bool italic, int escapement) {
    begin(META_CREATEFONTINDIRECT);
    // Height, width (0 leaves it to the font mapper), escapement, orientation and weight; the
    // text's slant is used for the characters too.
    words({height, 0, escapement, escapement, weight});
    // italic, underline, strike-out, character set (DEFAULT_CHARSET), precisions, quality, pitch and family
    const char flags[8] = {char(italic ? 1 : 0), 0, 0, 1, 0, 0, 0, 0};
    m_records.append(flags, 8);
    // The name field always fills 32 bytes, and cutting at 31 leaves room for the closing zero:
    // "Arial" is 5 bytes and 27 zeros.
    QByteArray name = face.toUtf8().left(31);
    name.append(QByteArray(32 - name.size(), '\0'));
    bytes(name);
    end();
    return allocate();
}

int MetafileWriter::createPalette(const QList<QColor>& colours) {
    begin(META_CREATEPALETTE);
    word(0x0300); // palette version
    word(int(std::min<qsizetype>(colours.size(), 0xFFFF)));
    // Stops at the same limit as the count above, so the count and the entries agree. colour()
    // suits a palette entry because its zero top byte becomes the entry's flags.
    for (qsizetype i = 0; i < colours.size() && i < 0xFFFF; ++i)
        colour(colours[i]);
    end();
    return allocate();
}

void MetafileWriter::selectObject(int index) {
    begin(META_SELECTOBJECT);
    word(index);
    end();
}

void MetafileWriter::deleteObject(int index) {
    begin(META_DELETEOBJECT);
    word(index);
    end();
    // Frees the slot for the next create call; an index outside the table changes nothing but is
    // still written to the record.
    if (index >= 0 && index < int(m_slots.size()))
        m_slots[size_t(index)] = false;
}

void MetafileWriter::setTextColor(QColor c) {
    begin(META_SETTEXTCOLOR);
    colour(c);
    end();
}

void MetafileWriter::setBkColor(QColor c) {
    begin(META_SETBKCOLOR);
    colour(c);
    end();
}

void MetafileWriter::setBkMode(int mode) {
    begin(META_SETBKMODE);
    word(mode);
    end();
}

void MetafileWriter::setTextAlign(int align) {
    begin(META_SETTEXTALIGN);
    word(align);
    end();
}

void MetafileWriter::setPolyFillMode(int mode) {
    begin(META_SETPOLYFILLMODE);
    word(mode);
    end();
}

void MetafileWriter::setROP2(int mode) {
    begin(META_SETROP2);
    word(mode);
    end();
}

void MetafileWriter::moveTo(int x, int y) {
    begin(META_MOVETO);
    words({y, x});
    end();
}

void MetafileWriter::lineTo(int x, int y) {
    begin(META_LINETO);
    words({y, x});
    end();
}

void MetafileWriter::rectangle(int l, int t, int r, int b) {
    begin(META_RECTANGLE);
    words({b, r, t, l});
    end();
}

void MetafileWriter::roundRect(int l, int t, int r, int b, int w, int h) {
    begin(META_ROUNDRECT);
    words({h, w, b, r, t, l});
    end();
}

void MetafileWriter::ellipse(int l, int t, int r, int b) {
    begin(META_ELLIPSE);
    words({b, r, t, l});
    end();
}

// Shared by arc, pie and chord, whose records differ only in the function number. The end point
// goes first and the bounding rectangle last.
void MetafileWriter::arcRecord(quint16 function, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    begin(function);
    words({ye, xe, ys, xs, b, r, t, l});
    end();
}

void MetafileWriter::arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    arcRecord(META_ARC, l, t, r, b, xs, ys, xe, ye);
}

void MetafileWriter::pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    arcRecord(META_PIE, l, t, r, b, xs, ys, xe, ye);
}

void MetafileWriter::chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    arcRecord(META_CHORD, l, t, r, b, xs, ys, xe, ye);
}

// The points form an array and are not reversed: each is written x before y. A list too long for
// the signed count adds no record at all and clears m_ok.
void MetafileWriter::polygon(const QList<QPoint>& points) {
    if (points.size() > 32767) {
        m_ok = false;
        return;
    }
    begin(META_POLYGON);
    word(int(points.size()));
    for (const QPoint& p : points)
        words({p.x(), p.y()});
    end();
}

void MetafileWriter::polyline(const QList<QPoint>& points) {
    if (points.size() > 32767) {
        m_ok = false;
        return;
    }
    begin(META_POLYLINE);
    word(int(points.size()));
    for (const QPoint& p : points)
        words({p.x(), p.y()});
    end();
}

void MetafileWriter::polyPolygon(const QList<QList<QPoint>>& polygons) {
    qsizetype total = 0;
    for (const auto& polygon : polygons)
        total += polygon.size();
    // A point takes two words, so this limit keeps the record's length within its 32-bit size
    // field.
    if (polygons.size() > 0xFFFF || total > 0x7FFFFFFF / 2) {
        m_ok = false;
        return;
    }
    begin(META_POLYPOLYGON);
    word(int(polygons.size()));
    // The point counts of the polygons come together before any point: a triangle and a square
    // give 2, 3, 4 and then 7 points. An oversized polygon is cut to the same length in both
    // loops, which keeps counts and points in step.
    for (const auto& polygon : polygons) {
        if (polygon.size() > 0xFFFF)
            m_ok = false;
        word(int(std::min<qsizetype>(polygon.size(), 0xFFFF)));
    }
    for (const auto& polygon : polygons) {
        for (qsizetype i = 0; i < polygon.size() && i < 0xFFFF; ++i)
            words({polygon[i].x(), polygon[i].y()});
    }
    end();
}

void MetafileWriter::setPixel(int x, int y, QColor c) {
    begin(META_SETPIXEL);
    colour(c);
    words({y, x});
    end();
}

void MetafileWriter::patBlt(int x, int y, int width, int height, quint32 rop) {
    begin(META_PATBLT);
    // The raster operation is a 32-bit value, so it goes past word() and its range check.
    put32(m_records, rop);
    words({height, width, y, x});
    end();
}

void MetafileWriter::intersectClipRect(int l, int t, int r, int b) {
    begin(META_INTERSECTCLIPRECT);
    words({b, r, t, l});
    end();
}

void MetafileWriter::excludeClipRect(int l, int t, int r, int b) {
    begin(META_EXCLUDECLIPRECT);
    words({b, r, t, l});
    end();
}

// The stored length counts UTF-8 bytes, not characters: "é" counts as 2. Text that is too long
// returns false, adds no record and leaves m_ok alone.
bool MetafileWriter::textOut(int x, int y, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > 32767)
        return false;
    begin(META_TEXTOUT);
    word(int(utf8.size()));
    bytes(utf8);
    words({y, x});
    end();
    return true;
}

bool MetafileWriter::extTextOut(int x, int y, int options, QRect rect, const QString& text, const QList<int>& dx) {
    const QByteArray utf8 = text.toUtf8();
    // When distances are given there must be one for each UTF-8 byte, so "é" needs two entries.
    if (utf8.size() > 32767 || (!dx.isEmpty() && dx.size() != utf8.size()))
        return false;
    begin(META_EXTTEXTOUT);
    words({y, x, int(utf8.size())});
    word(options);
    // The rectangle is present only with one of these options; a reader takes the text to start
    // right here otherwise. It is written left, top, right, bottom, with right as x + width,
    // because QRect::right() is one less.
    if (options & (ETO_OPAQUE | ETO_CLIPPED))
        words({rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()});
    bytes(utf8);
    for (int d : dx)
        words({d});
    end();
    return true;
}

// A null image adds no record and does not count as an error.
void MetafileWriter::stretchDib(const QImage& image, QRect dest) {
    if (image.isNull())
        return;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // Rows of a DIB are padded to 4 bytes: a width of 3 has 9 bytes of colour and a stride of 12.
    const qsizetype stride = ((qsizetype(w) * 24 + 31) / 32) * 4;
    begin(META_STRETCHDIB);
    put32(m_records, SRCCOPY);
    word(DIB_RGB_COLORS);
    // Source height and width, source y and x, then the destination in the same reversed order;
    // the whole image is the source.
    words({h, w, 0, 0, dest.height(), dest.width(), dest.y(), dest.x()});
    // BITMAPINFOHEADER, no colour table, rows bottom-up
    put32(m_records, 40);
    put32(m_records, quint32(w));
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // keep to.
    put32(m_records, quint32(h));
    put16(m_records, 1);
    put16(m_records, 24);
    put32(m_records, 0);
    put32(m_records, quint32(stride * h));
    put32(m_records, 2835); // 72 dpi, as pixels per metre
    put32(m_records, 2835);
    put32(m_records, 0);
    put32(m_records, 0);
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* s = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // RGB888 stores red first while a 24-bit DIB stores blue first, so the outer bytes
            // change places. The padding at the end of the row is never written and stays zero.
            row[3 * x] = char(s[3 * x + 2]);
            row[3 * x + 1] = char(s[3 * x + 1]);
            row[3 * x + 2] = char(s[3 * x]);
        }
        m_records.append(row);
    }
    end();
}

// Writes the parameters exactly as given, with neither reversal nor range checks, so the caller
// must put them in the record's own order.
void MetafileWriter::rawRecord(quint16 function, const QList<quint16>& params) {
    begin(function);
    for (quint16 p : params)
        put16(m_records, p);
    end();
}

// Changes nothing in the writer, so it can be called again or after further drawing. It does not
// look at m_ok.
QByteArray MetafileWriter::finish(bool placeable) const {
    QByteArray out;
    if (placeable) {
        const int l = m_bounds.x(), t = m_bounds.y();
        const int r = m_bounds.x() + m_bounds.width(), b = m_bounds.y() + m_bounds.height();
        QByteArray header;
        put32(header, kPlaceableKey);
        put16(header, 0); // handle
        for (int v : {l, t, r, b})
            put16(header, quint16(std::clamp(v, -32768, 32767)));
        put16(header, quint16(std::clamp(m_unitsPerInch, 0, 0xFFFF)));
        put32(header, 0); // reserved
        quint16 sum = 0;
        // The checksum is the XOR of the ten 16-bit words before it, so it has to be computed
        // after the other header fields are in place.
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(uchar(header[2 * i]) | (uchar(header[2 * i + 1]) << 8));
        put16(header, sum);
        out.append(header);
    }
    // Counted in words, with the 3 words of the end record but without the placeable header: a
    // single moveTo gives 9 + 5 + 3 = 17.
    const quint32 totalWords = quint32(kHeaderSize / 2 + m_records.size() / 2 + 3);
    put16(out, 1); // memory metafile
    put16(out, kHeaderSize / 2);
    put16(out, 0x0300);
    put32(out, totalWords);
    put16(out, quint16(std::min(m_tableSize, 0xFFFF)));
    put32(out, m_maxRecord);
    put16(out, 0);
    out.append(m_records);
    put32(out, 3);
    put16(out, META_EOF);
    return out;
}

bool MetafileWriter::save(const QString& path, bool placeable) const {
    if (!m_ok)
        return false;
    const QByteArray data = finish(placeable);
    // The size can only be tested on the finished bytes; an oversized picture is refused before
    // the file is touched.
    if (data.size() > Metafile::kMaxFileSize)
        return false;
    return writeFileWhole(path, data);
}

} // namespace platform
