#pragma once

#include "LogFont.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace platform {

class DrawingObserver;

enum MapMode { MM_TEXT = 1, MM_LOMETRIC = 2, MM_ANISOTROPIC = 8 };
enum DeviceCap { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };

// A device context in the manner the views were designed for: logical coordinates mapped to device pixels by a
// mapping mode (pixels; 0.1 mm with y upward; or window and viewport extents), a selected font, text colour,
// brush and pen. It draws on a QPainter in device pixels; texts stay upright whatever way y runs.
class CDC {
public:
    explicit CDC(QPainter* painter);
    ~CDC();

    QPainter* painter() const { return m_painter; }
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    // Screen figures come from the (overridable) screen metrics; a printer's from the printer.
    int GetDeviceCaps(int index) const;

    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    QSize SetWindowExt(int cx, int cy);
    QSize SetViewportExt(int cx, int cy);
    QPoint SetWindowOrg(int x, int y);
    QPoint SetViewportOrg(int x, int y);
    QPoint GetViewportOrg() const { return m_viewportOrg; }
    QSize GetWindowExt() const { return m_windowExt; }
    QSize GetViewportExt() const { return m_viewportExt; }

    QPointF LPtoDP(QPointF p) const;
    QPointF DPtoLP(QPointF p) const;
    // Device rectangle of a logical one, normalised.
    QRect LPtoDP(const QRect& logical) const;
    // Device pixels per logical unit, in x and y (always positive).
    double scaleX() const;
    double scaleY() const;

    // Selection of objects returns the previous one, to be selected back.
    LogFont SelectFont(const LogFont& font);
    const LogFont& GetCurrentFont() const { return m_font; }
    QColor SetTextColor(QColor colour);
    QColor GetTextColor() const { return m_textColour; }
    QColor SetBkColor(QColor colour);
    int SetBkMode(int mode);
    QBrush SelectBrush(const QBrush& brush);
    QPen SelectPen(const QPen& pen);

    // Text with its top-left corner at (x, y).
    void TextOut(int x, int y, const QString& text);
    // Size of a text in logical units in the selected font.
    QSize GetTextExtent(const QString& text) const;
    // Fills the rectangle with the selected brush.
    void PatBlt(int x, int y, int width, int height);
    void FillSolidRect(const QRect& logical, QColor colour);
    void Rectangle(const QRect& logical);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void DrawFocusRect(const QRect& logical);
    // Copies a picture into the logical rectangle (x, y, width, height); a negative extent whose device extent
    // runs against the picture's mirrors it, so a picture given a negative height in a y-up mapping is drawn
    // upright, downward from y.
    void StretchBlt(int x, int y, int width, int height, const QPixmap& picture);
    // The picture at its own size in logical units.
    void DrawPicture(int x, int y, const QPixmap& picture, bool downward = false);

private:
    QPointF deviceTopLeft(int x, int y) const;
    void note(const QRectF& logical, const QString& picture = QString()) const;

    QPainter* m_painter;                   // not owned
    DrawingObserver* m_observer = nullptr; // the painter's device, when it observes drawing
    bool m_printing = false;
    int m_mapMode = MM_TEXT;
    QSize m_windowExt{1, 1};
    QSize m_viewportExt{1, 1};
    QPoint m_windowOrg;
    QPoint m_viewportOrg;
    LogFont m_font;
    QColor m_textColour = Qt::black;
    QColor m_bkColour = Qt::white;
    int m_bkMode = OPAQUE;
    QBrush m_brush = QBrush(Qt::white);
    QPen m_pen = QPen(Qt::black);
    QPoint m_current;
};

// MulDiv: a · b / c with a 64-bit product, rounded to the nearest integer (halves away from zero); −1 when c is 0.
int MulDiv(int a, int b, int c);

} // namespace platform
