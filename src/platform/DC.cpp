/*
 * Draws on a QPainter in logical units, which a window and a viewport, each with an origin and an
 * extent, map to device pixels. The mapping is done here for each call, and the painter receives
 * device coordinates. Setters return the old value so that a caller can put it back. Text, fills,
 * outlines, lines and pictures are announced to the observer, if the paint device is one, with
 * their logical area; the focus rectangle is not. Without a painter nothing is drawn, but the
 * state is still kept.
 */
#include "DC.h"

#include "DrawingObserver.h"
#include "Resources.h"
#include "System.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

// Computes a * b / c, rounded: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. It
// returns -1 for a zero divisor and for a result outside int, which a caller cannot tell from a
// true -1.
int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Two ints multiply to at most 2^62 in size, so neither the product nor the rounding term
    // added to it overflows 64 bits.
    const long long product = (long long)a * (long long)b;
    long long q;
    // Round half away from zero.
    const long long absC = c < 0 ? -(long long)c : (long long)c;
    const bool negative = (product < 0) != (c < 0);
    const long long absP = product < 0 ? -product : product;
    q = (absP + absC / 2) / absC;
    if (negative)
        q = -q;
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return int(q);
}

CDC::CDC(QPainter* painter)
    : m_painter(painter) {
    // Looked up once, here; for a device that is not an observer the pointer is null and note()
    // does nothing.
    if (painter && painter->device())
        m_observer = dynamic_cast<DrawingObserver*>(painter->device());
    m_font = LogFont::make(QString(), 0);
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int index) const {
    // When printing, the measures come from the painter's device; otherwise they describe the
    // screen, whatever the painter draws on.
    if (m_printing && m_painter && m_painter->device()) {
        const QPaintDevice* d = m_painter->device();
        switch (index) {
        case HORZRES:
            return d->width();
        case VERTRES:
            return d->height();
        case HORZSIZE:
            return d->widthMM();
        case VERTSIZE:
            return d->heightMM();
        case LOGPIXELSX:
            return d->logicalDpiX();
        case LOGPIXELSY:
            return d->logicalDpiY();
        default:
            return 0;
        }
    }
    const ScreenInfo s = screenInfo();
    switch (index) {
    case HORZRES:
        return s.width;
    case VERTRES:
        return s.height;
    case HORZSIZE:
        // Pixels to whole millimetres: 1920 pixels at 38 per cm give 19200 / 38 = 505. An unknown
        // density gives 0, which SetMapMode checks for.
        return s.pixelsPerCmX > 0 ? s.width * 10 / s.pixelsPerCmX : 0;
    case VERTSIZE:
        return s.pixelsPerCmY > 0 ? s.height * 10 / s.pixelsPerCmY : 0;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return s.logPixelsY;
    default:
        return 0;
    }
}

// Only MM_TEXT and MM_LOMETRIC set the extents; another mode starts from those in force. The
// origins stay as they are in every mode.
int CDC::SetMapMode(int mode) {
    const int old = m_mapMode;
    m_mapMode = mode;
    if (mode == MM_TEXT) {
        m_windowExt = {1, 1};
        m_viewportExt = {1, 1};
    } else if (mode == MM_LOMETRIC) {
        // 0.1 mm per unit, y upward.
        m_windowExt = {GetDeviceCaps(HORZSIZE) * 10, GetDeviceCaps(VERTSIZE) * 10};
        m_viewportExt = {GetDeviceCaps(HORZRES), -GetDeviceCaps(VERTRES)};
        // Without a physical size the window extent would be 0 and the mapping would divide by it,
        // so a fixed scale of 38 pixels to 100 units (1 cm) is used.
        if (m_windowExt.width() == 0 || m_windowExt.height() == 0) {
            m_windowExt = {100, 100};
            m_viewportExt = {38, -38};
        }
    }
    return old;
}

QSize CDC::SetWindowExt(int cx, int cy) {
    const QSize old = m_windowExt;
    // The extents can be changed in MM_ANISOTROPIC only. Zero is ignored because both extents
    // serve as divisors, this one in LPtoDP and the viewport's in DPtoLP; a negative value is
    // accepted and flips the axis.
    if (m_mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0)
        m_windowExt = {cx, cy};
    return old;
}

QSize CDC::SetViewportExt(int cx, int cy) {
    const QSize old = m_viewportExt;
    if (m_mapMode == MM_ANISOTROPIC && cx != 0 && cy != 0)
        m_viewportExt = {cx, cy};
    return old;
}

QPoint CDC::SetWindowOrg(int x, int y) {
    const QPoint old = m_windowOrg;
    m_windowOrg = {x, y};
    return old;
}

QPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint old = m_viewportOrg;
    m_viewportOrg = {x, y};
    return old;
}

// The scales drop the sign, since font sizes and text extents need a magnitude even where y runs
// upward.
double CDC::scaleX() const {
    return std::abs(double(m_viewportExt.width()) / m_windowExt.width());
}
double CDC::scaleY() const {
    return std::abs(double(m_viewportExt.height()) / m_windowExt.height());
}

// Keeps the sign of the extents: with a window of 100, a viewport of -38 and both origins 0, y =
// 200 maps to -76.
QPointF CDC::LPtoDP(QPointF p) const {
    const double sx = double(m_viewportExt.width()) / m_windowExt.width();
    const double sy = double(m_viewportExt.height()) / m_windowExt.height();
    return {(p.x() - m_windowOrg.x()) * sx + m_viewportOrg.x(), (p.y() - m_windowOrg.y()) * sy + m_viewportOrg.y()};
}

QPointF CDC::DPtoLP(QPointF p) const {
    const double sx = double(m_viewportExt.width()) / m_windowExt.width();
    const double sy = double(m_viewportExt.height()) / m_windowExt.height();
    return {(p.x() - m_viewportOrg.x()) / sx + m_windowOrg.x(), (p.y() - m_viewportOrg.y()) / sy + m_windowOrg.y()};
}

// Each edge is rounded by itself, so adjoining rectangles share an edge without gap or overlap: at
// scale 0.38, units 0 to 10 cover pixels 0 to 4 and units 10 to 20 cover 4 to 8. The right edge is
// left + width because QRect::right() lies one less. The result has a positive size even when an
// axis is flipped, so the direction is lost.
QRect CDC::LPtoDP(const QRect& logical) const {
    const QPointF a = LPtoDP(QPointF(logical.left(), logical.top()));
    const QPointF b = LPtoDP(QPointF(logical.left() + logical.width(), logical.top() + logical.height()));
    const int x1 = int(std::lround(a.x())), y1 = int(std::lround(a.y()));
    const int x2 = int(std::lround(b.x())), y2 = int(std::lround(b.y()));
    return QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}

LogFont CDC::SelectFont(const LogFont& font) {
    const LogFont old = m_font;
    m_font = font;
    return old;
}

QColor CDC::SetTextColor(QColor colour) {
    const QColor old = m_textColour;
    m_textColour = colour;
    return old;
}

QColor CDC::SetBkColor(QColor colour) {
    const QColor old = m_bkColour;
    m_bkColour = colour;
    return old;
}

int CDC::SetBkMode(int mode) {
    const int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

QBrush CDC::SelectBrush(const QBrush& brush) {
    const QBrush old = m_brush;
    m_brush = brush;
    return old;
}

QPen CDC::SelectPen(const QPen& pen) {
    const QPen old = m_pen;
    m_pen = pen;
    return old;
}

void CDC::note(const QRectF& logical, const QString& picture) const {
    if (m_observer)
        m_observer->aboutToDraw(logical, picture, m_font);
}

// Rounded to whole pixels, so that the text and its background box start at the same pixel.
QPointF CDC::deviceTopLeft(int x, int y) const {
    const QPointF d = LPtoDP(QPointF(x, y));
    return {std::round(d.x()), std::round(d.y())};
}

void CDC::TextOut(int x, int y, const QString& text) {
    if (!m_painter || text.isEmpty())
        return;
    const QFont font = m_font.toQFont(scaleY());
    const QFontMetricsF fm(font, m_painter->device());
    const QPointF topLeft = deviceTopLeft(x, y);
    if (m_bkMode == OPAQUE) {
        const QRectF box(topLeft, QSizeF(fm.horizontalAdvance(text), fm.height()));
        m_painter->fillRect(box, m_bkColour);
    }
    m_painter->setFont(font);
    m_painter->setPen(m_textColour);
    // The area has no size here: the observer gets only the text's position, along with the
    // selected font.
    note(QRectF(x, y, 0, 0));
    // y names the top of the text, while drawText wants the baseline, hence the ascent.
    m_painter->drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);
}

// Measures with the same scaled font as TextOut, in device pixels, then divides by the scales to
// return logical units.
QSize CDC::GetTextExtent(const QString& text) const {
    const QFont font = m_font.toQFont(scaleY());
    const QFontMetricsF fm(font, m_painter ? m_painter->device() : nullptr);
    return QSize(int(std::lround(fm.horizontalAdvance(text) / scaleX())), int(std::lround(fm.height() / scaleY())));
}

// A filled logical rectangle of some extent covers at least one device pixel each way, so that thin lines (the
// centre line of a wave band at small zoom) do not vanish.
static QRect atLeastOnePixel(QRect d, int width, int height) {
    // One unit at scale 0.38, starting at 0, has both edges rounded to pixel 0 and would otherwise
    // disappear.
    if (width != 0 && d.width() == 0)
        d.setWidth(1);
    if (height != 0 && d.height() == 0)
        d.setHeight(1);
    return d;
}

// A negative width or height is allowed and extends the area to the other side of x or y; only
// zero draws nothing.
void CDC::PatBlt(int x, int y, int width, int height) {
    if (!m_painter || width == 0 || height == 0)
        return;
    const QRect d = atLeastOnePixel(LPtoDP(QRect(x, y, width, height)), width, height);
    note(QRectF(x, y, width, height));
    m_painter->fillRect(d, m_brush);
}

void CDC::FillSolidRect(const QRect& logical, QColor colour) {
    if (!m_painter || logical.width() == 0 || logical.height() == 0)
        return;
    const QRect d = atLeastOnePixel(LPtoDP(logical), logical.width(), logical.height());
    note(QRectF(logical));
    m_painter->fillRect(d, colour);
}

void CDC::Rectangle(const QRect& logical) {
    if (!m_painter)
        return;
    const QRect d = LPtoDP(logical);
    note(QRectF(logical));
    m_painter->setPen(m_pen);
    m_painter->setBrush(m_brush);
    // An outline one pixel wide covers one pixel more than the size given to drawRect, so a
    // 10-pixel box is passed as 9 to stay inside its area.
    m_painter->drawRect(d.adjusted(0, 0, -1, -1));
}

void CDC::MoveTo(int x, int y) {
    m_current = {x, y};
}

void CDC::LineTo(int x, int y) {
    if (m_painter) {
        // Runs from the start to the end point, so its width or height is negative for a line
        // drawn left or up.
        note(QRectF(QPointF(m_current), QPointF(x, y)));
        m_painter->setPen(m_pen);
        m_painter->drawLine(LPtoDP(QPointF(m_current)), LPtoDP(QPointF(x, y)));
    }
    // The position moves on even without a painter, so the next LineTo starts from the right
    // point.
    m_current = {x, y};
}

void CDC::DrawFocusRect(const QRect& logical) {
    if (!m_painter)
        return;
    const QRect d = LPtoDP(logical);
    QPen pen(Qt::black, 1, Qt::DotLine);
    m_painter->save();
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(d.adjusted(0, 0, -1, -1));
    m_painter->restore();
}

void CDC::StretchBlt(int x, int y, int width, int height, const QPixmap& picture) {
    if (!m_painter || picture.isNull() || width == 0 || height == 0)
        return;
    const QPointF a = LPtoDP(QPointF(x, y));
    const QPointF b = LPtoDP(QPointF(x + width, y + height));
    // The flip is read from the two mapped corners, because the rectangle d below no longer shows
    // it. A negative size on an upward axis cancels out and leaves the picture upright.
    const bool mirrorX = b.x() < a.x();
    const bool mirrorY = b.y() < a.y();
    const QRect d = LPtoDP(QRect(x, y, width, height));
    // Unlike a fill, a picture that rounds to no pixels is dropped.
    if (d.isEmpty())
        return;
    const QString name = pictureName(picture);
    note(QRectF(x, y, width, height), name);
    // One of our pictures drawn larger than its pixels (a zoom, a screen of a device pixel ratio above 1, a
    // printer) is rendered from its drawing at that size.
    QImage image = picture.toImage();
    // Device pixels needed for each unit of the picture, by the more demanding direction: a 100 x
    // 100 picture drawn at 150 x 150 on a device of ratio 2 needs 1.5 * 2 = 3.
    const qreal ratio = std::max(d.width() / picture.deviceIndependentSize().width(),
                                 d.height() / picture.deviceIndependentSize().height()) *
                        m_painter->device()->devicePixelRatioF();
    if (!name.isEmpty() && ratio > picture.devicePixelRatio())
        image = loadPicture(name, ratio).toImage();
    // Must follow the reload, which would replace a mirrored image with an unmirrored one.
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(d, image);
    m_painter->restore();
}

// Pass downward when y runs upward: the negative height then places the picture below y and keeps
// it upright.
void CDC::DrawPicture(int x, int y, const QPixmap& picture, bool downward) {
    // A pixel of the picture's own size to a logical unit, whatever the pixmap's device pixel ratio.
    const QSize size = picture.deviceIndependentSize().toSize();
    StretchBlt(x, y, size.width(), downward ? -size.height() : size.height(), picture);
}

} // namespace platform
