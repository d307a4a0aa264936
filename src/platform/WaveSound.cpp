/*
 * Loads a sound into memory as interleaved PCM, writes it back as a WAVE file and converts it
 * between formats. Both read() calls empty the object and hand an opened reader to readFrom(),
 * which copies plain 8-bit or 16-bit PCM directly and sends other encodings and non-WAVE
 * recordings through a SoundDecoder. The format and samples are stored only after a reading path
 * has succeeded, so a failed read leaves a null sound. A null sound is one whose format is
 * invalid, and the size and time calculations test for it before they divide.
 */
#include "WaveSound.h"

#include "RiffReader.h"
#include "SaveFile.h"
#include "SoundDecoder.h"
#include "WaveCheck.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr quint16 kFormatPcm = 1;
// Just the fixed part of the format chunk is needed here; a longer chunk is accepted and its
// remaining bytes are skipped.
constexpr qint64 kFormatRecordSize = 16;

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One sample as a value from -1 to 1.
double sampleAt(const char* frame, int channel, int bits) {
    // Byte 0 gives -1, 128 gives 0 and 255 gives 127/128, so +1 itself is never reached.
    if (bits == 8)
        return (int(quint8(frame[channel])) - 128) / 128.0;
    return qFromLittleEndian<qint16>(frame + 2 * channel) / 32768.0;
}

// Uses the same scale as sampleAt(), so an unchanged sample returns to its exact value. Full scale
// needs the clamp: 1.0 becomes 32768 in 16 bits and is stored as 32767, and in 8 bits 256 becomes
// 255.
void putSample(char* frame, int channel, int bits, double v) {
    if (bits == 8) {
        const long s = std::lround(v * 128.0) + 128;
        frame[channel] = char(std::clamp<long>(s, 0, 255));
    } else {
        const long s = std::lround(v * 32768.0);
        qToLittleEndian<qint16>(qint16(std::clamp<long>(s, -32768, 32767)), frame + 2 * channel);
    }
}

} // namespace

// isNull() rests on this test. A valid format has a block size from 1 to 32 bytes and a rate of at
// least 1, so neither can be a zero divisor.
bool PcmFormat::isValid() const {
    return channels >= 1 && channels <= 16 && sampleRate >= 1 && sampleRate <= 1'000'000 &&
           (bitsPerSample == 8 || bitsPerSample == 16);
}

WaveSound::WaveSound(const PcmFormat& format, QByteArray samples)
    : m_format(format)
    , m_samples(std::move(samples)) {
    // An invalid format makes a null sound without samples, whatever bytes were passed in.
    if (!m_format.isValid()) {
        m_format = PcmFormat{0, 0, 0};
        m_samples.clear();
    } else {
        // Drops a partial last frame: 10 bytes of 16-bit stereo (4 bytes a frame) become 8.
        m_samples.truncate(m_samples.size() - m_samples.size() % m_format.blockAlign());
    }
}

bool WaveSound::read(const QString& path) {
    *this = WaveSound();
    RiffReader reader;
    return reader.open(path) && readFrom(reader);
}

bool WaveSound::read(QIODevice* device) {
    *this = WaveSound();
    RiffReader reader;
    return reader.open(device) && readFrom(reader);
}

bool WaveSound::readFrom(RiffReader& reader) {
    if (!reader.findRiff(fourCC("WAVE"))) {
        // A FLAC, Ogg or MP3 recording, decoded whole.
        SoundDecoder decoder;
        return decoder.openCompressed(reader.device()) && decode(decoder);
    }
    // Anything but 8-bit and 16-bit PCM goes through the decoder, when the check takes it.
    QIODevice* device = reader.device();
    // Runs the full check with a fresh reader, because the outer one is already inside the form.
    // Plain PCM is turned away here: it arrives only when its header contradicts itself or exceeds
    // the limits, for example 16-bit stereo with a block size of 2 instead of 4.
    const auto decoded = [this, device] {
        RiffReader again;
        if (!again.open(device))
            return false;
        const WaveCheck check = checkWave(again);
        return check.problem == WaveProblem::None && check.isDecoded() && !check.isPlainPcm() && decode(device, check);
    };
    RiffChunk fmt;
    if (!reader.descend(fourCC("fmt "), &fmt) || fmt.size < kFormatRecordSize || fmt.available < kFormatRecordSize)
        return false;
    char record[kFormatRecordSize];
    if (reader.read(record, kFormatRecordSize) != kFormatRecordSize)
        return false;
    const quint16 tag = qFromLittleEndian<quint16>(record);
    PcmFormat format;
    format.channels = qFromLittleEndian<quint16>(record + 2);
    format.sampleRate = int(qMin<quint32>(qFromLittleEndian<quint32>(record + 4), 0x7fffffff));
    const quint16 blockAlign = qFromLittleEndian<quint16>(record + 12);
    format.bitsPerSample = qFromLittleEndian<quint16>(record + 14);
    if (tag != kFormatPcm || !format.isValid() || blockAlign != format.blockAlign())
        return decoded();
    reader.ascend();
    RiffChunk data;
    if (!reader.descend(fourCC("data"), &data))
        return false;
    // Goes by the bytes that are present, in whole frames: 4003 available bytes at 4 bytes a frame
    // give 4000.
    const qint64 size = data.available - data.available % format.blockAlign();
    QByteArray samples;
    try {
        samples.resize(size);
    } catch (const std::bad_alloc&) {
        // A data chunk too large for memory counts as a failed read instead of letting the
        // exception out.
        return false;
    }
    // With no whole frame the read still succeeds, giving a valid sound of length 0 that is not
    // null.
    if (size > 0 && reader.read(samples.data(), size) != size)
        return false;
    m_format = format;
    m_samples = std::move(samples);
    return true;
}

// The 8 bytes added to the length are the id and size fields in front of the form's body.
bool WaveSound::decode(QIODevice* device, const WaveCheck& check) {
    SoundDecoder decoder;
    return decoder.open(device, check.form.offset, 8 + check.form.available) && decode(decoder);
}

bool WaveSound::decode(SoundDecoder& decoder) {
    // Whatever the source's sample size, the result has 16 bits; channels and rate are kept and
    // must lie within isValid()'s limits.
    const PcmFormat format{decoder.channels(), decoder.sampleRate(), 16};
    if (!format.isValid())
        return false;
    QByteArray samples;
    try {
        samples.resize(decoder.frameCount() * format.blockAlign());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const qint64 frames = decoder.readShorts(0, reinterpret_cast<qint16*>(samples.data()), decoder.frameCount());
    // The decoder may deliver fewer frames than it announced; the unfilled tail is cut off.
    samples.truncate(frames * format.blockAlign());
    // The decoder gives the machine's byte order; the sound is kept little-endian.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        for (qint64 i = 0; i + 1 < samples.size(); i += 2)
            std::swap(samples[i], samples[i + 1]);
    m_format = format;
    m_samples = std::move(samples);
    return true;
}

QByteArray WaveSound::toWaveBytes() const {
    if (isNull())
        return {};
    const quint32 dataSize = quint32(m_samples.size());
    const quint32 pad = dataSize & 1;
    QByteArray out;
    out.reserve(44 + m_samples.size() + pad);
    out.append("RIFF", 4);
    // Counts everything after the first 8 bytes: 5 data bytes and one pad byte give 4 + 24 + 14 =
    // 42 in a file of 50 bytes.
    put32(out, 4 + (8 + kFormatRecordSize) + (8 + dataSize + pad));
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, kFormatRecordSize);
    put16(out, kFormatPcm);
    put16(out, quint16(m_format.channels));
    put32(out, quint32(m_format.sampleRate));
    put32(out, quint32(m_format.bytesPerSecond()));
    put16(out, quint16(m_format.blockAlign()));
    put16(out, quint16(m_format.bitsPerSample));
    out.append("data", 4);
    // The data size leaves out the pad byte, as RIFF requires; only the form's size includes it.
    put32(out, dataSize);
    out += m_samples;
    if (pad)
        out.append('\0');
    return out;
}

bool WaveSound::write(const QString& path) const {
    // A RIFF size field holds 32 bits.
    if (isNull() || m_samples.size() > qint64(0xFFFFFFFF) - 64)
        return false;
    return writeFileWhole(path, toWaveBytes());
}

qint64 WaveSound::frameCount() const {
    return isNull() ? 0 : m_samples.size() / m_format.blockAlign();
}

qint64 WaveSound::durationMs() const {
    // Multiplies before dividing to keep the fraction of a second: 33075 frames at 22050 Hz give
    // 1500 ms.
    return isNull() ? 0 : frameCount() * 1000 / m_format.sampleRate;
}

WaveSound WaveSound::converted(const PcmFormat& target) const {
    if (isNull() || !target.isValid())
        return {};
    // An equal format returns a copy, with no resampling or rounding.
    if (target == m_format)
        return *this;
    const qint64 inFrames = frameCount();
    // Rounds down, so 3 frames at 44100 Hz become 1 frame at 22050 Hz.
    const qint64 outFrames = inFrames * target.sampleRate / m_format.sampleRate;
    const int inAlign = m_format.blockAlign();
    const int outAlign = target.blockAlign();
    QByteArray out(outFrames * outAlign, Qt::Uninitialized);
    std::vector<double> a(m_format.channels);
    std::vector<double> b(m_format.channels);
    for (qint64 i = 0; i < outFrames; ++i) {
        // The position of output frame i in the input, and the two input frames around it.
        const double at = double(i) * m_format.sampleRate / target.sampleRate;
        const qint64 k = qMin<qint64>(qint64(at), inFrames - 1);
        // From 22050 to 44100 Hz, output frame 3 lies at 1.5: k is 1, k1 is 2 and f is 0.5. At the
        // end k1 stays on the last frame, which is then held instead of reading past the samples.
        const qint64 k1 = qMin<qint64>(k + 1, inFrames - 1);
        const double f = at - double(k);
        const char* fa = m_samples.constData() + k * inAlign;
        const char* fb = m_samples.constData() + k1 * inAlign;
        for (int c = 0; c < m_format.channels; ++c) {
            a[c] = sampleAt(fa, c, m_format.bitsPerSample);
            b[c] = sampleAt(fb, c, m_format.bitsPerSample);
        }
        char* frame = out.data() + i * outAlign;
        for (int c = 0; c < target.channels; ++c) {
            double v = 0;
            // Mono takes the average of the interpolated input channels, so the mix cannot grow
            // louder than its inputs.
            if (target.channels == 1) {
                for (int s = 0; s < m_format.channels; ++s)
                    v += a[s] + f * (b[s] - a[s]);
                v /= m_format.channels;
            } else {
                // Channels beyond the input repeat its last one: mono fills both sides of stereo,
                // and stereo to four channels gives 0, 1, 1, 1. Going from four channels to two
                // keeps the first two.
                const int s = qMin(c, m_format.channels - 1);
                v = a[s] + f * (b[s] - a[s]);
            }
            putSample(frame, c, target.bitsPerSample, v);
        }
    }
    return WaveSound(target, std::move(out));
}

} // namespace platform
