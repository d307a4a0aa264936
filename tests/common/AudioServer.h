#pragma once

// The test audio server that ./test starts (PULSE_SERVER names it): whether it is there, and its microphone, a FIFO
// that the server reads as its pipe source. Tests that include this file take the server's CTest lock.

#include <QElapsedTimer>
#include <QFile>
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
