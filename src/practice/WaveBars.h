#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QIODevice;

// The bar graph of one WAVE file in one band of the waveform view, in the band's logical units: a centre line
// across the band and, for mono 8-bit and 16-bit PCM, one bar 2 units wide for every second unit of the band's
// width. A bar of height h above the centre line runs from h above it to 2h below it (height 3h); one below it
// runs from the centre line to 3h below it. Only the samples under the bars are read from the file, so a long
// recording costs no more than a short one.
struct WaveBars {
    // How reading the file ended. Every outcome but Drawn and NotDrawn has its own message.
    enum Outcome {
        Drawn,           // centre line and bars (bars only for mono 8-bit and 16-bit PCM)
        NotDrawn,        // the file cannot be opened or holds no RIFF form WAVE: nothing drawn, no message
        NoFormatChunk,   // no "fmt " chunk in the form
        FormatNoMemory,  // the no-memory and not-locked outcomes belong to a reader that allocates buffers of
        FormatNotLocked, // the declared sizes; this one reads only the format record and single samples, so
                         // they do not occur, but their messages stay in the table
        FormatReadShort, // the format chunk claims more than the file holds, or is shorter than 16 bytes
        NotPcm,          // format tag other than 1
        NoDataChunk,     // no "data" chunk after the format chunk
        DataEmpty,       // data chunk of size 0
        DataNoMemory,
        DataNotLocked,
        DataReadShort, // the data chunk claims more than the file holds, or a sample cannot be read
    };

    Outcome outcome = NotDrawn;
    // Filled when outcome is Drawn.
    int formatTag = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QRect centreLine;
    QList<QRect> bars;

    // Told of a failure at the moment it is found: while the file is still open, except for NotPcm, which is
    // reported after the file was closed.
    using FailureReport = std::function<void(Outcome)>;

    // Reads the WAVE file at path for the band (logical units).
    static WaveBars fromFile(const QString& path, const QRect& band, const FailureReport& report = {});
    // The same from a device open for reading with random access (not owned).
    static WaveBars fromDevice(QIODevice* device, const QRect& band, const FailureReport& report = {});

    // The string id of the message of a failure; 0 for Drawn and NotDrawn.
    static int messageId(Outcome outcome);
};
