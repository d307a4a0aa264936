#include "VoiceFeatures.h"

#include "AubioFunctions.h"
#include "WaveBars.h"
#include "platform/Resources.h"
#include "platform/RiffReader.h"
#include "platform/WaveSound.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

namespace voice {

namespace {

using platform::fourCC;
using platform::PcmFormat;
using platform::RiffChunk;
using platform::RiffReader;
using platform::WaveSound;

constexpr int kFormatRecordSize = 16;
// Window lengths in samples at kAnalysisRate, each window centred on its frame: 25 ms for the level, 32 ms for the
// spectrum (a power of two for the transform), 40 ms for the pitch (two periods of the lowest pitch).
constexpr int kLevelWindow = 400;
constexpr int kSpectrumWindow = 512;
constexpr int kPitchWindow = 640;
constexpr int kMelFilters = 40;
// How sure the pitch tracker must be (1 − the normalised difference at the chosen period) for a voiced frame.
constexpr float kPitchConfidence = 0.75f;
// Voiced stretches shorter than this many frames are taken as noise.
constexpr int kShortestVoicedRun = 3;
// The tracker's octave errors last a frame or two: a frame is held against the median of its voiced stretch's
// frames up to this many frames on either side. A median over eleven frames follows a change held for six frames
// or more, so a real step of an octave stays. A frame within kOctaveSlack semitones of an octave off that median
// is an octave error.
constexpr int kOctaveWindow = 5;
constexpr double kOctaveSlack = 3.0;
// A voice shorter than this many frames is a click or a cough, not something to compare.
constexpr int kShortestVoice = 5;

VoiceReadResult failure(int messageId) {
    VoiceReadResult result;
    result.messageId = messageId;
    return result;
}

// The sound of frames frames (at most the first minute of bytes), mixed down to mono at the analysis rate.
VoiceReadResult monoResult(const PcmFormat& format, QByteArray bytes, qint64 frames);

// The first minute of a FLAC, Ogg or MP3 recording that the waveform view draws, decoded whole.
VoiceReadResult readCompressed(QIODevice* device) {
    WaveSound sound;
    if (!sound.read(device))
        return failure(kNotWaveString);
    return monoResult(sound.format(), sound.samples(), sound.frameCount());
}

VoiceReadResult readSamples(RiffReader& reader) {
    if (!reader.findRiff(fourCC("WAVE")))
        return failure(kNotWaveString);
    RiffChunk fmt;
    if (!reader.descend(fourCC("fmt ")))
        return failure(WaveBars::messageId(WaveBars::NoFormatChunk));
    char record[kFormatRecordSize];
    if (reader.read(record, kFormatRecordSize) != kFormatRecordSize)
        return failure(WaveBars::messageId(WaveBars::FormatReadShort));
    if (qFromLittleEndian<quint16>(record) != 1)
        return failure(WaveBars::messageId(WaveBars::NotPcm));
    PcmFormat format;
    format.channels = qFromLittleEndian<quint16>(record + 2);
    format.sampleRate = int(qMin<quint32>(qFromLittleEndian<quint32>(record + 4), 0x7fffffff));
    format.bitsPerSample = qFromLittleEndian<quint16>(record + 14);
    if (!format.isValid() || qFromLittleEndian<quint16>(record + 12) != format.blockAlign())
        return failure(kUnsupportedPcmString);
    RiffChunk data;
    if (!reader.ascend() || !reader.descend(fourCC("data"), &data))
        return failure(WaveBars::messageId(WaveBars::NoDataChunk));
    const qint64 frames = data.available / format.blockAlign();
    if (frames == 0)
        return failure(WaveBars::messageId(WaveBars::DataEmpty));
    const qint64 longest = kLongestComparedMs * format.sampleRate / 1000;
    const qint64 readFrames = qMin(frames, longest);
    QByteArray bytes;
    try {
        bytes.resize(readFrames * format.blockAlign());
    } catch (const std::bad_alloc&) {
        return failure(WaveBars::messageId(WaveBars::DataNoMemory));
    }
    if (reader.read(bytes.data(), bytes.size()) != bytes.size())
        return failure(WaveBars::messageId(WaveBars::DataReadShort));

    return monoResult(format, std::move(bytes), frames);
}

VoiceReadResult monoResult(const PcmFormat& format, QByteArray bytes, qint64 frames) {
    const qint64 longest = kLongestComparedMs * format.sampleRate / 1000;
    bytes.truncate(qMin(frames, longest) * format.blockAlign());
    const WaveSound mono = WaveSound(format, std::move(bytes)).converted(PcmFormat{1, kAnalysisRate, 16});
    VoiceReadResult result;
    result.ok = true;
    result.sound.durationMs = frames * 1000 / format.sampleRate;
    result.sound.truncated = frames > longest;
    const QByteArray& pcm = mono.samples();
    result.sound.samples.resize(std::size_t(pcm.size() / 2));
    for (std::size_t i = 0; i < result.sound.samples.size(); ++i)
        result.sound.samples[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0f;
    return result;
}

// The waveform view's verdict on the file first, so that a file it refuses is refused here with its message; then
// the samples, read again from the start.
template <typename Source> VoiceReadResult readVoice(Source source) {
    const WaveBars check = [&] {
        if constexpr (std::is_same_v<Source, QIODevice*>)
            return WaveBars::fromDevice(source, QRect());
        else
            return WaveBars::fromFile(source, QRect());
    }();
    if (check.outcome == WaveBars::NotDrawn)
        return failure(kNotWaveString);
    if (check.outcome != WaveBars::Drawn)
        return failure(WaveBars::messageId(check.outcome));
    RiffReader reader;
    if (!reader.open(source))
        return failure(kNotWaveString);
    if (!reader.findRiff(fourCC("WAVE")))
        return readCompressed(reader.device());
    reader.close();
    if (!reader.open(source))
        return failure(kNotWaveString);
    return readSamples(reader);
}

// The transform plans of the library are made and freed under one lock: the planner is not safe to enter from two
// threads at once.
std::mutex& planLock() {
    static std::mutex lock;
    return lock;
}

// Only what the library made is deleted, so its functions are there.
struct AubioDeleter {
    void operator()(fvec_t* v) const { aubioFunctions()->delFvec(v); }
    void operator()(cvec_t* v) const { aubioFunctions()->delCvec(v); }
    void operator()(aubio_fft_t* p) const { aubioFunctions()->delFft(p); }
    void operator()(aubio_mfcc_t* p) const { aubioFunctions()->delMfcc(p); }
    void operator()(aubio_pitch_t* p) const { aubioFunctions()->delPitch(p); }
};
template <typename T> using AubioPtr = std::unique_ptr<T, AubioDeleter>;

// The analysis objects of one computation; none without the library.
struct Analysers {
    const AubioFunctions* fn = aubioFunctions();
    AubioPtr<fvec_t> spectrumFrame;
    AubioPtr<cvec_t> spectrum;
    AubioPtr<fvec_t> coefficients;
    AubioPtr<fvec_t> pitchFrame;
    AubioPtr<fvec_t> pitchOut;
    AubioPtr<aubio_fft_t> fft;
    AubioPtr<aubio_mfcc_t> mfcc;
    AubioPtr<aubio_pitch_t> pitch;

    Analysers() {
        if (!fn)
            return;
        spectrumFrame.reset(fn->newFvec(kSpectrumWindow));
        spectrum.reset(fn->newCvec(kSpectrumWindow));
        coefficients.reset(fn->newFvec(kCoefficientCount + 1));
        pitchFrame.reset(fn->newFvec(kPitchWindow));
        pitchOut.reset(fn->newFvec(1));
        const std::lock_guard<std::mutex> guard(planLock());
        fft.reset(fn->newFft(kSpectrumWindow));
        mfcc.reset(fn->newMfcc(kSpectrumWindow, kMelFilters, kCoefficientCount + 1, kAnalysisRate));
        // The window moves by its own length on every call: each call sees exactly the window it is given.
        pitch.reset(fn->newPitch("yinfast", kPitchWindow, kPitchWindow, kAnalysisRate));
        if (pitch) {
            fn->pitchSetUnit(pitch.get(), "Hz");
            // Silence is judged from the frame levels here, not by the tracker.
            fn->pitchSetSilence(pitch.get(), -120);
        }
    }
    ~Analysers() {
        const std::lock_guard<std::mutex> guard(planLock());
        fft.reset();
        mfcc.reset();
        pitch.reset();
    }
    bool isValid() const {
        return spectrumFrame && spectrum && coefficients && pitchFrame && pitchOut && fft && mfcc && pitch;
    }
};

// Copies the window of length samples centred on centre, with zeros outside the recording.
void centredWindow(const std::vector<float>& samples, qint64 centre, int length, float* out) {
    const qint64 start = centre - length / 2;
    const qint64 n = qint64(samples.size());
    for (int k = 0; k < length; ++k) {
        const qint64 at = start + k;
        out[k] = at >= 0 && at < n ? samples[std::size_t(at)] : 0.0f;
    }
}

const std::vector<float>& hannWindow() {
    static const std::vector<float> window = [] {
        std::vector<float> w(kSpectrumWindow);
        for (int k = 0; k < kSpectrumWindow; ++k)
            w[k] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * k / kSpectrumWindow));
        return w;
    }();
    return window;
}

float median(std::vector<float> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void findVoice(VoiceFeatures& f) {
    const auto loudest = std::max_element(f.levelDb.begin(), f.levelDb.end());
    if (loudest == f.levelDb.end() || *loudest < kSilenceDb)
        return;
    const float threshold = *loudest - kActivityRangeDb;
    int first = -1;
    int last = -1;
    int active = 0;
    for (int i = 0; i < f.frameCount; ++i) {
        if (f.levelDb[std::size_t(i)] >= threshold) {
            if (first < 0)
                first = i;
            last = i;
            ++active;
        }
    }
    if (active < kShortestVoice)
        return;
    f.nothingHeard = false;
    f.voiceStart = first;
    f.voiceEnd = last + 1;
}

void dropShortVoicedRuns(std::vector<float>& pitch) {
    const int n = int(pitch.size());
    for (int i = 0; i < n;) {
        if (pitch[std::size_t(i)] <= 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && pitch[std::size_t(end)] > 0)
            ++end;
        if (end - i < kShortestVoicedRun)
            std::fill(pitch.begin() + i, pitch.begin() + end, 0.0f);
        i = end;
    }
}

} // namespace

void smoothOctaveJumps(std::vector<float>& pitchHz) {
    const std::vector<float> tracked = pitchHz;
    const int n = int(tracked.size());
    const auto voiced = [&](int j) { return j >= 0 && j < n && tracked[std::size_t(j)] > 0; };
    std::vector<float> neighbours;
    for (int i = 0; i < n; ++i) {
        if (!voiced(i))
            continue;
        // The frames of the same voiced stretch around this one, this one included.
        int first = i;
        while (first > i - kOctaveWindow && voiced(first - 1))
            --first;
        int last = i;
        while (last < i + kOctaveWindow && voiced(last + 1))
            ++last;
        if (last - first + 1 < kShortestVoicedRun)
            continue;
        neighbours.assign(tracked.begin() + first, tracked.begin() + last + 1);
        const float around = median(neighbours);
        const double semitones = 12.0 * std::log2(double(tracked[std::size_t(i)]) / around);
        if (std::abs(semitones) < 12.0 - kOctaveSlack || std::abs(semitones) > 12.0 + kOctaveSlack)
            continue;
        // Only within the range the tracker looks in: beyond it the frame stays as tracked.
        const float moved = tracked[std::size_t(i)] * (semitones > 0 ? 0.5f : 2.0f);
        if (moved >= kLowestPitchHz && moved <= kHighestPitchHz)
            pitchHz[std::size_t(i)] = moved;
    }
}

QString VoiceReadResult::message() const {
    return ok ? QString() : platform::loadString(messageId);
}

VoiceReadResult readVoiceSound(const QString& path) {
    return readVoice(path);
}

VoiceReadResult readVoiceSound(QIODevice* device) {
    return readVoice(device);
}

qint64 VoiceFeatures::voiceEndMs() const {
    return qMin(qint64(voiceEnd) * kHopMs, durationMs);
}

std::vector<float> VoiceFeatures::semitones() const {
    std::vector<float> out(pitchHz.size(), std::numeric_limits<float>::quiet_NaN());
    if (medianPitchHz <= 0)
        return out;
    for (std::size_t i = 0; i < pitchHz.size(); ++i) {
        if (pitchHz[i] > 0)
            out[i] = float(12.0 * std::log2(double(pitchHz[i]) / medianPitchHz));
    }
    return out;
}

VoiceFeatures computeVoiceFeatures(const VoiceSound& sound) {
    VoiceFeatures f;
    f.durationMs = sound.durationMs;
    f.truncated = sound.truncated;
    const std::vector<float>& s = sound.samples;
    f.frameCount = int((qint64(s.size()) + kHopSamples - 1) / kHopSamples);
    const std::size_t frames = std::size_t(f.frameCount);
    f.levelDb.resize(frames);
    f.cepstrum.assign(frames * kCoefficientCount, 0.0f);
    f.pitchHz.assign(frames, 0.0f);

    float window[kPitchWindow];
    for (std::size_t i = 0; i < frames; ++i) {
        centredWindow(s, qint64(i) * kHopSamples, kLevelWindow, window);
        double power = 0;
        for (int k = 0; k < kLevelWindow; ++k)
            power += double(window[k]) * window[k];
        f.levelDb[i] = float(10.0 * std::log10(power / kLevelWindow + 1e-12));
    }
    findVoice(f);
    if (f.nothingHeard)
        return f;

    Analysers a;
    if (!a.isValid()) {
        f.nothingHeard = true;
        f.voiceStart = f.voiceEnd = 0;
        return f;
    }
    const std::vector<float>& hann = hannWindow();
    const float threshold = *std::max_element(f.levelDb.begin(), f.levelDb.end()) - kActivityRangeDb;
    for (std::size_t i = 0; i < frames; ++i) {
        const qint64 centre = qint64(i) * kHopSamples;
        centredWindow(s, centre, kSpectrumWindow, a.spectrumFrame->data);
        for (int k = 0; k < kSpectrumWindow; ++k)
            a.spectrumFrame->data[k] *= hann[std::size_t(k)];
        a.fn->fftDo(a.fft.get(), a.spectrumFrame.get(), a.spectrum.get());
        a.fn->mfccDo(a.mfcc.get(), a.spectrum.get(), a.coefficients.get());
        std::copy_n(a.coefficients->data + 1, kCoefficientCount, f.cepstrum.begin() + i * kCoefficientCount);

        if (f.levelDb[i] < threshold)
            continue;
        centredWindow(s, centre, kPitchWindow, a.pitchFrame->data);
        a.fn->pitchDo(a.pitch.get(), a.pitchFrame.get(), a.pitchOut.get());
        const float hz = a.pitchOut->data[0];
        if (std::isfinite(hz) && hz >= kLowestPitchHz && hz <= kHighestPitchHz &&
            a.fn->pitchGetConfidence(a.pitch.get()) >= kPitchConfidence)
            f.pitchHz[i] = hz;
    }
    dropShortVoicedRuns(f.pitchHz);
    smoothOctaveJumps(f.pitchHz);

    std::vector<float> voiced;
    for (float hz : f.pitchHz) {
        if (hz > 0)
            voiced.push_back(hz);
    }
    f.medianPitchHz = median(std::move(voiced));

    // Each coefficient's mean over the voice, taken out. (Scaling each to the same spread as well would let the
    // faint upper coefficients, mostly noise, weigh as much as the rest: it separates sentences far worse.)
    double mean[kCoefficientCount] = {};
    for (int i = f.voiceStart; i < f.voiceEnd; ++i) {
        for (int c = 0; c < kCoefficientCount; ++c)
            mean[c] += f.cepstrum[std::size_t(i) * kCoefficientCount + std::size_t(c)];
    }
    for (double& m : mean)
        m /= f.voiceFrameCount();
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < kCoefficientCount; ++c)
            f.cepstrum[i * kCoefficientCount + std::size_t(c)] -= float(mean[c]);
    }
    return f;
}

} // namespace voice
