#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/CoursePage.h"
#include "course/CourseTextView.h"
#include "menus/MenuDoc.h"
#include "platform/DC.h"
#include "platform/Document.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

// Commands given while a record's recordings play, through the main frame's actions as a menu entry or a key
// gives them. The sound layer plays nothing here: each play and pause ends on the next turn of the event loop, so a
// command given right after a step has begun finds that step under way.

using namespace platform;

namespace {

// The program on the demo course that the build installs, with the first unit menu open.
struct Program {
    CTrainerApp app;
    explicit Program(TestEnvironment& env) {
        env.storeDirectories();
        const QString bin = QStringLiteral(TRAINER_BINARY_DIR "/bin/");
        for (const char* name : {"course1.cat", "course2.cat"})
            QFile::copy(bin + QLatin1String(name), env.programDirectory() + QLatin1String(name));
        QDir().mkpath(env.programDirectory() + QStringLiteral("data"));
        const QDir data(bin + QStringLiteral("data"));
        for (const QString& unit : data.entryList({QStringLiteral("*.unt")}, QDir::Files))
            QFile::copy(data.filePath(unit), env.programDirectory() + QStringLiteral("data/") + unit);
        settings::writeString(settings::CourseDirectory, bin + QStringLiteral("course"));
        settings::writeInt(settings::TipsOff, 1);
        app.InitInstance();
        settings::writeString(settings::ProgramDirectory, env.programDirectory());
    }
    CMainFrame* main() const { return app.mainFrame(); }
    // Opens a window kind as its command does, with the actions' states updated as after any command.
    bool open(int command) const {
        const bool opened = main()->SendCommand(command);
        main()->UpdateCommandUI();
        return opened;
    }
    CDocument* activeDocument() const {
        CMDIChildWnd* child = main()->MDIGetActive();
        return child ? child->GetActiveDocument() : nullptr;
    }
    // As the learner gives it: the action's trigger, as its menu entry, tool-bar button or key does.
    void give(int command) const { main()->commandAction(command)->trigger(); }
};

// "play a-r1s1.wav", "pause 2", "stop a-r1s1.wav", "stop pause".
QString line(const SoundEvent& e) {
    const QString name = QFileInfo(e.path).fileName();
    switch (e.kind) {
    case SoundEvent::Play:
    case SoundEvent::PlayAsync:
        return QStringLiteral("play ") + name;
    case SoundEvent::Pause:
        return QStringLiteral("pause %1").arg(e.seconds);
    case SoundEvent::Stop:
        break;
    }
    return name.isEmpty() ? QStringLiteral("stop pause") : QStringLiteral("stop ") + name;
}

enum class Effect { Stopped, NextRecord, WindowClosed, UnitMenu, SteppingStopped };

} // namespace

Q_DECLARE_METATYPE(Effect)

class TestPlayback : public QObject {
    Q_OBJECT
private slots:
    void commandDuringPlayback_data();
    void commandDuringPlayback();
    void playToTheEndStepsTimedStepping();
    void speakerIconPlaysOneRecording();
};

void TestPlayback::commandDuringPlayback_data() {
    QTest::addColumn<int>("after"); // the number of steps begun when the command is given
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Effect>("effect");
    const QString a = QStringLiteral("play a-r1s1.wav");
    const QString pause = QStringLiteral("pause 2");
    const QString b = QStringLiteral("play b-r1s1.wav");
    const QString stopA = QStringLiteral("stop a-r1s1.wav");
    const QString stopB = QStringLiteral("stop b-r1s1.wav");
    const QString stopPause = QStringLiteral("stop pause");
    QTest::addRow("Escape during A") << 1 << res::ID_STEP_STOP << QStringList{a, stopA} << Effect::Stopped;
    QTest::addRow("Escape during the pause")
        << 2 << res::ID_STEP_STOP << QStringList{a, pause, stopPause} << Effect::Stopped;
    QTest::addRow("Escape during B") << 3 << res::ID_STEP_STOP << QStringList{a, pause, b, stopB} << Effect::Stopped;
    QTest::addRow("Escape during the pause after an entry")
        << 4 << res::ID_STEP_STOP << QStringList{a, pause, b, pause, stopPause} << Effect::Stopped;
    QTest::addRow("PageDown during A") << 1 << res::ID_NEXT_RECORD << QStringList{a, stopA} << Effect::NextRecord;
    QTest::addRow("PageDown during B") << 3 << res::ID_NEXT_RECORD << QStringList{a, pause, b, stopB}
                                       << Effect::NextRecord;
    QTest::addRow("closing the window") << 1 << res::ID_FILE_CLOSE << QStringList{a, stopA} << Effect::WindowClosed;
    QTest::addRow("another window kind during the pause")
        << 2 << res::ID_OPEN_KIND0 << QStringList{a, pause, stopPause} << Effect::UnitMenu;
    QTest::addRow("Escape while timed stepping plays")
        << 2 << res::ID_STEP_STOP << QStringList{a, pause, stopPause} << Effect::SteppingStopped;
}

void TestPlayback::commandDuringPlayback() {
    QFETCH(int, after);
    QFETCH(int, command);
    QFETCH(QStringList, log);
    QFETCH(Effect, effect);
    TestEnvironment env;
    Program program(env);
    settings::writeInt(settings::UnitIndex1, 0);
    settings::writeInt(settings::RecordIndex1, 0);
    settings::writeInt(settings::AutoStepInterval, 50);

    QStringList lines;
    bool given = false;
    setSoundObserver(
        [&](const SoundEvent& e) {
            lines << line(e);
            // Timed stepping starts while the record plays, and leaves it playing.
            if (effect == Effect::SteppingStopped && lines.size() == 1)
                QTimer::singleShot(0, program.main(), [&] { program.give(res::ID_STEP_TIMED_FORWARD); });
            if (lines.size() == after && !given) {
                given = true;
                // Right after the step has begun, as the learner's key would come.
                QTimer::singleShot(0, program.main(), [&] { program.give(command); });
            }
        },
        false);
    program.main()->show();
    QVERIFY(program.open(res::ID_OPEN_KIND1));
    auto* doc = dynamic_cast<CCourseDoc*>(program.activeDocument());
    QVERIFY(doc);
    QTRY_VERIFY(given);
    QTRY_VERIFY(!isSoundPlaying() || lines.size() > log.size());
    QTest::qWait(200); // ticks of the stepping timer, had it not stopped

    // The rest of record 0's sequence never plays: the stop comes right after the step under way.
    QCOMPARE(lines.mid(0, log.size()), log);
    const QStringList later = lines.mid(log.size());
    for (const QString& l : later)
        QVERIFY2(!l.contains(QLatin1String("r1s")), qPrintable(lines.join(QLatin1String(", "))));

    switch (effect) {
    case Effect::Stopped:
        QVERIFY(later.isEmpty());
        QCOMPARE(doc->position().record(), 0);
        break;
    case Effect::SteppingStopped: {
        QVERIFY(later.isEmpty());
        QCOMPARE(doc->position().record(), 0);
        QCOMPARE(doc->m_nAutoMode, 0);
        auto* view = doc->FindView<CCourseTextView>();
        QVERIFY(view && !view->isTimerActive());
        break;
    }
    case Effect::NextRecord:
        // The next record is shown at once and plays from its first recording.
        QCOMPARE(doc->position().record(), 1);
        QTRY_VERIFY(!lines.mid(log.size()).isEmpty());
        QCOMPARE(lines.value(log.size()), QStringLiteral("play a-r2s1.wav"));
        break;
    case Effect::WindowClosed:
        QVERIFY(later.isEmpty());
        QVERIFY(!program.activeDocument());
        break;
    case Effect::UnitMenu:
        QVERIFY(later.isEmpty());
        QVERIFY(dynamic_cast<CMenuDoc*>(program.activeDocument()));
        break;
    }
    setSoundObserver([](const SoundEvent&) {}, false);
}

// Timed stepping with an interval far shorter than the recordings: the step comes only once the record has played
// to its end, and the next record then plays whole.
void TestPlayback::playToTheEndStepsTimedStepping() {
    TestEnvironment env;
    Program program(env);
    settings::writeInt(settings::AutoStepInterval, 20);
    QStringList lines;
    setSoundObserver([&](const SoundEvent& e) { lines << line(e); }, false);
    program.main()->show();
    QVERIFY(program.open(res::ID_OPEN_KIND1));
    auto* doc = dynamic_cast<CCourseDoc*>(program.activeDocument());
    QVERIFY(doc);
    program.give(res::ID_STEP_TIMED_FORWARD);
    QTRY_COMPARE(doc->position().record(), 1);
    QTRY_VERIFY(lines.contains(QStringLiteral("play a-r2s1.wav"))); // after the new record's first paint
    const int firstOfRecord2 = lines.indexOf(QStringLiteral("play a-r2s1.wav"));
    QVERIFY2(firstOfRecord2 > 0, qPrintable(lines.join(QLatin1String(", "))));
    // Record 1 played whole, each entry followed by its pause, and nothing of it stopped.
    const QStringList record1 = lines.mid(0, firstOfRecord2);
    QCOMPARE(record1.first(), QStringLiteral("play a-r1s1.wav"));
    QCOMPARE(record1.last(), QStringLiteral("pause 2"));
    QVERIFY(!record1.join(QLatin1Char(' ')).contains(QLatin1String("stop")));
    program.give(res::ID_STEP_STOP);
    setSoundObserver([](const SoundEvent&) {}, false);
}

// A click on speaker B's icon of entry 2 plays that recording alone, and the entry is marked while it plays.
void TestPlayback::speakerIconPlaysOneRecording() {
    TestEnvironment env;
    Program program(env);
    program.main()->resize(1024, 768);
    program.main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.main()));
    QVERIFY(program.open(res::ID_OPEN_KIND1));
    auto* doc = dynamic_cast<CCourseDoc*>(program.activeDocument());
    QVERIFY(doc);
    auto* view = doc->FindView<CCourseTextView>();
    QVERIFY(view);
    QTRY_VERIFY(doc->m_bPlayed);
    env.clearSounds();

    QStringList lines;
    QList<int> marked;
    setSoundObserver(
        [&](const SoundEvent& e) {
            lines << line(e);
            marked << doc->playingEntry();
        },
        false);
    // Where the view draws entry 2's B icon, in the view's pixels.
    CDC dc(nullptr);
    view->OnPrepareDC(&dc, nullptr);
    CoursePageInput input;
    input.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    input.logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
    input.unitDirectory = view->GetUnitDirectory();
    input.unit = doc->position().unit();
    input.record = doc->position().record();
    QPoint at;
    for (const PageItem& item : layoutCoursePage(input).items) {
        if (item.kind == PageItem::Picture && item.pictureId == IDB_RECORDING_B && item.entry == 2)
            at = dc.LPtoDP(QPointF(item.at.x() + 5, item.at.y() - 5)).toPoint();
    }
    QVERIFY(!at.isNull());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(lines, QStringList{QStringLiteral("play b-r1s2.wav")});
    QCOMPARE(marked, QList<int>{2});
    QTRY_VERIFY(!isSoundPlaying());
    QCOMPARE(doc->playingEntry(), 0);
    QCOMPARE(lines, QStringList{QStringLiteral("play b-r1s2.wav")});
    setSoundObserver([](const SoundEvent&) {}, false);
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
