#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace platform {

class RiffReader;
class SoundDecoder;
struct WaveCheck;

// The layout of uncompressed PCM samples: interleaved frames of channels samples, 8-bit unsigned (silence at 128)
// or 16-bit signed little-endian (silence at 0).
struct PcmFormat {
    int channels = 1;
    int sampleRate = 22050;
    int bitsPerSample = 16;

    int blockAlign() const { return channels * (bitsPerSample / 8); }
    qint64 bytesPerSecond() const { return qint64(sampleRate) * blockAlign(); }
    // The formats this layer reads, records and writes.
    bool isValid() const;

    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

// A PCM sound in memory, read from and written to RIFF WAVE files. Plain code without devices: the sound player
// keeps the sound it plays, records and saves in one of these.
class WaveSound {
public:
    WaveSound() = default;
    WaveSound(const PcmFormat& format, QByteArray samples);

    // Reads the first RIFF form WAVE of the file: its "fmt " chunk (PCM, format tag 1, 8 or 16 bits) and the
    // "data" chunk after it. No size in the file is trusted: a data chunk that claims more than the file holds
    // gives the whole frames that are there. The other encodings that checkWave takes (24-bit and 32-bit PCM,
    // float, A-law, µ-law, the extensible format) are decoded to 16-bit PCM with their channels and rate, and so is
    // a FLAC, Ogg Vorbis, Opus or MP3 recording (SoundDecoder::openCompressed). False, and the sound left empty, for
    // anything else.
    bool read(const QString& path);
    // The same from a device (not owned) open for reading with random access.
    bool read(QIODevice* device);

    // The whole file: RIFF form WAVE with a 16-byte "fmt " chunk and a "data" chunk (padded to an even size).
    QByteArray toWaveBytes() const;
    // Writes toWaveBytes() whole or not at all: a file that was there stays as it was when writing fails.
    bool write(const QString& path) const;

    bool isNull() const { return !m_format.isValid(); }
    const PcmFormat& format() const { return m_format; }
    const QByteArray& samples() const { return m_samples; }
    qint64 frameCount() const;
    qint64 durationMs() const;

    // The same sound in another format: channels mixed down to mono or spread over more channels, the rate
    // changed by linear interpolation, the sample size changed with rounding and clipping.
    WaveSound converted(const PcmFormat& target) const;

private:
    bool readFrom(RiffReader& reader);
    // Decodes the sound of a file that the check found sound, as 16-bit PCM.
    bool decode(QIODevice* device, const WaveCheck& check);
    // The whole sound of an open decoder as 16-bit PCM.
    bool decode(SoundDecoder& decoder);

    PcmFormat m_format{0, 0, 0};
    QByteArray m_samples;
};

} // namespace platform
