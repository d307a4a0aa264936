#pragma once

// The test audio server that ./test starts (PULSE_SERVER names it): whether it is there, and its microphone, a FIFO
// that the server reads as its pipe source. Tests that include this file take the server's CTest lock.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>

#include <fcntl.h>
#include <unistd.h>

inline bool hasTestAudioServer() {
    return !qEnvironmentVariableIsEmpty("PULSE_SERVER");
}

// Feeds a 440 Hz tone, 16-bit mono 22050 Hz, into the FIFO that the test audio server reads as its microphone, in
// real time while it runs, on the event loop.
class MicFeeder {
public:
    explicit MicFeeder(const QString& fifo) {
        // Non-blocking: the test must never hang on a full pipe.
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { feed(); });
    }
    ~MicFeeder() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    void start() {
        m_clock.start();
        m_timer.start(20);
        feed();
    }
    void stop() { m_timer.stop(); }

private:
    void feed() {
        // Keep 40 ms ahead of the clock.
        const qint64 due = (m_clock.elapsed() + 40) * kRate / 1000;
        QByteArray out;
        for (; m_frame < due; ++m_frame) {
            const auto v = quint16(qint16(std::lround(12000 * std::sin(2 * M_PI * 440 * double(m_frame) / kRate))));
            out.append(char(v & 0xff));
            out.append(char(v >> 8));
        }
        if (!out.isEmpty() && ::write(m_fd, out.constData(), size_t(out.size())) < 0)
            m_frame -= out.size() / 2; // the pipe is full: try again later
    }

    static constexpr int kRate = 22050;
    int m_fd = -1;
    qint64 m_frame = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// A PulseAudio server of the test's own, with a null sink, that the test may kill at any moment without disturbing
// the shared one. Qt connects a process to one audio server, at its first use of sound: a child process started
// with environment() plays through this one.
class PrivateAudioServer {
public:
    ~PrivateAudioServer() { kill(); }

    // False when pulseaudio is missing or its server does not answer within ten seconds.
    bool start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=false"),
                        QStringLiteral("--load=module-native-protocol-unix"),
                        QStringLiteral("--load=module-null-sink sink_name=null")});
        if (!m_server.waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (pactl({QStringLiteral("info")}) == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // The server dies at once, as a crashed one does.
    void kill() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(10000);
    }

    // XDG_RUNTIME_DIR and PULSE_SERVER of this server, over the test's own environment.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PULSE_SERVER"),
                   QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("pulse/native")));
        return env;
    }

    // Whether a client plays a stream on the server now.
    bool hasStream() {
        QByteArray out;
        return pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}, &out) == 0 &&
               !out.trimmed().isEmpty();
    }

private:
    int pactl(const QStringList& args, QByteArray* out = nullptr) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("pactl"), args);
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
};
