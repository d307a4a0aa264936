#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QImage;

namespace platform {

// Writes classic Windows metafiles, placeable (with the header's checksum) or plain, record by record in the
// order of the calls. Coordinates are the records' 16-bit logical units: a value outside -32768..32767 is
// clamped and marks the writer as failed (isOk() is false and save() refuses to write). Object indexes are handed
// out as the metafile player hands them out: the lowest free slot of the object table, freed by deleteObject().
class MetafileWriter {
public:
    // bounds: the picture's extent in its logical units, stored in the placeable header as left, top (x, y) to
    // right, bottom (x + width, y + height); a negative height is kept. unitsPerInch: of the placeable header
    // (254 for 0.1 mm units).
    MetafileWriter(QRect bounds, int unitsPerInch);

    void setMapMode(int mode);
    void setWindowOrg(int x, int y);
    void setWindowExt(int cx, int cy);
    void setViewportOrg(int x, int y);
    void setViewportExt(int cx, int cy);
    void offsetWindowOrg(int dx, int dy);
    void scaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void saveDC();
    // Negative: relative to the latest save (-1 is the latest).
    void restoreDC(int saved = -1);

    // Each returns the object's index in the object table.
    int createPen(int style, int width, QColor colour);
    int createBrush(QColor colour, int style = 0 /*BS_SOLID*/, int hatch = 0);
    int createFont(int height, const QString& face, int weight = 400, bool italic = false, int escapement = 0);
    // A palette only takes its slot in the player; it does not change colours.
    int createPalette(const QList<QColor>& colours);
    void selectObject(int index);
    void deleteObject(int index);

    void setTextColor(QColor colour);
    void setBkColor(QColor colour);
    void setBkMode(int mode);
    void setTextAlign(int align);
    void setPolyFillMode(int mode);
    void setROP2(int mode);

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void rectangle(int l, int t, int r, int b);
    void roundRect(int l, int t, int r, int b, int w, int h);
    void ellipse(int l, int t, int r, int b);
    // The arc runs counterclockwise (in logical space) from the radial through (xs, ys) to the one through (xe, ye).
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void chord(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void polygon(const QList<QPoint>& points);
    void polyline(const QList<QPoint>& points);
    void polyPolygon(const QList<QList<QPoint>>& polygons);
    void setPixel(int x, int y, QColor colour);
    // Fills with the selected brush (rop PATCOPY) or as the raster operation says.
    void patBlt(int x, int y, int width, int height, quint32 rop = 0x00F00021);
    void intersectClipRect(int l, int t, int r, int b);
    void excludeClipRect(int l, int t, int r, int b);

    // Text as UTF-8 bytes (at most 32767). False, and nothing written, for a longer text.
    bool textOut(int x, int y, const QString& text);
    // ExtTextOut: options ETO_OPAQUE / ETO_CLIPPED use rect, stored as the placeable bounds are (x, y to x + width,
    // y + height); dx, when given, holds one advance per UTF-8 byte of the text.
    bool extTextOut(int x, int y, int options, QRect rect, const QString& text, const QList<int>& dx = {});

    // The image as a 24-bit DIB (DIB_RGB_COLORS, SRCCOPY) stretched onto dest = (x, y, width, height) in logical
    // units; the image's top row is drawn at y. In a y-up mapping give a negative height to draw it upright.
    void stretchDib(const QImage& image, QRect dest);

    // A record as given, for fixtures; it does not take part in the object table.
    void rawRecord(quint16 function, const QList<quint16>& params);

    // The whole metafile: the placeable header (when asked for), the header with the file size, the size of the
    // object table and the largest record, the records and the end record. The writer can go on afterwards.
    QByteArray finish(bool placeable = true) const;
    // Writes the file whole or not at all; false when a value did not fit or the file could not be written.
    bool save(const QString& path, bool placeable = true) const;

    bool isOk() const { return m_ok; }
    int objectTableSize() const { return m_tableSize; }

private:
    void begin(quint16 function);
    void word(int value);
    void words(std::initializer_list<int> values);
    void colour(QColor c);
    void bytes(const QByteArray& data); // padded to a whole word
    void end();
    int allocate();
    void arcRecord(quint16 function, int l, int t, int r, int b, int xs, int ys, int xe, int ye);

    QRect m_bounds;
    int m_unitsPerInch;
    QByteArray m_records;
    qsizetype m_recordStart = 0;
    quint32 m_maxRecord = 3; // the end record
    std::vector<bool> m_slots;
    int m_tableSize = 0;
    bool m_ok = true;
};

} // namespace platform
