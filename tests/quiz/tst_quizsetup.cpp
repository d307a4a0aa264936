#include "QuizFixture.h"
#include "app/SplitFrame5.h"
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/QuizFiles.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "quiz/PictureQuizView.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetupView.h"
#include "quiz/WrongAnswerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace platform;
using quizfixture::chosenItem;
using quizfixture::word;

namespace {

// Three units: saludos and animales with pictures, colores without; the word lists of Spanish with German
// (15, 5) and of German with English (6, 0).
struct Course {
    explicit Course(TestEnvironment& e)
        : env(e) {
        env.storeDirectories();
        settings::writeInt(settings::LastWindowKind, 5);
        quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                          {QStringLiteral("colores"), QStringLiteral("Farben")},
                                          {QStringLiteral("animales"), QStringLiteral("Tiere")}});
        quizfixture::writeWordList(
            15, 5,
            {word(QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"), QStringLiteral("sol"),
                  QStringLiteral("saludos")),
             word(QStringLiteral("rojo"), QStringLiteral("rot"), QString(), QString(), QStringLiteral("colores")),
             word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"),
                  QStringLiteral("gato"), QStringLiteral("animales")),
             word(QStringLiteral("la luna"), QStringLiteral("der Mond"), QString(), QStringLiteral("luna"),
                  QStringLiteral("saludos")),
             word(QStringLiteral("azul"), QStringLiteral("blau"), QString(), QString(), QStringLiteral("colores"))});
        quizfixture::writeWordList(6, 0,
                                   {word(QStringLiteral("die Sonne"), QStringLiteral("the sun"), QStringLiteral("sol"),
                                         QStringLiteral("sol"), QStringLiteral("saludos")),
                                    word(QStringLiteral("die Katze"), QStringLiteral("the cat"), QStringLiteral("gato"),
                                         QStringLiteral("gato"), QStringLiteral("animales"))});
        for (const char* w : {"sol", "luna"})
            quizfixture::addPicture(env, QStringLiteral("saludos"), QLatin1String(w));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
    }
    TestEnvironment& env;
};

QStringList questionTexts() {
    QStringList texts;
    const QString path = questionFilePath(5);
    for (qint64 i = 0; i < questionCountOfFile(path); ++i)
        texts.append(readQuestionRecord(path, i).value().szTextA);
    return texts;
}

// The kind-5 window: setup pane and quiz, opened through a template of its own.
struct SetupWindow : quizfixture::SetupWindow<CSplitFrame5, CQuizSetupView, CPictureQuizView> {
    SetupWindow()
        : quizfixture::SetupWindow<CSplitFrame5, CQuizSetupView, CPictureQuizView>(13011) {}
    void chooseType(int type) const {
        pane->m_lstTypes->setCurrentRow(type);
        settle();
    }
};

void storeFlag(int flag) {
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizShowFlag, flag);
}

} // namespace

class TestQuizSetup : public QObject {
    Q_OBJECT
private slots:
    void formTemplateByScreenHeight();
    void openingShowsTheChoicesAndStartsTheQuiz();
    void openingWithoutChosenUnits();
    void storedTypeOutsideTheTypes();
    void typeChangeStoresBothTypes_data();
    void typeChangeStoresBothTypes();
    void typeChangeRestartsWhenTheFlagIsSet();
    void typeWithoutWordListHidesTheQuiz();
    void choosingUnits();
    void chosenUnitsRestartWhenTheFlagIsSet();
    void separatorsInATitleStayInIt_data();
    void separatorsInATitleStayInIt();
    void startWithoutQuestions();
    void filesThatCannotBeWrittenAreNotBlamedOnTheUnits_data();
    void filesThatCannotBeWrittenAreNotBlamedOnTheUnits();
    void toggleShowFlag();
    void commandsThatAreNotAvailable();
};

void TestQuizSetup::formTemplateByScreenHeight() {
    TestEnvironment env;
    QCOMPARE(CQuizSetupView().templateId(), 28696);
    env.setScreen(800, 600);
    QCOMPARE(CQuizSetupView().templateId(), 28697);
}

void TestQuizSetup::openingShowsTheChoicesAndStartsTheQuiz() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    SetupWindow w;
    QVERIFY(w.pane && w.quiz);
    QCOMPARE(w.pane->GetParentFrame()->GetWindowText(), QStringLiteral("Picture quiz"));
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), QStringLiteral("type15"));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(15));
    QCOMPARE(w.pane->m_lstTypes->count(), 18);
    QCOMPARE(w.pane->m_lstTypes->GetItemData(5), quintptr(GetTypePictureId(5)));
    QVERIFY(w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(w.start()->isHidden());
    QCOMPARE(w.units()->count(), 3);
    QCOMPARE(w.units()->item(2)->text(), QStringLiteral("Tiere"));
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Grüße"), 0)}));
    // Command 1028 built the files from the stored choice and started the quiz.
    QCOMPARE(questionTexts(),
             (QStringList{QStringLiteral("el gato"), QStringLiteral("el sol"), QStringLiteral("la luna")}));
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), QStringLiteral("Tiere\t2\t\nGrüße\t0\t\n"));
    QVERIFY(w.quiz->run().isQuestionOpen());
    QCOMPARE(w.quiz->run().asked(), 1);
    QCOMPARE(w.quiz->run().questionCount(), 3);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::openingWithoutChosenUnits() {
    TestEnvironment env;
    Course course(env);
    SetupWindow w;
    QCOMPARE(w.chosen()->count(), 0);
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
}

void TestQuizSetup::storedTypeOutsideTheTypes() {
    TestEnvironment env;
    Course course(env);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeA, 20);
    SetupWindow w;
    QCOMPARE(int(w.doc->m_wTypeA), 20);
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), QStringLiteral("type0"));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(0));
}

void TestQuizSetup::typeChangeStoresBothTypes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("typeB");
    QTest::addRow("6") << 6 << 0;
    QTest::addRow("12") << 12 << 5;
    QTest::addRow("5") << 5 << 0;
    QTest::addRow("8") << 8 << 0;
    QTest::addRow("0") << 0 << 5;
}

void TestQuizSetup::typeChangeStoresBothTypes() {
    QFETCH(int, type);
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    SetupWindow w;
    QVERIFY(!w.start()->isHidden());
    const QStringList before = questionTexts();
    QCOMPARE(before, QStringList{QStringLiteral("el gato")});
    const int asked = w.quiz->run().asked();
    w.chooseType(type);
    QCOMPARE(int(w.doc->m_wTypeA), type);
    QTEST(int(w.doc->m_wTypeB), "typeB");
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeA, -1), type);
    QTEST(profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeB, -1), "typeB");
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), GetTypeButtonPictureName(type));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(type));
    // With the flag 0 nothing is rebuilt or restarted.
    QCOMPARE(questionTexts(), before);
    QCOMPARE(w.quiz->run().asked(), asked);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::typeChangeRestartsWhenTheFlagIsSet() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    SetupWindow w;
    QCOMPARE(questionTexts().size(), 3);
    QCOMPARE(w.quiz->run().asked(), 1);
    w.chooseType(6);
    QCOMPARE(questionTexts(), (QStringList{QStringLiteral("die Katze"), QStringLiteral("die Sonne")}));
    QCOMPARE(settings::readInt(settings::QuizTypeA, 0), 6);
    QCOMPARE(w.quiz->m_fontAnswer->family(), quizTypeFont(6).family());
    // The question on screen was given up; the new round's first question counts.
    QCOMPARE(w.quiz->run().asked(), 1);
    QCOMPARE(w.quiz->run().flags().size(), 2);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::typeWithoutWordListHidesTheQuiz() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    SetupWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    w.chooseType(14); // Russian with German: no word list
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
    // The files of the last choice are left as they were.
    QCOMPARE(questionTexts(), QStringList{QStringLiteral("el gato")});
}

void TestQuizSetup::choosingUnits() {
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    SetupWindow w;
    env.clearMessages();
    w.units()->setCurrentRow(2);
    w.click(CQuizSetupView::IDC_ADD);
    w.doubleClick(w.units(), 1);
    w.doubleClick(w.units(), 0);
    w.doubleClick(w.units(), 2); // the same unit twice
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Tiere"), 2)}));
    QCOMPARE(w.chosen()->item(1)->text(), QStringLiteral("Farben"));
    w.chosen()->setCurrentRow(0);
    w.click(CQuizSetupView::IDC_DOWN);
    w.click(CQuizSetupView::IDC_DOWN);
    QCOMPARE(w.chosen()->currentRow(), 2);
    w.chosen()->setCurrentRow(1);
    w.click(CQuizSetupView::IDC_UP);
    w.click(CQuizSetupView::IDC_UP); // at the top already
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Tiere"), 2)}));
    w.chosen()->setCurrentRow(3);
    w.click(CQuizSetupView::IDC_REMOVE);
    w.doubleClick(w.chosen(), 1);
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Tiere"), 2)}));
    // Nothing is built until the start button is pressed.
    QVERIFY(!QFileInfo::exists(questionFilePath(5)));
    QVERIFY(env.messages().isEmpty());
    w.click(1);
    QCOMPARE(questionTexts(),
             (QStringList{QStringLiteral("el sol"), QStringLiteral("la luna"), QStringLiteral("el gato")}));
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), QStringLiteral("Grüße\t0\t\nTiere\t2\t\n"));
    QVERIFY(w.quiz->run().isQuestionOpen());
}

void TestQuizSetup::chosenUnitsRestartWhenTheFlagIsSet() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    SetupWindow w;
    QCOMPARE(questionTexts(), QStringList{QStringLiteral("el gato")});
    w.doubleClick(w.units(), 1); // Farben: no pictures, but its line is kept
    QCOMPARE(questionTexts(), QStringList{QStringLiteral("el gato")});
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), QStringLiteral("Tiere\t2\t\nFarben\t1\t\n"));
    w.doubleClick(w.units(), 2);
    QCOMPARE(questionTexts(), (QStringList{QStringLiteral("el gato"), QStringLiteral("el gato")}));
    QCOMPARE(w.quiz->run().flags().size(), 2);
    QCOMPARE(w.quiz->run().asked(), 1);
}

void TestQuizSetup::separatorsInATitleStayInIt_data() {
    QTest::addColumn<QString>("title"); // of unit 0 in the catalogue
    QTest::addColumn<QString>("shown"); // the title as the chosen list and the unit-list file hold it
    QTest::addRow("tabs") << QStringLiteral("Tab\t2\tx") << QStringLiteral("Tab 2 x");
    QTest::addRow("line feeds") << QStringLiteral("Line\n2\nfeed") << QStringLiteral("Line 2 feed");
    QTest::addRow("carriage returns") << QStringLiteral("Car\r2\rreturn") << QStringLiteral("Car 2 return");
    QTest::addRow("a tab alone") << QStringLiteral("\t") << QStringLiteral(" ");
    QTest::addRow("no title") << QString() << QStringLiteral(" ");
}

// Unit 0's title holds the number of unit 2 between separators: the quiz asks unit 0's words, and the unit-list
// file gives unit 0 back when the window opens again.
void TestQuizSetup::separatorsInATitleStayInIt() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    TestEnvironment env;
    Course course(env);
    quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), title},
                                      {QStringLiteral("colores"), QStringLiteral("Farben")},
                                      {QStringLiteral("animales"), QStringLiteral("Tiere")}});
    storeFlag(0);
    {
        SetupWindow w;
        QCOMPARE(w.units()->item(0)->text(), title.isEmpty() ? QString() : shown);
        w.doubleClick(w.units(), 0);
        w.click(1);
        QCOMPARE(questionTexts(), (QStringList{QStringLiteral("el sol"), QStringLiteral("la luna")}));
        QCOMPARE(w.chosen()->item(0)->text(), shown);
        QCOMPARE(quizfixture::readAll(unitListFilePath(5)), shown + QStringLiteral("\t0\t\n"));
    }
    SetupWindow again;
    QCOMPARE(again.pane->chosenItems(), QStringList{chosenItem(shown, 0)});
}

void TestQuizSetup::startWithoutQuestions() {
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    SetupWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    w.chosen()->setCurrentRow(0);
    w.click(CQuizSetupView::IDC_REMOVE);
    w.doubleClick(w.units(), 1); // only Farben, whose words have no pictures
    w.click(1);
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QVERIFY(!QFileInfo::exists(questionFilePath(5)));
    QVERIFY(!QFileInfo::exists(unitListFilePath(5)));
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
}

void TestQuizSetup::filesThatCannotBeWrittenAreNotBlamedOnTheUnits_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addRow("disk limit") << "disk limit"
                                << "The questions of this quiz could not be saved: the file would be larger than this "
                                   "system allows.";
    QTest::addRow("folder cannot be made") << "folder cannot be made"
                                           << "The questions of this quiz could not be saved: your folder does not "
                                              "exist and cannot be made.";
}

void TestQuizSetup::filesThatCannotBeWrittenAreNotBlamedOnTheUnits() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    SetupWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    const QString unitList = unitListFilePath(5);
    const QString questions = questionFilePath(5);
    const QByteArray before = readFile(questions);
    w.doubleClick(w.units(), 0); // Grüße: two more questions
    env.clearMessages();
    if (fault == QLatin1String("disk limit")) {
        // Three questions (1008 bytes) do not fit.
        const FileSizeLimit full(500);
        w.click(1);
    } else {
        quizfixture::storeUnmakeableUserDirectory(env);
        w.click(1);
    }
    // Not the message that there are no questions in the chosen units.
    QCOMPARE(env.messages(), QStringList{message});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
    // The old files stay whole.
    QCOMPARE(readFile(questions), before);
    QCOMPARE(quizfixture::readAll(unitList), QStringLiteral("Tiere\t2\t\n"));
}

void TestQuizSetup::toggleShowFlag() {
    TestEnvironment env;
    Course course(env);
    SetupWindow w;
    QCOMPARE(w.doc->m_nShowFlag, 1);
    w.click(28677);
    QCOMPARE(w.doc->m_nShowFlag, 0);
    QVERIFY(!w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(!w.start()->isHidden());
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind5FamilySection, settings::kQuizShowFlag, -1), 0);
    CCmdUI ui(res::ID_TOGGLE_SHOW_FLAG);
    QVERIFY(w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &ui));
    QCOMPARE(ui.m_nCheck, 0);
    w.pane->SendCommand(res::ID_TOGGLE_SHOW_FLAG);
    QCOMPARE(w.doc->m_nShowFlag, 1);
    QVERIFY(w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(w.start()->isHidden());
    QCOMPARE(profile().readInt(settings::kKind5FamilySection, settings::kQuizShowFlag, -1), 1);
    CCmdUI checked(res::ID_TOGGLE_SHOW_FLAG);
    w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &checked);
    QCOMPARE(checked.m_nCheck, 1);
}

void TestQuizSetup::commandsThatAreNotAvailable() {
    TestEnvironment env;
    Course course(env);
    SetupWindow w;
    env.clearMessages();
    QVERIFY(w.pane->SendCommand(res::ID_QUIZ_NOTICE1));
    QVERIFY(w.pane->SendCommand(res::ID_QUIZ_NOTICE2));
    QCOMPARE(env.messages(), (QStringList{loadString(28685), loadString(28685)}));
    QCOMPARE(env.messageTypes(), (QList<unsigned>{MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP}));
    // The frame hands the setup pane's commands on while the quiz is the active view.
    CMDIChildWnd* frame = w.pane->GetParentFrame();
    QCOMPARE(frame->GetActiveView(), static_cast<CView*>(w.quiz));
    QVERIFY(frame->OnCmdMsg(res::ID_QUIZ_NOTICE1, nullptr));
    QCOMPARE(env.messages().size(), 3);
    CCmdUI ui(res::ID_TOGGLE_SHOW_FLAG);
    QVERIFY(frame->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &ui));
    QCOMPARE(ui.m_nCheck, 1);
    QVERIFY(!frame->OnCmdMsg(12345, nullptr));
}

QTEST_MAIN(TestQuizSetup)
#include "tst_quizsetup.moc"
