// Paint time and memory of the waveform view for a short and a very long recording.
//
// Writes a 2-second and a 60-minute mono 16-bit 22050 Hz WAVE file into a temporary folder, then paints
//   - one band (DrawWave into a QImage through a device context), and
//   - the whole view (title, labels and three bands of the same file)
// many times with each, and prints the median paint times, the ratio long / short (goal: at most 1.5) and the
// growth of the peak resident memory while painting (goal: the same for both files, not growing with the file).
//
// Usage: bench_wave [repetitions]   (default 200). Settings go to a temporary file, never to the user's.

#include "core/Settings.h"
#include "platform/DC.h"
#include "platform/Profile.h"
#include "practice/WaveView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRate = 22050;

void put32(char* p, quint32 v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

// A mono 16-bit PCM file of the given length: a tone that swells and fades, written in blocks.
bool writeWave(const QString& path, qint64 samples) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const quint32 dataSize = quint32(samples * 2);
    char header[44] = {};
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + dataSize);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    header[20] = 1;
    header[22] = 1;
    put32(header + 24, kRate);
    put32(header + 28, kRate * 2);
    header[32] = 2;
    header[34] = 16;
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataSize);
    if (f.write(header, 44) != 44)
        return false;
    std::vector<qint16> block(65536);
    for (qint64 done = 0; done < samples;) {
        const qint64 n = std::min<qint64>(qint64(block.size()), samples - done);
        for (qint64 j = 0; j < n; ++j) {
            const double t = double(done + j) / kRate;
            const double envelope = 0.5 + 0.5 * std::sin(t * 0.7);
            block[size_t(j)] = qint16(30000.0 * envelope * std::sin(t * 2 * M_PI * 220.0));
        }
        const qint64 bytes = n * 2;
        if (f.write(reinterpret_cast<const char*>(block.data()), bytes) != bytes)
            return false;
        done += n;
    }
    return f.flush();
}

// Resident and peak resident memory in kB (Linux).
long statusField(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Starts a new peak: the peak resident size is set back to the present resident size.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Series {
    double medianMs = 0;
    long peakGrowthKb = 0;
};

template <class Paint> Series measure(int repetitions, Paint paint) {
    paint(); // warm: page cache, fonts
    resetPeak();
    const long before = statusField("VmRSS:");
    std::vector<double> times;
    times.reserve(size_t(repetitions));
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer timer;
        timer.start();
        paint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], statusField("VmHWM:") - before};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    platform::Profile::setFileName(dir.filePath(QStringLiteral("trainer.ini")));
    const QString shortFile = dir.filePath(QStringLiteral("short.wav"));
    const QString longFile = dir.filePath(QStringLiteral("long.wav"));
    if (!writeWave(shortFile, 2LL * kRate) || !writeWave(longFile, 3600LL * kRate)) {
        std::fprintf(stderr, "cannot write the sound files\n");
        return 1;
    }
    std::printf("files: %lld bytes (2 s) and %lld bytes (60 min)\n", QFile(shortFile).size(), QFile(longFile).size());

    CWaveView view;
    view.OnInitialUpdate();
    QImage image(1600, 1200, QImage::Format_RGB32);
    const auto drawBand = [&](const QString& path) {
        return [&, path] {
            QPainter painter(&image);
            platform::CDC dc(&painter);
            view.OnPrepareDC(&dc, nullptr);
            view.DrawWave(path, &dc, QRect(0, 1100, 4000, 500), QColor(0, 0, 255));
        };
    };
    const auto drawView = [&](const QString& path) {
        settings::writeString(settings::ModelWave1, path);
        settings::writeString(settings::ModelWave2, path);
        settings::writeString(settings::OwnWave, path);
        return [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            platform::CDC dc(&painter);
            view.OnPrepareDC(&dc, nullptr);
            view.OnDraw(&dc);
        };
    };

    const Series bandShort = measure(repetitions, drawBand(shortFile));
    const Series bandLong = measure(repetitions, drawBand(longFile));
    const Series viewShort = measure(repetitions, drawView(shortFile));
    const Series viewLong = measure(repetitions, drawView(longFile));

    std::printf("repetitions: %d\n", repetitions);
    std::printf("one band:   2 s %.3f ms, 60 min %.3f ms, ratio %.2f (goal <= 1.5)\n", bandShort.medianMs,
                bandLong.medianMs, bandLong.medianMs / bandShort.medianMs);
    std::printf("whole view: 2 s %.3f ms, 60 min %.3f ms, ratio %.2f (goal <= 1.5)\n", viewShort.medianMs,
                viewLong.medianMs, viewLong.medianMs / viewShort.medianMs);
    std::printf("peak resident growth while painting: band 2 s %ld kB, 60 min %ld kB; view 2 s %ld kB, 60 min %ld "
                "kB\n",
                bandShort.peakGrowthKb, bandLong.peakGrowthKb, viewShort.peakGrowthKb, viewLong.peakGrowthKb);
    return 0;
}
