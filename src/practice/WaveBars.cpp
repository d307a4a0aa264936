#include "WaveBars.h"

#include "platform/DC.h"
#include "platform/RiffReader.h"

namespace {

using platform::fourCC;
using platform::RiffChunk;
using platform::RiffReader;

// The PCM format record at the start of the format chunk.
constexpr int kFormatRecordSize = 16;

int get16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// Computes the bars from an open reader. The reader is closed on return.
WaveBars compute(RiffReader& reader, const QRect& band, const WaveBars::FailureReport& report) {
    WaveBars result;
    const auto fail = [&](WaveBars::Outcome outcome) {
        result.outcome = outcome;
        if (report)
            report(outcome);
        reader.close();
        return result;
    };

    if (!reader.findRiff(fourCC("WAVE"))) {
        reader.close();
        return result;
    }
    RiffChunk format;
    if (!reader.descend(fourCC("fmt "), &format))
        return fail(WaveBars::NoFormatChunk);
    // Only the format record is read, whatever the chunk declares; a chunk too short to hold it has no sample
    // format to go by.
    unsigned char record[kFormatRecordSize];
    if (!format.isComplete() || format.size < kFormatRecordSize ||
        reader.read(reinterpret_cast<char*>(record), kFormatRecordSize) != kFormatRecordSize)
        return fail(WaveBars::FormatReadShort);
    const int tag = get16(record);
    const int channels = get16(record + 2);
    const int bits = get16(record + 14);
    if (tag != 1) {
        reader.close();
        result.outcome = WaveBars::NotPcm;
        if (report)
            report(WaveBars::NotPcm);
        return result;
    }
    RiffChunk data;
    if (!reader.ascend() || !reader.descend(fourCC("data"), &data))
        return fail(WaveBars::NoDataChunk);
    if (data.size == 0)
        return fail(WaveBars::DataEmpty);
    if (!data.isComplete())
        return fail(WaveBars::DataReadShort);

    const int left = band.left();
    const int top = band.top();
    const int width = band.width();
    const int half = band.height() / 2;
    const int mid = top + half;
    QList<QRect> bars;
    if (channels == 1 && (bits == 8 || bits == 16)) {
        const int bytes = bits / 8;
        const quint64 count = data.size / quint32(bytes);
        qint64 lastIndex = -1;
        int sample = 0;
        for (qint64 i = 0; i < width && count > 0; i += 2) {
            // i × N / W rounded to the nearest sample; the last sample stands for any index past the end, which
            // a data chunk shorter than a quarter of the band's width in samples would give.
            const quint64 k = qMin<quint64>((quint64(i) * count + quint64(width / 2)) / quint64(width), count - 1);
            if (qint64(k) != lastIndex) {
                unsigned char raw[2];
                if (!reader.seek(qint64(k) * bytes) || reader.read(reinterpret_cast<char*>(raw), bytes) != bytes)
                    return fail(WaveBars::DataReadShort);
                sample = bytes == 1 ? raw[0] : int(qint16(quint16(get16(raw))));
                lastIndex = qint64(k);
            }
            if (bytes == 1) {
                if (sample > 128) {
                    const int h = platform::MulDiv(sample - 128, half, 128);
                    bars.append(QRect(left + int(i), mid - h, 2, 3 * h));
                } else {
                    const int h = platform::MulDiv(128 - sample, half, 128);
                    bars.append(QRect(left + int(i), mid, 2, 3 * h));
                }
            } else {
                // Division toward zero, as integer division does.
                const int t = int(qint64(sample) * half / 32768);
                if (sample > 0)
                    bars.append(QRect(left + int(i), mid - t, 2, 3 * t));
                else
                    bars.append(QRect(left + int(i), mid, 2, -3 * t));
            }
            if (bars.back().height() == 0)
                bars.removeLast();
        }
    }
    reader.close();
    result.outcome = WaveBars::Drawn;
    result.formatTag = tag;
    result.channels = channels;
    result.bitsPerSample = bits;
    result.centreLine = QRect(left, mid, width, 1);
    result.bars = std::move(bars);
    return result;
}

} // namespace

WaveBars WaveBars::fromFile(const QString& path, const QRect& band, const FailureReport& report) {
    RiffReader reader;
    if (!reader.open(path))
        return WaveBars();
    return compute(reader, band, report);
}

WaveBars WaveBars::fromDevice(QIODevice* device, const QRect& band, const FailureReport& report) {
    RiffReader reader;
    if (!reader.open(device))
        return WaveBars();
    return compute(reader, band, report);
}

int WaveBars::messageId(Outcome outcome) {
    switch (outcome) {
    case Drawn:
    case NotDrawn:
        return 0;
    case NoFormatChunk:
        return 15100;
    case FormatNoMemory:
    case DataNoMemory:
        return 15101;
    case FormatNotLocked:
        return 15102;
    case FormatReadShort:
        return 15103;
    case NotPcm:
        return 15104;
    case NoDataChunk:
        return 15105;
    case DataEmpty:
        return 15106;
    case DataNotLocked:
        return 15107;
    case DataReadShort:
        return 15108;
    }
    return 0;
}
