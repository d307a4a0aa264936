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
    // The kind of file the library found.
    enum class Container { Other, Wave, Flac, Ogg, Mpeg };

    SoundDecoder() = default;
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // device: open for reading with random access, not owned, kept open while this decoder is. False when the
    // library cannot read the range as a sound file.
    bool open(QIODevice* device, qint64 offset, qint64 length);
    // Opens the whole device as a compressed recording (isCompressedRecording). False for any other file, for a
    // file of more than kLargestCompressedBytes, and for one that claims more than kMostCompressedSamples samples
    // (frames times channels) or more than 16 channels: nothing larger is ever decoded into memory.
    bool openCompressed(QIODevice* device);
    static constexpr qint64 kLargestCompressedBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMostCompressedSamples = qint64(48000) * 2 * 600; // ten minutes of stereo at 48 kHz
    void close();
    bool isOpen() const { return m_file != nullptr; }

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    qint64 frameCount() const { return m_frames; }
    Container container() const { return m_container; }
    // FLAC, Ogg (Vorbis or Opus) or MP3: the compressed recordings that are read besides WAVE.
    bool isCompressedRecording() const {
        return m_container == Container::Flac || m_container == Container::Ogg || m_container == Container::Mpeg;
    }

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
    Container m_container = Container::Other;
};

} // namespace platform
