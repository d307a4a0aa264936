/*
 * Starts the application's own object in a private test environment and checks its main window
 * from outside: tool bar, status bar, menus, shortcuts and the exercise windows it holds. A test
 * makes a TestEnvironment, lets prepare write the settings, then makes a CTrainerApp and calls
 * InitInstance; only after that does mainFrame give a window to look at. From there control goes
 * through command ids, sent with SendCommand or triggered as actions, and the result is read back
 * from childFrames, the panes and the stored settings. InitInstance already opens one child
 * window, so the counts of 1 include no extra window beside it.
 */
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "app/MainFrame.h"
#include "platform/Resources.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace platform;

namespace {

// Call it after the TestEnvironment is made and before InitInstance, so that the application
// starts with these settings already written.
void prepare(TestEnvironment& env) {
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
}

// Measures the resource string of the id, not the text the pane shows now, in the pane's own font,
// and adds 8 pixels. Taking the font from the label keeps the tests independent of the machine's
// fonts. With a string 40 pixels wide the result is 48, so pane 28686 must be 3 × 48 = 144 wide.
// The id must be one that CommandToIndex knows.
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
    void everyMenuHasUniqueMnemonics();
    void closeWindowClosesTheExerciseWindow_data();
    void closeWindowClosesTheExerciseWindow();
    void exitClosesTheFrameAndItsWindows();
    void windowKindCommandsOpenOneWindowAtATime();
    void outOfRangeKindOpensNothing();
};

void TestMainFrame::toolBarHasThirtyEntries() {
    // Declared before the application, here and in the other tests, so that it is destroyed after
    // it: the application never outlives its environment.
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(CMainFrame::toolBarTable().size(), 30);
    // One action for each entry of the table, so an entry added to the table or dropped when the
    // bar is built shows up here.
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
    // The panes reach their full widths only in a window with room for them, and the layout has to
    // run, in processEvents, before a width can be read.
    frame->showNormal();
    frame->resize(1024, 700);
    QCoreApplication::processEvents();
    QCOMPARE(CMainFrame::indicatorTable().size(), 6);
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
    // The widths go down and then up again, so a pane that lost width at 700 and did not get it
    // back at 900 would be caught.
    for (int width : {1200, 700, 900}) {
        frame->resize(width, 500);
        QCoreApplication::processEvents();
        QCOMPARE(frame->pane(frame->CommandToIndex(28686))->width(), 3 * defaultPaneWidth(frame, 28686));
        QCOMPARE(frame->pane(frame->CommandToIndex(28687))->width(), 4 * defaultPaneWidth(frame, 28687));
    }
    // On a narrow screen the panes give way, down to their texts, and the window keeps the width it was given.
    frame->SetPaneText(0, QStringLiteral("A long message in the first pane that is wider than the whole window"));
    // Now the full widths no longer fit. Each time pane must be narrower than its multiple of the
    // default width, yet still as wide as the text it shows, and the long message must not raise
    // the window's minimum width above 400.
    frame->resize(400, 500);
    QCoreApplication::processEvents();
    QCOMPARE(frame->width(), 400);
    QVERIFY(frame->minimumSizeHint().width() <= 400);
    for (int id : {28686, 28687}) {
        const QLabel* pane = frame->pane(frame->CommandToIndex(id));
        QVERIFY(pane->width() < (id == 28686 ? 3 : 4) * defaultPaneWidth(frame, id));
        QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(pane->text()));
    }
}

void TestMainFrame::everyMenuCommandHasText() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QList<int> inMenus;
    // A std::function, because the lambda calls itself for submenus. A failing QVERIFY2 in it
    // records the failure and leaves only that call. Actions without a commandId property are
    // passed over, and the ids found are kept for the tool bar check below.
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
    for (QAction* top : app.mainFrame()->menuBar()->actions())
        walk(top->menu());
    // Every tool-bar command can also be reached from the menus (and so from the keyboard).
    for (int id : CMainFrame::toolBarTable())
        QVERIFY2(id == 0 || inMenus.contains(id), qPrintable(QString::number(id)));
    // Exit has Ctrl+Q by hand (the generic theme gives QKeySequence::Quit no binding).
    QCOMPARE(app.mainFrame()->commandAction(res::ID_APP_EXIT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TestMainFrame::everyMenuHasUniqueMnemonics() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // The mnemonic of an item: the character after its single '&' ("&&" is a literal ampersand).
    auto mnemonicOf = [](const QString& text) -> QChar {
        // Stops one short of the end so that text[i + 1] exists; a lone '&' at the end therefore
        // gives no mnemonic. In "Cut && &Paste" the first pair is stepped over as a whole, by ++i
        // here and the loop's own step, and "&P" then gives 'p'.
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
        return {};
    };
    // Makes a new table of taken letters on each call, so a letter must be unique within one menu
    // but may come again in a submenu or a neighbouring menu. Letters are compared in lower case:
    // "&Save" and "&second" clash.
    std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& where,
                                                                            const QList<QAction*>& items) {
        QHash<QChar, QString> taken;
        for (QAction* a : items) {
            if (a->isSeparator())
                continue;
            const QChar m = mnemonicOf(a->text());
            QVERIFY2(!m.isNull(), qPrintable(where + ": \"" + a->text() + "\" has no mnemonic"));
            QVERIFY2(!taken.contains(m), qPrintable(where + ": \"" + a->text() + "\" and \"" + taken.value(m) +
                                                    "\" share the mnemonic " + QString(m)));
            taken.insert(m, a->text());
            if (a->menu())
                check(where + " > " + a->text(), a->menu()->actions());
        }
    };
    check(QStringLiteral("menu bar"), app.mainFrame()->menuBar()->actions());
}

void TestMainFrame::closeWindowClosesTheExerciseWindow_data() {
    QTest::addColumn<int>("kindCommand");
    QTest::addRow("unit menu") << res::ID_OPEN_KIND0;
    QTest::addRow("picture quiz") << res::ID_OPEN_KIND5;
    QTest::addRow("scores") << res::ID_OPEN_KIND11;
}

void TestMainFrame::closeWindowClosesTheExerciseWindow() {
    QFETCH(int, kindCommand);
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    // Still one child window afterwards, although one was open from the start: a kind command does
    // not add a second.
    QVERIFY(frame->SendCommand(kindCommand));
    QCOMPARE(frame->childFrames().size(), 1);
    QAction* close = frame->commandAction(res::ID_FILE_CLOSE);
    QVERIFY(close->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    QVERIFY(close->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)));
    // The enabled state is read only after UpdateCommandUI, once with a window open and once with
    // none, since that call brings the action up to date.
    frame->UpdateCommandUI();
    QVERIFY(close->isEnabled());
    close->trigger();
    QTRY_VERIFY(frame->childFrames().isEmpty());
    frame->UpdateCommandUI();
    QVERIFY(!close->isEnabled());
    // Nothing is left open behind the main window, and a window kind opens again as usual.
    QVERIFY(frame->SendCommand(res::ID_OPEN_KIND0));
    QCOMPARE(frame->childFrames().size(), 1);
}

void TestMainFrame::exitClosesTheFrameAndItsWindows() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    QCOMPARE(frame->childFrames().size(), 1);
    // The spy must be connected before the command is sent. The checks after it do not wait, so
    // the frame has to close, and say so exactly once, within SendCommand itself.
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
    for (int id : {res::ID_OPEN_KIND5, res::ID_OPEN_KIND7, res::ID_OPEN_KIND10, res::ID_OPEN_KIND0}) {
        QVERIFY(frame->SendCommand(id));
        QCOMPARE(frame->childFrames().size(), 1);
        QVERIFY(frame->MDIGetActive()->isMaximized());
    }
    // Kind 0 comes last in the loop, so 0 must be stored. The default of -1 tells a stored 0 from
    // a setting that was never written.
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 0);
}

void TestMainFrame::outOfRangeKindOpensNothing() {
    TestEnvironment env;
    prepare(env);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // One value below the range and one above it. Both calls must be refused and leave the window
    // opened at the start as the only one.
    QVERIFY(!app.openKind(13));
    QVERIFY(!app.openKind(-1));
    QCOMPARE(app.mainFrame()->childFrames().size(), 1);
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
