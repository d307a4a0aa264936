#include "QuizFixture.h"
#include "app/MainFrame.h"
#include "app/SplitFrame6.h"
#include "app/TrainerApp.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "data/QuizFiles.h"
#include "data/ScoreHistory.h"
#include "data/WordMemory.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/Profile.h"
#include "platform/Resources.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetup6View.h"
#include "quiz/WordQuizView.h"
#include "quiz/WrongAnswerDialog.h"
#include "widgets/MediaPanel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace platform;
using quizfixture::word;

namespace {

const QString M = QLatin1String(kSentenceMargin);

// The memory on the disk as the next reading finds it: the file, and its journal over it.
WordMemory memoryOnDisk(const QString& path) {
    WordMemory memory = WordMemory::fromBytes(quizfixture::readAll(path).toUtf8());
    memory.applyJournal(quizfixture::readAll(memoryJournalPath(path)).toUtf8());
    return memory;
}

// The learner's course: Tiere, whose three words are asked, and Grüße, whose words only serve as wrong answers.
// El gato has both recordings (and a picture, which the word quiz does not show), el perro names recordings that
// are not there, el pez names none.
struct Course {
    explicit Course(TestEnvironment& e)
        : env(e) {
        quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                          {QStringLiteral("animales"), QStringLiteral("Tiere")}});
        words = {
            word(QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"), QStringLiteral("sol"),
                 QStringLiteral("saludos")),
            word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"), QStringLiteral("gato"),
                 QStringLiteral("animales")),
            word(QStringLiteral("la luna"), QStringLiteral("der Mond"), QStringLiteral("luna"), QString(),
                 QStringLiteral("saludos")),
            word(QStringLiteral("el perro"), QStringLiteral("der Hund"), QStringLiteral("perro"), QString(),
                 QStringLiteral("animales")),
            word(QStringLiteral("hola"), QStringLiteral("hallo"), QString(), QString(), QStringLiteral("saludos")),
            word(QStringLiteral("el pez"), QStringLiteral("der Fisch"), QString(), QString(),
                 QStringLiteral("animales")),
        };
        quizfixture::writeWordList(15, 5, words);
        quizfixture::addSounds(env, QStringLiteral("animales"), QStringLiteral("gato"));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
        quizfixture::addSounds(env, QStringLiteral("saludos"), QStringLiteral("sol"));
    }
    const WordRecord* wordOf(const QString& textA) const {
        for (const WordRecord& w : words) {
            if (M + w.szTextA + M == textA)
                return &w;
        }
        return nullptr;
    }
    QString sound(const QString& key, bool speakerA) const {
        return quizfixture::unitDirectory(env, QStringLiteral("animales")) + QLatin1String(speakerA ? "a-" : "b-") +
               key + QLatin1String(".wav");
    }

    TestEnvironment& env;
    QList<WordRecord> words;
};

// The real main window with the word quiz of the course's Tiere unit open (types 15 and 5).
struct OpenWordQuiz {
    explicit OpenWordQuiz(TestEnvironment& env) {
        settings::writeInt(settings::TipsOff, 1);
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeA, 15);
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeB, 5);
        [&] { QVERIFY(writeFile(unitListFilePath(6), "Tiere\t1\t\n")); }();
        [&] { QVERIFY(app.InitInstance()); }();
        settings::writeString(settings::ProgramDirectory, env.programDirectory());
        app.mainFrame()->SendCommand(res::ID_OPEN_KIND6);
        if (CQuizDoc* doc = CQuizDoc::GetActive())
            view = doc->FindView<CWordQuizView>();
    }
    // Waits for a question and answers it right or wrong (the wrong-answer dialog is closed), and waits until the
    // answer has been taken.
    void answer(TestEnvironment& env, bool right) const {
        QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted);
        if (!right)
            env.onNextModal([](QDialog*) { return int(QDialog::Accepted); });
        const int slot = right ? view->run().rightSlot() : (view->run().rightSlot() + 3) % 5;
        const int asked = view->run().asked();
        const int correct = view->run().correct();
        QTest::mouseClick(view->answerButton(slot), Qt::LeftButton);
        // The click is a posted command.
        QTRY_VERIFY(view->run().correct() == correct + (right ? 1 : 0) &&
                    (view->run().asked() == asked + 1 || !view->run().isQuestionOpen()));
    }
    CTrainerApp app;
    CWordQuizView* view = nullptr;
};

// A learner's course in a 1024 × 768 screen, and the word quiz open on it; before: what is done to the course and
// the settings before the window opens.
TestEnvironment& prepared(TestEnvironment& env) {
    env.setScreen(1024, 768);
    env.storeDirectories();
    return env;
}
TestEnvironment& ready(TestEnvironment& env, const std::function<void(TestEnvironment&)>& before) {
    if (before)
        before(env);
    return env;
}
struct WordQuizWindow {
    explicit WordQuizWindow(const std::function<void(TestEnvironment&)>& before = {})
        : course(prepared(env))
        , quiz(ready(env, before))
        , view(quiz.view) {}
    ~WordQuizWindow() { quiz.app.mainFrame()->CloseExerciseDocument(); }
    TestEnvironment env;
    Course course;
    OpenWordQuiz quiz;
    CWordQuizView* view;
};

} // namespace

class TestWordQuiz : public QObject {
    Q_OBJECT
private slots:
    void formTemplateByScreenHeight();
    void wholeRunThroughTheRealWindow();
    void answersAreRememberedAndCounted();
    void keysOneToFiveAnswer_data();
    void keysOneToFiveAnswer();
    void damagedMemoryIsSetAsideAndTold();
    void reviewRoundFromStartToEnd();
    void typedAnswers_data();
    void typedAnswers();
};

void TestWordQuiz::formTemplateByScreenHeight() {
    TestEnvironment env;
    env.storeDirectories(); // the learner's files stay in the test's folder
    QCOMPARE(CWordQuizView(6).templateId(), 28706);
    env.setScreen(1024, 768);
    QCOMPARE(CWordQuizView(6).templateId(), 28707);
}

void TestWordQuiz::wholeRunThroughTheRealWindow() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    env.storeDirectories();
    Course course(env);
    settings::writeInt(settings::TipsOff, 1);
    profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeA, 15);
    profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeB, 5);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t1\t\n"));

    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // Start-up points ProgramDirectory at the test program's folder: back to the learner's course.
    settings::writeString(settings::ProgramDirectory, env.programDirectory());
    app.mainFrame()->SendCommand(res::ID_OPEN_KIND6);
    QCOMPARE(settings::readInt(settings::LastWindowKind, 0), 6);
    CQuizDoc* doc = CQuizDoc::GetActive();
    QVERIFY(doc);
    CWordQuizView* view = doc->FindView<CWordQuizView>();
    QVERIFY(view);
    QCOMPARE(view->family(), 6);
    auto* frame = dynamic_cast<CSplitFrame6*>(view->GetParentFrame());
    QVERIFY(frame);
    QCOMPARE(app.mainFrame()->MDIGetActive()->GetWindowText(), textBeforeLineFeed(loadString(1480)));
    QVERIFY(doc->FindView<CQuizSetup6View>());

    const QFont wordFont = quizTypeFont(15);
    const QFont answerFont = quizTypeFont(5);
    QVERIFY(wordFont.family() != answerFont.family());
    QSet<QString> asked;
    auto checkQuestion = [&] {
        QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted);
        const QString shown = view->questionText()->text();
        const WordRecord* w = course.wordOf(shown);
        QVERIFY2(w && w->szUnit == QLatin1String("animales"), qPrintable(shown));
        asked.insert(w->szTextA);
        QVERIFY(view->questionText()->isVisible());
        QCOMPARE(view->questionText()->font().family(), wordFont.family());
        QCOMPARE(view->questionText()->font().pointSizeF(), wordFont.pointSizeF());
        // Five different answers in type B's font, the right one among them.
        QSet<QString> answers;
        for (int slot = 0; slot < 5; ++slot) {
            QPushButton* button = view->answerButton(slot);
            QVERIFY(button->isVisible() && button->isEnabled());
            QCOMPARE(button->font().family(), answerFont.family());
            const QString text = button->text();
            QVERIFY2(std::any_of(course.words.begin(), course.words.end(),
                                 [&](const WordRecord& r) { return M + r.szTextB + M == text; }),
                     qPrintable(text));
            answers.insert(text);
        }
        QCOMPARE(answers.size(), 5);
        QCOMPARE(view->answerButton(view->run().rightSlot())->text(), M + w->szTextB + M);
        // No picture in the word quiz.
        QCOMPARE(settings::readString(settings::QuizMediaFile, QStringLiteral("unset")), QString());
        QVERIFY(!frame->mediaPanel()->isVisible());
        // The word is spoken when it has its recordings, and nothing is played when it has none.
        if (w->szTextA == QLatin1String("el gato")) {
            QTRY_COMPARE(env.soundLog(), (QStringList{QStringLiteral("play ") + course.sound(w->szSound, true),
                                                      QStringLiteral("pause 2"),
                                                      QStringLiteral("start ") + course.sound(w->szSound, false)}));
        } else {
            QTest::qWait(50);
            QCOMPARE(env.soundLog(), QStringList());
        }
    };
    auto click = [&](bool right) {
        env.clearSounds();
        const int count = view->run().asked();
        const int correct = view->run().correct();
        QTest::mouseClick(view->answerButton(right ? view->run().rightSlot() : (view->run().rightSlot() + 3) % 5),
                          Qt::LeftButton);
        QTRY_VERIFY(view->run().correct() == correct + (right ? 1 : 0) &&
                    (view->run().asked() == count + 1 || !view->run().isQuestionOpen()));
    };

    checkQuestion();
    env.onNextModal([](QDialog*) { return int(QDialog::Accepted); });
    click(false);
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("CWrongAnswerDialog")});
    checkQuestion();
    click(true);
    checkQuestion();
    click(true);
    QCOMPARE(view->scoreLine()->text(), QStringLiteral("2 correct answers out of 3 (67%)"));
    checkQuestion();
    QVERIFY(env.messages().isEmpty());
    click(true);
    // Every word of the unit was asked; the third right answer ends the pass.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(env.messages(), QStringList{loadString(12004) + QStringLiteral("\n\n") + loadString(28807)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONINFORMATION});
    QVERIFY(view->answerButton(0)->isHidden());
    QVERIFY(view->questionText()->isHidden());
    // The final score stays in view.
    QVERIFY(view->scoreLine()->isVisible());
    QCOMPARE(view->scoreLine()->text(), QStringLiteral("3 correct answers out of 4 (75%)"));

    app.mainFrame()->CloseExerciseDocument();
    QVERIFY(!CQuizDoc::GetActive());
    const QList<ScoreRecord> history = ScoreHistory::readAll(historyFilePath(6));
    QCOMPARE(history.size(), 30);
    const ScoreRecord& last = history.last();
    QCOMPARE(last.nSetSize, 2);
    QCOMPARE(last.nCorrect, 3);
    QCOMPARE(last.nAnswered, 4);
    QCOMPARE(last.szUnits, QStringLiteral("\tTiere\n"));
    QVERIFY(last.nDay != 0);
    QCOMPARE(history.at(28).nDay, 0);
    // The word quiz's family only.
    QVERIFY(!QFileInfo::exists(historyFilePath(5)));
    QVERIFY(!QFileInfo::exists(historyFilePath(9)));
    QVERIFY(historyFilePath(6).endsWith(QStringLiteral("wordquiz1.hst")));
    const QString report = quizfixture::readAll(reportFilePath(6));
    QVERIFY2(report.startsWith(QLatin1Char('\t') + textBeforeLineFeed(loadString(1485))), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("75 %")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("\tTiere\n")));
}

void TestWordQuiz::answersAreRememberedAndCounted() {
    WordQuizWindow window;
    TestEnvironment& env = window.env;
    OpenWordQuiz& quiz = window.quiz;
    CWordQuizView* view = window.view;
    QVERIFY(view);
    const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
    QTRY_VERIFY(view->run().isQuestionOpen());
    QCOMPARE(view->progressLine()->text(), QStringLiteral("Question 1 of 3 · 0 right"));
    QVERIFY(view->progressLine()->isVisible());
    // Beside the score line, on its row.
    QCOMPARE(view->progressLine()->geometry().center().y(), view->scoreLine()->geometry().center().y());
    QVERIFY(view->progressLine()->x() >= view->scoreLine()->geometry().right());

    const QString missed = view->currentWord().textA;
    quiz.answer(env, false);
    QTRY_VERIFY(view->run().isQuestionOpen());
    QCOMPARE(view->progressLine()->text(),
             QStringLiteral("Question %1 of 3 · 0 right").arg(view->currentWord().textA == missed ? 1 : 2));
    const WordMemory afterWrong = memoryOnDisk(path);
    QCOMPARE(afterWrong.size(), 1);
    QCOMPARE(afterWrong.entry(0).key, (WordKey{15, 5, missed, window.course.wordOf(M + missed + M)->szTextB}));
    QCOMPARE(afterWrong.state(0).wrong, 1);
    QCOMPARE(afterWrong.state(0).lastReview, env.clock());

    // Answered right after the miss, the word is no new review; the other two are right at the first try.
    env.advanceClock(60);
    for (int i = 0; i < 4 && view->run().isQuestionOpen(); ++i) {
        quiz.answer(env, true);
    }
    QVERIFY(view->run().allAsked());
    QCOMPARE(view->progressLine()->text(), QStringLiteral("Question 3 of 3 · 2 right"));
    QVERIFY(view->progressLine()->isVisible());
    // The score line is the same as ever.
    QCOMPARE(view->scoreLine()->text(), QStringLiteral("3 correct answers out of 4 (75%)"));

    const WordMemory memory = memoryOnDisk(path);
    QCOMPARE(memory.size(), 3);
    for (qsizetype i = 0; i < memory.size(); ++i) {
        const WordState& state = memory.state(i);
        const bool wasMissed = memory.entry(i).key.textA == missed;
        QCOMPARE(state.reps, 1);
        QCOMPARE(state.right, wasMissed ? 0 : 1);
        QCOMPARE(state.wrong, wasMissed ? 1 : 0);
        QCOMPARE(state.lapses, 0);
        // Again comes back within the day, Good days later.
        QVERIFY2(wasMissed ? state.due < env.clock() + 86400 : state.due >= env.clock() + 86400,
                 qPrintable(memory.entry(i).key.textA));
    }
    // Nothing left behind by the writer: the answers are in the journal, which the next reading folds into the file.
    QCOMPARE(QDir(env.userDirectory()).entryList({QStringLiteral("memory1.mem*")}, QDir::Files),
             QStringList{QStringLiteral("memory1.mem-journal")});
}

void TestWordQuiz::keysOneToFiveAnswer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (int slot = 0; slot < 5; ++slot)
        QTest::addRow("key %d", slot + 1) << int(Qt::Key_1 + slot) << Qt::KeyboardModifiers();
    QTest::addRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestWordQuiz::keysOneToFiveAnswer() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WordQuizWindow window;
    TestEnvironment& env = window.env;
    CWordQuizView* view = window.view;
    QVERIFY(view);
    QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted);
    const int slot = key - Qt::Key_1;
    const bool right = slot == view->run().rightSlot();
    if (!right)
        env.onNextModal([](QDialog*) { return int(QDialog::Accepted); });
    // The key goes to whatever has the focus in the quiz window: here the setup pane's list of units.
    auto* pane = CQuizDoc::GetActive()->FindView<CQuizSetup6View>();
    QWidget* focus = findControl(pane->form(), CQuizUnitsPane::IDC_UNITS);
    view->GetParentFrame()->activateWindow();
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    QTRY_COMPARE(view->run().asked() - (view->run().isQuestionOpen() ? 1 : 0), 1);
    QCOMPARE(view->run().correct(), right ? 1 : 0);
    QCOMPARE(env.modalDialogs().size(), right ? 0 : 1);
}

void TestWordQuiz::damagedMemoryIsSetAsideAndTold() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    env.storeDirectories();
    Course course(env);
    const QString path = env.userDirectory() + QStringLiteral("memory1.mem");
    QVERIFY(writeFile(path, "not a memory file\n"));
    {
        OpenWordQuiz quiz(env);
        QVERIFY(quiz.view);
        QTRY_COMPARE(env.messages().size(), 1);
        QVERIFY2(env.messages().constFirst().contains(QStringLiteral("memory1.mem.damaged-")),
                 qPrintable(env.messages().constFirst()));
        quiz.answer(env, true);
        QTRY_VERIFY(QFileInfo::exists(memoryJournalPath(path)));
        QCOMPARE(memoryOnDisk(path).size(), 1);
        quiz.app.mainFrame()->CloseExerciseDocument();
    }
    const QStringList aside = QDir(env.userDirectory()).entryList({QStringLiteral("memory1.mem.damaged-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(quizfixture::readAll(env.userDirectory() + aside.constFirst()), QStringLiteral("not a memory file\n"));
    // The next window reads the new file and has nothing to tell.
    env.clearMessages();
    OpenWordQuiz again(env);
    QVERIFY(again.view);
    QTRY_VERIFY(again.view->run().isQuestionOpen());
    QTest::qWait(20);
    QCOMPARE(env.messages(), QStringList());
    again.app.mainFrame()->CloseExerciseDocument();
}

void TestWordQuiz::reviewRoundFromStartToEnd() {
    // Noon, so that nothing falls due on either side of midnight by a few hours.
    constexpr qint64 kNoon = 1'699'963'200;
    constexpr qint64 kDay = 86400;
    WordQuizWindow window([](TestEnvironment& env) {
        env.setClock(kNoon);
        // The learner's memory: el gato long overdue, la luna overdue, hola answered yesterday and not yet due; two
        // new words a day, of which none has been used today.
        WordMemory memory;
        const auto answered = [&](const char* a, const char* b, qint64 when) {
            memory.answer(memory.add(WordKey{15, 5, QString::fromUtf8(a), QString::fromUtf8(b)}), true, when);
        };
        answered("la luna", "der Mond", kNoon - 5 * kDay);
        answered("el gato", "die Katze", kNoon - 20 * kDay);
        answered("hola", "hallo", kNoon - kDay);
        QVERIFY(memory.save(env.userDirectory() + QStringLiteral("memory1.mem")));
        settings::writeInt(settings::QuizNewWordsPerDay, 2);
    });
    TestEnvironment& env = window.env;
    CWordQuizView* view = window.view;
    QVERIFY(view);
    auto* pane = CQuizDoc::GetActive()->FindView<CQuizSetup6View>();
    QVERIFY(pane);
    QTRY_COMPARE(pane->reviewCounts()->text(), QStringLiteral("Due today: 2 · new: 3"));
    QVERIFY(pane->reviewCounts()->isVisible());
    QVERIFY(!pane->reviewNext()->isVisible());
    QCOMPARE(findControl<QSpinBox>(pane->form(), CQuizSetup6View::IDC_NEW_PER_DAY)->value(), 2);

    findControl<QPushButton>(pane->form(), CQuizSetup6View::IDC_REVIEW)->click();
    // The due words, the longest overdue first, then the first two new words of the word list.
    QTRY_COMPARE(quizfixture::questionTextsOf(6), (QStringList{QStringLiteral("el gato"), QStringLiteral("la luna"),
                                                               QStringLiteral("el sol"), QStringLiteral("el perro")}));
    QStringList asked;
    const auto next = [&] {
        QTRY_VERIFY(view->run().isQuestionOpen());
        asked.append(view->currentWord().textA);
    };
    next();
    QCOMPARE(view->progressLine()->text(), QStringLiteral("Question 1 of 4 · 0 right"));
    window.quiz.answer(env, true);
    next();
    window.quiz.answer(env, false); // la luna is missed
    next();
    window.quiz.answer(env, true); // and right when asked again
    for (int i = 0; i < 2; ++i) {
        next();
        window.quiz.answer(env, true);
    }
    QVERIFY(view->run().allAsked());
    // In order; the missed word again at once, as it is the first open one.
    QCOMPARE(asked, (QStringList{QStringLiteral("el gato"), QStringLiteral("la luna"), QStringLiteral("la luna"),
                                 QStringLiteral("el sol"), QStringLiteral("el perro")}));
    QCOMPARE(view->progressLine()->text(), QStringLiteral("Question 4 of 4 · 3 right"));

    // Afterwards nothing is due today (la luna, missed, comes back tomorrow: the scheduler gives at least a day); the
    // two new words were today's; what comes next is shown.
    QCOMPARE(pane->reviewCounts()->text(), QStringLiteral("Due today: 0 · new: 1"));
    QVERIFY(pane->reviewNext()->isVisible());
    const WordMemory memory = memoryOnDisk(env.userDirectory() + "memory1.mem");
    QCOMPARE(memory.size(), 5); // the file holds the words answered: all but el pez
    const auto stateOf = [&](const char* a) {
        for (qsizetype i = 0; i < memory.size(); ++i) {
            if (memory.entry(i).key.textA == QLatin1String(a))
                return memory.state(i);
        }
        return WordState();
    };
    QCOMPARE(stateOf("el gato").reps, 2);
    QCOMPARE(stateOf("el gato").right, 2);
    QVERIFY(stateOf("el gato").due > kNoon + kDay);
    QCOMPARE(stateOf("la luna").lapses, 1);
    QCOMPARE(stateOf("la luna").wrong, 1);
    QVERIFY(stateOf("la luna").due < localDayStart(kNoon, 2));
    QCOMPARE(stateOf("el sol").reps, 1);
    QCOMPARE(stateOf("el sol").firstReview, kNoon);
    QCOMPARE(stateOf("el perro").reps, 1);
    QVERIFY(stateOf("el pez").isNew());
    QCOMPARE(stateOf("hola").reps, 1);
    QList<qsizetype> all;
    for (qsizetype i = 0; i < memory.size(); ++i)
        all.append(i);
    const DueForecast forecast = forecastDue(memory, all, kNoon);
    QCOMPARE(pane->reviewNext()->text(),
             QStringLiteral("Next: %1 due tomorrow, %2 this week").arg(forecast.tomorrow).arg(forecast.week));
    QVERIFY(forecast.week >= 3);

    // "Repeat my mistakes" asks la luna only.
    env.clearMessages();
    findControl<QPushButton>(pane->form(), CQuizSetup6View::IDC_REPEAT)->click();
    QTRY_COMPARE(quizfixture::questionTextsOf(6), QStringList{QStringLiteral("la luna")});
    next();
    QCOMPARE(asked.last(), QStringLiteral("la luna"));
    QCOMPARE(view->progressLine()->text(), QStringLiteral("Question 1 of 1 · 0 right"));
    window.quiz.answer(env, true);
    QVERIFY(view->run().allAsked());
    // Nothing was missed in that round: there is nothing to repeat.
    env.clearMessages();
    findControl<QPushButton>(pane->form(), CQuizSetup6View::IDC_REPEAT)->click();
    QTRY_COMPARE(env.messages(), QStringList{QStringLiteral("You missed no word in the last round.")});
}

void TestWordQuiz::typedAnswers_data() {
    QTest::addColumn<QString>("how");     // "keys" typed on the keyboard, "ime" committed by an input method
    QTest::addColumn<QString>("change");  // what is done to the word before it is typed
    QTest::addColumn<QString>("verdict"); // the feedback's first word
    QTest::addRow("exact") << "keys"
                           << "none"
                           << "Right:";
    QTest::addRow("exact, combining accents from an input method") << "ime"
                                                                   << "decomposed"
                                                                   << "Right:";
    QTest::addRow("near miss, a letter missing") << "keys"
                                                 << "drop last"
                                                 << "Almost:";
    QTest::addRow("near miss, the accent missing") << "ime"
                                                   << "no umlaut"
                                                   << "Almost:";
    QTest::addRow("wrong") << "keys"
                           << "other"
                           << "Not quite:";
    QTest::addRow("wrong, Greek from an input method") << "ime"
                                                       << "greek"
                                                       << "Not quite:";
}

void TestWordQuiz::typedAnswers() {
    QFETCH(QString, how);
    QFETCH(QString, change);
    QFETCH(QString, verdict);
    WordQuizWindow window([](TestEnvironment&) {
        // Answers with umlauts, so that every word drawn has an accent.
        QList<WordRecord> words;
        words << word(u"el gato"_qs, u"das Kätzchen"_qs, {}, {}, u"animales"_qs)
              << word(u"el perro"_qs, u"die Hündin"_qs, {}, {}, u"animales"_qs)
              << word(u"el pez"_qs, u"die Äsche"_qs, {}, {}, u"animales"_qs)
              << word(u"hola"_qs, u"hallo"_qs, {}, {}, u"saludos"_qs)
              << word(u"el sol"_qs, u"die Sonne"_qs, {}, {}, u"saludos"_qs)
              << word(u"la luna"_qs, u"der Mond"_qs, {}, {}, u"saludos"_qs);
        quizfixture::writeWordList(15, 5, words);
        settings::writeInt(settings::QuizTypedAnswers, 1);
    });
    TestEnvironment& env = window.env;
    CWordQuizView* view = window.view;
    QVERIFY(view);
    QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted);
    QLineEdit* edit = view->typedAnswer();
    QVERIFY(edit && edit->isVisible());
    QVERIFY(view->answerButton(0)->isHidden());
    QCOMPARE(edit->font().family(), quizTypeFont(5).family());
    QTRY_VERIFY(edit->hasFocus());
    // Keys 1 to 5 are letters here.
    QTest::keyClick(edit, Qt::Key_2);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QCOMPARE(view->run().asked(), 1);
    edit->clear();

    const QString expected = view->run().rightAnswer().trimmed();
    QString input = expected;
    if (change == QLatin1String("decomposed"))
        input = expected.normalized(QString::NormalizationForm_D);
    else if (change == QLatin1String("drop last"))
        input.chop(1);
    else if (change == QLatin1String("no umlaut"))
        input.replace(u"ä"_qs, u"a"_qs).replace(u"ü"_qs, u"u"_qs).replace(u"Ä"_qs, u"A"_qs);
    else if (change == QLatin1String("other"))
        input = QStringLiteral("der Hund");
    else if (change == QLatin1String("greek"))
        input = u"καλημέρα"_qs;
    QVERIFY(input != expected || change == QLatin1String("none"));
    if (how == QLatin1String("ime")) {
        // What an input method sends when the learner picks the text: a preedit first, then the commit.
        QInputMethodEvent preedit(input, {});
        QApplication::sendEvent(edit, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(edit, &commit);
    } else {
        // Key by key, each with its text (QTest::keyClicks takes ASCII only).
        for (const QChar c : input) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }
    QCOMPARE(edit->text(), input);

    const bool right = verdict == QLatin1String("Right:");
    if (!right)
        env.onNextModal([](QDialog*) { return int(QDialog::Accepted); });
    const QString asked = view->currentWord().textA;
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(view->run().asked() == 2 || !view->run().isQuestionOpen());
    QCOMPARE(view->run().correct(), right ? 1 : 0);
    QCOMPARE(env.modalDialogs().size(), right ? 0 : 1);
    const QString feedback = view->typedFeedback()->text();
    QVERIFY2(feedback.startsWith(verdict), qPrintable(feedback));
    // The marked differences: the word's differing letters are underlined.
    QCOMPARE(feedback.contains(QLatin1String("<u ")),
             verdict == QLatin1String("Almost:") || verdict == QLatin1String("Not quite:"));
    QVERIFY(edit->text().isEmpty());
    const WordMemory memory = memoryOnDisk(env.userDirectory() + "memory1.mem");
    QCOMPARE(memory.size(), 1);
    QCOMPARE(memory.entry(0).key.textA, asked);
    QCOMPARE(memory.state(0).right, right ? 1 : 0);
    // A new round starts without the last round's feedback.
    view->OnNewRound();
    QTRY_VERIFY(view->run().isQuestionOpen());
    QCOMPARE(view->typedFeedback()->text(), QString());
}

QTEST_MAIN(TestWordQuiz)
#include "tst_wordquiz.moc"
