#include "common/AudioServer.h"
#include "common/TestFiles.h"
#include "platform/Sound.h"
#include "platform/SoundPlayer.h"
#include "platform/System.h"
#include "platform/WaveSound.h"
#include "practice/VoiceFeatures.h"
#include "practice/WaveBars.h"
#include "practice/WaveFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Model recordings in FLAC, Ogg Vorbis, Opus and MP3 through everything that reads a model besides the waveform
// view's bars (tst_waveformats): the practice window's player, the voice comparison and the course window's
// playing, and damaged files of each kind, which draw and play nothing and never crash.

using platform::CSoundPlayer;

namespace {

const QRect kBand(0, 0, 4000, 600);

// One second of 440 Hz with a second partial, mono 16-bit 22050 Hz.
QByteArray toneWave() {
    QList<int> samples;
    for (int i = 0; i < 22050; ++i) {
        const double t = i / 22050.0;
        samples << int(std::lround(12000 * std::sin(2 * M_PI * 440 * t) + 4000 * std::sin(2 * M_PI * 1100 * t)));
    }
    return wavefixture::pcm16(samples);
}

// Runs a tool that makes a fixture; false when it fails.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCompressedRecordings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void practicePlayerAndComparisonReadThem_data();
    void practicePlayerAndComparisonReadThem();
    void damagedFilesGiveNothing_data();
    void damagedFilesGiveNothing();
    void playsToTheEnd();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCompressedRecordings::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Real playing with the real clock; a message box (no sound output) is answered at once.
    platform::setSoundObserver({}, true);
    platform::setClockOverride({});
    platform::setMessageBoxHandler([](const QString&, const QString&, unsigned) { return int(platform::IDOK); });
    const QString wav = path(QStringLiteral("tone.wav"));
    QVERIFY(writeFile(wav, toneWave()));
    QVERIFY(run(QStringLiteral("sox"), {wav, path(QStringLiteral("tone.flac"))}));
    QVERIFY(run(QStringLiteral("sox"), {wav, path(QStringLiteral("tone.ogg"))}));
    const QStringList ffmpeg{"-nostdin", "-loglevel", "error", "-y", "-i", wav};
    QVERIFY(run(QStringLiteral("ffmpeg"), ffmpeg + QStringList{"-c:a", "libopus", path(QStringLiteral("tone.opus"))}));
    QVERIFY(
        run(QStringLiteral("ffmpeg"), ffmpeg + QStringList{"-c:a", "libmp3lame", path(QStringLiteral("tone.mp3"))}));
}

void TestCompressedRecordings::practicePlayerAndComparisonReadThem_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"tone.flac", "tone.ogg", "tone.opus", "tone.mp3"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

void TestCompressedRecordings::practicePlayerAndComparisonReadThem() {
    QFETCH(QString, name);
    const QString file = path(name);

    platform::WaveSound sound;
    QVERIFY(sound.read(file));
    QCOMPARE(sound.format().channels, 1);
    QCOMPARE(sound.format().bitsPerSample, 16);
    // One second, give or take a codec's frame.
    QVERIFY2(qAbs(sound.durationMs() - 1000) <= 30, qPrintable(QString::number(sound.durationMs())));

    CSoundPlayer player;
    QVERIFY(player.Open(file));
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    QVERIFY(qAbs(player.lengthMs() - 1000) <= 30);

    // The comparison hears the same voice in the compressed model as in the WAVE one.
    const voice::VoiceReadResult model = voice::readVoiceSound(file);
    QVERIFY2(model.ok, qPrintable(model.message()));
    const voice::VoiceReadResult wave = voice::readVoiceSound(path(QStringLiteral("tone.wav")));
    QVERIFY(wave.ok);
    QVERIFY(qAbs(model.sound.durationMs - wave.sound.durationMs) <= 30);
    const voice::VoiceFeatures a = voice::computeVoiceFeatures(model.sound);
    const voice::VoiceFeatures b = voice::computeVoiceFeatures(wave.sound);
    QVERIFY(!a.nothingHeard);
    QCOMPARE(a.nothingHeard, b.nothingHeard);
    QVERIFY(qAbs(a.medianPitchHz - b.medianPitchHz) < 10);
}

void TestCompressedRecordings::damagedFilesGiveNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    for (const char* name : {"tone.flac", "tone.ogg", "tone.opus", "tone.mp3"}) {
        const QByteArray whole = readAll(path(QString::fromLatin1(name)));
        QVERIFY(whole.size() > 1000);
        QTest::addRow("%s: its first 60 bytes", name) << whole.left(60);
        QTest::addRow("%s: its first half", name) << whole.left(whole.size() / 2);
        QByteArray noise = whole.left(8);
        for (int i = 0; i < 4000; ++i)
            noise.append(char((i * 7919 + 13) % 251));
        QTest::addRow("%s: noise after its magic", name) << noise;
    }
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("FLAC magic alone") << QByteArray("fLaC");
    QTest::addRow("an ID3 tag and nothing else") << (QByteArray("ID3\x04\0\0\0\0\0\x10", 10) + QByteArray(16, '\0'));
}

// Whatever the decoder makes of a damaged file, nothing crashes, nothing outside the band is drawn, and the players
// either take it whole or refuse it.
void TestCompressedRecordings::damagedFilesGiveNothing() {
    QFETCH(QByteArray, bytes);
    const QString file = path(QStringLiteral("damaged.bin"));
    QVERIFY(writeFile(file, bytes));

    int reports = 0;
    const WaveBars bars = WaveBars::fromFile(file, kBand, [&](WaveBars::Outcome) { ++reports; });
    QCOMPARE(reports, 0);
    if (bars.outcome == WaveBars::Drawn) {
        for (const QRect& bar : bars.bars)
            QVERIFY(kBand.adjusted(0, -kBand.height(), 0, kBand.height()).contains(bar));
    } else {
        QCOMPARE(bars.outcome, WaveBars::NotDrawn);
        QVERIFY(bars.bars.isEmpty());
    }
    platform::WaveSound sound;
    if (sound.read(file))
        QVERIFY(sound.durationMs() <= 1100);
    CSoundPlayer player;
    if (player.Open(file))
        QVERIFY(player.lengthMs() <= 1100);
    const voice::VoiceReadResult read = voice::readVoiceSound(file);
    if (read.ok)
        QVERIFY(read.sound.durationMs <= 1100);
}

// A model recording in Ogg Vorbis plays to its end through the test audio server, as the course window, the unit
// list, the listening exercise and the quizzes play it.
void TestCompressedRecordings::playsToTheEnd() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("tone.ogg"));
    QElapsedTimer clock;
    clock.start();
    QObject owner;
    bool ended = false;
    bool played = false;
    platform::SoundSequence()
        .play(file, [&](bool toTheEnd) { played = toTheEnd; })
        .start(&owner, [&](bool) { ended = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ended, 15000);
    QVERIFY(played);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));

    // The practice window's player plays the decoded sound to its end.
    CSoundPlayer player;
    QVERIFY(player.Open(path(QStringLiteral("tone.flac"))));
    QSignalSpy finished(&player, &CSoundPlayer::playbackFinished);
    clock.restart();
    player.Play();
    QVERIFY(player.isPlaying());
    QVERIFY(finished.wait(15000));
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QStringLiteral("ended after %1 ms").arg(clock.elapsed())));
    QCOMPARE(player.mode(), CSoundPlayer::Stopped);
    player.Close();
}

QTEST_MAIN(TestCompressedRecordings)
#include "tst_compressedrecordings.moc"
