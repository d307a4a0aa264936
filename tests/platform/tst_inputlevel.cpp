/*
 * Feeds synthetic sound to a level meter and checks its peak in dBFS and its silence and clipping
 * flags. Time is passed in by the caller, never read from a clock, so seconds of input run at once
 * and give the same result each time. The main test describes its input as stretches of tone,
 * noise or silence, which feedAll turns into timed chunks; the others drive the clock directly or
 * pass raw PCM bytes.
 */
#include "platform/InputLevel.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QTest>

#include <cmath>
#include <random>
#include <vector>

using platform::InputLevel;

namespace {

constexpr int kRate = 22050;
constexpr int kChunkMs = 50; // as the microphone's driver hands sound on

// One stretch of input: a sine of the given peak amplitude (0 for digital silence), or noise of that peak.
struct Stretch {
    // Linear, with 1.0 as full scale; fromDb converts from decibels.
    double amplitude = 0;
    // Use multiples of kChunkMs, since feedAll rounds a remainder up to a whole chunk.
    int ms = 0;
    bool noise = false;
};

// Feeds the stretches in 50 ms chunks from time 0 and returns the time at the end.
qint64 feedAll(InputLevel& level, const QList<Stretch>& stretches) {
    // The fixed seed makes the noise the same in every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    qint64 now = 0;
    // Counts on across chunks and stretches, so the sine keeps its phase and has no jump at a
    // chunk border.
    qint64 frame = 0;
    level.reset(now);
    for (const Stretch& s : stretches) {
        for (int done = 0; done < s.ms; done += kChunkMs) {
            // 22050 * 50 / 1000 is 1102.5, cut to 1102 samples, while the time still advances by
            // the full 50 ms.
            std::vector<float> chunk(kRate * kChunkMs / 1000);
            for (float& v : chunk) {
                const double x = s.noise ? uniform(random) : std::sin(2 * M_PI * 440 * double(frame) / kRate);
                v = float(s.amplitude * x);
                ++frame;
            }
            // Advanced before the feed: a chunk is stamped with the time at which it ends.
            now += kChunkMs;
            level.feed(chunk.data(), qsizetype(chunk.size()), now);
        }
    }
    return now;
}

// Decibels to linear amplitude: -20 gives 0.1 and -60 gives 0.001.
double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

} // namespace

// Lets a list of stretches serve as a test data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Stretch)

class TestInputLevel : public QObject {
    Q_OBJECT
private slots:
    void judgesTheInput_data();
    void judgesTheInput();
    void aSourceThatDeliversNothingIsSilent();
    void clippingIsHeldLongEnoughToRead();
    void readsPcmOfTheMicrophonesFormats_data();
    void readsPcmOfTheMicrophonesFormats();
};

void TestInputLevel::judgesTheInput_data() {
    QTest::addColumn<QList<Stretch>>("input");
    QTest::addColumn<double>("peakLow"); // the meter's peak at the end lies between these, in dBFS
    QTest::addColumn<double>("peakHigh");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("clipping");
    using L = QList<Stretch>;
    // Both bounds are the floor, so the meter must show exactly that value and not minus infinity,
    // the logarithm of zero.
    QTest::addRow("digital silence, 2.5 s")
        << L{{0, 2500}} << InputLevel::kFloorDb << InputLevel::kFloorDb << true << false;
    QTest::addRow("hiss at -60 dBFS, 2.5 s") << L{{fromDb(-60), 2500, true}} << -61.0 << -59.0 << true << false;
    // Together with the -45 dBFS row this brackets the loudness that still counts as silence. Its
    // 2.1 s are just over the 2 s that silence has to last.
    QTest::addRow("hiss just below -50 dBFS, 2.1 s")
        << L{{fromDb(-50.5), 2100, true}} << -52.0 << -50.0 << true << false;
    QTest::addRow("speech-level tone at -12 dBFS") << L{{fromDb(-12), 2500}} << -12.5 << -11.5 << false << false;
    QTest::addRow("quiet voice at -45 dBFS") << L{{fromDb(-45), 2500}} << -46.0 << -44.0 << false << false;
    QTest::addRow("loud but clean tone at -3 dBFS") << L{{fromDb(-3), 1000}} << -3.5 << -2.5 << false << false;
    QTest::addRow("clipping tone at full scale") << L{{1.0, 1000}} << -0.5 << 0.0 << false << true;
    // The meter has to fall from -12 to below -50 dBFS within 1.5 s, while the silent flag still
    // waits.
    QTest::addRow("tone, then a silence under 2 s")
        << L{{fromDb(-12), 1000}, {0, 1500}} << -90.0 << -50.0 << false << false;
    // The last loud chunk is stamped 1000 and the end is 3000: a gap of exactly 2000 ms already
    // counts as silent.
    QTest::addRow("tone, then 2 s of silence") << L{{fromDb(-12), 1000}, {0, 2000}} << -90.0 << -50.0 << true << false;
    // Two chunks of tone are enough to end the silence and bring the peak up to its full value.
    QTest::addRow("silence, then a tone") << L{{0, 2500}, {fromDb(-20), 100}} << -20.5 << -19.5 << false << false;
}

void TestInputLevel::judgesTheInput() {
    QFETCH(QList<Stretch>, input);
    QFETCH(double, peakLow);
    QFETCH(double, peakHigh);
    QFETCH(bool, silent);
    QFETCH(bool, clipping);
    InputLevel level;
    feedAll(level, input);
    const double peak = level.peakDb();
    QVERIFY2(peak >= peakLow && peak <= peakHigh, qPrintable(QStringLiteral("peak %1 dBFS").arg(peak)));
    QCOMPARE(level.isSilent(), silent);
    QCOMPARE(level.isClipping(), clipping);
}

// A muted device may deliver no sound at all: the time alone makes it silent.
void TestInputLevel::aSourceThatDeliversNothingIsSilent() {
    InputLevel level;
    level.reset(10'000);
    // 1999 ms after the reset, one short of the limit. The count starts at the time given to
    // reset, not at zero.
    level.advance(11'999);
    QVERIFY(!level.isSilent());
    level.advance(12'000);
    QVERIFY(level.isSilent());
    QCOMPARE(level.peakDb(), InputLevel::kFloorDb);
}

void TestInputLevel::clippingIsHeldLongEnoughToRead() {
    InputLevel level;
    const qint64 end = feedAll(level, {{1.0, 100}, {fromDb(-12), 1000}});
    // The last clipped chunk ended at 100 and the time is now 1100, so the flag has been held for
    // at least a second.
    QVERIFY(level.isClipping());
    level.advance(end + InputLevel::kClipHoldMs);
    QVERIFY(!level.isClipping());
    // The tone ended at the time "end", so this holds only while kClipHoldMs is shorter than the 2
    // s silence limit.
    QVERIFY(!level.isSilent());
}

void TestInputLevel::readsPcmOfTheMicrophonesFormats_data() {
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<double>("peakDb");
    // Half of 32768 gives 20 * log10(0.5) = -6.02 dB, within the 0.2 dB allowed below.
    const qint16 half16[] = {0, 16384, -16384, 100};
    // The magnitude of -32768 does not fit in 16 bits, so it has to be taken in a wider type to
    // reach 0 dBFS.
    const qint16 full16[] = {0, -32768, 32767};
    // The largest magnitude is a negative sample, so a peak taken without the sign removed would
    // come out too low.
    const float halfFloat[] = {0.f, -0.5f, 0.25f};
    // 192 and 64 both lie 64 from the middle, and 64 / 128 = 0.5.
    const quint8 half8[] = {128, 192, 64}; // unsigned, around 128
    // This QByteArray constructor copies the bytes, so the rows stay valid after the local arrays
    // are gone.
    QTest::addRow("16-bit at -6 dBFS") << int(QAudioFormat::Int16)
                                       << QByteArray(reinterpret_cast<const char*>(half16), sizeof half16) << -6.0;
    QTest::addRow("16-bit at full scale")
        << int(QAudioFormat::Int16) << QByteArray(reinterpret_cast<const char*>(full16), sizeof full16) << 0.0;
    QTest::addRow("float at -6 dBFS") << int(QAudioFormat::Float)
                                      << QByteArray(reinterpret_cast<const char*>(halfFloat), sizeof halfFloat) << -6.0;
    QTest::addRow("8-bit at -6 dBFS") << int(QAudioFormat::UInt8)
                                      << QByteArray(reinterpret_cast<const char*>(half8), sizeof half8) << -6.0;
}

void TestInputLevel::readsPcmOfTheMicrophonesFormats() {
    QFETCH(int, sampleFormat);
    QFETCH(QByteArray, pcm);
    QFETCH(double, peakDb);
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
    InputLevel level;
    level.reset(0);
    level.feedPcm(pcm + QByteArray(1, '\x7f'), format,
                  50); // a partial sample at the end is left out (8 bits: one near 0)
    QVERIFY2(std::abs(level.peakDb() - peakDb) < 0.2, qPrintable(QString::number(level.peakDb())));
}

// The meter needs no window or fonts, so the test runs without a display.
QTEST_GUILESS_MAIN(TestInputLevel)
#include "tst_inputlevel.moc"
