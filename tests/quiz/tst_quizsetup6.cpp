/*
 * Tests the setup pane for quiz kind 6 together with the word quiz that shares its window. A test
 * first writes settings, catalogue, word lists and, where needed, a unit list to disk, and only
 * then opens the window, because opening reads that state and starts the quiz from it. It then
 * acts as a learner would, through list selections, clicks and double clicks. Results are checked
 * in several places: the types and flag held by the document, the question and unit list files,
 * the state of the running quiz and the message boxes recorded by the environment.
 */
#include "QuizFixture.h"
#include "app/SplitFrame6.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/QuizFiles.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetup6View.h"
#include "quiz/WordQuizView.h"
#include "quiz/WrongAnswerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

using namespace platform;
using quizfixture::chosenItem;
using quizfixture::questionTextsOf;
using quizfixture::word;

namespace {

// The quiz puts this margin on both sides of the question text on screen, so a comparison with the
// label has to add it twice.
const QString M = QLatin1String(kSentenceMargin);
// These numbers serve both as the values stored for the types and as row numbers in the type
// lists, so a selection can be made and checked with the same constant.
constexpr int kSpanish = 15;
constexpr int kGerman = 5;
constexpr int kEnglish = 1;
constexpr int kRussian = 14; // no word list with it

// Three units: saludos and animales, whose words partly have pictures, and colores, whose words have none. Word
// lists: Spanish with German (15, 5), Spanish with English (15, 1) and English with German (1, 5).
struct Course {
    // Has to run before the window is opened, which takes the stored types and the unit list from
    // here. The order of the catalogue fixes the unit numbers used in the unit list files: Grüße
    // is 0, Farben 1 and Tiere 2.
    explicit Course(TestEnvironment& e)
        : env(e) {
        env.storeDirectories();
        settings::writeInt(settings::LastWindowKind, 6);
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeA, kSpanish);
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeB, kGerman);
        quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                          {QStringLiteral("colores"), QStringLiteral("Farben")},
                                          {QStringLiteral("animales"), QStringLiteral("Tiere")}});
        // The units are deliberately mixed in this list. The question file is grouped by chosen
        // unit, so with Tiere before Grüße it reads el gato, el sol, hola, although el sol comes
        // first here.
        quizfixture::writeWordList(
            kSpanish, kGerman,
            {word(QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"), QStringLiteral("sol"),
                  QStringLiteral("saludos")),
             word(QStringLiteral("rojo"), QStringLiteral("rot"), QString(), QString(), QStringLiteral("colores")),
             word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"),
                  QStringLiteral("gato"), QStringLiteral("animales")),
             word(QStringLiteral("hola"), QStringLiteral("hallo"), QString(), QString(), QStringLiteral("saludos")),
             word(QStringLiteral("azul"), QStringLiteral("blau"), QString(), QString(), QStringLiteral("colores"))});
        // The ending "(en)" keeps the Spanish texts of this list apart from those of the list with
        // German. A question "el gato (en)" therefore proves that the files were rebuilt from the
        // pair (15, 1).
        quizfixture::writeWordList(kSpanish, kEnglish,
                                   {word(QStringLiteral("el sol (en)"), QStringLiteral("the sun"), QString(), QString(),
                                         QStringLiteral("saludos")),
                                    word(QStringLiteral("el gato (en)"), QStringLiteral("the cat"), QString(),
                                         QString(), QStringLiteral("animales"))});
        quizfixture::writeWordList(
            kEnglish, kGerman,
            {word(QStringLiteral("the sun"), QStringLiteral("die Sonne"), QString(), QString(),
                  QStringLiteral("saludos")),
             word(QStringLiteral("red"), QStringLiteral("rot"), QString(), QString(), QStringLiteral("colores")),
             word(QStringLiteral("the cat"), QStringLiteral("die Katze"), QString(), QString(),
                  QStringLiteral("animales"))});
        // Only el sol and el gato get a picture file. The other words show that this quiz also
        // asks words without one.
        quizfixture::addPicture(env, QStringLiteral("saludos"), QStringLiteral("sol"));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
    }
    TestEnvironment& env;
};

// Call it before the window is opened, since the flag is taken over from the profile then. With
// nothing stored the window starts with the flag set, so tests that need no automatic restart
// store 0.
void storeFlag(int flag) {
    profile().writeInt(settings::kKind6FamilySection, settings::kQuizShowFlag, flag);
}

// The kind-6 window: setup pane and word quiz, opened through a template of its own.
struct SetupWindow : quizfixture::SetupWindow<CSplitFrame6, CQuizSetup6View, CWordQuizView> {
    SetupWindow()
        : quizfixture::SetupWindow<CSplitFrame6, CQuizSetup6View, CWordQuizView>(13012) {}
    // A selection in one of the type lists ('A': 28679, 'B': 18030) as the learner makes it; -1 clears the
    // selection, which only a direct call notices.
    void chooseType(char list, int type) const {
        // With a valid row the selection itself has to reach the pane through the list's signal.
        // Selecting the row that is already current emits nothing, so a test must choose a
        // different type to cause a reaction.
        CTypePictureList* types = list == 'A' ? pane->m_lstTypes : pane->m_lstTypesB;
        if (type >= 0) {
            types->setCurrentRow(type);
        } else {
            {
                // The blocker lives only in this inner block. It keeps the cleared row from
                // reaching the pane by signal, so that the direct call below is the only one, and
                // it is gone again before the handler sets the list back.
                const QSignalBlocker blocker(types);
                types->setCurrentRow(-1);
            }
            if (list == 'A')
                pane->OnTypeAChanged();
            else
                pane->OnTypeBChanged();
        }
        settle();
    }
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data supplies the
// rows for the slot of the same name, which then runs once for each row.
class TestQuizSetup6 : public QObject {
    Q_OBJECT
private slots:
    void formTemplateByScreenHeight();
    void openingShowsBothTypesAndStartsTheQuiz();
    void typeChanges_data();
    void typeChanges();
    void okInTheRealMessageBoxAppliesTheType();
    void typeChangesAndTheFlagWriteNoSetting();
    void everyWordOfTheChosenUnitsIsAsked();
    void noQuestionsHideTheQuiz_data();
    void noQuestionsHideTheQuiz();
    void choosingUnits();
    void chosenUnitsRestartWhenTheFlagIsSet();
};

// The template is chosen from the screen size that the environment reports. A new view is made for
// each check, so the test says nothing about a view that already exists when the screen changes.
void TestQuizSetup6::formTemplateByScreenHeight() {
    TestEnvironment env;
    QCOMPARE(CQuizSetup6View().templateId(), 28704);
    env.setScreen(800, 600);
    QCOMPARE(CQuizSetup6View().templateId(), 28705);
}

// Opens the window with a stored choice and the default flag, then checks the pane, the files and
// the quiz without a single click.
void TestQuizSetup6::openingShowsBothTypesAndStartsTheQuiz() {
    TestEnvironment env;
    Course course(env);
    // The literal is split after \x9f because a hex escape takes in all hex digits that follow,
    // and the "e" of Grüße would be one of them. The units stand in a different order from the
    // catalogue, which shows that the order of the file is kept.
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    SetupWindow w;
    QVERIFY(w.pane && w.quiz);
    QCOMPARE(w.pane->GetParentFrame()->GetWindowText(), QStringLiteral("Word quiz"));
    QCOMPARE(int(w.doc->m_wTypeA), kSpanish);
    QCOMPARE(int(w.doc->m_wTypeB), kGerman);
    // 18 entries give the rows 0 to 17, so a type number can be used directly as a row.
    QCOMPARE(w.pane->m_lstTypes->count(), 18);
    QCOMPARE(w.pane->m_lstTypesB->count(), 18);
    QCOMPARE(w.pane->m_lstTypes->currentRow(), kSpanish);
    QCOMPARE(w.pane->m_lstTypesB->currentRow(), kGerman);
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), GetTypeButtonPictureName(kSpanish));
    QCOMPARE(w.pane->m_btnTypeB->property("typePicture").toString(), GetTypeButtonPictureName(kGerman));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(kSpanish));
    QCOMPARE(w.control<QLabel>(1150)->text(), GetTypeCaption(kGerman));
    QVERIFY(w.control<QCheckBox>(28677)->isChecked());
    // With the flag set, changes restart the quiz by themselves and the start button is hidden.
    // choosingUnits() checks the opposite case with the flag 0.
    QVERIFY(w.start()->isHidden());
    QCOMPARE(w.units()->count(), 3);
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Grüße"), 0)}));
    // Command 1028 built the kind-6 files from the stored choice (words without pictures too) and started the quiz.
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("el gato"), QStringLiteral("el sol"), QStringLiteral("hola")}));
    // The quiz of kind 5 has files of its own, which opening this window must not create.
    QVERIFY(!QFileInfo::exists(questionFilePath(5)));
    QVERIFY(w.quiz->run().isQuestionOpen());
    // A question counts as asked as soon as it is put, not when it is answered: 1 of the 3, which
    // are one word from Tiere and two from Grüße.
    QCOMPARE(w.quiz->run().asked(), 1);
    QCOMPARE(w.quiz->run().questionCount(), 3);
    QVERIFY(env.messages().isEmpty());
}

// Each row makes one change from the types (15, 5) and states what must hold afterwards. The
// values must have exactly the types of their columns, since Qt Test rejects a row whose value has
// another type.
void TestQuizSetup6::typeChanges_data() {
    QTest::addColumn<char>("list");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("answer"); // to a message box
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("typeA"); // the document's types afterwards
    QTest::addColumn<int>("typeB");
    QTest::addColumn<QStringList>("questions"); // the question file afterwards
    QTest::addColumn<QString>("typeBMessage");

    const QStringList start{QStringLiteral("el gato")}; // Tiere with (15, 5), built at opening
    const QString same = loadString(IDS_SETUP_SAME_TYPES);
    // The texts name type A first and type B second, and take the refused or doubtful type
    // together with the one in force on the other side: Russian with German here, Spanish with
    // Russian below.
    const QString noListA = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(kRussian), GetTypeCaption(kGerman));
    const QString noListB = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(kSpanish), GetTypeCaption(kRussian));
    // A refused answer language is not passed over in silence.
    const QString sameB = QStringLiteral("The answers cannot be in the language of the words. They stay in %1.")
                              .arg(GetTypeCaption(kGerman));
    const QString refusedB = QStringLiteral("There is no word list for %1 with %2. The answers stay in %3.")
                                 .arg(GetTypeCaption(kSpanish), GetTypeCaption(kRussian), GetTypeCaption(kGerman));
    // Plain int copies, to match the column "answer" whatever type the two constants have.
    const int ok = IDOK;
    const int cancel = IDCANCEL;

    QTest::addRow("A same as B, cancelled")
        << 'A' << kGerman << 1 << cancel << QStringList{same} << kSpanish << kGerman << start << QString();
    // Confirming applies the type even though both sides are now 5. There is no word list for (5,
    // 5), so the question file keeps its old content in spite of the flag 1.
    QTest::addRow("A same as B, confirmed")
        << 'A' << kGerman << 1 << ok << QStringList{same} << kGerman << kGerman << start << QString();
    // A cleared selection brings the same message, but there is no type to apply: even with OK the
    // document stays at 15.
    QTest::addRow("A none, confirmed") << 'A' << -1 << 1 << ok << QStringList{same} << kSpanish << kGerman << start
                                       << QString();
    QTest::addRow("A without word list, cancelled")
        << 'A' << kRussian << 1 << cancel << QStringList{noListA} << kSpanish << kGerman << start << QString();
    // Here OK does change the document to 14. The questions remain those of (15, 5), as there is
    // nothing to build new ones from.
    QTest::addRow("A without word list, confirmed")
        << 'A' << kRussian << 1 << ok << QStringList{noListA} << kRussian << kGerman << start << QString();
    QTest::addRow("A valid, flag 1") << 'A' << kEnglish << 1 << ok << QStringList() << kEnglish << kGerman
                                     << QStringList{QStringLiteral("the cat")} << QString();
    // The type is applied but the files are not rebuilt, because the flag 0 leaves that to the
    // start button.
    QTest::addRow("A valid, flag 0") << 'A' << kEnglish << 0 << ok << QStringList() << kEnglish << kGerman << start
                                     << QString();
    // Type B is refused without a choice, so the answer given to the box makes no difference. The
    // text kept in the pane stays empty in this case; only a missing word list fills it.
    QTest::addRow("B same as A") << 'B' << kSpanish << 1 << ok << QStringList{sameB} << kSpanish << kGerman << start
                                 << QString();
    QTest::addRow("B none") << 'B' << -1 << 1 << ok << QStringList() << kSpanish << kGerman << start << QString();
    // Two texts differ here on purpose: the box shows refusedB, while m_strTypeBMessage keeps
    // noListB.
    QTest::addRow("B without word list") << 'B' << kRussian << 1 << ok << QStringList{refusedB} << kSpanish << kGerman
                                         << start << noListB;
    QTest::addRow("B valid, flag 1") << 'B' << kEnglish << 1 << ok << QStringList() << kSpanish << kEnglish
                                     << QStringList{QStringLiteral("el gato (en)")} << QString();
    QTest::addRow("B valid, flag 0") << 'B' << kEnglish << 0 << ok << QStringList() << kSpanish << kEnglish << start
                                     << QString();
}

// Runs one row of the table. The columns "messages" and "typeBMessage" are not fetched, as QTEST
// looks them up by name. Tiere alone has one word for each pair of types, so the question on
// screen is known whatever the order of asking.
void TestQuizSetup6::typeChanges() {
    QFETCH(char, list);
    QFETCH(int, type);
    QFETCH(int, flag);
    QFETCH(int, answer);
    QFETCH(int, typeA);
    QFETCH(int, typeB);
    QFETCH(QStringList, questions);
    TestEnvironment env;
    Course course(env);
    storeFlag(flag);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    SetupWindow w;
    // The start posted at opening built the files, whatever the flag.
    QCOMPARE(questionTextsOf(6), QStringList{QStringLiteral("el gato")});
    QVERIFY(w.quiz->run().isQuestionOpen());
    // Taken before the change, because the count has to be the same afterwards, with or without a
    // restart.
    const int asked = w.quiz->run().asked();
    // Drops what opening may have recorded, so that the comparison below sees only the messages of
    // this change. The answer must be set beforehand too, as the box is opened and answered inside
    // chooseType().
    env.clearMessages();
    env.answerNextMessageBox(answer);

    w.chooseType(list, type);
    QTEST(env.messages(), "messages");
    // Type A asks whether to use it all the same; a refused type B is only told.
    for (unsigned t : env.messageTypes())
        QCOMPARE(t, list == 'A' ? unsigned(MB_OKCANCEL | MB_ICONSTOP) : unsigned(MB_OK | MB_ICONEXCLAMATION));
    QCOMPARE(int(w.doc->m_wTypeA), typeA);
    QCOMPARE(int(w.doc->m_wTypeB), typeB);
    QTEST(w.pane->m_strTypeBMessage, "typeBMessage");
    // The lists, pictures and labels show the types in force, whatever was clicked.
    QCOMPARE(w.pane->m_lstTypes->currentRow(), typeA);
    QCOMPARE(w.pane->m_lstTypesB->currentRow(), typeB);
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), GetTypeButtonPictureName(typeA));
    QCOMPARE(w.pane->m_btnTypeB->property("typePicture").toString(), GetTypeButtonPictureName(typeB));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(typeA));
    QCOMPARE(w.control<QLabel>(1150)->text(), GetTypeCaption(typeB));
    // The quiz takes up the fonts of the types in force: words in type A, answers in type B.
    QCOMPARE(w.quiz->questionText()->font().family(), quizTypeFont(typeA).family());
    QCOMPARE(w.quiz->m_fontAnswer->family(), quizTypeFont(typeB).family());

    // Only an applied change with the flag 1 rebuilt the files and started a new pass, whose question is on screen;
    // the question given up is not counted, the new one is.
    QTEST(questionTextsOf(6), "questions");
    QCOMPARE(w.quiz->questionText()->text(), M + questions.first() + M);
    QCOMPARE(w.quiz->run().asked(), asked);
    QVERIFY(w.quiz->run().isQuestionOpen());
}

// The other tests answer message boxes through the environment's handler. This one goes through a
// real QMessageBox, to show that its OK button leads to the same result.
void TestQuizSetup6::okInTheRealMessageBoxAppliesTheType() {
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    SetupWindow w;
    // The message box the learner sees, answered with its OK button.
    setMessageBoxHandler({});
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The real box runs its own event loop and chooseType() does not return until it is closed.
    // Something that works inside that loop has to press the button, so the timer must be running
    // before the type is chosen.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Until the box is up there is no active modal message box and the tick passes without
        // effect; the next one comes 10 ms later.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped first, so that no further tick presses a button again. Text and icon are
            // copied before the click because the box is closed by it and may not exist
            // afterwards.
            answer.stop();
            shown = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    w.chooseType('A', kRussian);
    QCOMPARE(shown, loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(kRussian), GetTypeCaption(kGerman)));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(int(w.doc->m_wTypeA), kRussian);
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(kRussian));
}

// Changes made in the pane live in the document only. The test runs through applied, refused and
// confirmed changes and compares the settings file before and after.
void TestQuizSetup6::typeChangesAndTheFlagWriteNoSetting() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    SetupWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    // The current quiz item is rewritten with every question; the rest of the file must stay as it is.
    const QString before =
        quizfixture::iniWithoutSection(env.profilePath(), QLatin1String(settings::kCurrentQuizSection));
    // Makes sure that the snapshot has real content; two empty texts would be equal as well and
    // prove nothing.
    QVERIFY(before.contains(QStringLiteral("[WordQuiz]")));
    // The types go from (15, 5) to (1, 5), stay there through the two refusals, then become (14,
    // 5), (15, 5) and finally (15, 1).
    w.chooseType('A', kEnglish); // applied, restarts
    w.chooseType('B', kEnglish); // same as A: refused
    w.chooseType('B', kRussian); // no word list: refused
    env.answerNextMessageBox(IDOK);
    w.chooseType('A', kRussian);                   // no word list, confirmed
    w.click(28677);                                // the flag to 0
    w.chooseType('A', kSpanish);                   // applied
    w.chooseType('B', kEnglish);                   // applied
    w.pane->SendCommand(res::ID_TOGGLE_SHOW_FLAG); // and back to 1
    QCOMPARE(int(w.doc->m_wTypeA), kSpanish);
    QCOMPARE(int(w.doc->m_wTypeB), kEnglish);
    QCOMPARE(w.doc->m_nShowFlag, 1);
    QCOMPARE(quizfixture::iniWithoutSection(env.profilePath(), QLatin1String(settings::kCurrentQuizSection)), before);
    // Type A has returned to its stored value, so only type B can tell the file from the document:
    // 5 is stored while 1 is in force. For the flag, the default -1 coming back means that no
    // value was ever written.
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizTypeA, -1), kSpanish);
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizTypeB, -1), kGerman);
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizShowFlag, -1), -1);
    // The pane's own flag command shows the flag.
    CCmdUI ui(res::ID_TOGGLE_SHOW_FLAG);
    QVERIFY(w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &ui));
    QCOMPARE(ui.m_nCheck, 1);
    // Leaves the flag at 0, different from its default 1, before the window is closed.
    w.click(28677);
    QCOMPARE(w.doc->m_nShowFlag, 0);
    // Nor does the window store the flag when it closes.
    w.doc->OnCloseDocument();
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizShowFlag, -1), -1);
}

// Checks that the questions are built from the whole choice: units in the order chosen, a unit
// listed twice asked twice, and words without pictures included.
void TestQuizSetup6::everyWordOfTheChosenUnitsIsAsked() {
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    // Farben has no picture at all; Tiere is listed twice; Grüße has a word with and one without a picture.
    QVERIFY(writeFile(unitListFilePath(6), "Farben\t1\t\nTiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\nTiere\t2\t\n"));
    SetupWindow w;
    // Farben gives 2 words, Tiere 1, Grüße 2 and Tiere 1 again, which makes 6. The flag 0 does not
    // prevent the start at opening.
    QCOMPARE(w.quiz->run().questionCount(), 6);
    // Removed so that the file read below can only come from the direct call, which returns the
    // number of questions.
    QVERIFY(QFile::remove(questionFilePath(6)));
    QCOMPARE(w.pane->BuildQuestionFile(), 6);
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato"),
                          QStringLiteral("el sol"), QStringLiteral("hola"), QStringLiteral("el gato")}));
    const QuestionRecord hola = readQuestionRecord(questionFilePath(6), 4).value();
    // Records count from 0, so number 4 is the fifth question, hola. Its unit is the catalogue's
    // key saludos and not the title Grüße that the learner sees, and its picture stays empty.
    QCOMPARE(hola.szTextB, QStringLiteral("hallo"));
    QCOMPARE(hola.szUnit, QStringLiteral("saludos"));
    QCOMPARE(hola.szPicture, QString());
    QCOMPARE(quizfixture::readAll(unitListFilePath(6)),
             QStringLiteral("Farben\t1\t\nTiere\t2\t\nGrüße\t0\t\nTiere\t2\t\n"));
    // The picture quiz's files are not touched.
    QVERIFY(!QFileInfo::exists(questionFilePath(5)));
    QVERIFY(!QFileInfo::exists(unitListFilePath(5)));
}

// Three ways to end up without questions. An empty unitList stands for a file that is removed, not
// for an empty file.
void TestQuizSetup6::noQuestionsHideTheQuiz_data() {
    QTest::addColumn<QByteArray>("unitList");
    QTest::addColumn<bool>("removeWordList");
    QTest::addRow("no chosen unit") << QByteArray() << false;
    QTest::addRow("a unit without words") << QByteArray("Leer\t3\t\n") << false;
    QTest::addRow("no word list") << QByteArray("Tiere\t2\t\n") << true;
}

// The quiz first runs normally, then its basis is taken away and the start button is pressed
// again. The pane must report this once and the quiz must withdraw the question on screen.
void TestQuizSetup6::noQuestionsHideTheQuiz() {
    QFETCH(QByteArray, unitList);
    QFETCH(bool, removeWordList);
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    // Replaces the catalogue written by Course with one that has a fourth unit, Leer, number 3,
    // for which no word list has a word. This must happen before the window opens.
    quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                      {QStringLiteral("colores"), QStringLiteral("Farben")},
                                      {QStringLiteral("animales"), QStringLiteral("Tiere")},
                                      {QStringLiteral("vacio"), QStringLiteral("Leer")}});
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    SetupWindow w;
    w.click(1);
    QVERIFY(w.quiz->run().isQuestionOpen());
    env.clearMessages();
    // The file is changed behind the back of the open pane, so FillChosenList() has to follow for
    // the pane's list to show the new choice before the start button is pressed.
    if (!unitList.isEmpty())
        QVERIFY(writeFile(unitListFilePath(6), unitList));
    else
        QVERIFY(QFile::remove(unitListFilePath(6)));
    w.pane->FillChosenList();
    // Removed only now, since the quiz above needed the word list to get its first question on
    // screen.
    if (removeWordList)
        QVERIFY(QFile::remove(WordListFilePath(kSpanish, kGerman)));
    w.click(1);
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QVERIFY(w.quiz->questionText()->isHidden());
    QVERIFY(!w.quiz->run().isQuestionOpen());
    // The question on screen was withdrawn: it is not counted.
    QCOMPARE(w.quiz->run().asked(), 0);
    if (!removeWordList) {
        // With a word list the files are rebuilt, and with no question removed.
        QVERIFY(!QFileInfo::exists(questionFilePath(6)));
        QVERIFY(!QFileInfo::exists(unitListFilePath(6)));
    }
}

// Starts without a unit list and with the flag 0, so that the list of chosen units can be edited
// freely. Files must appear only when the start button is pressed.
void TestQuizSetup6::choosingUnits() {
    TestEnvironment env;
    Course course(env);
    storeFlag(0);
    SetupWindow w;
    QVERIFY(!w.start()->isHidden());
    // Opening with nothing chosen may leave a message; the check further down is about the editing
    // alone.
    env.clearMessages();
    // Row 2 is Tiere. The button and the double click both append at the end, and a unit stays in
    // the list of units after it was chosen, so it can be added again.
    w.units()->setCurrentRow(2);
    w.click(CQuizSetup6View::IDC_ADD);
    w.doubleClick(w.units(), 1);
    w.doubleClick(w.units(), 0);
    w.doubleClick(w.units(), 2); // the same unit twice
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Tiere"), 2)}));
    QCOMPARE(w.chosen()->item(1)->text(), QStringLiteral("Farben"));
    // Two steps take the first Tiere past Farben and Grüße to row 2. The third swaps it with the
    // other Tiere at row 3, and the fourth has no effect.
    w.chosen()->setCurrentRow(0);
    w.click(CQuizSetup6View::IDC_DOWN);
    w.click(CQuizSetup6View::IDC_DOWN);
    QCOMPARE(w.chosen()->currentRow(), 2);
    w.click(CQuizSetup6View::IDC_DOWN);
    w.click(CQuizSetup6View::IDC_DOWN); // at the bottom already
    QCOMPARE(w.chosen()->currentRow(), 3);
    // Grüße is now at row 1. One step brings it to the top and the second changes nothing; the
    // selection moves along with the unit each time.
    w.chosen()->setCurrentRow(1);
    w.click(CQuizSetup6View::IDC_UP);
    w.click(CQuizSetup6View::IDC_UP); // at the top already
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Tiere"), 2)}));
    // The button removes the selected second Tiere, and a double click in the chosen list removes
    // the entry it hits, here Grüße.
    w.chosen()->setCurrentRow(3);
    w.click(CQuizSetup6View::IDC_REMOVE);
    w.doubleClick(w.chosen(), 0);
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Farben"), 1), chosenItem(QStringLiteral("Tiere"), 2)}));
    // Nothing is built until the start button is pressed.
    QVERIFY(!QFileInfo::exists(questionFilePath(6)));
    QVERIFY(env.messages().isEmpty());
    w.click(1);
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato")}));
    QCOMPARE(quizfixture::readAll(unitListFilePath(6)), QStringLiteral("Farben\t1\t\nTiere\t2\t\n"));
    QVERIFY(w.quiz->run().isQuestionOpen());
    QCOMPARE(w.quiz->run().questionCount(), 3);
}

// No flag is stored, so the default 1 applies: each edit of the choice rewrites both files and
// starts a new pass at once, without the start button.
void TestQuizSetup6::chosenUnitsRestartWhenTheFlagIsSet() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    SetupWindow w;
    QCOMPARE(questionTextsOf(6), QStringList{QStringLiteral("el gato")});
    w.doubleClick(w.units(), 1); // Farben: no pictures, its words are asked all the same
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("el gato"), QStringLiteral("rojo"), QStringLiteral("azul")}));
    // The run keeps one flag for each question, so the size shows that it was set up anew for the
    // 3 questions instead of the single one before.
    QCOMPARE(w.quiz->run().flags().size(), 3);
    // Still 1 after the restart: the question given up is taken back and the first one of the new
    // pass is counted.
    QCOMPARE(w.quiz->run().asked(), 1);
    w.chosen()->setCurrentRow(0);
    w.click(CQuizSetup6View::IDC_DOWN);
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato")}));
    QCOMPARE(quizfixture::readAll(unitListFilePath(6)), QStringLiteral("Farben\t1\t\nTiere\t2\t\n"));
    w.click(CQuizSetup6View::IDC_REMOVE); // Tiere, selected after its move
    QCOMPARE(questionTextsOf(6), (QStringList{QStringLiteral("rojo"), QStringLiteral("azul")}));
    QCOMPARE(w.quiz->run().asked(), 1);
    QVERIFY(env.messages().isEmpty());
}

// Supplies main() with the QApplication that the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestQuizSetup6)
#include "tst_quizsetup6.moc"
