/*
 * Checks how WaveBars turns WAVE data into a centre line and bars, comparing whole rectangles with
 * heights worked out by hand. Tests mostly pair a _data slot, whose rows hold file bytes or sample
 * values, with a slot that writes those bytes to a numbered temporary file, passes it to
 * WaveBars::fromFile and inspects the result. The callback given to fromFile counts or records the
 * reported outcomes, which separates failures that are reported from files that simply give no
 * bars. One test reads through a counting device instead, to limit how much of a recording is
 * read.
 */
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wavefixture;

// QTest columns and QFETCH carry values in a QVariant, so the enum must be a known metatype. The
// macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(WaveBars::Outcome)

namespace {

// Both bands are 4000 wide, which at 2 per bar gives 2000 columns. Bars are not clipped to the
// band: a sample at full negative swing in band 1 reaches down to 1200, though the band ends at
// 600.
const QRect kBand1(0, 0, 4000, 600);    // half 300, centre line at 300
const QRect kBand2(0, 1100, 4000, 500); // half 250, centre line at 1350

// A buffer that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    // Grows over the life of the buffer and is not reset, so it includes whatever is read for the
    // chunk headers as well as the samples.
    qint64 bytesRead = 0;

protected:
    // Counts what was really delivered, not what was asked for; a result of -1 or 0 must not
    // change the sum.
    qint64 readData(char* data, qint64 size) override {
        const qint64 n = QBuffer::readData(data, size);
        if (n > 0)
            bytesRead += n;
        return n;
    }
};

// Whether this process holds the file open (Linux: a link in /proc/self/fd).
bool isOpenHere(const QString& path) {
    // The link targets are absolute, resolved paths, so the path is made canonical before
    // comparing. The file must exist: canonicalFilePath() gives an empty string for a missing one.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    }
    // Without /proc the listing is empty and this is the answer for every path, so the rows of
    // failures() that expect an open file can pass only on Linux.
    return false;
}

} // namespace

// QTest runs the private slots as tests and calls each _data slot to fill the table for the slot
// of the same name. A new test needs its declaration here to be run at all.
class TestWaveBars : public QObject {
    Q_OBJECT
private slots:
    void init();
    void extremeSamples_data();
    void extremeSamples();
    void sixteenBitHeights_data();
    void sixteenBitHeights();
    void eightBitRounding_data();
    void eightBitRounding();
    void sampleIndexRounding_data();
    void sampleIndexRounding();
    void shortDataRepeatsSamples();
    void centreLineOnly_data();
    void centreLineOnly();
    void failures_data();
    void failures();
    void readsOnlyTheSamplesUnderTheBars();
    void missingFileIsNotDrawn();

private:
    QString writeWave(const QByteArray& bytes);
    QTemporaryDir m_dir;
    // Counts up across all tests and rows, so no row overwrites or reads a file written by
    // another.
    int m_nFile = 0;
};

// Runs before every test row; when the check fails, QTest skips the test itself.
void TestWaveBars::init() {
    QVERIFY(m_dir.isValid());
}

// A failed write ends the whole program through qFatal: QVERIFY returns without a value, so it
// cannot be used in a function that returns a path.
QString TestWaveBars::writeWave(const QByteArray& bytes) {
    const QString path = m_dir.filePath(QStringLiteral("w%1.wav").arg(++m_nFile));
    if (!writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file of one repeated sample: 2000 bars of width 2 across the band, all alike.
void TestWaveBars::extremeSamples_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("band");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");

    // h = MulDiv(127, 300, 128) = 298: from 298 above the centre line to twice that below it.
    QTest::addRow("8-bit 255, band 1") << pcm8(QList<int>(100, 255)) << kBand1 << 2 << 896;
    // A negative sample starts at the centre line and goes down three times its height: 0 is -128,
    // h = 128 × 300 / 128 = 300, so the bar runs from 300 to 300 + 900 = 1200.
    QTest::addRow("8-bit 0, band 1") << pcm8(QList<int>(100, 0)) << kBand1 << 300 << 1200;
    QTest::addRow("16-bit -32768, band 2") << pcm16(QList<int>(100, -32768)) << kBand2 << 1350 << 2100;
    // t = 32767 × 250 / 32768 = 249 (toward zero).
    QTest::addRow("16-bit 32767, band 2") << pcm16(QList<int>(100, 32767)) << kBand2 << 1101 << 1848;
}

void TestWaveBars::extremeSamples() {
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, band);
    QFETCH(int, top);
    QFETCH(int, bottom);

    const WaveBars wave = WaveBars::fromFile(writeWave(bytes), band);
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    QCOMPARE(wave.centreLine, QRect(0, band.top() + band.height() / 2, 4000, 1));
    QCOMPARE(wave.bars.size(), 2000);
    for (int n = 0; n < wave.bars.size(); ++n) {
        const QRect& bar = wave.bars[n];
        QCOMPARE(bar.x(), 2 * n);
        QCOMPARE(bar.width(), 2);
        QCOMPARE(bar.y(), top);
        // The sum is the edge just past the bar. QRect::bottom() would be one less, as it names
        // the last row inside.
        QCOMPARE(bar.y() + bar.height(), bottom);
    }
}

void TestWaveBars::sixteenBitHeights_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height"); // 0: no bar

    // t = v × 250 / 32768, the quotient taken toward zero.
    QTest::addRow("131: t 0") << 131 << 0 << 0;
    // 132 × 250 = 33000, just over 32768, while 131 × 250 = 32750 falls just short. A t of 1 gives
    // a bar from 1350 - 1 = 1349 with height 3 × 1.
    QTest::addRow("132: t 1") << 132 << 1349 << 3;
    QTest::addRow("-131: t 0") << -131 << 0 << 0;
    QTest::addRow("-132: t -1, not -2") << -132 << 1350 << 3;
    QTest::addRow("-16384: t -125") << -16384 << 1350 << 375;
    QTest::addRow("16384: t 125") << 16384 << 1225 << 375;
    QTest::addRow("0") << 0 << 0 << 0;
}

void TestWaveBars::sixteenBitHeights() {
    QFETCH(int, value);
    QFETCH(int, top);
    QFETCH(int, height);

    const WaveBars wave = WaveBars::fromFile(writeWave(pcm16({value})), kBand2);
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    // A height that comes to 0 leaves no rectangle at all, not an empty one; top has no meaning in
    // such a row.
    if (height == 0) {
        QVERIFY(wave.bars.isEmpty());
        return;
    }
    QCOMPARE(wave.bars.size(), 2000);
    QCOMPARE(wave.bars.first(), QRect(0, top, 2, height));
    QCOMPARE(wave.bars.last(), QRect(3998, top, 2, height));
}

void TestWaveBars::eightBitRounding_data() {
    QTest::addColumn<int>("sample");
    QTest::addColumn<QRect>("band");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height"); // 0: no bar

    const QRect small(0, 0, 4000, 128); // half 64
    // MulDiv rounds to the nearest: 1 × 64 / 128 = 0.5 gives 1.
    QTest::addRow("129, half 64") << 129 << small << 63 << 3;
    // The half is rounded away from zero on both sides: -0.5 gives -1, so the bar hangs from the
    // centre line at 64.
    QTest::addRow("127, half 64") << 127 << small << 64 << 3;
    QTest::addRow("129, half 300") << 129 << kBand1 << 298 << 6; // 2.34 gives 2
    QTest::addRow("192, half 300") << 192 << kBand1 << 150 << 450;
    QTest::addRow("1, half 300") << 1 << kBand1 << 300 << 894; // 127 × 300 / 128 = 297.66 gives 298
    QTest::addRow("128: silence") << 128 << kBand1 << 0 << 0;
}

void TestWaveBars::eightBitRounding() {
    QFETCH(int, sample);
    QFETCH(QRect, band);
    QFETCH(int, top);
    QFETCH(int, height);

    const WaveBars wave = WaveBars::fromFile(writeWave(pcm8({sample, sample, sample})), band);
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    if (height == 0) {
        QVERIFY(wave.bars.isEmpty());
        return;
    }
    QCOMPARE(wave.bars.size(), 2000);
    QCOMPARE(wave.bars[1000], QRect(2000, top, 2, height));
}

// Samples alternate between an excursion up (even index) and down (odd index), so every bar shows which sample
// it took: k = (i × N + W div 2) div W.
void TestWaveBars::sampleIndexRounding_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("count");

    QTest::addRow("8-bit, 2001 samples") << 8 << 2001;
    QTest::addRow("8-bit, 4001 samples") << 8 << 4001;
    // With far more samples than columns, a slip of one in k lands on a neighbour of the other
    // sign, so the bar changes its top and shows the error.
    QTest::addRow("8-bit, 1234567 samples") << 8 << 1234567;
    // i × N passes 2^32 from i = 1432 on: the product needs 64 bits.
    QTest::addRow("8-bit, 3000001 samples") << 8 << 3000001;
    QTest::addRow("16-bit, 2999 samples") << 16 << 2999;
    QTest::addRow("16-bit, 1500001 samples") << 16 << 1500001;
}

void TestWaveBars::sampleIndexRounding() {
    QFETCH(int, bits);
    QFETCH(int, count);

    QByteArray data;
    data.reserve(count * bits / 8);
    for (int j = 0; j < count; ++j) {
        if (bits == 8) {
            data.append(char(j % 2 ? 0 : 255));
        } else {
            const int v = j % 2 ? -32768 : 32767;
            // The mask keeps the low 16 bits of the two's complement value: -32768 is stored as
            // 0x8000.
            put16(data, v & 0xffff);
        }
    }
    if (bits == 16)
        data.append('\x7f'); // an odd byte at the end is no sample
    const QRect band = bits == 8 ? kBand1 : kBand2;
    const WaveBars bars = WaveBars::fromFile(writeWave(wave(1, 1, bits, data)), band);
    QCOMPARE(bars.outcome, WaveBars::Drawn);
    // Both levels are far from zero, so no column is left out and bar n can be matched with column
    // 2n.
    QCOMPARE(bars.bars.size(), 2000);
    const int upTop = bits == 8 ? 2 : 1101;
    const int downTop = bits == 8 ? 300 : 1350;
    for (int n = 0; n < 2000; ++n) {
        const quint64 i = quint64(2 * n);
        // Adding half the width before dividing rounds to the nearest sample. For 2001 samples and
        // i = 2: (4002 + 2000) / 4000 = 1, an odd index, so that bar must point down.
        const quint64 k = (i * quint64(count) + 2000) / 4000;
        const QRect& bar = bars.bars[n];
        QCOMPARE(bar.x(), int(i));
        if (bar.y() != (k % 2 ? downTop : upTop))
            QFAIL(qPrintable(QStringLiteral("bar at %1 does not show sample %2").arg(i).arg(k)));
    }
}

// Fewer samples than bars: neighbouring bars show the same sample; past the last sample the last one stands.
void TestWaveBars::shortDataRepeatsSamples() {
    // k = round(i × 4 / 4000): i < 500 sample 0, up to 1500 sample 1, up to 2500 sample 2, then sample 3.
    const WaveBars wave = WaveBars::fromFile(writeWave(pcm8({255, 128, 0, 200})), kBand1);
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    // The 500 columns from x = 500 to 1498 show the silent sample 128 and add nothing. From i =
    // 3500 on k would be 4, one past the end, and is held at sample 3, which therefore fills 750
    // columns.
    QCOMPARE(wave.bars.size(), 250 + 500 + 750);
    const int h200 = 169; // MulDiv(72, 300, 128) = 168.75
    for (const QRect& bar : wave.bars) {
        const int x = bar.x();
        if (x < 500)
            QCOMPARE(bar, QRect(x, 2, 2, 894));
        else if (x < 1500)
            QFAIL("silence drew a bar");
        else if (x < 2500)
            QCOMPARE(bar, QRect(x, 300, 2, 900));
        else
            QCOMPARE(bar, QRect(x, 300 - h200, 2, 3 * h200));
    }
    // One sample fills the band.
    const WaveBars one = WaveBars::fromFile(writeWave(pcm16({-32768})), kBand2);
    // For x from 2000 on the rounded index is 1, beyond the only sample; the full count shows that
    // these columns still get a bar.
    QCOMPARE(one.bars.size(), 2000);
    QCOMPARE(one.bars.last(), QRect(3998, 1350, 2, 750));
}

void TestWaveBars::centreLineOnly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");

    QTest::addRow("8-bit silence") << pcm8(QList<int>(500, 128)) << 1 << 8;
    QTest::addRow("16-bit silence") << pcm16(QList<int>(500, 0)) << 1 << 16;
    // The channels of each frame nearly cancel: the mean of -32768 and 32767 is -0.5, far too
    // small for a bar, whereas either channel alone would give tall ones.
    QTest::addRow("stereo 16-bit") << wave(1, 2, 16, samples16({-32768, 32767, -32768, 32767})) << 2 << 16;
    QTest::addRow("stereo 8-bit") << wave(1, 2, 8, samples8({0, 255, 0, 255})) << 2 << 8;
    QTest::addRow("24-bit silence") << wave(1, 1, 24, QByteArray(300, '\0')) << 1 << 24;
    QTest::addRow("12-bit: no sample size that is read") << wave(1, 1, 12, samples16({-32768, 32767})) << 1 << 12;
    QTest::addRow("0 channels") << wave(1, 0, 8, samples8({0, 255})) << 0 << 8;
    QTest::addRow("0 bits") << wave(1, 1, 0, samples8({0, 255})) << 1 << 0;
    // One byte holds no 16-bit sample.
    QTest::addRow("16-bit, one byte of data") << wave(1, 1, 16, QByteArray(1, '\x80')) << 1 << 16;
}

// Having nothing to show is not a failure: the outcome stays Drawn, the callback is not called,
// and the channel and bit counts come back as the header gives them, even when 0.
void TestWaveBars::centreLineOnly() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, channels);
    QFETCH(int, bits);

    int reports = 0;
    const WaveBars wave = WaveBars::fromFile(writeWave(bytes), kBand1, [&](WaveBars::Outcome) { ++reports; });
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    QCOMPARE(reports, 0);
    QCOMPARE(wave.channels, channels);
    QCOMPARE(wave.bitsPerSample, bits);
    QCOMPARE(wave.centreLine, QRect(0, 300, 4000, 1));
    QVERIFY(wave.bars.isEmpty());
}

// Each failure is reported once, while the file is still open, but for the format tag: the file is closed first.
void TestWaveBars::failures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WaveBars::Outcome>("outcome");
    QTest::addColumn<bool>("openWhenReported");

    const QByteArray fmt = chunk("fmt ", format(1, 1, 8));
    const QByteArray data = chunk("data", samples8({0, 255}));
    QTest::addRow("compressed") << wave(2, 1, 4, samples8({1, 2, 3})) << WaveBars::NotPcm << false;
    QTest::addRow("extensible format") << wave(0xFFFE, 1, 16, samples16({1})) << WaveBars::NotPcm << false;
    QTest::addRow("no format chunk") << riff(data) << WaveBars::NoFormatChunk << true;
    QTest::addRow("format chunk of 12 bytes")
        << riff(chunk("fmt ", format(1, 1, 8).left(12)) + data) << WaveBars::FormatReadShort << true;
    QTest::addRow("format chunk claims more than the file")
        << riff(chunk("fmt ", format(1, 1, 8), 4000)) << WaveBars::FormatReadShort << true;
    QTest::addRow("no data chunk") << riff(fmt) << WaveBars::NoDataChunk << true;
    QTest::addRow("empty data chunk") << riff(fmt + chunk("data", {})) << WaveBars::DataEmpty << true;
    QTest::addRow("data chunk claims more than the file")
        << riff(fmt + chunk("data", samples8({0, 255}), 0x7FFFFFFF)) << WaveBars::DataReadShort << true;
}

void TestWaveBars::failures() {
    QFETCH(QByteArray, bytes);
    QFETCH(WaveBars::Outcome, outcome);
    QFETCH(bool, openWhenReported);

    const QString path = writeWave(bytes);
    QList<WaveBars::Outcome> reports;
    bool open = false;
    // The callback runs inside fromFile, so the open state is sampled at the moment of the report.
    // After the call it would be too late, as the file is closed by then whatever the outcome.
    const WaveBars wave = WaveBars::fromFile(path, kBand1, [&](WaveBars::Outcome o) {
        reports << o;
        open = isOpenHere(path);
    });
    QCOMPARE(wave.outcome, outcome);
    // Comparing whole lists also catches a second report, which comparing just the last one would
    // miss.
    QCOMPARE(reports, QList<WaveBars::Outcome>{outcome});
    QCOMPARE(open, openWhenReported);
    QVERIFY(!isOpenHere(path));
    QVERIFY(wave.bars.isEmpty());
    QVERIFY(wave.centreLine.isNull());
    QVERIFY(WaveBars::messageId(outcome) != 0);
}

// A 4 MB recording costs a few kilobytes of reading: only the 2000 samples under the bars.
void TestWaveBars::readsOnlyTheSamplesUnderTheBars() {
    // Each sample is 0x1010 = 4112, giving t = 4112 × 250 / 32768 = 31, so all 2000 columns have a
    // bar. The array must outlive the buffer, which keeps a pointer to it.
    QByteArray bytes = wave(1, 1, 16, QByteArray(4 << 20, '\x10'));
    CountingBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const WaveBars wave = WaveBars::fromDevice(&buffer, kBand2);
    QCOMPARE(wave.outcome, WaveBars::Drawn);
    QCOMPARE(wave.bars.size(), 2000);
    // 2000 samples of 2 bytes take 4000 bytes; the rest of the 8192 is room for the headers.
    // Reading the data chunk whole would take 4194304.
    QVERIFY2(buffer.bytesRead < 8 * 1024, qPrintable(QString::number(buffer.bytesRead)));
}

// A path that cannot be opened as a file gives NotDrawn without a report, unlike the faults inside
// a file that failures() covers.
void TestWaveBars::missingFileIsNotDrawn() {
    int reports = 0;
    const auto count = [&](WaveBars::Outcome) { ++reports; };
    QCOMPARE(WaveBars::fromFile(m_dir.filePath(QStringLiteral("none.wav")), kBand1, count).outcome, WaveBars::NotDrawn);
    QCOMPARE(WaveBars::fromFile(m_dir.path(), kBand1, count).outcome, WaveBars::NotDrawn); // a folder
    QCOMPARE(WaveBars::fromFile(QString(), kBand1, count).outcome, WaveBars::NotDrawn);
    QCOMPARE(reports, 0);
}

// Supplies main() with a QCoreApplication, so the tests need no display; QRect belongs to QtCore.
// The moc file must be included after it because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestWaveBars)
#include "tst_wavebars.moc"
