/*
 * Starts the whole application object on a fixture environment and checks the main frame it
 * builds: tool bar, status bar panes, menus and child windows. The tests share one sequence: make
 * the environment, store the settings with prepare, construct CTrainerApp, then call InitInstance.
 * That order matters, because the settings have to be stored before start-up runs. After that a
 * test reads the frame directly or sends it a command and looks at the child windows and settings
 * left behind.
 */
#include "app/Resource.h"
#include "app/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "frame/MainFrame.h"
#include "platform/Resources.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace platform;

namespace {

// Call this before InitInstance, so that start-up finds the directories and the switched-off tips
// already stored.
void prepare(TestEnvironment& env) {
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
}

// Measures the pane's own text in the label's own font and adds 8 pixels, so the expected width
// follows whatever font the platform uses. A text 40 pixels wide gives 48, and a pane tested at
// three times its default must then be 144 wide. The id must have a pane, because the index is
// used unchecked.
int defaultPaneWidth(CMainFrame* frame, int id) {
    const QLabel* label = frame->pane(frame->CommandToIndex(id));
    return label->fontMetrics().horizontalAdvance(loadString(id)) + 8;
}

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void toolBarHasThirtyEntries();
    void statusBarHasSixIndicators();
    void timePanesKeepTheirWidthsWhenResized();
    void everyMenuCommandHasText();
    void exitClosesTheFrameAndItsWindows();
    void windowKindCommandsOpenOneWindowAtATime();
    void outOfRangeKindOpensNothing();
};

void TestMainFrame::toolBarHasThirtyEntries() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // An entry with id 0 counts as well, so each table entry has to yield exactly one action on
    // the bar.
    QCOMPARE(CMainFrame::toolBarTable().size(), 30);
    QCOMPARE(app.mainFrame()->toolBar()->actions().size(), 30);
    QCOMPARE(controlId(app.mainFrame()->toolBar()), 59392);
    QCOMPARE(controlId(app.mainFrame()->statusBarWidget()), 59393);
}

void TestMainFrame::statusBarHasSixIndicators() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    QCOMPARE(CMainFrame::indicatorTable().size(), 6);
    // Checked before the widths, because defaultPaneWidth uses the pane without testing its index.
    QVERIFY(frame->CommandToIndex(28686) >= 0);
    QVERIFY(frame->CommandToIndex(28687) >= 0);
    QCOMPARE(frame->pane(frame->CommandToIndex(28686))->width(), 3 * defaultPaneWidth(frame, 28686));
    QCOMPARE(frame->pane(frame->CommandToIndex(28687))->width(), 4 * defaultPaneWidth(frame, 28687));
}

void TestMainFrame::timePanesKeepTheirWidthsWhenResized() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    frame->showNormal();
    // The width goes down and then up again, so a pane that shrinks at 700 and stays small is
    // noticed at 900. Events are processed after each resize to let the layout settle before
    // measuring.
    for (int width : {1200, 700, 900}) {
        frame->resize(width, 500);
        QCoreApplication::processEvents();
        QCOMPARE(frame->pane(frame->CommandToIndex(28686))->width(), 3 * defaultPaneWidth(frame, 28686));
        QCOMPARE(frame->pane(frame->CommandToIndex(28687))->width(), 4 * defaultPaneWidth(frame, 28687));
    }
}

void TestMainFrame::everyMenuCommandHasText() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QList<int> inMenus;
    // A std::function, because the lambda has to call itself for submenus. Entries that have
    // neither a submenu nor a commandId property are passed over.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (a->property("commandId").isValid()) {
                QVERIFY2(!a->text().isEmpty(), qPrintable(a->property("commandId").toString()));
                inMenus << a->property("commandId").toInt();
            }
        }
    };
    // Each entry of the menu bar must have a menu, since walk uses its argument at once.
    for (QAction* top : app.mainFrame()->menuBar()->actions())
        walk(top->menu());
    // Every tool-bar command can also be reached from the menus (and so from the keyboard).
    for (int id : CMainFrame::toolBarTable())
        QVERIFY2(id == 0 || inMenus.contains(id), qPrintable(QString::number(id)));
    // Exit has Ctrl+Q by hand (the generic theme gives QKeySequence::Quit no binding).
    QCOMPARE(app.mainFrame()->commandAction(res::ID_APP_EXIT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TestMainFrame::exitClosesTheFrameAndItsWindows() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    QCOMPARE(frame->childFrames().size(), 1);
    // Attached before the command is sent, so that the signal cannot be missed.
    QSignalSpy closed(frame, &CMainFrame::closed);
    QVERIFY(frame->SendCommand(res::ID_APP_EXIT));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frame->isVisible());
    QVERIFY(frame->childFrames().isEmpty());
}

void TestMainFrame::windowKindCommandsOpenOneWindowAtATime() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    // Kind 0 comes last, so the stored kind must end as 0; the default of -1 below tells a stored
    // 0 from nothing stored.
    for (int id : {res::ID_OPEN_KIND5, res::ID_OPEN_KIND7, res::ID_OPEN_KIND10, res::ID_OPEN_KIND0}) {
        QVERIFY(frame->SendCommand(id));
        QCOMPARE(frame->childFrames().size(), 1);
        QVERIFY(frame->MDIGetActive()->isMaximized());
    }
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 0);
}

void TestMainFrame::outOfRangeKindOpensNothing() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // One value from each side of the range. The child opened at start-up must survive, so a
    // refusal may not close the current window first.
    QVERIFY(!app.openKind(13));
    QVERIFY(!app.openKind(-1));
    QCOMPARE(app.mainFrame()->childFrames().size(), 1);
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
