/*
 * Tests RiffReader on sound files built in memory, many of them damaged, and WaveBars::fromDevice
 * on the same bytes. Each row of the large table is one file with what must be found in it; the
 * test walks it with findRiff, a descent to the format, an ascent and a descent to the data, and
 * then lets the waveform reader start again from the beginning. The smaller tests pin down single
 * rules: reads and seeks stay inside the current chunk, a failed descent changes nothing, and a
 * closed reader can be told from one at the end of its data.
 */
#include "platform/RiffReader.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace wavefixture;
using platform::fourCC;
using platform::RiffChunk;
using platform::RiffReader;

Q_DECLARE_METATYPE(WaveBars::Outcome)

class TestRiff : public QObject {
    Q_OBJECT
private slots:
    void damagedFiles_data();
    void damagedFiles();
    void readStopsAtTheEndOfTheChunk();
    void seekStaysInsideTheChunk();
    void failedDescentLeavesThePositionAlone();
    void readsFilesFromDisk();
};

namespace {

// Sizes the rows count on: kFormat is 8 bytes of header and 16 of record, kData 8 and 4. With 12
// bytes of RIFF header in front, the sound file has 48 bytes, its data header at 36 and its
// samples at 44.
const QByteArray kFormat = chunk("fmt ", format(1, 1, 8));
const QByteArray kData = chunk("data", samples8({128, 200, 60, 128}));

} // namespace

// Each row is a file and what the reader finds in it: the RIFF form WAVE, the declared and available sizes of
// its "fmt " and "data" chunks (-1: not found), and what the waveform reader makes of it.
void TestRiff::damagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("riffFound");
    QTest::addColumn<qint64>("formatSize");
    QTest::addColumn<qint64>("formatAvailable");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<qint64>("dataAvailable");
    QTest::addColumn<WaveBars::Outcome>("outcome");

    const QByteArray sound = riff(kFormat + kData);
    QTest::addRow("sound file") << sound << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;

    QTest::addRow("chunk of size 0 before the format")
        << riff(chunk("JUNK", {}) + kFormat + kData) << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;
    // Each empty chunk is a bare header of 8 bytes, so the search has to step over 4000 bytes of
    // them before the format and again after it.
    QByteArray zeros;
    for (int i = 0; i < 500; ++i)
        zeros += chunk("JUNK", {});
    QTest::addRow("500 chunks of size 0")
        << riff(zeros + kFormat + zeros + kData) << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;
    QTest::addRow("data chunk of size 0 at the end")
        << riff(kFormat + chunk("data", {})) << true << 16LL << 16LL << 0LL << 0LL << WaveBars::DataEmpty;

    // A skip by a size near 0xFFFFFFFF runs past the end: the search ends there, it never wraps to the start.
    QTest::addRow("size near 0xFFFFFFFF before the format")
        << riff(chunk("JUNK", "abcd", 0xFFFFFFFF) + kFormat + kData) << true << -1LL << -1LL << -1LL << -1LL
        << WaveBars::NoFormatChunk;
    // The odd size and its pad byte make a skip of 0xFFFFFFF8, which in 32 bits is minus 8: from
    // the payload at 44 back to 36, the header of this same chunk. A 32-bit position would go
    // round here for ever.
    QTest::addRow("size near 0xFFFFFFFF between format and data")
        << riff(kFormat + chunk("JUNK", "abcd", 0xFFFFFFF7) + kData) << true << 16LL << 16LL << -1LL << -1LL
        << WaveBars::NoDataChunk;
    // The declared size is reported as it stands, and available tells what the file really holds:
    // 4 bytes.
    QTest::addRow("data size near 0xFFFFFFFF")
        << riff(kFormat + chunk("data", samples8({1, 2, 3, 4}), 0xFFFFFFFE)) << true << 16LL << 16LL << 0xFFFFFFFELL
        << 4LL << WaveBars::DataReadShort;
    // All 16 bytes of the record are there, yet the outcome is a short read: the declared size
    // counts.
    QTest::addRow("format size near 0xFFFFFFFF") << riff(chunk("fmt ", format(1, 1, 8), 0xFFFFFFFF)) << true
                                                 << 0xFFFFFFFFLL << 16LL << -1LL << -1LL << WaveBars::FormatReadShort;
    QTest::addRow("RIFF size near 0xFFFFFFFF")
        << riff(kFormat + kData, "WAVE", 0xFFFFFFFF) << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;
    // A size of 0 leaves no room for the four bytes of the form type, so this is no WAVE form,
    // whatever follows.
    QTest::addRow("RIFF size 0") << riff(kFormat + kData, "WAVE", 0) << false << -1LL << -1LL << -1LL << -1LL
                                 << WaveBars::NotDrawn;
    // 4 for the form type and 24 for the format chunk make 28, so the data chunk is in the file
    // but outside the RIFF chunk and must not be found.
    QTest::addRow("RIFF chunk ends before the data") << riff(kFormat + kData, "WAVE", 4 + kFormat.size()) << true
                                                     << 16LL << 16LL << -1LL << -1LL << WaveBars::NoDataChunk;

    QTest::addRow("odd-sized chunk with its pad byte")
        << riff(kFormat + chunk("JUNK", "abc") + kData) << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;
    QTest::addRow("odd-sized data chunk at the end without its pad byte")
        << riff(kFormat + chunk("data", samples8({1, 2, 3}), -1, false)) << true << 16LL << 16LL << 3LL << 3LL
        << WaveBars::Drawn;
    // The pad byte is taken as read: the next header is looked for one byte too far on and not found.
    QTest::addRow("odd-sized chunk without its pad byte before the data")
        << riff(kFormat + chunk("JUNK", "abc", -1, false) + kData) << true << 16LL << 16LL << -1LL << -1LL
        << WaveBars::NoDataChunk;

    QTest::addRow("format chunk of 14 bytes") << riff(chunk("fmt ", format(1, 1, 8).left(14)) + kData) << true << 14LL
                                              << 14LL << 4LL << 4LL << WaveBars::FormatReadShort;
    QTest::addRow("format chunk of size 0")
        << riff(chunk("fmt ", {}) + kData) << true << 0LL << 0LL << 4LL << 4LL << WaveBars::FormatReadShort;
    QTest::addRow("format chunk longer than the file") << riff(chunk("fmt ", format(1, 1, 8).left(8), 5000)) << true
                                                       << 5000LL << 8LL << -1LL << -1LL << WaveBars::FormatReadShort;
    QTest::addRow("format chunk with an extension") << riff(chunk("fmt ", format(1, 1, 8) + QByteArray(6, 'x')) + kData)
                                                    << true << 22LL << 22LL << 4LL << 4LL << WaveBars::Drawn;
    QTest::addRow("data longer than the file") << riff(kFormat + chunk("data", samples8({1, 2, 3, 4}), 1000)) << true
                                               << 16LL << 16LL << 1000LL << 4LL << WaveBars::DataReadShort;
    QTest::addRow("0 channels") << riff(chunk("fmt ", format(1, 0, 8)) + kData) << true << 16LL << 16LL << 4LL << 4LL
                                << WaveBars::Drawn;
    QTest::addRow("0 bits per sample") << riff(chunk("fmt ", format(1, 1, 0)) + kData) << true << 16LL << 16LL << 4LL
                                       << 4LL << WaveBars::Drawn;
    // The search only goes forward: after the format, the data chunk lies behind the reader.
    QTest::addRow("data before the format")
        << riff(kData + kFormat) << true << 16LL << 16LL << -1LL << -1LL << WaveBars::NoDataChunk;
    // The search stays on one level and does not look into the list. The data is still found,
    // since the failed search for the format left the position alone.
    QTest::addRow("format only inside a list") << riff(chunk("LIST", QByteArray("wavl") + kFormat) + kData) << true
                                               << -1LL << -1LL << 4LL << 4LL << WaveBars::NoFormatChunk;
    QTest::addRow("compressed") << riff(chunk("fmt ", format(2, 1, 4)) + kData) << true << 16LL << 16LL << 4LL << 4LL
                                << WaveBars::NotPcm;

    // 36 bytes come before the data chunk, so 4 of the 8 bytes of its header are left.
    QTest::addRow("a few dozen bytes: header cut in the data header")
        << sound.left(40) << true << 16LL << 16LL << -1LL << -1LL << WaveBars::NoDataChunk;
    // The format record starts at 20, which leaves 10 of its 16 bytes.
    QTest::addRow("a few dozen bytes: cut in the format record")
        << sound.left(30) << true << 16LL << 10LL << -1LL << -1LL << WaveBars::FormatReadShort;
    // The samples start at 44, which leaves 2 of the 4.
    QTest::addRow("a few dozen bytes: cut in the samples")
        << sound.left(46) << true << 16LL << 16LL << 4LL << 2LL << WaveBars::DataReadShort;
    QTest::addRow("RIFF header only") << sound.left(12) << true << -1LL << -1LL << -1LL << -1LL
                                      << WaveBars::NoFormatChunk;
    // The length is given because of the zero bytes in the text. The declared 2 bytes cannot hold
    // a form type of 4.
    QTest::addRow("RIFF chunk shorter than its form type")
        << QByteArray("RIFF\x02\0\0\0WA", 10) << false << -1LL << -1LL << -1LL << -1LL << WaveBars::NotDrawn;
    QTest::addRow("7 bytes") << QByteArray("RIFF\0\0\0", 7) << false << -1LL << -1LL << -1LL << -1LL
                             << WaveBars::NotDrawn;
    QTest::addRow("empty file") << QByteArray() << false << -1LL << -1LL << -1LL << -1LL << WaveBars::NotDrawn;

    QTest::addRow("not RIFF") << QByteArray("This is a text file, not a sound at all.") << false << -1LL << -1LL << -1LL
                              << -1LL << WaveBars::NotDrawn;
    QByteArray bigEndian = sound;
    bigEndian.replace(0, 4, "RIFX");
    QTest::addRow("big-endian RIFX") << bigEndian << false << -1LL << -1LL << -1LL << -1LL << WaveBars::NotDrawn;
    QTest::addRow("RIFF of another form type")
        << riff(kFormat + kData, "AVI ") << false << -1LL << -1LL << -1LL << -1LL << WaveBars::NotDrawn;
    // findRiff has to pass over the first RIFF chunk at the top level and go on to the second.
    QTest::addRow("RIFF of another form type, then RIFF WAVE")
        << riff(kFormat, "AVI ") + sound << true << 16LL << 16LL << 4LL << 4LL << WaveBars::Drawn;
}

void TestRiff::damagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, riffFound);
    QFETCH(qint64, formatSize);
    QFETCH(qint64, formatAvailable);
    QFETCH(qint64, dataSize);
    QFETCH(qint64, dataAvailable);
    QFETCH(WaveBars::Outcome, outcome);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RiffReader reader;
    QVERIFY(reader.open(&buffer));
    RiffChunk form;
    QCOMPARE(reader.findRiff(fourCC("WAVE"), &form), riffFound);
    if (riffFound) {
        QCOMPARE(form.formType, fourCC("WAVE"));
        QVERIFY(form.available <= bytes.size() - form.dataOffset);
        RiffChunk fmt;
        const bool haveFormat = reader.descend(fourCC("fmt "), &fmt);
        // The size is widened before the comparison, so that 0xFFFFFFFF stays 4294967295 and
        // cannot be taken for the -1 of a chunk not found.
        QCOMPARE(haveFormat ? qint64(fmt.size) : -1, formatSize);
        QCOMPARE(haveFormat ? fmt.available : -1, formatAvailable);
        if (haveFormat) {
            QVERIFY(fmt.dataOffset + fmt.available <= bytes.size());
            // Back to the RIFF chunk, since descend() looks among the chunks inside the current
            // one.
            QVERIFY(reader.ascend());
        }
        RiffChunk data;
        const bool haveData = reader.descend(fourCC("data"), &data);
        QCOMPARE(haveData ? qint64(data.size) : -1, dataSize);
        QCOMPARE(haveData ? data.available : -1, dataAvailable);
        if (haveData) {
            QVERIFY(data.dataOffset + data.available <= bytes.size());
            // The whole available data can be read, and not a byte more.
            QByteArray all(int(data.available) + 8, '\0');
            // Eight bytes more than there are get asked for, so a read past the chunk would show
            // in the count.
            QCOMPARE(reader.read(all.data(), all.size()), data.available);
            QCOMPARE(reader.read(all.data(), 1), 0);
        }
    }

    // The reader has moved the buffer, and the waveform reader has to begin at the first byte.
    buffer.seek(0);
    QCOMPARE(WaveBars::fromDevice(&buffer, QRect(0, 0, 4000, 600)).outcome, outcome);
}

void TestRiff::readStopsAtTheEndOfTheChunk() {
    QByteArray bytes = riff(kFormat + chunk("data", "abcde") + chunk("LIST", "INFOmore"));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RiffReader reader;
    QVERIFY(reader.open(&buffer));
    QVERIFY(reader.findRiff(fourCC("WAVE")));
    QVERIFY(reader.descend(fourCC("data")));
    char text[64] = {};
    QCOMPARE(reader.read(text, 3), 3);
    QCOMPARE(reader.read(text + 3, sizeof text - 3), 2);
    QCOMPARE(QByteArray(text), QByteArray("abcde"));
    QCOMPARE(reader.read(text, 1), 0);
    // Ascending skips the pad byte: the list after it is found, with its form type.
    QVERIFY(reader.ascend());
    RiffChunk list;
    QVERIFY(reader.descend(fourCC("LIST"), &list));
    QCOMPARE(list.formType, fourCC("INFO"));
    // The form type was taken by the descent, so of the 8 bytes in the list the 4 after it are
    // left to read.
    QCOMPARE(reader.read(text, sizeof text), 4);
    QCOMPARE(QByteArray(text, 4), QByteArray("more"));
}

void TestRiff::seekStaysInsideTheChunk() {
    // Declares 10000 bytes and holds 10, so that the declared end and the real one lie apart.
    QByteArray bytes = riff(kFormat + chunk("data", "0123456789", 10000));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RiffReader reader;
    QVERIFY(reader.open(&buffer));
    QVERIFY(reader.findRiff(fourCC("WAVE")));
    RiffChunk data;
    QVERIFY(reader.descend(fourCC("data"), &data));
    QVERIFY(!data.isComplete());
    QVERIFY(reader.seek(7));
    char c = 0;
    QCOMPARE(reader.read(&c, 1), 1);
    QCOMPARE(c, '7');
    // The position right after the last byte is allowed; a read from there gives 0 bytes.
    QVERIFY(reader.seek(10));
    QCOMPARE(reader.read(&c, 1), 0);
    // Within the declared size but beyond what the file holds.
    QVERIFY(!reader.seek(11));
    QVERIFY(!reader.seek(-1));
}

void TestRiff::failedDescentLeavesThePositionAlone() {
    QByteArray bytes = riff(kFormat + kData);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    RiffReader reader;
    QVERIFY(reader.open(&buffer));
    QVERIFY(!reader.descend(fourCC("fmt "))); // not at the top level
    QVERIFY(reader.findRiff(fourCC("WAVE")));
    QCOMPARE(reader.depth(), 1);
    // The search finds no such chunk in the whole form. That the data chunk is found next, at 12 +
    // 24 = 36, shows that the reader can still go on from where it stood.
    QVERIFY(!reader.descend(fourCC("cue ")));
    QCOMPARE(reader.depth(), 1);
    RiffChunk data;
    QVERIFY(reader.descend(fourCC("data"), &data));
    QCOMPARE(data.offset, qint64(12 + kFormat.size()));
    QVERIFY(reader.ascend());
    QVERIFY(reader.ascend());
    // Two levels were entered, the form and the data, so a third ascent has nothing to leave.
    QVERIFY(!reader.ascend());
}

void TestRiff::readsFilesFromDisk() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QVERIFY(writeFile(path, riff(kFormat + kData)));
    RiffReader reader;
    QVERIFY(!reader.open(dir.filePath(QStringLiteral("missing.wav"))));
    QVERIFY(!reader.isOpen());
    QVERIFY(reader.open(path));
    QCOMPARE(reader.fileSize(), qint64(12 + kFormat.size() + kData.size()));
    QVERIFY(reader.findRiff(fourCC("WAVE")));
    QVERIFY(reader.descend(fourCC("fmt ")));
    char record[16];
    QCOMPARE(reader.read(record, 16), 16);
    QCOMPARE(QByteArray(record, 16), format(1, 1, 8));
    reader.close();
    QVERIFY(!reader.isOpen());
    // -1 for a closed reader, against 0 at the end of a chunk.
    QCOMPARE(reader.read(record, 1), -1);
}

QTEST_GUILESS_MAIN(TestRiff)
#include "tst_riff.moc"
