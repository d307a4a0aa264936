/*
 * Wraps a QMediaPlayer in a framed widget with a picture, a play button, a position bar and a
 * state line. The constructor connects the player's signals before it sets the source, so that
 * status changes and errors from opening the clip reach showState. User actions go to the player,
 * and the display follows from its signals. Two flags govern everything: m_bFailed and m_bClosed
 * are set once and never cleared, and either one stops PlayFrom and the play button.
 */
#include "ClipPlayer.h"

#include "platform/AudioOutput.h"
#include "platform/PlainText.h"
#include "platform/RegularFile.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoSink>
#include <QVideoWidget>

namespace {
constexpr QSize kInitialVideoSize(320, 240);
}

// The audio output is created from m_pPlayer, so the player must stay declared before it in the
// class: members are initialised in the order of declaration.
CClipPlayer::CClipPlayer(const QString& path, QWidget* parent)
    : QFrame(parent)
    , m_strPath(path)
    , m_pPlayer(new QMediaPlayer(this))
    , m_pAudio(platform::createAudioOutput(m_pPlayer))
    , m_pVideo(new QVideoWidget(this))
    , m_pPlay(new QToolButton(this))
    , m_pTrack(new QSlider(Qt::Horizontal, this))
    , m_pState(new QLabel(this)) {
    setObjectName(QStringLiteral("CClipPlayer"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);

    m_pVideo->setAspectRatioMode(Qt::KeepAspectRatio);
    m_pVideo->setAutoFillBackground(true);
    QPalette black = m_pVideo->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_pVideo->setPalette(black);

    m_pPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_pPlay->setAutoRaise(true);
    // The bar has no range until the player reports a duration; after that its values are
    // milliseconds, the same unit as the player's positions.
    m_pTrack->setRange(0, 0);
    m_pState->setMinimumWidth(60);

    auto* barWidget = new QWidget(this);
    barWidget->setFixedHeight(kBarHeight);
    auto* bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(2, 0, 2, 0);
    bar->setSpacing(4);
    bar->addWidget(m_pPlay);
    bar->addWidget(m_pTrack, 1);
    bar->addWidget(m_pState);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_pVideo, 1);
    layout->addWidget(barWidget);

    // Without a sound output the clip plays its pictures only.
    if (m_pAudio)
        m_pPlayer->setAudioOutput(m_pAudio);
    m_pPlayer->setVideoOutput(m_pVideo);

    connect(m_pPlay, &QToolButton::clicked, this, &CClipPlayer::onPlayButton);
    // sliderMoved comes from dragging and not from setValue, so the position updates below do not
    // seek the player again.
    connect(m_pTrack, &QSlider::sliderMoved, m_pPlayer, &QMediaPlayer::setPosition);
    connect(m_pPlayer, &QMediaPlayer::durationChanged, this, [this](qint64 d) { m_pTrack->setRange(0, int(d)); });
    connect(m_pPlayer, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        // While the learner holds the slider, playback must not pull it away from under the
        // pointer.
        if (!m_pTrack->isSliderDown())
            m_pTrack->setValue(int(p));
    });
    connect(m_pPlayer, &QMediaPlayer::playbackStateChanged, this, &CClipPlayer::showState);
    connect(m_pPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            m_bFailed = true;
        showState();
    });
    connect(m_pPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError)
            m_bFailed = true;
        showState();
    });
    // Queued: the sink reports the new size while it holds the lock that videoSize() takes.
    if (QVideoSink* sink = m_pVideo->videoSink())
        connect(sink, &QVideoSink::videoSizeChanged, this, &CClipPlayer::fitToVideo, Qt::QueuedConnection);

    move(0, 0);
    // Gives the widget a size before the clip's own is known: the initial 320 by 240 picture makes
    // it 322 by 270 if the parent has room. The signal above fits it again later.
    fitToVideo();

    // The media player opens the path itself, so only a regular file is handed to it.
    const QFileInfo info(path);
    if (!platform::isRegularFile(path)) {
        m_bFailed = true;
        showState();
    } else {
        m_pPlayer->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        showState();
    }
}

CClipPlayer::~CClipPlayer() {
    // Covers deletion without Close, for instance by the parent widget; after Close the player has
    // already been stopped.
    if (!m_bClosed)
        m_pPlayer->stop();
}

void CClipPlayer::PlayFrom(qint64 position) {
    if (m_bClosed || m_bFailed)
        return;
    m_pPlayer->setPosition(position);
    m_pPlayer->play();
    emit restarted(position);
}

void CClipPlayer::Close() {
    if (m_bClosed)
        return;
    // Set before anything else, so that a second request returns early and PlayFrom cannot restart
    // the clip while the deletion is pending.
    m_bClosed = true;
    m_pPlayer->stop();
    hide();
    deleteLater();
}

QString CClipPlayer::stateText() const {
    return m_pState->text();
}

// Failure is tested first, so it hides any later playback state. The button is disabled for good
// there, as m_bFailed never goes back.
void CClipPlayer::showState() {
    QString text;
    if (m_bFailed) {
        // Empty when the constructor refused the path, because the player never received a source;
        // the short text is used then.
        const QString reason = m_pPlayer->errorString();
        text = reason.isEmpty() ? tr("Cannot play") : tr("Cannot play: %1").arg(reason);
        m_pPlay->setEnabled(false);
        m_pState->setToolTip(platform::plainToolTip(m_strPath));
    } else if (m_pPlayer->mediaStatus() == QMediaPlayer::LoadingMedia) {
        text = tr("Opening");
    } else {
        switch (m_pPlayer->playbackState()) {
        case QMediaPlayer::PlayingState:
            text = tr("Playing");
            break;
        case QMediaPlayer::PausedState:
            text = tr("Paused");
            break;
        case QMediaPlayer::StoppedState:
            text = tr("Stopped");
            break;
        }
    }
    m_pPlay->setIcon(style()->standardIcon(
        m_pPlayer->playbackState() == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_pState->setText(text);
}

void CClipPlayer::onPlayButton() {
    if (m_bClosed || m_bFailed)
        return;
    if (m_pPlayer->playbackState() == QMediaPlayer::PlayingState)
        m_pPlayer->pause();
    else
        m_pPlayer->play();
}

void CClipPlayer::fitToVideo() {
    QSize video = m_pVideo->videoSink() ? m_pVideo->videoSink()->videoSize() : QSize();
    if (video.isEmpty())
        video = kInitialVideoSize;
    // The player takes the clip's own size, made smaller (keeping its shape) when it does not fit its window.
    if (const QWidget* owner = parentWidget()) {
        const QSize room(owner->width() - 2, owner->height() - kBarHeight - 2);
        // A parent without usable size, such as one not laid out yet, puts no limit on the
        // picture. For a 640 by 480 clip in a parent of 322 by 400 the room is 320 by 370, so the
        // picture becomes 320 by 240.
        if (room.width() > 0 && room.height() > 0 && (video.width() > room.width() || video.height() > room.height()))
            video.scale(room, Qt::KeepAspectRatio);
    }
    // The 2 extra pixels are the one-pixel frame on both sides, matching the layout's margins.
    resize(video.width() + 2, video.height() + kBarHeight + 2);
}
