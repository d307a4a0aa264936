#pragma once

// Small writer of RIFF and WAVE bytes for the tests, sound or deliberately damaged.

#include "common/TestFiles.h"
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>

namespace wavefixture {

inline void put16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

inline void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

// A chunk with its header; declaredSize replaces the true size in the header when given (>= 0); an odd-sized
// body gets its pad byte unless pad is false.
inline QByteArray chunk(const char* id, const QByteArray& body, qint64 declaredSize = -1, bool pad = true) {
    QByteArray out(id, 4);
    put32(out, std::uint32_t(declaredSize >= 0 ? declaredSize : body.size()));
    out += body;
    if (pad && (body.size() & 1))
        out.append('\0');
    return out;
}

// A RIFF chunk of the form type holding the given chunks.
inline QByteArray riff(const QByteArray& chunks, const char* form = "WAVE", qint64 declaredSize = -1) {
    return chunk("RIFF", QByteArray(form, 4) + chunks, declaredSize);
}

// The 16-byte format record.
inline QByteArray format(int tag, int channels, int bits, int rate = 22050) {
    QByteArray out;
    put16(out, tag);
    put16(out, channels);
    put32(out, std::uint32_t(rate));
    const int align = channels * ((bits + 7) / 8);
    put32(out, std::uint32_t(rate * align));
    put16(out, align);
    put16(out, bits);
    return out;
}

inline QByteArray samples8(const QList<int>& values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

inline QByteArray samples16(const QList<int>& values) {
    QByteArray out;
    for (int v : values)
        put16(out, v & 0xffff);
    return out;
}

// A whole WAVE file: format chunk, then data chunk.
inline QByteArray wave(int tag, int channels, int bits, const QByteArray& data) {
    return riff(chunk("fmt ", format(tag, channels, bits)) + chunk("data", data));
}

inline QByteArray pcm8(const QList<int>& values) {
    return wave(1, 1, 8, samples8(values));
}
inline QByteArray pcm16(const QList<int>& values) {
    return wave(1, 1, 16, samples16(values));
}

} // namespace wavefixture
