/*
 * Runs a small document/view application and checks how documents, frames and views are created,
 * closed and sent commands. The classes below write a line to one shared event log whenever a
 * handler or a lifetime step runs, and the tests compare that log with the expected order. Command
 * ids overlap between the classes on purpose, so the log shows which object answered first. Posted
 * commands arrive only when the event loop runs, so those tests call processEvents before they
 * look.
 */
#include "common/TestFixture.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/View.h"

#include <QAction>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

// One list for the whole program, because handlers and destructors have no access to the running
// test. It outlives a single test, so init() empties it, and tests clear it again after their
// set-up steps.
QStringList& events() {
    static QStringList e;
    return e;
}

class Doc : public CDocument {
public:
    Doc() {
        onCommand(100, [] { events() << "doc 100"; });
        onCommand(101, [] { events() << "doc 101"; });
    }
    ~Doc() override { events() << "doc destroyed"; }
    bool OnOpenDocument(const QString& name) override {
        events() << "open " + name;
        // Returning false makes the open fail; the name "missing" is how a test asks for that.
        return name != "missing";
    }
};

class OtherDoc : public CDocument {};

class ViewA : public CView {
public:
    ViewA() {
        // Doc handles 100 too, so a log of "view 100" alone proves that the view is asked first
        // and that routing stops there.
        onCommand(100, [] { events() << "view 100"; });
        // Only the state of 102 is supplied here; no class in this program handles it as a
        // command.
        onUpdate(102, [](CCmdUI* ui) { ui->SetCheck(1); });
    }
    ~ViewA() override {
        // The document is still there while its views go.
        events() << (GetDocument() ? "view destroyed with document" : "view destroyed without document");
    }
    // Logged so that a test can tell whether this came after the document was opened.
    void OnInitialUpdate() override { events() << "initial update"; }
};

class ViewB : public CView {};

class Frame : public CMDIChildWnd {
public:
    Frame() { onCommand(103, [] { events() << "frame 103"; }); }
};

class Main : public CMDIFrameWnd {
public:
    Main() {
        onCommand(101, [] { events() << "main 101"; });
        onCommand(103, [] { events() << "main 103"; });
        onCommand(104, [] { events() << "main 104"; });
    }
};

struct App : CWinApp {
    App() {
        onCommand(105, [] { events() << "app 105"; });
    }
};

} // namespace

class TestDocView : public QObject {
    Q_OBJECT
private slots:
    void init() { events().clear(); }
    void openNewAndByName();
    void failedOpenLeavesNothing();
    void closingTheDocumentClosesItsFrame();
    void commandRouting();
    void updateHandlers();
    void activeDocumentAndFirstView();
    void postedCommandRunsLater();
    void controlsByTheirIds();
};

void TestDocView::openNewAndByName() {
    TestEnvironment env;
    App app;
    Main main;
    // Locals are destroyed in reverse order, so the template goes first, then the main window, the
    // application and the environment. Keep this order of declaration.
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    CDocument* d1 = t.OpenNewDocument();
    QVERIFY(d1);
    // A new document never passes through OnOpenDocument, so no "open" line appears.
    QCOMPARE(events(), QStringList() << "initial update");
    events().clear();
    CDocument* d2 = t.OpenDocumentFile("Course");
    QVERIFY(d2);
    // The document is loaded before its view gets the first update, so the view can rely on its
    // contents there.
    QCOMPARE(events(), QStringList() << "open Course"
                                     << "initial update");
    QCOMPARE(d2->GetPathName(), QStringLiteral("Course"));
    QCOMPARE(t.documents().size(), 2);
    QCOMPARE(main.childFrames().size(), 2);
    // The frame opened last becomes the active one.
    QCOMPARE(main.MDIGetActive(), d2->frames().first());
}

void TestDocView::failedOpenLeavesNothing() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    QVERIFY(!t.OpenDocumentFile("missing"));
    QVERIFY(t.documents().isEmpty());
    QVERIFY(main.childFrames().isEmpty());
    // The document object is created before the open is tried, so a failure has to destroy it
    // again; the view must never get its first update.
    QVERIFY(events().contains("doc destroyed"));
    QVERIFY(!events().contains("initial update"));
}

void TestDocView::closingTheDocumentClosesItsFrame() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    CDocument* d = t.OpenNewDocument();
    // A QPointer turns null when its object is deleted. A plain pointer would dangle after the
    // close and could not be tested.
    QPointer<CMDIChildWnd> frame = d->frames().first();
    events().clear();
    d->OnCloseDocument();
    // No events are processed in between, so the frame has to be deleted within OnCloseDocument
    // itself. The document is gone too: d must not be used from here on.
    QVERIFY(frame.isNull());
    QCOMPARE(events(), QStringList() << "view destroyed with document"
                                     << "doc destroyed");
    QVERIFY(t.documents().isEmpty());
    QVERIFY(!main.MDIGetActive());
}

void TestDocView::commandRouting() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    t.OpenNewDocument();
    events().clear();
    // active view, its document, the child frame, the main frame, the application
    QVERIFY(main.SendCommand(100));
    // Both the document and the main window handle 101; the document comes earlier in the route
    // and wins. In the same way the child frame wins 103 over the main window.
    QVERIFY(main.SendCommand(101));
    QVERIFY(main.SendCommand(103));
    QVERIFY(main.SendCommand(104));
    QVERIFY(main.SendCommand(105));
    // Nobody handles 106, so the whole route is walked and the call reports false.
    QVERIFY(!main.SendCommand(106));
    QCOMPARE(events(), QStringList() << "view 100"
                                     << "doc 101"
                                     << "frame 103"
                                     << "main 104"
                                     << "app 105");
}

void TestDocView::updateHandlers() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    QAction* noHandler = main.commandAction(106);
    QAction* checked = main.commandAction(102);
    QAction* handled = main.commandAction(100);
    // An action is enabled only if some object on the current route handles its command, so the
    // answer changes as views open and close.
    main.UpdateCommandUI();
    QVERIFY(!noHandler->isEnabled());
    QVERIFY(!handled->isEnabled()); // its handler is in a view that is not open yet
    t.OpenNewDocument();
    events().clear();
    main.UpdateCommandUI();
    QVERIFY(handled->isEnabled());
    QVERIFY(checked->isChecked());
    // Triggering an action posts its command.
    handled->trigger();
    QVERIFY(events().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(events(), QStringList() << "view 100");
}

void TestDocView::activeDocumentAndFirstView() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    QVERIFY(!activeDocument<Doc>());
    CDocument* d = t.OpenNewDocument();
    // The lookup is by type as well: an active document of another class yields null, as the
    // OtherDoc check shows.
    QCOMPARE(activeDocument<Doc>(), d);
    QVERIFY(!activeDocument<OtherDoc>());
    QVERIFY(d->FindView<ViewA>());
    QVERIFY(!d->FindView<ViewB>());
    // Asking for the base class finds a derived view, here the ViewA.
    QVERIFY(d->FindView<CView>());
}

void TestDocView::postedCommandRunsLater() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    CDocument* d = t.OpenNewDocument();
    events().clear();
    postCommand(&main, 104);
    postCommand(d->views().first(), 100);
    QVERIFY(events().isEmpty());
    QCoreApplication::processEvents();
    // Two different targets, yet the commands run in the order they were posted.
    QCOMPARE(events(), QStringList() << "main 104"
                                     << "view 100");
    // A command posted to a window that is gone is dropped.
    events().clear();
    postCommand(d->views().first(), 100);
    d->OnCloseDocument();
    // Closing has logged the destruction of view and document. Clearing that leaves a wrongly
    // delivered command as the only thing that could appear.
    events().clear();
    QCoreApplication::processEvents();
    QVERIFY(events().isEmpty());
}

void TestDocView::controlsByTheirIds() {
    TestEnvironment env;
    App app;
    Main main;
    CDocTemplate t(10010, runtimeClass<Doc>(), runtimeClass<Frame>(), runtimeClass<ViewA>());
    CDocument* d = t.OpenNewDocument();
    events().clear();
    CView* view = d->views().first();
    // The button sits in the viewport, not directly in the view, so findControl has to search
    // below the first level of children. The viewport owns and deletes it.
    auto* button = new QPushButton(view->viewport());
    setControlId(button, 100);
    QCOMPARE(findControl<QPushButton>(view, 100), button);
    QVERIFY(!findControl(view, 101));
    // The control id doubles as the command id: a click on control 100 reaches the view as command
    // 100.
    bindButtonCommand(button, view);
    button->click();
    QCoreApplication::processEvents();
    QCOMPARE(events(), QStringList() << "view 100");
}

QTEST_MAIN(TestDocView)
#include "tst_docview.moc"
