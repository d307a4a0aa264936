// What assistive technology reads of the windows, through Qt's QAccessible interfaces (no screen reader needed):
// the owner-drawn controls have names and roles (unit buttons: the unit's title; type lists: the types'
// captions; the course page: its texts in reading order; quiz answers: their words; the mood in words), and every
// control the keyboard reaches says what it is. The keyboard walks each window in reading order, and the control
// that has the focus shows it.
#include "app/MainFrame.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseTextView.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/RecordFiles.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "quiz/QuizView.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>

using namespace platform;

namespace {

// The program on the demo course that the build installs beside the test program.
struct Program {
    explicit Program(TestEnvironment& env) {
        env.setScreen(1024, 768);
        env.storeDirectories();
        settings::writeString(settings::CourseDirectory, QStringLiteral(TRAINER_BINARY_DIR "/bin/course"));
        settings::writeInt(settings::TipsOff, 1);
        ok = app.InitInstance();
    }
    CMainFrame* main() const { return app.mainFrame(); }
    QWidget* child() const { return main()->MDIGetActive(); }
    CTrainerApp app;
    bool ok = false;
};

QString nameOf(QObject* object) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->text(QAccessible::Name) : QString();
}

QAccessible::Role roleOf(QObject* object) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->role() : QAccessible::NoRole;
}

QString plainButtonText(const QPushButton* button) {
    QString text = button->text();
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace('\x01', '&');
}

// Where a comes before b in reading order: for two panes of a splitter, the splitter's order; otherwise top to
// bottom, and left to right along a row (rectangles that share some height).
bool readsBefore(QWidget* a, QWidget* b) {
    QWidget* common = a->parentWidget();
    while (common && !common->isAncestorOf(b))
        common = common->parentWidget();
    if (!common)
        return true;
    if (auto* splitter = qobject_cast<QSplitter*>(common)) {
        auto paneOf = [splitter](QWidget* w) {
            while (w->parentWidget() != splitter)
                w = w->parentWidget();
            return splitter->indexOf(w);
        };
        return paneOf(a) < paneOf(b);
    }
    const QRect ra(a->mapTo(common, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(common, QPoint(0, 0)), b->size());
    const bool sameRow = ra.top() < rb.bottom() && rb.top() < ra.bottom();
    return sameRow ? ra.left() <= rb.left() : ra.top() < rb.top();
}

QString describe(QWidget* w) {
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 %2 (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The controls that Tab reaches in the active window, in the order it reaches them: the cycle that Tab goes round
// from the control that has the focus (at most 200 steps).
QList<QWidget*> tabChain() {
    QList<QWidget*> walked;
    for (QWidget* w = QApplication::focusWidget(); w && walked.size() < 200;) {
        walked << w;
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (const qsizetype at = walked.indexOf(w); at >= 0)
            return walked.mid(at);
    }
    return walked;
}

// Opens the window kind of command in the active main window; the child frame, once the focus is in it.
QWidget* openActive(Program& program, int command) {
    program.main()->SendCommand(command);
    QWidget* frame = program.child();
    program.main()->activateWindow();
    if (!frame || !QTest::qWaitForWindowActive(program.main()))
        return nullptr;
    for (int i = 0; i < 100 && !(QApplication::focusWidget() && frame->isAncestorOf(QApplication::focusWidget())); ++i)
        QTest::qWait(50);
    return frame->isAncestorOf(QApplication::focusWidget()) ? frame : nullptr;
}

QList<int> windowKindCommands() {
    return {res::ID_OPEN_KIND0, res::ID_OPEN_KIND7,  res::ID_OPEN_KIND1,  res::ID_OPEN_KIND2,
            res::ID_OPEN_KIND3, res::ID_OPEN_KIND4,  res::ID_OPEN_KIND5,  res::ID_OPEN_KIND6,
            res::ID_OPEN_KIND9, res::ID_OPEN_KIND10, res::ID_OPEN_KIND11, res::ID_OPEN_KIND12};
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void unitButtonsSayTheirUnit_data();
    void unitButtonsSayTheirUnit();
    void typeListsSayTheirTypes();
    void coursePageReadsItsTexts();
    void quizSaysItsAnswersMoodAndScore();
    void everyControlTheKeyboardReachesHasAName_data();
    void everyControlTheKeyboardReachesHasAName();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void focusedControlsShowTheirFocus_data();
    void focusedControlsShowTheirFocus();
    void arrowsMoveThroughTheUnitGrid();
    void closeKeysCloseTheWindow_data();
    void closeKeysCloseTheWindow();
};

void TestAccessibility::unitButtonsSayTheirUnit_data() {
    QTest::addColumn<int>("command");
    QTest::addRow("first course") << res::ID_OPEN_KIND0;
    QTest::addRow("second course") << res::ID_OPEN_KIND7;
}

void TestAccessibility::unitButtonsSayTheirUnit() {
    QFETCH(int, command);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(command);
    const QList<QPushButton*> buttons =
        program.child()->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^unitButton\\d+$")));
    QVERIFY(!buttons.isEmpty());
    for (QPushButton* button : buttons) {
        const int i = button->objectName().mid(10).toInt();
        QCOMPARE(roleOf(button), QAccessible::Button);
        QVERIFY2(!nameOf(button).isEmpty(), qPrintable(button->objectName()));
        if (i < GetUnitCount())
            QCOMPARE(nameOf(button), GetUnitTitle(i));
    }
}

void TestAccessibility::typeListsSayTheirTypes() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(res::ID_OPEN_KIND6);
    const QList<CTypePictureList*> lists = program.child()->findChildren<CTypePictureList*>();
    QCOMPARE(lists.size(), 2);
    for (CTypePictureList* list : lists) {
        QVERIFY(!nameOf(list).isEmpty());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        QVERIFY(a);
        QStringList captions, read;
        for (int type = 0; type < kTextTypeCount; ++type)
            captions << GetTypeCaption(type);
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* item = a->child(i);
            if (item && item->role() == QAccessible::ListItem)
                read << item->text(QAccessible::Name);
        }
        QCOMPARE(read, captions);
    }
}

void TestAccessibility::coursePageReadsItsTexts() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(res::ID_OPEN_KIND1);
    auto* view = program.child()->findChild<CCourseTextView*>();
    QVERIFY(view);
    view->grab();
    const QString description = QAccessible::queryAccessibleInterface(view)->text(QAccessible::Description);
    const QString first = ReadEntryText(settings::readInt(settings::UnitIndex1, 0), 0, 1).trimmed();
    QVERIFY(!first.isEmpty());
    QVERIFY2(description.contains(first), qPrintable(description + " | " + first));
    QVERIFY(!nameOf(view).isEmpty());
    // Reading order: the first entry comes before the second.
    const QString second = ReadEntryText(settings::readInt(settings::UnitIndex1, 0), 0, 2).trimmed();
    if (!second.isEmpty())
        QVERIFY2(description.indexOf(first) < description.indexOf(second), qPrintable(description + " | " + second));
}

void TestAccessibility::quizSaysItsAnswersMoodAndScore() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(res::ID_OPEN_KIND5);
    QWidget* frame = program.child();
    QVERIFY(frame);
    QPushButton* mood = findControl<QPushButton>(frame, CQuizView::IDC_MOOD);
    QVERIFY(mood);
    QVERIFY(!nameOf(mood).isEmpty());
    QVERIFY(nameOf(mood) != mood->toolTip());
    QCOMPARE(QAccessible::queryAccessibleInterface(mood)->text(QAccessible::Description), mood->toolTip());
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QCOMPARE(nameOf(button), plainButtonText(button));
    }
    for (QLabel* label : frame->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            QCOMPARE(roleOf(label), QAccessible::StaticText);
}

void TestAccessibility::everyControlTheKeyboardReachesHasAName_data() {
    QTest::addColumn<int>("command");
    QTest::addRow("0 first unit menu") << res::ID_OPEN_KIND0;
    QTest::addRow("7 second unit menu") << res::ID_OPEN_KIND7;
    QTest::addRow("1 course window") << res::ID_OPEN_KIND1;
    QTest::addRow("2 unit list") << res::ID_OPEN_KIND2;
    QTest::addRow("3 practice") << res::ID_OPEN_KIND3;
    QTest::addRow("4 listening") << res::ID_OPEN_KIND4;
    QTest::addRow("5 picture quiz") << res::ID_OPEN_KIND5;
    QTest::addRow("6 word quiz") << res::ID_OPEN_KIND6;
    QTest::addRow("9 unit test") << res::ID_OPEN_KIND9;
}

void TestAccessibility::everyControlTheKeyboardReachesHasAName() {
    QFETCH(int, command);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(command);
    QWidget* frame = program.child();
    QVERIFY(frame);
    QStringList unnamed;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        // Disabled controls are not reached by the keyboard.
        if (!w->isVisibleTo(frame) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        // Before the first choices are drawn the answer buttons are blank: they say their word once they have one.
        if (w->objectName().startsWith(QLatin1String("answerButton")) && qobject_cast<QPushButton*>(w) &&
            static_cast<QPushButton*>(w)->text().isEmpty())
            continue;
        if (nameOf(w).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
}

void TestAccessibility::tabFollowsReadingOrder_data() {
    QTest::addColumn<int>("command");
    for (int command : windowKindCommands())
        QTest::addRow("%d", command) << command;
}

// Tab visits the window's controls in reading order, and reaches every control that takes the focus from the
// keyboard; Shift+Tab walks back the same way.
void TestAccessibility::tabFollowsReadingOrder() {
    QFETCH(int, command);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    QWidget* frame = openActive(program, command);
    QVERIFY(frame);
    const QList<QWidget*> walked = tabChain();
    QList<QWidget*> chain;
    for (QWidget* w : walked)
        if (frame->isAncestorOf(w))
            chain << w;
    QVERIFY(!chain.isEmpty());
    QStringList chainText;
    for (QWidget* w : chain)
        chainText << describe(w);
    // The walk starts anywhere in the window; reading order holds from its first control on.
    qsizetype start = 0;
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (readsBefore(chain[i], chain[start]))
            start = i;
    for (qsizetype k = 1; k < chain.size(); ++k) {
        QWidget* before = chain[(start + k - 1) % chain.size()];
        QWidget* after = chain[(start + k) % chain.size()];
        QVERIFY2(readsBefore(before, after),
                 qPrintable(describe(before) + " before " + describe(after) + "\n" + chainText.join('\n')));
    }
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus ||
            w->focusProxy() ||
            (!qobject_cast<QAbstractButton*>(w) && !w->inherits("QAbstractItemView") &&
             !w->inherits("platform::CView")))
            continue;
        QVERIFY2(chain.contains(w), qPrintable(describe(w) + " is not reached by Tab\n" + chainText.join('\n')));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), walked.last());
}

void TestAccessibility::focusedControlsShowTheirFocus_data() {
    tabFollowsReadingOrder_data();
}

// Every control that Tab reaches paints differently while it has the focus.
void TestAccessibility::focusedControlsShowTheirFocus() {
    QFETCH(int, command);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    QWidget* frame = openActive(program, command);
    QVERIFY(frame);
    QWidget* first = QApplication::focusWidget();
    QStringList unmarked;
    QList<QWidget*> seen;
    for (int step = 0; step < 200; ++step) {
        QWidget* w = QApplication::focusWidget();
        QApplication::processEvents();
        const QImage focused = w->grab().toImage();
        QTest::keyClick(w, Qt::Key_Tab);
        const bool stays = QApplication::focusWidget() == w;
        if (stays)
            w->clearFocus();
        QApplication::processEvents();
        const QImage unfocused = w->grab().toImage();
        if (frame->isAncestorOf(w) && focused == unfocused)
            unmarked << describe(w);
        if (stays || QApplication::focusWidget() == first || seen.contains(QApplication::focusWidget()))
            break;
        seen << w;
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String(", "))));
}

// In the unit menu the arrow keys move the focus to the next button in their direction.
void TestAccessibility::arrowsMoveThroughTheUnitGrid() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    program.main()->SendCommand(res::ID_OPEN_KIND0);
    program.main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.main()));
    auto* first = program.child()->findChild<QPushButton*>(QStringLiteral("unitButton0"));
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    auto at = [] { return QApplication::focusWidget()->mapTo(QApplication::focusWidget()->window(), QPoint()); };
    const QPoint start = at();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(at().y(), start.y());
    QVERIFY(at().x() > start.x());
    const QPoint right = at();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(at().x(), right.x());
    QVERIFY(at().y() > right.y());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(at(), right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestAccessibility::closeKeysCloseTheWindow_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addRow("course window, Ctrl+W") << res::ID_OPEN_KIND1 << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::addRow("picture quiz, Ctrl+W") << res::ID_OPEN_KIND5 << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::addRow("unit list, Ctrl+F4") << res::ID_OPEN_KIND2 << QKeySequence(Qt::CTRL | Qt::Key_F4);
}

// The close command's keys close the window that has the focus (the child window's own menu has the same keys).
void TestAccessibility::closeKeysCloseTheWindow() {
    QFETCH(int, command);
    QFETCH(QKeySequence, keys);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    QVERIFY(openActive(program, command));
    QTest::keySequence(QApplication::focusWidget(), keys);
    QTRY_VERIFY(program.main()->childFrames().isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
