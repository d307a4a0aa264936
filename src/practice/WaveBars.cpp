#include "WaveBars.h"

#include "platform/DC.h"
#include "platform/Resources.h"
#include "platform/RiffReader.h"
#include "platform/SoundDecoder.h"
#include "platform/WaveCheck.h"

#include <QtEndian>

#include <cmath>
#include <vector>

namespace {

using platform::RiffReader;
using platform::WaveCheck;
using platform::WaveProblem;

WaveBars::Outcome outcomeOf(WaveProblem problem) {
    switch (problem) {
    case WaveProblem::None:
        return WaveBars::Drawn;
    case WaveProblem::NotWave:
        return WaveBars::NotDrawn;
    case WaveProblem::NoFormatChunk:
        return WaveBars::NoFormatChunk;
    case WaveProblem::FormatReadShort:
        return WaveBars::FormatReadShort;
    case WaveProblem::NotPcm:
        return WaveBars::NotPcm;
    case WaveProblem::Compressed:
        return WaveBars::Compressed;
    case WaveProblem::NoDataChunk:
        return WaveBars::NoDataChunk;
    case WaveProblem::DataEmpty:
        return WaveBars::DataEmpty;
    case WaveProblem::DataReadShort:
        return WaveBars::DataReadShort;
    case WaveProblem::CannotDecode:
        return WaveBars::CannotDecode;
    }
    return WaveBars::NotDrawn;
}

// One bar of a value v from -1 to 1: the 16-bit rule on a finer scale, t = v × half toward zero.
QRect fineBar(int x, int mid, int half, double v) {
    const int t = int(std::trunc(v * half));
    return v > 0 ? QRect(x, mid - t, 2, 3 * t) : QRect(x, mid, 2, -3 * t);
}

// The sample index under bar column i of width columns: i × N / W rounded to the nearest sample; the last
// sample stands for any index past the end, which a data chunk shorter than a quarter of the band's width in
// samples would give.
qint64 indexUnder(qint64 i, quint64 count, int width) {
    return qint64(qMin<quint64>((quint64(i) * count + quint64(width / 2)) / quint64(width), count - 1));
}

// One bar for every second column of the band: sampleAt(k) reads sample k (false when it cannot), barAt(x) makes
// the bar of the sample read last at column x. False when a sample cannot be read.
template <typename SampleAt, typename BarAt>
bool barColumns(const QRect& band, quint64 count, const SampleAt& sampleAt, const BarAt& barAt, QList<QRect>& bars) {
    const int width = band.width();
    qint64 lastIndex = -1;
    for (qint64 i = 0; i < width && count > 0; i += 2) {
        const qint64 k = indexUnder(i, count, width);
        if (k != lastIndex) {
            if (!sampleAt(k))
                return false;
            lastIndex = k;
        }
        const QRect bar = barAt(band.left() + int(i));
        if (bar.height() != 0)
            bars.append(bar);
    }
    return true;
}

// The bars of a sound that the decoder reads: the mean of the channels of each frame under a bar, as a value from
// -1 to 1 on the 16-bit scale.
bool decodedColumns(platform::SoundDecoder& decoder, const QRect& band, QList<QRect>& bars) {
    const int half = band.height() / 2;
    const int mid = band.top() + half;
    std::vector<double> frame(std::size_t(decoder.channels()), 0.0);
    double value = 0;
    return barColumns(
        band, quint64(decoder.frameCount()),
        [&](qint64 k) {
            if (decoder.readDoubles(k, frame.data(), 1) != 1)
                return false;
            double sum = 0;
            for (double v : frame)
                sum += v;
            value = sum / double(frame.size());
            return true;
        },
        [&](int x) { return fineBar(x, mid, half, value); }, bars);
}

// The bars of a FLAC, Ogg or MP3 recording: NotDrawn, with nothing reported, when the device holds none that can be
// decoded whole (a damaged file draws nothing).
WaveBars compressedBars(QIODevice* device, const QRect& band) {
    WaveBars result;
    platform::SoundDecoder decoder;
    if (!decoder.openCompressed(device))
        return result;
    QList<QRect> bars;
    if (!decodedColumns(decoder, band, bars))
        return result;
    result.outcome = WaveBars::Drawn;
    result.channels = decoder.channels();
    result.centreLine = QRect(band.left(), band.top() + band.height() / 2, band.width(), 1);
    result.bars = std::move(bars);
    return result;
}

// Computes the bars from an open reader. The reader is closed on return.
WaveBars compute(RiffReader& reader, const QRect& band, const WaveBars::FailureReport& report) {
    WaveBars result;
    const WaveCheck check = platform::checkWave(reader, [&](WaveProblem problem) {
        result.outcome = outcomeOf(problem);
        if (report)
            report(result.outcome);
    });
    result.outcome = outcomeOf(check.problem);
    result.compression = check.compression();
    if (check.problem != WaveProblem::None)
        return result;
    const auto fail = [&](WaveBars::Outcome outcome) {
        result = WaveBars();
        result.outcome = outcome;
        if (report)
            report(outcome);
        reader.close();
        return result;
    };

    const int left = band.left();
    const int top = band.top();
    const int width = band.width();
    const int half = band.height() / 2;
    const int mid = top + half;
    const int channels = check.channels;
    QList<QRect> bars;
    const auto columns = [&](quint64 count, const auto& sampleAt, const auto& barAt) {
        return barColumns(band, count, sampleAt, barAt, bars);
    };
    bool read = true;
    if (check.isPlainPcm() && channels >= 1) {
        // The samples as they stand; several channels are mixed in the file's own scale, rounded as the
        // single samples are.
        const int bytes = check.bitsPerSample / 8;
        const int frameBytes = channels * bytes;
        std::vector<char> raw(std::size_t(frameBytes), 0);
        int sample = 0;
        read = columns(
            check.data.size / quint32(frameBytes),
            [&](qint64 k) {
                if (!reader.seek(k * frameBytes) || reader.read(raw.data(), frameBytes) != frameBytes)
                    return false;
                qint64 sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += bytes == 1 ? quint8(raw[std::size_t(c)])
                                      : qFromLittleEndian<qint16>(raw.data() + 2 * std::size_t(c));
                // 8 bits: to the nearest value, halves up; 16 bits: toward zero, as integer division does.
                sample = int(bytes == 1 ? (sum + channels / 2) / channels : sum / channels);
                return true;
            },
            [&](int x) {
                if (bytes == 1) {
                    const int h = platform::MulDiv(qAbs(sample - 128), half, 128);
                    return sample > 128 ? QRect(x, mid - h, 2, 3 * h) : QRect(x, mid, 2, 3 * h);
                }
                const int t = int(qint64(sample) * half / 32768);
                return sample > 0 ? QRect(x, mid - t, 2, 3 * t) : QRect(x, mid, 2, -3 * t);
            });
    } else if (check.isDecoded()) {
        platform::SoundDecoder decoder;
        if (!decoder.open(reader.device(), check.form.offset, 8 + check.form.available))
            return fail(WaveBars::CannotDecode);
        read = decodedColumns(decoder, band, bars);
    }
    if (!read)
        return fail(WaveBars::DataReadShort);
    reader.close();
    result.outcome = WaveBars::Drawn;
    result.formatTag = check.formatTag;
    result.channels = channels;
    result.bitsPerSample = check.bitsPerSample;
    result.centreLine = QRect(left, mid, width, 1);
    result.bars = std::move(bars);
    return result;
}

} // namespace

namespace {

// A file that holds no RIFF form WAVE may be a compressed recording; a WAVE file is read from its start again.
WaveBars waveOrCompressed(RiffReader& reader, const QRect& band, const WaveBars::FailureReport& report) {
    if (!reader.findRiff(platform::fourCC("WAVE")))
        return compressedBars(reader.device(), band);
    if (!reader.open(reader.device()))
        return WaveBars();
    return compute(reader, band, report);
}

} // namespace

WaveBars WaveBars::fromFile(const QString& path, const QRect& band, const FailureReport& report) {
    RiffReader reader;
    if (!reader.open(path))
        return WaveBars();
    return waveOrCompressed(reader, band, report);
}

WaveBars WaveBars::fromDevice(QIODevice* device, const QRect& band, const FailureReport& report) {
    RiffReader reader;
    if (!reader.open(device))
        return WaveBars();
    return waveOrCompressed(reader, band, report);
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
    case Compressed:
        return platform::waveProblemMessageId(WaveProblem::Compressed);
    case CannotDecode:
        return platform::waveProblemMessageId(WaveProblem::CannotDecode);
    }
    return 0;
}

QString WaveBars::message() const {
    const int id = messageId(outcome);
    if (id == 0)
        return QString();
    const QString text = platform::loadString(id);
    return outcome == Compressed ? text.arg(compression) : text;
}
