/*
 * Turns text bytes of undeclared encoding into a QString. decodeText() takes them as UTF-8 when
 * the whole run passes the strict check and as Windows-1252 otherwise, so one bad byte switches
 * the entire text. The flag reports the choice; empty and pure ASCII input count as UTF-8.
 */
#include "Decoding.h"

namespace platform::metafile {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const uchar* s, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        quint32 cp;
        // 0xC0 and 0xC1 could only start overlong forms, so two-byte sequences need no overlong
        // check below.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // E0 80 80 yields 0 and is rejected as overlong; ED A0 80 yields 0xD800, a surrogate.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// Windows-1252; the five unassigned bytes keep their Latin-1 meaning.
QString fromWindows1252(const uchar* s, qsizetype n) {
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Each byte gives exactly one QChar, so the loop fills the whole uninitialised buffer.
    QString out(n, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = s[i];
        // Only 0x80 to 0x9F go through the table; 0xE9 simply becomes U+00E9.
        d[i] = QChar(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
    }
    return out;
}

} // namespace

QString decodeText(const uchar* s, qsizetype n, bool* utf8) {
    *utf8 = isValidUtf8(s, n);
    if (*utf8)
        return QString::fromUtf8(reinterpret_cast<const char*>(s), n);
    return fromWindows1252(s, n);
}

} // namespace platform::metafile
