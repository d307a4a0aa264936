/*
 * Replays the parsed operations on a QPainter. run saves the painter, sets up the mapping and the
 * visible area, then carries out the records in order against one DcState, a simulated device
 * context that saves and restores copy whole. State changes mostly set dirty flags; pens, brushes
 * and fonts are built when a drawing needs them, and the m_held fields remember what the painter
 * was last given, to avoid sending it again. Shapes therefore start with prepareShape, which makes
 * the pen and brush fields current. Drawing happens under the transform the painter came with, so
 * code that changes it must set it back.
 */
#include "Player.h"

#include "platform/System.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace platform::metafile {

using namespace wmf;

namespace {

// Limits for what outside input may make us draw.
constexpr int kMaxSaveDepth = 1024;
constexpr int kMaxClipRects = 1000;
// Clamping to 16777216 keeps the later conversions to int, and small sums on top of them, inside
// the range of int.
constexpr double kCoordLimit = double(1 << 24); // device coordinates handed to the painter
constexpr double kMaxPenWidth = 100000.0;
constexpr int kMaxTextPixels = 4096; // larger fonts are not drawn
constexpr double kExtentLimit = 2147483647.0;

// Maps logical to device coordinates through a window (wo, we) and a viewport (vo, ve). With
// window origin 100 and extent 200, viewport origin 10 and extent 400, the scale is 2 and the
// offset 10 - 100 * 2 = -190, so 150 lands on 110. The s and t fields are derived and go stale
// until update runs. Window extents must not be zero.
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

// Holds choices and indices, no Qt objects made from them. That keeps a copy self-contained, but
// after a restore the pen, brush and font have to be realized anew.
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
    // The current position is kept in logical units, so a change of mapping moves it on the
    // device.
    double cpx = 0, cpy = 0;
    bool clipped = false;
    // Has a meaning only while clipped is true. The clip the painter came with is not part of it
    // as such; applyClip intersects the two.
    QRegion clip; // device pixels
};

inline bool finiteWithin(double v) {
    return std::isfinite(v) && std::abs(v) <= kExtentLimit;
}

// Normalised angle in (0, 360].
inline double sweep(double a) {
    // An angle of -90 becomes 270, and 0 becomes 360, so an arc whose two radial points coincide
    // runs all the way round.
    a = std::fmod(a, 360.0);
    if (a <= 0)
        a += 360.0;
    return a;
}

// Integer device rectangle spanned by two device points: [x1, x2) × [y1, y2).
inline QRect spanRect(QPointF a, QPointF b) {
    // The corners may come in either order: (3, 8) and (10, 2) give x 3, y 2, width 7 and height
    // 6. Equal coordinates give an empty rectangle.
    const int x1 = int(std::min(a.x(), b.x())), x2 = int(std::max(a.x(), b.x()));
    const int y1 = int(std::min(a.y(), b.y())), y2 = int(std::max(a.y(), b.y()));
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// Made for a single play. It keeps references to the data and the context, which must outlive it.
class Player {
public:
    Player(const Metafile::Data& d, QPainter* painter, const MetafilePlayContext& context)
        : m_d(d)
        , m_p(painter)
        , m_context(context) {}
    void run();

private:
    // Unknown matches no request, so the next hold call sends its pen or brush. Text is a pen in
    // the text colour, and PenColour a brush in the pen's colour, for outlines drawn as filled
    // shapes.
    enum class Held { Unknown, None, Pen, Text, Brush, PenColour };

    // mapping
    void setMapMode(int mode);
    void realizeExtents();
    void fixIsotropic();
    void changeExtents(const qint32* a, Op op);
    // Needed after any edit of the mapping fields, since pen width and font size follow the scale.
    // Brushes do not depend on it and stay as they are.
    void mappingChanged() {
        m_s.map.update();
        m_penDirty = m_fontDirty = true;
    }
    QPointF map(double x, double y) const {
        return {std::clamp(x * m_s.map.sx + m_s.map.tx, -kCoordLimit, kCoordLimit),
                std::clamp(y * m_s.map.sy + m_s.map.ty, -kCoordLimit, kCoordLimit)};
    }
    // Shapes use this one, so that corners fall on whole pixels and neighbouring shapes meet
    // without gaps.
    QPointF mapRounded(double x, double y) const {
        const QPointF d = map(x, y);
        return {std::round(d.x()), std::round(d.y())};
    }
    // Device rectangle [x1, x2) × [y1, y2) of a logical one given by two corners.
    QRect deviceRect(double l, double t, double r, double b) const {
        return spanRect(mapRounded(l, t), mapRounded(r, b));
    }
    // The comparisons count touching edges in, so a level line, whose box has no height, is not
    // lost. The margin makes room for the pen around the outline; drawing too much is harmless
    // here, skipping too much is not.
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
        // draw() may call functions such as drawPolygon that also stroke, so the pen has to go
        // first.
        holdPen(Held::None);
        if (m_brushTexture.isNull() || !m_raster) {
            holdBrush(Held::Brush);
            draw();
            return;
        }
        const QPainterPath path = shape();
        // The clip is set between save and restore, and no pen or brush is changed in between, so
        // the held fields still tell the truth afterwards.
        m_p->save();
        m_p->setClipPath(path, Qt::IntersectClip);
        // Cutting to the visible area bounds the work: a shape as wide as the coordinate limit
        // would take 262144 tiles of 64 pixels for one row.
        blitTiles(path.controlPointRect().toAlignedRect().intersected(m_deviceBounds), m_brushTexture);
        m_p->restore(); // the painter holds what it held before
    }
    // The brush fills the whole shape at once, covering what is under it.
    bool brushOpaque() const {
        // A hatch leaves gaps in transparent mode, and a solid colour may let the ground through.
        // A bitmap pattern is taken to cover everything.
        return !m_brushNull && (!m_brushHatched || m_s.bkMode == OPAQUE) &&
               (m_brush.style() != Qt::SolidPattern || m_brush.color().alpha() == 255);
    }
    void applyClip();
    // Without a clip of its own the state starts from the visible area, as a region needs some
    // finite rectangle to cut from.
    QRegion currentClip() const { return m_s.clipped ? m_s.clip : QRegion(m_deviceBounds); }
    // To be called when a restore of the painter may have undone settings the held fields still
    // count on. The font's key is not reset here; whoever needs the font sent again sets m_fontKey
    // as well.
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
    // Scratch space for polylines and polygons, sized once in run with one element to spare, which
    // polygon uses to close its outline.
    std::vector<QPointF> m_points;
    QTransform m_base;
    bool m_hasBaseClip = false;
    QRegion m_baseClip;
    // The visible area in the coordinates drawn in, that is, before the painter's own transform.
    QRectF m_cull;
    QRect m_deviceBounds;
    QSizeF m_deviceSize;

    // The realized pen and brush of the state.
    bool m_penDirty = true, m_brushDirty = true, m_fontDirty = true, m_bkDirty = true;
    QPen m_pen;
    QColor m_penColour;
    QBrush m_penBrush; // the pen's colour as a brush, for outlines drawn as fills
    // m_penSolid is false only for a dashed or dotted pen one pixel wide. Such a pen has to be
    // stroked and cannot be drawn as a filled area.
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
    // -2 is neither an object nor the stock font (-1), so the first font asked for is set in the
    // painter.
    qint32 m_fontKey = -2; // font object the painter's font was made for
    int m_fontPixels = 0;
    double m_ascent = 0, m_descent = 0;
    int m_escapement = 0;
    bool m_fontTooLarge = false;
};

// Multiplies window and viewport extents alike, so the scale stays the same. With 3.8 pixels per
// millimetre MM_LOMETRIC starts at 10 / 3.8 = 2.63 units to 1 pixel; on a device 1000 pixels wide
// that becomes 2631.6 to 1000, still 0.38. Absolute sizes matter only once one of the extents is
// changed alone, and the screen is not asked for before that.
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
    // One unit is one pixel with y downward. The origins are kept, here as in the other modes.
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
        // The nominal flag stays too, so extents taken over from a fixed mode are still realized
        // before the first change. The scale does not move, hence no mappingChanged.
        m_s.map.mode = mode;
        return;
    default:
        return;
    }
    // When the context gives no resolution, 3.8 pixels per millimetre stand in, about 96 dots per
    // inch.
    const double ppmX = m_context.pixelsPerMmX > 0 ? m_context.pixelsPerMmX : 3.8;
    const double ppmY = m_context.pixelsPerMmY > 0 ? m_context.pixelsPerMmY : 3.8;
    m_s.map.mode = mode;
    m_s.map.wex = unitsPerMm / ppmX;
    m_s.map.wey = unitsPerMm / ppmY;
    m_s.map.vex = 1;
    // The minus sign turns y upward. Code that needs a length and not a position therefore takes
    // the absolute value of the scale.
    m_s.map.vey = -1;
    m_s.map.nominal = true;
    mappingChanged();
}

void Player::fixIsotropic() {
    // One logical unit is as long in x as in y: the larger viewport extent shrinks, its sign kept.
    const double ppmX = m_context.pixelsPerMmX > 0 ? m_context.pixelsPerMmX : 3.8;
    const double ppmY = m_context.pixelsPerMmY > 0 ? m_context.pixelsPerMmY : 3.8;
    // Both are the length of one logical unit in millimetres. With equal resolutions, a window of
    // 100 by 100 and a viewport of 400 by 200, x comes out twice as long as y, so the viewport's
    // width shrinks to 200.
    const double xdim = std::abs(m_s.map.vex / (ppmX * m_s.map.wex));
    const double ydim = std::abs(m_s.map.vey / (ppmY * m_s.map.wey));
    if (xdim == 0 || ydim == 0)
        return;
    if (xdim > ydim) {
        // A very flat ratio could round to zero, which would break the rule that extents are not
        // zero; the old value then stays.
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
    // Has to come before the extents are read: scaling truncates to whole numbers, and a nominal
    // viewport extent of 1 halved would become 0 and be refused.
    realizeExtents();
    const bool window = op == OpSetWindowExt || op == OpScaleWindowExt;
    double cx, cy;
    if (op == OpSetWindowExt || op == OpSetViewportExt) {
        cx = a[0];
        cy = a[1];
    } else {
        if (a[1] == 0 || a[3] == 0)
            return;
        // The arguments are two fractions, x and then y. An extent of 1000 scaled by 3 / 4 becomes
        // 750, and fractions are cut toward zero.
        cx = std::trunc((window ? m_s.map.wex : m_s.map.vex) * a[0] / a[1]);
        cy = std::trunc((window ? m_s.map.wey : m_s.map.vey) * a[2] / a[3]);
    }
    // Both extents are accepted or neither, and out of range values are refused, so repeated
    // scaling cannot run off to infinity.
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
    // The painter's original clip is the outer limit: a clip of the metafile can narrow it but not
    // widen it. An empty intersection has no rectangles and goes through setClipRegion, which
    // hides everything, as it should.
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
    // m_bkModeSet is -1 after an invalidation, equal to neither mode, so the mode is then sent in
    // any case.
    if (mode != m_bkModeSet) {
        m_p->setBackgroundMode(Qt::BGMode(mode));
        m_bkModeSet = mode;
    }
}

void Player::realizePen() {
    m_penDirty = false;
    // The painter still holds the pen made before; forgetting it makes holdPen send the new one.
    if (m_heldPen == Held::Pen)
        m_heldPen = Held::Unknown;
    // The stock pen: solid, black and one pixel wide.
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
    // The low four bits name the line style, and the bits above carry caps and joins. The test for
    // inside-frame pens must look at the low bits alone.
    const int kind = style & 0x0F;
    m_penInsideFrame = kind == PS_INSIDEFRAME;
    m_penNull = kind == PS_NULL;
    // The pen fields below keep their older values for a null pen, so drawing code has to ask
    // m_penNull before it uses them. Width 0 keeps the culling margin at nothing.
    if (m_penNull) {
        m_penWidth = 0;
        return;
    }
    // The width is in logical units along x; 0 is one pixel whatever the mapping.
    const double w = width == 0 ? 1.0 : std::clamp(std::round(std::abs(width * m_s.map.sx)), 1.0, kMaxPenWidth);
    // A width of 20 at a scale of 0.38 gives 7.6, rounded to 8. Widths that come out below one
    // pixel are raised to 1.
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
        // Only a pen one pixel wide keeps its dashes; a wider one is drawn solid whatever its
        // style. Qt measures the patterns below in pen widths, which for this pen are pixels.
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
    // In opaque mode both colours cover, so no alpha is needed. Otherwise the ground is 0, fully
    // clear, and the premultiplied format lets the blit leave those pixels alone.
    QImage tile(64, 64, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < 64; ++x) {
            // Taking the position modulo 8 repeats the hatch eight times each way, and as 64 is a
            // multiple of 8 adjoining tiles show no seam.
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
    // Cleared first, because a tile left from the last brush would make the fills below blit it in
    // place of a plain colour.
    m_brushTexture = QImage();
    const GdiObject* o = m_s.brush >= 0 ? &m_d.objects[m_s.brush] : nullptr;
    // A hatch number out of range is not treated as a hatch; its brush was stored as a solid one,
    // and that is used.
    const bool hatched = o && o->style == BS_HATCHED && o->hatch <= HS_DIAGCROSS;
    m_brushHatched = hatched;
    if (!o)
        m_brush = QBrush(QColor(Qt::white)); // the stock brush
    else
        m_brush = m_d.brushes[o->ref];
    // Asked before the raster operation is looked at, so a null brush stays null even under
    // R2_BLACK and R2_WHITE.
    m_brushNull = m_brush.style() == Qt::NoBrush;
    if (m_brushNull)
        return;
    // These two ignore the brush's own colour and pattern. They are drawn as plain black or white
    // with ordinary composition, so switching the raster operation must mark the brush dirty.
    if (m_s.rop2 == R2_BLACK || m_s.rop2 == R2_WHITE) {
        m_brush = QBrush(QColor(m_s.rop2 == R2_BLACK ? Qt::black : Qt::white));
        m_brushHatched = false;
        return;
    }
    if (hatched) {
        const bool opaque = m_s.bkMode == OPAQUE;
        // The tile has the background colour and mode worked into it, which is why changing either
        // marks a hatched brush dirty. The alpha bits are set because stored colours are used here
        // as raw pixels.
        m_brushTexture = hatchTile(o->hatch, o->colour | 0xff000000, opaque ? m_s.bkColour | 0xff000000 : 0, opaque);
        m_brush = QBrush(m_brushTexture);
        return;
    }
    if (m_brush.style() == Qt::TexturePattern)
        m_brushTexture = m_brush.textureImage();
}

void Player::holdPen(Held what) {
    // Realizing comes before the comparison below: realizePen turns a held pen into Unknown, and
    // so the changed pen does get sent.
    if (what == Held::Pen && m_penDirty)
        realizePen();
    // The text pen is compared by colour as well, which is why a new text colour needs no dirty
    // flag.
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
        // Checked on the logical height before a font is built at all, so an enormous one is not
        // created. The height can be negative, hence the absolute value. The size of the finished
        // font is checked once more below.
        if (std::abs(double(lf->lfHeight)) * scale > kMaxTextPixels) {
            m_fontTooLarge = true;
            return;
        }
    }
    QFont font = lf->toQFont(scale);
    pixels = font.pixelSize();
    m_fontTooLarge = pixels > kMaxTextPixels;
    // A change of mapping marks the font dirty even if only the origin moved. The same object at
    // the same pixel size is the same font, so the metrics and the painter's font can stay.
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

// Must come before a shape reads m_penNull, m_penWidth, m_penSolid or m_brushNull, since it is
// what brings them up to date. Lines and arcs pass false for fill, so the brush is left alone and
// a null pen is enough to draw nothing.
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
    // For a filled shape both pen and brush have to be null before it is skipped.
    return !(m_penNull && (!fill || m_brushNull));
}

void Player::blitTiles(const QRect& r, const QImage& tile) {
    // The tiles stay anchored at the device origin, so that neighbouring fills join up.
    if (r.isEmpty())
        return;
    const int w = tile.width(), h = tile.height();
    // Rounded down and not toward zero: for a left edge of -10 and tiles 8 wide the start is -16.
    // Integer division would give -8 and leave two columns bare.
    const int x0 = int(std::floor(double(r.left()) / w)) * w, y0 = int(std::floor(double(r.top()) / h)) * h;
    for (int y = y0; y <= r.bottom(); y += h) {
        for (int x = x0; x <= r.right(); x += w) {
            // Edge tiles are cut to the rectangle, and the source rectangle is the same cell moved
            // back to the tile's origin, so the pattern does not shift at the edges.
            const QRect cell = QRect(x, y, w, h).intersected(r);
            m_p->drawImage(cell.topLeft(), tile, cell.translated(-x, -y));
        }
    }
}

// Works on m_brush and the composition mode as they stand, so both must be current. It does not
// use the brush the painter holds, and leaves it unchanged.
void Player::fillWithBrush(const QRect& r) {
    if (m_brushNull || r.isEmpty())
        return;
    if (!m_brushTexture.isNull() && m_raster)
        blitTiles(r.intersected(m_deviceBounds), m_brushTexture); // Qt fills rectangles with textures slowly
    else
        m_p->fillRect(r, m_brush);
}

void Player::penFrame(const QRect& r, QRect* outer, QRect* inner) const {
    // Example: for a rectangle 10 pixels wide from 0 and a pen of 4, lo is 1 and hi is 2, so outer
    // runs from -1 to 11, 13 pixels, and inner is 13 - 8 = 5 wide. An inside-frame pen keeps outer
    // at the rectangle itself. A pen wider than the shape leaves inner empty, which callers test
    // for.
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
    // The position moves before anything can return, because the next line starts there even if
    // this one is not visible or draws nothing.
    m_s.cpx = a[0];
    m_s.cpy = a[1];
    if (!prepareShape(false))
        return;
    const QRectF box(QPointF(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPointF(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    if (!visible(box, m_penWidth))
        return;
    const bool straight = from.x() == to.x() || from.y() == to.y();
    // Round ends cannot be made from a rectangle, and a line without length has no direction to
    // choose a band by, so both go to drawLine.
    if (straight && m_penSolid && m_penWidth <= 3 && m_pen.capStyle() != Qt::RoundCap && from != to) {
        // Upright and level lines are bands of pixels: a thin pen leaves out the last point, a wider one's
        // square ends reach half its width past both points.
        QRect band;
        // From x 10 to 15 this covers pixels 10 to 14, and from 15 back to 10 pixels 11 to 15: the
        // end point is the one left out either way.
        if (m_penWidth <= 1) {
            const QPoint f = from.toPoint(), t = to.toPoint();
            if (f.y() == t.y())
                band =
                    t.x() > f.x() ? QRect(f.x(), f.y(), t.x() - f.x(), 1) : QRect(t.x() + 1, f.y(), f.x() - t.x(), 1);
            else
                band =
                    t.y() > f.y() ? QRect(f.x(), f.y(), 1, t.y() - f.y()) : QRect(f.x(), t.y() + 1, 1, f.y() - t.y());
        } else {
            // For a width of 3 with square ends, a line from x 10 to 15 covers pixels 9 to 16 over
            // three rows. Flat ends make ext 0, and the band stops at the two points.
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
    // The buffer is large enough because the parser raised maxPoints for this record. A single
    // point passes the parser but draws nothing here.
    const int n = a[0];
    if (n < 2 || !prepareShape(false))
        return;
    // The box starts inside out at the coordinate limits. Mapped points are clamped to those
    // limits, so the first point already sets all four sides.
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
    // The inside is filled before the outline is drawn, as the outline is centred on the edge and
    // would otherwise be half covered. The second lambda builds a path only when a pattern has to
    // be clipped to the shape.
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
    // All polygons go into one path, so that the fill rule works across them: with ALTERNATE a
    // square inside another becomes a hole.
    QPainterPath path;
    path.setFillRule(m_s.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    const qint32* pt = a + 1 + polygons;
    for (int k = 0; k < polygons; ++k) {
        const int n = a[1 + k];
        // A polygon of fewer than two points adds nothing to the path, yet its points are still
        // stepped over below; otherwise the next polygon would read the wrong ones.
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
        // The pen covers the whole rectangle, so one fill does it and the brush would not show.
        if (inner.isEmpty()) {
            m_p->fillRect(outer, m_penBrush);
            return;
        }
        fillWithBrush(inner);
        // The side bands leave out the rows of the top and bottom bands, so no pixel is painted
        // twice. Under an exclusive-or operation a corner painted twice would vanish.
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
    // The stroke runs half a pen width inside the outer edge, shifted by half a pixel. An outer
    // width of 13 from 0 with a pen of 4 puts the line at 1.5 and 10.5, so it spreads from -0.5 to
    // 12.5, around pixels 0 to 12.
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
    // One pixel less each way, because a one-pixel outline drawn along this box also covers its
    // right and bottom edge.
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
    // The outer curve lies grow outside the rectangle and the inner one shrink inside it, and the
    // radii change by the same amounts to keep the ring even. A pen of 4 gives 1.5 and 2.5; an
    // inside-frame pen gives 0 and 4.
    const double grow = (outer.width() - r.width()) / 2.0, shrink = m_penWidth - grow;
    const double orx = rx + grow, ory = ry + grow;
    const double irx = std::max(0.0, rx - shrink), iry = std::max(0.0, ry - shrink);
    holdPen(Held::None);
    holdBrush(Held::PenColour);
    if (inner.isEmpty()) {
        m_p->drawRoundedRect(QRectF(outer), orx, ory, Qt::AbsoluteSize);
        return;
    }
    // The quick way paints the full outer shape and lets the brush cover its middle. That works
    // only if the brush hides what is below it and the mode is plain painting, since a raster
    // operation would combine the middle twice.
    if (brushOpaque() && m_composition == QPainter::CompositionMode_SourceOver) {
        m_p->drawRoundedRect(QRectF(outer), orx, ory, Qt::AbsoluteSize);
    } else {
        // A new path fills by the odd-even rule, so the inner shape cuts a hole in the outer one.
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
    // With no inside left the pen's colour fills the whole ellipse, and the brush is not drawn.
    if (inner.isEmpty()) {
        m_p->drawEllipse(QRectF(outer));
        return;
    }
    // As in roundRect, covering the middle is allowed only for an opaque brush in plain mode;
    // otherwise a true ring is filled.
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
        // Moves the stroke inside the frame by half its width, but by no more than half the box,
        // so that the box cannot turn inside out. A box shrunk to nothing is dropped below.
        const double inset = std::min({m_penWidth / 2.0, r.width() / 2, r.height() / 2});
        r.adjust(inset, inset, -inset, -inset);
    }
    if (r.width() <= 0 || r.height() <= 0 || !visible(r, m_penWidth))
        return;
    // The radial points pick angles on the ellipse; Qt measures them on the ellipse scaled to a circle.
    const QPointF c = r.center();
    const QPointF s = map(a[4], a[5]), e = map(a[6], a[7]);
    const double rx = r.width() / 2, ry = r.height() / 2;
    // The y difference is negated because device y grows downward while angles grow
    // counterclockwise, and dividing by the radii turns the ellipse into a circle. The point
    // straight right of the centre gives 0, the one straight above gives 90.
    const double start = std::atan2(-(s.y() - c.y()) / ry, (s.x() - c.x()) / rx) * 180 / M_PI;
    const double end = std::atan2(-(e.y() - c.y()) / ry, (e.x() - c.x()) / rx) * 180 / M_PI;
    // Metafiles play in the compatible graphics mode: arcs run counterclockwise on the device, whatever way the
    // mapping turns the axes.
    const double span = sweep(end - start);
    // Qt counts in sixteenths of a degree, so 90 becomes 1440. The clip path below divides these
    // rounded numbers again, so that pattern and outline use the same angles.
    const int startAngle = int(std::lround(start * 16)), spanAngle = int(std::lround(span * 16));
    auto shape = [&] {
        QPainterPath path;
        // A pie starts at the centre and so gets its two radii, while a chord starts on the curve
        // and is closed by a straight line.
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
    // A plain arc encloses nothing to fill and goes straight to its outline.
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
    // This byte is the truth table of the operation and tells the operations apart; the other bits
    // are not looked at.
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
    // The colour does not affect the result, as the mode only inverts what is there. It has to be
    // valid, though, so that the area is filled without the brush.
    case 0x55: // DSTINVERT
        mode = QPainter::RasterOp_NotDestination;
        colour = Qt::black;
        break;
    case 0x5A: // PATINVERT
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case 0xAA: // the destination as it is
        return;
    // Operations not listed, PATCOPY (0xF0) among them, paint the brush over the destination.
    default: // PATCOPY and the rest
        break;
    }
    setComposition(mode);
    if (colour.isValid()) {
        m_p->fillRect(d, colour);
        return;
    }
    // Blits do not pass through prepareShape, so the brush is brought up to date here.
    if (m_brushDirty)
        realizeBrush();
    fillWithBrush(d);
}

void Player::patBlt(const qint32* a) {
    // A negative width or height simply puts the second corner on the other side, and deviceRect
    // sorts the two. No outline is drawn, so the visibility test needs no margin.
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
    // Bits 0, 1, 4 and 5 of the code are the results for a source of 0, and each has its partner
    // for a source of 1 two places higher; if all pairs agree the source does not matter.
    // PATINVERT, 0x5A, gives 0 here, while SRCCOPY, 0xCC, gives 0x33.
    if ((((code >> 2) ^ code) & 0x33) == 0) { // the operation does not read the source
        fillWithRop(box, rop);
        return;
    }
    // The source rectangle maps onto p1..p2; a negative source extent mirrors.
    double sx = a[BmXSrc], sy = a[BmYSrc], sw = a[BmWSrc], sh = a[BmHSrc];
    if (sw == 0 || sh == 0)
        return;
    // A source at 10 with width -10 becomes 0 to 10, and the destination's corners change places
    // instead, which makes the scale below negative and mirrors the picture.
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
    // A band holds only part of the source, and files may ask for more than the picture has. The
    // scale below still comes from the uncut rectangle, so the part that exists lands where it
    // belongs.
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
    // Operations that mix source and brush have no counterpart here, and the picture is copied as
    // it is.
    default: // SRCCOPY and the rest
        break;
    }
    setComposition(mode);
    // A source from 10, 50 wide, drawn to 100 through 200 gives a scale of 2 and an offset of 100
    // - 10 * 2 = 80, so source column 10 lands on 100.
    const double m11 = (p2.x() - p1.x()) / sw, m22 = (p2.y() - p1.y()) / sh;
    const QTransform t(m11, 0, 0, m22, p1.x() - sx * m11, p1.y() - sy * m22);
    // The source is placed first and the painter's own transform is applied after it. The order
    // matters, since Qt multiplies transforms from left to right.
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
        // Nothing can show through an empty clip rectangle, so the text is skipped. Without
        // ETO_CLIPPED an empty rectangle does not hold back the text.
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
    // With TA_UPDATECP the text starts at the current position, and the coordinates in the record
    // are ignored.
    const bool updateCp = m_s.align & TA_UPDATECP;
    const QPointF ref = updateCp ? map(m_s.cpx, m_s.cpy) : map(a[TxX], a[TxY]);
    // TA_CENTER and TA_BASELINE also serve as masks, as their bits contain those of TA_RIGHT and
    // TA_BOTTOM. Testing single bits would take centred text for right-aligned.
    const int horizontal = m_s.align & TA_CENTER;
    const int vertical = m_s.align & TA_BASELINE;
    const int dxCount = a[TxDxCount];
    // The absolute value, because text runs to the right on the device even if the mapping mirrors
    // x.
    const double unitX = std::abs(m_s.map.sx);
    const double extra = m_s.charExtra * unitX;
    const bool perCharacter = dxCount > 0 || m_s.charExtra != 0;

    // Advances of each code point: from the spacing array (one entry per byte of the text) or the font.
    QVarLengthArray<double, 64> advance;
    double width = 0;
    Metafile::Data::TextLayout* layout = nullptr;
    if (perCharacter) {
        const qint32* dx = a + TxCount;
        // The spacing array counts bytes of the file. If the text has as many UTF-16 units as
        // there were bytes, each unit came from one byte; otherwise the text was UTF-8. An é
        // stored in two bytes gives one unit and two entries.
        const bool utf8Bytes = dxCount != 0 && s.size() != qsizetype(dxCount);
        int byte = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
            const char32_t cp = pair ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
            // Bytes this code point took in the file: its UTF-8 length, or one for Windows-1252.
            const int bytes = !utf8Bytes ? 1 : cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
            double adv = 0;
            if (dxCount) {
                // A character of several bytes gets the sum of their entries: é with 6 and 0
                // advances by 6. The test against dxCount keeps the reads inside the array.
                for (int k = 0; k < bytes && byte + k < dxCount; ++k)
                    adv += dx[byte + k] * unitX;
            } else {
                // The extra spacing goes only onto the font's advances; a spacing array is used as
                // it stands.
                adv = QFontMetricsF(m_font).horizontalAdvance(s.mid(i, pair ? 2 : 1)) + extra;
            }
            byte += bytes;
            // One entry for each code point, with a surrogate pair as one. The drawing loop below
            // must split the text in the same way for its k to match.
            advance.append(adv);
            width += adv;
            if (pair)
                ++i;
        }
    } else {
        // The laid-out text is kept for the next plays, for as long as the same font draws it.
        layout = &m_d.layouts[size_t(index)];
        // The key is the font object and its pixel size, so a change of scale that alters the size
        // lays the text out again.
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
    // The baseline's distance below the reference point. With an ascent of 12 and a descent of 4,
    // top alignment puts it 12 below and bottom alignment 4 above.
    const double baseline = vertical == TA_BASELINE ? 0 : vertical == TA_BOTTOM ? -m_descent : m_ascent;

    // Text stands upright on the device whatever way the mapping runs; escapement turns it counterclockwise
    // about the reference point. Unturned text is drawn at its place without a change of transform.
    const bool turned = m_escapement % 3600 != 0;
    // For turned text the transform already carries the reference point, so drawing starts from
    // zero; adding it here too would shift the text twice.
    const QPointF origin = turned ? QPointF() : ref;
    const bool clip = options & ETO_CLIPPED;
    if (clip) {
        // The clip is set before the transform turns, because Qt applies the current transform to
        // a clip rectangle, and this one has to stay upright.
        m_p->save();
        m_p->setClipRect(deviceRect(a[TxLeft], a[TxTop], a[TxRight], a[TxBottom]), Qt::IntersectClip);
    }
    if (turned) {
        QTransform frame = QTransform::fromTranslate(ref.x(), ref.y());
        // Escapement is in tenths of a degree counterclockwise, while rotate turns clockwise with
        // y downward, hence the minus sign and the division.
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
        // Static text is placed by its top left corner, so the ascent is taken off again. drawText
        // in the other branch is placed by its baseline.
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
        // The restore also takes back the font, pen and modes set since the save, so what was
        // remembered about them is thrown away. The font key goes with it; otherwise applyFont
        // would take the font for already set.
        m_p->restore();
        invalidatePainterState();
        m_fontKey = -2;
    }
    if (turned)
        m_p->setWorldTransform(m_base);
    // Dividing by the signed scale turns the device width into a logical step, which moves the
    // position rightward on the device even in a mirrored mapping. Right-aligned text moves it
    // left, and centred text leaves it alone.
    if (updateCp && horizontal != TA_CENTER && m_s.map.sx != 0) {
        const double logical = width / m_s.map.sx;
        m_s.cpx += horizontal == TA_RIGHT ? -logical : logical;
    }
}

void Player::run() {
    // Paired with the restore at the end, so the caller gets the painter back with its transform,
    // clip and modes as they were.
    m_p->save();
    m_base = m_p->worldTransform();
    m_hasBaseClip = m_p->hasClipping();
    if (m_hasBaseClip)
        m_baseClip = m_p->clipRegion();
    m_p->setRenderHint(QPainter::Antialiasing, false);
    m_p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Decides whether patterns are blitted as tiles or left to the engine as textured brushes,
    // which suits printers and other vector output.
    m_raster = m_p->paintEngine() && m_p->paintEngine()->type() == QPaintEngine::Raster;
    // The fields start out claiming that this mode is set in the painter, and this line makes it
    // true.
    m_p->setCompositionMode(QPainter::CompositionMode_SourceOver);

    // What can be seen of the device, in the coordinates we draw in.
    QRectF device(0, 0, 1 << 16, 1 << 16);
    if (const QPaintDevice* pd = m_p->device())
        device = QRectF(0, 0, pd->width(), pd->height());
    bool invertible = false;
    // The device rectangle is carried back through the painter's transform, as visibility is
    // tested before that transform. If it has no inverse, the whole coordinate range counts as
    // visible.
    const QTransform inverse = m_base.inverted(&invertible);
    m_cull =
        invertible ? inverse.mapRect(device) : QRectF(-kCoordLimit, -kCoordLimit, 2 * kCoordLimit, 2 * kCoordLimit);
    if (m_hasBaseClip)
        m_cull = m_cull.intersected(m_baseClip.boundingRect());
    // One pixel more on each side allows for rounding, so that clips and tiles cut to these bounds
    // do not lose a visible edge.
    m_deviceBounds = m_cull.toAlignedRect().adjusted(-1, -1, 1, 1);

    setMapMode(m_context.mapMode);
    // The context's extents apply only in the anisotropic mode and only if none is zero. In all
    // other cases the extents set by setMapMode stay.
    if (m_s.map.mode == MM_ANISOTROPIC && m_context.windowExt.width() != 0 && m_context.windowExt.height() != 0 &&
        m_context.viewportExt.width() != 0 && m_context.viewportExt.height() != 0 &&
        finiteWithin(m_context.viewportExt.width()) && finiteWithin(m_context.viewportExt.height())) {
        m_s.map.wox = m_context.windowOrg.x();
        m_s.map.woy = m_context.windowOrg.y();
        m_s.map.wex = m_context.windowExt.width();
        m_s.map.wey = m_context.windowExt.height();
        m_s.map.vex = m_context.viewportExt.width();
        m_s.map.vey = m_context.viewportExt.height();
        m_s.map.nominal = false;
    }
    // The viewport origin applies in each mode, and mappingChanged has to follow because the
    // fields are set directly here.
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
            // With three saves on the stack, -1 picks index 2, the latest, and 1 picks index 0,
            // the first. Zero, and numbers beyond the stack, are ignored.
            const int n = a[0];
            const qsizetype depth = m_stack.size();
            // Negative: relative to the latest save; positive: the n-th save counted from the first.
            const qsizetype target = n < 0 ? depth + n : n > 0 ? n - 1 : -1;
            if (target < 0 || target >= depth)
                break;
            // Worked out before the state is overwritten. If neither state has a clip, the
            // painter's clip is right already and need not be set again.
            const bool clipChanged = m_s.clipped || m_stack[target].clipped;
            m_s = m_stack[target];
            // The restored save and those made after it are gone, so a second restore with -1
            // reaches the one before.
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
            // Offsets add up without end in a long metafile, so one that would leave the allowed
            // range is ignored and the origin stays finite.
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
            // The kind of the object decides which of the three selections changes, while the
            // other two stay. Nothing is built here, so a selection without a drawing costs
            // little.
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
            // Pen and brush both go dirty because R2_BLACK and R2_WHITE are realized as colours
            // and not as a composition mode.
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
            // The pixel is painted in its own colour, without regard to the raster operation, pen
            // or brush. Plain composition is set first, as an earlier shape may have left another
            // mode.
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
            // Each clip operation works on a copy of the clip so far, and the first one starts
            // from the visible area.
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
                // Only the scale applies, since an offset is a distance and not a position. The
                // region is kept in device pixels, so the shift is rounded to whole ones.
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

void play(const Metafile::Data& data, QPainter* painter, const MetafilePlayContext& context) {
    // A new Player for each play means that no pen, font or clip is carried over to the next.
    Player(data, painter, context).run();
}

} // namespace platform::metafile
