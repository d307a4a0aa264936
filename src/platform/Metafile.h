#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

namespace platform {

// Numbers of the classic Windows metafile format (record functions, mapping modes, object styles, modes and
// flags), as the files store them. Shared by the player, the writer and the tests.
namespace wmf {

enum Function : quint16 {
    META_EOF = 0x0000,
    META_REALIZEPALETTE = 0x0035,
    META_SETPALENTRIES = 0x0037,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETRELABS = 0x0105,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCHAREXTRA = 0x0108,
    META_RESTOREDC = 0x0127,
    META_RESIZEPALETTE = 0x0139,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_SETLAYOUT = 0x0149,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220,
    META_FILLREGION = 0x0228,
    META_SETMAPPERFLAGS = 0x0231,
    META_SELECTPALETTE = 0x0234,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SETTEXTJUSTIFICATION = 0x020A,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_FLOODFILL = 0x0419,
    META_FRAMEREGION = 0x0429,
    META_ANIMATEPALETTE = 0x0436,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_EXTFLOODFILL = 0x0548,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_SAVEDC = 0x001E,
    META_PIE = 0x081A,
    META_STRETCHBLT = 0x0B23,
    META_ESCAPE = 0x0626,
    META_INVERTREGION = 0x012A,
    META_PAINTREGION = 0x012B,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_ARC = 0x0817,
    META_CHORD = 0x0830,
    META_BITBLT = 0x0922,
    META_EXTTEXTOUT = 0x0A32,
    META_SETDIBTODEV = 0x0D33,
    META_DIBBITBLT = 0x0940,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEREGION = 0x06FF,
};

enum MapMode {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8
};
enum PenStyle {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6
};
enum BrushStyle { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5 };
enum HatchStyle {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5
};
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum PolyFillMode { ALTERNATE = 1, WINDING = 2 };
enum TextAlign {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24
};
enum ExtTextOutOption { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010, ETO_PDY = 0x2000 };
enum Rop2 {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16
};
enum RasterOp : quint32 {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    NOTSRCCOPY = 0x00330008,
    PATCOPY = 0x00F00021,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062
};
enum ColorUsage { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22; // bytes
constexpr int kHeaderSize = 18;          // bytes (9 words)

} // namespace wmf

// The device context a metafile is played into, as the caller set it up before playing: its mapping mode,
// viewport origin (device pixels) and the device's pixels per millimetre.
struct MetafilePlayContext {
    int mapMode = 2 /* MM_LOMETRIC */;
    QPoint viewportOrg{0, 0};
    double pixelsPerMmX = 3.8;
    double pixelsPerMmY = 3.8;
    // The whole device in pixels (screen or printed page). The fixed mapping modes' extents are figured from it
    // (window = device size in the mode's units, viewport = device size in pixels), which matters only when a
    // metafile switches to MM_ISOTROPIC or MM_ANISOTROPIC and keeps one of those extents. Empty: the screen.
    QSize deviceSize;
    // In MM_ANISOTROPIC: the window (origin and signed extent, logical units) and the viewport extent (pixels) the
    // play starts with. A zero window extent keeps the mode's own extents.
    QPoint windowOrg{0, 0};
    QSize windowExt{0, 0};
    QSizeF viewportExt{1, 1};
};

// The size of something of natural size in an area: natural itself when it fits, else scaled down until it does,
// its aspect kept. Empty for an empty natural size or area.
QSizeF scaledDownToFit(QSizeF natural, QSizeF area);

// A classic Windows metafile (placeable or plain), parsed once and played onto a QPainter as the original
// platform's metafile player plays it into a device context. Parsing reads outside input: every size and count is
// checked against the file, a damaged file keeps the records before the damage, and an unknown record is skipped.
// Copies share the parsed records and the text laid out by earlier plays. Use on one thread.
class Metafile {
public:
    // Larger files count as invalid.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    Metafile(); // invalid
    ~Metafile();
    Metafile(const Metafile&);
    Metafile& operator=(const Metafile&);

    static Metafile fromBytes(const QByteArray& bytes);
    // Invalid when path is not a regular file (openRegularFile) or cannot be read.
    static Metafile fromFile(const QString& path);

    // A placeable header (when there is one) with the right checksum and a sound metafile header.
    bool isValid() const;
    bool isPlaceable() const;
    // The placeable header's bounding box in the picture's logical units (left, top to right, bottom as stored),
    // and its units per inch; an empty rectangle and 0 for a plain metafile.
    QRect placeableBounds() const;
    int placeableUnitsPerInch() const;
    // Records read before the end record (or before the damage), whatever their kind.
    int recordCount() const;
    // The size of the object table that the header declares.
    int objectTableSize() const;

    // True when some record sets a mapping mode other than MM_ANISOTROPIC: the picture sizes itself.
    bool setsOwnMapMode() const;
    // The device context that shows the picture at the top left of an area of area pixels on a device of the given
    // pixels per millimetre. A placeable metafile that sets no mapping mode of its own is shown through its header,
    // as drawing programs write them: the bounding box is the window, its size at the header's units per inch the
    // picture's size, scaled down to fit the area when larger. Every other metafile is played at 0.1 mm per unit
    // with y upward (MM_LOMETRIC), its viewport origin at the area's top left.
    MetafilePlayContext displayContext(QSize area, double pixelsPerMmX, double pixelsPerMmY) const;

    // Plays the records onto the painter in the device context described by context; the painter's own transform
    // stands for the device, and its state is the same afterwards. An invalid metafile draws nothing.
    void play(QPainter* painter, const MetafilePlayContext& context = MetafilePlayContext()) const;

    struct Data;

private:
    explicit Metafile(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> d;
};

} // namespace platform
