#include "common/AudioServer.h"
#include "common/TestFiles.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/SoundPlayer.h"
#include "platform/System.h"
#include "practice/WaveFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// The sound layer against the test audio server, with the real clock: no TestEnvironment here, which would replace
// both the clock and the playing.

namespace {

// Plays path as a sequence of its own and waits here for its end, as only a test may: true when it played to its
// end (false when it could not be played or was stopped).
bool playToTheEnd(const QString& path) {
    struct State {
        bool ended = false;
        bool played = false;
    };
    auto state = std::make_shared<State>();
    platform::SoundSequence()
        .play(path, [state](bool ok) { state->played = ok; })
        .start(nullptr, [state](bool finished) {
            state->ended = true;
            state->played = state->played && finished;
        });
    (void)QTest::qWaitFor([&] { return state->ended; }, 60000);
    return state->ended && state->played;
}

// A 440 Hz tone, mono 16-bit 22050 Hz.
QByteArray toneWave(int ms) {
    constexpr int rate = 22050;
    QList<int> samples;
    for (qint64 i = 0; i < qint64(rate) * ms / 1000; ++i)
        samples << int(std::lround(8000 * std::sin(2 * M_PI * 440 * double(i) / rate)));
    return wavefixture::pcm16(samples);
}

// A window that counts its paints and the keys it gets, with the time of the first key.
class Probe : public QWidget {
public:
    int paints = 0;
    int keys = 0;
    qint64 firstKeyAt = -1;
    QElapsedTimer clock;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), paints % 2 ? Qt::white : Qt::lightGray);
    }
    void keyPressEvent(QKeyEvent*) override {
        if (keys++ == 0)
            firstKeyAt = clock.elapsed();
    }
};

// Reads lines from a process until one starts with prefix; the line, or an empty text after timeoutMs.
QByteArray waitForLine(QProcess& process, const QByteArray& prefix, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (process.state() == QProcess::NotRunning)
            return {};
        process.waitForReadyRead(100);
    }
    return {};
}

// This test program again, in a process of its own with the environment env; killed if it still runs when it goes.
class ChildProcess : public QProcess {
public:
    explicit ChildProcess(const QProcessEnvironment& env) {
        setProcessEnvironment(env);
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start(QCoreApplication::applicationFilePath(), {});
    }
    ~ChildProcess() override {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(5000);
        }
    }
};

int runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput().trimmed();
    return p.exitCode();
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsToTheEnd();
    void unplayableFilesReturnAtOnce_data();
    void unplayableFilesReturnAtOnce();
    void pauseLastsBetweenOneAndTwoSeconds();
    void waitKeepsTimersAndPaintingGoing();
    void playingTakesUserInput();
    void stopSoundEndsTheWait();
    void nestedPlaysEndCleanly_data();
    void nestedPlaysEndCleanly();
    void stoppedSequenceSkipsItsRest_data();
    void stoppedSequenceSkipsItsRest();
    void withoutOutput_data();
    void withoutOutput();
    void endsBeforeTheTeardown();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QStringList m_messages; // message boxes shown
};

void TestSound::initTestCase() {
    QVERIFY(m_dir.isValid());
    platform::setSoundObserver({}, true);
    platform::setClockOverride({});
    platform::setMessageBoxHandler([this](const QString& text, const QString&, unsigned) {
        m_messages << text;
        return int(platform::IDOK);
    });
    // Sounds of several lengths, and a file that is no sound.
    QVERIFY(writeFile(path(QStringLiteral("one.wav")), toneWave(1000)));
    QVERIFY(writeFile(path(QStringLiteral("eight.wav")), toneWave(8000)));
    QVERIFY(writeFile(path(QStringLiteral("eight-too.wav")), toneWave(8000)));
    QVERIFY(writeFile(path(QStringLiteral("garbage.wav")), QByteArray(20000, 'x')));
}

void TestSound::playsToTheEnd() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("one-second.wav"));
    QVERIFY(writeFile(file, toneWave(1000)));
    for (int round = 0; round < 2; ++round) {
        // The second round plays the same file again.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(playToTheEnd(file));
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QStringLiteral("returned after %1 ms").arg(clock.elapsed())));
    }
}

void TestSound::unplayableFilesReturnAtOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addRow("missing file") << QStringLiteral("missing.wav");
    QTest::addRow("empty path") << QString();
    QTest::addRow("a folder") << QStringLiteral(".");
}

void TestSound::unplayableFilesReturnAtOnce() {
    QFETCH(QString, name);
    const QString file = name.isEmpty() ? name : path(name);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!playToTheEnd(file));
    QVERIFY2(clock.elapsed() < 500, qPrintable(QStringLiteral("returned after %1 ms").arg(clock.elapsed())));
}

void TestSound::pauseLastsBetweenOneAndTwoSeconds() {
    QElapsedTimer clock;
    clock.start();
    platform::pauseSeconds(2);
    const qint64 ms = clock.elapsed();
    // The clock counts whole seconds: two of its steps take more than one second and at most two (and a tick).
    QVERIFY2(ms >= 990 && ms <= 2150, qPrintable(QStringLiteral("paused %1 ms").arg(ms)));
}

void TestSound::waitKeepsTimersAndPaintingGoing() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("one-second.wav"));
    QVERIFY(writeFile(file, toneWave(1000)));
    Probe window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, &window, [&] {
        ++ticks;
        window.update();
    });
    timer.start(50);
    qint64 singleShotAt = -1;
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(200, &window, [&] { singleShotAt = clock.elapsed(); });
    const int paintsBefore = window.paints;
    QVERIFY(playToTheEnd(file));
    const qint64 endedAt = clock.elapsed();
    const int paintsDuring = window.paints - paintsBefore;
    const int ticksDuring = ticks;
    timer.stop();

    QVERIFY2(singleShotAt >= 0 && singleShotAt < endedAt,
             qPrintable(QStringLiteral("the timer of 200 ms fired at %1 ms, the sound ended at %2 ms")
                            .arg(singleShotAt)
                            .arg(endedAt)));
    QVERIFY2(ticksDuring >= 10, qPrintable(QString::number(ticksDuring)));
    QVERIFY2(paintsDuring >= 5, qPrintable(QString::number(paintsDuring)));
}

// Real key presses from a real X server (Xvfb, keys sent with xdotool) reach the window while the sound plays, and
// the sound still plays to its end. A separate process of this test program shows the window on that server and
// plays the sound.
void TestSound::playingTakesUserInput() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        QSKIP("Xvfb and xdotool are needed to send real key presses");
    const QString file = path(QStringLiteral("two-seconds.wav"));
    QVERIFY(writeFile(file, toneWave(2000)));

    QProcess server;
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("640x480x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(server.waitForStarted());
    const auto stopServer = qScopeGuard([&] {
        server.terminate();
        server.waitForFinished(5000);
    });
    const QByteArray display = waitForLine(server, "", 10000);
    QVERIFY2(!display.isEmpty(), "Xvfb did not report its display");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcessEnvironment childEnv = env;
    childEnv.insert(QStringLiteral("TRAINER_SOUND_CHILD"), file);
    ChildProcess child(childEnv);
    QVERIFY2(!waitForLine(child, "shown", 20000).isEmpty(), "the window did not appear");

    // No window manager: focus the window directly, then type into it while the sound plays.
    QByteArray window;
    QCOMPARE(runTool(xdotool,
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                      QStringLiteral("^tst_sound input$")},
                     env, &window),
             0);
    window = window.split('\n').value(0);
    QCOMPARE(
        runTool(xdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window)}, env),
        0);
    QVERIFY2(!waitForLine(child, "playing", 20000).isEmpty(), "the sound did not start");
    QThread::msleep(300);
    QCOMPARE(runTool(xdotool, {QStringLiteral("key"), QStringLiteral("a")}, env), 0);

    const QByteArray result = waitForLine(child, "played", 30000);
    QVERIFY2(child.waitForFinished(10000), "the window did not close");
    // "played <ok> ended <ms> keys <n> first <ms>"
    const QList<QByteArray> f = result.split(' ');
    QCOMPARE(f.size(), 8);
    QCOMPARE(f[1], QByteArray("1"));
    const qint64 endedAt = f[3].toLongLong();
    QCOMPARE(f[5], QByteArray("1"));
    const qint64 keyAt = f[7].toLongLong();
    QVERIFY2(endedAt >= 1900, result.constData());
    QVERIFY2(keyAt >= 0 && keyAt < endedAt, result.constData());
}

// Stopping the sound from a timer while it plays ends its sequence.
void TestSound::stopSoundEndsTheWait() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    const QString file = path(QStringLiteral("five-seconds.wav"));
    QVERIFY(writeFile(file, toneWave(5000)));
    QTimer::singleShot(300, [] { platform::stopSound(); });
    QElapsedTimer clock;
    clock.start();
    playToTheEnd(file);
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms < 2500, qPrintable(QStringLiteral("returned %1 ms after the start").arg(ms)));
}

// What the sound layer reports, by file name: "play one.wav", "stop eight.wav", "pause 2", "stop pause".
class SoundLog {
public:
    explicit SoundLog(std::function<void(const QString&)> onLine = {})
        : m_onLine(std::move(onLine)) {
        platform::setSoundObserver([this](const platform::SoundEvent& e) { add(e); }, true);
    }
    ~SoundLog() { platform::setSoundObserver({}, true); }
    QStringList lines;

private:
    void add(const platform::SoundEvent& e) {
        const QString name = QFileInfo(e.path).fileName();
        switch (e.kind) {
        case platform::SoundEvent::Play:
        case platform::SoundEvent::PlayAsync:
            lines << QStringLiteral("play ") + name;
            break;
        case platform::SoundEvent::Pause:
            lines << QStringLiteral("pause %1").arg(e.seconds);
            break;
        case platform::SoundEvent::Stop:
            lines << (name.isEmpty() ? QStringLiteral("stop pause") : QStringLiteral("stop ") + name);
            break;
        }
        if (m_onLine)
            m_onLine(lines.last());
    }
    std::function<void(const QString&)> m_onLine;
};

// Sequences started while others play, each 300 ms into the sound of the one before. The newest sound plays, every
// one before it stops at once, and nothing is left behind: a sound plays to its end afterwards.
void TestSound::nestedPlaysEndCleanly_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<bool>>("results");
    const QString eight = QStringLiteral("eight.wav");
    const QString eightToo = QStringLiteral("eight-too.wav");
    const QString one = QStringLiteral("one.wav");
    const QString garbage = QStringLiteral("garbage.wav");
    QTest::addRow("a sound in a sound") << QStringList{eight, one} << QList<bool>{false, true};
    QTest::addRow("a failing file in a sound") << QStringList{eight, garbage} << QList<bool>{false, false};
    QTest::addRow("a missing file in a sound")
        << QStringList{eight, QStringLiteral("missing.wav")} << QList<bool>{false, false};
    QTest::addRow("three levels") << QStringList{eight, eightToo, one} << QList<bool>{false, false, true};
    QTest::addRow("a failing file at the third level")
        << QStringList{eight, eightToo, garbage} << QList<bool>{false, false, false};
}

void TestSound::nestedPlaysEndCleanly() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    QFETCH(QStringList, files);
    QFETCH(QList<bool>, results);
    m_messages.clear();
    QList<bool> played(files.size(), true);
    QList<qint64> ended(files.size(), -1);
    QElapsedTimer clock;
    clock.start();
    QObject context;
    std::function<void(int)> play = [&](int level) {
        if (level + 1 < files.size())
            QTimer::singleShot(300, &context, [&play, level] { play(level + 1); });
        played[level] = playToTheEnd(path(files[level]));
        ended[level] = clock.elapsed();
    };
    QStringList log;
    {
        SoundLog sounds;
        play(0);
        log = sounds.lines;
    }
    QCOMPARE(played, results);
    QStringList expected{QStringLiteral("play ") + files[0]};
    for (int level = 1; level < files.size(); ++level)
        expected << QStringLiteral("stop ") + files[level - 1] << QStringLiteral("play ") + files[level];
    QCOMPARE(log, expected);
    QString endings;
    for (qint64 t : ended)
        endings += QStringLiteral(" %1").arg(t);
    // The outer sounds did not play on: each returned right after the sound inside it.
    QVERIFY2(ended[0] < 7000, qPrintable(QStringLiteral("ended at") + endings));
    QVERIFY2(ended[0] - ended.last() < 1500, qPrintable(QStringLiteral("ended at") + endings));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(playToTheEnd(path(QStringLiteral("one.wav"))));
}

// A sequence (a sound, a pause, two more sounds) stopped by a newer sequence or by stopSound, while a sound plays
// or while it pauses: the rest of the sequence is dropped, and its owner hears of the stop at once.
void TestSound::stoppedSequenceSkipsItsRest_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("newerSound");
    QTest::addColumn<QStringList>("log");
    const QString first = QStringLiteral("play one.wav");
    const QString pause = QStringLiteral("pause 3");
    const QString newer = QStringLiteral("play eight-too.wav");
    QTest::addRow("a newer sound while it plays")
        << first << true << QStringList{first, QStringLiteral("stop one.wav"), newer};
    QTest::addRow("a newer sound while it pauses")
        << pause << true << QStringList{first, pause, QStringLiteral("stop pause"), newer};
    QTest::addRow("stopSound while it plays") << first << false << QStringList{first, QStringLiteral("stop one.wav")};
    QTest::addRow("stopSound while it pauses")
        << pause << false << QStringList{first, pause, QStringLiteral("stop pause")};
}

void TestSound::stoppedSequenceSkipsItsRest() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    QFETCH(QString, when);
    QFETCH(bool, newerSound);
    QFETCH(QStringList, log);
    QObject context;
    QElapsedTimer clock;
    qint64 stoppedAt = -1;
    bool newerPlayed = false;
    auto interrupt = [&] {
        stoppedAt = clock.elapsed();
        if (newerSound) {
            // The newer sound is short: eight seconds of it would mean that it plays on after the test.
            newerPlayed = playToTheEnd(path(QStringLiteral("eight-too.wav")));
        } else {
            platform::stopSound();
        }
    };
    bool scheduled = false;
    SoundLog sounds([&](const QString& line) {
        if (line == when && !scheduled) {
            scheduled = true;
            QTimer::singleShot(300, &context, interrupt);
        }
    });
    clock.start();
    bool ended = false;
    bool stopped = false;
    qint64 returnedAt = -1;
    platform::SoundSequence()
        .play(path(QStringLiteral("one.wav")))
        .pause(3)
        .play(path(QStringLiteral("eight.wav")))
        .play(path(QStringLiteral("one.wav")))
        .start(&context, [&](bool finished) {
            ended = true;
            stopped = !finished;
            returnedAt = clock.elapsed();
        });
    QVERIFY(platform::isSoundPlaying());
    QVERIFY(QTest::qWaitFor([&] { return ended; }, 30000));
    QVERIFY(!platform::isSoundPlaying() || newerSound);
    QCOMPARE(sounds.lines, log);
    QVERIFY(stopped);
    QCOMPARE(newerPlayed, newerSound);
    QVERIFY2(stoppedAt >= 0 && returnedAt - stoppedAt < 1500,
             qPrintable(QStringLiteral("stopped at %1 ms, ended at %2 ms").arg(stoppedAt).arg(returnedAt)));
    // A sequence started afterwards plays.
    QVERIFY(playToTheEnd(path(QStringLiteral("one.wav"))));
}

void TestSound::withoutOutput_data() {
    QTest::addColumn<bool>("serverDies");
    QTest::addRow("no audio server") << false;
    QTest::addRow("the audio server dies during a sound") << true;
}

void TestSound::withoutOutput() {
    QFETCH(bool, serverDies);
    QVERIFY(writeFile(path(QStringLiteral("ten.wav")), toneWave(10000)));
    PrivateAudioServer server;
    QProcessEnvironment env;
    if (serverDies) {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            QSKIP("pulseaudio is needed for an audio server of the test's own");
        QVERIFY2(server.start(), "the test's own audio server did not start");
        env = server.environment();
    } else {
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + path(QStringLiteral("no-server")));
    }
    env.insert(QStringLiteral("TRAINER_SOUND_OUTPUT_CHILD"), m_dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ChildProcess child(env);
    QVERIFY2(!waitForLine(child, "playing", 20000).isEmpty(), "the child did not start");
    if (serverDies) {
        QVERIFY2(QTest::qWaitFor([&] { return server.hasStream(); }, 20000), "the sound did not reach the server");
        QTest::qWait(500);
        server.kill();
    }
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QStringList messages;
    QList<QList<QByteArray>> plays;
    const QByteArray out = child.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("message "))
            messages << QString::fromUtf8(line.mid(8));
        else if (line.startsWith("played "))
            plays << line.split(' ');
    }
    QCOMPARE(messages, QStringList{platform::loadString(15230)});
    QVERIFY2(out.contains("\nplayer " + platform::loadString(15214).toUtf8() + '\n'), out.constData());
    // "played <name> <ok> <ms>": nothing plays to its end; the ten-second sound ends soon after the server is gone,
    // every later sound at once.
    QCOMPARE(plays.size(), 3);
    for (const QList<QByteArray>& play : plays) {
        const QByteArray line = play.join(' ');
        QCOMPARE(play.value(2), QByteArray("0"));
        QVERIFY2(play.value(3).toLongLong() < (play.value(1) == "ten.wav" ? 8000 : 3000), line.constData());
    }
}

// A test program that played a sound ends with main's result once its application has gone, before anything
// registered for the end of the process runs: the globals of the media back end, whose teardown may abort the
// process, are never torn down. A separate process of this test program registers such a handler first.
void TestSound::endsBeforeTheTeardown() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRAINER_SOUND_END_CHILD"), path(QStringLiteral("one.wav")));
    ChildProcess child(env);
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    const QByteArray out = child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    QCOMPARE(out, QByteArray("played 1\n"));
}

// The separate process of withoutOutput: plays a long sound, a short one, a short one started without waiting and
// a short one, then a short one in a player of the practice window, and reports each result and the message boxes
// shown.
static int withoutOutputChild(const QString& dir) {
    platform::setMessageBoxHandler([](const QString& text, const QString&, unsigned) {
        std::printf("message %s\n", text.toUtf8().constData());
        std::fflush(stdout);
        return int(platform::IDOK);
    });
    auto play = [&dir](const QString& name) {
        QElapsedTimer clock;
        clock.start();
        const bool ok = playToTheEnd(dir + QLatin1Char('/') + name);
        std::printf("played %s %d %lld\n", qPrintable(name), ok ? 1 : 0, clock.elapsed());
        std::fflush(stdout);
    };
    std::printf("playing\n");
    std::fflush(stdout);
    play(QStringLiteral("ten.wav"));
    play(QStringLiteral("one.wav"));
    platform::playSoundAsync(dir + QStringLiteral("/one.wav"));
    play(QStringLiteral("one.wav"));
    // A player of the practice window.
    platform::CSoundPlayer player;
    player.Open(dir + QStringLiteral("/one.wav"));
    player.Play();
    (void)QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000);
    std::printf("player %s\n", player.stateText().toUtf8().constData());
    return 0;
}

// The separate process of playingTakesUserInput: shows a window, waits until it has the focus, plays the sound
// and reports when it ended and when the first key arrived.
static int holdsBackInputChild(const QString& file) {
    Probe window;
    window.setWindowTitle(QStringLiteral("tst_sound input"));
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 10000))
        return 2;
    std::printf("shown\n");
    std::fflush(stdout);
    if (!QTest::qWaitFor([&] { return window.isActiveWindow(); }, 15000))
        return 3;
    window.setFocus();
    window.clock.start();
    std::printf("playing\n");
    std::fflush(stdout);
    const bool played = playToTheEnd(file);
    const qint64 endedAt = window.clock.elapsed();
    std::printf("played %d ended %lld keys %d first %lld\n", played ? 1 : 0, endedAt, window.keys, window.firstKeyAt);
    std::fflush(stdout);
    return 0;
}

// The separate process of endsBeforeTheTeardown: registers a handler for the end of the process, plays a sound
// and returns 3.
static int endsBeforeTheTeardownChild(const QString& file) {
    std::atexit([] { std::printf("torn down\n"); });
    std::printf("played %d\n", playToTheEnd(file) ? 1 : 0);
    return 3;
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("TRAINER_SOUND_CHILD");
    if (!child.isEmpty())
        return holdsBackInputChild(child);
    const QString outputChild = qEnvironmentVariable("TRAINER_SOUND_OUTPUT_CHILD");
    if (!outputChild.isEmpty())
        return withoutOutputChild(outputChild);
    const QString endChild = qEnvironmentVariable("TRAINER_SOUND_END_CHILD");
    if (!endChild.isEmpty())
        return endsBeforeTheTeardownChild(endChild);
    TestSound test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound.moc"
