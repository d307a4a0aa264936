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
// a sound stopped half-way and set again resumed a pipeline that could stay where it was. Only the step under way
// listens to the player, and a stopped step lets go of it first, so nothing points at a player that goes.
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

// Hands a sound to a fresh player; null when it cannot be played or no output works.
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

// ---- the sequence that plays ------------------------------------------------------------------------------------

// Runs one sequence at a time from the event loop. Every queued call and every connection checks the generation it
// was made in: a sequence that was stopped or replaced never hears what was meant for it.
class Runner {
public:
    static Runner& instance() {
        static Runner r;
        return r;
    }

    bool isRunning() const { return m_running; }

    void start(std::vector<SoundSequence::Step> steps, QObject* owner, std::function<void(bool)> onEnd) {
        // The stopped sequence's onEnd may start another one: that one is stopped as well.
        do
            stop();
        while (m_running);
        m_steps = std::move(steps);
        m_next = 0;
        m_owner = owner;
        m_hasOwner = owner != nullptr;
        m_onEnd = std::move(onEnd);
        m_running = true;
        const quint64 generation = ++m_generation;
        if (owner) {
            m_ownerGone = QObject::connect(owner, &QObject::destroyed, context(), [this, generation] {
                if (generation == m_generation)
                    stop();
            });
        }
        runSteps();
    }

    // Stops the sequence under way (reported when a sound or a pause was waited for) and any sound that plays.
    void stop() {
        if (m_running) {
            if (m_waiting == Waiting::Sound)
                report(SoundEvent::Stop, m_steps[m_next - 1].path);
            else if (m_waiting == Waiting::Pause)
                report(SoundEvent::Stop, QString());
            retirePlayer();
            end(false);
            return;
        }
        retirePlayer();
    }

private:
    enum class Waiting { Nothing, Sound, Pause };

    QObject* context() {
        if (!m_context)
            m_context = new QObject(QCoreApplication::instance());
        return m_context;
    }

    // Runs the steps that need no wait, up to the first that does, or to the end.
    void runSteps() {
        const quint64 generation = m_generation;
        while (m_running && generation == m_generation && m_next < m_steps.size()) {
            // A copy: a step's callback may stop this sequence, which drops its steps.
            const SoundSequence::Step step = m_steps[m_next++];
            switch (step.kind) {
            case SoundSequence::Step::Call:
                if (step.then)
                    step.then(true);
                break;
            case SoundSequence::Step::PlayAsync:
                report(SoundEvent::PlayAsync, step.path);
                if (generation != m_generation)
                    return; // the observer stopped it
                if (realPlayback())
                    startPlaying(step.path);
                break;
            case SoundSequence::Step::Play:
                report(SoundEvent::Play, step.path);
                if (generation != m_generation)
                    return;
                if (!realPlayback()) {
                    waitOneTurn(Waiting::Sound, QFileInfo(step.path).isFile());
                    return;
                }
                if (QMediaPlayer* p = startPlaying(step.path)) {
                    waitForTheEnd(p);
                    return;
                }
                if (step.then)
                    step.then(false);
                break;
            case SoundSequence::Step::Pause:
                report(SoundEvent::Pause, QString(), step.seconds);
                if (generation != m_generation)
                    return;
                if (!realPlayback()) {
                    waitOneTurn(Waiting::Pause, true);
                    return;
                }
                if (step.seconds > 0) {
                    waitForTheClock(step.seconds);
                    return;
                }
                break;
            }
        }
        if (m_running && generation == m_generation)
            end(true);
    }

    // Ends the sequence: its state is cleared before onEnd runs, so onEnd may start another one.
    void end(bool finished) {
        m_running = false;
        m_waiting = Waiting::Nothing;
        ++m_generation;
        QObject::disconnect(m_ownerGone);
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        m_connections.clear();
        if (m_timer)
            m_timer->stop();
        std::function<void(bool)> onEnd = std::move(m_onEnd);
        m_onEnd = {};
        const bool ownerAlive = !m_hasOwner || m_owner;
        m_steps.clear();
        if (onEnd && ownerAlive)
            onEnd(finished);
    }

    // The step that waits has ended: its callback, then the next steps, from the event loop.
    void stepDone(bool played) {
        const bool wasSound = m_waiting == Waiting::Sound;
        m_waiting = Waiting::Nothing;
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
        m_connections.clear();
        m_timer->stop();
        const quint64 generation = m_generation;
        const std::function<void(bool)> then = m_steps[m_next - 1].then;
        if (wasSound && then)
            then(played);
        if (generation == m_generation)
            runSteps();
    }

    // Calls f on a later turn of the event loop, unless the sequence or its step under way has changed meanwhile
    // (the back end may report the end of a sound twice).
    void later(std::function<void()> f) {
        QTimer::singleShot(0, context(), [this, generation = m_generation, step = m_next, f = std::move(f)] {
            if (generation == m_generation && step == m_next && m_waiting != Waiting::Nothing)
                f();
        });
    }

    void waitOneTurn(Waiting what, bool played) {
        m_waiting = what;
        ensureTimer();
        later([this, played] { stepDone(played); });
    }

    void ensureTimer() {
        if (!m_timer)
            m_timer = new QTimer(context());
        m_timer->disconnect();
    }

    void waitForTheClock(int seconds) {
        m_waiting = Waiting::Pause;
        ensureTimer();
        const qint64 start = currentTime();
        QObject::connect(m_timer, &QTimer::timeout, context(), [this, start, seconds] {
            if (currentTime() - start >= seconds)
                stepDone(true);
        });
        m_timer->start(50);
    }

    void failed(QMediaPlayer* player, const QString& why, bool byError) {
        const QString path = m_steps[m_next - 1].path;
        qWarning("%s did not play to its end: %s", qPrintable(path), qPrintable(why));
        if (player == currentPlayer())
            retirePlayer();
        // The back end failed on a sound that this program reads as an intact WAVE: the output is what fails (the
        // audio server has gone). A stall is not taken for that: on a busy machine a sound may stall and the next
        // one play.
        const quint64 generation = m_generation;
        if (byError && WaveSound().read(path))
            reportNoSoundOutput();
        if (generation == m_generation && m_waiting == Waiting::Sound)
            stepDone(false);
    }

    void waitForTheEnd(QMediaPlayer* player) {
        m_waiting = Waiting::Sound;
        ensureTimer();
        QObject* ctx = context();
        const quint64 generation = m_generation;
        auto current = [this, generation] { return generation == m_generation && m_waiting == Waiting::Sound; };
        auto finishIfDone = [this, player, current] {
            if (!current())
                return;
            const auto status = player->mediaStatus();
            if (status == QMediaPlayer::EndOfMedia)
                later([this] { stepDone(true); });
            else if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia)
                failed(player,
                       status == QMediaPlayer::InvalidMedia ? QStringLiteral("not a playable sound")
                                                            : QStringLiteral("the player lost the sound"),
                       status == QMediaPlayer::InvalidMedia);
        };
        m_connections.push_back(QObject::connect(player, &QMediaPlayer::mediaStatusChanged, ctx, finishIfDone));
        m_connections.push_back(QObject::connect(player, &QMediaPlayer::errorOccurred, ctx, [=, this] {
            if (current())
                failed(player, player->errorString(), true);
        }));
        m_connections.push_back(
            QObject::connect(player, &QMediaPlayer::playbackStateChanged, ctx, [=, this](auto state) {
                if (state != QMediaPlayer::StoppedState)
                    return;
                // At a normal end the back end reports "stopped" just before the end of the media; anything else
                // that stops the player ends the step as well. The check comes later, once the sequence may have
                // been stopped.
                QTimer::singleShot(0, ctx, [=, this] {
                    if (!current() || player != currentPlayer())
                        return;
                    if (player->mediaStatus() == QMediaPlayer::EndOfMedia)
                        finishIfDone();
                    else
                        failed(player,
                               QStringLiteral("stopped before its end (status %1)").arg(int(player->mediaStatus())),
                               false);
                });
            }));
        // A player that never reports the end (a broken back end, a stalled audio device) must not hold the
        // sequence forever: the step ends at the latest ten seconds after the sound's length (fifteen while the
        // length is unknown), and as soon as a sound that has begun stops advancing for five seconds. Starting
        // may take seconds on a busy machine, so the time before the first advance only counts towards the first
        // limit.
        m_elapsed.start();
        m_lastPosition = -1;
        m_lastAdvance = 0;
        m_begun = false;
        QObject::connect(m_timer, &QTimer::timeout, ctx, [=, this] {
            if (!current() || player != currentPlayer())
                return;
            const qint64 now = m_elapsed.elapsed();
            const qint64 position = player->position();
            if (position != m_lastPosition) {
                m_begun = m_begun || position > 0;
                m_lastPosition = position;
                m_lastAdvance = now;
            }
            const qint64 duration = player->duration();
            const qint64 limit = duration > 0 ? duration + 10000 : 15000;
            if (now > limit || (m_begun && now - m_lastAdvance > 5000))
                failed(
                    player,
                    QStringLiteral("no end after %1 ms at position %2 of %3 ms").arg(now).arg(position).arg(duration),
                    false);
        });
        m_timer->start(500);
        finishIfDone();
    }

    QObject* m_context = nullptr; // child of the application: the queued calls and connections go with it
    QTimer* m_timer = nullptr;    // a pause's tick or a sound's guard; child of m_context
    std::vector<SoundSequence::Step> m_steps;
    std::size_t m_next = 0; // the step after the one under way
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    std::function<void(bool)> m_onEnd;
    bool m_running = false;
    Waiting m_waiting = Waiting::Nothing;
    quint64 m_generation = 0;
    QMetaObject::Connection m_ownerGone;
    std::vector<QMetaObject::Connection> m_connections;
    QElapsedTimer m_elapsed;
    qint64 m_lastPosition = -1;
    qint64 m_lastAdvance = 0;
    bool m_begun = false;
};

} // namespace

SoundSequence& SoundSequence::play(const QString& path, std::function<void(bool)> then) {
    m_steps.push_back(Step{Step::Play, path, 0, std::move(then)});
    return *this;
}

SoundSequence& SoundSequence::playAsync(const QString& path) {
    m_steps.push_back(Step{Step::PlayAsync, path, 0, {}});
    return *this;
}

SoundSequence& SoundSequence::pause(int seconds) {
    m_steps.push_back(Step{Step::Pause, QString(), seconds, {}});
    return *this;
}

SoundSequence& SoundSequence::then(std::function<void()> step) {
    m_steps.push_back(Step{Step::Call, QString(), 0, [step = std::move(step)](bool) { step(); }});
    return *this;
}

void SoundSequence::start(QObject* owner, std::function<void(bool)> onEnd) {
    std::vector<Step> steps = std::move(m_steps);
    m_steps.clear();
    if (steps.empty()) {
        if (onEnd)
            onEnd(true);
        return;
    }
    Runner::instance().start(std::move(steps), owner, std::move(onEnd));
}

bool isSoundPlaying() {
    return Runner::instance().isRunning();
}

void stopSound() {
    Runner::instance().stop();
}

void playSoundAsync(const QString& path) {
    SoundSequence().playAsync(path).start(nullptr);
}

void pauseSeconds(int seconds) {
    report(SoundEvent::Pause, QString(), seconds);
    if (!realPlayback() || seconds <= 0)
        return;
    const qint64 start = currentTime();
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (currentTime() - start >= seconds)
            loop.quit();
    });
    timer.start(50);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void setSoundObserver(SoundObserver o, bool real) {
    observer() = std::move(o);
    realPlayback() = observer() ? real : true;
}

} // namespace platform
