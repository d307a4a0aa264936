// Time of the voice comparison for takes of 5 seconds.
//
// Makes two speech-like sounds of 5 s (a buzz of many harmonics whose pitch and vowel colour move, in syllables of
// 200 ms with short pauses), one a little slower than the other, and prints the median time of
//   - reading a 5 s WAVE file (16-bit, 22050 Hz) into the analysis form,
//   - the features of a 5 s take (goal: at most 50 ms), and
//   - the alignment of two 5 s takes (goal: at most 20 ms),
// and, for comparison, the same for takes of a minute, the longest compared. Exits 1 when a goal is missed.
//
// Usage: bench_voice [repetitions]   (default 30).

#include "platform/WaveSound.h"
#include "practice/VoiceCompare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 22050;

// 5 s of syllables at kRate, 16-bit; stretch > 1 makes it slower (and so longer: cut to 5 s).
QByteArray speechLike(double stretch) {
    const int n = 5 * kRate;
    QByteArray pcm(n * 2, Qt::Uninitialized);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = i / double(kRate) / stretch;
        const double syllable = std::fmod(t, 0.25);
        const double envelope = syllable < 0.2 ? std::sin(M_PI * syllable / 0.2) : 0.0;
        const double pitch = 110 + 30 * std::sin(2 * M_PI * 0.4 * t);
        const double vowel = 1.0 + 0.8 * std::sin(2 * M_PI * 1.3 * t); // moves the strongest harmonics
        phase += 2 * M_PI * pitch / kRate;
        double v = 0;
        for (int h = 1; h <= 20; ++h)
            v += std::sin(h * phase) / (1.0 + std::abs(h - 4 * vowel));
        qToLittleEndian<qint16>(qint16(std::clamp(v * envelope * 5000, -32767.0, 32767.0)), pcm.data() + 2 * i);
    }
    return pcm;
}

template <typename F> double medianMs(int repetitions, F&& f) {
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.wav"));
    const platform::PcmFormat format{1, kRate, 16};
    if (!platform::WaveSound(format, speechLike(1.0)).write(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const voice::VoiceReadResult model = voice::readVoiceSound(path);
    if (!platform::WaveSound(format, speechLike(1.15)).write(path))
        return 1;
    const voice::VoiceReadResult take = voice::readVoiceSound(path);
    if (!model.ok || !take.ok)
        return 1;

    volatile qint64 sink = 0;
    const double readMs =
        medianMs(repetitions, [&] { sink = sink + qint64(voice::readVoiceSound(path).sound.samples.size()); });
    voice::VoiceFeatures a, b;
    const double featuresMs = medianMs(repetitions, [&] { a = voice::computeVoiceFeatures(model.sound); });
    b = voice::computeVoiceFeatures(take.sound);
    voice::Alignment alignment;
    const double alignMs = medianMs(repetitions, [&] { alignment = voice::alignVoices(a, b); });

    // The longest takes that are compared, for a sense of what a worker thread is given: a minute each.
    voice::VoiceSound minute;
    for (int k = 0; k < 12; ++k)
        minute.samples.insert(minute.samples.end(), model.sound.samples.begin(), model.sound.samples.end());
    minute.durationMs = 60'000;
    voice::VoiceFeatures longA, longB;
    const double longFeaturesMs = medianMs(3, [&] { longA = voice::computeVoiceFeatures(minute); });
    longB = longA;
    const double longAlignMs = medianMs(3, [&] { sink = sink + qint64(voice::alignVoices(longA, longB).path.size()); });

    std::printf("voice comparison of 5 s takes, median of %d runs\n", repetitions);
    std::printf("  read a 5 s WAVE file    %7.2f ms\n", readMs);
    std::printf("  features of a 5 s take  %7.2f ms   (goal: at most 50 ms)\n", featuresMs);
    std::printf("  align two 5 s takes     %7.2f ms   (goal: at most 20 ms; %d x %d frames, path of %zu, figure %d)\n",
                alignMs, a.voiceFrameCount(), b.voiceFrameCount(), alignment.path.size(),
                voice::figureForDistance(alignment.meanDistance));
    std::printf("  one-minute takes: features %.1f ms, alignment %.1f ms\n", longFeaturesMs, longAlignMs);
    return featuresMs <= 50 && alignMs <= 20 ? 0 : 1;
}
