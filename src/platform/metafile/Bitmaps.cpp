/*
 * Decodes packed DIBs into top-down RGB32 images and enlarges small fill patterns. decodeDib()
 * validates the header, the size limits and the colour table before it reads a pixel, then either
 * lets decodeRle() expand runs into palette indexes or reads the stored rows directly, with
 * MaskChannel scaling masked colours to 8 bits. The pixel budget belongs to the caller and is
 * lowered only on success, so bitmaps decoded with the same counter share one limit.
 */
#include "Bitmaps.h"

#include "Decoding.h"
#include "platform/Metafile.h"

#include <algorithm>
#include <bit>

namespace platform::metafile {

using namespace wmf;

namespace {

struct MaskChannel {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;
    void set(quint32 m) {
        mask = m;
        if (m == 0)
            return;
        // Finds the lowest run of set bits: 0x03E0 gives shift 5, 5 bits and max 31. Bits above a
        // gap in the mask are ignored.
        shift = std::countr_zero(m);
        const int bits = std::min(32 - shift, std::countr_one(m >> shift));
        max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    }
    int value(quint32 v) const {
        if (mask == 0 || max == 0)
            return 0;
        // 64 bits, as a wide channel times 255 overflows 32. With mask 0x03E0, v = 0x0200 gives x
        // = 16 and 16 * 255 / 31 = 131.
        const quint64 x = ((v & mask) >> shift) & max;
        return int(x * 255 / max);
    }
};

// Runs of BI_RLE8 / BI_RLE4 into one index per pixel, rows bottom-up as stored. Every write is clipped to the
// bitmap, every read to the data; each step consumes input, so the loop ends.
void decodeRle(const uchar* s, qsizetype n, bool four, int width, int rows, uchar* out) {
    qsizetype i = 0;
    int x = 0, y = 0;
    auto put = [&](int index) {
        if (x < width && y < rows)
            out[qsizetype(y) * width + x] = uchar(index);
        ++x;
    };
    while (i + 1 < n && y < rows) {
        const int count = s[i];
        const int value = s[i + 1];
        i += 2;
        if (count > 0) {
            // RLE4 alternates the two nibbles, high first: count 5 with value 0x3A gives 3, A, 3,
            // A, 3.
            for (int k = 0; k < count && x < width; ++k)
                put(four ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 1 >= n)
                break;
            // The skipped pixels keep the index 0 the buffer was filled with. x and y may now lie
            // outside the bitmap; put() and the loop condition deal with that.
            x += s[i];
            y += s[i + 1];
            i += 2;
        } else { // absolute run of value pixels, padded to a word
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            if (bytes > n - i)
                break;
            for (int k = 0; k < value; ++k) {
                const uchar b = s[i + (four ? k / 2 : k)];
                if (x < width)
                    put(four ? ((k & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            // The padding is skipped too: 5 RLE4 pixels take 3 bytes and i moves by 4.
            i += (bytes + 1) & ~qsizetype(1);
        }
    }
}

} // namespace

// On failure neither *out nor *budget is changed. Data that ends inside the RLE runs is not a
// failure: the pixels decoded so far are kept.
bool decodeDib(const uchar* p, qsizetype n, int colorUsage, int bandRows, qint64* budget, Dib* out) {
    if (n < 12)
        return false;
    const quint32 headerSize = u32(p);
    qint64 width, height;
    int bitCount;
    quint32 compression = 0;
    qint64 colours = 0;
    int entrySize;
    qsizetype offset;
    if (headerSize == 12) { // BITMAPCOREHEADER
        width = u16(p + 4);
        height = u16(p + 6);
        bitCount = u16(p + 10);
        entrySize = 3;
        offset = 12;
    } else if (headerSize >= 40 && qsizetype(headerSize) <= n) {
        width = s32(p + 4);
        height = s32(p + 8);
        bitCount = u16(p + 14);
        compression = u32(p + 16);
        colours = u32(p + 32);
        entrySize = colorUsage == DIB_PAL_COLORS ? 2 : 4;
        offset = headerSize;
    } else {
        return false;
    }
    const bool topDown = height < 0;
    // Negated in 64 bits, so the smallest 32-bit height does not overflow.
    const qint64 absHeight = topDown ? -height : height;
    if (width <= 0 || absHeight <= 0 || width > kMaxBitmapSide || absHeight > kMaxBitmapSide)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    const bool rle8 = compression == 1, rle4 = compression == 2, fields = compression == 3;
    if (compression > 3 || (rle8 && bitCount != 8) || (rle4 && bitCount != 4) ||
        (fields && bitCount != 16 && bitCount != 32) || ((rle8 || rle4) && topDown))
        return false;
    const qint64 rows = bandRows >= 0 ? std::min<qint64>(bandRows, absHeight) : absHeight;
    if (rows <= 0 || width * rows > kMaxBitmapPixels || width * rows > *budget)
        return false;

    MaskChannel red, green, blue;
    if (fields) {
        // After a 40-byte header the masks are separate and push the colour table back by 12
        // bytes; larger headers hold them at offset 40.
        const qsizetype at = headerSize == 40 ? offset : 40;
        if (at + 12 > n)
            return false;
        red.set(u32(p + at));
        green.set(u32(p + at + 4));
        blue.set(u32(p + at + 8));
        if (headerSize == 40)
            offset += 12;
    } else if (bitCount == 16) {
        red.set(0x7C00);
        green.set(0x03E0);
        blue.set(0x001F);
    }

    // 0 stands for a full table, so 4 bits mean 16 entries. Above 8 bits a table may still be
    // present; it is only skipped.
    if (colours == 0 && bitCount <= 8)
        colours = qint64(1) << bitCount;
    // The whole table must lie inside the data; the palette reads and the offset of the bits rely
    // on it.
    if (colours > (n - offset) / entrySize)
        return false;
    QRgb palette[256];
    const int paletteSize = bitCount <= 8 ? (1 << bitCount) : 0;
    for (int k = 0; k < paletteSize; ++k) {
        // A short table is filled up with black, so no pixel value can reach an unset entry.
        if (k >= colours) {
            palette[k] = qRgb(0, 0, 0);
            continue;
        }
        const uchar* e = p + offset + qsizetype(k) * entrySize;
        if (entrySize == 2) {
            // Indexes into a palette that the player does not keep: a grey ramp stands in for it.
            const int index = std::min<int>(u16(e), paletteSize - 1);
            const int grey = paletteSize > 1 ? index * 255 / (paletteSize - 1) : 0;
            palette[k] = qRgb(grey, grey, grey);
        } else {
            palette[k] = qRgb(e[2], e[1], e[0]);
        }
    }
    offset += qsizetype(colours) * entrySize;
    const uchar* bits = p + offset;
    const qsizetype available = n - offset;

    QByteArray indices;
    // Stored rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits and take 16 bytes.
    qint64 stride = ((width * bitCount + 31) / 32) * 4;
    if (rle8 || rle4) {
        indices = QByteArray(qsizetype(width * rows), '\0');
        decodeRle(bits, available, rle4, int(width), int(rows), reinterpret_cast<uchar*>(indices.data()));
        stride = width;
    } else if (stride * rows > available) {
        return false;
    }

    QImage image(int(width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    for (qint64 r = 0; r < rows; ++r) {
        // Rows are stored bottom-up unless the height was negative: of 3 such rows, the first goes
        // to y = 2.
        const int y = int(topDown ? r : rows - 1 - r);
        QRgb* d = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (rle8 || rle4) {
            const uchar* s = reinterpret_cast<const uchar*>(indices.constData()) + r * width;
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x] & (paletteSize - 1)];
            continue;
        }
        const uchar* s = bits + r * stride;
        switch (bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[(s[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[(x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)];
            break;
        case 8:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x]];
            break;
        case 16:
            for (qint64 x = 0; x < width; ++x) {
                const quint32 v = u16(s + 2 * x);
                d[x] = qRgb(red.value(v), green.value(v), blue.value(v));
            }
            break;
        case 24:
            for (qint64 x = 0; x < width; ++x)
                d[x] = qRgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]);
            break;
        case 32:
            if (fields) {
                for (qint64 x = 0; x < width; ++x) {
                    const quint32 v = u32(s + 4 * x);
                    d[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                }
            } else {
                for (qint64 x = 0; x < width; ++x)
                    d[x] = qRgb(s[4 * x + 2], s[4 * x + 1], s[4 * x]);
            }
            break;
        }
    }
    *budget -= width * rows;
    out->image = image;
    out->fullHeight = int(absHeight);
    out->topDown = topDown;
    return true;
}

// A pattern repeated to at least 64 × 64 pixels: Qt fills with large tiles much faster than with small ones.
QImage patternTile(const QImage& pattern) {
    // The pattern must not be empty, since its sides are divisors, and must hold 32-bit pixels,
    // since its lines are read as QRgb.
    const int w = pattern.width(), h = pattern.height();
    if (w >= 64 && h >= 64)
        return pattern;
    // Rounded up to whole repeats, so that tiles join without a seam: 8 becomes 64, 20 becomes 80
    // and 100 stays 100.
    const int tw = (63 / w + 1) * w, th = (63 / h + 1) * h;
    QImage tile(tw, th, QImage::Format_RGB32);
    if (tile.isNull())
        return pattern;
    for (int y = 0; y < th; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(pattern.constScanLine(y % h));
        QRgb* d = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tw; ++x)
            d[x] = s[x % w];
    }
    return tile;
}

} // namespace platform::metafile
