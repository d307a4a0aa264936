/*
 * A widget that plays, records and saves one sound held in memory, m_sound. Open fills it from a
 * file and a finished recording replaces it; Play hands the part from the chosen position on to a
 * QMediaPlayer, and Save writes the whole. Playing and recording exclude each other: starting one
 * ends the other first. m_position, in milliseconds, ties together the slider, the timer and the
 * play button, and updateDisplay sets the controls from the current state. The media player is
 * made when it is first needed and dropped after an error or by Close.
 */
#include "SoundPlayer.h"

#include "AudioInput.h"
#include "AudioOutput.h"
#include "PlainText.h"
#include "Resources.h"
#include "RiffReader.h"
#include "WaveCheck.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QBuffer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace platform {

namespace {

// Numbers under which loadString finds the texts. Some texts are templates filled with arg:
// IDS_RECORDING takes the elapsed time, IDS_CANNOT_RECORD_FORMAT takes a filled IDS_FORMAT, and
// IDS_FORMAT takes channels, sample rate and bits in that order.
enum StringId {
    IDS_PLAY = 15200,
    IDS_STOP = 15201,
    IDS_RECORD = 15202,
    IDS_PLAY_TIP = 15203,
    IDS_STOP_TIP = 15204,
    IDS_RECORD_TIP = 15205,
    IDS_POSITION_TIP = 15206,
    IDS_NO_SOUND = 15207,
    IDS_STOPPED = 15208,
    IDS_PLAYING = 15209,
    IDS_RECORDING = 15210,
    IDS_NO_MICROPHONE = 15211,
    IDS_CANNOT_OPEN = 15212,
    IDS_CANNOT_RECORD_FORMAT = 15213,
    IDS_CANNOT_PLAY = 15214,
    IDS_MICROPHONE_STOPPED = 15215,
    IDS_FORMAT = 15216,
    IDS_CANNOT_SAVE = 15217,
};

// One tick for each tenth of a second, the smallest unit that formatTime shows.
constexpr int kTickMs = 100;
const QColor kRecordColour(200, 0, 0);

// What a microphone that cannot record the file's own format is asked for instead; the recording is then
// converted. The blank recording template has this format too.
constexpr PcmFormat kFallbackFormat{1, 22050, 16};

// Cuts to tenths instead of rounding: 61990 ms gives 1:01.9. A negative time shows as 0:00.0.
QString formatTime(qint64 ms) {
    ms = qMax<qint64>(ms, 0);
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000)
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 100) % 10);
}

// 8-bit WAVE samples are unsigned; any other width is treated as signed 16-bit.
QAudioFormat toAudioFormat(const PcmFormat& format) {
    QAudioFormat f;
    f.setChannelCount(format.channels);
    f.setSampleRate(format.sampleRate);
    f.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return f;
}

QIcon recordIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRecordColour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

QToolButton* makeButton(QWidget* parent, const char* name, const QIcon& icon, int textId, int tipId) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setText(loadString(textId));
    button->setToolTip(loadString(tipId));
    button->setAccessibleName(loadString(textId));
    // The text is not painted in this style, so the tool tip and the accessible name have to say
    // what the button does.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// Without canRecord no record button is made, so m_recordButton has to be tested before it is
// used.
CSoundPlayer::CSoundPlayer(QWidget* parent, bool canRecord)
    : QWidget(parent)
    , m_canRecord(canRecord) {
    setFocusPolicy(Qt::StrongFocus);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_nameLabel = new QLabel(frame);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // A file name may contain characters that QLabel's automatic mode would take for markup.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setMinimumWidth(40);
    // With the Ignored policy a long file name is cut off instead of widening the player.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_stateLabel = new QLabel(frame);
    m_stateLabel->setObjectName(QStringLiteral("stateLabel"));
    m_stateLabel->setTextFormat(Qt::PlainText);
    m_stateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeLabel = new QLabel(frame);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setTextFormat(Qt::PlainText);

    m_playButton = makeButton(frame, "playButton", style()->standardIcon(QStyle::SP_MediaPlay), IDS_PLAY, IDS_PLAY_TIP);
    m_stopButton = makeButton(frame, "stopButton", style()->standardIcon(QStyle::SP_MediaStop), IDS_STOP, IDS_STOP_TIP);
    if (m_canRecord) {
        m_recordButton = makeButton(frame, "recordButton", recordIcon(), IDS_RECORD, IDS_RECORD_TIP);
        m_recordButton->setCheckable(true);
    }
    m_positionSlider = new QSlider(Qt::Horizontal, frame);
    m_positionSlider->setObjectName(QStringLiteral("positionSlider"));
    m_positionSlider->setToolTip(loadString(IDS_POSITION_TIP));
    m_positionSlider->setAccessibleName(loadString(IDS_POSITION_TIP));
    m_positionSlider->setFocusPolicy(Qt::StrongFocus);
    m_positionSlider->setRange(0, 0);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_playButton);
    buttons->addWidget(m_stopButton);
    if (m_recordButton)
        buttons->addWidget(m_recordButton);
    grid->addWidget(m_nameLabel, 0, 0, 1, 2);
    grid->addWidget(m_stateLabel, 0, 2);
    grid->addLayout(buttons, 1, 0);
    grid->addWidget(m_positionSlider, 1, 1);
    grid->addWidget(m_timeLabel, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_playButton, &QToolButton::clicked, this, &CSoundPlayer::OnPlayClicked);
    connect(m_stopButton, &QToolButton::clicked, this, &CSoundPlayer::Stop);
    if (m_recordButton)
        connect(m_recordButton, &QToolButton::clicked, this, &CSoundPlayer::OnRecordClicked);
    connect(m_positionSlider, &QSlider::valueChanged, this, &CSoundPlayer::OnSliderMoved);
    // During a drag OnSliderMoved does not restart the playing. The release calls it once more,
    // when isSliderDown is already false, so that playing jumps to the final place.
    connect(m_positionSlider, &QSlider::sliderReleased, this, [this] { OnSliderMoved(m_positionSlider->value()); });
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &CSoundPlayer::OnTick);

    updateDisplay();
}

CSoundPlayer::~CSoundPlayer() {
    // The parent may be half destroyed already: tell it nothing.
    blockSignals(true);
    Close();
}

// On failure the player holds no sound and its mode is NotOpen, but m_shownName stays, so the name
// of the refused file is shown beside the reason.
bool CSoundPlayer::Open(const QString& path) {
    stopPlaying();
    // Opening another file drops a recording that was not saved.
    finishRecording(false);
    // Comes after stopPlaying, which stores the place where it stopped in m_position.
    m_position = 0;
    m_shownName = QFileInfo(path).fileName();
    m_notice.clear();
    // A file that the waveform view refuses is refused here for the same reason, in its words.
    WaveCheck check;
    RiffReader reader;
    if (!path.isEmpty() && reader.open(path))
        check = checkWave(reader);
    WaveSound sound;
    // No RIFF form WAVE at all: a FLAC, Ogg or MP3 recording, which the view draws when it can be decoded.
    const bool readable = check.problem == WaveProblem::None || check.problem == WaveProblem::NotWave;
    if (!readable || !sound.read(path)) {
        // Has to be empty before startSource is called: with a null sound that method clears the
        // player's source and returns without setting a new one.
        m_sound = WaveSound();
        m_fileName.clear();
        // Let go of the previous sound's data in the media player as well.
        if (m_player)
            startSource(0);
        const QString why = waveProblemMessage(check);
        // A failure for which the wave check has no words gets the general message.
        m_notice = why.isEmpty() ? loadString(IDS_CANNOT_OPEN) : why;
        setMode(NotOpen);
        updateDisplay();
        return false;
    }
    m_sound = std::move(sound);
    m_fileName = path;
    setMode(Stopped);
    updateDisplay();
    return true;
}

// Plays from fromMs to the end of the sound. A start at or behind the end plays nothing, and a
// negative one counts as 0.
void CSoundPlayer::Play(qint64 fromMs) {
    if (isRecording())
        finishRecording();
    stopPlaying();
    m_notice.clear();
    // Measured after finishRecording, which may have put a new sound into m_sound.
    const qint64 length = lengthMs();
    if (m_sound.isNull() || m_sound.frameCount() == 0 || fromMs >= length) {
        updateDisplay();
        return;
    }
    if (!ensurePlayer()) {
        m_notice = loadString(IDS_CANNOT_PLAY);
        updateDisplay();
        reportNoSoundOutput();
        return;
    }
    // The media player counts from the start of the part it is given. Started at 2000, its
    // position 500 means 2500 in the sound, and OnTick and stopPlaying add this offset back.
    m_playOffset = qMax<qint64>(fromMs, 0);
    m_position = m_playOffset;
    startSource(m_playOffset);
    m_player->play();
    setMode(Playing);
    m_tick.start();
    updateDisplay();
}

void CSoundPlayer::Stop() {
    if (isRecording())
        finishRecording();
    else
        stopPlaying();
    updateDisplay();
}

// Needs a sound to be open, because the recording ends up in that sound's format. A call during a
// recording changes nothing and returns true.
bool CSoundPlayer::Record() {
    if (!m_canRecord || m_sound.isNull())
        return false;
    if (isRecording())
        return true;
    stopPlaying();
    m_notice.clear();
    // The microphone the learner chose under Options, while it is there.
    const QAudioDevice device = chosenAudioInput();
    if (device.isNull()) {
        setNotice(loadString(IDS_NO_MICROPHONE));
        return false;
    }
    // m_recordFormat is what the microphone delivers, m_targetFormat what the finished sound must
    // have. When the two differ, finishRecording converts.
    m_targetFormat = m_sound.format();
    m_recordFormat = m_targetFormat;
    if (!device.isFormatSupported(toAudioFormat(m_recordFormat))) {
        m_recordFormat = kFallbackFormat;
        if (!device.isFormatSupported(toAudioFormat(m_recordFormat))) {
            setNotice(loadString(IDS_CANNOT_RECORD_FORMAT)
                          .arg(loadString(IDS_FORMAT)
                                   .arg(m_targetFormat.channels)
                                   .arg(m_targetFormat.sampleRate)
                                   .arg(m_targetFormat.bitsPerSample)));
            return false;
        }
    }
    m_recorded.clear();
    // No parent: Qt Multimedia makes the source's own backend a child of the parent it is given, and that child,
    // deleted with this player right after a stop, crashed inside Qt Multimedia. The source is deleted later,
    // from the event loop, when the recording ends (finishRecording, which closing and the destructor call).
    m_source = new QAudioSource(device, toAudioFormat(m_recordFormat));
    m_sourceDevice = m_source->start();
    if (!m_sourceDevice || m_source->error() != QAudio::NoError) {
        // No signal is connected yet, so the source can be deleted directly here. The device from
        // start belongs to the source and goes with it.
        delete m_source;
        m_source = nullptr;
        m_sourceDevice = nullptr;
        setNotice(loadString(IDS_MICROPHONE_STOPPED));
        return false;
    }
    connect(m_sourceDevice, &QIODevice::readyRead, this, &CSoundPlayer::OnRecordedData);
    connect(m_source, &QAudioSource::stateChanged, this, &CSoundPlayer::OnSourceStateChanged);
    m_recordClock.start();
    setMode(Recording);
    m_tick.start();
    updateDisplay();
    return true;
}

// Ends a recording under way before writing, so the file gets the sound as it stands afterwards.
// The name on display does not change to the new path.
bool CSoundPlayer::Save(const QString& path) {
    if (isRecording())
        finishRecording();
    updateDisplay();
    if (m_sound.isNull() || path.isEmpty())
        return false;
    if (!m_sound.write(path)) {
        setNotice(loadString(IDS_CANNOT_SAVE));
        return false;
    }
    return true;
}

// May be called with nothing open: finishRecording, stopPlaying and releasePlayer each return at
// once when there is nothing to end.
void CSoundPlayer::Close() {
    finishRecording(false);
    stopPlaying();
    releasePlayer();
    m_sound = WaveSound();
    m_fileName.clear();
    m_shownName.clear();
    m_notice.clear();
    m_position = 0;
    setMode(NotOpen);
    updateDisplay();
}

// A notice outranks the mode. It stays in view, even through Stop, until Open, Play, Record or
// Close clears it.
QString CSoundPlayer::stateText() const {
    if (!m_notice.isEmpty())
        return m_notice;
    switch (m_mode) {
    case NotOpen:
        return loadString(IDS_NO_SOUND);
    case Stopped:
        return loadString(IDS_STOPPED);
    case Playing:
        return loadString(IDS_PLAYING);
    case Recording:
        return loadString(IDS_RECORDING).arg(formatTime(m_recordClock.elapsed()));
    }
    return QString();
}

QSize CSoundPlayer::sizeHint() const {
    return QSize(qMax(260, QWidget::sizeHint().width()), QWidget::sizeHint().height());
}

// A focused button uses Space for itself; the key arrives here when the player has the focus or a
// child passes it up.
void CSoundPlayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (isPlaying() || isRecording())
            Stop();
        else
            OnPlayClicked();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CSoundPlayer::OnPlayClicked() {
    // Goes on from where playing stopped, or starts over at the end: in a sound of 5000 ms,
    // position 3200 plays from 3200 and position 5000 from 0.
    Play(m_position >= lengthMs() ? 0 : m_position);
}

void CSoundPlayer::OnRecordClicked() {
    if (isRecording())
        Stop();
    else
        Record();
    // A click has already toggled the checkable button. When Record fails, this sets it back to
    // match the real mode.
    updateDisplay();
}

void CSoundPlayer::OnSliderMoved(int value) {
    m_position = value;
    // While the slider is dragged, playing goes on until it is let go.
    if (isPlaying() && !m_positionSlider->isSliderDown())
        Play(value);
    updateDisplay();
}

void CSoundPlayer::OnTick() {
    // Left alone while the slider is held, or the display would pull the handle back to the
    // playing position.
    if (isPlaying() && m_player && !m_positionSlider->isSliderDown())
        m_position = qMin(m_playOffset + m_player->position(), lengthMs());
    // The timer is stopped nowhere else: it ends itself on the first tick after playing or
    // recording is over.
    if (!isPlaying() && !isRecording())
        m_tick.stop();
    updateDisplay();
}

void CSoundPlayer::OnMediaStatusChanged() {
    if (!m_player)
        return;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (status == QMediaPlayer::InvalidMedia) {
        OnMediaError();
        return;
    }
    if (status == QMediaPlayer::EndOfMedia && isPlaying()) {
        // Set to the exact length, whatever the player last reported, so that the next click on
        // play starts from the beginning.
        m_position = lengthMs();
        setMode(Stopped);
        updateDisplay();
        // Sent last, when mode and display are up to date, so a handler may start the next sound.
        // Stopping through stopPlaying does not send it.
        emit playbackFinished();
    }
}

// Reached from errorOccurred as well as from the InvalidMedia status. releasePlayer disconnects
// the player, so a failure that reports both ways is handled once.
void CSoundPlayer::OnMediaError() {
    // The back end may still report errors of the failed source later; a fresh player starts the next Play clean.
    const bool wasPlaying = isPlaying();
    releasePlayer();
    m_notice = loadString(IDS_CANNOT_PLAY);
    if (wasPlaying)
        setMode(Stopped);
    updateDisplay();
}

void CSoundPlayer::OnRecordedData() {
    if (!m_sourceDevice)
        return;
    const QByteArray data = m_sourceDevice->readAll();
    m_recorded += data;
    if (data.isEmpty())
        return;
    // The bytes are still as the microphone delivered them, so the level is measured in
    // m_recordFormat and not in the target format.
    m_level.feedPcm(data, toAudioFormat(m_recordFormat), m_recordClock.elapsed());
    emit recordedPeak(m_level.lastPeakDb());
}

// Handles a source that stops by itself with an error, such as a microphone that was unplugged.
// The stop made by finishRecording does not arrive here, because the signals are disconnected
// first.
void CSoundPlayer::OnSourceStateChanged() {
    if (m_source && m_source->state() == QAudio::StoppedState && m_source->error() != QAudio::NoError) {
        finishRecording();
        // Set after finishRecording, so that the display, refreshed here, shows the final mode
        // together with the message.
        setNotice(loadString(IDS_MICROPHONE_STOPPED));
    }
}

void CSoundPlayer::setMode(Mode mode) {
    if (m_mode == mode)
        return;
    // Stored before the signal goes out, so a handler that asks for the mode gets the new one.
    m_mode = mode;
    emit modeChanged(mode);
}

void CSoundPlayer::setNotice(const QString& notice) {
    m_notice = notice;
    updateDisplay();
}

// Makes the player and its output together or neither. When no output can be had, m_player stays
// null and the next Play tries again.
bool CSoundPlayer::ensurePlayer() {
    if (m_player)
        return true;
    m_output = createAudioOutput(nullptr);
    if (!m_output)
        return false;
    m_player = new QMediaPlayer(this);
    // The output is created before the player exists, so it becomes the player's child only here;
    // from then on it is deleted along with it.
    m_output->setParent(m_player);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &CSoundPlayer::OnMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &CSoundPlayer::OnMediaError);
    return true;
}

void CSoundPlayer::releasePlayer() {
    if (!m_player)
        return;
    // Comes first, since stopping and clearing the source can change the media status and would
    // call back into this object.
    m_player->disconnect(this);
    m_player->stop();
    m_player->setSource(QUrl());
    // Later: this may run inside one of the player's own signals. The output and the buffer are its children.
    m_player->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
    m_playBuffer = nullptr;
}

void CSoundPlayer::startSource(qint64 fromMs) {
    // The player must let go of the old buffer before that buffer is deleted.
    m_player->stop();
    m_player->setSource(QUrl());
    if (m_playBuffer) {
        m_playBuffer->deleteLater();
        m_playBuffer = nullptr;
    }
    if (m_sound.isNull())
        return;
    // The player plays the sound it holds, from memory: what plays is what Save writes, whether it was opened or
    // recorded, and the file is not kept open. Playing from a position hands over the part from there on: the
    // media back end here does not reliably seek in a source that has only just been set.
    const PcmFormat& format = m_sound.format();
    // Multiplying before dividing keeps fractions of a second: 1500 ms at 22050 Hz is frame 33075.
    // In 16-bit mono, with 2 bytes to a frame, the part then starts at byte 66150, on a whole
    // frame.
    const qint64 firstFrame = qMin(fromMs * format.sampleRate / 1000, m_sound.frameCount());
    const WaveSound part(format, m_sound.samples().mid(firstFrame * format.blockAlign()));
    m_playBuffer = new QBuffer(m_player);
    m_playBuffer->setData(part.toWaveBytes());
    m_playBuffer->open(QIODevice::ReadOnly);
    // The URL names no real file; it merely hints at the type of data to the media back end.
    m_player->setSourceDevice(m_playBuffer, QUrl(QStringLiteral("sound.wav")));
}

// Keeps the place reached, so that the play button can go on from there. The display is left to
// the callers, which all refresh it.
void CSoundPlayer::stopPlaying() {
    if (!isPlaying())
        return;
    if (m_player) {
        // Read before stop, which sets the player's position back to 0.
        m_position = qMin(m_playOffset + m_player->position(), lengthMs());
        m_player->stop();
    }
    setMode(Stopped);
}

// Turns the collected bytes into the new m_sound, or drops them when keep is false, in which case
// the previous sound stays. Does nothing when no recording is under way.
void CSoundPlayer::finishRecording(bool keep) {
    if (!m_source)
        return;
    // The rest of what arrived, without telling anyone: the recording is ending.
    if (keep && m_sourceDevice)
        m_recorded += m_sourceDevice->readAll();
    else
        m_recorded.clear();
    // Disconnected before stop, whose state change would otherwise lead back into
    // OnSourceStateChanged.
    m_source->disconnect(this);
    if (m_sourceDevice)
        m_sourceDevice->disconnect(this);
    m_source->stop();
    // Later: this may run inside the source's own state signal.
    m_source->deleteLater();
    m_source = nullptr;
    m_sourceDevice = nullptr;
    WaveSound recording(m_recordFormat, std::move(m_recorded));
    m_recorded = QByteArray();
    // The bytes are in the microphone's format up to this point; the sound keeps the format it had
    // before the recording.
    if (!(m_recordFormat == m_targetFormat))
        recording = recording.converted(m_targetFormat);
    // A recording that caught nothing leaves the sound as it was: an empty data chunk is of no use to anyone.
    const bool caught = recording.frameCount() > 0;
    if (caught) {
        m_sound = std::move(recording);
        m_position = 0;
    }
    setMode(m_sound.isNull() ? NotOpen : Stopped);
    // Sent last, when sound, position and mode are all in place, so a handler can save or play the
    // recording at once.
    if (caught)
        emit recordingFinished();
}

void CSoundPlayer::updateDisplay() {
    const bool hasSound = !m_sound.isNull();
    const qint64 length = lengthMs();
    m_nameLabel->setText(m_shownName);
    m_nameLabel->setToolTip(plainToolTip(m_fileName));
    m_stateLabel->setText(stateText());
    QPalette palette = m_stateLabel->palette();
    const bool alarm = isRecording() || !m_notice.isEmpty();
    // The normal colour is taken from the widget's own palette, because the label's palette may
    // still hold the red of an earlier notice.
    palette.setColor(QPalette::WindowText, alarm ? kRecordColour : this->palette().color(QPalette::WindowText));
    m_stateLabel->setPalette(palette);
    m_timeLabel->setText(hasSound ? formatTime(m_position) + QStringLiteral(" / ") + formatTime(length) : QString());
    {
        // Without the blocker, setRange and setValue would emit valueChanged, and OnSliderMoved
        // would restart the playing on each tick.
        const QSignalBlocker blocker(m_positionSlider);
        // The slider counts milliseconds in an int, which is enough for almost 25 days; longer
        // sounds are capped.
        m_positionSlider->setRange(0, int(qMin<qint64>(length, INT_MAX)));
        m_positionSlider->setSingleStep(100);
        m_positionSlider->setPageStep(1000);
        m_positionSlider->setValue(int(qMin<qint64>(m_position, INT_MAX)));
    }
    m_positionSlider->setEnabled(hasSound && !isRecording());
    // A sound without any frames cannot be played, but it can be recorded over, so the record
    // button asks for hasSound alone.
    m_playButton->setEnabled(hasSound && m_sound.frameCount() > 0);
    m_stopButton->setEnabled(isPlaying() || isRecording());
    if (m_recordButton) {
        m_recordButton->setEnabled(hasSound);
        m_recordButton->setChecked(isRecording());
    }
}

} // namespace platform
