/*
 * Captures sound from the selected input and feeds the same bytes to a level meter and, while a
 * take is being recorded, to a buffer that is then played back. Data is drained both when the
 * source signals it and on a 50 ms timer tick, and that tick also ends a take, picks the message
 * and enables the record button. m_source and m_sink serve as the state: a null pointer means that
 * the input is closed or that nothing plays. Changing the device runs stopPlayback, closeInput,
 * openInput and a tick, in that order.
 */
#include "MicrophoneDialog.h"

#include "core/Settings.h"
#include "platform/AudioInput.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Mono 16-bit 22050 Hz, as the practice window records, when the device takes it; else the device's own format.
QAudioFormat inputFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(format) ? format : device.preferredFormat();
}

} // namespace

void useRememberedMicrophone() {
    // The lambda reads the setting each time it is called, not at registration, so a device saved
    // later is seen without registering again.
    platform::setChosenInputSource([] { return settings::readString(settings::MicrophoneDevice).toUtf8(); });
}

CMicrophoneDialog::CMicrophoneDialog(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Microphone"));
    setObjectName(QStringLiteral("microphoneDialog"));

    m_deviceComboBox = new QComboBox(this);
    m_deviceComboBox->setObjectName(QStringLiteral("deviceComboBox"));
    m_deviceComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_levelBar = new QProgressBar(this);
    m_levelBar->setObjectName(QStringLiteral("levelBar"));
    // The bar runs from -60 to 0, so louder input moves it to the right and %v in the format
    // prints the decibel value itself.
    m_levelBar->setRange(kMeterFloorDb, 0);
    m_levelBar->setFormat(tr("%v dBFS"));
    m_levelBar->setMinimumWidth(320);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setWordWrap(true);
    // Room for two lines is reserved, so a message that wraps does not push the button below it up
    // and down.
    m_messageLabel->setMinimumHeight(2 * fontMetrics().height());
    m_recordButton = new QPushButton(tr("&Record 3 s and play back"), this);
    m_recordButton->setObjectName(QStringLiteral("recordButton"));
    m_takeLabel = new QLabel(this);
    m_takeLabel->setTextFormat(Qt::PlainText);
    m_takeLabel->setObjectName(QStringLiteral("takeLabel"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Microphone:"), m_deviceComboBox);
    form->addRow(tr("Level:"), m_levelBar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_recordButton, 0, Qt::AlignLeft);
    layout->addWidget(m_takeLabel);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_recordButton, &QPushButton::clicked, this, &CMicrophoneDialog::OnRecordClicked);
    connect(&m_devices, &QMediaDevices::audioInputsChanged, this, &CMicrophoneDialog::OnInputsChanged);
    m_meterTimer.setInterval(kMeterMs);
    connect(&m_meterTimer, &QTimer::timeout, this, &CMicrophoneDialog::OnMeterTick);

    // The clock must run before openInput, which resets the level with its time. The list is
    // filled before its signal is connected, so the first device is opened once, by the explicit
    // call, and the closing tick sets the message and the button without waiting 50 ms.
    m_clock.start();
    fillDevices(settings::readString(settings::MicrophoneDevice).toUtf8());
    connect(m_deviceComboBox, &QComboBox::currentIndexChanged, this, &CMicrophoneDialog::OnDeviceChosen);
    openInput();
    m_meterTimer.start();
    OnMeterTick();
}

CMicrophoneDialog::~CMicrophoneDialog() {
    // The timer stops first because closing the input can run the event loop, and a tick must not
    // arrive during teardown.
    m_meterTimer.stop();
    stopPlayback();
    closeInput();
}

void CMicrophoneDialog::save() const {
    const QAudioDevice chosen = device();
    // With no device in the list nothing is written, so the id remembered earlier survives a
    // session with the microphone unplugged.
    if (!chosen.isNull())
        settings::writeString(settings::MicrophoneDevice, QString::fromUtf8(chosen.id()));
}

QAudioDevice CMicrophoneDialog::device() const {
    const int index = m_deviceComboBox->currentIndex();
    if (index < 0)
        return {};
    return m_deviceComboBox->itemData(index).value<QAudioDevice>();
}

QString CMicrophoneDialog::message() const {
    return m_messageLabel->text();
}

QString CMicrophoneDialog::takeState() const {
    return m_takeLabel->text();
}

// The remembered device when it is still there, else the default input.
void CMicrophoneDialog::fillDevices(const QByteArray& selectId) {
    // Clearing and refilling would emit currentIndexChanged and reopen the input for passing
    // selections. Callers therefore have to open the input themselves afterwards.
    const QSignalBlocker blocker(m_deviceComboBox);
    m_deviceComboBox->clear();
    const QAudioDevice selected = platform::audioInput(selectId);
    for (const QAudioDevice& input : QMediaDevices::audioInputs()) {
        m_deviceComboBox->addItem(input.description(), QVariant::fromValue(input));
        // The first item added becomes current by itself, so the list shows entry 0 when no id
        // matches.
        if (input.id() == selected.id())
            m_deviceComboBox->setCurrentIndex(m_deviceComboBox->count() - 1);
    }
    m_deviceComboBox->setEnabled(m_deviceComboBox->count() > 0);
}

void CMicrophoneDialog::OnInputsChanged() {
    // The selection is kept by id because positions shift when a device is added or removed. The
    // input is reopened only if the selected id changed, or if none is open although a device
    // exists, which retries one that failed before. Otherwise plugging in another microphone
    // leaves a running take alone.
    const QAudioDevice before = device();
    fillDevices(before.id());
    if (device().id() != before.id() || (m_source == nullptr && !device().isNull()))
        OnDeviceChosen();
}

void CMicrophoneDialog::OnDeviceChosen() {
    stopPlayback();
    closeInput();
    openInput();
    OnMeterTick();
}

void CMicrophoneDialog::openInput() {
    m_level.reset(m_clock.elapsed());
    // The failure flag is cleared before the null check: an absent device is not a failed one, and
    // OnMeterTick has a separate message for each.
    m_inputFailed = false;
    const QAudioDevice input = device();
    if (input.isNull())
        return;
    m_format = inputFormat(input);
    m_source = new QAudioSource(input, m_format, this);
    m_input = m_source->start();
    // A start can fail by returning no device or by setting an error. Both end with the source
    // deleted and m_source null, which keeps the record button disabled.
    if (!m_input || m_source->error() != QAudio::NoError) {
        closeInput();
        m_inputFailed = true;
        return;
    }
    connect(m_input, &QIODevice::readyRead, this, &CMicrophoneDialog::OnInputData);
}

void CMicrophoneDialog::closeInput() {
    // Closing the input abandons a running take: its bytes stay in m_take until the next recording
    // clears them, but they are not played.
    m_recording = false;
    if (!m_source)
        return;
    // Qt's PulseAudio source runs the event loop while it stops: the meter must not find it half gone.
    QAudioSource* source = m_source;
    m_source = nullptr;
    m_input = nullptr;
    source->disconnect(this);
    source->stop();
    delete source;
}

// Runs from readyRead and from each meter tick. readAll empties the device, so no chunk is metered
// or recorded twice, whichever caller comes first.
void CMicrophoneDialog::OnInputData() {
    if (!m_input)
        return;
    const QByteArray data = m_input->readAll();
    if (data.isEmpty())
        return;
    m_level.feedPcm(data, m_format, m_clock.elapsed());
    if (m_recording)
        m_take.append(data);
}

void CMicrophoneDialog::OnMeterTick() {
    // Pending data is read before the time check, so the end of a take is already in m_take when
    // finishTake cuts it.
    OnInputData();
    const qint64 now = m_clock.elapsed();
    m_level.advance(now);
    if (m_recording && now - m_takeStart >= kTakeMs)
        finishTake();

    const double peak = m_level.peakDb();
    // The peak is rounded and held at the floor: -12.6 shows as -13, and -72.4 shows as -60.
    m_levelBar->setValue(std::max(kMeterFloorDb, int(std::lround(peak))));
    QString text;
    // The order matters: without an open input no samples arrive, so the missing and failed cases
    // have to be tested before the ones that judge the level.
    if (m_deviceComboBox->count() == 0)
        text = tr("No microphone is connected. Connect one: it appears in the list.");
    else if (m_inputFailed)
        text = tr("This microphone cannot be opened. Choose another one.");
    else if (m_level.isClipping())
        text = tr("The level is too high: the sound clips. Turn the microphone down.");
    else if (m_level.isSilent())
        text = tr("The microphone seems to be muted or unplugged");
    else
        text = tr("Speak: the bar shows how loud the microphone hears you.");
    if (m_messageLabel->text() != text)
        m_messageLabel->setText(text);
    m_recordButton->setEnabled(m_source != nullptr && !m_recording && m_sink == nullptr);
}

void CMicrophoneDialog::OnRecordClicked() {
    // The same conditions that enable the button are tested again, since its state is otherwise
    // refreshed only by ticks.
    if (!m_source || m_recording || m_sink)
        return;
    m_take.clear();
    m_recording = true;
    m_takeStart = m_clock.elapsed();
    setTakeState(tr("Recording: speak now…"));
    m_recordButton->setEnabled(false);
}

// The take ends after kTakeMs and plays at once on the default output.
void CMicrophoneDialog::finishTake() {
    m_recording = false;
    // The take ends on a tick, so it can run past three seconds, and the surplus is cut. The
    // duration is in microseconds: 3000 * 1000 at 22050 Hz, mono, 16 bits gives 22050 * 2 * 3 =
    // 132300 bytes.
    m_take.truncate(m_format.bytesForDuration(qint64(kTakeMs) * 1000));
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        setTakeState(tr("No sound output: the take cannot be played back."));
        return;
    }
    // QBuffer refuses new data while it is open, so it is closed before the take is set.
    m_takeBuffer.close();
    m_takeBuffer.setData(m_take);
    m_takeBuffer.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(output, m_format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, &CMicrophoneDialog::OnPlaybackStateChanged);
    m_sink->start(&m_takeBuffer);
    if (m_sink->error() != QAudio::NoError) {
        stopPlayback();
        setTakeState(tr("The take cannot be played back."));
        return;
    }
    setTakeState(tr("Playing back…"));
}

void CMicrophoneDialog::OnPlaybackStateChanged() {
    // The sink turns idle when it has used up the buffer, which marks the end of the take. Other
    // state changes are ignored.
    if (!m_sink || m_sink->state() != QAudio::IdleState)
        return;
    stopPlayback();
    setTakeState(tr("Played back. Record again to compare."));
    m_recordButton->setEnabled(m_source != nullptr);
}

void CMicrophoneDialog::stopPlayback() {
    if (!m_sink)
        return;
    // m_sink is cleared and the sink disconnected before stop, so the state change that stopping
    // causes does not come back here. Deletion is deferred because this can run inside the sink's
    // own stateChanged signal. The buffer is closed last, once the sink no longer reads it.
    QAudioSink* sink = m_sink;
    m_sink = nullptr;
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
    m_takeBuffer.close();
}

void CMicrophoneDialog::setTakeState(const QString& text) {
    m_takeLabel->setText(text);
}
