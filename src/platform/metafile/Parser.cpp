/*
 * Turns the bytes of a metafile into flat lists that can be replayed without reading the bytes
 * again. parse checks the headers, then walks the records and hands the known ones to a single
 * Parser, which appends an operation to records and its numbers to args in file order. Fonts,
 * brushes, texts and images go to lists of their own, and args refers to them by index. The object
 * table is simulated during this walk, so a selection names a lasting object index and not a slot
 * that may be reused later. The accessors check no bounds, so lengths in words are tested before
 * the reads.
 */
#include "Parser.h"

#include "Bitmaps.h"
#include "Decoding.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <functional>
#include <queue>

namespace platform::metafile {

using namespace wmf;

namespace {

// The canonical function of a record: the low byte names it; the high byte (a size hint) is not trusted.
quint16 canonicalFunction(quint16 function) {
    // Built once, on the first call. The index is the low byte, so 0x0021 and 0x0A21 both come out
    // as META_TEXTOUT, 0x0521.
    static const auto table = [] {
        std::array<quint16, 256> t{};
        // 0xFFFF marks a low byte that names no record. Zero would not do, since META_EOF is 0 and
        // an unknown record would then end the metafile.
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
        // The low bytes of the listed functions have to differ: a second one with the same low
        // byte would replace the first.
        for (quint16 f : all)
            t[f & 0xFF] = f;
        return t;
    }();
    return table[function & 0xFF];
}

// One parser serves a whole metafile, because the object table, the free slots and the pixel
// budget carry over from record to record. It fills the Data but does not own it.
class Parser {
public:
    Parser(Metafile::Data* d, int tableSize)
        : m_d(d)
        , m_slots(std::max(tableSize, 0), -1) {}

    // The function must be canonical already, and p points past the six header bytes. The count
    // covers the parameters only, in 16-bit words, so 2 * words bytes must be readable at p.
    void record(quint16 function, const uchar* p, quint32 words);

private:
    // Both accessors count 16-bit words from the start of the parameters. The word 0xFFFF is -1 as
    // a coordinate through w, and 65535 as a slot, flag or count through uw.
    qint16 w(int i) const { return s16(m_p + 2 * i); }
    quint16 uw(int i) const { return u16(m_p + 2 * i); }

    // The offset is taken before the values go in, so it points at the first of them. With 10
    // numbers in args, a line gets offset 10 and leaves 12. The number of values is not stored:
    // the reader knows it from the operation.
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
    // The raster operation passes through the signed args bit for bit, and the player casts it
    // back to quint32.
    void patBlt(qint32 x, qint32 y, qint32 w, qint32 h, quint32 rop) { add(OpPatBlt, {x, y, w, h, qint32(rop)}); }
    void createPen();
    void createBrush();
    void createFont();
    void createPatternBrush();

    Metafile::Data* m_d;
    std::vector<qint32> m_slots; // object table: index into objects, or -1
    // The free slots: those freed by deletions, lowest first, and every slot from m_firstUnused on, which no object has
    // taken yet (a table of 65 535 slots costs nothing until it fills).
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_free;
    int m_firstUnused = 0;
    // One budget for all the bitmaps of the metafile, pattern brushes included, not one for each
    // of them.
    qint64 m_budget = kPixelBudget;
    // Points into the bytes given to parse and changes with each call of record, so nothing may
    // keep it for later.
    const uchar* m_p = nullptr;
    quint32 m_words = 0;
};

// The creating methods call this even when their record is too short, with an object left at its
// defaults, because later records count on the slot numbers. In a table of 3 with all slots taken,
// deleting slot 1 makes the next creation land in 1, and the one after it is dropped.
void Parser::addObject(GdiObject object) {
    // An object takes the lowest free slot of the table; with none free it is not created. Freed slots all lie
    // below the unused ones.
    int slot;
    if (!m_free.empty()) {
        slot = m_free.top();
        m_free.pop();
    } else if (m_firstUnused < int(m_slots.size())) {
        slot = m_firstUnused++;
    } else {
        return;
    }
    m_slots[slot] = qint32(m_d->objects.size());
    m_d->objects.push_back(object);
}

void Parser::deleteObject(int slot) {
    if (slot < 0 || slot >= int(m_slots.size()) || m_slots[slot] < 0)
        return;
    // Selections recorded earlier hold this index and not the slot, so they still find their
    // object after the slot has gone to another one.
    const qint32 index = m_slots[slot];
    m_slots[slot] = -1;
    m_free.push(slot);
    // A deleted object that nothing selected is dropped, so that creating and deleting in a loop stays small.
    GdiObject& o = m_d->objects[index];
    // Only the last object can go, since removing one from the middle would shift the indices kept
    // in m_slots and args. With objects 4 and 5 unselected, deleting 4 leaves it in place, while
    // deleting 5 removes it.
    if (o.selected || index != qint32(m_d->objects.size()) - 1)
        return;
    // The font or brush was appended just before its object, so it normally is the last of its
    // list too. This has to happen before objects shrinks, as o refers to the element that goes.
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
    // The mark is not cleared by a later selection: the operation added below keeps the index for
    // good, so deleteObject must leave the object where it is.
    o.selected = true;
    add(OpSelectObject, {index});
}

void Parser::createPen() {
    GdiObject o;
    // The words are style, width, a second width that is not read, and a colour of two words,
    // which puts the colour at byte 6.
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
    // The words are style, a colour of two words from byte 2, and hatch. The object keeps style,
    // colour and hatch beside the QBrush, because the player paints hatches from them and not with
    // Qt's own pattern.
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
            // Indexed by the hatch number, so the order must follow the HS_ constants: 2 is
            // HS_FDIAGONAL and gives Qt::FDiagPattern. A number past HS_DIAGCROSS is kept out of
            // the array by the test below.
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
        // After the style and colour usage words the bitmap starts at byte 4. For BS_PATTERN the
        // usage word is passed over and the colour table is read as RGB. The -1 asks for the whole
        // bitmap and not a band of it.
        const int usage = uw(0) == BS_PATTERN ? int(DIB_RGB_COLORS) : int(uw(1));
        if (decodeDib(m_p + 4, qsizetype(m_words - 2) * 2, usage, -1, &m_budget, &dib)) {
            o.kind = GdiObject::Brush;
            // The style is set to BS_DIBPATTERN whatever the record says, so that the player takes
            // the tile from the brush and does not mistake the object for a hatch.
            o.style = BS_DIBPATTERN;
            o.ref = qint32(m_d->brushes.size());
            m_d->brushes.push_back(QBrush(patternTile(dib.image)));
        }
    }
    addObject(o);
}

void Parser::createFont() {
    GdiObject o;
    // Five numbers and eight single bytes make 18 bytes, or 9 words; the face name takes up what
    // follows.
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
        // The name ends at the field size, at the end of the record or at a zero byte, whichever
        // comes first. A record of 12 words leaves 6 bytes for it, so Arial with its zero gives a
        // length of 5.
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
    // A record of 8 words that claims 10 points yields (8 - 1) / 2 = 3 of them. The count is read
    // as signed, so 32768 and above are negative and were turned away above.
    const int n = std::min<int>(w(0), int((m_words - 1) / 2));
    if (n <= 0)
        return;
    m_d->records.push_back({op, quint32(m_d->args.size())});
    m_d->args.push_back(n);
    for (int i = 0; i < n; ++i) {
        m_d->args.push_back(w(1 + 2 * i));
        m_d->args.push_back(w(2 + 2 * i));
    }
    // The player sizes its point buffer once from this maximum, so a larger polyline or polygon
    // must raise it here.
    m_d->maxPoints = std::max(m_d->maxPoints, n);
}

void Parser::polyPolygon() {
    if (m_words < 1)
        return;
    const quint32 polygons = std::min<quint32>(uw(0), m_words - 1);
    quint32 pointWords = m_words - 1 - polygons;
    QVarLengthArray<int, 16> counts;
    int total = 0;
    // Earlier polygons take their points first and later ones get what is left. With 12 words and
    // two polygons claiming 3 and 4 points, 9 words remain for points: the first gets 3, the
    // second min(4, 3 / 2) = 1. Polygons cut to zero keep their place in the counts.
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
    // The points start after the count and the table of counts. A polygon count too large for the
    // record leaves no words for points, so that case has already returned with a total of zero.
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
        // The string is padded to whole words: 5 bytes take 3, which puts y in word 4 and x in
        // word 5, and the record needs 6 words.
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
        // A negative count becomes an empty string, not an early return, because an opaque
        // rectangle may still have to be painted.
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
                // Without room for the rectangle its flags are dropped, and the string is taken to
                // start at word 4.
                options &= ~(ETO_OPAQUE | ETO_CLIPPED);
            }
        }
        // Cut to the bytes the record still holds, which also keeps pos within the record after
        // the step below. A string of 5 bytes at word 8 puts the spacing array at word 11.
        count = std::min<qsizetype>(count, qsizetype(m_words - pos) * 2);
        at = qsizetype(pos) * 2;
        pos += quint32(count + 1) / 2;
    }
    qint32 textIndex = -1;
    // A string of glyph indices has no characters to decode. Its textIndex stays -1, and the
    // record survives only if it paints an opaque rectangle.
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
    // A spacing array that is not complete counts as absent, so the font's own advances apply.
    // With ETO_PDY a string of 5 bytes needs 10 words.
    if (extended && textIndex >= 0 && pos <= m_words && qsizetype(m_words - pos) >= count * stride)
        dxCount = qint32(count);
    m_d->records.push_back({OpText, quint32(m_d->args.size())});
    // The nine values lie in the order the player reads them through the Tx indices, and the
    // advances follow directly.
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
        // A META_BITBLT that brings its own bitmap is not drawn; only its form without one is,
        // above.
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
        // The source row is counted from the bottom here, and is turned round below once the
        // height of the bitmap is known.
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
        // Width and height are device pixels for this record. The player maps only the corner and
        // adds the size unscaled.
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
    // Example: of a bottom-up bitmap of 100 rows, a band of 10 rows starting at scan 20 lies at
    // rows 100 - 20 - 10 = 70 to 79 from the top. A source row 0 becomes -70, and the player later
    // cuts the source to the rows that exist.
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
    // Set before the dispatch, because the helpers take no data of their own and read through
    // these two. A record too short for its operation adds nothing, except that a creation still
    // takes its slot.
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
            // Records store the parameters last to first, and args holds them in the order of the
            // call: here x, then y. The cases below turn their words round in the same way.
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

// Any fault in the headers gives null, whereas a fault in the records only ends the walk and keeps
// what was read up to there.
std::shared_ptr<Metafile::Data> parse(const QByteArray& bytes) {
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    auto data = std::make_shared<Metafile::Data>();
    qsizetype pos = 0;
    if (size >= 4 && u32(p) == kPlaceableKey) {
        if (size < kPlaceableHeaderSize)
            return nullptr;
        // The checksum is the exclusive or of the first ten words of the placeable header and must
        // match the eleventh, at byte 20.
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= u16(p + 2 * i);
        if (sum != u16(p + 20))
            return nullptr;
        data->placeable = true;
        const int l = s16(p + 6), t = s16(p + 8), r = s16(p + 10), b = s16(p + 12);
        // Built from a size and not from two corners, because QRect counts its second corner in: 0
        // to 100 must give a width of 100, not 101.
        data->bounds = QRect(QPoint(l, t), QSize(r - l, b - t));
        data->unitsPerInch = u16(p + 14);
        pos = kPlaceableHeaderSize;
    }
    if (size - pos < kHeaderSize)
        return nullptr;
    const quint16 type = u16(p + pos), headerWords = u16(p + pos + 2), version = u16(p + pos + 4);
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2 || (version != 0x0100 && version != 0x0300))
        return nullptr;
    data->objectTableSize = u16(p + pos + 10);
    pos += kHeaderSize;

    Parser parser(data.get(), data->objectTableSize);
    // Six bytes are the smallest record: a size of 32 bits and a function of 16. Fewer bytes left
    // over at the end are ignored.
    while (size - pos >= 6) {
        const quint32 words = u32(p + pos);
        const quint16 function = u16(p + pos + 4);
        // A record shorter than its own header, or longer than what is left, ends the metafile.
        if (words < 3 || words > quint64(size - pos) / 2)
            break;
        const quint16 canonical = canonicalFunction(function);
        if (canonical == META_EOF)
            break;
        // Counts skipped records as well, so it can exceed the number of operations. The end
        // record is not counted.
        ++data->recordCount;
        if (canonical != 0xFFFF)
            parser.record(canonical, p + pos + 6, words - 3);
        // The step relies on the stored size alone, so a record of unknown function is passed over
        // without losing the place. The size counts its own three header words.
        pos += qsizetype(words) * 2;
    }
    data->records.shrink_to_fit();
    data->args.shrink_to_fit();
    // One layout for each text, at the same index, which the player fills when it first draws that
    // text.
    data->layouts.resize(data->texts.size());
    return data;
}

} // namespace platform::metafile
