#pragma once

// Readers of the little-endian numbers, colours and texts that metafile records store.

#include <QRgb>
#include <QString>
#include <QtGlobal>

namespace platform::metafile {

inline quint16 u16(const uchar* p) {
    return quint16(p[0] | (p[1] << 8));
}
inline qint16 s16(const uchar* p) {
    return qint16(u16(p));
}
inline quint32 u32(const uchar* p) {
    return quint32(u16(p)) | (quint32(u16(p + 2)) << 16);
}
inline qint32 s32(const uchar* p) {
    return qint32(u32(p));
}

inline QRgb colorRef(const uchar* p) {
    // A palette index (flag byte 1) cannot be resolved without the palette: drawn black.
    if (p[3] == 1)
        return qRgb(0, 0, 0);
    return qRgb(p[0], p[1], p[2]);
}

// Text bytes as our course files write them (UTF-8), or as the original platform's pictures do (Windows-1252);
// *utf8 says which.
QString decodeText(const uchar* s, qsizetype n, bool* utf8);

} // namespace platform::metafile
