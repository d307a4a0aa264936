/*
 * Lets libsndfile read a byte range of an open device as if it were a whole sound file. The
 * library calls back into five functions that share one Range, which holds the device, the bounds
 * and the current position. A successful open fills in the channel count, rate, frame count and
 * container. The read methods take an absolute frame and seek to it first, so they may be called
 * in any order. Both ways of opening begin with close.
 */
#include "SoundDecoder.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sndfile.h>

namespace platform {

namespace {

using Range = SoundDecoder::Range;

sf_count_t rangeLength(void* user) {
    return static_cast<Range*>(user)->length;
}

sf_count_t rangeSeek(sf_count_t offset, int whence, void* user) {
    auto* r = static_cast<Range*>(user);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = r->pos;
    else if (whence == SEEK_END)
        base = r->length;
    const qint64 to = base + offset;
    // The end itself is a valid target; anything outside the range leaves pos where it was.
    if (to < 0 || to > r->length)
        return -1;
    r->pos = to;
    return to;
}

sf_count_t rangeRead(void* buffer, sf_count_t count, void* user) {
    auto* r = static_cast<Range*>(user);
    // With length 1000, pos 990 and count 64 this gives 10, so bytes behind the range are not
    // handed out.
    const qint64 n = std::clamp<qint64>(r->length - r->pos, 0, count);
    if (n == 0 || !r->device->seek(r->offset + r->pos))
        return 0;
    const qint64 got = r->device->read(static_cast<char*>(buffer), n);
    if (got <= 0)
        return 0;
    r->pos += got;
    return got;
}

sf_count_t rangeWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t rangeTell(void* user) {
    return static_cast<Range*>(user)->pos;
}

} // namespace

SoundDecoder::~SoundDecoder() {
    close();
}

bool SoundDecoder::open(QIODevice* device, qint64 offset, qint64 length) {
    close();
    if (!device || !device->isOpen() || device->isSequential() || offset < 0 || length <= 0)
        return false;
    // Offset 100 and length 1000 on a device of 600 bytes leave a range of 500.
    m_range = Range{device, offset, qMin(length, device->size() - offset), 0};
    if (m_range.length <= 0)
        return false;
    SF_VIRTUAL_IO io{rangeLength, rangeSeek, rangeRead, rangeWrite, rangeTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    // The library keeps the pointer to m_range for its later callbacks, so the range must live as
    // long as m_file.
    m_file = sf_open_virtual(&io, SFM_READ, &info, &m_range);
    if (!m_file)
        return false;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        close();
        return false;
    }
    // Float samples beyond full scale are clipped rather than wrapped round when read as integers.
    sf_command(m_file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_channels = info.channels;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
    switch (info.format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
        m_container = Container::Wave;
        break;
    case SF_FORMAT_FLAC:
        m_container = Container::Flac;
        break;
    case SF_FORMAT_OGG:
        m_container = Container::Ogg;
        break;
    case SF_FORMAT_MPEG:
        m_container = Container::Mpeg;
        break;
    default:
        m_container = Container::Other;
    }
    return true;
}

bool SoundDecoder::openCompressed(QIODevice* device) {
    close();
    if (!device || !device->isOpen() || device->size() > kLargestCompressedBytes)
        return false;
    if (!open(device, 0, device->size()))
        return false;
    // Dividing the limit avoids a product that could overflow: 57,600,000 samples allow 28,800,000
    // stereo frames. open has already refused a channel count below 1.
    if (!isCompressedRecording() || m_channels > 16 || m_frames > kMostCompressedSamples / m_channels) {
        close();
        return false;
    }
    return true;
}

void SoundDecoder::close() {
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_channels = 0;
    m_sampleRate = 0;
    m_frames = 0;
    m_container = Container::Other;
}

bool SoundDecoder::seek(qint64 frame) {
    return m_file && frame >= 0 && frame <= m_frames && sf_seek(m_file, frame, SEEK_SET) == frame;
}

qint64 SoundDecoder::readDoubles(qint64 frame, double* out, qint64 count) {
    if (count <= 0 || !seek(frame))
        return 0;
    const sf_count_t got = sf_readf_double(m_file, out, count);
    if (got <= 0)
        return 0;
    // A NaN would pass through std::clamp unchanged, so it becomes silence.
    for (qint64 i = 0; i < got * m_channels; ++i)
        out[i] = std::isnan(out[i]) ? 0.0 : std::clamp(out[i], -1.0, 1.0);
    return got;
}

qint64 SoundDecoder::readShorts(qint64 frame, qint16* out, qint64 count) {
    if (count <= 0 || !seek(frame))
        return 0;
    const sf_count_t got = sf_readf_short(m_file, out, count);
    return got > 0 ? got : 0;
}

} // namespace platform
