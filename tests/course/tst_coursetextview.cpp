/*
 * Exercises the course text view against settings, course files and recordings that each case
 * writes to disk first. Most cases create a TestEnvironment, store the directories, write a course
 * and open a CourseWindow; they then send commands or call handlers directly. Results are read
 * back from the document's m_nAutoMode and m_bPlayed, from the stored unit and record index, and
 * from the environment's log of sounds and dialogs. Stored settings link the test and the program,
 * so values a case depends on are written before the window opens. Playing starts from the event
 * loop after a paint, which is why the sound checks wait before they compare.
 */
#include "CourseWindowFixture.h"
#include "app/TrainerApp.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/CourseTextView.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/DocTemplate.h"
#include "platform/Profile.h"
#include "platform/Sound.h"
#include "platform/devtools/RecordingPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// The course text view: automatic stepping on timer 1, the playing of a record's recordings after its first
// paint, zoom and scroll sizes, the display toggles, printing and print preview.
class TestCourseTextView : public QObject {
    Q_OBJECT
private slots:
    void steppingCommands_data();
    void steppingCommands();
    void stopCommandStopsAnyStepping();
    void timerTick_data();
    void timerTick();
    void fastForwardRunsOnThroughTheUnits();
    void closingTheWindowWhileSteppingStopsIt();
    void closeBoxWhileSteppingClosesTheDocument();
    void recordingsPlayAfterTheFirstPaint();
    void keysPlayAnEntrysRecording_data();
    void keysPlayAnEntrysRecording();
    void repaintsAndTicksWhilePlayingWait();
    void zoom_data();
    void zoom();
    void toggles_data();
    void toggles();
    void printsAtThePhysicalSize_data();
    void printsAtThePhysicalSize();
    void printCommandAsksForThePrinter();
    void printPreviewDrawsThePage();
    void rendersTheDemoCourse_data();
    void rendersTheDemoCourse();
};

namespace {

// One unit per entry of counts, "u0", "u1", ...; record r of unit u has the entry text "u<u> r<r>" and, with
// recordings, the sound key "u<u>r<r>" with recordings of both speakers.
void writeCourse(const TestEnvironment& env, const QList<int>& counts, bool recordings = false) {
    QByteArray catalogue;
    for (int u = 0; u < counts.size(); ++u) {
        // The position in the catalogue is the unit index, so records are appended in the order of
        // counts.
        CatalogueRecord c;
        for (QString& title : c.titles)
            title = QStringLiteral("Unit %1").arg(u);
        // The stem names both the unit's file in the data folder and the folder of its recordings.
        // For unit 0, record 0 the recordings end up as u0/a-u0r0.wav and u0/b-u0r0.wav under the
        // course directory.
        c.stem = QStringLiteral("u%1").arg(u);
        catalogue += *c.toBytes();
        QByteArray records;
        for (int r = 0; r < counts[u]; ++r) {
            UnitRecord record;
            // Only entry 0 gets a text and a sound key. The other entries keep their defaults, and
            // the key tests rely on this when they expect entry 2 to be silent.
            record.entryText[0] = QStringLiteral("u%1 r%2").arg(u).arg(r);
            if (recordings) {
                record.soundKey[0] = QStringLiteral("u%1r%2").arg(u).arg(r);
                for (const char* infix : {kRecordingInfixA, kRecordingInfixB})
                    writeFile(env.courseDirectory() + '/' + c.stem + '/' + QLatin1String(infix) + record.soundKey[0] +
                                  QLatin1String(kSoundExtension),
                              QByteArray("RIFF"));
            }
            records += *record.toBytes();
        }
        // A unit's file is its records joined without separators, so it can be written only after
        // the inner loop is done. A count of 0 would give an empty file.
        writeFile(env.programDirectory() + QLatin1String(kDataFolder) + c.stem + QLatin1String(kUnitFileExtension),
                  records);
    }
    writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), catalogue);
}

// Reads the stored setting and not the document, so it still works after the window and the
// document have gone. A missing value counts as record 0.
int recordIndex() {
    return settings::readInt(settings::RecordIndex1, 0);
}
int unitIndex() {
    return settings::readInt(settings::UnitIndex1, 0);
}

// Asks the target for the command's state in the way a menu does. The result is -1 when the target
// does not handle the command or sets no check, so comparing with 0 also proves that the command
// is handled.
int checkOf(CCmdTarget* target, int id) {
    CCmdUI ui(id);
    if (!target->OnCmdMsg(id, &ui) || !ui.m_bCheckSet)
        return -1;
    return ui.m_nCheck;
}

// Keeps the played files in order, without their folders, and leaves out the other events such as
// pauses.
QStringList plays(const TestEnvironment& env) {
    QStringList names;
    for (const SoundEvent& e : env.sounds()) {
        if (e.kind == SoundEvent::Play)
            names << QFileInfo(e.path).fileName();
    }
    return names;
}

} // namespace

void TestCourseTextView::steppingCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("storedInterval"); // -1: none
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("interval");
    // The stored interval counts for the timed modes only: fast backward expects 500 although 1234
    // is stored, while timed forward takes the 1234. Without a stored value timed stepping falls
    // back to 5000.
    QTest::addRow("fast backward") << res::ID_STEP_FAST_BACK << 1234 << 1 << 500;
    QTest::addRow("timed backward, no stored interval") << res::ID_STEP_TIMED_BACK << -1 << 10 << 5000;
    QTest::addRow("timed forward") << res::ID_STEP_TIMED_FORWARD << 1234 << 20 << 1234;
    QTest::addRow("fast forward") << res::ID_STEP_FAST_FORWARD << -1 << 2 << 500;
}

void TestCourseTextView::steppingCommands() {
    QFETCH(int, command);
    QFETCH(int, storedInterval);
    QFETCH(int, mode);
    QFETCH(int, interval);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {3});
    // For -1 nothing is written, so the view meets a missing setting and not a stored -1.
    if (storedInterval >= 0)
        settings::writeInt(settings::AutoStepInterval, storedInterval);
    CourseWindow window(false);
    QVERIFY(window.open());

    QVERIFY(window.view->SendCommand(command));
    QCOMPARE(window.doc->m_nAutoMode, mode);
    QVERIFY(window.view->isTimerActive());
    QCOMPARE(window.view->timerInterval(), interval);

    // A second press of a start command stops the stepping.
    QVERIFY(window.view->SendCommand(command));
    QCOMPARE(window.doc->m_nAutoMode, 0);
    QVERIFY(!window.view->isTimerActive());
}

void TestCourseTextView::stopCommandStopsAnyStepping() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {3});
    CourseWindow window(false);
    QVERIFY(window.open());
    window.view->OnStepTimedForward();
    // Another start command while stepping stops it too, and does not start its own mode.
    window.view->OnStepFastBack();
    QCOMPARE(window.doc->m_nAutoMode, 0);
    QVERIFY(!window.view->isTimerActive());
    // Stepping is started again from mode 0, so the stop command has something to stop. It is sent
    // to the main window to cover the routing from there to the view as well.
    window.view->OnStepFastBack();
    QVERIFY(window.main.SendCommand(res::ID_STEP_STOP));
    QCOMPARE(window.doc->m_nAutoMode, 0);
    QVERIFY(!window.view->isTimerActive());
}

void TestCourseTextView::timerTick_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("record"); // after one tick from record 1
    QTest::addColumn<bool>("played");
    // The tick starts from the middle one of three records, so a step either way stays inside the
    // unit: 1 - 1 = 0 and 1 + 1 = 2. Timed steps play the record they arrive at; fast ones stay
    // silent.
    QTest::addRow("off") << 0 << 1 << false;
    QTest::addRow("fast backward") << 1 << 0 << false;
    QTest::addRow("fast forward") << 2 << 2 << false;
    QTest::addRow("timed backward") << 10 << 0 << true;
    QTest::addRow("timed forward") << 20 << 2 << true;
}

void TestCourseTextView::timerTick() {
    QFETCH(int, mode);
    QFETCH(int, record);
    QFETCH(bool, played);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {3}, true);
    settings::writeInt(settings::RecordIndex1, 1);
    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    // The recordings of the record shown at opening must be over before the log is cleared, or
    // they would be counted as the tick's.
    QTRY_VERIFY(window.doc->m_bPlayed);
    env.clearSounds();

    // Setting the mode directly skips the start command, so the single call of OnTimer below is
    // the step being measured.
    window.doc->m_nAutoMode = mode;
    window.view->OnTimer(CCourseTextView::kTimerId);
    QCOMPARE(recordIndex(), record);
    // Playing follows the repaint, not the tick itself. The wait lets it happen, and gives a wrong
    // play in the silent modes time to show up.
    QTest::qWait(100);
    const QString key = QStringLiteral("u0r%1.wav").arg(record);
    QCOMPARE(plays(env),
             played ? QStringList({QStringLiteral("a-") + key, QStringLiteral("b-") + key}) : QStringList());
    window.doc->m_nAutoMode = 0;
}

void TestCourseTextView::fastForwardRunsOnThroughTheUnits() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {2, 1});
    CourseWindow window(false);
    QVERIFY(window.open());
    // At 500 ms a step, unit 1 is reached on the second tick, after about 1000 ms, and unit 0
    // again on the third. The limits of 3000 ms leave room for a slow machine.
    window.view->OnStepFastForward();
    // u0 r0 → u0 r1 → u1 r0 → (wrap) u0 r0: the end of a unit never opens the unit test while stepping.
    QTRY_VERIFY_WITH_TIMEOUT(unitIndex() == 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(unitIndex() == 0, 3000);
    QVERIFY(window.doc);
    // A missing value reads as 0 too, so this passes as long as no other window kind has been
    // stored.
    QCOMPARE(settings::readInt(settings::LastWindowKind, 0), 0);
    window.view->OnStepStop();
}

void TestCourseTextView::closingTheWindowWhileSteppingStopsIt() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {5});
    CourseWindow window(false);
    QVERIFY(window.open());
    // A second view keeps the document alive after the course window has gone, to see its mode.
    auto* other = new CView;
    other->SetDocument(window.doc);
    window.view->OnStepFastForward();
    QCOMPARE(window.doc->m_nAutoMode, 2);

    window.view->GetParentFrame()->DestroyWindow();
    QVERIFY(window.view.isNull());
    QVERIFY(window.doc);
    QCOMPARE(window.doc->m_nAutoMode, 0);
    const int record = recordIndex();
    // 700 ms is longer than the fast interval of 500 ms, so a timer that was still running would
    // have changed the stored record by now.
    QTest::qWait(700);
    QCOMPARE(recordIndex(), record);
    delete other; // the last view takes the document with it
    QVERIFY(window.doc.isNull());
}

void TestCourseTextView::closeBoxWhileSteppingClosesTheDocument() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {5});
    CourseWindow window;
    QVERIFY(window.open());
    window.view->OnStepFastForward();
    // Closes the frame as a user would, in contrast to the direct DestroyWindow above. No second
    // view holds the document here, so it has to go together with the window.
    window.view->GetParentFrame()->close();
    QTRY_VERIFY(window.doc.isNull());
    const int record = recordIndex();
    QTest::qWait(700);
    QCOMPARE(recordIndex(), record);
}

void TestCourseTextView::keysPlayAnEntrysRecording_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("played");
    const QString a = QStringLiteral("a-u0r0.wav"), b = QStringLiteral("b-u0r0.wav");
    QTest::addRow("B: the first entry's B") << QStringLiteral("b") << QStringList{b};
    QTest::addRow("A: the first entry's A") << QStringLiteral("a") << QStringList{a};
    // The digit plays recording A itself and also makes its entry the one that A and B refer to,
    // so "1b" logs two files.
    QTest::addRow("1 then B") << QStringLiteral("1b") << QStringList{a, b};
    // Entry 2 has no recordings: nothing plays, and B stays on entry 2.
    QTest::addRow("2 then B") << QStringLiteral("2b") << QStringList{};
    // The 2 is silent, the 1 moves back to the first entry and plays its A, and the letter plays
    // that A once more.
    QTest::addRow("2, 1, A") << QStringLiteral("21a") << QStringList{a, a};
    QTest::addRow("5 is no entry") << QStringLiteral("5") << QStringList{};
}

// The recording icons' clicks have keys: 1 to 4 play that entry's recording A, A and B that entry's recordings.
void TestCourseTextView::keysPlayAnEntrysRecording() {
    QFETCH(QString, keys);
    QFETCH(QStringList, played);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {2}, true);
    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    QTRY_VERIFY(window.doc->m_bPlayed);
    env.clearSounds();
    for (const QChar key : keys) {
        QTest::keyClick(window.view, key.toLatin1());
        // The event loop runs between the keys, so that what one key starts can reach the log
        // before the next key is pressed.
        QTest::qWait(20);
    }
    QCOMPARE(plays(env), played);
}

void TestCourseTextView::recordingsPlayAfterTheFirstPaint() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {2}, true);
    CourseWindow window(false);
    QVERIFY(window.open());
    CCourseTextView* view = window.view;

    RecordingPaintDevice device;
    // Painting by hand lets the test decide exactly when a paint happens. The order is the one the
    // view needs: OnPrepareDC sets up the mapping that OnDraw then draws with.
    auto paint = [&] {
        QPainter painter(&device);
        CDC dc(&painter);
        view->OnPrepareDC(&dc, nullptr);
        view->OnDraw(&dc);
    };
    // Nothing plays inside the paint; it starts right after.
    paint();
    // These two checks must come before anything runs the event loop, because the playing starts
    // there.
    QVERIFY(env.sounds().isEmpty());
    QVERIFY(!window.doc->m_bPlayed);
    QTRY_VERIFY(window.doc->m_bPlayed);
    QCOMPARE(plays(env), (QStringList{QStringLiteral("a-u0r0.wav"), QStringLiteral("b-u0r0.wav")}));

    // Later paints of the same record play nothing.
    env.clearSounds();
    paint();
    paint();
    QTest::qWait(50);
    QVERIFY(env.sounds().isEmpty());

    // A record shown again plays again.
    window.doc->ShowCurrentRecord();
    paint();
    QTRY_VERIFY(window.doc->m_bPlayed);
    // Recording A and recording B of the record, once each.
    QCOMPARE(plays(env).size(), 2);

    // Fast stepping plays nothing; a print plays nothing either.
    env.clearSounds();
    // Only the mode is set and no timer is started, so the record changes just where the test
    // calls OnNextRecord.
    window.doc->m_nAutoMode = 2;
    window.doc->OnNextRecord();
    paint();
    QTest::qWait(50);
    QVERIFY(env.sounds().isEmpty());
    // Stepping is switched off again so that the silence below is owed to the printing and not to
    // the fast mode.
    window.doc->m_nAutoMode = 0;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    view->PrintTo(&printer);
    QTest::qWait(50);
    QVERIFY(env.sounds().isEmpty());
    // The record reached by OnNextRecord still counts as not played: neither the fast paint nor
    // the print has used up its turn.
    QVERIFY(!window.doc->m_bPlayed);
}

void TestCourseTextView::repaintsAndTicksWhilePlayingWait() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {3}, true);
    CourseWindow window;
    QVERIFY(window.open());
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    QTRY_VERIFY(window.doc->m_bPlayed);
    window.doc->m_nAutoMode = 20; // timed forward, ticks given by hand
    // Makes record 0 due for playing again. That happens from the event loop, so the observer set
    // below is in place before the first sound.
    window.doc->ShowCurrentRecord();

    // While the first recording "plays", the window repaints and the stepping timer ticks.
    QStringList log;
    bool disturbed = false;
    setSoundObserver(
        [&](const SoundEvent& e) {
            // Each line carries the record index stored at that moment, so a step taken too early
            // would show up as "b-u0r0.wav 1".
            log << QStringLiteral("%1 %2")
                       .arg(e.kind == SoundEvent::Pause ? QStringLiteral("pause") : QFileInfo(e.path).fileName())
                       .arg(recordIndex());
            // The flag is set before the disturbance, because the repaint and processEvents could
            // lead back into this observer and would otherwise nest without end.
            if (!disturbed) {
                disturbed = true;
                QVERIFY(window.view->isPlaying());
                window.view->viewport()->repaint();
                window.view->OnTimer(CCourseTextView::kTimerId);
                window.view->OnTimer(CCourseTextView::kTimerId);
                QCoreApplication::processEvents();
            }
        },
        false);
    // Record 0 plays to its end undisturbed; the two ticks make one step once it has ended, and record 1 then
    // plays after its paint.
    QTRY_COMPARE(recordIndex(), 1);
    QTRY_VERIFY(window.doc->m_bPlayed);
    // Each record gives A, pause, B, pause. Had the repaint restarted the playing, a-u0r0.wav
    // would appear twice; had both ticks counted, record 2 would come after record 0.
    const QStringList expected = {QStringLiteral("a-u0r0.wav 0"), QStringLiteral("pause 0"),
                                  QStringLiteral("b-u0r0.wav 0"), QStringLiteral("pause 0"),
                                  QStringLiteral("a-u0r1.wav 1"), QStringLiteral("pause 1"),
                                  QStringLiteral("b-u0r1.wav 1"), QStringLiteral("pause 1")};
    QCOMPARE(log, expected);
    window.doc->m_nAutoMode = 0;
    // The first observer refers to the local log and disturbed, so it is replaced before they go
    // out of scope.
    setSoundObserver([](const SoundEvent&) {}, false);
}

void TestCourseTextView::zoom_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("scrollSize");
    // At 38 pixels per centimetre the size for 100 % is 80 by 24 centimetres: 80 · 38 = 3040 and
    // 24 · 38 = 912. The other rows scale it by percent / 100, for example 3040 · 50 / 100 = 1520.
    QTest::addRow("50") << res::ID_ZOOM_50 << 50 << QSize(1520, 456);
    QTest::addRow("100") << res::ID_ZOOM_100 << 100 << QSize(3040, 912);
    QTest::addRow("200") << res::ID_ZOOM_200 << 200 << QSize(6080, 1824);
    QTest::addRow("300") << res::ID_ZOOM_300 << 300 << QSize(9120, 2736);
}

void TestCourseTextView::zoom() {
    QFETCH(int, command);
    QFETCH(int, percent);
    QFETCH(QSize, scrollSize);
    TestEnvironment env; // 38 pixels per centimetre
    env.storeDirectories();
    writeCourse(env, {1});
    CourseWindow window(false);
    QVERIFY(window.open());
    QCOMPARE(window.view->m_nZoom, 100);
    QCOMPARE(window.view->m_nBase, 50);

    QVERIFY(window.main.SendCommand(command));
    QCOMPARE(window.view->m_nZoom, percent);
    QCOMPARE(window.view->GetTotalSize(), scrollSize);
    // The four zoom commands behave like radio buttons: the one just sent is checked and the other
    // three are explicitly unchecked.
    for (int id : {res::ID_ZOOM_50, res::ID_ZOOM_100, res::ID_ZOOM_200, res::ID_ZOOM_300})
        QCOMPARE(checkOf(window.view, id), id == command ? 1 : 0);

    // 50 units are one centimetre at 100 %: 38 · percent / 100 pixels.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    window.view->OnPrepareDC(&dc, nullptr);
    // Distances are measured from the mapped origin, so that an offset of the page does not enter
    // the comparison.
    const QPointF origin = dc.LPtoDP(QPointF(0, 0));
    QCOMPARE(dc.LPtoDP(QPointF(50, 0)).x() - origin.x(), 38.0 * percent / 100);
    // Logical y grows upwards and device y downwards, so -50 units must land below the origin. At
    // 50 % that is 19 pixels, at 300 % it is 114.
    QCOMPARE(dc.LPtoDP(QPointF(0, -50)).y() - origin.y(), 38.0 * percent / 100);
}

void TestCourseTextView::toggles_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("stored"); // -1: none
    QTest::addColumn<int>("checkedBefore");
    QTest::addColumn<int>("after");
    for (int command : {res::ID_TOGGLE_SECOND_TEXTS, res::ID_TOGGLE_FIRST_TEXTS}) {
        const char* name = command == res::ID_TOGGLE_SECOND_TEXTS ? "second" : "first";
        // A missing value counts as on, so the first toggle switches the texts off and stores 0.
        QTest::addRow("%s, not stored", name) << command << -1 << 1 << 0;
        QTest::addRow("%s, 1", name) << command << 1 << 1 << 0;
        QTest::addRow("%s, 0", name) << command << 0 << 0 << 1;
        // Check mark and toggle read the value differently: only 1 shows as checked, but any value
        // other than 0 toggles to 0. A stored 5 is therefore unchecked before and after.
        QTest::addRow("%s, 5", name) << command << 5 << 0 << 0;
    }
}

void TestCourseTextView::toggles() {
    QFETCH(int, command);
    QFETCH(int, stored);
    QFETCH(int, checkedBefore);
    QFETCH(int, after);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {1});
    const settings::Key key =
        command == res::ID_TOGGLE_SECOND_TEXTS ? settings::ShowSecondTexts : settings::ShowFirstTexts;
    if (stored >= 0)
        settings::writeInt(key, stored);
    CourseWindow window(false);
    QVERIFY(window.open());
    QCOMPARE(checkOf(window.view, command), checkedBefore);
    QVERIFY(window.main.SendCommand(command));
    // The default of -1 cannot be mistaken for a stored 0, so this also proves that the toggle
    // wrote its result.
    QCOMPARE(settings::readInt(key, -1), after);
    QCOMPARE(checkOf(window.view, command), after == 1 ? 1 : 0);
}

void TestCourseTextView::printsAtThePhysicalSize_data() {
    QTest::addColumn<int>("percent");
    QTest::addRow("100") << 100;
    QTest::addRow("200") << 200;
}

void TestCourseTextView::printsAtThePhysicalSize() {
    QFETCH(int, percent);
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {1});
    CourseWindow window(false);
    QVERIFY(window.open());
    window.view->SetZoom(percent);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    {
        // 50 units are a centimetre of paper (at 100 %), whatever the screen.
        QPainter painter(&printer);
        CDC dc(&painter);
        // Must be set before OnPrepareDC, which prepares the mapping for paper or for the screen.
        dc.SetPrinting(true);
        window.view->OnPrepareDC(&dc, nullptr);
        // At 600 dots per inch a centimetre is 600 / 2.54, about 236.2 dots, and twice that at 200
        // %. One per cent of tolerance is some 2.4 dots, which leaves room for rounding.
        const double centimetre = 600 / 2.54 * percent / 100;
        const double printed = dc.LPtoDP(QPointF(50, 0)).x() - dc.LPtoDP(QPointF(0, 0)).x();
        QVERIFY2(qAbs(printed - centimetre) < centimetre * 0.01, qPrintable(QString::number(printed)));
        QVERIFY(dc.LPtoDP(QPointF(0, -50)).y() > dc.LPtoDP(QPointF(0, 0)).y());
    }
    // The block above has ended its painter by now. A Qt paint device takes one painter at a time,
    // and PrintTo needs the same printer.
    window.view->PrintTo(&printer);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 1000);
}

void TestCourseTextView::printCommandAsksForThePrinter() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {1});
    CourseWindow window(false);
    QVERIFY(window.open());
    QVERIFY(window.main.SendCommand(res::ID_FILE_PRINT));
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("QPrintDialog")});
}

void TestCourseTextView::printPreviewDrawsThePage() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, {1});
    CourseWindow window(false);
    QVERIFY(window.open());
    int pages = 0;
    // The handler stands in for the user once the dialog opens. Rejecting the dialog ends it, so
    // that SendCommand can return.
    env.onNextModal([&](QDialog* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            // Generates the pages at once, so that pageCount counts real ones. If the preview
            // widget is not found, pages stays 0 and the comparison at the end fails.
            preview->updatePreview();
            pages = preview->pageCount();
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(window.main.SendCommand(res::ID_FILE_PRINT_PREVIEW));
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("QPrintPreviewDialog")});
    QCOMPARE(pages, 1);
}

void TestCourseTextView::rendersTheDemoCourse_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addRow("640") << QSize(640, 480);
    QTest::addRow("1024") << QSize(1024, 768);
}

// The first record of the demo course as the view draws it, saved for looking at.
void TestCourseTextView::rendersTheDemoCourse() {
    QFETCH(QSize, screen);
    const QString bin = QStringLiteral(TRAINER_BINARY_DIR "/bin/");
    if (!QFileInfo::exists(bin + QLatin1String(kFirstCatalogueName)))
        QSKIP("the demo course is not built");
    TestEnvironment env;
    env.setScreen(screen.width(), screen.height());
    // These values replace the environment's own directories, so the view reads the built demo
    // course and not a written one.
    settings::writeString(settings::ProgramDirectory, bin);
    settings::writeString(settings::CourseDirectory, bin + QStringLiteral("course"));
    // The view is used on its own, without a CourseWindow, so OnInitialUpdate has to be called by
    // hand before it can draw.
    CCourseTextView view;
    view.OnInitialUpdate();

    QImage image(screen, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        view.OnPrepareDC(&dc, nullptr);
        view.OnDraw(&dc);
    }
    QDir().mkpath(QStringLiteral(TRAINER_BINARY_DIR "/screenshots"));
    QVERIFY(image.save(QStringLiteral(TRAINER_BINARY_DIR "/screenshots/course-page-%1.png").arg(screen.width())));

    // The image above is for people to look at; this second drawing, at the same size, records its
    // operations so that texts and pictures can be checked.
    RecordingPaintDevice device(screen);
    {
        QPainter painter(&device);
        CDC dc(&painter);
        view.OnPrepareDC(&dc, nullptr);
        view.OnDraw(&dc);
    }
    const QList<RecordingPaintDevice::Op> texts = device.texts();
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.first().text, QStringLiteral(" ") + ReadEntryText(0, 0, 1));
    // With an empty entry the comparison above would be satisfied by a lone space, so the text
    // itself must not be empty.
    QVERIFY(!ReadEntryText(0, 0, 1).isEmpty());
    // The demo's first record has recordings: their icons are drawn.
    bool icon = false;
    for (const RecordingPaintDevice::Op& op : device.pictures())
        icon = icon || op.picture == QStringLiteral("703");
    QVERIFY(icon);
}

QTEST_MAIN(TestCourseTextView)
#include "tst_coursetextview.moc"
