/*
 * Checks the two menus of unit buttons, one for each course: layout by screen size, the windows
 * and settings a button leads to, and the tool tips. Helpers write small courses to disk, and
 * Program starts the application on them with the first menu open; some tool tip tests build a
 * view alone instead. The active course is a stored setting that both menus change, so many tests
 * set it to the opposite value first and then see whether it was switched. Commands from the first
 * menu are posted, which is why its results are waited for.
 */
#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "common/HostileTexts.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "data/Records.h"
#include "menus/UnitMenu2View.h"
#include "menus/UnitMenuView.h"
#include "platform/Document.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

using namespace platform;

namespace {

// A course of the given titles: catalogue catalogueName, units u0, u1, ... of one record each.
void writeCourse(const TestEnvironment& env, const char* catalogueName, const QStringList& titles) {
    // Records are appended in unit order, so the position of a record in the catalogue is the
    // unit's index.
    QByteArray catalogue;
    for (int u = 0; u < titles.size(); ++u) {
        CatalogueRecord c;
        // All title slots get the same text, so it does not matter which of them the program
        // reads.
        for (QString& t : c.titles)
            t = titles[u];
        // Both courses use the same stems. With 5 and 3 units, u0 to u4 are written first and u0
        // to u2 are then written again with the same content, so neither course spoils the other.
        c.stem = QStringLiteral("u%1").arg(u);
        catalogue += *c.toBytes();
        UnitRecord r;
        r.entryText[0] = QStringLiteral("sentence of unit %1").arg(u);
        writeFile(env.programDirectory() + QLatin1String(kDataFolder) + c.stem + QLatin1String(kUnitFileExtension),
                  *r.toBytes());
    }
    writeFile(env.programDirectory() + QLatin1String(catalogueName), catalogue);
}

// Titles count from 0 to n - 1; the expected captions and tool tips further down repeat this
// wording.
QStringList unitTitles(int n) {
    QStringList titles;
    for (int i = 0; i < n; ++i)
        titles << QStringLiteral("Unit title %1").arg(i);
    return titles;
}

// The program after start-up with the given courses: the first unit menu open.
struct Program {
    CTrainerApp app;
    // Gives both courses the same titles, so a caption alone does not tell which course is shown;
    // tests that need to know look at the settings.
    Program(TestEnvironment& env, int firstUnits, int secondUnits)
        : Program(env, unitTitles(firstUnits), unitTitles(secondUnits)) {}
    // The courses and settings must be on disk before InitInstance, because start-up already opens
    // the first menu from them.
    Program(TestEnvironment& env, const QStringList& firstTitles, const QStringList& secondTitles) {
        env.storeDirectories();
        settings::writeInt(settings::TipsOff, 1);
        writeCourse(env, kFirstCatalogueName, firstTitles);
        writeCourse(env, kSecondCatalogueName, secondTitles);
        app.InitInstance();
        // Start-up points ProgramDirectory at the test program's own folder: back to the fixture's courses.
        env.storeDirectories();
    }
    CMainFrame* main() const { return app.mainFrame(); }
    // Null when no child window is open, which can happen while one window is being replaced by
    // another.
    CDocument* activeDocument() const {
        CMDIChildWnd* child = main()->MDIGetActive();
        return child ? child->GetActiveDocument() : nullptr;
    }
    // Null without a document as well as without a matching view, so tests verify the result
    // before using it.
    template <class T> T* view() const {
        CDocument* doc = activeDocument();
        return doc ? doc->FindView<T>() : nullptr;
    }
};

// Reads the stored setting and not the open window, so it also works in tests that have no
// application.
bool firstCourseActive() {
    return !settings::isSecondCourse();
}

// A tool tip request for control, by its window.
ToolTipRequest requestFor(QWidget* control) {
    ToolTipRequest request;
    request.window = control;
    return request;
}

} // namespace

class TestUnitMenus : public QObject {
    Q_OBJECT
private slots:
    void templateByScreenWidth_data();
    void templateByScreenWidth();
    void buttonsFitTheScreen_data();
    void buttonsFitTheScreen();
    void firstMenuButtons();
    void firstMenuMakesTheFirstCourseActive();
    void firstMenuWithFiveUnits_data();
    void firstMenuWithFiveUnits();
    void firstMenuWithTwentyUnits();
    void firstMenuToolTips_data();
    void firstMenuToolTips();
    void toolTipRequestMakesTheFirstCourseActive();
    void toolTipEventShowsTheTitle();
    void hostileTitlesShowAsTyped_data();
    void hostileTitlesShowAsTyped();
    void toolTipBufferCut_data();
    void toolTipBufferCut();
    void secondMenuButtons();
    void secondMenuOpensKind8();
    void secondMenuButtonBeyondTheUnits();
    void secondMenuToolTips_data();
    void secondMenuToolTips();
};

// The rows stand on both sides of each limit: up to 640 gives 1550, 641 to 800 gives 1560, and
// anything wider gives 1570.
void TestUnitMenus::templateByScreenWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("templateId");
    QTest::addRow("640") << 640 << 1550;
    QTest::addRow("641") << 641 << 1560;
    QTest::addRow("800") << 800 << 1560;
    QTest::addRow("801") << 801 << 1570;
    QTest::addRow("1920") << 1920 << 1570;
}

void TestUnitMenus::templateByScreenWidth() {
    QFETCH(int, width);
    QFETCH(int, templateId);
    TestEnvironment env;
    // Set before the views are made, because they choose their template by the screen's width.
    env.setScreen(width, 600);
    QCOMPARE(unitMenuTemplate(width), templateId);
    CUnitMenuView first;
    CUnitMenu2View second;
    QCOMPARE(first.templateId(), templateId);
    QCOMPARE(second.templateId(), templateId);
}

void TestUnitMenus::buttonsFitTheScreen_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("kind");
    QTest::addRow("640 x 480, first") << 640 << 480 << 0;
    QTest::addRow("640 x 480, second") << 640 << 480 << 7;
    QTest::addRow("800 x 600, first") << 800 << 600 << 0;
    QTest::addRow("1024 x 768, first") << 1024 << 768 << 0;
}

void TestUnitMenus::buttonsFitTheScreen() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, kind);
    TestEnvironment env;
    // Has to come before Program, whose start-up already opens a menu for this screen.
    env.setScreen(width, height);
    Program program(env, 20, 3);
    CMainFrame* main = program.main();
    // The main window as large as the screen, with its menu, tool and status bars.
    main->showNormal();
    main->setGeometry(0, 0, width, height);
    // Opens the menu anew now that the frame has its final size; the events are then processed so
    // that the layout is done before anything is measured.
    main->SendCommand(kind == 0 ? res::ID_OPEN_KIND0 : res::ID_OPEN_KIND7);
    QCoreApplication::processEvents();
    // Both branches are cast to the common base, because the conditional operator needs one type.
    CFormView* view = kind == 0 ? static_cast<CFormView*>(program.view<CUnitMenuView>())
                                : static_cast<CFormView*>(program.view<CUnitMenu2View>());
    QVERIFY(view);
    const QRect area = view->form()->rect();
    // Makes sure that the bars are really there: on a screen 480 high the form must be less than
    // 420 high. Without them the fit would be tested under easier conditions than the program
    // meets.
    QVERIFY2(area.height() < height - 60, "the bars take their room");
    const int count = kind == 0 ? 20 : 3;
    QList<QRect> taken;
    for (int i = 0; i < count; ++i) {
        auto* button = findControl<QPushButton>(view->form(), 1000 + i);
        QVERIFY(button);
        const QRect r = button->geometry();
        QVERIFY2(area.contains(r), qPrintable(QStringLiteral("button %1 at %2,%3 %4x%5 outside %6x%7")
                                                  .arg(i)
                                                  .arg(r.x())
                                                  .arg(r.y())
                                                  .arg(r.width())
                                                  .arg(r.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
        // Comparing with the earlier buttons alone covers each pair once, which makes 190 pairs
        // for 20 buttons. Buttons that merely touch share no pixel and do not count as
        // overlapping.
        for (const QRect& other : taken)
            QVERIFY(!other.intersects(r));
        taken << r;
    }
}

void TestUnitMenus::firstMenuButtons() {
    TestEnvironment env;
    Program program(env, 5, 3);
    auto* view = program.view<CUnitMenuView>();
    QVERIFY(view);
    // The course has 5 units, yet all 20 buttons must be there with pictures 1311 to 1330; the
    // ones beyond the units lead to the second course.
    for (int i = 0; i < 20; ++i) {
        QPushButton* button = view->button(i);
        QCOMPARE(controlId(button), 1000 + i);
        QCOMPARE(button->property("pictureId").toInt(), 1311 + i);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->size(), unitMenuGrid(view->templateId()).button);
        // The button has no text of its own, because the view supplies it on request from the
        // current catalogue.
        QVERIFY(button->toolTip().isEmpty());
    }
}

void TestUnitMenus::firstMenuMakesTheFirstCourseActive() {
    TestEnvironment env;
    Program program(env, 5, 3);
    // Written after start-up, so that the command itself has to switch back; otherwise the state
    // left by start-up would satisfy the check.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    program.main()->SendCommand(res::ID_OPEN_KIND0);
    QVERIFY(firstCourseActive());
}

// With 5 units, buttons 0 and 4 are the first and last that open one. Button 5 is the first beyond
// them and 19 the last on the form.
void TestUnitMenus::firstMenuWithFiveUnits_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opensUnit");
    for (int i : {0, 4})
        QTest::addRow("button %d", i) << i << true;
    for (int i : {5, 6, 19})
        QTest::addRow("button %d", i) << i << false;
}

void TestUnitMenus::firstMenuWithFiveUnits() {
    QFETCH(int, button);
    QFETCH(bool, opensUnit);
    TestEnvironment env;
    Program program(env, 5, 3);
    // These values differ from whatever a click stores: units 0 and 4 are tested, never 3, and the
    // record goes from 7 to 0. An index that was not written, or written wrongly, is therefore
    // visible.
    settings::writeInt(settings::UnitIndex1, 3);
    settings::writeInt(settings::RecordIndex1, 7);
    settings::writeInt(settings::UnitIndex2, 2);
    auto* view = program.view<CUnitMenuView>();
    QVERIFY(view);
    // Pointing at a button of the second course's menu earlier left the second course active.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    QTest::mouseClick(view->button(button), Qt::LeftButton);
    // The command is posted: nothing has happened before the click's handler has returned.
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 0);
    // Waits until the active document is no longer the first menu's. The null test comes first
    // because there may be no active document while the windows change.
    QTRY_VERIFY(program.activeDocument() && program.activeDocument()->GetDocTemplate() != program.app.m_pTemplateKind0);
    // Opening a unit also returns to its first record, so the 7 stored above must become 0.
    if (opensUnit) {
        QCOMPARE(settings::readInt(settings::UnitIndex1, -1), button);
        QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 0);
        QVERIFY(firstCourseActive());
        QVERIFY(dynamic_cast<CCourseDoc*>(program.activeDocument()));
        QCOMPARE(program.activeDocument()->GetDocTemplate(), program.app.m_pTemplateKind1);
        QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 1);
        QCOMPARE(program.main()->GetWindowText(), QStringLiteral("Unit title %1").arg(button));
    } else {
        // A button beyond the units opens the second menu and keeps the first course's place: unit
        // 3 and record 7 stay for the next visit. The marker setting records the switch.
        QCOMPARE(settings::readInt(settings::UnitIndex1, -1), 3);
        QCOMPARE(settings::readInt(settings::RecordIndex1, -1), 7);
        QCOMPARE(settings::readString(settings::MarkerMenu), QLatin1String(kMarkerSwitchToSecondCourse));
        QCOMPARE(program.activeDocument()->GetDocTemplate(), program.app.m_pTemplateKind7);
        QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 7);
        QVERIFY(!firstCourseActive());
    }
    QCOMPARE(program.main()->childFrames().size(), 1);
    // Holds in both branches: the second course keeps its own unit index.
    QCOMPARE(settings::readInt(settings::UnitIndex2, -1), 2);
}

void TestUnitMenus::firstMenuWithTwentyUnits() {
    TestEnvironment env;
    Program program(env, 20, 3);
    for (int i = 0; i < 20; ++i) {
        // Each round opens the menu again, because the previous round replaced it with a course
        // window; the view must be fetched anew for the same reason. The command also sets the
        // last kind back to 0, so the wait for 1 below cannot be met by the round before.
        program.main()->SendCommand(res::ID_OPEN_KIND0);
        auto* view = program.view<CUnitMenuView>();
        QVERIFY(view);
        view->SendCommand(1000 + i);
        QTRY_COMPARE(settings::readInt(settings::LastWindowKind, -1), 1);
        QCOMPARE(settings::readInt(settings::UnitIndex1, -1), i);
        // With 20 units no button is left over, so the marker for switching courses must never be
        // set.
        QVERIFY(settings::readString(settings::MarkerMenu).isEmpty());
    }
}

// An empty title still counts as handled, unlike a control without id, although both leave the
// text empty. With 5 units, ids 1000 to 1004 show titles and 1005 to 1019 name the second course.
void TestUnitMenus::firstMenuToolTips_data() {
    QTest::addColumn<int>("control"); // 0: a control without id
    QTest::addColumn<bool>("byWindow");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("text");
    QTest::addRow("unit 0") << 1000 << true << true << "Unit title 0";
    QTest::addRow("unit 3, empty title") << 1003 << true << true << "";
    QTest::addRow("unit 4") << 1004 << true << true << "Unit title 4";
    QTest::addRow("beyond the units") << 1005 << true << true << "Second course";
    QTest::addRow("last button") << 1019 << true << true << "Second course";
    QTest::addRow("control without id") << 0 << true << false << "";
    QTest::addRow("named by a tool id") << 1000 << false << false << "";
}

void TestUnitMenus::firstMenuToolTips() {
    QFETCH(int, control);
    QFETCH(bool, byWindow);
    QFETCH(bool, handled);
    QFETCH(QString, text);
    TestEnvironment env;
    env.storeDirectories();
    QStringList titles = unitTitles(5);
    // Belongs to the row for control 1003, the button of unit 3.
    titles[3].clear();
    writeCourse(env, kFirstCatalogueName, titles);
    CUnitMenuView view;
    // Called by hand, because the view stands alone here and no frame does it.
    view.OnInitialUpdate();
    // A label that is given no control id, for the row with control 0.
    QLabel plain(view.form());
    ToolTipRequest request = requestFor(control == 0 ? static_cast<QWidget*>(&plain) : view.button(control - 1000));
    // When this is false the request names its tool by id, and the view must ignore it even though
    // the window is a real button.
    request.byWindow = byWindow;
    request.toolId = control;
    view.OnToolTipText(request);
    QCOMPARE(request.handled, handled);
    QCOMPARE(request.text, text);
    // The words expected for buttons beyond the units are those of string 1490, so a changed
    // string shows up here by itself.
    QCOMPARE(titleOfString(1490), QStringLiteral("Second course"));
}

void TestUnitMenus::toolTipRequestMakesTheFirstCourseActive() {
    TestEnvironment env;
    env.storeDirectories();
    writeCourse(env, kFirstCatalogueName, unitTitles(5));
    // The title differs from that of the first course, so a tip read from the wrong catalogue
    // would not match.
    writeCourse(env, kSecondCatalogueName, {QStringLiteral("Second 0")});
    CUnitMenuView view;
    view.OnInitialUpdate();
    // Written after OnInitialUpdate, so that only the tool tip request can bring the first course
    // back.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    ToolTipRequest request = requestFor(view.button(0));
    view.OnToolTipText(request);
    QVERIFY(firstCourseActive());
    QCOMPARE(request.text, QStringLiteral("Unit title 0"));
}

void TestUnitMenus::toolTipEventShowsTheTitle() {
    TestEnvironment env;
    Program program(env, 5, 3);
    auto* view = program.view<CUnitMenuView>();
    QVERIFY(view);
    QPushButton* button = view->button(2);
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    // Sent directly and not posted, so the tip is already up when the call returns.
    QCoreApplication::sendEvent(button, &event);
    // Shown at once, by the view (the button has no tool tip of its own).
    QCOMPARE(QToolTip::text(), QStringLiteral("Unit title 2"));
    // Tool tip state is shared by the whole program, so the tip is taken down before the next
    // test.
    QToolTip::hideText();
}

void TestUnitMenus::hostileTitlesShowAsTyped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Each text is tried in both menus, because each view answers tool tips by itself.
    for (int kind : {0, 7}) {
        for (const HostileText& t : hostileTexts())
            QTest::addRow("kind %d, %s", kind, t.name) << kind << t.text;
    }
}

// A title that looks like HTML is shown as it was typed, and the pictures it names are never loaded.
void TestUnitMenus::hostileTitlesShowAsTyped() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    TestEnvironment env;
    // The text is the title of unit 0 in both courses, so button 0 is the one to point at in
    // either menu.
    Program program(env, {text, QStringLiteral("Plain")}, {text});
    // Start-up has already opened the first menu, so only the second one needs a command.
    if (kind == 7)
        program.main()->SendCommand(res::ID_OPEN_KIND7);
    QPushButton* button =
        kind == 7 ? program.view<CUnitMenu2View>()->button(0) : program.view<CUnitMenuView>()->button(0);
    program.main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.main()));
    const OpenProbe::InFolder inProbeFolder(openProbe());
    // The answer is dropped; what matters is whether a picture is opened after this point, while
    // the tip is shown.
    openProbe().opened();
    const QString tip = hoverToolTip(button);
    QVERIFY(!openProbe().opened());
    QCOMPARE(tip, text);
}

// At most 79 characters are kept. In the last row the emoji takes two UTF-16 units, at positions
// 79 and 80, so a plain cut at 79 would keep half of it; the text must end after the 78 letters
// instead.
void TestUnitMenus::toolTipBufferCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitted");
    QTest::addRow("79 characters") << QString(79, QLatin1Char('a')) << QString(79, QLatin1Char('a'));
    QTest::addRow("80 characters") << QString(80, QLatin1Char('a')) << QString(79, QLatin1Char('a'));
    QTest::addRow("120 characters") << QString(120, QLatin1Char('b')) << QString(79, QLatin1Char('b'));
    // A character outside the basic plane is not split.
    QTest::addRow("pair at the cut") << QString(78, QLatin1Char('c')) + QString::fromUcs4(U"\U0001F600") + "d"
                                     << QString(78, QLatin1Char('c'));
}

void TestUnitMenus::toolTipBufferCut() {
    QFETCH(QString, text);
    QFETCH(QString, fitted);
    QCOMPARE(fitToolTipBuffer(text), fitted);
}

void TestUnitMenus::secondMenuButtons() {
    TestEnvironment env;
    Program program(env, 5, 3);
    // Makes the first course active beforehand, so that opening the second menu has to do the
    // switch.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kFirstCourseKey));
    program.main()->SendCommand(res::ID_OPEN_KIND7);
    auto* view = program.view<CUnitMenu2View>();
    QVERIFY(view);
    QVERIFY(!firstCourseActive());
    // This menu has three buttons, 1000 to 1002, and the next id must find nothing.
    QCOMPARE(findControl<QPushButton>(view->form(), 1003), nullptr);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(controlId(view->button(i)), 1000 + i);
        QCOMPARE(view->button(i)->property("pictureId").toInt(), 2010 + i);
        QVERIFY(!view->button(i)->icon().isNull());
    }
}

void TestUnitMenus::secondMenuOpensKind8() {
    TestEnvironment env;
    Program program(env, 5, 3);
    program.main()->SendCommand(res::ID_OPEN_KIND7);
    auto* view = program.view<CUnitMenu2View>();
    QVERIFY(view);
    // A QPointer turns null when the document is deleted, so the wait below ends only once the old
    // menu is really gone.
    QPointer<CDocument> menu = program.activeDocument();
    // The first course's index is set to a value the click must not touch.
    settings::writeInt(settings::UnitIndex1, 4);
    settings::writeInt(settings::RecordIndex2, 0);
    QTest::mouseClick(view->button(1), Qt::LeftButton);
    QTRY_VERIFY(!menu);
    QVERIFY(!firstCourseActive());
    QCOMPARE(settings::readInt(settings::UnitIndex2, -1), 1);
    QCOMPARE(settings::readInt(settings::UnitIndex1, -1), 4);
    QCOMPARE(settings::readInt(settings::RecordIndex2, -1), 0);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 8);
    QCOMPARE(program.main()->childFrames().size(), 1);
    auto* doc = dynamic_cast<CCourseDoc*>(program.activeDocument());
    QVERIFY(doc);
    // The stored kind is 8, yet the document comes from the template of kind 1: units of both
    // courses open in the same sort of window, and the active course decides which one is shown.
    QCOMPARE(doc->GetDocTemplate(), program.app.m_pTemplateKind1);
    QCOMPARE(doc->GetPathName(), QLatin1String(kCourseDocumentName));
    // Shown: the caption of the second course's unit 1.
    QCOMPARE(program.main()->GetWindowText(), QStringLiteral("Unit title 1"));
}

void TestUnitMenus::secondMenuButtonBeyondTheUnits() {
    TestEnvironment env;
    Program program(env, 5, 2);
    program.main()->SendCommand(res::ID_OPEN_KIND7);
    auto* view = program.view<CUnitMenu2View>();
    QVERIFY(view);
    // Any value but 0 will do: the second menu leaves the record index alone, whereas the first
    // menu sets it to 0.
    settings::writeInt(settings::RecordIndex2, 3);
    // Sent by id directly to the view, and the results are checked at once without waiting.
    view->SendCommand(1002);
    // The index is stored without regard to the number of units: 2 is written although the course
    // has only units 0 and 1.
    QCOMPARE(settings::readInt(settings::UnitIndex2, -1), 2);
    QCOMPARE(settings::readInt(settings::RecordIndex2, -1), 3);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 8);
    // The course window finds no unit file for unit 2 and does not open; the menu is gone all the same.
    QVERIFY(program.main()->childFrames().isEmpty());
    QVERIFY(env.messages().isEmpty());
}

// The last column is the id that the view must have noted for the control pointed at. A control
// without id is not handled, but its 0 is noted all the same.
void TestUnitMenus::secondMenuToolTips_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("marker");
    QTest::addRow("unit 0") << 1000 << true << "Unit title 0" << 1000;
    QTest::addRow("unit 2") << 1002 << true << "Unit title 2" << 1002;
    QTest::addRow("control without id") << 0 << false << "" << 0;
}

void TestUnitMenus::secondMenuToolTips() {
    QFETCH(int, control);
    QFETCH(bool, handled);
    QFETCH(QString, text);
    QFETCH(int, marker);
    TestEnvironment env;
    env.storeDirectories();
    // A different title from those of the second course, so a tip taken from the wrong catalogue
    // would be noticed.
    writeCourse(env, kFirstCatalogueName, {QStringLiteral("First 0")});
    writeCourse(env, kSecondCatalogueName, unitTitles(3));
    CUnitMenu2View view;
    view.OnInitialUpdate();
    // Starts from a value no control has, so that the 0 expected in the last row proves that
    // something was written.
    settings::writeInt(settings::MarkerMenuButton, -1);
    QLabel plain(view.form());
    ToolTipRequest request = requestFor(control == 0 ? static_cast<QWidget*>(&plain) : view.button(control - 1000));
    view.OnToolTipText(request);
    QCOMPARE(request.handled, handled);
    QCOMPARE(request.text, text);
    QCOMPARE(settings::readInt(settings::MarkerMenuButton, -1), marker);
    // The second menu's tool tips leave the course as it is.
    QVERIFY(!firstCourseActive());
}

QTEST_MAIN(TestUnitMenus)
#include "tst_unitmenus.moc"
