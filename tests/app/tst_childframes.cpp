/*
 * Starts the program on an installed demo course, opens its window kinds by number and checks the
 * frame each one yields: class, panes, tool bar, zoom and floating media panel. Most tests build a
 * TestEnvironment, then a CTrainerApp, then call start(), and go on through openKind(), which
 * replaces the open window and hands back the new child frame. Settings and screen size belong to
 * the environment, so a test that needs another screen sets it before start(). The last test
 * leaves the program out and drives a document template directly, to see what remains when a frame
 * cannot be built.
 */
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "data/CourseBuilder.h"
#include "data/CourseSource.h"
#include "app/CourseFrame1.h"
#include "app/CourseFrame2.h"
#include "app/MainFrame.h"
#include "widgets/MediaPanel.h"
#include "app/PlaceholderView.h"
#include "app/PracticeFrame.h"
#include "app/ReportFrame.h"
#include "app/SplitFrame5.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "practice/ComparePane.h"
#include "practice/WaveView.h"

#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QToolBar>

using namespace platform;

namespace {

// Start-up with the tip off.
void prepare(TestEnvironment& env) {
    // Has to run before InitInstance, which start() calls next: the settings written here are
    // meant to be in place during start-up.
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
}

// The course files of the demo course in the test's program folder, as start-up's ProgramDirectory: the course
// windows open only on a unit whose file exists.
bool installCourse(const TestEnvironment& env) {
    // Loading, building and installing are chained with ||, so the first step that fails ends the
    // work and gives false. The error texts are dropped; a test sees just the false result of
    // start().
    CourseSource source;
    QList<SourceError> errors;
    QList<CourseFile> files;
    QString error;
    if (!loadCourseSource(QStringLiteral(TRAINER_SOURCE_DIR "/demo/course"), &source, &errors) ||
        !makeCourseFiles(source, &files, &error) || !installCourseFiles(files, env.programDirectory(), &error))
        return false;
    // Written after the files are installed, so a failed installation leaves the setting as it
    // was.
    settings::writeString(settings::ProgramDirectory, env.programDirectory());
    return true;
}

// Start-up of the program with the course installed.
bool start(TestEnvironment& env, CTrainerApp& app) {
    prepare(env);
    // The course is installed after InitInstance has succeeded, so windows that need a unit file
    // can be opened from here on, not during start-up.
    return app.InitInstance() && installCourse(env);
}

// Closes the open window first, so a test can go through several kinds and still have one child
// frame. A frame pointer from an earlier call must not be used after the next one. Gives null if
// the program refuses the kind.
CMDIChildWnd* openKind(CTrainerApp& app, int kind) {
    app.mainFrame()->CloseExerciseDocument();
    if (!app.openKind(kind))
        return nullptr;
    // Lets queued events run before the frame is handed back, so that callers read sizes and the
    // active window after pending work.
    QCoreApplication::processEvents();
    return app.mainFrame()->MDIGetActive();
}

// Looks below inner() and matches the control id, so a tool bar with another id is passed over.
// Null means that the frame has no such bar, which everyKindHasItsFrame counts as a result and not
// as an error.
QToolBar* frameToolBar(CMDIChildWnd* frame) {
    for (QToolBar* bar : frame->inner()->findChildren<QToolBar*>()) {
        if (controlId(bar) == AFX_IDW_TOOLBAR)
            return bar;
    }
    return nullptr;
}

// A static list gives the table choice in everyKindHasItsFrame a third operand of the same type,
// so the reference binds to a lasting object and no list is copied.
const QList<int>& noTable() {
    static const QList<int> none;
    return none;
}

} // namespace

// Each slot builds its own environment and program, so no test depends on windows or settings left
// by another. A slot ending in _data supplies the rows for the slot of the same name.
class TestChildFrames : public QObject {
    Q_OBJECT
private slots:
    void everyKindHasItsFrame_data();
    void everyKindHasItsFrame();
    void panelOnAn800PixelScreen();
    void practiceFrameHasNoMinimizeOrMaximizeBox();
    void practiceZoomReachesTheWaveView();
    void menuFrameCaptionsTheMainWindow();
    void toolBarTables_data();
    void toolBarTables();
    void toolBarButtonsAreTheMainFramesCommands();
    void activeMediaPanelFollowsTheActiveFrame();
    void closingTheWindowTakesThePanel();
    void aFrameThatCannotBeBuiltOpensNoWindow_data();
    void aFrameThatCannotBeBuiltOpensNoWindow();
};

void TestChildFrames::everyKindHasItsFrame_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("frameClass");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("leftWidth"); // 0: a single view
    QTest::addColumn<int>("toolBar");   // the button table, 0 for none
    // The fixture's screen: 640 × 480 with 17-pixel scroll bars.
    QTest::addRow("0") << 0 << "CMenuFrame" << false << 0 << 0;
    QTest::addRow("1") << 1 << "CCourseFrame1" << true << 0 << 1;
    QTest::addRow("2") << 2 << "CCourseFrame2" << true << 0 << 2;
    // The left width is a fifth of the screen width less the scroll bar: (640 − 17) / 5 = 623 / 5,
    // cut to 124. The limit by screen height, 480, is not reached.
    QTest::addRow("3") << 3 << "CPracticeFrame" << false << 124 << 0;
    QTest::addRow("4") << 4 << "CSplitFrame4" << true << 180 << 0;
    QTest::addRow("5") << 5 << "CSplitFrame5" << true << 180 << 0;
    QTest::addRow("6") << 6 << "CSplitFrame6" << true << 180 << 0;
    QTest::addRow("7") << 7 << "CMenuFrame" << false << 0 << 0;
    QTest::addRow("8") << 8 << "CCourseFrame1" << true << 0 << 1;
    QTest::addRow("9") << 9 << "CSplitFrame9" << true << 180 << 0;
    // Half of the same 623 pixels, cut to 311, for the three report kinds.
    QTest::addRow("10") << 10 << "CReportFrame" << false << 311 << 0;
    QTest::addRow("11") << 11 << "CReportFrame" << false << 311 << 0;
    QTest::addRow("12") << 12 << "CReportFrame" << false << 311 << 0;
}

// Runs once per row. The row's zero or false values are checked too: a frame that should have no
// splitter, panel or tool bar fails if it has one.
void TestChildFrames::everyKindHasItsFrame() {
    QFETCH(int, kind);
    QFETCH(QString, frameClass);
    QFETCH(bool, panel);
    QFETCH(int, leftWidth);
    QFETCH(int, toolBar);
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    CMDIChildWnd* frame = openKind(app, kind);
    QVERIFY(frame);
    QCOMPARE(QString::fromLatin1(frame->metaObject()->className()), frameClass);
    // The window that was open before has been closed by openKind, so the new frame must be the
    // only one.
    QCOMPARE(app.mainFrame()->childFrames().size(), 1);
    QVERIFY(frame->isMaximized());
    // Maximized whatever show command the frame is activated with.
    frame->ActivateFrame(SW_SHOWNORMAL);
    QVERIFY(frame->isMaximized());

    auto* splitter = frame->findChild<CSplitterWnd*>();
    if (leftWidth == 0) {
        QVERIFY(!splitter);
        QVERIFY(frame->GetActiveView());
    } else {
        QVERIFY(splitter);
        QCOMPARE(controlId(splitter), AFX_IDW_PANE_FIRST);
        // The practice window has its comparison pane between the two views.
        QCOMPARE(splitter->count(), kind == 3 ? 3 : 2);
        // The comparison pane is widget 1 of the splitter, yet GetPane(0, 1) below still means the
        // right view. Pane columns count views, not splitter widgets, so the two indexes must not
        // be mixed.
        if (kind == 3)
            QVERIFY(qobject_cast<ComparePane*>(splitter->widget(1)));
        QCOMPARE(splitter->sizes().value(0), leftWidth);
        // The right pane is the active view; both panes show the one document.
        QCOMPARE(frame->GetActiveView(), splitter->GetPane(0, 1));
        QCOMPARE(splitter->GetPane(0, 0)->GetDocument(), splitter->GetPane(0, 1)->GetDocument());
        // Two views even in the practice window: the comparison pane is not a view of the
        // document.
        QCOMPARE(splitter->GetPane(0, 0)->GetDocument()->views().size(), 2);
        if (kind == 3)
            QVERIFY(qobject_cast<CWaveView*>(splitter->GetPane(0, 0)));
    }

    // A cast across to the interface, null for frames that do not implement it. The comparison
    // below ends the test on a mismatch, so the pointer is not null where the panel block uses it.
    auto* owner = dynamic_cast<IMediaPanelOwner*>(frame);
    QCOMPARE(owner != nullptr, panel);
    QCOMPARE(activeMediaPanel() != nullptr, panel);
    if (panel) {
        CMediaPanel* p = owner->mediaPanel();
        QCOMPARE(activeMediaPanel(), p);
        QVERIFY(p->isWindow());
        QVERIFY(p->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(p->parentWidget(), frame);
        QCOMPARE(p->m_pOwner, frame);
        // At x = 640 − 17 − 325 the panel would reach past the screen's right edge: it is moved inside.
        QCOMPARE(p->pos(), clampToArea(QPoint(640 - 17 - 325, 100), p->frameSize(), QRect(0, 0, 640, 480)));
        // The wished x is 298, and 298 + 345 = 643 is past 640 even without a window border. This
        // makes sure that the panel really was moved and the comparison above did not pass on an
        // unmoved position.
        QVERIFY(p->pos().x() < 640 - 17 - 325);
        QVERIFY(p->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(p->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(p->size(), QSize(345, 320));
        QVERIFY(p->isHidden());
        QVERIFY(!p->clipPlayer());
        QVERIFY(!p->windowIcon().isNull());
    }

    QToolBar* bar = frameToolBar(frame);
    QCOMPARE(bar != nullptr, toolBar != 0);
    if (bar) {
        const QList<int>& table = toolBar == 1   ? CCourseFrame1::toolBarTable()
                                  : toolBar == 2 ? CCourseFrame2::toolBarTable()
                                                 : noTable();
        // Separators count as actions, so the bar has one action for each table slot, zeros
        // included.
        QCOMPARE(bar->actions().size(), table.size());
        QVERIFY(bar->isVisibleTo(frame));
        QCOMPARE(frame->inner()->toolBarArea(bar), Qt::TopToolBarArea);
    }
}

void TestChildFrames::panelOnAn800PixelScreen() {
    TestEnvironment env;
    env.setScreen(800, 600, 16);
    CTrainerApp app;
    QVERIFY(start(env, app));
    // The kinds with a panel, less kind 8, which uses the same frame class as kind 1.
    for (int kind : {1, 2, 4, 5, 6, 9}) {
        CMDIChildWnd* frame = openKind(app, kind);
        QVERIFY(frame);
        CMediaPanel* panel = activeMediaPanel();
        QVERIFY(panel);
        // The frames ask for x = 459; at 459 the panel would reach past the right edge, so it is moved inside.
        QCOMPARE(mediaPanelPosition(), QPoint(459, 100));
        // 800 − 16 − 325 = 459, and a panel 345 wide would end at 804. The expected x uses the
        // frame width, so a window border is allowed for; y stays at 100.
        QCOMPARE(panel->pos(), QPoint(800 - panel->frameSize().width(), 100));
    }
    // Half of 800 − 16, and a fifth of it.
    QCOMPARE(CReportFrame::leftPaneWidth(), 392);
    // 784 / 5 = 156.8, cut to 156.
    QCOMPARE(CPracticeFrame::leftPaneWidth(), 156);
    // The practice pane is never wider than the screen is high.
    env.setScreen(3000, 400, 16);
    // A fifth of 3000 − 16 would be 596, so the height of 400 decides. The function reads the
    // screen at each call, and no new frame is needed for the change to count.
    QCOMPARE(CPracticeFrame::leftPaneWidth(), 400);
}

void TestChildFrames::practiceFrameHasNoMinimizeOrMaximizeBox() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    CMDIChildWnd* practice = openKind(app, 3);
    QVERIFY(practice);
    QVERIFY(!practice->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!practice->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(practice->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(practice->isMaximized());
    // The course frame is the counterexample: it keeps both boxes, so their absence above belongs
    // to the practice frame and not to child frames in general.
    CMDIChildWnd* course = openKind(app, 1);
    QVERIFY(course);
    QVERIFY(course->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(course->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void TestChildFrames::practiceZoomReachesTheWaveView() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    CMDIChildWnd* practice = openKind(app, 3);
    QVERIFY(practice);
    // The practice form is the active view; the View menu's zoom reaches the waveform view all the same.
    auto* wave = practice->findChild<CWaveView*>();
    QVERIFY(wave);
    // Without this the test would prove nothing, since a command reaches the active view anyway.
    QVERIFY(practice->GetActiveView() != wave);
    // Brings the actions' enabled state up to date for the new window. A disabled QAction ignores
    // trigger(), so a stale state would stop the zoom command.
    app.mainFrame()->UpdateCommandUI();
    QVERIFY(app.mainFrame()->commandAction(res::ID_ZOOM_200)->isEnabled());
    app.mainFrame()->commandAction(res::ID_ZOOM_200)->trigger();
    QTRY_COMPARE(wave->m_nZoom, 200);
}

void TestChildFrames::menuFrameCaptionsTheMainWindow() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    CMDIChildWnd* frame = openKind(app, 7);
    QVERIFY(frame);
    // A wrong caption is set first, so the title found below must come from ActivateFrame and not
    // from the opening of the window.
    app.mainFrame()->SetWindowText(QStringLiteral("something else"));
    frame->ActivateFrame(SW_SHOWNORMAL);
    // The expected title is the resource string with its %1 placeholder left empty.
    QCOMPARE(app.mainFrame()->GetWindowText(),
             loadString(res::IDS_APPLICATION_TITLE).replace(QLatin1String("%1"), QString()));
    QVERIFY(frame->isMaximized());
}

void TestChildFrames::toolBarTables_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<int>>("commands");
    using namespace res;
    QTest::addRow("table 1") << 1 << QList<int>{ID_PREV_UNIT,          ID_PREV_RECORD, ID_NEXT_RECORD,
                                                ID_NEXT_UNIT,          ID_PLAY_RECORD, ID_STEP_FAST_BACK,
                                                ID_STEP_TIMED_BACK,    ID_STEP_STOP,   ID_STEP_TIMED_FORWARD,
                                                ID_STEP_FAST_FORWARD,  ID_ZOOM_50,     ID_ZOOM_100,
                                                ID_ZOOM_200,           ID_ZOOM_300,    ID_TOGGLE_SECOND_TEXTS,
                                                ID_TOGGLE_FIRST_TEXTS, ID_TEXT_FONT,   ID_COURSE_SETTINGS,
                                                ID_FILE_PRINT,         ID_UNIT_HELP,   ID_OPEN_KIND3,
                                                ID_OPEN_KIND9};
    QTest::addRow("table 2") << 2 << QList<int>{ID_PREV_UNIT,   ID_PREV_RECORD, ID_NEXT_RECORD,     ID_NEXT_UNIT,
                                                ID_PLAY_RECORD, ID_TEXT_FONT,   ID_COURSE_SETTINGS, ID_FILE_PRINT,
                                                ID_UNIT_HELP,   ID_OPEN_KIND1,  ID_OPEN_KIND3,      ID_OPEN_KIND4,
                                                ID_OPEN_KIND9};
}

// The tables keep 0 for a separator. Table 1 has 22 commands and 5 zeros, table 2 has 13 commands
// and 14 zeros; both fill 27 slots. The zeros are dropped before the order is compared, so their
// places are not checked here.
void TestChildFrames::toolBarTables() {
    QFETCH(int, table);
    QFETCH(QList<int>, commands);
    const QList<int>& slotIds = table == 1 ? CCourseFrame1::toolBarTable() : CCourseFrame2::toolBarTable();
    QCOMPARE(slotIds.size(), 27);
    QList<int> buttons;
    for (int id : slotIds) {
        if (id != 0)
            buttons << id;
    }
    QCOMPARE(buttons, commands);
    // Every button has its picture and can also be reached from the main frame's menus.
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    for (int id : commands) {
        // Pictures are looked up by "tb" and the command's number, so a new button needs a picture
        // under that name.
        QVERIFY2(hasPicture(QStringLiteral("tb%1").arg(id)), qPrintable(QString::number(id)));
        QVERIFY2(!app.mainFrame()->commandAction(id)->text().isEmpty(), qPrintable(QString::number(id)));
    }
}

void TestChildFrames::toolBarButtonsAreTheMainFramesCommands() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    CMDIChildWnd* frame = openKind(app, 1);
    QVERIFY(frame);
    QToolBar* bar = frameToolBar(frame);
    QVERIFY(bar);
    const QList<QAction*> actions = bar->actions();
    const QList<int>& table = CCourseFrame1::toolBarTable();
    // Relies on slot i of the table being action i of the bar. Comparing pointers shows that the
    // bar holds the main frame's own QAction objects, so enabled state and triggering are shared
    // with the menus.
    for (int i = 0; i < table.size(); ++i) {
        if (table[i] == 0)
            QVERIFY(actions[i]->isSeparator());
        else
            QCOMPARE(actions[i], app.mainFrame()->commandAction(table[i]));
    }
    // The pronunciation button of the course window's tool bar switches to the practice window.
    actions[table.indexOf(res::ID_OPEN_KIND3)]->trigger();
    // Polls, because the switch may finish in a later event. There may be no active child in the
    // meantime, so the pointer is tested before its class is read.
    QTRY_VERIFY(app.mainFrame()->MDIGetActive() &&
                QString::fromLatin1(app.mainFrame()->MDIGetActive()->metaObject()->className()) ==
                    QLatin1String("CPracticeFrame"));
    QCOMPARE(app.mainFrame()->childFrames().size(), 1);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 3);
}

void TestChildFrames::activeMediaPanelFollowsTheActiveFrame() {
    QVERIFY(!activeMediaPanel()); // no main frame
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    QVERIFY(!activeMediaPanel()); // the unit menu has none
    CMDIChildWnd* quiz = openKind(app, 5);
    QVERIFY(quiz);
    // The static cast is unchecked and holds because kind 5 opens a CSplitFrame5, as the rows of
    // everyKindHasItsFrame require.
    QCOMPARE(activeMediaPanel(), static_cast<CSplitFrame5*>(quiz)->mediaPanel());
    openKind(app, 10);
    QVERIFY(!activeMediaPanel());
}

void TestChildFrames::closingTheWindowTakesThePanel() {
    TestEnvironment env;
    CTrainerApp app;
    QVERIFY(start(env, app));
    QVERIFY(openKind(app, 5));
    // QPointer turns null when the panel is destroyed, so it can be tested after the window has
    // gone.
    QPointer<CMediaPanel> panel = activeMediaPanel();
    QVERIFY(panel);
    panel->show();
    QVERIFY(panel->isVisible());
    app.mainFrame()->CloseExerciseDocument();
    // No events are processed in between, so the panel must be gone by the time
    // CloseExerciseDocument returns; a deferred deletion would fail here.
    QVERIFY(!panel);
    QVERIFY(app.mainFrame()->childFrames().isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<CMediaPanel*>(w));
}

void TestChildFrames::aFrameThatCannotBeBuiltOpensNoWindow_data() {
    QTest::addColumn<bool>("withMainFrame");
    QTest::addColumn<bool>("withView");
    QTest::addColumn<bool>("courseFrame");
    QTest::addRow("tool bar without a main frame") << false << true << true;
    QTest::addRow("course frame with a main frame") << true << true << true;
    QTest::addRow("split frame without its left view") << true << false << false;
    QTest::addRow("split frame with its views") << true << true << false;
}

// A window opens when both the main frame and the view exist. With either one absent, no document
// may be returned, stay listed in the template or leave a child frame behind.
void TestChildFrames::aFrameThatCannotBeBuiltOpensNoWindow() {
    QFETCH(bool, withMainFrame);
    QFETCH(bool, withView);
    QFETCH(bool, courseFrame);
    TestEnvironment env;
    // Declared before the template, so it is destroyed after it.
    std::unique_ptr<CMDIFrameWnd> main;
    if (withMainFrame)
        main = std::make_unique<CMDIFrameWnd>();
    // The two lambdas have different types, so each is wrapped in ViewClass to give the
    // conditional one type. The second makes no view, which stands for a left view that cannot be
    // created.
    const ViewClass view =
        withView ? ViewClass([] { return new CPlaceholderView(1); }) : ViewClass([]() -> CView* { return nullptr; });
    const FrameClass frame =
        courseFrame ? FrameClass(runtimeClass<CCourseFrame1>()) : FrameClass(runtimeClass<CSplitFrame5>());
    CDocTemplate docTemplate(courseFrame ? res::IDR_COURSE : res::IDR_PICTURE_QUIZ, runtimeClass<CDocument>(), frame,
                             view);
    CDocument* document = docTemplate.OpenNewDocument();
    const bool opens = withMainFrame && withView;
    QCOMPARE(document != nullptr, opens);
    QCOMPARE(docTemplate.documents().size(), opens ? 1 : 0);
    if (main)
        QCOMPARE(main->childFrames().size(), opens ? 1 : 0);
    // Closes the document while its template and main frame still exist.
    if (document)
        document->OnCloseDocument();
}

QTEST_MAIN(TestChildFrames)
#include "tst_childframes.moc"
