/*
 * Tests the microphone dialog and the recorder against real audio inputs of a test audio server,
 * whose pipe source gives whatever is written into a FIFO. The remembered device passes between
 * the parts through the MicrophoneDevice setting, which has to be written before a dialog is made
 * or a recording starts. Devices and recordings are checked from two sides: Qt's list of inputs
 * and the server's own lists, read with pactl. Tests that need the server are skipped without it;
 * the case of no microphone runs this same program again as a child process.
 */
#include "app/MicrophoneDialog.h"
#include "common/AudioServer.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "platform/SoundPlayer.h"
#include "practice/WaveFixture.h"

#include <QApplication>
#include <QAudioSource>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using platform::CSoundPlayer;

namespace {

// Compared with the dialog's whole message, so it has to match the dialog's text to the letter.
const QString kMuted = QStringLiteral("The microphone seems to be muted or unplugged");
// The test audio server's pipe source, and a second one that a test adds, as Qt names them.
const QByteArray kPipeSource = "mic";
const QByteArray kSecondSource = "mic2";

// The results of making the directory and saving are not looked at: a picture that cannot be
// written does not fail a test.
void saveScreenshot(QWidget& widget, const QString& name) {
    const QString dir = QStringLiteral(TRAINER_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    QTest::qWait(50); // let the layout follow the texts
    widget.grab().save(dir + QLatin1Char('/') + name);
}

// Used for failure messages, to show which inputs Qt did list when an expected one is absent.
QString inputList() {
    QStringList ids;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        ids << QString::fromUtf8(d.id());
    return ids.join(QStringLiteral(", "));
}

// Asks Qt for the list anew on each call, so it can be polled while a device is being added.
bool hasInput(const QByteArray& id) {
    for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
        if (d.id() == id)
            return true;
    }
    return false;
}

// Gives the standard output, or nothing if the program cannot be started or takes over five
// seconds. After kill it waits once more, so that the QProcess is not destroyed with its process
// still running. The exit code is not looked at: callers judge by the output.
QByteArray pactl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}

// The names of the sources that clients record from now, from the server's own lists.
QStringList recordedSources() {
    // A recording names its source by index only, so the two lists are joined. With a source line
    // "1, mic" and a recording line "7, 1" (fields parted by tabs), field 1 of the recording looks
    // up "1" and gives "mic". An index without a name is given as it is, so it still shows in a
    // failed comparison. The empty line after the last newline has one field and is dropped.
    QMap<QString, QString> names; // index -> name
    for (const QByteArray& line :
         pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}).split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 1)
            names.insert(QString::fromUtf8(f[0]), QString::fromUtf8(f[1]));
    }
    QStringList used;
    for (const QByteArray& line :
         pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")}).split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() > 1)
            used << names.value(QString::fromUtf8(f[1]), QString::fromUtf8(f[1]));
    }
    return used;
}

// A second microphone on the test audio server for as long as it lives: a pipe source of its own FIFO.
class SecondSource {
public:
    // pactl prints the index of the module it loaded, which is kept for unloading. If loading
    // failed there is no index: isListed then does not wait and the destructor unloads nothing.
    SecondSource() {
        const QString fifo = m_dir.filePath(QStringLiteral("mic2.fifo"));
        m_module =
            pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
                   QStringLiteral("source_name=") + QString::fromUtf8(kSecondSource), QStringLiteral("file=") + fifo,
                   QStringLiteral("format=s16le"), QStringLiteral("rate=22050"), QStringLiteral("channels=1")})
                .trimmed();
    }
    // Runs before the members are destroyed, so the server lets go of the FIFO before the
    // temporary directory is removed with it.
    ~SecondSource() {
        if (!m_module.isEmpty())
            pactl({QStringLiteral("unload-module"), QString::fromUtf8(m_module)});
    }
    // The server made it and Qt lists it.
    bool isListed() {
        // Qt hears of new devices through the event loop, so the wait must be a qWait, which runs
        // it, and not a plain sleep. Gives up after five seconds.
        QElapsedTimer clock;
        clock.start();
        while (!m_module.isEmpty() && !hasInput(kSecondSource) && clock.elapsed() < 5000)
            QTest::qWait(50);
        return hasInput(kSecondSource);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_module;
};

// A child process of the test, where no audio server answers: shows the dialog and prints what it says.
int withoutAudioServerChild() {
    // The printed line is compared as a whole by saysWhenThereIsNoMicrophone, so the two must be
    // changed together.
    TestEnvironment env;
    CMicrophoneDialog dialog;
    dialog.show();
    QTest::qWait(200);
    std::printf("devices %d; record %s; message %s\n", dialog.findChild<QComboBox*>("deviceComboBox")->count(),
                dialog.findChild<QPushButton*>("recordButton")->isEnabled() ? "enabled" : "disabled",
                qPrintable(dialog.message()));
    return 0;
}

} // namespace

class TestMicrophoneDialog : public QObject {
    Q_OBJECT
private slots:
    void silentPipeSourceIsMutedUntilItIsFed();
    void recordsThreeSecondsAndPlaysThemBack();
    void remembersTheChosenDevice();
    void recordingUsesTheRememberedDevice_data();
    void recordingUsesTheRememberedDevice();
    void saysWhenThereIsNoMicrophone();
};

void TestMicrophoneDialog::silentPipeSourceIsMutedUntilItIsFed() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    TestEnvironment env;
    QVERIFY2(hasInput(kPipeSource), qPrintable(inputList()));
    // Written before the dialog is made, because the dialog picks its device when it is
    // constructed.
    settings::writeString(settings::MicrophoneDevice, QString::fromUtf8(kPipeSource));
    const QString fifo = qEnvironmentVariable("TRAINER_TEST_MIC_FIFO");
    MicFeeder mic(fifo);
    QVERIFY(mic.isOpen());

    // Started before the dialog exists, so the clock is never behind the dialog's own count of
    // silence. A message due after 2000 ms of silence cannot rightly appear before 1800 on this
    // clock, even on a slow machine.
    QElapsedTimer clock;
    clock.start();
    CMicrophoneDialog dialog;
    dialog.show();
    QCOMPARE(dialog.device().id(), kPipeSource);
    // Nothing is written into the FIFO: the message comes after two seconds of silence, not before.
    while (clock.elapsed() < 1800) {
        QVERIFY2(dialog.message() != kMuted, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(50);
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog.message(), kMuted, 6000);
    auto* levelBar = dialog.findChild<QProgressBar*>("levelBar");
    // In silence the meter rests at the bottom of its scale.
    QCOMPARE(levelBar->value(), CMicrophoneDialog::kMeterFloorDb);
    saveScreenshot(dialog, QStringLiteral("microphone-muted.png"));

    // The tone of the feeder peaks at -8.7 dBFS: the meter shows it and the message goes.
    mic.start();
    // Bounded on both sides around -8.7: a level read too high fails as well as one read too low.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.peakDb() > -12 && dialog.peakDb() < -6, 3000);
    QVERIFY2(levelBar->value() > -12, qPrintable(QString::number(levelBar->value())));
    QVERIFY(dialog.message() != kMuted);
    QVERIFY(!dialog.message().contains(QStringLiteral("clips")));
    saveScreenshot(dialog, QStringLiteral("microphone-level.png"));
    mic.stop();
}

void TestMicrophoneDialog::recordsThreeSecondsAndPlaysThemBack() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    TestEnvironment env;
    settings::writeString(settings::MicrophoneDevice, QString::fromUtf8(kPipeSource));
    MicFeeder mic(qEnvironmentVariable("TRAINER_TEST_MIC_FIFO"));
    QVERIFY(mic.isOpen());
    mic.start();
    CMicrophoneDialog dialog;
    dialog.show();
    auto* recordButton = dialog.findChild<QPushButton*>("recordButton");
    // The button is awaited before the click, since a click on a disabled button would start
    // nothing.
    QTRY_VERIFY2(recordButton->isEnabled(), qPrintable(dialog.message()));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(recordButton, Qt::LeftButton);
    QVERIFY(dialog.takeState().startsWith(QStringLiteral("Recording")));
    // Disabled for the length of the take, so a second one cannot be started over it; it must be
    // enabled again once playing has ended.
    QVERIFY(!recordButton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.takeState().startsWith(QStringLiteral("Playing back")), 5000);
    const qint64 recorded = clock.elapsed(); // the take, not a speed: a busy machine may add a tick or two
    QVERIFY2(recorded >= CMicrophoneDialog::kTakeMs && recorded < CMicrophoneDialog::kTakeMs + 2000,
             qPrintable(QString::number(recorded)));
    saveScreenshot(dialog, QStringLiteral("microphone-playing.png"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.takeState().startsWith(QStringLiteral("Played back")), 8000);
    // Playing is timed from the moment it began. If it starts at 3100 ms and ends at 6200, played
    // is 3100 and passes; playing broken off after a second gives about 1000 and fails.
    const qint64 played = clock.elapsed() - recorded;
    QVERIFY2(played > 2500, qPrintable(QString::number(played))); // the whole take played
    QVERIFY(recordButton->isEnabled());
    mic.stop();
}

// The list starts on the remembered device while it is there, and OK (save) remembers the one chosen.
void TestMicrophoneDialog::remembersTheChosenDevice() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    TestEnvironment env;
    SecondSource second;
    QVERIFY2(second.isListed() && hasInput(kPipeSource), qPrintable(inputList()));
    {
        CMicrophoneDialog dialog; // nothing remembered: the default input, the pipe source
        QCOMPARE(dialog.device().id(), QMediaDevices::defaultAudioInput().id());
        auto* list = dialog.findChild<QComboBox*>("deviceComboBox");
        // Looks for the device by its id, as its place in the list is not known. Choosing it
        // changes device() at once, but the setting is written only by save.
        for (int i = 0; i < list->count(); ++i) {
            if (list->itemData(i).value<QAudioDevice>().id() == kSecondSource)
                list->setCurrentIndex(i);
        }
        QCOMPARE(dialog.device().id(), kSecondSource);
        dialog.save();
    }
    QCOMPARE(settings::readString(settings::MicrophoneDevice), QString::fromUtf8(kSecondSource));
    {
        // A new dialog, made after the first is gone, can know the choice only from the setting.
        CMicrophoneDialog dialog;
        QCOMPARE(dialog.device().id(), kSecondSource);
    }
    // An id that no input has: the dialog must fall back to the default input and not fail or stay
    // without a device.
    settings::writeString(settings::MicrophoneDevice, QStringLiteral("unplugged-headset"));
    CMicrophoneDialog dialog;
    QCOMPARE(dialog.device().id(), QMediaDevices::defaultAudioInput().id());
}

void TestMicrophoneDialog::recordingUsesTheRememberedDevice_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("used");
    // The default is expected to stay the pipe source although the second source is loaded in
    // every row.
    QTest::addRow("nothing remembered: the default") << QString() << QString::fromUtf8(kPipeSource);
    QTest::addRow("the second microphone") << QString::fromUtf8(kSecondSource) << QString::fromUtf8(kSecondSource);
    QTest::addRow("the pipe source") << QString::fromUtf8(kPipeSource) << QString::fromUtf8(kPipeSource);
    QTest::addRow("a device that is gone: the default")
        << QStringLiteral("unplugged-headset") << QString::fromUtf8(kPipeSource);
}

// The practice window's recorder, asked to record, opens the remembered device: the server shows which source it
// records from.
void TestMicrophoneDialog::recordingUsesTheRememberedDevice() {
    if (!hasTestAudioServer())
        QSKIP("no test audio server: run ./test");
    QFETCH(QString, remembered);
    QFETCH(QString, used);
    TestEnvironment env;
    SecondSource second;
    QVERIFY2(second.isListed(), qPrintable(inputList()));
    // With nothing remembered the setting is left unwritten, as on a first start.
    if (!remembered.isEmpty())
        settings::writeString(settings::MicrophoneDevice, remembered);
    // The player is opened on a file before it records, so a tiny wave of four silent samples is
    // made for it.
    const QString blank = env.root() + QStringLiteral("/own.wav");
    QVERIFY(writeFile(blank, wavefixture::pcm16({0, 0, 0, 0})));
    // Has to come after the setting is written and before Record, or the recorder would not know
    // of the remembered device.
    useRememberedMicrophone(); // as the program does at start
    CSoundPlayer player(nullptr, true);
    QVERIFY(player.Open(blank));
    QVERIFY2(player.Record(), qPrintable(player.stateText()));
    // The server lists a new recording with some delay, hence the wait. The list must hold exactly
    // one source, so a recorder that opened a second device as well would fail.
    QTRY_COMPARE_WITH_TIMEOUT(recordedSources(), QStringList{used}, 5000);
    player.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(recordedSources().isEmpty(), 5000);
    QTRY_VERIFY(player.findChildren<QAudioSource*>().isEmpty()); // the player lets the source go later
}

// Runs the program again with the server address pointing to a socket in a new, empty directory,
// where nothing can answer. A separate process keeps this from the audio connection of the other
// tests. Errors are forwarded to the test's own error output, so standard output holds just the
// line to compare.
void TestMicrophoneDialog::saysWhenThereIsNoMicrophone() {
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRAINER_MICROPHONE_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-server")));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QStringLiteral("devices 0; record disabled; message No microphone is connected. Connect one: it appears "
                            "in the list."));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Decided before the tests are run: otherwise the child would run them all and start a child
    // of its own. The application object is made first, as the child shows a dialog too.
    if (qEnvironmentVariableIsSet("TRAINER_MICROPHONE_CHILD"))
        return withoutAudioServerChild();
    TestMicrophoneDialog test;
    // Qt's QTEST_MAIN does this by itself; with a main of our own it has to be written out, so
    // that Qt Test can find data files beside the source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_microphonedialog.moc"
