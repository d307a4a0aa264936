#pragma once

#include "platform/InputLevel.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

class QAudioSink;
class QAudioSource;
class QComboBox;
class QIODevice;
class QLabel;
class QProgressBar;
class QPushButton;

// Options → Microphone: the learner picks the audio input that recording uses, sees its level live, and can record
// three seconds and hear them played back. The dialog says when there is no input, when the input stays silent and
// when it clips. Everything runs on the event loop; the device is opened while the dialog is open and let go when
// it closes. save() remembers the chosen device (MicrophoneDevice); the caller calls it when the dialog is accepted.
// Makes recording use the device the learner chose here (MicrophoneDevice); the program calls it once at start.
void useRememberedMicrophone();

class CMicrophoneDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTakeMs = 3000;      // the length of the record-and-play take
    static constexpr int kMeterMs = 50;       // how often the meter is updated
    static constexpr int kMeterFloorDb = -60; // the meter's lowest mark

    explicit CMicrophoneDialog(QWidget* parent = nullptr);
    ~CMicrophoneDialog() override;

    // Writes the chosen device's id to the settings.
    void save() const;

    // The device chosen in the list (null when there is none).
    QAudioDevice device() const;
    // The message under the meter.
    QString message() const;
    // The meter's peak in dBFS.
    double peakDb() const { return m_level.peakDb(); }
    // What record-and-play is doing ("Recording…", "Playing back…", ...).
    QString takeState() const;

private:
    void OnDeviceChosen();
    void OnInputsChanged();
    void OnInputData();
    void OnMeterTick();
    void OnRecordClicked();
    void OnPlaybackStateChanged();

    void fillDevices(const QByteArray& selectId);
    void openInput();
    void closeInput();
    void finishTake();
    void stopPlayback();
    void setTakeState(const QString& text);

    QMediaDevices m_devices;
    QComboBox* m_deviceComboBox = nullptr;
    QProgressBar* m_levelBar = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_recordButton = nullptr;
    QLabel* m_takeLabel = nullptr;

    QAudioSource* m_source = nullptr; // child of the dialog while the input is open
    QIODevice* m_input = nullptr;     // owned by m_source
    QAudioFormat m_format;
    bool m_inputFailed = false;
    platform::InputLevel m_level;
    QElapsedTimer m_clock;
    QTimer m_meterTimer;

    bool m_recording = false;
    qint64 m_takeStart = 0;
    QByteArray m_take;
    QBuffer m_takeBuffer;
    QAudioSink* m_sink = nullptr; // child of the dialog while the take plays
};
