#include "Sound.h"

#include "System.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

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

struct Player {
    QMediaPlayer* player = nullptr;
    QAudioOutput* output = nullptr;
};

Player& existingPlayer() {
    static Player p;
    return p;
}

Player& thePlayer() {
    Player& p = existingPlayer();
    if (!p.player) {
        p.player = new QMediaPlayer(QCoreApplication::instance());
        p.output = new QAudioOutput(p.player);
        p.player->setAudioOutput(p.output);
    }
    return p;
}

void report(SoundEvent::Kind kind, const QString& path, int seconds) {
    if (observer())
        observer()(SoundEvent{kind, path, seconds});
}

bool startPlaying(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    Player& p = thePlayer();
    p.player->stop();
    p.player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    p.player->setPosition(0);
    p.player->play();
    return true;
}

} // namespace

bool playSound(const QString& path) {
    report(SoundEvent::Play, path, 0);
    if (!realPlayback())
        return QFileInfo(path).isFile();
    if (!startPlaying(path))
        return false;
    QMediaPlayer* player = thePlayer().player;
    QEventLoop loop;
    bool failed = false;
    // Why the sound did not play to its end, for the program's log.
    QString reason;
    auto fail = [&](const QString& why) {
        failed = true;
        reason = why;
        loop.quit();
    };
    auto finishIfDone = [&] {
        const auto status = player->mediaStatus();
        if (status == QMediaPlayer::EndOfMedia) {
            loop.quit();
        } else if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia) {
            fail(status == QMediaPlayer::InvalidMedia ? QStringLiteral("not a playable sound")
                                                      : QStringLiteral("the player lost the sound"));
        }
    };
    const auto c1 = QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, finishIfDone);
    const auto c2 = QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, [&] { fail(player->errorString()); });
    const auto c3 = QObject::connect(player, &QMediaPlayer::playbackStateChanged, &loop, [&](auto state) {
        if (state != QMediaPlayer::StoppedState)
            return;
        // At a normal end the back end reports "stopped" just before the end of the media; anything else that
        // stops the player (stopSound, a later sound) ends the wait as well.
        QTimer::singleShot(0, &loop, [&] {
            if (player->mediaStatus() == QMediaPlayer::EndOfMedia)
                finishIfDone();
            else
                fail(QStringLiteral("stopped before its end (status %1)").arg(int(player->mediaStatus())));
        });
    });
    // A player that never reports the end (a broken back end, a stalled audio device) must not hold the program
    // forever: the wait ends at the latest ten seconds after the sound's length (fifteen while the length is
    // unknown), and as soon as a sound that has begun stops advancing for five seconds. Starting may take
    // seconds on a busy machine, so the time before the first advance only counts towards the first limit.
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 lastPosition = -1;
    qint64 lastAdvance = 0;
    bool begun = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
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
    guard.start(500);
    finishIfDone();
    if (!failed && player->mediaStatus() != QMediaPlayer::EndOfMedia)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    QObject::disconnect(c3);
    if (failed) {
        qWarning("%s did not play to its end: %s", qPrintable(path), qPrintable(reason));
        // A failed file may still report a late error; a fresh player keeps it away from the next sound.
        Player& p = existingPlayer();
        p.player->stop();
        p.player->deleteLater();
        p.player = nullptr;
        p.output = nullptr;
    }
    return !failed;
}

void playSoundAsync(const QString& path) {
    report(SoundEvent::PlayAsync, path, 0);
    if (realPlayback())
        startPlaying(path);
}

void pauseSeconds(int seconds) {
    report(SoundEvent::Pause, QString(), seconds);
    if (!realPlayback() || seconds <= 0)
        return;
    const qint64 start = currentTime();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (currentTime() - start >= seconds)
            loop.quit();
    });
    tick.start(50);
    if (currentTime() - start < seconds)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void stopSound() {
    if (existingPlayer().player)
        existingPlayer().player->stop();
}

void setSoundObserver(SoundObserver o, bool real) {
    observer() = std::move(o);
    realPlayback() = observer() ? real : true;
}

} // namespace platform
