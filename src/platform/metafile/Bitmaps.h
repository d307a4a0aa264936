#pragma once

// Device-independent bitmaps as metafile records carry them.

#include <QImage>
#include <QtGlobal>

namespace platform::metafile {

// Limits for what outside input may make us allocate.
constexpr qint64 kMaxBitmapPixels = 16 * 1024 * 1024; // one bitmap
constexpr qint64 kPixelBudget = 16 * 1024 * 1024;     // all bitmaps of one metafile together
constexpr int kMaxBitmapSide = 65535;

struct Dib {
    QImage image; // top-down, RGB32; for a band, only the rows given
    int fullHeight = 0;
    bool topDown = false;
};

// A packed DIB (header, colour table, bits) of n bytes. bandRows >= 0: the bits hold only that many scan lines.
bool decodeDib(const uchar* p, qsizetype n, int colorUsage, int bandRows, qint64* budget, Dib* out);

// A pattern repeated to at least 64 × 64 pixels: Qt fills with large tiles much faster than with small ones.
QImage patternTile(const QImage& pattern);

} // namespace platform::metafile
