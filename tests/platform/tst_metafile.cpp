/*
 * Builds Windows metafiles in memory, plays them and compares the result with device positions
 * worked out beforehand. Well-formed pictures come from MetafileWriter, with rawRecord() for
 * records given word by word, while damaged ones are put together from bytes by the header() and
 * record() helpers. The bytes go through Metafile::fromBytes() and play() onto a QImage, which is
 * searched for ink or probed at points, or onto a RecordingPaintDevice when the placing of text
 * matters more than its pixels. The last tests check what play() leaves in the caller's painter
 * and what the writer stores or refuses. Tests share no state apart from the table of damaged
 * inputs, which also supplies the fuzzer's seeds.
 */
#include "common/TestFixture.h"
#include "platform/Metafile.h"
#include "platform/devtools/MetafileWriter.h"
#include "platform/devtools/RecordingPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace platform;
using namespace platform::wmf;

namespace {

using Setup = std::function<void(MetafileWriter&)>;

// A picture in 0.1 mm units with y upward, as the media panel plays it: 900 × 840 units.
MetafileWriter picture() {
    // 254 units to the inch make one unit 0.1 mm, and the negative height makes y grow upward, so
    // points on the page have negative y. At the 3.8 pixels per millimetre that the expected
    // values assume, one unit is 0.38 pixels and 100 units are 38.
    return MetafileWriter(QRect(0, 0, 900, -840), 254);
}

QImage render(const QByteArray& bytes, const MetafilePlayContext& context = MetafilePlayContext(),
              QSize size = QSize(345, 320)) {
    // The default size holds the whole picture: 900 units × 0.38 are 342 pixels across and 840 ×
    // 0.38 are 319.2 down. RGB32 matters to inkBounds(), which reads the scan lines as QRgb
    // values.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A file that fails to parse is still played here without a check, so a test that expects ink
    // sees a blank white image instead.
    Metafile::fromBytes(bytes).play(&painter, context);
    return image;
}

// Bounding box of the pixels of one colour, or of all that are not white.
QRect inkBounds(const QImage& image, std::optional<QColor> colour = std::nullopt) {
    // The minima start above and the maxima below every possible coordinate, so the first matching
    // pixel sets all four. If none matches, x2 stays -1, which is how the end of the function
    // recognises an image without ink.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to 0xff. Without
            // this the comparison with QColor::rgb(), which is opaque here, could fail for equal
            // colours.
            const QRgb p = row[x] | 0xff000000;
            // With a colour given, other pixels are skipped; without one, white pixels are. White
            // drawn on the white ground therefore never counts as ink.
            if (colour ? p != colour->rgb() : p == 0xffffffff)
                continue;
            x1 = std::min(x1, x);
            y1 = std::min(y1, y);
            x2 = std::max(x2, x);
            y2 = std::max(y2, y);
        }
    }
    // Both corners are inclusive pixels: ink from x = 38 to x = 75 gives a width of 38. The null
    // rectangle for a blank image makes isEmpty() true in the callers.
    return x2 < 0 ? QRect() : QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Building the colour from the QRgb value makes it opaque, so it compares equal to constants such
// as QColor(Qt::red) whatever the alpha byte holds.
QColor at(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Text positions pass through Qt's fixed-point glyph positions: equal to within half a pixel.
bool near(double a, double b) {
    return std::abs(a - b) < 0.5;
}

// A red square of 1 cm at the top left, filled by PatBlt after setup.
QByteArray redSquare(const Setup& setup, QRect logical = QRect(0, 0, 100, -100)) {
    // The setup runs before the brush is created and selected. A setup that ends in restoreDC()
    // therefore cannot bring back an earlier brush, and the square is red in each row of
    // mapping_data().
    MetafileWriter w = picture();
    if (setup)
        setup(w);
    w.selectObject(w.createBrush(Qt::red));
    // PatBlt fills with the brush and draws no outline, so 100 units cover exactly 38 pixels.
    // Rectangle would bring the pen into the expected sizes.
    w.patBlt(logical.x(), logical.y(), logical.width(), logical.height());
    return w.finish();
}

// Metafile parameters are 16-bit little-endian words, so byte data such as text or a DIB has to be
// paired up before it can follow them in rawRecord().
QList<quint16> packBytes(const QByteArray& bytes) {
    QList<quint16> words;
    // An odd last byte gets a zero as its high half: "abc" becomes 0x6261 and 0x0063. The casts to
    // uchar keep bytes from 0x80 up from being sign-extended into the other half of the word.
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        words.append(quint16(uchar(bytes[i]) | (i + 1 < bytes.size() ? uchar(bytes[i + 1]) << 8 : 0)));
    return words;
}

// Writes the low byte first, whatever the machine's own byte order. Negative values come out in
// two's complement: -100 is stored as 9C FF.
void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
// The 64-bit parameter lets 0xFFFFFFFF through as a positive number, which one damaged record size
// needs, while negative values such as the height -2 of a top-down DIB still give the right 32
// bits.
void put32(QByteArray& b, qint64 v) {
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

// A packed DIB: BITMAPINFOHEADER, colour table (RGBQUAD) and bits as given.
QByteArray dib(int width, int height, int bitCount, const QList<QRgb>& palette, const QByteArray& bits,
               int compression = 0, int colours = 0, const QList<quint32>& masks = {}) {
    QByteArray b;
    // The first field is the header's own size in bytes. It is what tells this header from the
    // 12-byte core header that bitmaps_data() writes by hand.
    put32(b, 40);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, bitCount);
    put32(b, compression);
    // This is the number of bytes really passed in, not what width, height and depth would need.
    // The damaged cases rely on the two disagreeing.
    put32(b, bits.size());
    put32(b, 2835);
    put32(b, 2835);
    // A non-zero colours value overrides the real number of palette entries, so that a header can
    // claim a longer table than the one that follows. With 0 the count is the honest one.
    put32(b, colours ? colours : palette.size());
    put32(b, 0);
    // The colour masks lie between the header and the palette, where a reader looks for them when
    // the compression is 3 (bit fields).
    for (quint32 m : masks)
        put32(b, m);
    // A QRgb cannot be copied as it stands: a table entry is stored blue, green, red and then a
    // zero byte.
    for (QRgb c : palette) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    b.append(bits);
    return b;
}

// META_STRETCHDIB of a whole DIB onto (x, y, w, h) in logical units.
void stretchDibRecord(MetafileWriter& w, const QByteArray& dibBytes, int srcW, int srcH, QRect dest,
                      int colorUsage = DIB_RGB_COLORS) {
    // Parameters stand in the reverse order of the API call, with the 32-bit raster operation
    // first and its low word ahead of its high word. The two zeros are the source y and x. A
    // negative destination height survives the cast as two's complement: -200 becomes 0xFF38 and
    // is read back as a signed word.
    QList<quint16> params = {
        quint16(SRCCOPY & 0xFFFF), quint16(SRCCOPY >> 16), quint16(colorUsage), quint16(srcH),    quint16(srcW), 0, 0,
        quint16(dest.height()),    quint16(dest.width()),  quint16(dest.y()),   quint16(dest.x())};
    // The DIB has to be the last parameter, since the record's size is the one thing that says
    // where it ends.
    params.append(packBytes(dibBytes));
    w.rawRecord(META_STRETCHDIB, params);
}

// META_TEXTOUT of raw text bytes.
void textOutBytes(MetafileWriter& w, int x, int y, const QByteArray& bytes) {
    // The count is in bytes, not words, and comes first, because the reader needs it to find y and
    // x behind the text. For three bytes the text still takes two words, so the coordinates start
    // at the fourth word.
    QList<quint16> params = {quint16(bytes.size())};
    params.append(packBytes(bytes));
    // y goes before x, as in the other records whose parameters are reversed.
    params.append(quint16(y));
    params.append(quint16(x));
    w.rawRecord(META_TEXTOUT, params);
}

// Makes the 18-byte metafile header without a placeable one in front. The file size and the
// largest record size stay 0, so the cases built on it also require that a reader accepts a header
// without those totals. The number of objects sets how many slots the player's table has.
QByteArray header(int objects = 0) {
    QByteArray b;
    put16(b, 1);
    // The header's own length, counted in words: 9 words are 18 bytes.
    put16(b, 9);
    put16(b, 0x0300);
    put32(b, 0);
    put16(b, objects);
    put32(b, 0);
    put16(b, 0);
    return b;
}

// A negative size means the honest one. The default works because a real size is never negative,
// while 0 and 2 have to remain possible as deliberate lies.
QByteArray record(quint16 function, const QList<quint16>& params, qint64 size = -1) {
    QByteArray b;
    // The size counts words and includes itself and the function number, three words together. A
    // PatBlt with six parameters has size 9, that is 18 bytes.
    put32(b, size >= 0 ? size : 3 + params.size());
    put16(b, function);
    for (quint16 p : params)
        put16(b, p);
    return b;
}

// The good start of every damaged file: a red square of 1 cm at the top left, then a blue record over it that
// tells whether playing went on past the damage.
QByteArray goodStart() {
    // Two slots are just enough for the red brush here and the blue one in blueOver(). Cases that
    // create an object of their own use the second slot in its place.
    QByteArray b = header(2);
    // The colour is a 32-bit value with red in its lowest byte, sent low word first: 0x00FF,
    // 0x0000 is red, and the swapped pair in blueOver() is blue.
    b += record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0x0000, 0}); // red
    b += record(META_SELECTOBJECT, {0});
    // The raster operation is PATCOPY, 0x00F00021, low word first. Then come height, width, y and
    // x, so the square reaches from (0, 0) down to -100, device pixels 0 to 37 each way.
    b += record(META_PATBLT, {0x0021, 0x00F0, quint16(-100), 100, 0, 0});
    return b;
}
QByteArray blueOver() {
    QByteArray b;
    b += record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x0000, 0x00FF, 0}); // blue
    // Slot 1 is right only straight after goodStart(), whose brush holds slot 0. An object created
    // in between would take that slot, and this record would select the wrong thing.
    b += record(META_SELECTOBJECT, {1});
    b += record(META_PATBLT, {0x0021, 0x00F0, quint16(-100), 100, 0, 0});
    return b;
}
QByteArray eof() {
    return record(META_EOF, {});
}

// One row of the table: a name, the file, whether isValid() must accept it and the colour that
// must be left at device (19, 19). Validity hangs on the headers, so a file whose damage starts in
// a later record is still expected to be valid and to draw what came before.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
    bool valid;
    QColor expected; // at the red square's place; invalid: not checked
};

QByteArray randomBytes(int size, quint32 seed) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated and the
    // expectation for a given seed stays true.
    QRandomGenerator g(seed);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(g.bounded(256));
    return b;
}

// Bad input of the kinds metafile readers elsewhere have failed on, and every crash the fuzzer found.
QList<DamagedCase> damagedCases() {
    // The rows are used twice: damagedInput() plays them, and initTestCase() writes them out as
    // seed files. Names therefore also become file names, and two that differ in punctuation alone
    // would overwrite each other there.
    QList<DamagedCase> cases;
    const QColor red(Qt::red), white(Qt::white), blue(Qt::blue);
    const QByteArray good = goodStart();

    // A size of 0 gives no distance to the next record, so a loop that simply stepped by it would
    // never end. Playing has to stop at this point: the blue square that follows must not appear.
    cases.append({"record size 0", good + record(META_PATBLT, {}, 0) + blueOver() + eof(), true, red});
    // Any size below 3 cannot even cover the record's own header, so 2 is treated like 0 and ends
    // the playing.
    cases.append({"record size 2", good + record(META_SAVEDC, {}, 2) + blueOver() + eof(), true, red});
    cases.append(
        {"record size past the end", good + record(META_POLYGON, {3, 0, 0, 10, 10}, 1000) + blueOver(), true, red});
    // Twice this number of words is 0x1FFFFFFFE bytes, which wraps to 0xFFFFFFFE in 32 bits, or -2
    // if signed. A bounds check done in 32 bits could take that for a small or backward step.
    cases.append({"record size near 4 G words", good + record(META_POLYGON, {3}, 0xFFFFFFFF) + blueOver(), true, red});
    // Reaching the end of the data counts as a normal end: the file is valid and the square has
    // been drawn.
    cases.append({"no end record", good, true, red});
    // The end record is final even with bytes behind it, so the blue square stays out.
    cases.append({"end record in the middle", good + eof() + blueOver() + eof(), true, red});
    // Two bytes are less than the six of a record header, so neither a size nor a function can be
    // read from them.
    cases.append({"trailing half record", good + QByteArray("\x05\x00", 2), true, red});
    // The table has two slots. An index outside it must be ignored rather than used to reach into
    // the list.
    cases.append({"object index beyond the table", good + record(META_SELECTOBJECT, {500}) + eof(), true, red});
    cases.append({"delete beyond the table", good + record(META_DELETEOBJECT, {65535}) + eof(), true, red});
    {
        // Selecting slot 0 finds nothing in a table without slots, so the brush that was there
        // from the start is used. Its white shows that no slot was quietly added.
        QByteArray b = header(0); // no room for objects: the brush is not created, the stock brush fills
        b += record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0x0000, 0});
        b += record(META_SELECTOBJECT, {0});
        b += record(META_PATBLT, {0x0021, 0x00F0, quint16(-100), 100, 0, 0});
        cases.append({"object table of size 0", b + eof(), true, white});
    }
    // The record claims 32767 points and holds six words after the count, enough for three.
    cases.append({"huge point count", good + record(META_POLYGON, {32767, 0, 0, 100, 0, 0, 100}) + eof(), true, red});
    // 0x8000 is -32768 when read as a signed word. A check for too many points alone would let it
    // pass.
    cases.append({"negative point count", good + record(META_POLYLINE, {0x8000, 0, 0, 100, 0}) + eof(), true, red});
    // The per-polygon counts are themselves missing beyond the first few words, and their sum is
    // far larger than the record, so both the list of counts and the points need a bound.
    cases.append({"huge polypolygon counts",
                  good + record(META_POLYPOLYGON, {65535, 65535, 65535, 0, 0, 10, 10}) + eof(), true, red});
    cases.append({"polypolygon without points", good + record(META_POLYPOLYGON, {2, 0, 0}) + eof(), true, red});
    {
        // A DIB that claims 1000 × 1000 pixels with ten bytes of bits.
        MetafileWriter w = picture();
        // At 24 bits a row takes 3000 bytes, so the claimed size calls for 3,000,000 bytes of bits
        // where there are ten.
        stretchDibRecord(w, dib(1000, 1000, 24, {}, QByteArray(10, '\x7f')), 1000, 1000, QRect(0, 0, 100, -100));
        // The writer is used just for its record. mid(18) drops its metafile header, since
        // goodStart() already supplied one, and finish(false) ensures that no placeable header
        // comes before it.
        QByteArray b = good + w.finish(false).mid(18);
        // Takes off the writer's own end record, three words or six bytes, so that what is
        // appended next is still part of the played stream.
        b.chop(6);
        cases.append({"bitmap larger than its record", b + eof(), true, red});
    }
    {
        MetafileWriter w = picture();
        // A row of 100000 one-bit pixels takes 12500 bytes, so the whole bitmap would need 1.25
        // thousand million. The small 2 × 2 source rectangle must not hide that size from the
        // check.
        stretchDibRecord(w, dib(100000, 100000, 1, {0, 0xffffff}, QByteArray(64, '\xff')), 2, 2,
                         QRect(0, 0, 100, -100));
        QByteArray b = good + w.finish(false).mid(18);
        b.chop(6);
        cases.append({"bitmap of huge dimensions", b + eof(), true, red});
    }
    {
        MetafileWriter w = picture();
        // 100000 colours at four bytes each would fill 400000 bytes, although one entry is there.
        // The pixel data would begin behind that table, far outside the record.
        stretchDibRecord(w, dib(2, 2, 8, {0xff0000}, QByteArray(8, '\0'), 0, 100000), 2, 2, QRect(0, 0, 100, -100));
        QByteArray b = good + w.finish(false).mid(18);
        b.chop(6);
        cases.append({"colour table past the record", b + eof(), true, red});
    }
    {
        // Runs, deltas and absolute runs that point past the bitmap and past the data.
        const QByteArray rle("\xff\x01\x00\x02\xff\xff\x00\x05\x01\x02\xff\xff\x00\xff\x01", 15);
        MetafileWriter w = picture();
        // The target lies at y from -200 to -300, device rows 76 to 113. Whatever pixels the
        // damaged runs still produce stay clear of (19, 19), so the red there tests the rest of
        // the playing alone.
        stretchDibRecord(w, dib(4, 4, 8, {0x00ff00, 0x0000ff}, rle, 1), 4, 4, QRect(0, -200, 100, -100));
        QByteArray b = good + w.finish(false).mid(18);
        b.chop(6);
        cases.append({"RLE runs past the bitmap", b + eof(), true, red});
    }
    // The last two words are the DIB: a size field that promises 40 bytes, with nothing after it.
    // Fields such as width and height have to be checked against the record before they are read.
    cases.append({"DIB header shorter than its size field",
                  good + record(META_STRETCHDIB, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 100, 0, 0, 40, 0}) + eof(), true,
                  red});
    // The position is stored behind the text, so a false count of 30000 also puts y and x out of
    // reach, not just the characters.
    cases.append({"text count past the record", good + record(META_TEXTOUT, {30000, 0x4141, 0, 0}) + eof(), true, red});
    cases.append({"ExtTextOut count past the record",
                  good + record(META_EXTTEXTOUT, {0, 0, 30000, ETO_OPAQUE, 0, 0, 10, 10, 0x4141}) + eof(), true, red});
    // The option promises a rectangle of four words, and a single one is left.
    cases.append(
        {"ExtTextOut rectangle cut off", good + record(META_EXTTEXTOUT, {0, 0, 0, ETO_CLIPPED, 5}) + eof(), true, red});
    // A negative argument counts back from the latest save and a positive one names a save by
    // number. With nothing saved, neither finds a state, and 0 is not a save either, so the
    // current state has to stay.
    cases.append({"restore without save",
                  good + record(META_RESTOREDC, {quint16(-5)}) + record(META_RESTOREDC, {3}) +
                      record(META_RESTOREDC, {0}) + eof(),
                  true, red});
    {
        // Deep nesting followed by a return to the first save: the restore has to deal with 4999
        // later states in one step.
        QByteArray b = good;
        for (int i = 0; i < 5000; ++i)
            b += record(META_SAVEDC, {});
        cases.append({"saved 5000 times", b + record(META_RESTOREDC, {1}) + eof(), true, red});
    }
    // Extents and scale denominators are divisors in the mapping, and here each of them is zero.
    // The ellipse makes the player use the mapping after these records.
    cases.append({"zero extents",
                  good + record(META_SETMAPMODE, {MM_ANISOTROPIC}) + record(META_SETWINDOWEXT, {0, 0}) +
                      record(META_SETVIEWPORTEXT, {0, 0}) + record(META_SCALEWINDOWEXT, {0, 0, 0, 0}) +
                      record(META_ELLIPSE, {100, 100, 0, 0}) + eof(),
                  true, red});
    {
        // One logical unit a few hundred screens wide: shapes, text and styled pens far beyond the device.
        QByteArray b = header(4);
        b += record(META_SETMAPMODE, {MM_ANISOTROPIC});
        // One unit across the window is 32767 pixels in the viewport, so a coordinate of 32767
        // lands near 1.07 thousand million pixels. Products like these come close to the limit of
        // 32-bit integers.
        b += record(META_SETWINDOWEXT, {1, 1});
        b += record(META_SETVIEWPORTEXT, {32767, 32767});
        // Pens and font take slots 0, 1 and 2 in this order, which is what the later select
        // records refer to. The dashed pen is drawn at this scale too, where cutting an unclipped
        // line into dashes could take an enormous number of steps.
        b += record(META_CREATEPENINDIRECT, {PS_DASH, 0, 0, 0, 0});
        b += record(META_SELECTOBJECT, {0});
        b += record(META_CREATEPENINDIRECT, {PS_SOLID, 30000, 0, 0, 0});
        // The height is the largest negative one that has a positive counterpart in 16 bits, and
        // 900 turns the text by 90 degrees, so huge size and rotation meet in one font.
        b += record(META_CREATEFONTINDIRECT, {quint16(-32767), 0, 900, 0, 400, 0, 0, 0, 0x6741});
        b += record(META_SELECTOBJECT, {2});
        b += record(META_MOVETO, {quint16(-32768), quint16(-32768)});
        b += record(META_LINETO, {32767, 32767});
        b += record(META_ELLIPSE, {32767, 32767, quint16(-32768), quint16(-32768)});
        b += record(META_ARC, {1, 0, 0, 1, 32767, 32767, quint16(-32768), quint16(-32768)});
        // Changes from the thin dashed pen to the one 30000 units wide, so that outlining with a
        // very wide stroke is covered as well.
        b += record(META_SELECTOBJECT, {1});
        b += record(META_POLYLINE, {3, 0, 0, 32767, 0, 0, 32767});
        b += record(META_ROUNDRECT, {32767, 32767, 100, 100, 0, 0});
        b += record(META_TEXTOUT, {2, 0x4141, 0, 0});
        // What such a picture shows at one pixel is not worth fixing, so the invalid colour leaves
        // the row to check that playing comes to an end.
        cases.append({"huge scale", b + eof(), true, QColor()});
    }
    {
        QByteArray b = good + record(META_SETMAPMODE, {MM_ANISOTROPIC});
        // Both scalings enlarge the picture, the first through numerators of 32767 and the second
        // through denominators. Left unbounded, the viewport extent alone would be multiplied by
        // 32767 two hundred times, about 10 to the power 903, more than a double can hold.
        for (int i = 0; i < 200; ++i) {
            b += record(META_SCALEVIEWPORTEXT, {1, 32767, 1, 32767});
            b += record(META_SCALEWINDOWEXT, {32767, 1, 32767, 1});
            b += record(META_OFFSETVIEWPORTORG, {32767, 32767});
        }
        // The shape and the two clip records come after the scaling because they convert logical
        // coordinates to the device, which is where overgrown factors would do harm.
        b += record(META_ELLIPSE, {100, 100, 0, 0});
        b += record(META_INTERSECTCLIPRECT, {100, 100, 0, 0});
        b += record(META_OFFSETCLIPRGN, {32767, 32767});
        cases.append({"repeated scaling", b + eof(), true, red});
    }
    {
        QByteArray b = good + record(META_SETMAPMODE, {MM_TEXT});
        // The holes are single pixels two apart, in 50 rows and 60 columns: i = 51 cuts out the
        // pixel at (2, 2). Since they do not touch, the region cannot merge them and grows with
        // each record.
        for (int i = 0; i < 3000; ++i)
            b += record(META_EXCLUDECLIPRECT, {quint16(2 * (i % 50) + 1), quint16(2 * (i / 50) + 1),
                                               quint16(2 * (i % 50)), quint16(2 * (i / 50))});
        cases.append({"clip region of thousands of holes", b + eof(), true, red});
    }
    // At 0.38 pixels per unit the cell is about 12450 pixels high, so glyphs of this font are far
    // larger than the image. The font lands in slot 1 behind the red brush.
    cases.append({"font of the largest height",
                  good + record(META_CREATEFONTINDIRECT, {32767, 0, 0, 0, 400, 0, 0, 0, 0}) +
                      record(META_SELECTOBJECT, {1}) + record(META_TEXTOUT, {4, 0x4141, 0x4141, 0, 0}) + eof(),
                  true, red});
    // The pen record carries one of its five words and the font record just its height, so the
    // remaining fields have to be taken as absent.
    cases.append({"objects cut short",
                  good + record(META_CREATEPENINDIRECT, {PS_SOLID}) + record(META_CREATEFONTINDIRECT, {10}) +
                      record(META_SELECTOBJECT, {1}) + record(META_RECTANGLE, {100, 100, 0, 0}) + eof(),
                  true, red});
    cases.append({"unknown records", good + record(0x0999, {1, 2, 3}) + record(0x00AB, {}) + eof(), true, red});
    // Found by the fuzzer: advances and rises (ETO_PDY) were read with the rises' stride from advances alone.
    cases.append(
        {"fuzz: ExtTextOut with advances and rises",
         QByteArray::fromBase64("AQAJAAADAAAA+AIAAAAAAAAABwAAAPwCAAD/AAAAAAAEAAAALQEAAAkAAAAdBiEA8ACc/2QAAAAAAAwAAA"
                                "AyCgAAAPwCAAD/AAAAAAAECgBBQQMAAABAAA=="),
         true, red});
    // From here on the headers themselves are bad, apart from the two rows of random records.
    // Invalid files must draw nothing, which is why white is expected.
    cases.append({"empty", QByteArray(), false, white});
    cases.append({"truncated header", header().left(10), false, white});
    // Byte 2 is the low byte of the header's length, which turns from 9 words into 10.
    cases.append({"header with a wrong size", header().replace(2, 1, "\x0a"), false, white});
    {
        // The first 22 bytes are a complete placeable header with a matching checksum, but no
        // metafile header follows it.
        QByteArray placeable = picture().finish(true).left(22);
        cases.append({"placeable header alone", placeable, false, white});
    }
    cases.append({"random garbage", randomBytes(4096, 1), false, white});
    // The header is good, so the file has to be accepted. The records are noise and may paint
    // anything, which leaves no colour to compare.
    cases.append({"random records after a header", header(8) + randomBytes(4096, 2), true, QColor()});
    cases.append({"random records after a good start", good + randomBytes(2048, 3), true, QColor()});
    return cases;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, after initTestCase(), and
// runs a test once for each row added by the slot of the same name with _data. Renaming one of
// such a pair without the other cuts the test off from its rows. The class has no fields: each
// test makes its own pictures.
class TestMetafile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void filledRectangle_data();
    void filledRectangle();
    void mapping_data();
    void mapping();
    void ellipseBoundingBox_data();
    void ellipseBoundingBox();
    void textAlignment_data();
    void textAlignment();
    void textIsUpright_data();
    void textIsUpright();
    void escapementTurnsTextCounterclockwise();
    void fontHeightIsTheCellOrTheCharacters();
    void textDecoding_data();
    void textDecoding();
    void extTextOutOpaqueRectangle();
    void extTextOutClipsToItsRectangle();
    void extTextOutSpacing();
    void textUpdatesTheCurrentPosition();
    void linesLeaveOutTheirLastPoint_data();
    void linesLeaveOutTheirLastPoint();
    void arcsRunCounterclockwiseOnTheDevice_data();
    void arcsRunCounterclockwiseOnTheDevice();
    void hatchShowsTheBackgroundWhenOpaque_data();
    void hatchShowsTheBackgroundWhenOpaque();
    void rasterOperations_data();
    void rasterOperations();
    void objectTable_data();
    void objectTable();
    void clipping_data();
    void clipping();
    void bitmaps_data();
    void bitmaps();
    void placeableHeader_data();
    void placeableHeader();
    void damagedInput_data();
    void damagedInput();

    void painterStateIsKept();
    void painterTransformAndClipAreTheDevice();
    void fromFile();
    void writerHeader();
    void writerObjectIndexes();
    void writerRefusesValuesThatDoNotFit();
    void writerSavesWholeOrNothing();
};

void TestMetafile::initTestCase() {
    // With TRAINER_METAFILE_CORPUS set to a folder, the fuzzer's seed files are written there: a few valid
    // pictures and every damaged input of the table.
    const QString corpus = qEnvironmentVariable("TRAINER_METAFILE_CORPUS");
    // Normal test runs leave the variable unset and write nothing.
    if (corpus.isEmpty())
        return;
    QDir().mkpath(corpus);
    // QVERIFY returns from this lambda, not from initTestCase(). A file that cannot be opened
    // marks the run as failed, and the files after it are still tried.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(corpus + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    for (const DamagedCase& c : damagedCases()) {
        QString name = QString::fromLatin1(c.name);
        // Row names hold blanks, colons and other characters that file systems may refuse. "record
        // size 0" becomes "damaged-record-size-0.wmf".
        for (QChar& ch : name)
            ch = ch.isLetterOrNumber() ? ch : QLatin1Char('-');
        write(QStringLiteral("damaged-") + name + QStringLiteral(".wmf"), c.bytes);
    }
    // The first valid seed strings together many kinds of record, all well formed, so that a
    // fuzzer has something to alter beyond the damaged inputs.
    MetafileWriter w = picture();
    w.setBkMode(TRANSPARENT);
    w.selectObject(w.createPen(PS_SOLID, 8, QColor(20, 20, 20)));
    w.selectObject(w.createBrush(QColor(200, 60, 40)));
    w.rectangle(100, -100, 500, -400);
    w.ellipse(300, -300, 800, -700);
    w.selectObject(w.createBrush(QColor(40, 120, 40), BS_HATCHED, HS_DIAGCROSS));
    w.roundRect(50, -500, 400, -800, 60, 60);
    w.pie(500, -50, 850, -350, 850, -200, 675, -50);
    w.polyPolygon({{QPoint(0, 0), QPoint(200, -50), QPoint(100, -200)}, {QPoint(50, -20), QPoint(150, -60)}});
    w.selectObject(w.createFont(-60, QStringLiteral("Liberation Sans"), 700, false, 300));
    w.setTextAlign(TA_BASELINE | TA_CENTER);
    w.textOut(450, -420, QStringLiteral("el niño"));
    // "Día" has three characters but four bytes in UTF-8, and there is one advance for each byte.
    // The accented letter gets 60 + 0.
    w.extTextOut(20, -800, ETO_OPAQUE | ETO_CLIPPED, QRect(0, -780, 300, -60), QStringLiteral("Día"), {60, 60, 0, 60});
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(1, 1, qRgb(255, 255, 0));
    w.stretchDib(image, QRect(600, -600, 200, -150));
    // finish() leaves the writer usable, so one picture gives two seeds that differ in the
    // placeable header alone.
    write(QStringLiteral("valid-scene.wmf"), w.finish(true));
    write(QStringLiteral("valid-scene-plain.wmf"), w.finish(false));

    MetafileWriter a(QRect(0, 0, 1000, 1000), 1440);
    a.setMapMode(MM_ANISOTROPIC);
    a.setWindowOrg(0, 0);
    a.setWindowExt(1000, 1000);
    a.setViewportExt(345, 320);
    // The clip is set and lifted again between save and restore, which puts state handling and
    // regions into this seed while the later lines are drawn unclipped.
    a.saveDC();
    a.intersectClipRect(0, 0, 500, 500);
    a.excludeClipRect(100, 100, 200, 200);
    a.selectObject(a.createBrush(Qt::green));
    a.patBlt(0, 0, 1000, 1000);
    a.restoreDC();
    // The lines are combined with the green ground by exclusive or, so this seed also reaches the
    // code that reads the destination.
    a.setROP2(R2_XORPEN);
    a.selectObject(a.createPen(PS_DOT, 0, Qt::red));
    a.polyline({QPoint(0, 0), QPoint(1000, 1000), QPoint(0, 1000)});
    a.setPixel(10, 10, Qt::black);
    write(QStringLiteral("valid-anisotropic.wmf"), a.finish(true));
}

// ---- shapes and mapping -----------------------------------------------------------------------------------------

void TestMetafile::filledRectangle_data() {
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<int>("frame"); // pixels of the pen's colour at the left edge
    // Rectangle (100, -100) to (300, -300) at 3.8 pixels per millimetre: device (38, 38) to (114, 114), the right
    // and bottom edges left out.
    QTest::addRow("no pen: one pixel smaller") << int(PS_NULL) << 0 << QRect(38, 38, 75, 75) << 0;
    // The outline takes the outermost pixels, columns 38 and 113, and leaves 74 red ones between
    // them. The ink is one pixel larger each way than without a pen.
    QTest::addRow("one-pixel pen") << int(PS_SOLID) << 0 << QRect(38, 38, 76, 76) << 1;
    // 10 units are 3.8 pixels, drawn as 4. Centred on the edge they cover columns 37 to 40 on the
    // left and 112 to 115 on the right, which makes 79 in all.
    QTest::addRow("pen of 1 mm, centred on the edge") << int(PS_SOLID) << 10 << QRect(37, 37, 79, 79) << 4;
    // The same four pixels are moved inward here, so the outside stays at 38 to 113 and the red
    // inside shrinks to 68 pixels.
    QTest::addRow("pen of 1 mm inside the frame") << int(PS_INSIDEFRAME) << 10 << QRect(38, 38, 76, 76) << 4;
}

void TestMetafile::filledRectangle() {
    QFETCH(int, penStyle);
    QFETCH(int, penWidth);
    QFETCH(QRect, ink);
    QFETCH(int, frame);
    MetafileWriter w = picture();
    w.selectObject(w.createPen(penStyle, penWidth, Qt::black));
    w.selectObject(w.createBrush(Qt::red));
    w.rectangle(100, -100, 300, -300);
    const QImage image = render(w.finish());
    QCOMPARE(inkBounds(image), ink);
    // Probing along the middle row and column keeps clear of the corners, whose shape depends on
    // how the pen joins its lines.
    const int y = ink.center().y();
    // Walks inward through the frame from the left, right and top. Together with the red pixels
    // checked right after the loop this fixes the pen's exact width. With no pen the frame is 0
    // and the loop does not run.
    for (int i = 0; i < frame; ++i) {
        QCOMPARE(at(image, ink.left() + i, y), QColor(Qt::black));
        QCOMPARE(at(image, ink.right() - i, y), QColor(Qt::black));
        QCOMPARE(at(image, ink.center().x(), ink.top() + i), QColor(Qt::black));
    }
    QCOMPARE(at(image, ink.left() + frame, y), QColor(Qt::red));
    QCOMPARE(at(image, ink.right() - frame, y), QColor(Qt::red));
    // Also covers the bottom edge, which the loop leaves out: the red has to end exactly one frame
    // width inside the ink on all four sides.
    QCOMPARE(inkBounds(image, QColor(Qt::red)), ink.adjusted(frame, frame, -frame, -frame));
}

void TestMetafile::mapping_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<double>("pixelsPerMmX");
    QTest::addColumn<double>("pixelsPerMmY");
    QTest::addColumn<QPoint>("viewportOrg");
    QTest::addColumn<QSize>("deviceSize");
    QTest::addColumn<QRect>("red");
    const QPoint o(0, 0);
    // Turns a setup and a logical rectangle into one row. The defaults are the 3.8 pixels per
    // millimetre used elsewhere, so a row names a scale, origin or device size just where that is
    // its subject.
    auto row = [&](const char* name, const Setup& setup, QRect logical, QRect expected, double ppmX = 3.8,
                   double ppmY = 3.8, QPoint org = QPoint(), QSize device = QSize(1024, 768)) {
        // The name goes in through "%s" because addRow() takes a format string.
        QTest::addRow("%s", name) << redSquare(setup, logical) << ppmX << ppmY << org << device << expected;
    };
    const QRect cm(0, 0, 100, -100);
    row("0.1 mm, y upward: 100 units are 1 cm", nullptr, cm, QRect(0, 0, 38, 38));
    row("1 cm at 5 pixels per mm", nullptr, cm, QRect(0, 0, 50, 50), 5, 5);
    // 10 mm are 40 pixels at 4 per millimetre and 30 at 3, so exchanging the two axes would show.
    row("pixels per mm differ in x and y", nullptr, cm, QRect(0, 0, 40, 30), 4, 3);
    row("the context's viewport origin", nullptr, cm, QRect(20, 30, 38, 38), 3.8, 3.8, QPoint(20, 30));
    // The window origin is the logical point that lands on the viewport origin. Logical 0 lies 100
    // units right of -100 and 100 below +100, so the square moves by 38 pixels right and down.
    row(
        "window origin", [](MetafileWriter& w) { w.setWindowOrg(-100, 100); }, cm, QRect(38, 38, 38, 38));
    row(
        "window origin offset", [](MetafileWriter& w) { w.offsetWindowOrg(-100, 100); }, cm, QRect(38, 38, 38, 38));
    // The viewport origin is given in device pixels: 50 and 60 are used as they are and not
    // multiplied by 0.38.
    row(
        "viewport origin", [](MetafileWriter& w) { w.setViewportOrg(50, 60); }, cm, QRect(50, 60, 38, 38));
    // One unit is one pixel and y grows downward, so the logical rectangle comes back unchanged.
    // Its unequal sides would show a swap of width and height.
    row(
        "pixels", [](MetafileWriter& w) { w.setMapMode(MM_TEXT); }, QRect(10, 20, 30, 40), QRect(10, 20, 30, 40));
    row(
        "0.01 mm", [](MetafileWriter& w) { w.setMapMode(MM_HIMETRIC); }, QRect(0, 0, 1000, -1000), QRect(0, 0, 38, 38));
    // An inch is 25.4 mm, and 25.4 × 3.8 = 96.52 pixels, rounded to 97.
    row(
        "twips: an inch", [](MetafileWriter& w) { w.setMapMode(MM_TWIPS); }, QRect(0, 0, 1440, -1440),
        QRect(0, 0, 97, 97));
    // Fixed metric modes have their scale from the device. If the extents were used, the square
    // would become 100 × 100 pixels for each unit.
    row(
        "extents do not change a fixed mode",
        [](MetafileWriter& w) {
            w.setWindowExt(1, 1);
            w.setViewportExt(100, 100);
        },
        cm, QRect(0, 0, 38, 38));
    // 500 of 1000 units across 345 pixels are 172.5, which rounds up to 173. Downward, half of 320
    // is exactly 160.
    row(
        "anisotropic",
        [](MetafileWriter& w) {
            w.setMapMode(MM_ANISOTROPIC);
            w.setWindowExt(1000, 1000);
            w.setViewportExt(345, 320);
        },
        QRect(0, 0, 500, 500), QRect(0, 0, 173, 160));
    // The negative window extent flips y and the viewport origin moves the zero line to the lower
    // edge, so logical 500 is at 320 - 160 = 160 and the rectangle fills rows 160 to 319.
    row(
        "anisotropic with y upward",
        [](MetafileWriter& w) {
            w.setMapMode(MM_ANISOTROPIC);
            w.setWindowExt(1000, -1000);
            w.setViewportExt(345, 320);
            w.setViewportOrg(0, 320);
        },
        QRect(0, 0, 500, 500), QRect(0, 160, 173, 160));
    // Numerator 1 and denominator 2 bring the window down to 500 units. Half as many units then
    // cover the same 173 × 160 pixels as in the plain anisotropic row.
    row(
        "anisotropic window scaled by half",
        [](MetafileWriter& w) {
            w.setMapMode(MM_ANISOTROPIC);
            w.setWindowExt(1000, 1000);
            w.setViewportExt(345, 320);
            w.scaleWindowExt(1, 2, 1, 2);
        },
        QRect(0, 0, 250, 250), QRect(0, 0, 173, 160));
    // Switched from 0.1 mm, the viewport keeps the device's size in pixels (1000 × 800, y upward) while the
    // window gets 100 × 100 units: 10 pixels a unit across, 8 down.
    row(
        "anisotropic keeps the metric viewport",
        [](MetafileWriter& w) {
            // No viewport extent is set in this row, so it has to come from the context's device
            // size. With y upward it is -800, and -10 units become -10 × -800 / 100 = 80 pixels
            // downward.
            w.setMapMode(MM_ANISOTROPIC);
            w.setWindowExt(100, 100);
        },
        QRect(0, 0, 10, -10), QRect(0, 0, 100, 80), 4, 4, o, QSize(1000, 800));
    // The extents ask for 0.345 pixels per unit across and 0.32 down. The smaller scale is used
    // for both, which gives 320 × 320.
    row(
        "isotropic keeps units square",
        [](MetafileWriter& w) {
            w.setMapMode(MM_ISOTROPIC);
            w.setWindowExt(1000, 1000);
            w.setViewportExt(345, 320);
        },
        QRect(0, 0, 1000, 1000), QRect(0, 0, 320, 320));
    // -1 goes back to the latest save. Mode and viewport origin have to return together, otherwise
    // the square would be at (50, 50) or have another size.
    row(
        "restored mapping",
        [](MetafileWriter& w) {
            w.saveDC();
            w.setMapMode(MM_TEXT);
            w.setViewportOrg(50, 50);
            w.restoreDC(-1);
        },
        cm, QRect(0, 0, 38, 38));
    // A positive argument names a save by its number. Going back to save 1 passes over save 2,
    // whose origin of (50, 50) would otherwise show in the result.
    row(
        "restored to the first save",
        [](MetafileWriter& w) {
            w.saveDC();
            w.setViewportOrg(50, 50);
            w.saveDC();
            w.setViewportOrg(100, 100);
            w.restoreDC(1);
        },
        cm, QRect(0, 0, 38, 38));
}

void TestMetafile::mapping() {
    QFETCH(QByteArray, metafile);
    QFETCH(double, pixelsPerMmX);
    QFETCH(double, pixelsPerMmY);
    QFETCH(QPoint, viewportOrg);
    QFETCH(QSize, deviceSize);
    QFETCH(QRect, red);
    MetafilePlayContext context;
    context.pixelsPerMmX = pixelsPerMmX;
    context.pixelsPerMmY = pixelsPerMmY;
    context.viewportOrg = viewportOrg;
    context.deviceSize = deviceSize;
    // The image keeps render()'s own size. The device size in the context enters the mapping and
    // does not limit the drawing.
    const QImage image = render(metafile, context);
    QCOMPARE(inkBounds(image, QColor(Qt::red)), red);
    QCOMPARE(inkBounds(image), red); // nothing else drawn
}

void TestMetafile::ellipseBoundingBox_data() {
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QRect>("ink");
    // Ellipse in (100, -100) to (500, -300): device (38, 38) to (190, 114).
    QTest::addRow("one-pixel pen") << 0 << QRect(38, 38, 152, 76);
    // The same pen as for the rectangle: its 3.8 pixels centred on the edge add 3 pixels to both
    // width and height.
    QTest::addRow("pen of 1 mm") << 10 << QRect(37, 37, 155, 79);
}

void TestMetafile::ellipseBoundingBox() {
    QFETCH(int, penWidth);
    QFETCH(QRect, ink);
    MetafileWriter w = picture();
    w.selectObject(w.createPen(PS_SOLID, penWidth, Qt::black));
    w.selectObject(w.createBrush(Qt::red));
    w.ellipse(100, -100, 500, -300);
    const QImage image = render(w.finish());
    QCOMPARE(inkBounds(image), ink);
    // The middle and two points on the outline confirm that filling and pen both took part, which
    // the bounding box alone cannot tell.
    QCOMPARE(at(image, ink.center().x(), ink.center().y()), QColor(Qt::red));
    QCOMPARE(at(image, ink.center().x(), ink.top()), QColor(Qt::black));
    QCOMPARE(at(image, ink.left(), ink.center().y()), QColor(Qt::black));
    // An ellipse, not a box: the corners stay white.
    QCOMPARE(at(image, ink.left() + 3, ink.top() + 3), QColor(Qt::white));
    QCOMPARE(at(image, ink.right() - 3, ink.bottom() - 3), QColor(Qt::white));
}

// ---- text -------------------------------------------------------------------------------------------------------

void TestMetafile::textAlignment_data() {
    QTest::addColumn<int>("align");
    QTest::addRow("top left") << int(TA_TOP | TA_LEFT);
    QTest::addRow("baseline") << int(TA_BASELINE);
    QTest::addRow("bottom") << int(TA_BOTTOM);
    QTest::addRow("right") << int(TA_RIGHT);
    QTest::addRow("centre") << int(TA_CENTER);
    QTest::addRow("centre on the baseline") << int(TA_CENTER | TA_BASELINE);
}

void TestMetafile::textAlignment() {
    QFETCH(int, align);
    // Characters 1 cm high (38 pixels) at (200, -300): the reference point is device (76, 114).
    MetafileWriter w = picture();
    w.selectObject(w.createFont(-100, QStringLiteral("Liberation Sans")));
    w.setBkMode(TRANSPARENT);
    w.setTextAlign(align);
    w.textOut(200, -300, QStringLiteral("HH"));
    const QImage image = render(w.finish());
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    const QPoint ref(76, 114);
    // Capital letters stand about 27 pixels tall in a 38-pixel font.
    QVERIFY2(ink.height() > 20 && ink.height() < 38, qPrintable(QString::number(ink.height())));
    // TA_CENTER contains the bit of TA_RIGHT and TA_LEFT is 0, so this one mask separates all
    // three horizontal settings. The default branch is the centred one.
    switch (align & TA_CENTER) {
    case TA_LEFT:
        // The six pixels allow for the blank margin that the font leaves beside a letter. The same
        // allowance is used on the right.
        QVERIFY2(ink.left() >= ref.x() && ink.left() <= ref.x() + 6, qPrintable(QString::number(ink.left())));
        break;
    case TA_RIGHT:
        QVERIFY2(ink.right() < ref.x() && ink.right() >= ref.x() - 6, qPrintable(QString::number(ink.right())));
        break;
    default:
        QVERIFY2(std::abs(ink.center().x() - ref.x()) <= 2, qPrintable(QString::number(ink.center().x())));
        break;
    }
    // TA_BASELINE contains the bit of TA_BOTTOM in the same way, with TA_TOP as 0, so the default
    // branch is the bottom one.
    switch (align & TA_BASELINE) {
    case TA_TOP: // below the point, inside the cell
        QVERIFY2(ink.top() > ref.y() && ink.bottom() < ref.y() + 38, qPrintable(QString::number(ink.top())));
        break;
    case TA_BASELINE: // standing on it
        // Capitals have no descenders. Standing on the line at y = 114 they end in pixel row 113,
        // give or take one for rounding.
        QVERIFY2(std::abs(ink.bottom() - (ref.y() - 1)) <= 1, qPrintable(QString::number(ink.bottom())));
        break;
    default: // above it by the descent
        QVERIFY2(ink.bottom() < ref.y() - 4 && ink.bottom() > ref.y() - 15, qPrintable(QString::number(ink.bottom())));
        break;
    }
}

void TestMetafile::textIsUpright_data() {
    QTest::addColumn<int>("mapMode");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("height");
    // Both rows describe the same text, 38 pixels high at device (76, 114). They differ in the
    // direction of y, which must turn the positions but not the letters.
    QTest::addRow("0.1 mm, y upward") << int(MM_LOMETRIC) << QPoint(200, -300) << -100;
    QTest::addRow("pixels, y downward") << int(MM_TEXT) << QPoint(76, 114) << -38;
}

void TestMetafile::textIsUpright() {
    QFETCH(int, mapMode);
    QFETCH(QPoint, at);
    QFETCH(int, height);
    // The bar of a T is its widest row and lies at the top; the foot of an L at the bottom.
    for (const QString& letter : {QStringLiteral("T"), QStringLiteral("L")}) {
        MetafileWriter w = picture();
        w.setMapMode(mapMode);
        w.selectObject(w.createFont(height, QStringLiteral("Liberation Sans")));
        w.setBkMode(TRANSPARENT);
        w.textOut(at.x(), at.y(), letter);
        const QImage image = render(w.finish());
        const QRect ink = inkBounds(image);
        // Makes sure that text was drawn before its rows are compared. A blank image would
        // otherwise leave the search without a row.
        QVERIFY(ink.height() > 10);
        int widest = -1, widestCount = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            int count = 0;
            for (int x = ink.left(); x <= ink.right(); ++x)
                count += qGray(image.pixel(x, y)) < 128;
            // The comparison is strict, so among equally wide rows the topmost is kept. The
            // quarter of the height allowed below leaves room for a bar several rows thick.
            if (count > widestCount) {
                widestCount = count;
                widest = y;
            }
        }
        // Mirrored text would swap the two outcomes: the bar of the T at the bottom, the foot of
        // the L at the top. Testing both letters rules out that a heavy row elsewhere gives the
        // right answer by chance.
        if (letter == QLatin1String("T"))
            QVERIFY2(widest < ink.top() + ink.height() / 4, qPrintable(QString::number(widest)));
        else
            QVERIFY2(widest > ink.bottom() - ink.height() / 4, qPrintable(QString::number(widest)));
    }
}

void TestMetafile::escapementTurnsTextCounterclockwise() {
    MetafileWriter w = picture();
    // The last argument is in tenths of a degree, so 900 is a quarter turn.
    w.selectObject(w.createFont(-60, QStringLiteral("Liberation Sans"), 400, false, 900));
    w.setBkMode(TRANSPARENT);
    w.textOut(200, -700, QStringLiteral("HHHH"));
    const QImage image = render(w.finish());
    const QRect ink = inkBounds(image);
    // Turned a quarter counterclockwise about (76, 266): the line runs up the page, the letters' tops face left.
    QVERIFY2(ink.height() > 2 * ink.width(), qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    // The line starts at the reference point and runs up, so its lower end is at or slightly above
    // y = 266. Since the tops of the letters face left, top alignment puts the ink to the right of
    // x = 76.
    QVERIFY(ink.bottom() <= 266 && ink.bottom() > 250);
    QVERIFY(ink.left() >= 76 && ink.left() < 90);
}

void TestMetafile::fontHeightIsTheCellOrTheCharacters() {
    // 1 cm (38 pixels): a negative height is the characters' own, a positive one the cell's, which includes the
    // internal leading, so its capitals come out smaller.
    auto capitalHeight = [](int height) {
        MetafileWriter w = picture();
        w.selectObject(w.createFont(height, QStringLiteral("Liberation Sans")));
        w.setBkMode(TRANSPARENT);
        w.textOut(100, -100, QStringLiteral("H"));
        // Measures one capital without descenders, so the ink height is the height of the letter
        // itself.
        return inkBounds(render(w.finish())).height();
    };
    const int character = capitalHeight(-100), cell = capitalHeight(100);
    QVERIFY2(character > 24 && character < 30, qPrintable(QString::number(character))); // about 0.72 of 38
    // The difference of more than two pixels rules out that the sign of the height is simply
    // dropped.
    QVERIFY2(cell < character - 2, qPrintable(QStringLiteral("%1 %2").arg(cell).arg(character)));
}

void TestMetafile::textDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is split after the escape because a hexadecimal escape takes in following digits
    // too, and the letter "a" would be read as one of them.
    QTest::addRow("UTF-8") << QByteArray("D\xc3\xad"
                                         "a \xe2\x82\xac")
                           << QStringLiteral("Día €");
    QTest::addRow("Windows-1252") << QByteArray("D\xed"
                                                "a \x80 \x93x\x94")
                                  << QStringLiteral("Día € “x”");
    // One bad sequence decides for the whole string: the 0xC3 at the end has no second byte, so
    // all bytes are read as Windows-1252 and it becomes "Ã".
    QTest::addRow("cut UTF-8 sequence is Windows-1252") << QByteArray("ab\xc3") << QStringLiteral("abÃ");
    QTest::addRow("overlong UTF-8 is Windows-1252") << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
    // The third byte is padded to a full word in the record. The padding must not reach the text
    // as a fourth character.
    QTest::addRow("odd length") << QByteArray("abc") << QStringLiteral("abc");
}

void TestMetafile::textDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    MetafileWriter w = picture();
    textOutBytes(w, 100, -100, bytes);
    // Recording the drawn strings tests the decoding itself, which pixels could not do for
    // characters missing from the font.
    RecordingPaintDevice device(QSize(345, 320));
    {
        // The inner block ends the painter before the recorded texts are read. The other tests
        // with a recording device do the same.
        QPainter painter(&device);
        Metafile::fromBytes(w.finish()).play(&painter);
    }
    const auto texts = device.texts();
    // Without an array of advances the string is drawn in one piece. In extTextOutSpacing() it
    // comes in one piece per character.
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().text, text);
}

void TestMetafile::extTextOutOpaqueRectangle() {
    MetafileWriter w = picture();
    w.setBkColor(Qt::blue);
    w.setBkMode(TRANSPARENT); // the rectangle is filled whatever the mode
    // The string is empty, so the blue can come from the rectangle alone. It also has to be filled
    // when there is no text to draw.
    QVERIFY(w.extTextOut(0, 0, ETO_OPAQUE, QRect(100, -100, 100, -100), QString()));
    const QImage image = render(w.finish());
    QCOMPARE(inkBounds(image), QRect(38, 38, 38, 38));
    QCOMPARE(at(image, 50, 50), QColor(Qt::blue));
}

void TestMetafile::extTextOutClipsToItsRectangle() {
    MetafileWriter w = picture();
    w.selectObject(w.createFont(-200, QStringLiteral("Liberation Sans")));
    w.setBkMode(TRANSPARENT);
    // The text starts at (0, 0) with letters from a 76-pixel font, while the rectangle spans 76 ×
    // 19 pixels from (38, 38). It is therefore cut on several sides, and clipping in one direction
    // would not pass.
    QVERIFY(w.extTextOut(0, 0, ETO_CLIPPED, QRect(100, -100, 200, -50), QStringLiteral("MMMMM")));
    const QImage image = render(w.finish());
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(QRect(38, 38, 76, 19).contains(ink),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The clip lasts for that text only.
    MetafileWriter after = picture();
    after.selectObject(after.createFont(-200, QStringLiteral("Liberation Sans")));
    after.setBkMode(TRANSPARENT);
    after.extTextOut(0, 0, ETO_CLIPPED, QRect(100, -100, 200, -50), QStringLiteral("MMMMM"));
    after.selectObject(after.createBrush(Qt::red));
    // This square starts at device y = 114, below the text's rectangle. If the clip were still in
    // force, no red would be left to find.
    after.patBlt(0, -300, 100, -100);
    QCOMPARE(inkBounds(render(after.finish()), QColor(Qt::red)), QRect(0, 114, 38, 38));
}

void TestMetafile::extTextOutSpacing() {
    // One advance per byte; "é" takes two bytes in UTF-8 and its advance is the sum of both.
    MetafileWriter w = picture();
    w.selectObject(w.createFont(-50, QStringLiteral("Liberation Sans")));
    QVERIFY(w.extTextOut(100, -100, 0, QRect(), QStringLiteral("IéI"), {100, 50, 50, 100}));
    RecordingPaintDevice device(QSize(345, 320));
    {
        QPainter painter(&device);
        Metafile::fromBytes(w.finish()).play(&painter);
    }
    const auto texts = device.texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0].text, QStringLiteral("I"));
    QCOMPARE(texts[1].text, QStringLiteral("é"));
    QVERIFY2(near(texts[0].device.left(), 38), qPrintable(QString::number(texts[0].device.left())));
    QVERIFY2(near(texts[1].device.left(), 76), qPrintable(QString::number(texts[1].device.left())));
    QVERIFY2(near(texts[2].device.left(), 114), qPrintable(QString::number(texts[2].device.left())));

    // With ETO_PDY each advance comes with a rise: y, x, count, options, text, then (dx, dy) pairs.
    MetafileWriter pdy = picture();
    pdy.selectObject(pdy.createFont(-50, QStringLiteral("Liberation Sans")));
    pdy.rawRecord(META_EXTTEXTOUT, {quint16(-100), 100, 3, ETO_PDY, 0x4949, 0x0049, 100, 7, 200, 7, 100, 7});
    RecordingPaintDevice pairs(QSize(345, 320));
    {
        QPainter painter(&pairs);
        Metafile::fromBytes(pdy.finish()).play(&painter);
    }
    const auto spaced = pairs.texts();
    QCOMPARE(spaced.size(), 3);
    QVERIFY2(near(spaced[1].device.left(), 76), qPrintable(QString::number(spaced[1].device.left())));
    QVERIFY2(near(spaced[2].device.left(), 152), qPrintable(QString::number(spaced[2].device.left())));
}

void TestMetafile::textUpdatesTheCurrentPosition() {
    MetafileWriter w = picture();
    w.selectObject(w.createFont(-50, QStringLiteral("Liberation Sans")));
    w.setTextAlign(TA_UPDATECP);
    // With TA_UPDATECP the text starts at the current position and the coordinates of textOut()
    // are ignored, so (0, 0) in the next two calls must have no effect.
    w.moveTo(100, -200);
    w.textOut(0, 0, QStringLiteral("Hola"));
    w.textOut(0, 0, QStringLiteral(" mundo"));
    RecordingPaintDevice device(QSize(345, 320));
    {
        QPainter painter(&device);
        Metafile::fromBytes(w.finish()).play(&painter);
    }
    const auto texts = device.texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(near(texts[0].device.left(), 38), qPrintable(QString::number(texts[0].device.left())));
    // Without a real width the second text could start at the first one's left edge and still pass
    // the next check.
    QVERIFY(texts[0].device.width() > 20);
    // The second text starts where the first ended (to a pixel: the position is kept in logical units).
    QVERIFY2(std::abs(texts[1].device.left() - texts[0].device.right()) <= 1.0,
             qPrintable(QStringLiteral("%1 %2").arg(texts[1].device.left()).arg(texts[0].device.right())));
    QCOMPARE(texts[1].device.top(), texts[0].device.top());
}

// ---- lines, arcs, brushes and raster operations -----------------------------------------------------------------

void TestMetafile::linesLeaveOutTheirLastPoint_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("ink");
    // Ten steps from 10 to 20 colour the pixels 10 to 19, and pixel 20 stays white.
    QTest::addRow("right") << QPoint(10, 10) << QPoint(20, 10) << QRect(10, 10, 10, 1);
    // Drawn the other way the line covers 20 down to 11. What is left out depends on the
    // direction, not on which end is smaller.
    QTest::addRow("left") << QPoint(20, 10) << QPoint(10, 10) << QRect(11, 10, 10, 1);
    QTest::addRow("down") << QPoint(10, 10) << QPoint(10, 20) << QRect(10, 10, 1, 10);
    QTest::addRow("up") << QPoint(10, 20) << QPoint(10, 10) << QRect(10, 11, 1, 10);
    QTest::addRow("diagonal") << QPoint(10, 10) << QPoint(20, 20) << QRect(10, 10, 10, 10);
}

void TestMetafile::linesLeaveOutTheirLastPoint() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, ink);
    MetafileWriter w = picture();
    // One unit per pixel keeps rounding out of the expected boxes. No pen is selected, so the line
    // comes from the player's initial pen, one pixel wide and black.
    w.setMapMode(MM_TEXT);
    w.moveTo(from.x(), from.y());
    w.lineTo(to.x(), to.y());
    const QImage image = render(w.finish());
    QCOMPARE(inkBounds(image), ink);
    QCOMPARE(at(image, to.x(), to.y()), QColor(Qt::white));
    QCOMPARE(at(image, from.x(), from.y()), QColor(Qt::black));
}

void TestMetafile::arcsRunCounterclockwiseOnTheDevice_data() {
    QTest::addColumn<int>("mapMode");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");
    // A pie from the radial at 3 o'clock to the one at 12 o'clock is the upper right quarter on the device, in
    // pixels (y downward) and in a y-upward mapping alike: the compatible graphics mode turns arcs on the device.
    QTest::addRow("pixels") << int(MM_TEXT) << QList<QPoint>{{110, 40}}
                            << QList<QPoint>{{40, 40}, {40, 110}, {110, 110}};
    QTest::addRow("0.1 mm, y upward") << int(MM_LOMETRIC) << QList<QPoint>{{110, 40}}
                                      << QList<QPoint>{{40, 40}, {40, 110}, {110, 110}};
}

void TestMetafile::arcsRunCounterclockwiseOnTheDevice() {
    QFETCH(int, mapMode);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    MetafileWriter w = picture();
    w.setMapMode(mapMode);
    // Without an outline the probes see the fill alone, and no stroke along the radials can reach
    // them.
    w.selectObject(w.createPen(PS_NULL, 0, Qt::black));
    w.selectObject(w.createBrush(Qt::red));
    // The arguments are the bounding box, then the point that gives the starting radial and the
    // one for the end. 395 units × 0.38 are about 150 pixels, so both calls describe the same
    // circle and the same probes fit.
    if (mapMode == MM_TEXT)
        w.pie(0, 0, 150, 150, 150, 75, 75, 0);
    else
        w.pie(0, 0, 395, -395, 395, -197, 197, 0); // 150 pixels
    const QImage image = render(w.finish());
    for (const QPoint& p : filled)
        QVERIFY2(at(image, p.x(), p.y()) == QColor(Qt::red), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : empty)
        QVERIFY2(at(image, p.x(), p.y()) == QColor(Qt::white),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestMetafile::hatchShowsTheBackgroundWhenOpaque_data() {
    QTest::addColumn<int>("bkMode");
    QTest::addColumn<QColor>("between");
    QTest::addRow("opaque") << int(OPAQUE) << QColor(Qt::blue);
    QTest::addRow("transparent") << int(TRANSPARENT) << QColor(Qt::green); // what was there
}

void TestMetafile::hatchShowsTheBackgroundWhenOpaque() {
    QFETCH(int, bkMode);
    QFETCH(QColor, between);
    // Rectangle, ellipse and polygon are separate records and may be filled by different code, so
    // each has to treat the gaps of the hatch alike.
    for (int shape = 0; shape < 3; ++shape) {
        MetafileWriter w = picture();
        // The green ground tells an untouched gap from one filled with the blue background colour.
        // On white, a gap that was wrongly filled with white would pass.
        w.selectObject(w.createBrush(Qt::green));
        w.patBlt(0, 0, 900, -840);
        w.setBkMode(bkMode);
        w.setBkColor(Qt::blue);
        w.selectObject(w.createPen(PS_NULL, 0, Qt::black));
        w.selectObject(w.createBrush(Qt::red, BS_HATCHED, HS_HORIZONTAL));
        if (shape == 0)
            w.rectangle(0, 0, 500, -500);
        else if (shape == 1)
            w.ellipse(0, 0, 500, -500);
        else
            w.polygon({QPoint(0, 0), QPoint(500, 0), QPoint(500, -500), QPoint(0, -500)});
        const QImage image = render(w.finish());
        int red = 0, other = 0;
        // x = 95 is the middle of a shape 190 pixels wide, and rows 80 to 109 lie well inside all
        // three shapes. A vertical probe crosses horizontal hatch lines, where one along a row
        // might miss them.
        for (int y = 80; y < 110; ++y) {
            if (at(image, 95, y) == QColor(Qt::red))
                ++red;
            else if (at(image, 95, y) == between)
                ++other;
        }
        // At least three lines in 30 rows shows that the pattern repeats. The sum of 30 excludes a
        // third colour, such as blended edges.
        QVERIFY2(red >= 3 && red + other == 30,
                 qPrintable(QStringLiteral("shape %1: %2 %3").arg(shape).arg(red).arg(other)));
    }
}

void TestMetafile::rasterOperations_data() {
    QTest::addColumn<int>("rop2");
    QTest::addColumn<QColor>("result");
    // A white brush over red.
    QTest::addRow("copy") << int(R2_COPYPEN) << QColor(Qt::white);
    // White 0xFFFFFF combined with red 0xFF0000 by exclusive or gives 0x00FFFF, cyan. Inverting
    // red gives the same, although the brush then plays no part.
    QTest::addRow("xor") << int(R2_XORPEN) << QColor(Qt::cyan);
    QTest::addRow("invert the destination") << int(R2_NOT) << QColor(Qt::cyan);
    QTest::addRow("nothing") << int(R2_NOP) << QColor(Qt::red);
    QTest::addRow("black") << int(R2_BLACK) << QColor(Qt::black);
    // White has all bits set, so the bitwise and returns the red beneath it.
    QTest::addRow("and") << int(R2_MASKPEN) << QColor(Qt::red);
}

void TestMetafile::rasterOperations() {
    QFETCH(int, rop2);
    QFETCH(QColor, result);
    MetafileWriter w = picture();
    w.selectObject(w.createPen(PS_NULL, 0, Qt::black));
    const int red = w.createBrush(Qt::red);
    w.selectObject(red);
    w.patBlt(0, 0, 500, -500);
    w.setROP2(rop2);
    w.selectObject(w.createBrush(Qt::white));
    w.rectangle(100, -100, 300, -300);
    const QImage image = render(w.finish());
    // (70, 70) lies inside the rectangle, which covers pixels 38 to 113. (150, 150) is on the red
    // ground outside it and has to be unaffected by the operation.
    QCOMPARE(at(image, 70, 70), result);
    QCOMPARE(at(image, 150, 150), QColor(Qt::red));
}

void TestMetafile::objectTable_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<QColor>("colour");
    // Each row ends with the same square, so its colour tells which brush is selected at that
    // moment.
    auto fill = [](MetafileWriter& w) { w.patBlt(0, 0, 100, -100); };
    {
        MetafileWriter w = picture();
        const int red = w.createBrush(Qt::red);
        w.selectObject(red);
        const int blue = w.createBrush(Qt::blue);
        w.deleteObject(blue);
        w.selectObject(blue); // that slot is empty now
        fill(w);
        QTest::addRow("selecting a deleted object does nothing") << w.finish() << QColor(Qt::red);
    }
    {
        MetafileWriter w = picture();
        const int red = w.createBrush(Qt::red);
        w.createBrush(Qt::blue);
        w.deleteObject(red);
        // The writer gives out the lowest free slot, and the player has to do the same. If one of
        // them appended instead, the index in the file would point at the blue brush or at
        // nothing.
        const int green = w.createBrush(Qt::green);
        QCOMPARE(green, red);
        w.selectObject(green);
        fill(w);
        QTest::addRow("a freed slot is taken again") << w.finish() << QColor(Qt::green);
    }
    {
        MetafileWriter w = picture();
        // The palette draws nothing but uses slot 0. A player that skipped the record would put
        // green there and find no object at index 1.
        w.createPalette({Qt::black, Qt::white});
        const int green = w.createBrush(Qt::green);
        QCOMPARE(green, 1);
        w.selectObject(green);
        fill(w);
        QTest::addRow("a palette takes a slot") << w.finish() << QColor(Qt::green);
    }
    {
        MetafileWriter w = picture();
        const int red = w.createBrush(Qt::red);
        w.selectObject(red);
        // Deleting frees the slot but must not take the brush away from the current state, which
        // is still using it.
        w.deleteObject(red);
        fill(w);
        QTest::addRow("a deleted brush still draws while selected") << w.finish() << QColor(Qt::red);
    }
    {
        MetafileWriter w = picture();
        w.selectObject(w.createBrush(Qt::red));
        // A raw record is needed to name an index that the writer never gave out. The table of
        // this file has one slot.
        w.rawRecord(META_SELECTOBJECT, {7});
        fill(w);
        QTest::addRow("an index beyond the table does nothing") << w.finish() << QColor(Qt::red);
    }
    {
        MetafileWriter w = picture();
        w.selectObject(w.createBrush(Qt::red));
        w.selectObject(w.createPen(PS_SOLID, 0, Qt::blue)); // a pen leaves the brush selected
        fill(w);
        QTest::addRow("pens and brushes are selected apart") << w.finish() << QColor(Qt::red);
    }
    {
        MetafileWriter w = picture();
        w.selectObject(w.createBrush(Qt::red));
        w.saveDC();
        w.selectObject(w.createBrush(Qt::blue));
        // Brings back the brush by what was selected at the save, without a new select record in
        // the file.
        w.restoreDC();
        fill(w);
        QTest::addRow("restoring selects the saved brush again") << w.finish() << QColor(Qt::red);
    }
    {
        MetafileWriter w = picture();
        fill(w);
        QTest::addRow("the stock brush is white") << w.finish() << QColor(Qt::white);
    }
}

void TestMetafile::objectTable() {
    QFETCH(QByteArray, metafile);
    QFETCH(QColor, colour);
    const QImage image = render(metafile);
    QCOMPARE(at(image, 19, 19), colour);
}

void TestMetafile::clipping_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<QRect>("red");
    QTest::addColumn<QPoint>("white");
    auto all = [](MetafileWriter& w) {
        w.selectObject(w.createBrush(Qt::red));
        // Covers device pixels from -380 to 760 both ways, more than the image, so the clip alone
        // decides where red ends.
        w.patBlt(-1000, 1000, 3000, -3000);
    };
    {
        MetafileWriter w = picture();
        w.intersectClipRect(100, -100, 200, -200);
        all(w);
        // The white probe is the pixel just outside the upper left corner, so it would catch a
        // clip that starts one pixel early.
        QTest::addRow("intersect") << w.finish() << QRect(38, 38, 38, 38) << QPoint(37, 37);
    }
    {
        MetafileWriter w = picture();
        w.intersectClipRect(0, 0, 200, -100);
        w.excludeClipRect(0, 0, 100, -100);
        all(w);
        // The first clip leaves 76 × 38 pixels and the exclusion removes the left half, so red
        // starts in column 38.
        QTest::addRow("exclude") << w.finish() << QRect(38, 0, 38, 38) << QPoint(10, 10);
    }
    {
        MetafileWriter w = picture();
        w.saveDC();
        w.intersectClipRect(0, 0, 100, -100);
        w.restoreDC();
        // A second clip, wider than the first, is set after the restore. If the first were still
        // active, the intersection would be 38 pixels wide instead of 76.
        w.intersectClipRect(0, 0, 200, -200);
        all(w);
        QTest::addRow("restoring lifts the clip") << w.finish() << QRect(0, 0, 76, 76) << QPoint(80, 80);
    }
    {
        MetafileWriter w = picture();
        w.intersectClipRect(100, -100, 200, -200);
        // Moving the origin by 100 pixels shifts later coordinates, but a clip already converted
        // to pixels does not move. Kept in logical units, it would now start at 138.
        w.setViewportOrg(100, 100); // the clip stays where it was set
        all(w);
        QTest::addRow("the clip is kept in device pixels") << w.finish() << QRect(38, 38, 38, 38) << QPoint(100, 100);
    }
}

void TestMetafile::clipping() {
    QFETCH(QByteArray, metafile);
    QFETCH(QRect, red);
    QFETCH(QPoint, white);
    const QImage image = render(metafile);
    QCOMPARE(inkBounds(image, QColor(Qt::red)), red);
    QCOMPARE(at(image, white.x(), white.y()), QColor(Qt::white));
}

// ---- bitmaps ----------------------------------------------------------------------------------------------------

void TestMetafile::bitmaps_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QColor>>("colours");
    // A 2 × 2 bitmap, red and green on the top row, blue and white below, stretched onto 2 cm upright
    // (negative height in a y-up mapping): quarters of 38 pixels.
    const QList<QPoint> quarters = {{19, 19}, {57, 19}, {19, 57}, {57, 57}};
    // In the order of the quarters' centres: upper left, upper right, lower left, lower right.
    // Each quarter has its own colour, so a flip or a turn of the bitmap changes the list.
    const QList<QColor> rgbw = {Qt::red, Qt::green, Qt::blue, Qt::white};
    // 200 units are 76 pixels, which gives each source pixel 38 and puts the centres at 19 and 57.
    const QRect dest(0, 0, 200, -200);
    auto stretched = [&](const QByteArray& d, int usage = DIB_RGB_COLORS) {
        MetafileWriter w = picture();
        stretchDibRecord(w, d, 2, 2, dest, usage);
        return w.finish();
    };
    // Rows bottom-up, each padded to four bytes.
    const QByteArray rgb24("\xff\x00\x00\xff\xff\xff\0\0"
                           "\x00\x00\xff\x00\xff\x00\0\0",
                           16);
    // Two pixels of three bytes make 6, filled up to 8 for each row. A reader that left out the
    // padding would start the upper row two bytes early.
    QTest::addRow("24 bits") << stretched(dib(2, 2, 24, {}, rgb24)) << quarters << rgbw;
    QTest::addRow("32 bits") << stretched(
                                    dib(2, 2, 32, {}, QByteArray("\xff\0\0\0\xff\xff\xff\0\0\0\xff\0\0\xff\0\0", 16)))
                             << quarters << rgbw;
    // Two pixels of two bytes make exactly four, so this depth has no padding. Without masks, 16
    // bits are read as five for each channel.
    QTest::addRow("16 bits, 5-5-5") << stretched(dib(2, 2, 16, {}, QByteArray("\x1f\x00\xff\x7f\x00\x7c\xe0\x03", 8)))
                                    << quarters << rgbw;
    // Compression 3 says that three masks follow the header. They give green six bits, so reading
    // these pixels as 5-5-5 would produce wrong colours.
    QTest::addRow("16 bits, 5-6-5 fields")
        << stretched(
               dib(2, 2, 16, {}, QByteArray("\x1f\x00\xff\xff\x00\xf8\xe0\x07", 8), 3, 0, {0xF800, 0x07E0, 0x001F}))
        << quarters << rgbw;
    const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QTest::addRow("8 bits") << stretched(dib(2, 2, 8, palette, QByteArray("\x02\x03\0\0\x00\x01\0\0", 8))) << quarters
                            << rgbw;
    // Two pixels share one byte here, and three more bytes pad the row.
    QTest::addRow("4 bits") << stretched(dib(2, 2, 4, palette, QByteArray("\x23\0\0\0\x01\0\0\0", 8))) << quarters
                            << rgbw;
    QTest::addRow("1 bit") << stretched(dib(2, 2, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                            QByteArray("\x40\0\0\0\x80\0\0\0", 8)))
                           << quarters << QList<QColor>{Qt::white, Qt::black, Qt::black, Qt::white};
    QTest::addRow("8 bits, run-length encoded")
        << stretched(dib(2, 2, 8, palette, QByteArray("\x01\x02\x01\x03\x00\x00\x02\x00\x00\x01", 10), 1)) << quarters
        << QList<QColor>{Qt::red, Qt::red, Qt::blue, Qt::white};
    QTest::addRow("4 bits, run-length encoded")
        << stretched(dib(2, 2, 4, palette, QByteArray("\x02\x23\x00\x00\x02\x01\x00\x01", 8), 2)) << quarters << rgbw;
    // The negative height says that the first row stored is the top one, so the two rows are
    // exchanged against the 24-bit data above and the picture is the same.
    QTest::addRow("top-down rows") << stretched(dib(2, -2, 24, {},
                                                    QByteArray("\x00\x00\xff\x00\xff\x00\0\0"
                                                               "\xff\x00\x00\xff\xff\xff\0\0",
                                                               16)))
                                   << quarters << rgbw;
    {
        QByteArray core;
        // The older 12-byte header has 16-bit width and height and no compression or colour count.
        // Telling it from the longer one depends on this size field.
        put32(core, 12);
        put16(core, 2);
        put16(core, 2);
        put16(core, 1);
        put16(core, 24);
        core += rgb24;
        QTest::addRow("core header") << stretched(core) << quarters << rgbw;
    }
    {
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(1, 0, qRgb(0, 255, 0));
        image.setPixel(0, 1, qRgb(0, 0, 255));
        image.setPixel(1, 1, qRgb(255, 255, 255));
        MetafileWriter w = picture();
        w.stretchDib(image, dest);
        QTest::addRow("written by our writer") << w.finish() << quarters << rgbw;
        MetafileWriter m = picture();
        // The rectangle starts at y = -200 and extends upward to 0, so it covers the same area as
        // dest. Only the sign of its height differs, and that turns the picture upside down.
        m.stretchDib(image, QRect(0, -200, 200, 200));
        QTest::addRow("a positive height in a y-up mapping mirrors")
            << m.finish() << quarters << QList<QColor>{Qt::blue, Qt::white, Qt::red, Qt::green};
    }
    {
        // DibStretchBlt: rop, source height, width, y, x, destination height, width, y, x, DIB.
        MetafileWriter w = picture();
        // Unlike StretchDIB, this record has no word for the colour usage, so the source height
        // follows directly after the raster operation.
        QList<quint16> params = {0x0020, 0x00CC, 2, 2, 0, 0, quint16(-200), 200, 0, 0};
        params.append(packBytes(dib(2, 2, 24, {}, rgb24)));
        w.rawRecord(META_DIBSTRETCHBLT, params);
        QTest::addRow("DibStretchBlt") << w.finish() << quarters << rgbw;
    }
    {
        // DibBitBlt in pixels: rop, source y, x, height, width, destination y, x, DIB; the source's lower row only.
        MetafileWriter w = picture();
        w.setMapMode(MM_TEXT);
        // The source y of 1 counts from the top of the picture, so it picks the lower row, blue
        // and white. The two probes beside and below the copied strip check that no more than 2 ×
        // 1 pixels are drawn.
        QList<quint16> params = {0x0020, 0x00CC, 1, 0, 1, 2, 10, 10};
        params.append(packBytes(dib(2, 2, 24, {}, rgb24)));
        w.rawRecord(META_DIBBITBLT, params);
        QTest::addRow("DibBitBlt") << w.finish() << QList<QPoint>{{10, 10}, {11, 10}, {12, 10}, {10, 11}}
                                   << QList<QColor>{Qt::blue, Qt::white, Qt::white, Qt::white};
    }
    {
        // SetDIBitsToDevice: pixel for pixel at the logical point, whatever the mapping.
        MetafileWriter w = picture();
        // The destination (100, -100) is mapped to device (38, 38), but the size is not: 2 × 2
        // source pixels stay 2 × 2. Scaled by 0.38 the bitmap would nearly vanish.
        QList<quint16> params = {DIB_RGB_COLORS, 2, 0, 0, 0, 2, 2, quint16(-100), 100};
        params.append(packBytes(dib(2, 2, 24, {}, rgb24)));
        w.rawRecord(META_SETDIBTODEV, params);
        QTest::addRow("SetDIBitsToDevice")
            << w.finish() << QList<QPoint>{{38, 38}, {39, 38}, {38, 39}, {39, 39}, {40, 40}}
            << QList<QColor>{Qt::red, Qt::green, Qt::blue, Qt::white, Qt::white};
    }
    {
        MetafileWriter w = picture();
        QList<quint16> params = {BS_DIBPATTERN, DIB_RGB_COLORS};
        params.append(packBytes(dib(2, 2, 24, {}, rgb24)));
        w.rawRecord(META_DIBCREATEPATTERNBRUSH, params); // takes slot 0
        // The writer counts slots in its create calls and not in raw records. This call makes the
        // header announce one slot, which the pattern brush then occupies.
        w.createBrush(Qt::black); // only for the writer to count a slot; the table is full when it comes
        w.rawRecord(META_SELECTOBJECT, {0});
        w.setMapMode(MM_TEXT);
        // A 4 × 4 fill with a 2 × 2 tile shows the repeat: (2, 2) has the red of (0, 0), and (3,
        // 3) the white of (1, 1).
        w.patBlt(0, 0, 4, 4);
        QTest::addRow("pattern brush") << w.finish() << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {3, 3}, {2, 2}}
                                       << QList<QColor>{Qt::red, Qt::green, Qt::blue, Qt::white, Qt::red};
    }
}

void TestMetafile::bitmaps() {
    QFETCH(QByteArray, metafile);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);
    const QImage image = render(metafile);
    // Points and colours are parallel lists, so a row needs a colour for each of its points.
    for (qsizetype i = 0; i < points.size(); ++i)
        QVERIFY2(at(image, points[i].x(), points[i].y()) == colours[i],
                 qPrintable(QStringLiteral("%1,%2: %3")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(at(image, points[i].x(), points[i].y()).name())));
}

// ---- headers and damaged input ----------------------------------------------------------------------------------

void TestMetafile::placeableHeader_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("placeable");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("unitsPerInch");
    MetafileWriter w(QRect(-10, 20, 900, -840), 254);
    // One rectangle is the single record that the test expects to be counted in the valid rows.
    w.rectangle(0, 0, 10, 10);
    const QByteArray good = w.finish(true);
    QTest::addRow("placeable") << good << true << true << QRect(-10, 20, 900, -840) << 254;
    QTest::addRow("plain") << w.finish(false) << true << false << QRect() << 0;
    QByteArray sum = good;
    // The checksum is the last word of the 22-byte header, at bytes 20 and 21. Changing one bit
    // leaves everything else intact.
    sum[20] = char(sum[20] ^ 1);
    QTest::addRow("checksum off by a bit") << sum << false << false << QRect() << 0;
    QByteArray moved = good;
    // Byte 6 belongs to the left bound. The change is harmless in itself and is noticed just
    // because the checksum covers it.
    moved[6] = char(moved[6] + 1);
    QTest::addRow("bounds changed after the checksum") << moved << false << false << QRect() << 0;
    // One byte short of the placeable header; the next row is one byte short of the 18-byte header
    // behind it.
    QTest::addRow("placeable header cut short") << good.left(21) << false << false << QRect() << 0;
    QTest::addRow("metafile header cut short") << good.left(22 + 17) << false << false << QRect() << 0;
    QByteArray version = good;
    // Offsets into the metafile header start at 22. Byte 4 there is the low byte of the version,
    // which turns 0x0300 into 0x0305.
    version[22 + 4] = 0x05;
    QTest::addRow("unknown version") << version << false << false << QRect() << 0;
    QByteArray type = good;
    type[22] = 0x07;
    QTest::addRow("unknown type") << type << false << false << QRect() << 0;
}

void TestMetafile::placeableHeader() {
    QFETCH(QByteArray, metafile);
    QFETCH(bool, valid);
    QFETCH(bool, placeable);
    QFETCH(QRect, bounds);
    QFETCH(int, unitsPerInch);
    const Metafile m = Metafile::fromBytes(metafile);
    QCOMPARE(m.isValid(), valid);
    QCOMPARE(m.isPlaceable(), placeable);
    // An invalid file must not keep values it had already read: bounds and units go back to empty
    // and 0, as for a plain file.
    QCOMPARE(m.placeableBounds(), bounds);
    QCOMPARE(m.placeableUnitsPerInch(), unitsPerInch);
    // The end record is not counted.
    QCOMPARE(m.recordCount(), valid ? 1 : 0);
}

void TestMetafile::damagedInput_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("colour");
    for (const DamagedCase& c : damagedCases())
        QTest::addRow("%s", c.name) << c.bytes << c.valid << c.expected;
}

void TestMetafile::damagedInput() {
    QFETCH(QByteArray, metafile);
    QFETCH(bool, valid);
    QFETCH(QColor, colour);
    const Metafile m = Metafile::fromBytes(metafile);
    QCOMPARE(m.isValid(), valid);
    QImage image(345, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m.play(&painter);
    m.play(&painter); // twice: what the first play keeps must not break the second
    // Ends the painting before the pixels are read.
    painter.end();
    // An invalid QColor marks the rows whose result is open. For them the test consists in
    // surviving both plays. For the others (19, 19) is the middle of the 38-pixel square.
    if (colour.isValid())
        QCOMPARE(at(image, 19, 19), colour);
}

// ---- the painter, files and the writer --------------------------------------------------------------------------

void TestMetafile::painterStateIsKept() {
    MetafileWriter w = picture();
    // The records change mapping, raster operation, clip, pen and font, and the metafile never
    // restores them itself. Bringing them back is left to play().
    w.setMapMode(MM_ANISOTROPIC);
    w.setViewportExt(10, 10);
    w.setROP2(R2_XORPEN);
    w.intersectClipRect(0, 0, 10, 10);
    w.selectObject(w.createPen(PS_DASH, 0, Qt::red));
    w.selectObject(w.createFont(-40, QStringLiteral("Liberation Serif")));
    w.textOut(0, 0, QStringLiteral("x"));
    w.extTextOut(0, 0, ETO_CLIPPED, QRect(0, 0, 5, 5), QStringLiteral("y"));
    w.rectangle(0, 0, 5, 5);
    // The image is not filled because its pixels are never read, only the painter's state is.
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::blue, 3);
    // Pen, brush, transform and clip are given values other than the defaults, so a play() that
    // merely reset the painter would fail too.
    painter.setPen(pen);
    painter.setBrush(Qt::green);
    painter.translate(5, 7);
    painter.setClipRect(QRect(0, 0, 30, 30));
    const QFont font = painter.font();
    Metafile::fromBytes(w.finish()).play(&painter);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), QBrush(Qt::green));
    QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 7));
    // clipBoundingRect() answers in the painter's logical coordinates, so the translation by (5,
    // 7) does not show in the expected rectangle.
    QCOMPARE(painter.clipBoundingRect(), QRectF(0, 0, 30, 30));
    QCOMPARE(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    QCOMPARE(painter.font(), font);
}

void TestMetafile::painterTransformAndClipAreTheDevice() {
    // The panel's painter may be translated and clipped to the update region: the picture's device origin is the
    // painter's origin, and nothing is drawn outside its clip.
    QImage image(345, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(100, 50);
        painter.setClipRect(QRect(0, 0, 20, 100));
        MetafileWriter w = picture();
        w.selectObject(w.createBrush(Qt::red));
        w.intersectClipRect(0, 0, 100, -100); // combined with the painter's clip
        // Fills the whole picture, so the size of the red is set by the clips: 38 × 38 from the
        // metafile and 20 × 100 from the painter leave 20 × 38, moved to (100, 50).
        w.patBlt(0, 0, 900, -840);
        Metafile::fromBytes(w.finish()).play(&painter);
    }
    QCOMPARE(inkBounds(image, QColor(Qt::red)), QRect(100, 50, 20, 38));
}

void TestMetafile::fromFile() {
    QTemporaryDir dir;
    MetafileWriter w = picture();
    w.ellipse(0, 0, 100, -100);
    const QString path = dir.filePath(QStringLiteral("p.wmf"));
    // Without a second argument save() writes the placeable header, which the checks after loading
    // depend on.
    QVERIFY(w.save(path));
    const Metafile m = Metafile::fromFile(path);
    QVERIFY(m.isValid());
    QVERIFY(m.isPlaceable());
    QCOMPARE(m.recordCount(), 1);

    QVERIFY(!Metafile::fromFile(dir.filePath(QStringLiteral("missing.wmf"))).isValid());
    // A folder exists but cannot be read as a file, and it has to end as an invalid metafile like
    // the missing path.
    QVERIFY(!Metafile::fromFile(dir.path()).isValid());

    // A valid metafile padded past 16 MiB counts as invalid.
    QFile big(dir.filePath(QStringLiteral("big.wmf")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(w.finish(true));
    // Growing the file leaves the valid picture at its start, so nothing but the length can be the
    // reason for refusing it.
    QVERIFY(big.resize(Metafile::kMaxFileSize + 1));
    big.close();
    QVERIFY(!Metafile::fromFile(big.fileName()).isValid());
    // Exactly the limit is still accepted, so the comparison excludes larger files only. The
    // padding behind the end record does no harm.
    QVERIFY(big.resize(Metafile::kMaxFileSize));
    QVERIFY(Metafile::fromFile(big.fileName()).isValid());
}

void TestMetafile::writerHeader() {
    MetafileWriter w(QRect(0, 0, 900, -840), 254);
    const int pen = w.createPen(PS_SOLID, 0, Qt::black);
    const int brush = w.createBrush(Qt::red);
    // Frees slot 0 before the font is created, so three objects need just two slots. The brush
    // deleted later does not lower the number either, because the header has to state the peak.
    w.deleteObject(pen);
    w.createFont(-50, QStringLiteral("Liberation Sans"));
    w.polygon({QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(5, 5)}); // 3 + 1 + 8 words
    w.deleteObject(brush);
    const QByteArray bytes = w.finish(true);
    // Reads little-endian words from the bytes, independent of the machine. uchar avoids sign
    // extension of bytes from 0x80 up.
    auto u16 = [&](int at) { return int(uchar(bytes[at]) | (uchar(bytes[at + 1]) << 8)); };
    auto u32 = [&](int at) { return qint64(u16(at)) | (qint64(u16(at + 2)) << 16); };
    QCOMPARE(u32(0), qint64(kPlaceableKey));
    int sum = 0;
    // The checksum is the exclusive or of the ten words before it, bytes 0 to 19, and is stored as
    // the eleventh.
    for (int i = 0; i < 10; ++i)
        sum ^= u16(2 * i);
    QCOMPARE(u16(20), sum);
    // The units per inch follow the key of 4 bytes, a handle of 2 and four bounds of 2 bytes each:
    // 4 + 2 + 8 = 14.
    QCOMPARE(u16(14), 254);
    const int h = kPlaceableHeaderSize;
    QCOMPARE(u16(h + 2), 9);
    QCOMPARE(u16(h + 4), 0x0300);
    QCOMPARE(u32(h + 6), qint64(bytes.size() - h) / 2); // file size in words
    QCOMPARE(u16(h + 10), 2);                           // at most two objects at a time
    // This field holds the longest record in words. The font needs 28 and the polygon 12, so the
    // value also shows that the maximum is not overwritten by a later, shorter record.
    QCOMPARE(u32(h + 12), qint64(3 + 9 + 16));          // the font record: header, 9 words, 32-byte face
    // The end record has size 3 and function 0 and must be the last thing in the file.
    QCOMPARE(bytes.right(6), QByteArray("\x03\0\0\0\0\0", 6));
    const Metafile m = Metafile::fromBytes(bytes);
    QVERIFY(m.isValid());
    QCOMPARE(m.objectTableSize(), 2);
    // Three creations, two deletions and the polygon make six.
    QCOMPARE(m.recordCount(), 6);
}

void TestMetafile::writerObjectIndexes() {
    MetafileWriter w = picture();
    QCOMPARE(w.createPen(PS_SOLID, 0, Qt::black), 0);
    QCOMPARE(w.createBrush(Qt::red), 1);
    w.deleteObject(0);
    QCOMPARE(w.createFont(10, QStringLiteral("x")), 0);
    // Slot 0 went to the font, so the palette is the third object alive and the table grows to
    // three.
    QCOMPARE(w.createPalette({Qt::red}), 2);
    QCOMPARE(w.objectTableSize(), 3);
}

void TestMetafile::writerRefusesValuesThatDoNotFit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.wmf"));
    MetafileWriter good = picture();
    // The largest and smallest values of a signed 16-bit word still fit and must not be refused.
    good.rectangle(0, 0, 32767, -32768);
    QVERIFY(good.isOk());
    QVERIFY(good.save(path));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QCOMPARE(before, good.finish());

    MetafileWriter bad = picture();
    // 40000 is more than 32767 and would come back as -25536 if it were cut to 16 bits. The writer
    // remembers the failure, and save() then refuses the whole picture.
    bad.rectangle(0, 0, 40000, 10);
    QVERIFY(!bad.isOk());
    QVERIFY(!bad.save(path));
    // The path still holds the good picture, so this shows that a refused save does not even
    // truncate an existing file.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before); // the old file is untouched

    MetafileWriter text = picture();
    QVERIFY(!text.textOut(0, 0, QString(40000, QLatin1Char('a'))));
    // 32767 bytes are the longest text whose count fits. The call succeeds after a refused one on
    // the same writer, so the return value speaks for this call alone, unlike isOk().
    QVERIFY(text.textOut(0, 0, QString(32767, QLatin1Char('a'))));
    // An empty frame with 0 units per inch gives no usable scale, and that is reported before
    // anything is drawn.
    QVERIFY(!MetafileWriter(QRect(), 0).isOk());
}

void TestMetafile::writerSavesWholeOrNothing() {
    QTemporaryDir dir;
    MetafileWriter w = picture();
    w.ellipse(0, 0, 100, -100);
    // save() does not create missing folders; it reports failure.
    QVERIFY(!w.save(dir.filePath(QStringLiteral("no/such/folder/p.wmf"))));
    const QString path = dir.filePath(QStringLiteral("p.wmf"));
    QVERIFY(w.save(path, false));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), w.finish(false));
    // Listing the folder shows what comparing the contents cannot: a helper file left beside the
    // result would appear as a second entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.wmf")}); // no temporary left
}

// Supplies main() with the application object that Qt needs for fonts. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
