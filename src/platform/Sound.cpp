#include "Sound.h"

#include "AudioOutput.h"
#include "System.h"
#include "WaveSound.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <vector>

namespace platform {

namespace {

SoundObserver& observer() {
    static SoundObserver o;
    return o;
}
bool& realPlayback() {
    static bool b = true;
    return b;
}

void report(SoundEvent::Kind kind, const QString& path, int seconds = 0) {
    if (observer())
        observer()(SoundEvent{kind, path, seconds});
}

// ---- the player ----------------------------------------------------------------------------------------------

// The player of the sound that plays now, a child of the application. Every sound gets a fresh one: the back end
// reports things about a sound after the next one has been set on the same player (a late end, a late error), and
// a sound stopped half-way and set again resumed a pipeline that could stay where it was. Only the innermost wait
// listens to the player, and a wait that is stopped lets go of it first, so nothing points at a player that goes.
QPointer<QMediaPlayer>& currentPlayer() {
    static QPointer<QMediaPlayer> p;
    return p;
}

// Stops the current player and lets it go.
void retirePlayer() {
    QPointer<QMediaPlayer>& p = currentPlayer();
    if (!p)
        return;
    QMediaPlayer* old = p;
    p = nullptr;
    old->disconnect();
    old->stop();
    old->deleteLater();
}

// A fresh player in place of the current one, on the chosen output; null when no output works (the learner is
// told once).
QMediaPlayer* newPlayer() {
    retirePlayer();
    QAudioOutput* output = createAudioOutput(nullptr);
    if (!output) {
        reportNoSoundOutput();
        return nullptr;
    }
    auto* p = new QMediaPlayer(QCoreApplication::instance());
    output->setParent(p);
    p->setAudioOutput(output);
    currentPlayer() = p;
    return p;
}

// ---- waits and sequences ---------------------------------------------------------------------------------------

// A play or a pause that its caller waits for, innermost last.
struct Wait {
    QEventLoop loop;
    QString path; // the sound; empty for a pause
    bool stopped = false;
    std::vector<QMetaObject::Connection> connections;
    QTimer timer; // the play's guard or the pause's tick

    void stop() {
        stopped = true;
        for (const QMetaObject::Connection& c : connections)
            QObject::disconnect(c);
        connections.clear();
        timer.stop();
        loop.quit();
    }
};

std::vector<Wait*>& waits() {
    static std::vector<Wait*> w;
    return w;
}

// Registers a wait for as long as it lives.
class WaitScope {
public:
    explicit WaitScope(Wait& wait) { waits().push_back(&wait); }
    ~WaitScope() { waits().pop_back(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

struct OpenSequence {
    std::size_t depth; // the number of waits under way when it was opened
    bool stopped;
};

std::vector<OpenSequence>& sequences() {
    static std::vector<OpenSequence> s;
    return s;
}

// Stops every sequence that waits beneath the current depth, and whatever plays.
void stopWaiting() {
    const std::size_t depth = waits().size();
    for (OpenSequence& s : sequences()) {
        if (s.depth < depth)
            s.stopped = true;
    }
    for (Wait* w : waits()) {
        if (!w->stopped) {
            w->stop();
            report(SoundEvent::Stop, w->path);
        }
    }
    retirePlayer();
}

// Called first by every step: false when the step belongs to a stopped sequence and is skipped. A step made
// while another waits stops the waiting ones.
bool beginStep() {
    const std::size_t depth = waits().size();
    if (!sequences().empty() && sequences().back().depth == depth && sequences().back().stopped)
        return false;
    if (depth > 0)
        stopWaiting();
    return true;
}

// Hands a sound to the player; null when it cannot be played or no output works.
QMediaPlayer* startPlaying(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return nullptr;
    QMediaPlayer* p = newPlayer();
    if (!p)
        return nullptr;
    p->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    p->play();
    return p;
}

struct Ending {
    QString reason;       // why the sound did not play to its end, for the program's log; empty when it did
    bool byError = false; // the back end reported an error
};

Ending waitForTheEnd(Wait& wait, QMediaPlayer* player) {
    Ending ending;
    auto fail = [&](const QString& why, bool byError = false) {
        if (ending.reason.isEmpty()) {
            ending.reason = why;
            ending.byError = byError;
        }
        wait.loop.quit();
    };
    auto finishIfDone = [&] {
        const auto status = player->mediaStatus();
        if (status == QMediaPlayer::EndOfMedia) {
            wait.loop.quit();
        } else if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia) {
            fail(status == QMediaPlayer::InvalidMedia ? QStringLiteral("not a playable sound")
                                                      : QStringLiteral("the player lost the sound"),
                 status == QMediaPlayer::InvalidMedia);
        }
    };
    wait.connections.push_back(QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &wait.loop, finishIfDone));
    wait.connections.push_back(
        QObject::connect(player, &QMediaPlayer::errorOccurred, &wait.loop, [&] { fail(player->errorString(), true); }));
    wait.connections.push_back(
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, &wait.loop, [&](auto state) {
            if (state != QMediaPlayer::StoppedState)
                return;
            // At a normal end the back end reports "stopped" just before the end of the media; anything else that
            // stops the player ends the wait as well. The check comes later, once the wait may have been stopped.
            QTimer::singleShot(0, &wait.loop, [&] {
                if (wait.stopped)
                    return;
                if (player->mediaStatus() == QMediaPlayer::EndOfMedia)
                    finishIfDone();
                else
                    fail(QStringLiteral("stopped before its end (status %1)").arg(int(player->mediaStatus())));
            });
        }));
    // A player that never reports the end (a broken back end, a stalled audio device) must not hold the program
    // forever: the wait ends at the latest ten seconds after the sound's length (fifteen while the length is
    // unknown), and as soon as a sound that has begun stops advancing for five seconds. Starting may take
    // seconds on a busy machine, so the time before the first advance only counts towards the first limit.
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 lastPosition = -1;
    qint64 lastAdvance = 0;
    bool begun = false;
    QObject::connect(&wait.timer, &QTimer::timeout, &wait.loop, [&] {
        const qint64 now = elapsed.elapsed();
        const qint64 position = player->position();
        if (position != lastPosition) {
            begun = begun || position > 0;
            lastPosition = position;
            lastAdvance = now;
        }
        const qint64 duration = player->duration();
        const qint64 limit = duration > 0 ? duration + 10000 : 15000;
        if (now > limit || (begun && now - lastAdvance > 5000))
            fail(QStringLiteral("no end after %1 ms at position %2 of %3 ms").arg(now).arg(position).arg(duration));
    });
    wait.timer.start(500);
    finishIfDone();
    if (ending.reason.isEmpty() && player->mediaStatus() != QMediaPlayer::EndOfMedia)
        wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const QMetaObject::Connection& c : wait.connections)
        QObject::disconnect(c);
    wait.timer.stop();
    return ending;
}

} // namespace

SoundSequence::SoundSequence()
    : m_index(sequences().size()) {
    const std::size_t depth = waits().size();
    // Opened again by the same handler (its depth is the one of the innermost sequence): part of that one.
    const bool stopped = !sequences().empty() && sequences().back().depth == depth && sequences().back().stopped;
    sequences().push_back(OpenSequence{depth, stopped});
}

SoundSequence::~SoundSequence() {
    Q_ASSERT(m_index + 1 == sequences().size());
    sequences().pop_back();
}

bool SoundSequence::isStopped() const {
    return sequences()[m_index].stopped;
}

bool playSound(const QString& path) {
    if (!beginStep())
        return false;
    report(SoundEvent::Play, path);
    if (!realPlayback())
        return QFileInfo(path).isFile();
    QMediaPlayer* p = startPlaying(path);
    if (!p)
        return false;
    Wait wait;
    wait.path = path;
    Ending ending;
    {
        const WaitScope scope(wait);
        ending = waitForTheEnd(wait, p);
    }
    if (wait.stopped)
        return false; // the player was let go, or belongs to the newer sequence
    if (ending.reason.isEmpty())
        return true;
    qWarning("%s did not play to its end: %s", qPrintable(path), qPrintable(ending.reason));
    retirePlayer();
    // The back end failed on a sound that this program reads as an intact WAVE: the output is what fails (the
    // audio server has gone). A stall is not taken for that: on a busy machine a sound may stall and the next
    // one play.
    if (ending.byError && WaveSound().read(path))
        reportNoSoundOutput();
    return false;
}

void playSoundAsync(const QString& path) {
    if (!beginStep())
        return;
    report(SoundEvent::PlayAsync, path);
    if (realPlayback())
        startPlaying(path);
}

void pauseSeconds(int seconds) {
    if (!beginStep())
        return;
    report(SoundEvent::Pause, QString(), seconds);
    if (!realPlayback() || seconds <= 0)
        return;
    const qint64 start = currentTime();
    Wait wait;
    const WaitScope scope(wait);
    QObject::connect(&wait.timer, &QTimer::timeout, &wait.loop, [&] {
        if (currentTime() - start >= seconds)
            wait.loop.quit();
    });
    wait.timer.start(50);
    wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void stopSound() {
    stopWaiting();
}

void setSoundObserver(SoundObserver o, bool real) {
    observer() = std::move(o);
    realPlayback() = observer() ? real : true;
}

} // namespace platform
