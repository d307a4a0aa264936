/*
 * Generates WAVE bytes in memory, writes them to a temporary folder, opens them in a CSoundPlayer
 * and checks its labels, buttons, sound and saved files. Files that the player saves are parsed by
 * an independent strict reader, so that a mistake in the player's own reading code cannot hide one
 * in its writing code. The tests share no state but the temporary folder, which is new for each
 * test function and data row. Tests that play or record for real skip themselves without the test
 * audio server. The same executable also runs as the child process of one test, and main() picks
 * the role from an environment variable.
 */
#include "common/AudioServer.h"
#include "common/HostileTexts.h"
#include "common/TestFiles.h"
#include "platform/Resources.h"
#include "platform/SoundPlayer.h"
#include "practice/WaveFixture.h"

#include <QApplication>
#include <QAudioOutput>
#include <QAudioSource>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using platform::CSoundPlayer;

namespace {

// ---- a tiny WAVE writer and reader ---------------------------------------------------------------------------

using wavefixture::chunk;
using wavefixture::put16;
using wavefixture::put32;
using wavefixture::riff;

// The 16-byte body of a format chunk. A negative align derives the block size, so mono 16-bit at
// 22050 Hz gives 1 * 16 / 8 = 2 bytes a frame and 44100 bytes a second. An align of 0 or more is
// written as given and the byte rate follows it, which lets a test put one wrong field into a
// format that otherwise agrees with itself.
QByteArray fmtBody(int tag, int channels, int rate, int bits, int align = -1) {
    QByteArray out;
    put16(out, quint16(tag));
    put16(out, quint16(channels));
    put32(out, quint32(rate));
    const int a = align >= 0 ? align : channels * bits / 8;
    put32(out, quint32(rate * a));
    put16(out, quint16(a));
    put16(out, quint16(bits));
    return out;
}

QByteArray wave(int channels, int rate, int bits, const QByteArray& samples) {
    return riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) + chunk("data", samples));
}

// A sine tone (or silence when amplitude is 0) in every channel; amplitude is out of 1.
QByteArray tone(int ms, int channels, int rate, int bits, double hz, double amplitude) {
    // Widened before multiplying, and a part frame is dropped: 10 ms at 22050 Hz is 220 frames,
    // not 220.5, and 1 ms at 11025 Hz is 11.
    const qint64 frames = qint64(rate) * ms / 1000;
    QByteArray out;
    for (qint64 i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * hz * double(i) / rate);
        for (int c = 0; c < channels; ++c) {
            // WAVE stores 8-bit samples unsigned around 128 and 16-bit samples signed around 0. An
            // amplitude of 0 therefore gives bytes of 128 in the 8-bit case, and a peak of 0.5
            // gives 64 + 128 = 192.
            if (bits == 8)
                out.append(char(qBound(0, int(std::lround(v * 127)) + 128, 255)));
            else
                put16(out, quint16(qint16(std::lround(v * 32767))));
        }
    }
    return out;
}

// What a saved file holds, read strictly: exactly RIFF/WAVE, a 16-byte PCM fmt chunk, a data chunk, and sizes
// that add up to the file.
struct SavedWave {
    // Set as the last step of readSaved(). While it is false, why holds the first rule that the
    // file broke, and the other fields may be only partly filled.
    bool valid = false;
    QString why;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QByteArray samples;

    double seconds() const {
        // The divisor is the byte rate, so 44100 bytes of mono 16-bit sound at 22050 Hz last 1
        // second. A format with a zero in it yields 0 instead of a division by zero.
        return rate && channels && bits ? double(samples.size()) / (rate * channels * bits / 8) : 0;
    }
    // Root mean square of the first channel, out of 1.
    double rms() const {
        // Bytes in one frame. Reading one sample at the start of each frame picks out the first
        // channel; the loop needs the check for a step above 0, as it would otherwise never
        // advance.
        const int step = channels * bits / 8;
        double sum = 0;
        qint64 n = 0;
        for (qint64 at = 0; step > 0 && at + step <= samples.size(); at += step, ++n) {
            // Both depths are scaled to the range -1 to 1, so the same limits serve for either.
            // The cast to quint8 matters where char is signed: byte 200 has to count as 200, not
            // -56.
            const double v = bits == 8 ? (quint8(samples[at]) - 128) / 128.0
                                       : qFromLittleEndian<qint16>(samples.constData() + at) / 32768.0;
            sum += v * v;
        }
        // A steady sine of amplitude 0.5 comes out at about 0.35; no samples at all give 0.
        return n ? std::sqrt(sum / double(n)) : 0;
    }
    // Frequency from the upward crossings of the first channel through zero, with some hysteresis against the
    // noise of 8-bit samples.
    double frequency() const {
        const int step = channels * bits / 8;
        int crossings = 0;
        bool below = false;
        for (qint64 at = 0; step > 0 && at + step <= samples.size(); at += step) {
            const double v = bits == 8 ? (quint8(samples[at]) - 128) / 128.0
                                       : qFromLittleEndian<qint16>(samples.constData() + at) / 32768.0;
            // A crossing counts when the signal has been under -0.05 and then rises over 0.05;
            // wobbling between the two limits changes nothing. A tone that stays within them has a
            // frequency of 0.
            if (v < -0.05) {
                below = true;
            } else if (v > 0.05 && below) {
                below = false;
                ++crossings;
            }
        }
        // Averaged over the whole length, silence included: a 440 Hz tone that fills 0.95 s of a 1
        // s recording reads as about 418 Hz. Limits on the result have to leave room for that.
        return seconds() > 0 ? crossings / seconds() : 0;
    }
};

// Checks run from the front of the file and the first failure ends the reading. Every offset is
// fixed, so a file with an additional chunk or a longer format chunk is refused here even though
// it would be legal WAVE; the tests rely on that to show what the player writes.
SavedWave readSaved(const QByteArray& b) {
    SavedWave w;
    auto fail = [&](const char* why) {
        w.why = QString::fromLatin1(why);
        return w;
    };
    // 44 bytes are the 12-byte RIFF header, the format chunk with its 8-byte header and 16-byte
    // body, and the 8-byte header of the data chunk. Checking this first keeps the fixed-offset
    // reads below inside the array.
    if (b.size() < 44 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE")
        return fail("not RIFF/WAVE");
    if (qFromLittleEndian<quint32>(b.constData() + 4) != quint32(b.size() - 8))
        return fail("RIFF size is not the file size - 8");
    if (b.mid(12, 4) != "fmt " || qFromLittleEndian<quint32>(b.constData() + 16) != 16)
        return fail("no 16-byte fmt chunk first");
    const char* f = b.constData() + 20;
    if (qFromLittleEndian<quint16>(f) != 1)
        return fail("not PCM");
    w.channels = qFromLittleEndian<quint16>(f + 2);
    w.rate = int(qFromLittleEndian<quint32>(f + 4));
    const quint32 average = qFromLittleEndian<quint32>(f + 8);
    const int align = qFromLittleEndian<quint16>(f + 12);
    w.bits = qFromLittleEndian<quint16>(f + 14);
    if (align != w.channels * w.bits / 8 || average != quint32(w.rate * align))
        return fail("block alignment or byte rate does not match the format");
    if (b.mid(36, 4) != "data")
        return fail("no data chunk after the fmt chunk");
    const quint32 size = qFromLittleEndian<quint32>(b.constData() + 40);
    // A chunk of odd size is followed by one pad byte that its size field leaves out: 11 bytes of
    // samples need a file of 44 + 11 + 1 = 56 bytes. The sum is made in 64 bits so that a huge
    // size cannot wrap round to a match.
    if (qint64(44) + size + (size & 1) != b.size())
        return fail("data size does not reach the end of the file");
    if (size % align)
        return fail("data is not whole frames");
    // Takes the stated size rather than the rest of the file, which leaves a pad byte out of the
    // samples.
    w.samples = b.mid(44, size);
    w.valid = true;
    return w;
}

// Finds a part of the widget by object name and type, at any depth, and yields null when there is
// none. The record button exists only in a player constructed as a recorder, with true as the
// second argument.
template <typename T> T* child(CSoundPlayer& player, const char* name) {
    return player.findChild<T*>(QLatin1String(name));
}

// Counts the Qt Multimedia objects that are owned somewhere below the player. Tests use it to show
// that none are made before sound is played or recorded, and that they are given up afterwards; in
// the second case they poll, since the objects may go only once the event loop runs.
int multimediaObjects(const CSoundPlayer& player) {
    return int(player.findChildren<QMediaPlayer*>().size() + player.findChildren<QAudioOutput*>().size() +
               player.findChildren<QAudioSource*>().size());
}

// Pictures are for people to look at: the result of saving is not checked, so a failure to write
// one does not fail the test. The folder is made on first use.
void saveScreenshot(CSoundPlayer& player, const QString& name) {
    const QString dir = QStringLiteral(TRAINER_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QTest::qWait(50); // let the layout follow the texts
    player.grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, and init() runs before every one of these runs. A
// column fetched with QFETCH must have the name and type that its _data slot declared.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensAndShowsNameAndLength();
    void hostileFileNamesShowAsTyped_data();
    void hostileFileNamesShowAsTyped();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void savesTheOpenedSoundUnchanged_data();
    void savesTheOpenedSoundUnchanged();
    void saveToUnwritablePathFails_data();
    void saveToUnwritablePathFails();
    void recordNeedsARecorderWithASound();
    void recordWithoutMicrophone();
    void convertsBetweenFormats();
    void buttonsAreKeyboardUsable();
    void playsToTheEnd();
    void playsFromAPosition();
    void spaceKeyPlaysAndStops();
    void recordsTheMicrophone_data();
    void recordsTheMicrophone();

private:
    // For names relative to the temporary folder; QTemporaryDir refuses absolute ones.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A pointer so that init() can replace the folder. Giving up the old QTemporaryDir deletes it
    // with the files that the previous run left.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSoundPlayer::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSoundPlayer::opensAndShowsNameAndLength() {
    const QString file = path(QStringLiteral("sentence.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(1000, 1, 22050, 16, 440, 0.5))));

    CSoundPlayer player(nullptr, true);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    // Nothing multimedia before it is needed, not even once the file is open.
    QCOMPARE(multimediaObjects(player), 0);
    QCOMPARE(player.mode(), CSoundPlayer::NotOpen);
    QCOMPARE(player.stateText(), QStringLiteral("No sound"));

    // Created while the player is still closed, so the single signal expected below is the change
    // from NotOpen to Stopped.
    QSignalSpy modes(&player, &CSoundPlayer::modeChanged);
    QVERIFY(player.Open(file));
    QCOMPARE(multimediaObjects(player), 0);
    QCOMPARE(player.fileName(), file);
    QCOMPARE(player.lengthMs(), 1000);
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(child<QLabel>(player, "nameLabel")->text(), QStringLiteral("sentence.wav"));
    QCOMPARE(child<QLabel>(player, "timeLabel")->text(), QStringLiteral("0:00.0 / 0:01.0"));
    QCOMPARE(child<QLabel>(player, "stateLabel")->text(), QStringLiteral("Stopped"));
    // The slider counts in milliseconds of the sound.
    QCOMPARE(child<QSlider>(player, "positionSlider")->maximum(), 1000);
    QVERIFY(child<QToolButton>(player, "playButton")->isEnabled());
    QVERIFY(child<QToolButton>(player, "recordButton")->isEnabled());
    QVERIFY(!child<QToolButton>(player, "stopButton")->isEnabled());
    saveScreenshot(player, QStringLiteral("player-open.png"));

    player.Close();
    QVERIFY(player.fileName().isEmpty());
    QCOMPARE(player.mode(), CSoundPlayer::NotOpen);
    // Saving with nothing open must fail without creating the target.
    QVERIFY(!player.Save(path(QStringLiteral("after-close.wav"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("after-close.wav"))));
}

void TestSoundPlayer::hostileFileNamesShowAsTyped_data() {
    addHostileTextRows(true);
}

// The name of the opened file, and its path in the name's tool tip, are shown as they stand; the pictures they
// name are never loaded.
void TestSoundPlayer::hostileFileNamesShowAsTyped() {
    QFETCH(QString, text);
    const QString file = path(text + QStringLiteral(".wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(100, 1, 22050, 16, 440, 0.5))));
    CSoundPlayer player;
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    const OpenProbe::InFolder inProbeFolder(openProbe());
    openProbe().opened();
    QVERIFY(player.Open(file));
    auto* name = child<QLabel>(player, "nameLabel");
    QCOMPARE(shownText(name), text + QStringLiteral(".wav"));
    // The tool tip is brought up before the probe is asked, so that anything loaded while showing
    // the tip is caught as well as anything loaded by the label.
    const QString tip = hoverToolTip(name);
    QVERIFY(!openProbe().opened());
    QCOMPARE(tip, file);
}

// Each row is a file and whether the player opens it, and how many frames of sound it then has; a file that it
// refuses is named as the waveform view names it (the string id of the words; 0 where the view says nothing).
void TestSoundPlayer::refusesDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<int>("why");

    // Sound parts from which the rows are built, so that a row differs from a good file in the one
    // respect it is named after.
    const QByteArray fmt = chunk("fmt ", fmtBody(1, 1, 22050, 16));
    const QByteArray data = chunk("data", tone(10, 1, 22050, 16, 440, 0.5)); // 220 frames
    QTest::addRow("sound") << riff(fmt + data) << true << 220LL << 0;
    // The 5-byte body is followed by a pad byte. A reader that steps by the bare size lands one
    // byte early and misses the format chunk.
    QTest::addRow("odd-sized chunk before the format")
        << riff(chunk("LIST", "INFOx") + fmt + data) << true << 220LL << 0;
    // The lengths 12 and 8 are spelled out because the literals hold zero bytes, at which a plain
    // conversion would stop. The data chunk claims 0x0FA0 = 4000 bytes, but 101 follow.
    QByteArray longData = QByteArray("RIFF\xf0\xff\xff\xffWAVE", 12) + fmt + QByteArray("data\xa0\x0f\0\0", 8);
    longData += QByteArray(101, '\1');
    QTest::addRow("data chunk longer than the file") << longData << false << 0LL << 15108;
    QTest::addRow("empty data chunk") << riff(fmt + chunk("data", {})) << false << 0LL << 15106;

    QTest::addRow("empty file") << QByteArray() << false << 0LL << 0;
    QTest::addRow("a few bytes") << QByteArray("RIFF\x04\0\0\0WA", 10) << false << 0LL << 0;
    QTest::addRow("not RIFF") << QByteArray("This is a text, not a sound.\n") << false << 0LL << 0;
    QTest::addRow("RIFF form AVI") << riff(fmt + data, "AVI ") << false << 0LL << 0;
    QTest::addRow("no format chunk") << riff(data) << false << 0LL << 15100;
    QTest::addRow("format chunk of size 0") << riff(chunk("fmt ", {}) + data) << false << 0LL << 15103;
    // The cut takes off the last field, the bits per sample.
    QTest::addRow("format chunk shorter than 16 bytes")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16).left(14)) + data) << false << 0LL << 15103;
    // 20 bytes are the RIFF header and the header of the format chunk: the chunk announces 16
    // bytes and none of them are there.
    QTest::addRow("format chunk cut off by the end of the file")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)).left(20)) << false << 0LL << 15103;
    // The block size is given because mono at 4 bits would derive 4 / 8 = 0 in whole numbers.
    QTest::addRow("compressed") << riff(chunk("fmt ", fmtBody(2, 1, 22050, 4, 256)) + data) << false << 0LL << 15104;
    // Here and in the next row the block size is given as 2, since deriving it would yield 0 and
    // put a second wrong field into the file.
    QTest::addRow("0 channels") << riff(chunk("fmt ", fmtBody(1, 0, 22050, 16, 2)) + data) << false << 0LL << 0;
    QTest::addRow("0 bits") << riff(chunk("fmt ", fmtBody(1, 1, 22050, 0, 2)) + data) << false << 0LL << 0;
    QTest::addRow("0 Hz") << riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + data) << false << 0LL << 0;
    // The same 440 bytes read as 3-byte frames make 146 whole frames; the last 2 bytes are no
    // frame and do not count.
    QTest::addRow("24-bit, decoded") << riff(chunk("fmt ", fmtBody(1, 1, 22050, 24)) + data) << true << 146LL << 0;
    QTest::addRow("block alignment not the frame size")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16, 4)) + data) << false << 0LL << 0;
    QTest::addRow("no data chunk") << riff(fmt) << false << 0LL << 15105;
    // The third argument replaces the true chunk size. Added up in 32 bits, this size plus its pad
    // byte would wrap to 0; the player has to treat it as running past the end, so it reports the
    // same words as for a file without a format chunk.
    QTest::addRow("size near 0xFFFFFFFF before the format")
        << riff(chunk("JUNK", "abcd", 0xFFFFFFFF) + fmt + data) << false << 0LL << 15100;
}

void TestSoundPlayer::refusesDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QFETCH(qint64, frames);
    QFETCH(int, why);
    const QString good = path(QStringLiteral("good.wav"));
    QVERIFY(writeFile(good, wave(1, 22050, 16, tone(500, 1, 22050, 16, 440, 0.5))));
    const QString file = path(QStringLiteral("case.wav"));
    QVERIFY(writeFile(file, bytes));

    CSoundPlayer player(nullptr, true);
    // A good sound is opened first so that a refused file has something to clear: keeping the old
    // sound after a failure would show up as 11025 frames instead of 0.
    QVERIFY(player.Open(good));
    QCOMPARE(player.Open(file), opens);
    QCOMPARE(player.sound().frameCount(), frames);
    QCOMPARE(child<QLabel>(player, "nameLabel")->text(), QStringLiteral("case.wav"));
    if (opens) {
        QCOMPARE(player.fileName(), file);
        return;
    }
    // The previous sound is gone and the widget says why.
    QVERIFY(player.fileName().isEmpty());
    QCOMPARE(player.mode(), CSoundPlayer::NotOpen);
    const QString words = why ? platform::loadString(why) : QStringLiteral("Cannot be opened");
    QCOMPARE(player.stateText(), words);
    QCOMPARE(child<QLabel>(player, "stateLabel")->text(), words);
    QVERIFY(!child<QToolButton>(player, "playButton")->isEnabled());
    QVERIFY(!player.Record());
    QVERIFY(!player.Save(path(QStringLiteral("out.wav"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out.wav"))));
    QCOMPARE(multimediaObjects(player), 0);
}

void TestSoundPlayer::savesTheOpenedSoundUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray mono16 = tone(300, 1, 22050, 16, 440, 0.7);
    QTest::addRow("blank template format") << wave(1, 22050, 16, mono16) << 1 << 22050 << 16 << mono16;
    // The two bytes of 128 add one silent stereo frame, one byte for each channel, so 2205 frames
    // become 2206.
    const QByteArray stereo8 = tone(200, 2, 11025, 8, 300, 0.6).append(char(128)).append(char(128));
    QTest::addRow("8-bit stereo") << wave(2, 11025, 8, stereo8) << 2 << 11025 << 8 << stereo8;
    const QByteArray odd = tone(1, 1, 11025, 8, 300, 0.6); // 11 bytes: the data chunk gets a pad byte
    QTest::addRow("odd data size") << wave(1, 11025, 8, odd) << 1 << 11025 << 8 << odd;
    // The input carries an odd-sized LIST chunk, an 18-byte format chunk and a fact chunk.
    // readSaved() accepts none of these, so the copy passes only if the player writes a plain
    // header of its own instead of passing the input through.
    QTest::addRow("other chunks and a longer format chunk are dropped")
        << riff(chunk("LIST", QByteArray("INFOISFT\x05\0\0\0demo", 17)) +
                chunk("fmt ", fmtBody(1, 1, 22050, 16) + QByteArray(2, '\0')) +
                chunk("fact", QByteArray("\1\0\0\0", 4)) + chunk("data", mono16))
        << 1 << 22050 << 16 << mono16;
}

void TestSoundPlayer::savesTheOpenedSoundUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(QByteArray, samples);
    const QString file = path(QStringLiteral("own.wav"));
    QVERIFY(writeFile(file, bytes));

    CSoundPlayer player(nullptr, true);
    QVERIFY(player.Open(file));
    const QString copy = path(QStringLiteral("copy.wav"));
    QVERIFY(player.Save(copy));
    const SavedWave saved = readSaved(readFile(copy));
    QVERIFY2(saved.valid, qPrintable(saved.why));
    QCOMPARE(saved.channels, channels);
    QCOMPARE(saved.rate, rate);
    QCOMPARE(saved.bits, bits);
    // Compared byte for byte: opening and saving must not convert or rescale the samples.
    QCOMPARE(saved.samples, samples);

    // The practice form saves the own recording back into the file it opened.
    QVERIFY(player.Save(file));
    QCOMPARE(readFile(file), readFile(copy));
    QCOMPARE(multimediaObjects(player), 0);
}

// Four ways for a target to be impossible: below something that is not a folder, in a folder that
// does not exist, a folder itself, and no name at all.
void TestSoundPlayer::saveToUnwritablePathFails_data() {
    QTest::addColumn<QString>("target");
    QTest::addRow("under /dev/null") << QStringLiteral("/dev/null/own.wav");
    QTest::addRow("missing folder") << QStringLiteral("missing/folder/own.wav");
    QTest::addRow("a folder") << QStringLiteral(".");
    QTest::addRow("empty name") << QString();
}

void TestSoundPlayer::saveToUnwritablePathFails() {
    QFETCH(QString, target);
    const QString file = path(QStringLiteral("own.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(100, 1, 22050, 16, 440, 0.5))));
    // Absolute and empty targets are used as they stand. Joined to the temporary folder, the empty
    // name would mean that folder and repeat the row before it.
    const QString full = target.isEmpty() || target.startsWith(QLatin1Char('/')) ? target : path(target);

    CSoundPlayer player(nullptr, true);
    QVERIFY(player.Open(file));
    // Hidden entries are listed too, as a temporary file may well have a name that starts with a
    // dot. The list is taken after the sound file is written, so that file is in both lists.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY(!player.Save(full));
    // Asks for a file rather than for existence, because in one row the target is a folder that
    // does exist.
    QVERIFY(full.isEmpty() || !QFileInfo(full).isFile());
    // The learner is told that the sound was not kept.
    QCOMPARE(player.stateText(), full.isEmpty() ? QStringLiteral("Stopped") : QStringLiteral("Cannot be saved"));
    // No half-written or temporary file is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/dev/null/own.wav")));
}

void TestSoundPlayer::recordNeedsARecorderWithASound() {
    const QString file = path(QStringLiteral("model.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(100, 1, 22050, 16, 440, 0.5))));

    // Two separate reasons to refuse: a player that is no recorder has no record button and
    // refuses even with a sound open, while a recorder refuses as long as nothing is open. Neither
    // attempt may create a multimedia object.
    CSoundPlayer model;
    QVERIFY(!model.findChild<QToolButton*>(QStringLiteral("recordButton")));
    QVERIFY(model.Open(file));
    QVERIFY(!model.Record());
    QVERIFY(!model.isRecording());

    CSoundPlayer own(nullptr, true);
    QVERIFY(!own.Record());
    QVERIFY(!child<QToolButton>(own, "recordButton")->isEnabled());
    QCOMPARE(multimediaObjects(model) + multimediaObjects(own), 0);
}

// Without any audio input the player says so. A separate process of this test program, against a server that does
// not exist, finds no input device.
void TestSoundPlayer::recordWithoutMicrophone() {
    const QString file = path(QStringLiteral("blank.wav"));
    // 22050 zero bytes are 11025 frames of 16-bit silence, half a second.
    QVERIFY(writeFile(file, wave(1, 22050, 16, QByteArray(22050, '\0'))));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable makes main() take the child's path with the named file instead of running the
    // tests again.
    env.insert(QStringLiteral("TRAINER_PLAYER_CHILD"), file);
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + path(QStringLiteral("no-server")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Error output goes straight to the error output of the test, which keeps warnings from Qt or
    // the audio library out of the text compared below while they stay visible.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput().trimmed();
    // Stopped, not NotOpen: a recording that cannot start leaves the opened sound in place.
    QCOMPARE(out, QByteArray("Record false; No microphone; mode Stopped"));
    QCOMPARE(child.exitCode(), 0);
}

void TestSoundPlayer::convertsBetweenFormats() {
    // 0.1 s of a 441 Hz tone at 22050 Hz, mono 16-bit: the fallback that a microphone records.
    const platform::WaveSound mono(platform::PcmFormat{1, 22050, 16}, tone(100, 1, 22050, 16, 441, 0.5));
    QCOMPARE(mono.frameCount(), 2205);

    // Half the rate gives 2205 / 2 = 1102 whole frames, and 1102 frames at 11025 Hz are 99.95 ms,
    // which is cut to 99.
    const platform::WaveSound stereo8 = mono.converted(platform::PcmFormat{2, 11025, 8});
    QCOMPARE(stereo8.format(), (platform::PcmFormat{2, 11025, 8}));
    QCOMPARE(stereo8.frameCount(), 1102);
    QCOMPARE(stereo8.durationMs(), 99);
    // Frame k of the output is frame 2k of the input; both channels carry it; 16 bits become 8 with rounding.
    const QByteArray& out = stereo8.samples();
    for (int k : {0, 5, 13, 500, 1101}) {
        // Input frame 2k at 2 bytes a sample starts at byte 4k. The last k, 1101, is the last
        // output frame and still lies inside the input.
        const qint16 in = qFromLittleEndian<qint16>(mono.samples().constData() + 4 * k);
        // 16384 becomes 64 + 128 = 192. The bound is for the very top of the range, where 32767 /
        // 256 rounds to 128 and would give 256.
        const int expected = qBound(0, int(std::lround(in / 256.0)) + 128, 255);
        QCOMPARE(int(quint8(out[2 * k])), expected);
        QCOMPARE(out[2 * k + 1], out[2 * k]);
    }

    // Up in rate, down to mono: the in-between frames are interpolated.
    const platform::WaveSound stereo(platform::PcmFormat{2, 8000, 16},
                                     QByteArray("\x00\x10\x00\x30\x00\x20\x00\x40", 8)); // (4096, 12288), (8192, 16384)
    // Two frames become four. Mixed to mono they are 8192 and 12288, and output frame i stands at
    // input position i / 2, so frame 1 falls between them and frame 3 lies past the last one.
    const platform::WaveSound up = stereo.converted(platform::PcmFormat{1, 16000, 16});
    QCOMPARE(up.frameCount(), 4);
    const auto sample = [&](int i) { return qFromLittleEndian<qint16>(up.samples().constData() + 2 * i); };
    QCOMPARE(sample(0), qint16(8192));  // (4096 + 12288) / 2
    QCOMPARE(sample(1), qint16(10240)); // half way to (8192 + 16384) / 2
    QCOMPARE(sample(2), qint16(12288));
    QCOMPARE(sample(3), qint16(12288)); // the last frame is held
}

void TestSoundPlayer::buttonsAreKeyboardUsable() {
    CSoundPlayer player(nullptr, true);
    for (const char* name : {"playButton", "stopButton", "recordButton", "positionSlider"}) {
        QWidget* w = player.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(w, name);
        // Tests the Tab bit instead of comparing the whole policy, so widgets that also take focus
        // by click or wheel pass.
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, name);
        QVERIFY2(!w->toolTip().isEmpty(), name);
    }
    QVERIFY(player.focusPolicy() & Qt::TabFocus);
    QCOMPARE(child<QToolButton>(player, "recordButton")->toolTip(),
             QStringLiteral("Record your own voice in place of this sound; press again or Stop to end the recording"));
}

void TestSoundPlayer::playsToTheEnd() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("one-second.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(1000, 1, 22050, 16, 440, 0.5))));

    CSoundPlayer player;
    player.show();
    QVERIFY(player.Open(file));
    // Made before Play() so that no end signal can be missed. It goes on counting through the
    // second playback, hence the size of 2 further down.
    QSignalSpy finished(&player, &CSoundPlayer::playbackFinished);
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QVERIFY(player.isPlaying());
    QCOMPARE(child<QLabel>(player, "stateLabel")->text(), QStringLiteral("Playing"));
    QVERIFY(child<QToolButton>(player, "stopButton")->isEnabled());
    QVERIFY(finished.wait(15000));
    const qint64 wall = clock.elapsed();
    // A lower limit, with 100 ms to spare, shows that the sound really ran instead of ending at
    // once. Apart from the 15 s wait there is no upper limit, since the audio server may add
    // delay.
    QVERIFY2(wall >= 900, qPrintable(QStringLiteral("ended after %1 ms").arg(wall)));
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    QCOMPARE(player.stateText(), QStringLiteral("Stopped"));
    QCOMPARE(child<QLabel>(player, "timeLabel")->text(), QStringLiteral("0:01.0 / 0:01.0"));

    // Again, from the play button: at the end it starts from the beginning.
    clock.restart();
    QTest::mouseClick(child<QToolButton>(player, "playButton"), Qt::LeftButton);
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.size(), 2);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));

    // Close lets go of the media player and its audio output.
    QVERIFY(multimediaObjects(player) > 0);
    player.Close();
    // Polls, which lets the event loop finish deletions that Close() may have put off.
    QTRY_COMPARE(multimediaObjects(player), 0);
}

void TestSoundPlayer::playsFromAPosition() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("two-seconds.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(2000, 1, 22050, 16, 440, 0.5))));

    CSoundPlayer player;
    QVERIFY(player.Open(file));
    QSignalSpy finished(&player, &CSoundPlayer::playbackFinished);
    player.Play(1500);
    QVERIFY(player.isPlaying());
    // The media player gets the last half second only (the test server's sink adds its latency to the wall time,
    // so the time it takes tells little).
    auto* media = player.findChild<QMediaPlayer*>();
    QVERIFY(media);
    // The duration is known only after the media has loaded, which happens while the event loop
    // runs.
    QTRY_VERIFY(media->duration() > 0);
    // 2000 - 1500 = 500 ms, give or take 20.
    QVERIFY2(std::abs(media->duration() - 500) <= 20, qPrintable(QString::number(media->duration())));
    // The slider stays on the scale of the whole sound although the media player holds just the
    // tail, so the start position has to be added to what the media player reports.
    QVERIFY(child<QSlider>(player, "positionSlider")->value() >= 1500);
    QVERIFY(finished.wait(15000));
    QCOMPARE(child<QSlider>(player, "positionSlider")->value(), 2000);

    // From the end or beyond, nothing plays.
    player.Play(2000);
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
}

void TestSoundPlayer::spaceKeyPlaysAndStops() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("three-seconds.wav"));
    QVERIFY(writeFile(file, wave(1, 22050, 16, tone(3000, 1, 22050, 16, 440, 0.5))));

    CSoundPlayer player;
    player.show();
    QVERIFY(player.Open(file));
    QSignalSpy finished(&player, &CSoundPlayer::playbackFinished);
    // The key goes to the player widget itself, not to one of its buttons.
    QTest::keyClick(&player, Qt::Key_Space);
    QVERIFY(player.isPlaying());
    // Waits until the shown time has moved on, so that the stop below happens at a position above
    // 0.
    QTRY_VERIFY(child<QLabel>(player, "timeLabel")->text() != QStringLiteral("0:00.0 / 0:03.0"));
    QTest::keyClick(&player, Qt::Key_Space);
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    // Stopped before the end, where it stopped.
    const int stoppedAt = child<QSlider>(player, "positionSlider")->value();
    QVERIFY(stoppedAt > 0 && stoppedAt < 3000);
    // Time for a late end signal or a further move of the slider to appear, if stopping had not
    // really stopped the playback.
    QTest::qWait(300);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(child<QSlider>(player, "positionSlider")->value(), stoppedAt);
}

// Rows: the format of the file the recorder opens (silent, like the blank template). The microphone hears a
// 440 Hz tone at 16-bit mono 22050 Hz.
void TestSoundPlayer::recordsTheMicrophone_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("end"); // how the recording is ended
    QTest::addRow("blank template: mono 16-bit 22050 Hz") << 1 << 22050 << 16 << QStringLiteral("record button");
    QTest::addRow("8-bit mono 11025 Hz") << 1 << 11025 << 8 << QStringLiteral("stop button");
    QTest::addRow("16-bit stereo 44100 Hz") << 2 << 44100 << 16 << QStringLiteral("space");
}

void TestSoundPlayer::recordsTheMicrophone() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(QString, end);
    const QString fifo = qEnvironmentVariable("TRAINER_TEST_MIC_FIFO");
    QVERIFY2(!fifo.isEmpty() && QFileInfo::exists(fifo),
             "the test audio server has no microphone: $TRAINER_TEST_MIC_FIFO is unset or missing (did its pipe source "
             "load?)");
    const QString blank = path(QStringLiteral("own.wav"));
    // An amplitude of 0 makes the opened file silent in either depth, so the level and frequency
    // measured at the end can come only from the recording.
    QVERIFY(writeFile(blank, wave(channels, rate, bits, tone(500, channels, rate, bits, 0, 0))));

    CSoundPlayer player(nullptr, true);
    player.resize(320, player.sizeHint().height());
    player.show();
    QVERIFY(player.Open(blank));
    MicFeeder mic(fifo);
    QVERIFY(mic.isOpen());

    QElapsedTimer clock;
    // Started before Record(), so the wall time includes the opening of the device. The recording
    // may therefore be shorter than the wall time, which the limits on its length allow for.
    clock.start();
    QVERIFY2(player.Record(), qPrintable(player.stateText()));
    // The tone is fed once Record() has succeeded; the start of the recording may hold some
    // silence.
    mic.start();
    QVERIFY(player.isRecording());
    QVERIFY(child<QToolButton>(player, "recordButton")->isChecked());
    QVERIFY(player.stateText().startsWith(QStringLiteral("● Recording 0:00.")));
    // The event loop runs while recording: the widget counts the time.
    QTRY_VERIFY_WITH_TIMEOUT(player.stateText().startsWith(QStringLiteral("● Recording 0:01.")), 3000);
    // The first 15 characters end with the tens digit of the seconds. What follows keeps changing,
    // so the label and stateText() are not compared in full.
    QCOMPARE(child<QLabel>(player, "stateLabel")->text().left(15), QStringLiteral("● Recording 0:0"));
    saveScreenshot(player, QStringLiteral("player-recording.png"));
    // Waits in small steps through qWait(), which keeps the event loop going, until at least 1.5 s
    // have passed since the clock started.
    while (clock.elapsed() < 1500)
        QTest::qWait(10);
    if (end == QLatin1String("record button"))
        QTest::mouseClick(child<QToolButton>(player, "recordButton"), Qt::LeftButton);
    else if (end == QLatin1String("stop button"))
        QTest::mouseClick(child<QToolButton>(player, "stopButton"), Qt::LeftButton);
    else
        QTest::keyClick(&player, Qt::Key_Space);
    // Taken right after the recording ends, before the feeder is stopped, so that this does not
    // count as recorded time.
    const double wall = clock.elapsed() / 1000.0;
    mic.stop();
    QVERIFY(!player.isRecording());
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    QTRY_COMPARE(multimediaObjects(player), 0); // the microphone is let go
    saveScreenshot(player, QStringLiteral("player-recorded.png"));

    const QString saved = path(QStringLiteral("saved.wav"));
    QVERIFY(player.Save(saved));
    const SavedWave w = readSaved(readFile(saved));
    QVERIFY2(w.valid, qPrintable(w.why));
    QCOMPARE(w.channels, channels);
    QCOMPARE(w.rate, rate);
    QCOMPARE(w.bits, bits);
    // All four measurements go into each failure message, since a wrong frequency is often
    // explained by the length or the level.
    const QString figures = QStringLiteral("%1 s recorded in %2 s, RMS %3, %4 Hz")
                                .arg(w.seconds())
                                .arg(wall)
                                .arg(w.rms())
                                .arg(w.frequency());
    QVERIFY2(w.rms() > 0.1, qPrintable(figures));
    QVERIFY2(std::abs(w.frequency() - 440) < 30, qPrintable(figures));
    // Up to 0.5 s may be missing, for the start of the device and sound not yet delivered at the
    // end, but hardly anything may be added. A wrong rate or channel count in the conversion would
    // miss this range by far.
    QVERIFY2(w.seconds() > wall - 0.5 && w.seconds() < wall + 0.2, qPrintable(figures));
    QCOMPARE(player.sound().frameCount(), qint64(w.samples.size() / (channels * bits / 8)));

    // The recording plays, and it is what a second save writes again.
    QSignalSpy finished(&player, &CSoundPlayer::playbackFinished);
    player.Play();
    QVERIFY(finished.wait(15000));
    // Writes over the file that the player opened. Equal bytes show that playing the recording did
    // not change it.
    QVERIFY(player.Save(blank));
    QCOMPARE(readFile(blank), readFile(saved));
}

// A child process of the test: records on a player without a microphone and prints what happened.
static int recordWithoutMicrophoneChild(const QString& file) {
    CSoundPlayer player(nullptr, true);
    if (!player.Open(file))
        return 2;
    const bool recorded = player.Record();
    const QString mode = QString::fromLatin1(QMetaEnum::fromType<CSoundPlayer::Mode>().valueToKey(player.mode()));
    std::printf("Record %s; %s; mode %s\n", recorded ? "true" : "false", qPrintable(player.stateText()),
                qPrintable(mode));
    return 0;
}

int main(int argc, char* argv[]) {
    // Needed before either path, as both create widgets.
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("TRAINER_PLAYER_CHILD");
    // Decided before any test runs; otherwise the child would run the whole suite and start a
    // child of its own.
    if (!child.isEmpty())
        return recordWithoutMicrophoneChild(child);
    TestSoundPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundplayer.moc"
