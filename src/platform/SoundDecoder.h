#pragma once

#include <QtGlobal>

class QIODevice;
struct sf_private_tag;

namespace platform {

// Decodes the samples of a sound file through libsndfile, reading from a device that was opened already (so
// that only a regular file, checked by openRegularFile, is ever read: the library never opens a path itself).
// The file is the byte range [offset, offset + length) of the device, so that a RIFF form that does not start
// the file is read as if it did.
class SoundDecoder {
public:
    SoundDecoder() = default;
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // device: open for reading with random access, not owned, kept open while this decoder is. False when the
    // library cannot read the range as a sound file.
    bool open(QIODevice* device, qint64 offset, qint64 length);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    qint64 frameCount() const { return m_frames; }

    // Reads up to count frames from frame on, interleaved, as values from -1 to 1 (clipped there). Returns the
    // number of frames read, 0 at the end or on an error.
    qint64 readDoubles(qint64 frame, double* out, qint64 count);
    // The same as 16-bit samples, rounded and clipped.
    qint64 readShorts(qint64 frame, qint16* out, qint64 count);

    // The device range as the library's virtual I/O sees it.
    struct Range {
        QIODevice* device = nullptr;
        qint64 offset = 0;
        qint64 length = 0;
        qint64 pos = 0;
    };

private:
    bool seek(qint64 frame);

    Range m_range;
    sf_private_tag* m_file = nullptr;
    int m_channels = 0;
    int m_sampleRate = 0;
    qint64 m_frames = 0;
};

} // namespace platform
