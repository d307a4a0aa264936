#pragma once

// The parsed form of a metafile, as the parser writes it and the player reads it.

#include "platform/LogFont.h"
#include "platform/Metafile.h"

#include <QBrush>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QStaticText>
#include <QString>

#include <vector>

namespace platform {

namespace metafile {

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

} // namespace metafile

struct Metafile::Data {
    bool placeable = false;
    QRect bounds;
    int unitsPerInch = 0;
    int recordCount = 0;
    int objectTableSize = 0;
    int maxPoints = 0;
    std::vector<metafile::Record> records;
    std::vector<qint32> args;
    std::vector<metafile::GdiObject> objects;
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

} // namespace platform
