#pragma once

#include "InputLevel.h"
#include "WaveSound.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QAudioOutput;
class QAudioSource;
class QBuffer;
class QIODevice;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace platform {

// A player window for one WAVE file: its name, length and position, buttons to play and stop it, a position
// slider, and for the learner's own recording a record button. The player keeps the sound it plays in memory:
// the PCM sound of the file that was opened, or what was recorded over it; Save writes that sound to a file.
//
// Nothing multimedia exists until the first Play or Record: opening only reads the file. Playing runs on
// QMediaPlayer, recording on QAudioSource from the chosen audio input, both on the event loop, so the window
// stays responsive while it plays or records. Failures are shown in the widget itself; the callers need not
// report them.
class CSoundPlayer : public QWidget {
    Q_OBJECT
public:
    enum Mode { NotOpen, Stopped, Playing, Recording };
    Q_ENUM(Mode)

    // A player with a record button when canRecord is true.
    explicit CSoundPlayer(QWidget* parent = nullptr, bool canRecord = false);
    ~CSoundPlayer() override;

    // Opens a WAVE file that the waveform view draws (WaveSound::read, checkWave), stopping and replacing
    // whatever the player had (an unsaved recording included). False when the file is missing or not such a
    // file: the player then has no sound and shows why, in the waveform view's words where it has them.
    bool Open(const QString& path);
    // Plays the sound from fromMs (clamped to its length); a recording in progress ends first.
    void Play(qint64 fromMs = 0);
    // Stops playing or ends the recording; the position stays where it was.
    void Stop();
    // Records from the chosen audio input into the player's sound, in the PCM format of the file that was
    // opened, replacing the sound when the recording ends (a second press of the record button, Stop, Play or
    // Save ends it; Record while recording changes nothing). Only for a player that can record and has a sound
    // open. False when it cannot start: no microphone, or a microphone
    // that records neither the file's format nor mono 16-bit 22050 Hz (which is then converted); the widget
    // shows why.
    bool Record();
    // Writes the player's sound (the recording, or the opened file's sound when nothing was recorded) to path as
    // a PCM WAVE file, whole or not at all, and returns when it is written. Ends a recording in progress first.
    // When a sound cannot be written to path, the widget says so.
    bool Save(const QString& path);
    // Stops, forgets the sound and the file and releases the media player and the audio devices.
    void Close();

    bool isRecording() const { return m_mode == Recording; }
    bool isPlaying() const { return m_mode == Playing; }
    Mode mode() const { return m_mode; }
    // The file that is open; empty when none is.
    QString fileName() const { return m_fileName; }
    // The player's current sound and its length.
    const WaveSound& sound() const { return m_sound; }
    qint64 lengthMs() const { return m_sound.durationMs(); }
    // The state line the widget shows ("Playing", "● Recording 0:01.2", "No microphone", ...).
    QString stateText() const;

    QSize sizeHint() const override;

signals:
    void modeChanged(platform::CSoundPlayer::Mode mode);
    // Playing reached the end of the sound.
    void playbackFinished();
    // A recording ended and what it caught is now the player's sound, not saved yet. Emitted by whatever ended it
    // (the buttons, Stop, Play, Save, a microphone that stopped), once the player is stopped.
    void recordingFinished();
    // Sound arrived from the microphone while recording, its loudest sample at peakDb (dBFS).
    void recordedPeak(double peakDb);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnPlayClicked();
    void OnRecordClicked();
    void OnSliderMoved(int value);
    void OnTick();
    void OnMediaStatusChanged();
    void OnMediaError();
    void OnRecordedData();
    void OnSourceStateChanged();

    void setMode(Mode mode);
    void setNotice(const QString& notice);
    // False when no sound output works.
    bool ensurePlayer();
    void releasePlayer();
    // Hands the current sound from fromMs on to the media player.
    void startSource(qint64 fromMs);
    void stopPlaying();
    // Ends a recording in progress and releases the microphone; what was recorded replaces the sound if keep.
    void finishRecording(bool keep = true);
    void updateDisplay();

    bool m_canRecord = false;
    Mode m_mode = NotOpen;
    QString m_fileName;      // the file that is open
    QString m_shownName;     // the name the widget shows (also of a file that failed to open)
    QString m_notice;        // a failure shown in place of the mode until the next action
    WaveSound m_sound;       // the sound that plays and is saved
    qint64 m_position = 0;   // ms, where the play button starts and where Stop left off
    qint64 m_playOffset = 0; // ms, where the sound the media player has begins

    // Created on first use, children of this widget.
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    QBuffer* m_playBuffer = nullptr; // the sound as a WAVE file for the media player, its child

    QAudioSource* m_source = nullptr; // ours, without a parent: see Record()
    QIODevice* m_sourceDevice = nullptr; // owned by m_source
    PcmFormat m_recordFormat;            // what the microphone delivers
    PcmFormat m_targetFormat;            // what the recording becomes
    QByteArray m_recorded;
    InputLevel m_level; // measures what arrives, for recordedPeak
    QElapsedTimer m_recordClock;

    QTimer m_tick;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_stateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QToolButton* m_playButton = nullptr;
    QToolButton* m_stopButton = nullptr;
    QToolButton* m_recordButton = nullptr;
    QSlider* m_positionSlider = nullptr;
};

} // namespace platform
