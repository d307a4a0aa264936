/*
 * Runs the unit test, the quiz of window kind 9, through the real main window on the installed
 * demo course. Program prepares the environment and starts the application; a test then writes its
 * settings and only afterwards sends the command that opens a window. One test answers a whole
 * round for several units and checks the pane, the questions, the score and the files left after
 * closing. The other steps past the last record of a unit and expects the same quiz to open by
 * itself. Settings, profile and learner's files are the state through which the steps affect each
 * other.
 */
#include "QuizFixture.h"
#include "app/MainFrame.h"
#include "app/SplitFrame9.h"
#include "app/TrainerApp.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "course/CourseDoc.h"
#include "course/TextTypes.h"
#include "course/TypePictureList.h"
#include "data/QuizFiles.h"
#include "data/ScoreHistory.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "quiz/QuizDoc.h"
#include "quiz/UnitTestSetupView.h"
#include "quiz/WordQuizView.h"
#include "quiz/WrongAnswerDialog.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace platform;

namespace {

// Questions and answer buttons show their text with this margin on both sides, so a word from the
// list has to be wrapped in it before it is compared with a widget's text.
const QString M = QLatin1String(kSentenceMargin);

// Builds an entry as the setup pane returns it: title, tab, unit index, line feed. Unit 2 titled
// "Animals" gives "Animals\t2\n".
QString item(const QString& title, int unit) {
    return title + QLatin1Char('\t') + QString::number(unit) + '\n';
}

// The program on the demo course that the build installs beside the test program (start-up points
// ProgramDirectory there), with the learner's files in the fixture's folder.
struct Program {
    explicit Program(TestEnvironment& env) {
        env.setScreen(1024, 768);
        env.storeDirectories();
        settings::writeString(settings::CourseDirectory, QStringLiteral(TRAINER_BINARY_DIR "/bin/course"));
        settings::writeInt(settings::TipsOff, 1);
        // A failed QVERIFY would only leave this constructor and let the test run on, so the
        // outcome is kept in ok for the test to verify. The two word lists are those for the
        // answer types 1 and 5 that the tests use.
        ok = app.InitInstance() && QFileInfo::exists(WordListFilePath(15, 1)) &&
             QFileInfo::exists(WordListFilePath(15, 5));
    }
    CMainFrame* main() const { return app.mainFrame(); }

    CTrainerApp app;
    bool ok = false;
};

// The Spanish words of a unit in the word list of the types, in list order: (first text, second text).
QList<QPair<QString, QString>> wordsOfUnit(int typeB, const QString& stem) {
    QList<QPair<QString, QString>> words;
    const QString path = WordListFilePath(15, typeB);
    // Goes through the whole list, since it holds the words of all units, and keeps the file's
    // order, which the comparison with the question file relies on.
    for (qint64 i = 0; i < wordCountOfFile(path); ++i) {
        const WordRecord w = readWordRecord(path, i).value();
        if (w.szUnit == stem)
            words.append({w.szTextA, w.szTextB});
    }
    return words;
}

} // namespace

class TestUnitTest : public QObject {
    Q_OBJECT
private slots:
    void unitTestOfTheCurrentUnit_data();
    void unitTestOfTheCurrentUnit();
    void endOfUnitOpensTheUnitTest();
};

void TestUnitTest::unitTestOfTheCurrentUnit_data() {
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("textType");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("title"); // in the interface language, English
    QTest::addColumn<QString>("familyStem");
    QTest::addRow("animals in German") << false << 2 << 5 << "animales"
                                       << "Animals"
                                       << "unittest1";
    QTest::addRow("greetings in English") << false << 0 << 1 << "saludos"
                                          << "Greetings"
                                          << "unittest1";
    // The second course has its own unit index setting and its own file stem, so this row would
    // fail if the quiz read the first course's position or wrote to its files.
    QTest::addRow("second course, clothes") << true << 1 << 1 << "ropa"
                                            << "Clothes"
                                            << "unittest2";
}

// Everything the quiz takes its unit and types from is written before the open command. The
// expected words are read from the same word list that the course supplies, so the test does not
// depend on the exact vocabulary of a unit.
void TestUnitTest::unitTestOfTheCurrentUnit() {
    QFETCH(bool, secondCourse);
    QFETCH(int, unit);
    QFETCH(int, textType);
    QFETCH(QString, stem);
    QFETCH(QString, title);
    QFETCH(QString, familyStem);
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    settings::writeString(settings::ActiveCourse,
                          QLatin1String(secondCourse ? settings::kSecondCourseKey : settings::kFirstCourseKey));
    settings::writeInt(secondCourse ? settings::UnitIndex2 : settings::UnitIndex1, unit);
    // The other course's position is not the test's.
    settings::writeInt(secondCourse ? settings::UnitIndex1 : settings::UnitIndex2, 4);
    settings::writeInt(settings::TextType, textType);
    // Stored types and a unit list of an earlier choice count for nothing here.
    profile().writeInt(settings::kKind9FamilySection, settings::kQuizTypeA, 3);
    profile().writeInt(settings::kKind9FamilySection, settings::kQuizTypeB, 7);
    QVERIFY(writeFile(unitListFilePath(9), "Obst\t1\t\n"));
    QVERIFY(unitListFilePath(9).endsWith(familyStem + QStringLiteral(".lst")));

    program.main()->SendCommand(res::ID_OPEN_KIND9);
    QCOMPARE(settings::readInt(settings::LastWindowKind, 0), 9);
    CQuizDoc* doc = CQuizDoc::GetActive();
    QVERIFY(doc);
    auto* pane = doc->FindView<CUnitTestSetupView>();
    CWordQuizView* view = doc->FindView<CWordQuizView>();
    QVERIFY(pane && view);
    QVERIFY(dynamic_cast<CSplitFrame9*>(view->GetParentFrame()));
    QCOMPARE(view->family(), 9);
    QCOMPARE(program.main()->MDIGetActive()->GetWindowText(), textBeforeLineFeed(loadString(1460)));

    // The types are fixed: Spanish words, answers in the course's text type; both stored in the family section.
    QCOMPARE(int(doc->m_wTypeA), 15);
    QCOMPARE(int(doc->m_wTypeB), textType);
    profile().reload();
    // The default of -1 matches no expected type, so an entry that was never stored fails here
    // instead of passing unnoticed.
    QCOMPARE(profile().readInt(settings::kKind9FamilySection, settings::kQuizTypeA, -1), 15);
    QCOMPARE(profile().readInt(settings::kKind9FamilySection, settings::kQuizTypeB, -1), textType);
    // isHidden() tells whether the control itself was hidden, whereas isVisible() would also be
    // false because of a parent that is not shown.
    QVERIFY(pane->m_lstTypes->isHidden() && pane->m_lstTypesB->isHidden());
    QCOMPARE(findControl<QLabel>(pane->form(), 1140)->text(), GetTypeCaption(15));
    QCOMPARE(findControl<QLabel>(pane->form(), 1150)->text(), GetTypeCaption(textType));
    QVERIFY(findControl<QListWidget>(pane->form(), 13013)->isHidden());

    // The one chosen unit is the current unit of the active course; its words are the questions.
    QCOMPARE(pane->chosenItems(), QStringList{item(title, unit)});
    const QList<QPair<QString, QString>> words = wordsOfUnit(textType, stem);
    QVERIFY(words.size() >= 3);
    QStringList expected;
    for (const auto& w : words)
        expected.append(w.first);
    // The question opens from the event loop some time after the command, so the files and the run
    // are looked at only after this wait.
    QTRY_VERIFY(view->run().isQuestionOpen());
    QCOMPARE(quizfixture::questionTextsOf(9), expected);
    // The unit list file has one more tab before the line feed than the pane's entry:
    // "Animals\t2\n" is stored as "Animals\t2\t\n".
    QCOMPARE(quizfixture::readAll(unitListFilePath(9)), item(title, unit).replace('\n', QStringLiteral("\t\n")));
    QVERIFY(!QFileInfo::exists(questionFilePath(6)));
    QCOMPARE(view->run().questionCount(), int(words.size()));
    // The unit is fixed: the moving commands change nothing.
    pane->OnRemoveUnit();
    pane->OnAddUnit();
    QCOMPARE(pane->chosenItems(), QStringList{item(title, unit)});

    // The whole test, every answer right.
    QStringList asked;
    // Works for any order of questions: the word is looked up by the text on the screen, and the
    // button to click comes from the run's right slot.
    for (qsizetype n = 0; n < words.size(); ++n) {
        QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted);
        const QString shown = view->questionText()->text();
        const auto w = std::find_if(words.begin(), words.end(),
                                    [&](const QPair<QString, QString>& p) { return M + p.first + M == shown; });
        // Must come before the iterator is used, as a text outside the unit would leave it at the
        // end of the list.
        QVERIFY2(w != words.end(), qPrintable(shown));
        asked.append(w->first);
        QCOMPARE(view->questionText()->font().family(), quizTypeFont(15).family());
        QCOMPARE(view->answerButton(view->run().rightSlot())->text(), M + w->second + M);
        QCOMPARE(view->answerButton(0)->font().family(), quizTypeFont(textType).family());
        const int correct = view->run().correct();
        QTest::mouseClick(view->answerButton(view->run().rightSlot()), Qt::LeftButton);
        // The click takes effect only once events are processed, so the count taken before it
        // serves to wait until the answer has been accepted.
        QTRY_COMPARE(view->run().correct(), correct + 1);
    }
    asked.sort();
    expected.sort();
    // There are exactly as many rounds of the loop as words, so equal sorted lists mean that no
    // word was repeated in place of another.
    QCOMPARE(asked, expected);
    // The unit test's pane offers no other units or languages: only the new round is named.
    QCOMPARE(env.messages(), QStringList{loadString(12004) + QStringLiteral("\n\n") + loadString(28808)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONINFORMATION});
    const int n = int(words.size());
    // One arg() call fills both places marked %1, so three words give "3 correct answers out of 3
    // (100%)".
    QCOMPARE(view->scoreLine()->text(), QStringLiteral("%1 correct answers out of %1 (100%)").arg(n));
    QVERIFY(view->scoreLine()->isVisible());

    program.main()->CloseExerciseDocument();
    QVERIFY(!CQuizDoc::GetActive());
    QVERIFY(historyFilePath(9).endsWith(familyStem + QStringLiteral(".hst")));
    const ScoreRecord last = ScoreHistory::readAll(historyFilePath(9)).last();
    // The stored set size is one less than the number of words, 2 for a unit of three, while the
    // correct and answered counts are the full numbers.
    QCOMPARE(last.nSetSize, int(words.size()) - 1);
    QCOMPARE(last.nCorrect, int(words.size()));
    QCOMPARE(last.nAnswered, int(words.size()));
    QCOMPARE(last.szUnits, QLatin1Char('\t') + title + QLatin1Char('\n'));
    // The unit test keeps a history of its own; nothing may be added to those of families 6 and 5.
    QVERIFY(!QFileInfo::exists(historyFilePath(6)));
    QVERIFY(!QFileInfo::exists(historyFilePath(5)));
    const QString report = quizfixture::readAll(reportFilePath(9));
    QVERIFY2(report.startsWith(QLatin1Char('\t') + textBeforeLineFeed(loadString(1465))), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("100 %")), qPrintable(report));
    QVERIFY(report.contains(QLatin1Char('\t') + title + QLatin1Char('\n')));
}

void TestUnitTest::endOfUnitOpensTheUnitTest() {
    TestEnvironment env;
    Program program(env);
    QVERIFY(program.ok);
    settings::writeInt(settings::UnitEndAction, 1);
    settings::writeInt(settings::TextType, 1);
    settings::writeInt(settings::UnitIndex1, 2);
    const int records = GetRecordCount(2);
    // An empty unit would make the index below -1, so the test stops here in that case.
    QVERIFY(records > 0);
    // Record indexes start at 0, so this places the course window on the last record and the next
    // step leaves the unit.
    settings::writeInt(settings::RecordIndex1, records - 1);
    program.main()->SendCommand(res::ID_OPEN_KIND1);
    QVERIFY(CCourseDoc::GetActive());

    // The next record after the last of the unit.
    QVERIFY(program.main()->SendCommand(res::ID_NEXT_RECORD));
    // The change of windows may finish after SendCommand has returned, so the quiz is waited for
    // before the course document is expected to be gone.
    QTRY_VERIFY(CQuizDoc::GetActive());
    QVERIFY(!CCourseDoc::GetActive());
    QCOMPARE(settings::readInt(settings::LastWindowKind, 0), 9);
    CQuizDoc* doc = CQuizDoc::GetActive();
    auto* pane = doc->FindView<CUnitTestSetupView>();
    CWordQuizView* view = doc->FindView<CWordQuizView>();
    QVERIFY(pane && view);
    QCOMPARE(pane->chosenItems(), QStringList{item(QStringLiteral("Animals"), 2)});
    QTRY_VERIFY(view->run().isQuestionOpen());
    // The words are written out here, in list order, so this check does not rest on wordsOfUnit()
    // reading the list correctly.
    QCOMPARE(quizfixture::questionTextsOf(9),
             (QStringList{QStringLiteral("el gato"), QStringLiteral("el perro"), QStringLiteral("el pez")}));
    QCOMPARE(view->answerButton(view->run().rightSlot())->text().trimmed().isEmpty(), false);
    // The move from the course to the unit test happens without any message to the learner.
    QVERIFY(env.messages().isEmpty());
}

// The tests create real windows and click on them, which needs the QApplication this macro sets
// up.
QTEST_MAIN(TestUnitTest)
#include "tst_unittest.moc"
