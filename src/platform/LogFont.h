#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>

namespace platform {

// The 60-byte font record that the settings store (the layout the course files' platform used):
//   0 height, 4 width, 8 escapement, 12 orientation, 16 weight (32-bit little-endian each),
//   20 italic, 21 underline, 22 strike-out, 23 character set, 24 output precision, 25 clip precision,
//   26 quality, 27 pitch and family (one byte each), 28 face name (32 bytes, zero-terminated).
// Heights are in the logical units of the device the font is drawn on: a positive height is the height of the
// character cell, a negative one the height of the characters alone.
struct LogFont {
    static constexpr int kSize = 60;
    static constexpr int kFaceSize = 32;

    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[kFaceSize] = {};

    // A record with all fields zero but face (at most 31 bytes, terminated), height, weight and pitch-and-family.
    static LogFont make(const QString& face, int height, int weight = 400, int pitchAndFamily = 2);

    QString faceName() const;
    void setFaceName(const QString& face);

    QByteArray toBytes() const;
    // Reads up to 60 bytes; bytes that are not given stay zero (a short record is never read past its end).
    static LogFont fromBytes(const QByteArray& bytes);

    // The Qt font for a device on which one logical unit is unitScale device pixels.
    QFont toQFont(double unitScale = 1.0) const;
    // The record of a Qt font whose pixel heights are taken as logical units.
    static LogFont fromQFont(const QFont& font);
};

} // namespace platform
