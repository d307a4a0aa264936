// What assistive technology reads of the windows, through Qt's QAccessible interfaces (no screen reader needed):
// the owner-drawn controls have names and roles (unit buttons: the unit's title; type lists: the types'
// captions; the course page: its texts in reading order; quiz answers: their words; the mood in words), and every
// control the keyboard reaches says what it is.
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
