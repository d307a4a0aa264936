/*
 * Opens and closes the numbered window kinds of the main window by call, command and shortcut, and
 * exercises the options and information dialogs. Most tests build a TestEnvironment, then a
 * Program that installs the demo course and starts the application. They then set the course and
 * unit, send a command, and compare the active document, its template, the captions and
 * LastWindowKind. That setting is often preset to -1 so that a new value can be told from an old
 * one. CloseExerciseDocument clears the start-up menu where a test needs a known set of windows.
 */
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "course/CourseDoc.h"
#include "course/ListeningListView.h"
#include "course/ListeningView.h"
#include "data/FamilyFiles.h"
#include "data/RecordFiles.h"
#include "app/MainFrame.h"
#include "app/OptionsDialog.h"
#include "app/SplitFrame4.h"
#include "app/WindowKinds.h"
#include "menus/MenuDoc.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "quiz/QuizDoc.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

using namespace platform;

namespace {

// The string holds a %1 placeholder; filling it with nothing gives the caption expected when no
// document name is shown in it.
QString applicationTitle() {
    return loadString(28674).replace(QLatin1String("%1"), QString());
}

// The demo course that the build installs: catalogues and unit files in the program folder of the fixture, the
// recordings read from the build's course folder.
void installDemoCourse(const TestEnvironment& env) {
    const QString bin = QStringLiteral(TRAINER_BINARY_DIR "/bin/");
    for (const char* name : {"course1.cat", "course2.cat"})
        QVERIFY(QFile::copy(bin + QLatin1String(name), env.programDirectory() + QLatin1String(name)));
    QDir().mkpath(env.programDirectory() + QStringLiteral("data"));
    const QDir data(bin + QStringLiteral("data"));
    const QStringList units = data.entryList({QStringLiteral("*.unt")}, QDir::Files);
    // Guards against an empty or wrong data folder, with which the loop below would copy nothing
    // and still pass.
    QVERIFY(units.size() >= 8);
    for (const QString& unit : units)
        QVERIFY(QFile::copy(data.filePath(unit), env.programDirectory() + QStringLiteral("data/") + unit));
    settings::writeString(settings::CourseDirectory, bin + QStringLiteral("course"));
}

// The program as start-up leaves it: the first unit menu open, no dialogs.
struct Program {
    // Held by reference: the environment must be declared before the Program and outlive it.
    TestEnvironment& env;
    // As a member, the application is constructed before the constructor body runs. The
    // directories, course files and settings are therefore in place for InitInstance, but not yet
    // for the constructor of CTrainerApp.
    CTrainerApp app;
    explicit Program(TestEnvironment& e)
        : env(e) {
        env.storeDirectories();
        installDemoCourse(env);
        settings::writeInt(settings::TipsOff, 1);
        app.InitInstance();
        // Start-up points ProgramDirectory at the test program's own folder: back to the fixture's copy.
        settings::writeString(settings::ProgramDirectory, env.programDirectory());
    }
    CMainFrame* main() const { return app.mainFrame(); }
    // Gives null when no child window is open, so callers can test for that state without touching
    // the frame.
    CDocument* activeDocument() const {
        CMDIChildWnd* child = main()->MDIGetActive();
        return child ? child->GetActiveDocument() : nullptr;
    }
    QString childCaption() const {
        CMDIChildWnd* child = main()->MDIGetActive();
        return child ? child->GetWindowText() : QString();
    }
};

// A view that counts its updates.
class CountingView : public CView {
public:
    // The base class is not called, so an update only raises the counter. Tests set it to 0 after
    // opening the document, which leaves out updates made while the window was created.
    void OnUpdate(CView*, long, QObject*) override { ++updates; }
    int updates = 0;
};

// The position shown counts from one: record index 0 of a unit appears as 1, followed by the
// number of records.
QString positionOf(int shown, int count) {
    return loadString(28710).arg(shown).arg(count);
}

} // namespace

class TestWindowKinds : public QObject {
    Q_OBJECT
private slots:
    void windowKindTable_data();
    void windowKindTable();
    void commandOfEveryKind_data();
    void commandOfEveryKind();
    void keyboardShortcutsOpenTheKinds_data();
    void keyboardShortcutsOpenTheKinds();
    void failedOpenStillRecordsTheKind();
    void closingActivatesALaterClassWhichIsClosedToo();
    void closingKeepsAnEarlierClass();
    void kind3TitlesWithTheFirstCoursesUnit();
    void kind4StartsOnTheRightHandPane();
    void reportNames_data();
    void reportNames();
    void cancelledOptionsChangeNothing();
    void acceptedOptionsWriteAndRefresh();
    void optionsChooseTheCourseFolder();
    void optionsRefuseAMissingCourseFolder();
    void programInformation();
};

// Neither template nor view identifies a kind alone: 0 and 7 share template 1540 with different
// views, and 10, 11 and 12 share both. That is why the test also compares the recorded kind.
void TestWindowKinds::windowKindTable_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("viewClass");          // the template's view, first in the document's list
    QTest::addColumn<bool>("byNameAtStartUp");       // otherwise a new document
    QTest::addColumn<bool>("recordedBeforeOpening"); // LastWindowKind holds the kind when the window appears
    using namespace res;
    QTest::addRow("0") << 0 << ID_OPEN_KIND0 << 1540 << "CUnitMenuView" << false << false;
    QTest::addRow("1") << 1 << ID_OPEN_KIND1 << 10010 << "CCourseTextView" << true << false;
    QTest::addRow("2") << 2 << ID_OPEN_KIND2 << 10050 << "CUnitListView" << true << false;
    QTest::addRow("3") << 3 << ID_OPEN_KIND3 << 10030 << "CWaveView" << true << false;
    QTest::addRow("4") << 4 << ID_OPEN_KIND4 << 13007 << "CListeningListView" << false << false;
    QTest::addRow("5") << 5 << ID_OPEN_KIND5 << 13011 << "CQuizSetupView" << false << true;
    QTest::addRow("6") << 6 << ID_OPEN_KIND6 << 13012 << "CQuizSetup6View" << false << true;
    QTest::addRow("7") << 7 << ID_OPEN_KIND7 << 1540 << "CUnitMenu2View" << false << false;
    // Same template and view as kind 1; the visible difference in this table is that kind 8 is
    // recorded before its window opens.
    QTest::addRow("8") << 8 << ID_OPEN_KIND8 << 10010 << "CCourseTextView" << true << true;
    QTest::addRow("9") << 9 << ID_OPEN_KIND9 << 12002 << "CUnitTestSetupView" << false << true;
    QTest::addRow("10") << 10 << ID_OPEN_KIND10 << 10060 << "CReportTextView" << false << true;
    QTest::addRow("11") << 11 << ID_OPEN_KIND11 << 10060 << "CReportTextView" << false << true;
    QTest::addRow("12") << 12 << ID_OPEN_KIND12 << 10060 << "CReportTextView" << false << true;
}

// Each kind opens through the template and view it was registered with, at start-up and by its command, and its
// command records it in LastWindowKind before or after its window appears.
void TestWindowKinds::windowKindTable() {
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(int, templateId);
    QFETCH(QString, viewClass);
    QFETCH(bool, byNameAtStartUp);
    QFETCH(bool, recordedBeforeOpening);
    TestEnvironment env;
    Program program(env);
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    settings::writeInt(settings::UnitIndex1, 1);
    CMainFrame* main = program.main();
    QCOMPARE(windowKindOfCommand(command), windowKind(kind));

    // The name comes from the Qt meta object, so a view class needs Q_OBJECT to report its own
    // name and not that of its base. An empty result means no active document or no view.
    auto firstViewClass = [&program] {
        CDocument* doc = program.activeDocument();
        return doc && !doc->views().isEmpty() ? QString::fromLatin1(doc->views().first()->metaObject()->className())
                                              : QString();
    };
    // As start-up reopens it.
    main->CloseExerciseDocument();
    CDocument* doc = program.app.openKind(kind);
    QVERIFY(doc);
    QCOMPARE(doc->GetDocTemplate()->GetResourceId(), templateId);
    QCOMPARE(doc->GetPathName(), byNameAtStartUp ? QString::fromLatin1(kCourseDocumentName) : QString());
    QCOMPARE(firstViewClass(), viewClass);

    // By its command.
    main->CloseExerciseDocument();
    // Set again because opening a unit menu makes its own course active; kind 7, for one, may have
    // changed it just above.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    settings::writeInt(settings::LastWindowKind, -1);
    // Two markers are needed: -2 means no window has been activated yet, while -1 means one was
    // activated before the command recorded its kind. Kind 5 must give 5 here and kind 1 must give
    // -1.
    int recordedWhenShown = -2;
    // Connected only after the old window is closed, so its closing is not taken for the new
    // window. Only the first activation counts, because a later one could come after the recording
    // and hide the order.
    const QMetaObject::Connection shown = connect(main->mdiArea(), &QMdiArea::subWindowActivated, this, [&] {
        if (recordedWhenShown == -2)
            recordedWhenShown = settings::readInt(settings::LastWindowKind, -1);
    });
    QVERIFY(main->SendCommand(command));
    // The lambda refers to local variables that are destroyed before the program's windows, so it
    // must not receive activations during their teardown.
    disconnect(shown);
    QCOMPARE(program.activeDocument()->GetDocTemplate()->GetResourceId(), templateId);
    QCOMPARE(firstViewClass(), viewClass);
    QCOMPARE(recordedWhenShown, recordedBeforeOpening ? kind : -1);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), kind);
}

// The rows start from different kinds, because the command must first close whatever exercise
// window is open. Report names are given without a folder; the test puts the user directory in
// front of them.
void TestWindowKinds::commandOfEveryKind_data() {
    QTest::addColumn<int>("startKind");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");        // the document's path name; null: a new document
    QTest::addColumn<QString>("mainCaption"); // null: not checked
    QTest::addColumn<QString>("childCaption");

    // Rows are built before the test installs the course, so the catalogue cannot be asked here.
    // These marker texts stand in until the test can look up the real values.
    const QString unit0 = QStringLiteral("unit title 0"); // replaced by the catalogue's title in the test
    const QString position = QStringLiteral("position");  // replaced by the position text of the current record
    QTest::addRow("0 from a quiz") << 5 << res::ID_OPEN_KIND0 << 0 << QString() << applicationTitle() << QString();
    // The last three values are document name, main caption and child caption. Opened by command,
    // the course window's document is named with the application title, whereas kinds 2 and 3 use
    // "Course".
    QTest::addRow("1 from the first menu") << 0 << res::ID_OPEN_KIND1 << 1 << applicationTitle() << unit0 << position;
    QTest::addRow("2 from the course window") << 1 << res::ID_OPEN_KIND2 << 2 << QString("Course") << unit0 << position;
    QTest::addRow("3 from the unit list")
        << 2 << res::ID_OPEN_KIND3 << 3 << QString("Course") << titleOfString(1430) << unit0;
    QTest::addRow("4 from practice") << 3 << res::ID_OPEN_KIND4 << 4 << QString() << QString() << QString();
    QTest::addRow("5 from listening") << 4 << res::ID_OPEN_KIND5 << 5 << QString() << QString() << QString();
    QTest::addRow("6 from a quiz") << 5 << res::ID_OPEN_KIND6 << 6 << QString() << QString() << QString();
    QTest::addRow("7 from a quiz") << 6 << res::ID_OPEN_KIND7 << 7 << QString() << applicationTitle() << QString();
    QTest::addRow("9 from the second menu") << 7 << res::ID_OPEN_KIND9 << 9 << QString() << QString() << QString();
    QTest::addRow("10 from the unit test")
        << 9 << res::ID_OPEN_KIND10 << 10 << QString("unittest1.txt") << applicationTitle() << QString();
    QTest::addRow("11 from a report") << 10 << res::ID_OPEN_KIND11 << 11 << QString("picquiz1.txt")
                                      << applicationTitle() << QString();
    QTest::addRow("12 from a report") << 11 << res::ID_OPEN_KIND12 << 12 << QString("wordquiz1.txt")
                                      << applicationTitle() << QString();
    QTest::addRow("0 from a report") << 12 << res::ID_OPEN_KIND0 << 0 << QString() << applicationTitle() << QString();
}

void TestWindowKinds::commandOfEveryKind() {
    QFETCH(int, startKind);
    QFETCH(int, command);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, mainCaption);
    QFETCH(QString, childCaption);
    TestEnvironment env;
    Program program(env);
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    settings::writeInt(settings::UnitIndex1, 1);
    settings::writeInt(settings::RecordIndex1, 0);

    CMainFrame* main = program.main();
    main->CloseExerciseDocument();
    QVERIFY(main->childFrames().isEmpty());
    // QPointer becomes null when the document is deleted, which lets the test prove below that the
    // command really destroyed the previous one.
    QPointer<CDocument> before = program.app.openKind(startKind);
    QVERIFY(before);
    // The unit menus make their course active when they open.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    settings::writeInt(settings::LastWindowKind, -1);

    QVERIFY(main->SendCommand(command));

    QVERIFY2(!before, "the previous exercise window is closed");
    QCOMPARE(main->childFrames().size(), 1);
    QVERIFY(main->MDIGetActive()->isMaximized());
    CDocument* doc = program.activeDocument();
    QVERIFY(doc);
    // Template objects are compared here, not just their ids, so the document must come from the
    // very template the application holds for this kind.
    QCOMPARE(doc->GetDocTemplate(), program.app.templateOfKind(kind));
    if (name.endsWith(QLatin1String(".txt")))
        name = env.userDirectory() + name;
    QCOMPARE(doc->GetPathName(), name.isNull() ? QString() : name);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), kind);

    const QString title = GetUnitTitle(1);
    // RecordIndex1 was set to 0, hence position 1 of the records in unit 1.
    const QString position = positionOf(1, GetRecordCount(1));
    auto expected = [&](const QString& caption) {
        return caption == QLatin1String("unit title 0") ? title
               : caption == QLatin1String("position")   ? position
                                                        : caption;
    };
    if (!mainCaption.isNull())
        QCOMPARE(main->GetWindowText(), expected(mainCaption));
    if (!childCaption.isNull())
        QCOMPARE(program.childCaption(), expected(childCaption));
}

// Digits follow the order of the commands, not the kind numbers: Ctrl+2 opens kind 7 and Ctrl+3
// kind 1. With Shift added, 7, 8 and 9 open the scores belonging to the same digit's quiz or test.
void TestWindowKinds::keyboardShortcutsOpenTheKinds_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");
    QTest::addRow("Ctrl+1 first menu") << QKeySequence(Qt::CTRL | Qt::Key_1) << res::ID_OPEN_KIND0 << 0;
    QTest::addRow("Ctrl+2 second menu") << QKeySequence(Qt::CTRL | Qt::Key_2) << res::ID_OPEN_KIND7 << 7;
    QTest::addRow("Ctrl+3 course") << QKeySequence(Qt::CTRL | Qt::Key_3) << res::ID_OPEN_KIND1 << 1;
    QTest::addRow("Ctrl+4 unit list") << QKeySequence(Qt::CTRL | Qt::Key_4) << res::ID_OPEN_KIND2 << 2;
    QTest::addRow("Ctrl+5 practice") << QKeySequence(Qt::CTRL | Qt::Key_5) << res::ID_OPEN_KIND3 << 3;
    QTest::addRow("Ctrl+6 listening") << QKeySequence(Qt::CTRL | Qt::Key_6) << res::ID_OPEN_KIND4 << 4;
    QTest::addRow("Ctrl+7 picture quiz") << QKeySequence(Qt::CTRL | Qt::Key_7) << res::ID_OPEN_KIND5 << 5;
    QTest::addRow("Ctrl+8 word quiz") << QKeySequence(Qt::CTRL | Qt::Key_8) << res::ID_OPEN_KIND6 << 6;
    QTest::addRow("Ctrl+9 unit test") << QKeySequence(Qt::CTRL | Qt::Key_9) << res::ID_OPEN_KIND9 << 9;
    QTest::addRow("Ctrl+Shift+7 picture quiz scores")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_7) << res::ID_OPEN_KIND11 << 11;
    QTest::addRow("Ctrl+Shift+8 word quiz scores")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_8) << res::ID_OPEN_KIND12 << 12;
    QTest::addRow("Ctrl+Shift+9 unit test scores")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9) << res::ID_OPEN_KIND10 << 10;
}

void TestWindowKinds::keyboardShortcutsOpenTheKinds() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, command);
    QFETCH(int, kind);
    TestEnvironment env;
    Program program(env);
    CMainFrame* main = program.main();
    QAction* action = main->commandAction(command);
    QCOMPARE(action->shortcut(), keys);
    QVERIFY(!action->icon().isNull());
    // The tool bar must hold this same action object, so that button and shortcut share one
    // command.
    QVERIFY(main->toolBar()->actions().contains(action));
    settings::writeInt(settings::LastWindowKind, -1);
    main->activateWindow();
    // Shortcuts are delivered only to an active window; without this wait the key press could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keySequence(main, keys);
    // Retries while events are processed, as the command may run only after the key press has been
    // handled.
    QTRY_COMPARE(settings::readInt(settings::LastWindowKind, -1), kind);
    QCOMPARE(main->childFrames().size(), 1);
}

void TestWindowKinds::failedOpenStillRecordsTheKind() {
    TestEnvironment env;
    Program program(env);
    // A unit beyond the catalogue has no unit file: the course document refuses to open.
    settings::writeInt(settings::UnitIndex1, 40);
    // The command counts as handled although nothing opens. The start-up menu is already closed by
    // then, so no child window remains, and kind 1 is still recorded without a message.
    QVERIFY(program.main()->SendCommand(res::ID_OPEN_KIND1));
    QVERIFY(program.main()->childFrames().isEmpty());
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 1);
    QVERIFY(env.messages().isEmpty());
}

// CloseExerciseDocument asks for one window class after another and looks at the active window
// anew each time. One call can therefore close several windows, depending on their order.
void TestWindowKinds::closingActivatesALaterClassWhichIsClosedToo() {
    TestEnvironment env;
    Program program(env);
    CMainFrame* main = program.main();
    main->CloseExerciseDocument();
    // A quiz window behind a unit menu: closing the menu makes the quiz active, and the quiz class comes later.
    QPointer<CDocument> quiz = program.app.openKind(5);
    // Opened last, the menu lies in front and is the first to be closed.
    QPointer<CDocument> menu = program.app.openKind(0);
    QVERIFY(quiz && menu);
    QCOMPARE(program.activeDocument(), menu.data());
    main->CloseExerciseDocument();
    QVERIFY(!menu);
    QVERIFY(!quiz);
    QVERIFY(main->childFrames().isEmpty());
}

void TestWindowKinds::closingKeepsAnEarlierClass() {
    TestEnvironment env;
    Program program(env);
    CMainFrame* main = program.main();
    main->CloseExerciseDocument();
    // A unit menu behind a quiz window: the menu class was asked before the quiz closed, so the menu stays.
    QPointer<CDocument> menu = program.app.openKind(0);
    QPointer<CDocument> quiz = program.app.openKind(5);
    QCOMPARE(program.activeDocument(), quiz.data());
    // The menu becomes active only when the quiz is gone, and by then its class has had its turn.
    // Changing the order in which classes are asked would break this test or the one before it.
    main->CloseExerciseDocument();
    QVERIFY(!quiz);
    QVERIFY(menu);
    QCOMPARE(main->childFrames().size(), 1);
}

void TestWindowKinds::kind3TitlesWithTheFirstCoursesUnit() {
    TestEnvironment env;
    Program program(env);
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    // The two unit indexes differ on purpose. With the second course active, index 2 must still be
    // used and not the 0 stored for that course.
    settings::writeInt(settings::UnitIndex1, 2);
    settings::writeInt(settings::UnitIndex2, 0);
    QVERIFY(program.main()->SendCommand(res::ID_OPEN_KIND3));
    QCOMPARE(program.main()->GetWindowText(), titleOfString(1430));
    // Unit 2 (the first course's index), looked up in the catalogue of the active course.
    QVERIFY(!GetUnitTitle(2).isEmpty());
    QCOMPARE(program.childCaption(), GetUnitTitle(2));
    // Without this check the test would prove nothing if units 0 and 2 had the same title.
    QVERIFY(program.childCaption() != GetUnitTitle(0));
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 3);
}

void TestWindowKinds::kind4StartsOnTheRightHandPane() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.main()->SendCommand(res::ID_OPEN_KIND4));
    auto* frame = dynamic_cast<CSplitFrame4*>(program.main()->MDIGetActive());
    QVERIFY(frame);
    // The first view of the listening class in the document's list is the right-hand pane, not the list.
    QVERIFY(dynamic_cast<CListeningListView*>(frame->m_wndSplitter.GetPane(0, 0)));
    // Searches the active document's views by class, so the result must be the pane at column 1
    // even though the list view comes first.
    CListeningView* view = program.main()->firstViewOfActive<CListeningView>();
    QVERIFY(view);
    // The cast gives both sides the type CView*, which QCOMPARE needs in order to compare them.
    QCOMPARE(static_cast<CView*>(view), frame->m_wndSplitter.GetPane(0, 1));
    QCOMPARE(frame->GetActiveView(), static_cast<CView*>(view));
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 4);
    // Its start plays the sentence once the command has returned.
    QVERIFY(env.sounds().isEmpty());
    QTRY_VERIFY(!env.sounds().isEmpty());
    QCOMPARE(env.sounds().first().kind, SoundEvent::Play);
}

// The stem depends on the command and the digit on the active course: 1 for the first, 2 for the
// second.
void TestWindowKinds::reportNames_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("10, first course") << res::ID_OPEN_KIND10 << false << "unittest1.txt";
    QTest::addRow("10, second course") << res::ID_OPEN_KIND10 << true << "unittest2.txt";
    QTest::addRow("11, first course") << res::ID_OPEN_KIND11 << false << "picquiz1.txt";
    QTest::addRow("11, second course") << res::ID_OPEN_KIND11 << true << "picquiz2.txt";
    QTest::addRow("12, first course") << res::ID_OPEN_KIND12 << false << "wordquiz1.txt";
    QTest::addRow("12, second course") << res::ID_OPEN_KIND12 << true << "wordquiz2.txt";
}

void TestWindowKinds::reportNames() {
    QFETCH(int, command);
    QFETCH(bool, secondCourse);
    QFETCH(QString, fileName);
    TestEnvironment env;
    Program program(env);
    settings::writeString(settings::ActiveCourse,
                          QLatin1String(secondCourse ? settings::kSecondCourseKey : settings::kFirstCourseKey));
    // Joined without a separator of its own: the stored folder ends with one.
    const QString folder = env.root() + QStringLiteral("/reports/");
    // Creates only the folder. The test writes no report file, yet the document must open under
    // the expected name.
    QDir().mkpath(folder);
    // Replaces the folder stored at start-up, which shows that the path is built from the setting
    // at the time of the command.
    settings::writeString(settings::UserDirectory, folder);
    QVERIFY(program.main()->SendCommand(command));
    QCOMPARE(program.activeDocument()->GetPathName(), folder + fileName);
    QCOMPARE(program.activeDocument()->GetDocTemplate()->GetResourceId(), res::IDR_REPORT);
    QCOMPARE(program.main()->GetWindowText(), applicationTitle());
}

void TestWindowKinds::cancelledOptionsChangeNothing() {
    TestEnvironment env;
    Program program(env);
    // A template local to the test, giving a window whose refreshes can be counted. Its documents
    // must be closed before it goes out of scope, hence CloseAllDocuments at the end.
    CDocTemplate counting(res::IDR_UNIT_MENU, runtimeClass<CMenuDoc>(), runtimeClass<CMDIChildWnd>(),
                          runtimeClass<CountingView>());
    program.main()->CloseExerciseDocument();
    CDocument* doc = counting.OpenNewDocument();
    auto* view = dynamic_cast<CountingView*>(doc->views().first());
    view->updates = 0;
    // Read only after the counting window is open, so that settings written while opening it do
    // not look like changes made by the dialog.
    const QByteArray before = [&] {
        QFile f(env.profilePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The handler takes the place of the user in the next modal dialog, and its return value is
    // the dialog's result. Both choices are changed before rejecting, so a dialog that saved them
    // anyway would be noticed.
    env.onNextModal([](QDialog* d) {
        auto* options = qobject_cast<COptionsDialog*>(d);
        options->setResumeChoice(2);
        options->setUnitEndChoice(0);
        options->reject();
        return int(QDialog::Rejected);
    });
    QVERIFY(program.main()->SendCommand(res::ID_OPTIONS));
    QCOMPARE(env.modalDialogs().last(), QStringLiteral("optionsDialog"));
    // The entries must not even exist: writing default values on Cancel would count as a change
    // too.
    QVERIFY(!profile().contains(settings::ResumeOption.section, settings::ResumeOption.entry));
    QVERIFY(!profile().contains(settings::UnitEndAction.section, settings::UnitEndAction.entry));
    QFile after(env.profilePath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QCOMPARE(view->updates, 0);
    counting.CloseAllDocuments();
}

void TestWindowKinds::acceptedOptionsWriteAndRefresh() {
    TestEnvironment env;
    Program program(env);
    CDocTemplate counting(res::IDR_UNIT_MENU, runtimeClass<CMenuDoc>(), runtimeClass<CMDIChildWnd>(),
                          runtimeClass<CountingView>());
    program.main()->CloseExerciseDocument();
    CDocument* doc = counting.OpenNewDocument();
    auto* view = dynamic_cast<CountingView*>(doc->views().first());
    view->updates = 0;
    const QString folder = env.root() + QStringLiteral("/other course");
    // The folder has to exist, because the dialog refuses to accept a course folder that is not
    // there.
    QDir().mkpath(folder);
    env.onNextModal([folder](QDialog* d) {
        auto* options = qobject_cast<COptionsDialog*>(d);
        // The dialog shows the stored choices.
        if (options->resumeChoice() != 0 || options->unitEndChoice() != 1)
            return int(QDialog::Rejected);
        options->setResumeChoice(2);
        options->setUnitEndChoice(0);
        // Passed with a closing slash but expected in the settings without one.
        options->setCourseDirectory(folder + QStringLiteral("/"));
        options->accept();
        // Returning the dialog's own result means a refused accept is reported as a rejection, and
        // the settings compared below then stay unwritten.
        return options->result();
    });
    QVERIFY(program.main()->SendCommand(res::ID_OPTIONS));
    QCOMPARE(settings::readInt(settings::ResumeOption, -1), 2);
    QCOMPARE(settings::readInt(settings::UnitEndAction, -1), 0);
    QCOMPARE(settings::readString(settings::CourseDirectory), folder);
    // Three settings change, but the open view is refreshed only once for the whole dialog.
    QCOMPARE(view->updates, 1);
    counting.CloseAllDocuments();
}

void TestWindowKinds::optionsChooseTheCourseFolder() {
    TestEnvironment env;
    env.storeDirectories();
    const QString folder = env.root() + QStringLiteral("/chosen course");
    QDir().mkpath(folder);
    QString initial;
    // Answers the folder selection in place of a real dialog and notes the folder it was to start
    // in. It refers to local variables, so it is removed again right after the click.
    setDirectoryHandler([&](const QString&, const QString& start) {
        initial = start;
        return folder + QStringLiteral("/");
    });
    COptionsDialog dialog;
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("browseButton")), Qt::LeftButton);
    setDirectoryHandler({});
    QCOMPARE(initial, env.courseDirectory());
    // The slash at the end of the chosen path is dropped as soon as the dialog takes it over.
    QCOMPARE(dialog.courseDirectory(), folder);
    // Nothing is written before OK.
    QCOMPARE(settings::readString(settings::CourseDirectory), env.courseDirectory());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting only checks the input and closes the dialog; writing the settings is a separate
    // step for the caller.
    dialog.save();
    QCOMPARE(settings::readString(settings::CourseDirectory), folder);
}

void TestWindowKinds::optionsRefuseAMissingCourseFolder() {
    TestEnvironment env;
    env.storeDirectories();
    COptionsDialog dialog;
    dialog.setCourseDirectory(env.root() + QStringLiteral("/no such folder"));
    // The dialog has to be visible first, otherwise the later check that it stayed open would say
    // nothing.
    dialog.show();
    dialog.accept();
    QCOMPARE(env.messages().size(), 1);
    QVERIFY(env.messages().first().contains(QStringLiteral("no such folder")));
    QVERIFY(dialog.isVisible());
    // A QDialog starts with the result Rejected, so this shows that the refused accept did not
    // change it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.reject();
}

void TestWindowKinds::programInformation() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.main()->SendCommand(res::ID_PROGRAM_INFO));
    // Comparing the whole list also proves that start-up itself showed no message box.
    QCOMPARE(env.messages(), QStringList() << loadString(12009));
    QCOMPARE(env.captions(), QStringList() << applicationTitle());
    QCOMPARE(env.messageTypes(), QList<unsigned>() << unsigned(MB_OK));
}

// The macro supplies the main function with the application object the widgets need. The moc
// include follows because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestWindowKinds)
#include "tst_windowkinds.moc"
