/*
 * Drives the picture quiz through its document, frame and view, from the first paint to the score
 * recorded at closing. Typically a test makes a TestEnvironment, writes a Course into its folders,
 * scripts the random draws, opens a QuizWindow and sends answer commands. Results are read from
 * the view's run, the settings, the sound log and the score files. Files, settings and draws have
 * to be in place before the window is shown, since its first paint loads a question. A QuizWindow
 * closes its document when it is destroyed, so it is declared after the environment and the
 * course.
 */
#include "QuizFixture.h"
#include "app/MainFrame.h"
#include "app/SplitFrame5.h"
#include "app/TrainerApp.h"
#include "common/FileSizeLimit.h"
#include "common/HostileTexts.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "data/QuizFiles.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Sound.h"
#include "quiz/PictureQuizView.h"
#include "quiz/QuizDoc.h"
#include "widgets/MediaPanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <optional>

using namespace platform;
using quizfixture::word;

namespace {

// Texts on the buttons and in the quiz settings carry this margin on both sides; the course files
// hold them bare.
const QString M = QLatin1String(kSentenceMargin);

// The left pane of the test window: the quiz is tested without the setup pane, which would rebuild the
// question file.
class BlankView : public CView {};

// A small course: six words in two units, the question file of all six (or of the first n), pictures and
// recordings for the words that have them, the word list of the picture quiz's types.
struct Course {
    // The count shortens the question file alone. The word list keeps its six words, so four wrong
    // answers can be found even when a single question is asked.
    explicit Course(TestEnvironment& e, int questions = 6)
        : env(e) {
        // The path helpers used below take no environment, so the folders have to be stored in the
        // settings before any course file is written.
        env.storeDirectories();
        settings::writeInt(settings::LastWindowKind, 5);
        quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                          {QStringLiteral("animales"), QStringLiteral("Tiere")}});
        // The order gives the question numbers that scripted draws refer to: 0 el gato, 1 el
        // perro, 2 el pez, 3 el sol, 4 la luna, 5 la mano. El perro has no recording and el pez
        // has no picture, which gives the tests their special cases.
        words = {
            word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"), QStringLiteral("gato"),
                 QStringLiteral("animales")),
            word(QStringLiteral("el perro"), QStringLiteral("der Hund"), QString(), QStringLiteral("perro"),
                 QStringLiteral("animales")),
            word(QStringLiteral("el pez"), QStringLiteral("der Fisch"), QStringLiteral("pez"), QString(),
                 QStringLiteral("animales")),
            word(QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"), QStringLiteral("sol"),
                 QStringLiteral("saludos")),
            word(QStringLiteral("la luna"), QStringLiteral("der Mond"), QStringLiteral("luna"), QStringLiteral("luna"),
                 QStringLiteral("saludos")),
            word(QStringLiteral("la mano"), QStringLiteral("die Hand"), QStringLiteral("mano"), QStringLiteral("mano"),
                 QStringLiteral("saludos")),
        };
        wordList = quizfixture::writeWordList(15, 5, words);
        questionFile = quizfixture::writeQuestions(words.mid(0, questions));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("perro"), kMediaExtensionA);
        quizfixture::addSounds(env, QStringLiteral("animales"), QStringLiteral("gato"));
        quizfixture::addSounds(env, QStringLiteral("animales"), QStringLiteral("pez"));
        for (const char* w : {"sol", "luna", "mano"}) {
            quizfixture::addPicture(env, QStringLiteral("saludos"), QLatin1String(w));
            quizfixture::addSounds(env, QStringLiteral("saludos"), QLatin1String(w));
        }
    }
    // The expected path spells out "a-", "b-" and ".wav", whereas the fixture creates the files
    // through the shared constants, so a change of those constants shows up in the sound log
    // comparisons.
    QString sound(const char* stem, const char* key, bool speakerA = true) const {
        return quizfixture::unitDirectory(env, QLatin1String(stem)) + QLatin1String(speakerA ? "a-" : "b-") +
               QLatin1String(key) + QLatin1String(".wav");
    }
    int indexOf(const QString& textA) const {
        for (int i = 0; i < words.size(); ++i) {
            if (words[i].szTextA == textA)
                return i;
        }
        return -1;
    }

    // Held by reference, so the environment has to outlive the course.
    TestEnvironment& env;
    QList<WordRecord> words;
    QString wordList;
    QString questionFile;
};

// The kind-5 frame with the quiz in its right pane, opened through a template of its own.
struct QuizWindow {
    // The template builds the frame and its views, which are then looked up from the document. If
    // a step fails, the later pointers stay null instead of being followed, so a test can check
    // view before it goes on.
    QuizWindow()
        : tmpl(13011, runtimeClass<CQuizDoc>(), runtimeClass<CSplitFrame5>(), runtimeClass<BlankView>()) {
        doc = static_cast<CQuizDoc*>(tmpl.OpenNewDocument(true));
        view = doc ? doc->FindView<CPictureQuizView>() : nullptr;
        frame = view ? dynamic_cast<CSplitFrame5*>(view->GetParentFrame()) : nullptr;
    }
    ~QuizWindow() { close(); }
    // doc turns null once the document is deleted, so a second call, such as the destructor's
    // after a test has closed the window itself, does nothing. view and frame are plain pointers
    // and must not be used after closing.
    void close() {
        if (doc)
            doc->OnCloseDocument();
    }
    // Lets the window paint and the posted commands run.
    void settle() const {
        // Several rounds are needed because one step posts the next: the paint loads the question,
        // then the picture is shown, then the sounds start. The short waits also let timers fire.
        for (int i = 0; i < 6; ++i) {
            QApplication::processEvents();
            QTest::qWait(2);
        }
    }
    // Shows the window and waits for the first question.
    bool start() const {
        // The return value tells that the first paint has run its load step, not that a question
        // was found: it is true for an empty question file as well.
        frame->show();
        settle();
        return view->m_bLoaded;
    }
    void answer(bool right) const {
        // A wrong answer takes the slot after the right one and wraps round: right slot 4 gives (4
        // + 1) % 5 = 0. The slots' command ids run from 13017 to 13021.
        const int slot = right ? view->run().rightSlot() : (view->run().rightSlot() + 1) % 5;
        view->SendCommand(13017 + slot);
        settle();
    }
    // Reads the text from the settings, where the quiz publishes the current question, and not
    // from a widget.
    QString textA() const { return settings::readString(settings::QuizTextA); }
    QString score() const { return view->scoreLine()->text(); }

    CDocTemplate tmpl;
    QPointer<CQuizDoc> doc;
    CPictureQuizView* view = nullptr;
    CSplitFrame5* frame = nullptr;
};

// Gives one entry per control: the five answer buttons in slot order, then the two that stay when
// a pass ends. isHidden is asked instead of isVisible because the latter is false for children of
// a window that is not on screen.
QList<bool> controlsVisible(const CPictureQuizView* view) {
    QList<bool> shown;
    for (int id : {13017, 13018, 13019, 13020, 13021, 13016, 13015})
        shown.append(!findControl(view->form(), id)->isHidden());
    return shown;
}

// Whether the panel's frame covers any of what the quiz keeps clear.
bool panelCoversTheQuiz(const CPictureQuizView* view, const CMediaPanel* panel) {
    // pos and frameSize both count the window decoration, so a title bar lying over an answer is
    // noticed too. The clearance rectangles have to be in screen coordinates, as the panel's
    // position is.
    const QRect frame(panel->pos(), panel->frameSize());
    for (const QRect& r : view->panelClearance()) {
        if (frame.intersects(r))
            return true;
    }
    return false;
}

// The left edge of the answers on the form, and where the form's own layout puts them (its margin, which the top
// keeps whatever room is made beside the panel).
int answersLeft(const CPictureQuizView* view) {
    return view->answerButton(0)->x();
}
// The left margin grows when room is made for the panel, so it cannot serve as the reference; the
// top margin stands in for it.
int ownAnswersLeft(const CPictureQuizView* view) {
    return view->form()->layout()->contentsMargins().top();
}

// Seven entries, to match the ids that controlsVisible walks through.
const QList<bool> kAllShown(7, true);
const QList<bool> kAllHidden(7, false);

} // namespace

class TestPictureQuiz : public QObject {
    Q_OBJECT
private slots:
    void formTemplateByScreenHeight_data();
    void formTemplateByScreenHeight();
    void firstPaintLoadsAQuestionAndStartsItsMedia();
    void questionWithoutPictureGoesToTheSounds();
    void windowCommandStartsTheMediaOnce();
    void questionWithoutRecordingPlaysNothing();
    void answerDuringTheWordStopsIt();
    void scoreLinesAndMoods_data();
    void scoreLinesAndMoods();
    void wrongAnswerOpensTheDialogAndKeepsTheQuestion();
    void passOfThreeEnds_data();
    void passOfThreeEnds();
    void clicksAfterThePassAnswerNothing();
    void newRoundLowersTheAskedCount();
    void newRoundAfterAnEndedPassCountsNoPhantom();
    void noQuestionsBehaveAsMissing_data();
    void noQuestionsBehaveAsMissing();
    void missingWordListKeepsTheButtons();
    void indexBeyondTheQuestionFile();
    void showAndHideTheSevenControls();
    void answerFontOfTypeA();
    void hostileWordsShowAsTyped_data();
    void hostileWordsShowAsTyped();
    void historyAtClosing();
    void closedWithoutAnswerRecordsNothing_data();
    void closedWithoutAnswerRecordsNothing();
    void theRunIsRecordedOnceAsTheWindowCloses();
    void scoreThatCannotBeSavedIsTold_data();
    void scoreThatCannotBeSavedIsTold();
    void writeFailureReasons_data();
    void writeFailureReasons();
    void wholeRunThroughTheRealWindow();
    void answersBesideThePanelGoBackWhenItIsHidden();
    void answersFollowThePanelTheLearnerMoves();
};

void TestPictureQuiz::formTemplateByScreenHeight_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("templateId");
    // The step lies above 480: that height takes the smaller template number, while 600 and 768
    // share the other.
    QTest::addRow("480") << 480 << 28700;
    QTest::addRow("600") << 600 << 28701;
    QTest::addRow("768") << 768 << 28701;
}

void TestPictureQuiz::formTemplateByScreenHeight() {
    QFETCH(int, height);
    TestEnvironment env;
    env.storeDirectories(); // the learner's files stay in the test's folder
    // Width follows from height at 4:3, giving 640, 800 and 1024. The screen is set before the
    // view is made, so the view meets it from the start.
    env.setScreen(height * 4 / 3, height);
    CPictureQuizView view;
    QTEST(view.templateId(), "templateId");
}

void TestPictureQuiz::firstPaintLoadsAQuestionAndStartsItsMedia() {
    TestEnvironment env;
    Course course(env);
    // The first draw picks the question and the second the right slot. It has to be scripted
    // before the window is painted, since that is when the draws are taken.
    env.scriptRandom({0, 2}); // question 0 (el gato, picture and recordings), right answer in slot 2
    QuizWindow w;
    QVERIFY(w.view);
    // Opening the window alone asks nothing; the count rises to 1 with the first paint.
    QCOMPARE(w.view->run().asked(), 0);
    QVERIFY(w.start());
    QCOMPARE(w.view->run().current(), 0);
    QCOMPARE(w.view->run().asked(), 1);
    QCOMPARE(w.view->run().questionCount(), 6);
    QCOMPARE(w.textA(), M + QStringLiteral("el gato") + M);
    // The second setting holds the first text too, although the word's own second text is "die
    // Katze".
    QCOMPARE(settings::readString(settings::QuizTextB), M + QStringLiteral("el gato") + M);
    QCOMPARE(w.view->run().rightSlot(), 2);
    QCOMPARE(w.view->answerButton(2)->text(), M + QStringLiteral("el gato") + M);
    const QString picture = quizfixture::unitDirectory(env, QStringLiteral("animales")) + QStringLiteral("gato.wmf");
    QCOMPARE(settings::readString(settings::QuizMediaFile), picture);
    // Kind 1 goes with the still picture; the clip of el perro gives kind 2 in
    // questionWithoutRecordingPlaysNothing.
    QCOMPARE(settings::readInt(settings::QuizMediaKind, 0), 1);
    // 1026 showed the picture, then 1027 played the first recording to its end, paused, started the second.
    QVERIFY(w.frame->mediaPanel()->isVisible());
    QCOMPARE(env.soundLog(),
             (QStringList{QStringLiteral("play ") + course.sound("animales", "gato"), QStringLiteral("pause 2"),
                          QStringLiteral("start ") + course.sound("animales", "gato", false)}));
    // Later paints start nothing again.
    w.view->viewport()->repaint();
    w.settle();
    // Three entries as before: had the repaint started the media again, the log would have grown
    // to six.
    QCOMPARE(env.soundLog().size(), 3);
    QCOMPARE(w.view->run().asked(), 1);
}

void TestPictureQuiz::questionWithoutPictureGoesToTheSounds() {
    TestEnvironment env;
    Course course(env);
    env.scriptRandom({2, 0}); // el pez: recordings, no picture
    QuizWindow w;
    QVERIFY(w.start());
    QCOMPARE(w.textA(), M + QStringLiteral("el pez") + M);
    // The default "unset" comes back if the key is absent, so this tells an emptied setting from
    // one that was not written.
    QCOMPARE(settings::readString(settings::QuizMediaFile, QStringLiteral("unset")), QString());
    QVERIFY(!w.frame->mediaPanel()->isVisible());
    // Without a picture the sound sequence still has to start by itself; it must not wait for a
    // panel that does not open.
    QCOMPARE(env.soundLog(),
             (QStringList{QStringLiteral("play ") + course.sound("animales", "pez"), QStringLiteral("pause 2"),
                          QStringLiteral("start ") + course.sound("animales", "pez", false)}));
}

void TestPictureQuiz::windowCommandStartsTheMediaOnce() {
    TestEnvironment env;
    Course course(env);
    QuizWindow w;
    // Right after opening, before the first paint, the question of a new round is up and the window command
    // shows its picture.
    env.scriptRandom({0, 0});
    // The draws are scripted after the window is made but before it is shown, so they go to this
    // new round and not to a first paint.
    w.view->OnNewRound();
    // Set by hand, as no paint has happened yet; the picture command is then called directly
    // instead of being posted.
    w.view->m_bStarted = 1;
    w.view->OnShowPicture();
    QVERIFY(w.frame->mediaPanel()->isVisible());
    // The first paint now meets a question that is already open: it must neither draw another nor
    // repeat the picture step, so one set of three sound entries appears.
    QVERIFY(w.start());
    QCOMPARE(env.soundLog(),
             (QStringList{QStringLiteral("play ") + course.sound("animales", "gato"), QStringLiteral("pause 2"),
                          QStringLiteral("start ") + course.sound("animales", "gato", false)}));
    // A second load at the first paint would make this 2.
    QCOMPARE(w.view->run().asked(), 1);
}

void TestPictureQuiz::questionWithoutRecordingPlaysNothing() {
    TestEnvironment env;
    Course course(env);
    env.scriptRandom({0, 0}); // el gato first
    QuizWindow w;
    QVERIFY(w.start());
    QCOMPARE(env.soundLog().size(), 3);
    // The three entries of el gato are cleared before the answer, so the empty log below speaks
    // for el perro alone.
    env.clearSounds();
    env.scriptRandom({1, 0}); // then el perro: a clip, no recording
    w.answer(true);
    QCOMPARE(w.textA(), M + QStringLiteral("el perro") + M);
    // Both sound settings have to be emptied; otherwise the recordings of el gato would be played
    // for el perro.
    QCOMPARE(settings::readString(settings::QuizSound1, QStringLiteral("unset")), QString());
    QCOMPARE(settings::readString(settings::QuizSound2, QStringLiteral("unset")), QString());
    QCOMPARE(settings::readInt(settings::QuizMediaKind, 0), 2);
    QVERIFY(env.soundLog().isEmpty());
}

// An answer given while the question's word plays stops it: neither the pause nor the second sound follows, and
// the next question is up at once.
void TestPictureQuiz::answerDuringTheWordStopsIt() {
    TestEnvironment env;
    Course course(env);
    env.scriptRandom({0, 2}); // el gato, right answer in slot 2
    QuizWindow w;
    bool answered = false;
    QStringList log;
    // Installed before the window is shown, since the first sound comes with the first paint.
    setSoundObserver(
        [&](const SoundEvent& e) {
            log << (e.kind == SoundEvent::Stop    ? QStringLiteral("stop ")
                    : e.kind == SoundEvent::Pause ? QStringLiteral("pause")
                                                  : QStringLiteral("play ")) +
                       e.path;
            // Reacts to the first Play alone; without the flag the next question's sound would be
            // answered too, and so on through the pass.
            if (!answered && e.kind == SoundEvent::Play) {
                answered = true;
                // The answer comes from the event loop, not from inside the sound callback, just
                // as a click would. The right slot is read when the timer fires, and the view as
                // context cancels the timer if it is destroyed first.
                QTimer::singleShot(0, w.view, [&] { w.view->SendCommand(13017 + w.view->run().rightSlot()); });
            }
        },
        false);
    QVERIFY(w.start());
    // A second round of waiting leaves time for the answer and for the next question's media.
    w.settle();
    QVERIFY(answered);
    const QString word = course.sound("animales", "gato");
    // "stop" directly after "play" shows that the word was cut off before its pause.
    QCOMPARE(log.mid(0, 2), (QStringList{QStringLiteral("play ") + word, QStringLiteral("stop ") + word}));
    // The next question's own sounds follow; nothing of the first.
    QCOMPARE(w.view->run().asked(), 2);
    // A right answer takes el gato out of the pass, so the next draw cannot bring it back while
    // other questions are open.
    QVERIFY(w.textA() != M + QStringLiteral("el gato") + M);
    QVERIFY(!log.mid(2).join(QLatin1Char(' ')).contains(QLatin1String("gato")));
}

void TestPictureQuiz::scoreLinesAndMoods_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("moodNormal");
    QTest::addColumn<QString>("moodActive");
    // Up to one right answer the line begins with "Correct answers:", from two on with the number.
    // The moods rise with the percentage: 0 and 33 give mood1, 50 gives mood2, 75 and 100 give
    // mood3, with mood4 as its active face.
    QTest::addRow("1 of 1") << QList<bool>{true} << QStringLiteral("Correct answers: 1 out of 1 (100%)")
                            << QStringLiteral("mood3") << QStringLiteral("mood4");
    QTest::addRow("2 of 4") << QList<bool>{true, false, false, true}
                            << QStringLiteral("2 correct answers out of 4 (50%)") << QStringLiteral("mood2")
                            << QStringLiteral("mood2");
    QTest::addRow("1 of 3") << QList<bool>{false, true, false} << QStringLiteral("Correct answers: 1 out of 3 (33%)")
                            << QStringLiteral("mood1") << QStringLiteral("mood1");
    QTest::addRow("0 of 1") << QList<bool>{false} << QStringLiteral("Correct answers: 0 out of 1 (0%)")
                            << QStringLiteral("mood1") << QStringLiteral("mood1");
    QTest::addRow("3 of 4") << QList<bool>{true, true, false, true}
                            << QStringLiteral("3 correct answers out of 4 (75%)") << QStringLiteral("mood3")
                            << QStringLiteral("mood4");
}

void TestPictureQuiz::scoreLinesAndMoods() {
    QFETCH(QList<bool>, answers);
    TestEnvironment env;
    Course course(env);
    QuizWindow w;
    // The longest row gives three right answers to six questions, so the pass cannot end here and
    // a next question is there after each answer.
    QVERIFY(w.start());
    // Before any answer the mood is the lowest one, so the rows expecting mood2 or mood3 show a
    // real change.
    QCOMPARE(w.view->m_btnMood->property("moodNormal").toString(), QStringLiteral("mood1"));
    for (bool right : answers)
        w.answer(right);
    QTEST(w.score(), "score");
    QTEST(w.view->m_btnMood->property("moodNormal").toString(), "moodNormal");
    QTEST(w.view->m_btnMood->property("moodActive").toString(), "moodActive");
    // The next question is on screen and counted.
    QCOMPARE(w.view->run().asked(), int(answers.size()) + 1);
}

void TestPictureQuiz::wrongAnswerOpensTheDialogAndKeepsTheQuestion() {
    TestEnvironment env;
    Course course(env);
    // Question 3 is el sol, with the right answer in slot 1.
    env.scriptRandom({3, 1});
    QuizWindow w;
    QVERIFY(w.start());
    QString shown;
    // The handler is set before the answer, because the dialog runs inside the answer command and
    // has gone by the time that command returns.
    env.onNextModal([&](QDialog* dialog) {
        shown = findControl<QLabel>(dialog, 13018)->text();
        return int(QDialog::Accepted);
    });
    env.scriptRandom({3, 4}); // the same question may come again in the pass
    w.answer(false);
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("CWrongAnswerDialog")});
    // The question text already has its margin and the dialog adds another, hence two on each
    // side.
    QCOMPARE(shown, M + M + QStringLiteral("el sol") + M + M);
    QCOMPARE(w.view->run().correct(), 0);
    // A wrong answer leaves the question's flag at 0, which keeps it in the pass, so the scripted
    // 3 can bring it up again at once.
    QCOMPARE(w.view->run().flags().at(3), '\0');
    QCOMPARE(w.view->run().current(), 3);
    QCOMPARE(w.textA(), M + QStringLiteral("el sol") + M);
    // The repeated question counts as a new one: one asked and answered wrongly, one now open.
    QCOMPARE(w.view->run().asked(), 2);
    // A right answer takes it out of the pass.
    w.answer(true);
    QCOMPARE(w.view->run().flags().at(3), '\1');
}

void TestPictureQuiz::passOfThreeEnds_data() {
    QTest::addColumn<int>("flag"); // the family's QuizShowFlag
    QTest::addColumn<QStringList>("next");
    // The message has a common first part; the family's flag decides how it tells the learner to
    // start again.
    const QString congratulation =
        QStringLiteral("You have answered every question of this quiz correctly. Well done!");
    QTest::addRow("restart on every change")
        << 1
        << QStringList{congratulation +
                       QStringLiteral("\n\nFor a new round, choose New round in the Quiz menu (Ctrl+N). Any "
                                      "change of the units or the language starts the quiz again at once.")};
    QTest::addRow("start button") << 0
                                  << QStringList{congratulation +
                                                 QStringLiteral("\n\nFor a new round, press “Start the quiz”, or "
                                                                "choose New round in the Quiz menu (Ctrl+N).")};
}

void TestPictureQuiz::passOfThreeEnds() {
    QFETCH(int, flag);
    TestEnvironment env;
    Course course(env, 3);
    // Stored before the window is made, so the quiz works with this flag from its opening.
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizShowFlag, flag);
    QuizWindow w;
    QVERIFY(w.start());
    // Three questions with one wrong answer: two are done and the missed one is still open, so the
    // pass goes on after the third answer.
    w.answer(true);
    w.answer(false);
    w.answer(true);
    // 2 of 3 is 66.67 percent, shown as 67, while 1 of 3 is shown as 33: the percentage is rounded
    // to the nearest whole number.
    QCOMPARE(w.score(), QStringLiteral("2 correct answers out of 3 (67%)"));
    QCOMPARE(controlsVisible(w.view), kAllShown);
    QVERIFY(env.messages().isEmpty());
    // The last answer: the score line shows it while the message is up.
    QStringList messages;
    QList<unsigned> types;
    QString scoreDuringMessage;
    // The score line is read inside the handler, while the message stands. If the line were hidden
    // at that moment, the empty text would fail the comparison below.
    setMessageBoxHandler([&](const QString& text, const QString&, unsigned type) {
        messages.append(text);
        types.append(type);
        scoreDuringMessage = w.view->scoreLine()->isVisible() ? w.score() : QString();
        return int(IDOK);
    });
    w.answer(true);
    QTEST(messages, "next");
    QCOMPARE(types, QList<unsigned>{MB_OK | MB_ICONINFORMATION});
    QCOMPARE(scoreDuringMessage, QStringLiteral("3 correct answers out of 4 (75%)"));
    // The answers go; the final score and its mood stay.
    QCOMPARE(controlsVisible(w.view), (QList<bool>{false, false, false, false, false, true, true}));
    QCOMPARE(w.score(), QStringLiteral("3 correct answers out of 4 (75%)"));
    QCOMPARE(w.view->m_btnMood->property("moodNormal").toString(), QStringLiteral("mood3"));
    QVERIFY(!w.frame->mediaPanel()->isVisible());
    QCOMPARE(w.view->run().correct(), 3);
    // Four answers for three questions, as one was asked twice. No further question is drawn once
    // the pass has ended, so nothing is added to the count.
    QCOMPARE(w.view->run().asked(), 4);
    QVERIFY(w.view->AllAsked());
    // A new round shows every control again.
    w.view->OnNewRound();
    w.settle();
    QCOMPARE(controlsVisible(w.view), kAllShown);
}

void TestPictureQuiz::clicksAfterThePassAnswerNothing() {
    TestEnvironment env;
    Course course(env, 1);
    QuizWindow w;
    QVERIFY(w.start());
    // With one question, this right answer ends the pass and brings the one message.
    w.answer(true);
    QCOMPARE(env.messages().size(), 1);
    // Commands reach the view even though the buttons are hidden, so the handler itself has to
    // refuse them. At least one of the two slots is not the right one, so an accepted command
    // would open the dialog or change the counts.
    w.view->SendCommand(13017);
    w.view->SendCommand(13018);
    w.settle();
    QCOMPARE(env.messages().size(), 1);
    QVERIFY(env.modalDialogs().isEmpty());
    QCOMPARE(w.view->run().correct(), 1);
    QCOMPARE(w.view->run().asked(), 1);
}

void TestPictureQuiz::newRoundLowersTheAskedCount() {
    TestEnvironment env;
    Course course(env);
    QuizWindow w;
    QVERIFY(w.start());
    w.answer(true);
    w.answer(true);
    // Two answered and a third on screen.
    QCOMPARE(w.view->run().asked(), 3);
    // The open question is taken back, 3 - 1 = 2, and the score line is written from that. The new
    // round's question then brings the count to 3 again.
    w.view->OnNewRound();
    w.settle();
    // The question given up does not count; the new round's first question does.
    QCOMPARE(w.score(), QStringLiteral("2 correct answers out of 2 (100%)"));
    QCOMPARE(w.view->run().asked(), 3);
    QCOMPARE(w.view->run().correct(), 2);
    // The new round clears the six flags, so the questions answered before can be drawn again,
    // while the number of right answers carries on.
    QCOMPARE(w.view->run().flags(), QByteArray(6, '\0'));
    QCOMPARE(controlsVisible(w.view), kAllShown);
    // Its media are started once painted.
    QVERIFY(w.view->m_bMediaStarted);
}

void TestPictureQuiz::newRoundAfterAnEndedPassCountsNoPhantom() {
    TestEnvironment env;
    Course course(env, 2);
    QuizWindow w;
    QVERIFY(w.start());
    w.answer(true);
    w.answer(true);
    QVERIFY(w.view->AllAsked());
    // After the last right answer no question is open, so the count equals the number of answers.
    QCOMPARE(w.view->run().asked(), 2);
    // There is no open question to take back here. Lowering the count regardless would show 2 out
    // of 1.
    w.view->OnNewRound();
    w.settle();
    QCOMPARE(w.score(), QStringLiteral("2 correct answers out of 2 (100%)"));
    // The two answered ones and the first of the new round.
    QCOMPARE(w.view->run().asked(), 3);
    QCOMPARE(controlsVisible(w.view), kAllShown);
}

void TestPictureQuiz::noQuestionsBehaveAsMissing_data() {
    QTest::addColumn<int>("bytes"); // -1: no question file
    QTest::addRow("no file") << -1;
    QTest::addRow("empty file") << 0;
    // Too short for one whole record, so the number of questions in the file is zero.
    QTest::addRow("shorter than a record") << 335;
}

void TestPictureQuiz::noQuestionsBehaveAsMissing() {
    QFETCH(int, bytes);
    TestEnvironment env;
    Course course(env);
    // The course writes a full question file first; it is removed here and, depending on the row,
    // replaced by an empty or a short one.
    QVERIFY(QFile::remove(course.questionFile));
    if (bytes >= 0)
        QVERIFY(writeFile(course.questionFile, QByteArray(bytes, 'q')));
    // A path left over from before must not be played when there is no question, which the empty
    // sound log below checks.
    settings::writeString(settings::QuizSound1, course.sound("saludos", "sol")); // of an earlier quiz
    QuizWindow w;
    QVERIFY(w.start());
    QCOMPARE(controlsVisible(w.view), kAllHidden);
    QVERIFY(env.messages().isEmpty());
    QVERIFY(env.soundLog().isEmpty());
    QCOMPARE(w.view->run().asked(), 0);
    // A new round on it hides the quiz without a message either.
    w.view->OnNewRound();
    QVERIFY(env.messages().isEmpty());
    // Stays at 0: with no open question, a new round must not lower the count below it.
    QCOMPARE(w.view->run().asked(), 0);
    QCOMPARE(controlsVisible(w.view), kAllHidden);
}

void TestPictureQuiz::missingWordListKeepsTheButtons() {
    TestEnvironment env;
    Course course(env);
    // Question 0 with its right answer in slot 1; the button texts are noted as the state that has
    // to survive.
    env.scriptRandom({0, 1});
    QuizWindow w;
    QVERIFY(w.start());
    QStringList before;
    for (int slot = 0; slot < 5; ++slot)
        before.append(w.view->answerButton(slot)->text());
    QCOMPARE(before[1], M + QStringLiteral("el gato") + M);
    // The list is removed between two questions, so the loss shows when the buttons of the next
    // one are to be filled.
    QVERIFY(QFile::remove(course.wordList));
    env.scriptRandom({4, 3});
    w.answer(true);
    // Compared twice: first against the two resource strings around the path, then against the
    // full English sentence, so a wrong resource text fails as well.
    QCOMPARE(env.messages(), QStringList{loadString(28802) + course.wordList + loadString(28803)});
    QCOMPARE(env.messages().first(), QStringLiteral("The word list ") + course.wordList +
                                         QStringLiteral(" is not installed. The answer buttons cannot be filled."));
    // The right slot moves on to 3 although the buttons keep the old texts, because it is drawn
    // even without a word list.
    QCOMPARE(w.view->run().rightSlot(), 3);
    for (int slot = 0; slot < 5; ++slot)
        QCOMPARE(w.view->answerButton(slot)->text(), before[slot]);
}

void TestPictureQuiz::indexBeyondTheQuestionFile() {
    TestEnvironment env;
    Course course(env, 3);
    QuizWindow w;
    // The window is not shown in this test, so no paint loads a question; the steps of a pass are
    // called by hand. This call sizes the flags for the three questions then in the file.
    w.view->ResetQuestionSet(true);
    QCOMPARE(w.view->run().flags().size(), 3);
    // The question file shrinks under the pass.
    quizfixture::writeQuestions(course.words.mid(3, 1));
    // The draw still fits the three flags but lies beyond the file, which now holds one record.
    env.scriptRandom({2});
    w.view->LoadNextQuestion();
    QCOMPARE(env.messages(),
             QStringList{QStringLiteral("Question 2 is not in the question file, which holds 1 questions. "
                                        "The first question is asked instead.")});
    // The index falls back to 0, which is now el sol, the single record of the rewritten file.
    QCOMPARE(w.view->run().current(), 0);
    QCOMPARE(w.textA(), M + QStringLiteral("el sol") + M);
}

void TestPictureQuiz::showAndHideTheSevenControls() {
    TestEnvironment env;
    env.storeDirectories();
    // A bare view without document or window is enough, as the controls belong to its form.
    CPictureQuizView view;
    view.ShowQuizControls(false);
    QCOMPARE(controlsVisible(&view), kAllHidden);
    // Control 15020 is not among the seven and stays when they are hidden.
    QVERIFY(!findControl(view.form(), 15020)->isHidden());
    view.ShowQuizControls(true);
    QCOMPARE(controlsVisible(&view), kAllShown);
}

void TestPictureQuiz::answerFontOfTypeA() {
    TestEnvironment env;
    Course course(env);
    // Stored before the window opens, as the document takes its types at opening; type B is not
    // written and comes out as 5.
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeA, 14);
    QuizWindow w;
    QCOMPARE(int(w.doc->m_wTypeA), 14);
    QCOMPARE(settings::readInt(settings::QuizTypeA, 0), 14);
    QCOMPARE(settings::readInt(settings::QuizTypeB, 0), 5);
    QVERIFY(w.view->m_fontAnswer);
    QCOMPARE(w.view->m_fontAnswer->family(), QString::fromLatin1(kFace14));
    // The five answer buttons and control 15020 share one font, so the comparison is with the
    // view's own font object.
    for (int id : {13017, 13018, 13019, 13020, 13021, 15020})
        QCOMPARE(findControl(w.view->form(), id)->font(), *w.view->m_fontAnswer);
    // A change of the document's types reaches the fonts through the update.
    w.doc->m_wTypeA = 3;
    // Setting the field alone tells the views nothing. With a null sender, UpdateAllViews leaves
    // out no view.
    w.doc->UpdateAllViews(nullptr);
    // Type 3 falls back to the default face, and the changed type is written to the settings as
    // well.
    QCOMPARE(w.view->m_fontAnswer->family(), QString::fromLatin1(kDefaultFace));
    QCOMPARE(settings::readInt(settings::QuizTypeA, 0), 3);
}

void TestPictureQuiz::hostileWordsShowAsTyped_data() {
    addHostileTextRows();
}

// A word of the word list is shown as it stands on its answer button and in the wrong-answer dialog, and the
// pictures it names are never loaded.
void TestPictureQuiz::hostileWordsShowAsTyped() {
    QFETCH(QString, text);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::LastWindowKind, 5);
    quizfixture::writeCatalogue(env, {{QStringLiteral("animales"), QStringLiteral("Tiere")}});
    // The row's text comes first and stands in both text fields. It has no sound or picture, so
    // nothing but the text itself could name a file.
    QList<WordRecord> words = {word(text, text, QString(), QString(), QStringLiteral("animales"))};
    for (const char* other : {"el perro", "el pez", "el sol", "la luna", "la mano"})
        words.append(
            word(QLatin1String(other), QLatin1String(other), QString(), QString(), QStringLiteral("animales")));
    quizfixture::writeWordList(15, 5, words);
    // One question alone, so the row's text is certain to be asked; the five other words supply
    // the four wrong answers.
    quizfixture::writeQuestions(words.mid(0, 1));
    const OpenProbe::InFolder inProbeFolder(openProbe());
    openProbe().opened();
    env.scriptRandom({0, 2}); // the one question, its answer in slot 2
    QuizWindow w;
    QVERIFY(w.view);
    QVERIFY(w.start());
    QCOMPARE(w.view->run().rightSlot(), 2);
    QCOMPARE(shownText(w.view->answerButton(2)), M + text + M);
    QString shown;
    env.onNextModal([&](QDialog* dialog) {
        dialog->show();
        shown = shownText(findControl<QLabel>(dialog, 13018));
        return int(QDialog::Accepted);
    });
    w.answer(false);
    QCOMPARE(shown, M + M + text + M + M);
    // Checked at the end, after the button and the dialog have both shown the text.
    QVERIFY(!openProbe().opened());
}

void TestPictureQuiz::historyAtClosing() {
    TestEnvironment env;
    Course course(env);
    // The literal is split after \x9f because the following "e" is a hexadecimal digit and would
    // be read as part of the escape. The numbers are catalogue indices: 1 for Tiere, 0 for Grüße.
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t1\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    QuizWindow w;
    QVERIFY(w.start());
    // Five answers, three right; the sixth question is on screen.
    for (bool right : {true, false, true, false, true})
        w.answer(right);
    QCOMPARE(w.view->run().asked(), 6);
    // Changed just before closing, so the values read back further down can only come from what
    // closing stores.
    w.doc->m_wTypeA = 12;
    w.doc->m_wTypeB = 5;
    w.close();
    const QList<ScoreRecord> history = ScoreHistory::readAll(historyFilePath(5));
    // One run gives a file of 30 records: the new one stands last, and the blank ones before it
    // have day 0.
    QCOMPARE(history.size(), 30);
    const ScoreRecord& last = history.last();
    // One less than the six questions in the file; wholeRunThroughTheRealWindow expects questions
    // - 1 too.
    QCOMPARE(last.nSetSize, 5);
    QCOMPARE(last.nCorrect, 3);
    // Six were asked, but the one still on screen has no answer and is left out.
    QCOMPARE(last.nAnswered, 5);
    QCOMPARE(last.szUnits, QStringLiteral("\tTiere\n\tGrüße\n"));
    QVERIFY(last.nDay != 0);
    QCOMPARE(history.first().nDay, 0);
    // Read again from the stored file, so the values compared are those on disk and not those held
    // in memory.
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeA, 0), 12);
    QCOMPARE(profile().readInt(settings::kKind5FamilySection, settings::kQuizTypeB, 0), 5);
    const QString report = quizfixture::readAll(reportFilePath(5));
    QVERIFY(report.startsWith(QLatin1Char('\t') + textBeforeLineFeed(loadString(1475))));
    // 3 of 5 answers. The report puts a blank before the percent sign, which the score line does
    // not.
    QVERIFY2(report.contains(QStringLiteral("60 %")), qPrintable(report));
}

// The run is recorded by the closing window while it still stands, and once: the frame's destruction of the view
// writes nothing more.
void TestPictureQuiz::theRunIsRecordedOnceAsTheWindowCloses() {
    TestEnvironment env;
    Course course(env);
    QuizWindow w;
    QVERIFY(w.start());
    w.answer(true);
    w.answer(false);
    // Answers alone write no history.
    QVERIFY(!QFileInfo::exists(historyFilePath(5)));
    // Called directly to see the recording step apart from the window's end.
    w.view->OnDestroy();
    QVERIFY(w.doc && w.frame->isVisible()); // the window is still there
    QList<ScoreRecord> history = ScoreHistory::readAll(historyFilePath(5));
    QCOMPARE(history.last().nCorrect, 1);
    QCOMPARE(history.last().nAnswered, 2);
    // The bytes are kept as a whole, so an added record or a second shift of the 30 would show,
    // even with the same last entry.
    const QByteArray recorded = readFile(historyFilePath(5));
    // The repeated call and the one made by closing must both find the run already recorded.
    w.view->OnDestroy();
    w.close();
    QCOMPARE(readFile(historyFilePath(5)), recorded);
}

void TestPictureQuiz::closedWithoutAnswerRecordsNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("never shown") << "never shown";
    QTest::addRow("question on screen") << "question on screen";
    QTest::addRow("new round given up") << "new round given up";
}

void TestPictureQuiz::closedWithoutAnswerRecordsNothing() {
    QFETCH(QString, how);
    TestEnvironment env;
    Course course(env);
    // An earlier run and its report are written first, so there is something that an unwanted
    // recording would change.
    QVERIFY(AppendScore(5, QStringLiteral("\tEarlier\n"), 5, 4, 5));
    QVERIFY(WriteScoreReport(5));
    // The backup is compared as well: a rewrite that leaves the history as it was could still
    // renew it.
    const QStringList files{historyFilePath(5), reportFilePath(5), historyBackupPath()};
    QList<QByteArray> before;
    for (const QString& path : files)
        before.append(readFile(path));
    QuizWindow w;
    if (how != QLatin1String("never shown"))
        QVERIFY(w.start());
    // Here one question was given up and another is open, still without any answer.
    if (how == QLatin1String("new round given up")) {
        w.view->OnNewRound();
        w.settle();
    }
    QCOMPARE(w.view->run().correct(), 0);
    w.close();
    QVERIFY(!w.doc);
    // No run of "-1 %" pushes the earlier one out: history, backup and report are as they were.
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(readFile(files.at(i)), before.at(i));
    QVERIFY(env.messages().isEmpty());
}

void TestPictureQuiz::scoreThatCannotBeSavedIsTold_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // empty: the score is saved
    QTest::addRow("disk limit") << "disk limit"
                                << "The score of this round could not be saved: the file would be larger than this "
                                   "system allows.";
    QTest::addRow("folder cannot be made") << "folder cannot be made"
                                           << "The score of this round could not be saved: your folder does not "
                                              "exist and cannot be made.";
    // The row ends where the system's own wording begins, which is why the test compares the start
    // of the message.
    QTest::addRow("report cannot be written")
        << "report cannot be written"
        << "The score of this round is saved, but its report could not be written: the system reports: ";
    QTest::addRow("missing folder is made") << "missing folder is made"
                                            << "";
}

void TestPictureQuiz::scoreThatCannotBeSavedIsTold() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TestEnvironment env;
    Course course(env);
    // This makes the history file exist before the faults are set up, so a failed save has an
    // earlier state to preserve.
    QVERIFY(AppendScore(5, QStringLiteral("\tEarlier\n"), 5, 4, 5));
    const QByteArray before = readFile(historyFilePath(5));
    QuizWindow w;
    QVERIFY(w.start());
    w.answer(true);
    w.answer(false);
    // The faults are set after the answers and before closing, because the score is saved during
    // closing.
    if (fault == QLatin1String("folder cannot be made")) {
        quizfixture::storeUnmakeableUserDirectory(env);
    } else if (fault == QLatin1String("missing folder is made")) {
        settings::writeString(settings::UserDirectory, env.root() + QStringLiteral("/fresh/learner/"));
    } else if (fault == QLatin1String("report cannot be written")) {
        // A folder is made at the report's path, so the report cannot be opened as a file while
        // the history beside it can still be written.
        QVERIFY(QDir().mkpath(reportFilePath(5)));
    }
    // The message comes once the window is gone, not while its frame is taken down around the view.
    QStringList messages;
    QList<unsigned> types;
    QList<qsizetype> viewsLeft;
    setMessageBoxHandler([&](const QString& text, const QString&, unsigned type) {
        messages.append(text);
        types.append(type);
        // Notes the views left when the message appears, or -1 if the document has already gone.
        // The 0 expected below means that the view is destroyed but the document still stands.
        viewsLeft.append(w.doc ? w.doc->views().size() : -1);
        return int(IDOK);
    });
    {
        // The limit applies within this block alone, around the closing, so the reads that follow
        // run without it.
        std::optional<FileSizeLimit> full;
        if (fault == QLatin1String("disk limit"))
            full.emplace(5000); // the backup of the 30 records does not fit
        w.close();
    }
    // The missing folder was made during saving, so the history is read from the new place and the
    // run just played is its last record.
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
        const ScoreRecord last = ScoreHistory::readAll(historyFilePath(5)).last();
        QCOMPARE(last.nCorrect, 1);
        QCOMPARE(last.nAnswered, 2);
        QVERIFY(QFileInfo(reportFilePath(5)).isFile());
        return;
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(message), qPrintable(messages.first()));
    QCOMPARE(types, QList<unsigned>{MB_OK | MB_ICONSTOP});
    QCOMPARE(viewsLeft, QList<qsizetype>{0});
    // Compared for the disk limit alone: with the blocked folder the path leads elsewhere, and
    // with the failed report the score has been added.
    if (fault == QLatin1String("disk limit"))
        QCOMPARE(readFile(historyFilePath(5)), before);
}

void TestPictureQuiz::writeFailureReasons_data() {
    QTest::addColumn<int>("code"); // errno of the failed write
    QTest::addColumn<QString>("reason");
    // A literal streamed into a row is stored as QString, which fits the declared column type.
    // Codes that mean the same to the learner, such as ENOSPC and EDQUOT, share one text.
    QTest::addRow("ENOSPC") << ENOSPC << "the disk is full.";
    QTest::addRow("EDQUOT") << EDQUOT << "the disk is full.";
    QTest::addRow("EFBIG") << EFBIG << "the file would be larger than this system allows.";
    QTest::addRow("EACCES") << EACCES << "your folder cannot be written to.";
    QTest::addRow("EROFS") << EROFS << "your folder cannot be written to.";
    QTest::addRow("ENOENT") << ENOENT << "your folder does not exist and cannot be made.";
    // A code without a wording of its own falls back to the system's text, with a full stop added.
    QTest::addRow("EIO") << EIO << "the system reports: " + qt_error_string(EIO) + ".";
}

void TestPictureQuiz::writeFailureReasons() {
    QFETCH(int, code);
    const QString reason = writeFailureReason({writeFaultOfErrno(code), qt_error_string(code)});
    QTEST(reason, "reason");
    // One code is enough to check that the reason lands in the placeholder of the full sentence.
    if (code == ENOSPC)
        QCOMPARE(loadString(IDS_SCORE_NOT_SAVED).arg(reason),
                 QStringLiteral("The score of this round could not be saved: the disk is full."));
}

void TestPictureQuiz::wholeRunThroughTheRealWindow() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    env.storeDirectories();
    // The demo course beside the test program; start-up points ProgramDirectory there.
    const QString bin = QStringLiteral(TRAINER_BINARY_DIR "/bin/");
    // Without the demo course beside the program the steps below would fail in less obvious ways.
    QVERIFY(QFileInfo::exists(bin + QStringLiteral("data/esde.wrd")));
    settings::writeString(settings::CourseDirectory, bin + QStringLiteral("course"));
    // These three settings make start-up bring up the picture quiz by itself, without a tip in the
    // way.
    settings::writeInt(settings::TipsOff, 1);
    settings::writeInt(settings::ResumeOption, 1);
    settings::writeInt(settings::LastWindowKind, 5);
    QVERIFY(writeFile(unitListFilePath(5), "Begr\xc3\xbc\xc3\x9f"
                                           "ungen\t0\t\nTiere\t2\t\n"));

    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CQuizDoc* doc = CQuizDoc::GetActive();
    QVERIFY(doc);
    CPictureQuizView* view = doc->FindView<CPictureQuizView>();
    QVERIFY(view);
    QCOMPARE(app.mainFrame()->MDIGetActive()->GetWindowText(), textBeforeLineFeed(loadString(1470)));
    // The setup pane's start built the question file from the unit list; the first question is up.
    QTRY_VERIFY(view->run().isQuestionOpen() && view->m_bMediaStarted && env.soundLog().size() >= 3);
    const int questions = int(questionCountOfFile(questionFilePath(5)));
    // Three answers below are right. With fewer than four questions the pass would end there, and
    // the wait for another question would fail.
    QVERIFY(questions >= 4);
    QCOMPARE(view->run().questionCount(), questions);
    QVERIFY(activeMediaPanel() && activeMediaPanel()->isVisible());
    QVERIFY(env.soundLog().first().startsWith(QStringLiteral("play ") + bin + QStringLiteral("course/")));

    // A failed check inside the lambda marks the test as failed but leaves the lambda only, so the
    // calls after it still run.
    auto click = [&](bool right) {
        const int asked = view->run().asked();
        // Two slots on, modulo 5, is never the right one: right slot 4 gives 1.
        QPushButton* button = view->answerButton(right ? view->run().rightSlot() : (view->run().rightSlot() + 2) % 5);
        QVERIFY(button->isVisible() && button->isEnabled());
        // A real mouse click, unlike the commands QuizWindow sends, also proves that the button
        // can be reached and is connected.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(view->run().asked(), asked + 1);
    };
    click(true);
    // Set before the wrong click, since the dialog opens within it. The dialog is left through its
    // own button, and its own result is passed on.
    env.onNextModal([](QDialog* dialog) {
        findControl<QPushButton>(dialog, 13019)->click();
        return dialog->result();
    });
    click(false);
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("CWrongAnswerDialog")});
    click(true);
    click(true);
    QCOMPARE(view->scoreLine()->text(), QStringLiteral("3 correct answers out of 4 (75%)"));

    app.mainFrame()->CloseExerciseDocument();
    QVERIFY(!CQuizDoc::GetActive());
    const ScoreRecord last = ScoreHistory::readAll(historyFilePath(5)).last();
    // The set size is again one less than the number of questions, as in historyAtClosing.
    QCOMPARE(last.nSetSize, questions - 1);
    QCOMPARE(last.nCorrect, 3);
    QCOMPARE(last.nAnswered, 4);
    // The unit list was written under a German interface; the run lists the units as the English one titles them.
    QCOMPARE(last.szUnits, QStringLiteral("\tGreetings\n\tAnimals\n"));
    const QString report = quizfixture::readAll(reportFilePath(5));
    QVERIFY2(report.contains(QStringLiteral("75 %")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("\tGreetings\n\tAnimals\n")));
}

// At 640 x 480 no place on the screen leaves the answers uncovered: they go beside the panel, back to the form's own
// layout while the learner has the panel hidden, and beside it again once it is shown again.
void TestPictureQuiz::answersBesideThePanelGoBackWhenItIsHidden() {
    TestEnvironment env; // 640 x 480
    Course course(env);
    env.scriptRandom({0, 2, 3, 1});
    QuizWindow w;
    // The frame covers the whole small screen, so the panel has no free place beside it.
    w.frame->setGeometry(0, 0, 640, 480);
    QVERIFY(w.start());
    CMediaPanel* panel = w.frame->mediaPanel();
    QVERIFY(panel->isVisible());
    // The answers have moved to the right of their own margin to leave room.
    QVERIFY(answersLeft(w.view) > ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));

    // The view reacts within this call: the answers are back before any event is processed.
    panel->setHiddenByLearner(true);
    QVERIFY(!panel->isVisible());
    QCOMPARE(answersLeft(w.view), ownAnswersLeft(w.view));
    // The next question keeps the panel hidden and the answers where they are.
    w.answer(true);
    QVERIFY(!panel->isVisible());
    QCOMPARE(answersLeft(w.view), ownAnswersLeft(w.view));

    panel->setHiddenByLearner(false);
    // Showing the panel again is given time to settle before positions are compared.
    w.settle();
    QVERIFY(panel->isVisible());
    QVERIFY(answersLeft(w.view) > ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));
}

// At 1024 x 768 the panel's own place covers nothing. Dragged over the answers, it stays there and the answers go
// beside it, also for the next question; dragged away from the form's own layout, the answers go back; hidden with
// Escape, too.
void TestPictureQuiz::answersFollowThePanelTheLearnerMoves() {
    TestEnvironment env;
    env.setScreen(1024, 768);
    Course course(env);
    env.scriptRandom({0, 2, 3, 1, 4, 0});
    QuizWindow w;
    w.frame->setGeometry(0, 0, 1024, 768);
    QVERIFY(w.start());
    CMediaPanel* panel = w.frame->mediaPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(answersLeft(w.view), ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));

    // A screen point 20 to the left of the first answer's corner and 10 below it, so a panel
    // placed there overlaps the answers.
    const QPoint overAnswers = w.view->answerButton(0)->mapToGlobal(QPoint(-20, 10));
    panel->move(overAnswers); // the learner drags it
    w.settle();
    // The learner's place wins: the answers have to give way, not the panel.
    QCOMPARE(panel->pos(), overAnswers);
    QVERIFY(answersLeft(w.view) > ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));
    // The next question must not send the panel back to its own place.
    w.answer(true);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), overAnswers);
    QVERIFY(answersLeft(w.view) > ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));

    // The frame width is taken off the screen width, so the panel ends exactly at the right edge:
    // a frame 300 wide would start at 724.
    const QPoint rightEdge(1024 - panel->frameSize().width(), 100);
    panel->move(rightEdge);
    w.settle();
    QCOMPARE(panel->pos(), rightEdge);
    QCOMPARE(answersLeft(w.view), ownAnswersLeft(w.view));
    QVERIFY(!panelCoversTheQuiz(w.view, panel));

    // The point was taken while the answers stood in their own layout, so the panel covers that
    // place again.
    panel->move(overAnswers);
    w.settle();
    QVERIFY(answersLeft(w.view) > ownAnswersLeft(w.view));
    // The key goes to the panel itself, and the answers return without a further wait.
    QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(answersLeft(w.view), ownAnswersLeft(w.view));
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it.
QTEST_MAIN(TestPictureQuiz)
#include "tst_picturequiz.moc"
