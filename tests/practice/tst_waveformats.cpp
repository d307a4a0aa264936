#include "platform/Resources.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"
#include "practice/WaveView.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace wavefixture;

// Every common way of storing a recording in a WAVE file, made by sox (or written here where sox cannot make
// it), drawn through the waveform view's bars and held against the same tone in 16-bit mono PCM.

namespace {

const QRect kBand1(0, 0, 4000, 600); // half 300, centre line at 300
constexpr int kRate = 22050;
constexpr int kFrames = 11025; // half a second

// The tone every fixture holds: two partials, so that the bars are not all alike, at 16 bits.
QList<int> tone16() {
    QList<int> out;
    for (int i = 0; i < kFrames; ++i) {
        const double t = double(i) / kRate;
        out << int(std::lround(16000 * std::sin(2 * M_PI * 220 * t) + 6000 * std::sin(2 * M_PI * 1330 * t)));
    }
    return out;
}

// The format chunk of WAVE_FORMAT_EXTENSIBLE with the sub-format of tag sub.
QByteArray extensibleFormat(int sub, int channels, int bits, int rate = kRate) {
    QByteArray out = format(0xFFFE, channels, bits, rate);
    put16(out, 22);
    put16(out, bits);
    put32(out, channels == 1 ? 4 : 3);
    put16(out, sub);
    out += QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return out;
}

// A compressed format chunk with its extra-size field, as every writer of compressed WAVE files writes it.
QByteArray compressedFormat(int tag) {
    QByteArray out = format(tag, 1, 4);
    put16(out, 2);
    put16(out, 505);
    return out;
}

// The height of the bar at every column: above the centre line positive, below it negative, 0 where none is.
QList<int> heights(const WaveBars& wave) {
    QList<int> out(2000, 0);
    const int mid = wave.centreLine.y();
    for (const QRect& bar : wave.bars)
        out[bar.x() / 2] = bar.y() < mid ? mid - bar.y() : -bar.height() / 3;
    return out;
}

} // namespace

class TestWaveFormats : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formatsDrawTheSameTone_data();
    void formatsDrawTheSameTone();
    void refusedFormats_data();
    void refusedFormats();
    void labelsSayChannelsAreMixed();

private:
    // The reference tone through sox with the output options given; an empty path when sox fails.
    QString sox(const QString& name, const QStringList& options);
    // The reference tone encoded by ffmpeg with the options given; an empty path when it fails.
    QString ffmpeg(const QString& name, const QStringList& options);
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir m_dir;
    QString m_reference;
};

void TestWaveFormats::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_reference = write(QStringLiteral("reference.wav"), wave(1, 1, 16, samples16(tone16())));
}

QString TestWaveFormats::write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    if (!writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString TestWaveFormats::sox(const QString& name, const QStringList& options) {
    const QString path = m_dir.filePath(name);
    QProcess process;
    // -D: no dither, so that the samples are the reference's own, only stored otherwise.
    process.start(QStringLiteral("sox"), QStringList{QStringLiteral("-D"), m_reference} + options + QStringList{path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("sox: %s", process.readAllStandardError().constData());
        return QString();
    }
    return path;
}

QString TestWaveFormats::ffmpeg(const QString& name, const QStringList& options) {
    const QString path = m_dir.filePath(name);
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{"-nostdin", "-loglevel", "error", "-y", "-i", m_reference} + options + QStringList{path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("ffmpeg: %s", process.readAllStandardError().constData());
        return QString();
    }
    return path;
}

void TestWaveFormats::formatsDrawTheSameTone_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("tolerance"); // how far a bar may lie from the reference's, in units of t
    // The sox options of the 16-bit mono reference for a row at another rate (made by the same resampler); empty
    // for the reference tone itself.
    QTest::addColumn<QStringList>("reference");

    const QList<int> ref = tone16();
    QList<int> stereo;
    for (int i = 0; i < ref.size(); ++i) {
        // Two channels whose mean is the reference, each far from it.
        const int d = (i % 7) * 1000 - 3000;
        stereo << ref[i] + d << ref[i] - d;
    }
    QByteArray samples24;
    for (int v : ref) {
        const int s = v * 256;
        samples24.append(char(s & 0xff)).append(char((s >> 8) & 0xff)).append(char((s >> 16) & 0xff));
    }

    QTest::addRow("16-bit PCM, stereo: the mix")
        << write("stereo16.wav", wave(1, 2, 16, samples16(stereo))) << 2 << 0 << QStringList();
    QTest::addRow("24-bit PCM, format tag 1")
        << write("tag1-24.wav", wave(1, 1, 24, samples24)) << 1 << 0 << QStringList();
    QTest::addRow("24-bit PCM, extensible")
        << write("ext24.wav", riff(chunk("fmt ", extensibleFormat(1, 1, 24)) + chunk("data", samples24))) << 1 << 0
        << QStringList();
    QTest::addRow("16-bit PCM, extensible")
        << write("ext16.wav", riff(chunk("fmt ", extensibleFormat(1, 1, 16)) + chunk("data", samples16(ref)))) << 1 << 0
        << QStringList();
    QTest::addRow("24-bit PCM by sox") << sox("sox24.wav", {"-b", "24", "-e", "signed-integer"}) << 1 << 1
                                       << QStringList();
    QTest::addRow("32-bit PCM by sox") << sox("sox32.wav", {"-b", "32", "-e", "signed-integer"}) << 1 << 1
                                       << QStringList();
    QTest::addRow("32-bit float") << sox("float32.wav", {"-b", "32", "-e", "floating-point"}) << 1 << 1
                                  << QStringList();
    QTest::addRow("64-bit float") << sox("float64.wav", {"-b", "64", "-e", "floating-point"}) << 1 << 1
                                  << QStringList();
    QTest::addRow("24-bit stereo at 48 kHz") << sox("stereo24.wav", {"-b", "24", "-c", "2", "-r", "48000"}) << 2 << 1
                                             << QStringList{"-b", "16", "-r", "48000"};
    QTest::addRow("8-bit PCM") << sox("u8.wav", {"-b", "8", "-e", "unsigned-integer"}) << 1 << 3 << QStringList();
    QTest::addRow("A-law") << sox("alaw.wav", {"-e", "a-law"}) << 1 << 5 << QStringList();
    QTest::addRow("µ-law") << sox("ulaw.wav", {"-e", "u-law"}) << 1 << 5 << QStringList();
    QTest::addRow("µ-law at 8 kHz") << sox("ulaw8k.wav", {"-e", "u-law", "-r", "8000"}) << 1 << 5
                                    << QStringList{"-b", "16", "-r", "8000"};
    // Recordings in the compressed formats looked for after WAVE: FLAC is lossless, the others lose a little.
    QTest::addRow("FLAC by sox") << sox("tone.flac", {}) << 1 << 0 << QStringList();
    QTest::addRow("FLAC, 24-bit stereo at 48 kHz") << sox("stereo24.flac", {"-b", "24", "-c", "2", "-r", "48000"}) << 2
                                                   << 1 << QStringList{"-b", "16", "-r", "48000"};
    QTest::addRow("Ogg Vorbis by sox") << sox("tone.ogg", {"-C", "8"}) << 1 << 12 << QStringList();
    QTest::addRow("Opus by ffmpeg") << ffmpeg("tone.opus", {"-c:a", "libopus", "-b:a", "128k"}) << 1 << 12
                                    << QStringList{"-b", "16", "-r", "24000"};
    QTest::addRow("MP3 by ffmpeg") << ffmpeg("tone.mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}) << 1 << 12
                                   << QStringList();
}

void TestWaveFormats::formatsDrawTheSameTone() {
    QFETCH(QString, path);
    QFETCH(int, channels);
    QFETCH(int, tolerance);
    QFETCH(QStringList, reference);
    QVERIFY2(!path.isEmpty(), "sox could not make the fixture");
    const QString referencePath =
        reference.isEmpty() ? m_reference : sox(QStringLiteral("reference-%1.wav").arg(reference.last()), reference);
    QVERIFY(!referencePath.isEmpty());

    const WaveBars referenceBars = WaveBars::fromFile(referencePath, kBand1);
    QCOMPARE(referenceBars.outcome, WaveBars::Drawn);
    QVERIFY(referenceBars.bars.size() > 1500);
    int reports = 0;
    const WaveBars wave = WaveBars::fromFile(path, kBand1, [&](WaveBars::Outcome) { ++reports; });
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    QCOMPARE(reports, 0);
    QCOMPARE(wave.channels, channels);
    QCOMPARE(wave.centreLine, referenceBars.centreLine);
    const QList<int> expected = heights(referenceBars);
    const QList<int> got = heights(wave);
    int worst = 0;
    for (int i = 0; i < 2000; ++i)
        worst = qMax(worst, qAbs(expected[i] - got[i]));
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("a bar lies %1 from the reference's").arg(worst)));
    // A 16-bit rendering of the same values gives the same geometry: heights of 3t below, t above and 2t below.
    for (const QRect& bar : wave.bars)
        QVERIFY(bar.width() == 2 && bar.height() % 3 == 0);
}

void TestWaveFormats::refusedFormats_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<WaveBars::Outcome>("outcome");
    QTest::addColumn<QString>("message");

    const QString compressed = platform::loadString(15118);
    QTest::addRow("IMA ADPCM by sox") << sox("ima.wav", {"-e", "ima-adpcm"}) << WaveBars::Compressed
                                      << compressed.arg("IMA ADPCM");
    QTest::addRow("Microsoft ADPCM by sox")
        << sox("msadpcm.wav", {"-e", "ms-adpcm"}) << WaveBars::Compressed << compressed.arg("Microsoft ADPCM");
    QTest::addRow("GSM 6.10 by sox") << sox("gsm.wav", {"-e", "gsm-full-rate", "-r", "8000"}) << WaveBars::Compressed
                                     << compressed.arg("GSM 6.10");
    const QByteArray data = chunk("data", samples16({1, 2, 3, 4}));
    QTest::addRow("MP3") << write("mp3.wav", riff(chunk("fmt ", compressedFormat(0x55)) + data)) << WaveBars::Compressed
                         << compressed.arg("MP3");
    QTest::addRow("extensible with an ADPCM sub-format")
        << write("extima.wav", riff(chunk("fmt ", extensibleFormat(0x11, 1, 4)) + data)) << WaveBars::Compressed
        << compressed.arg("IMA ADPCM");
    QTest::addRow("unknown tag") << write("unknown.wav", riff(chunk("fmt ", compressedFormat(0x4242)) + data))
                                 << WaveBars::NotPcm << platform::loadString(15104);
    QByteArray strangeGuid = extensibleFormat(1, 1, 16);
    strangeGuid[strangeGuid.size() - 1] = 'x';
    QTest::addRow("extensible with a sub-format of no tag")
        << write("extodd.wav", riff(chunk("fmt ", strangeGuid) + data)) << WaveBars::NotPcm
        << platform::loadString(15104);
    // The chunks are in order, but the decoder takes no float sound of 0 samples a second.
    QTest::addRow("float format that the decoder refuses")
        << write("badfloat.wav", riff(chunk("fmt ", format(3, 1, 32, 0)) + data)) << WaveBars::CannotDecode
        << platform::loadString(15119);
}

void TestWaveFormats::refusedFormats() {
    QFETCH(QString, path);
    QFETCH(WaveBars::Outcome, outcome);
    QFETCH(QString, message);
    QVERIFY2(!path.isEmpty(), "sox could not make the fixture");

    QList<WaveBars::Outcome> reports;
    const WaveBars wave = WaveBars::fromFile(path, kBand1, [&](WaveBars::Outcome o) { reports << o; });
    QCOMPARE(wave.outcome, outcome);
    QCOMPARE(reports, QList<WaveBars::Outcome>{outcome});
    QVERIFY(wave.bars.isEmpty());
    QCOMPARE(wave.message(), message);
    QVERIFY(!message.contains(QLatin1Char('%')));
    // The learner's message names the same fault.
    QVERIFY(CWaveView::failureMessage(kBand1, wave.message(), path).contains(message));
}

void TestWaveFormats::labelsSayChannelsAreMixed() {
    const QString label = platform::loadString(15110);
    QCOMPARE(CWaveView::bandLabel(0, 1), label);
    QVERIFY(CWaveView::bandLabel(0, 2).startsWith(label));
    QVERIFY(CWaveView::bandLabel(0, 2).contains(QLatin1String("stereo")));
    QVERIFY(CWaveView::bandLabel(2, 6).contains(QLatin1String("6 channels mixed")));
}

QTEST_GUILESS_MAIN(TestWaveFormats)
#include "tst_waveformats.moc"
