#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QIODevice;

// The bar graph of one WAVE file in one band of the waveform view, in the band's logical units: a centre line
// across the band and one bar 2 units wide for every second unit of the band's width, of the sample under it
// (the mean of its channels when there are several). 8-bit and 16-bit PCM are read as they stand; 24-bit and
// 32-bit PCM, 32-bit and 64-bit float, A-law and µ-law (also as sub-formats of the extensible format) through the
// decoder, as values from -1 to 1 that give the bars of the same sound in 16 bits. A bar of height h above the centre
// line runs from h above it to 2h below it (height 3h); one below it runs from the centre line to 3h below it. Only the
// samples under the bars are read from the file, so a long recording costs no more than a short one.
struct WaveBars {
    // How reading the file ended. Every outcome but Drawn and NotDrawn has its own message.
    enum Outcome {
        Drawn,           // centre line and bars (bars only for an encoding that is read)
        NotDrawn,        // the file cannot be opened or holds no RIFF form WAVE: nothing drawn, no message
        NoFormatChunk,   // no "fmt " chunk in the form
        FormatNoMemory,  // the no-memory and not-locked outcomes belong to a reader that allocates buffers of
        FormatNotLocked, // the declared sizes; this one reads only the format record and single samples, so
                         // they do not occur, but their messages stay in the table
        FormatReadShort, // the format chunk claims more than the file holds, or is shorter than 16 bytes
        NotPcm,          // a format tag that names no encoding that is read, nor a known compression
        NoDataChunk,     // no "data" chunk after the format chunk
        DataEmpty,       // data chunk of size 0
        DataNoMemory,
        DataNotLocked,
        DataReadShort, // the data chunk claims more than the file holds, or a sample cannot be read
        Compressed,    // a compression the format chunk names (compression) and that is not decoded
        CannotDecode,  // the format looked readable, but the decoder could not read the file
    };

    Outcome outcome = NotDrawn;
    // Filled when outcome is Drawn.
    int formatTag = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // The name of the compression when outcome is Compressed.
    QString compression;
    QRect centreLine;
    QList<QRect> bars;

    // Told of a failure at the moment it is found: while the file is still open, except for NotPcm and
    // Compressed, which are reported after the file was closed.
    using FailureReport = std::function<void(Outcome)>;

    // Reads the WAVE file at path for the band (logical units).
    static WaveBars fromFile(const QString& path, const QRect& band, const FailureReport& report = {});
    // The same from a device open for reading with random access (not owned).
    static WaveBars fromDevice(QIODevice* device, const QRect& band, const FailureReport& report = {});

    // The string id of the message of a failure; 0 for Drawn and NotDrawn.
    static int messageId(Outcome outcome);
    // The words of the failure of this result (the compression named); empty for Drawn and NotDrawn.
    QString message() const;
};
