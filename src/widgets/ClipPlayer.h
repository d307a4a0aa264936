#pragma once

#include <QFrame>
#include <QString>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

// The embedded player of a clip: the picture on top, below it a play button, a position bar and a line that
// shows the player's own state (also when the clip cannot be played: the player reports that there and nowhere
// else). It opens its clip itself and plays it only when asked to play from a position.
//
// The player is opaque: its painting never makes the window under it repaint, so the media panel, which
// restarts the clip at each of its paints, is not repainted by the playing clip.
class CClipPlayer : public QFrame {
    Q_OBJECT
public:
    // Opens the clip at path. The multimedia back end is created here, on the first clip.
    CClipPlayer(const QString& path, QWidget* parent);
    ~CClipPlayer() override;

    // Plays the clip from position (milliseconds). Nothing happens after Close() or once the clip has been found
    // unplayable.
    void PlayFrom(qint64 position);
    // The close request: stops the clip, hides the player and deletes it once control returns to the event
    // loop. Later requests, and PlayFrom, do nothing.
    void Close();

    bool isClosed() const { return m_bClosed; }
    bool hasFailed() const { return m_bFailed; }
    QString path() const { return m_strPath; }
    QString stateText() const;
    QMediaPlayer* mediaPlayer() const { return m_pPlayer; }

    // The height of the bar under the picture.
    static constexpr int kBarHeight = 28;

signals:
    // Emitted by every PlayFrom that reaches the player.
    void restarted(qint64 position);

private:
    void fitToVideo();
    void showState();
    void onPlayButton();

    QString m_strPath;
    QMediaPlayer* m_pPlayer; // child of this widget
    QAudioOutput* m_pAudio;  // child of the player; null without a sound output
    QVideoWidget* m_pVideo;  // child of this widget
    QToolButton* m_pPlay;    // child of this widget
    QSlider* m_pTrack;       // child of this widget
    QLabel* m_pState;        // child of this widget
    bool m_bClosed = false;
    bool m_bFailed = false;
};
