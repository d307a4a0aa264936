/*
 * Drives a QuizRun through short strings of events and compares its state with expected values. A
 * slot ending in _data supplies the rows for the slot of the same name; play() turns a row's
 * letters into calls on the run, and the test then reads the results back. Two sets of state are
 * told apart: the asked and correct counters, which run on over passes, and the flags and progress
 * of the current pass, which resetPass() starts afresh. The tests of pickUnasked() skip play():
 * they set the flags themselves and hand in their own source of numbers.
 */
#include "common/TestFixture.h"
#include "platform/System.h"
#include "quiz/QuizRun.h"

#include <QTest>

#include <optional>

// The run of a quiz window without a window: the pass, the counters, the mood and the score it records.
class TestQuizRun : public QObject {
    Q_OBJECT
private slots:
    void finish_data();
    void finish();
    void answersAndThePass_data();
    void answersAndThePass();
    void percentAndMood_data();
    void percentAndMood();
    void pickUnaskedFindsAnyOpenQuestion();
    void passProgress_data();
    void passProgress();
    void orderedPassAsksInFileOrder();
};

namespace {

constexpr int kQuestions = 6;

// Plays events on run, one letter each: q a question is put (the next open one, its right answer in slot 2),
// r the right answer, w a wrong one, g the question on screen is given up, n a new pass.
void play(QuizRun& run, const QString& events) {
    for (const QChar e : events) {
        switch (e.toLatin1()) {
        case 'q': {
            // A flag of 0 marks a question still open, so the first zero byte is the next
            // question. A wrong answer leaves the flag at 0, which is why "qwqw" puts question 0
            // twice. With no zero left, or no flags yet, indexOf gives -1 and question 0 is put.
            const int current = int(run.flags().indexOf('\0'));
            run.questionLoaded(current < 0 ? 0 : current, kQuestions, QStringLiteral(" el gato "));
            // Fixes what the letters mean: answer(2) is then right and answer(4) wrong.
            run.setRightSlot(2);
            break;
        }
        case 'r':
            run.answer(2);
            break;
        case 'w':
            run.answer(4);
            break;
        case 'g':
            run.withdraw();
            break;
        case 'n':
            run.resetPass(kQuestions);
            break;
        default:
            QFAIL("unknown event");
        }
    }
}

} // namespace

void TestQuizRun::finish_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answered");
    // Where recorded is false the test returns before it compares the counts, so the two zeros are
    // only placeholders.
    QTest::addRow("no question") << "" << false << 0 << 0;
    QTest::addRow("a question on screen, no answer") << "q" << false << 0 << 0;
    QTest::addRow("a question given up") << "qg" << false << 0 << 0;
    QTest::addRow("one right") << "qr" << true << 1 << 1;
    QTest::addRow("one wrong") << "qw" << true << 0 << 1;
    // Right, wrong, right, right, wrong makes 3 of 5. The sixth question is on screen but
    // unanswered, so the record leaves it out, although asked() would count it.
    QTest::addRow("five answered, the sixth on screen") << "qrqwqrqrqwq" << true << 3 << 5;
    QTest::addRow("the question on screen given up") << "qrqwqg" << true << 1 << 2;
    // The n opens a new pass but keeps the counters: two right before it and one after make 3 of
    // 3, with the last question still unanswered.
    QTest::addRow("counters run on over passes") << "qrqrnqrq" << true << 3 << 3;
}

void TestQuizRun::finish() {
    QFETCH(QString, events);
    QFETCH(bool, recorded);
    QFETCH(int, correct);
    QFETCH(int, answered);
    QuizRun run;
    run.resetPass(kQuestions);
    play(run, events);
    const std::optional<QuizScore> score = run.finish();
    QCOMPARE(score.has_value(), recorded);
    // Without an answer there is no record, and an empty optional must not be dereferenced below.
    if (!score)
        return;
    // The set size is the question count less one, as the history has always stored it.
    QCOMPARE(*score, (QuizScore{kQuestions - 1, correct, answered}));
    // finish() only reads: asking again gives the same record.
    QCOMPARE(run.finish(), score);
}

void TestQuizRun::answersAndThePass_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("correct");
    QTest::addColumn<bool>("open");
    // A question counts as asked as soon as it is put, before its answer.
    QTest::addRow("a question on screen") << "q" << QByteArray(6, '\0') << 1 << 0 << true;
    // The length 6 is needed: without it QByteArray would stop at the first zero byte and hold one
    // flag instead of six.
    QTest::addRow("a right answer takes it out of the pass")
        << "qr" << QByteArray("\1\0\0\0\0\0", 6) << 1 << 1 << false;
    QTest::addRow("a wrong answer leaves it in") << "qw" << QByteArray(6, '\0') << 1 << 0 << false;
    // The first r closes the question, so the r and w after it change neither the flags nor the
    // counters.
    QTest::addRow("a second click answers nothing") << "qrrw" << QByteArray("\1\0\0\0\0\0", 6) << 1 << 1 << false;
    QTest::addRow("a question given up is not counted") << "qrqg" << QByteArray("\1\0\0\0\0\0", 6) << 1 << 1 << false;
    // The second q raises asked to 2, the first g takes it back to 1, and the second g finds no
    // open question to take off.
    QTest::addRow("giving up twice takes one off") << "qrqgg" << QByteArray("\1\0\0\0\0\0", 6) << 1 << 1 << false;
    QTest::addRow("a new pass opens every question") << "qrqrn" << QByteArray(6, '\0') << 2 << 2 << false;
    QTest::addRow("the whole pass") << "qrqrqrqrqrqr" << QByteArray(6, '\1') << 6 << 6 << false;
}

void TestQuizRun::answersAndThePass() {
    QFETCH(QString, events);
    QFETCH(QByteArray, flags);
    QFETCH(int, asked);
    QFETCH(int, correct);
    QFETCH(bool, open);
    QuizRun run;
    run.resetPass(kQuestions);
    play(run, events);
    QCOMPARE(run.flags(), flags);
    QCOMPARE(run.asked(), asked);
    QCOMPARE(run.correct(), correct);
    QCOMPARE(run.isQuestionOpen(), open);
    // The pass is over exactly when no flag is 0, so the expected value comes from the flags
    // column.
    QCOMPARE(run.allAsked(), !flags.contains('\0'));
}

void TestQuizRun::percentAndMood_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("active");
    // With nothing asked there is no ratio to take: percent() gives -1, and the mood is the one
    // that 33 percent gets too.
    QTest::addRow("before any question") << "" << -1 << "mood1"
                                         << "mood1";
    QTest::addRow("a right first answer") << "qr" << 100 << "mood3"
                                          << "mood4";
    QTest::addRow("two right of four") << "qrqwqrqw" << 50 << "mood2"
                                       << "mood2";
    QTest::addRow("one right of three") << "qrqwqw" << 33 << "mood1"
                                        << "mood1";
    // The percentage is rounded to the nearest whole number: 2 of 3 is 66.67 and gives 67, while 1
    // of 3 above gives 33.
    QTest::addRow("two right of three") << "qrqrqw" << 67 << "mood3"
                                        << "mood4";
    // One right of two asked is 50, because the unanswered second question is already in the
    // divisor.
    QTest::addRow("the question on screen counts") << "qrq" << 50 << "mood2"
                                                   << "mood2";
}

void TestQuizRun::percentAndMood() {
    QFETCH(QString, events);
    QFETCH(int, percent);
    QFETCH(QString, normal);
    QFETCH(QString, active);
    QuizRun run;
    run.resetPass(kQuestions);
    play(run, events);
    QCOMPARE(run.percent(), percent);
    QCOMPARE(QLatin1String(run.mood().normal), normal);
    QCOMPARE(QLatin1String(run.mood().active), active);
}

void TestQuizRun::pickUnaskedFindsAnyOpenQuestion() {
    TestEnvironment env;
    QuizRun run;
    const auto random = [] { return platform::rand(); };
    // More questions than the generator has numbers; only the last one open.
    QByteArray flags(40000, '\1');
    flags[39999] = 0;
    run.setFlags(flags);
    QCOMPARE(run.pickUnasked(random), 39999);
    run.setFlags(QByteArray("\1\1\0\1", 4));
    // Taken modulo 4 these numbers are 0, 1 and 2, so the first two point at questions already out
    // of the pass. Only index 2 is open, and the pick must end there.
    env.scriptRandom({0, 1, 6});
    QCOMPARE(run.pickUnasked(random), 2);
    QVERIFY(!run.allAsked());
    run.setFlags(QByteArray("\1\1\1\1", 4));
    QVERIFY(run.allAsked());
    // An empty set counts as finished, and picking from it still returns 0 instead of searching
    // without end.
    run.setFlags(QByteArray());
    QVERIFY(run.allAsked());
    QCOMPARE(run.pickUnasked(random), 0);
}

void TestQuizRun::passProgress_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("rightFirst");
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<bool>("lastFirst"); // the last answer was its question's first in the pass
    // The position counts from 1: question 0 on screen is position 1.
    QTest::addRow("first question on screen") << "nq" << 1 << 0 << QList<int>{} << false;
    QTest::addRow("right at the first try") << "nqr" << 1 << 1 << QList<int>{} << true;
    QTest::addRow("two right, third on screen") << "nqrqrq" << 3 << 2 << QList<int>{} << true;
    // The question asked again after a wrong answer is the same question: its number stays, its answer is no
    // first answer, and it stays missed when answered right later.
    QTest::addRow("wrong, then asked again") << "nqwq" << 1 << 0 << QList<int>{0} << true;
    QTest::addRow("wrong, then right") << "nqwqr" << 1 << 0 << QList<int>{0} << false;
    QTest::addRow("wrong twice") << "nqwqw" << 1 << 0 << QList<int>{0} << false;
    // Question 0 is missed and then answered right, which earns no first-try credit; question 1 is
    // right at once. That makes position 2, one right at the first try, and 0 still in the missed
    // list.
    QTest::addRow("missed, then the next") << "nqwqrqr" << 2 << 1 << QList<int>{0} << true;
    // A question given up before its first answer is not counted as put.
    QTest::addRow("given up") << "nqg" << 0 << 0 << QList<int>{} << false;
    QTest::addRow("given up after a wrong answer") << "nqwqg" << 1 << 0 << QList<int>{0} << true;
    // The new pass clears the position, the first-try count and the missed list, but lastFirst
    // still tells of the last answer before it, the first one to question 1.
    QTest::addRow("a new pass starts again") << "nqwqrqrnq" << 1 << 0 << QList<int>{} << true;
}

void TestQuizRun::passProgress() {
    QFETCH(QString, events);
    QFETCH(int, position);
    QFETCH(int, rightFirst);
    QFETCH(QList<int>, missed);
    QFETCH(bool, lastFirst);
    QuizRun run;
    // Unlike the tests above, this one does not call resetPass() itself: the n that opens each
    // row's events does it and sets the pass size.
    play(run, events);
    QCOMPARE(run.passSize(), kQuestions);
    QCOMPARE(run.passPosition(), position);
    QCOMPARE(run.passRightFirstTry(), rightFirst);
    QCOMPARE(run.passMissed(), missed);
    QCOMPARE(run.lastAnswerWasFirst(), lastFirst);
}

void TestQuizRun::orderedPassAsksInFileOrder() {
    QuizRun run;
    run.resetPass(4, true);
    QVERIFY(run.isOrdered());
    // A constant 3 shows whether the number is used: an ordered pass must ignore it.
    const auto random = [] { return 3; };
    QCOMPARE(run.pickUnasked(random), 0);
    run.setFlags(QByteArray("\1\0\0\1", 4));
    // Questions 1 and 2 are open and the lower one is taken, so setFlags() has left the order in
    // force.
    QCOMPARE(run.pickUnasked(random), 1);
    // The order holds for one pass only unless asked for again. All four questions are open now,
    // so the 3 picks question 3.
    run.resetPass(4);
    QVERIFY(!run.isOrdered());
    QCOMPARE(run.pickUnasked(random), 3);
}

// The generated main runs the private slots. The moc file is included below it because the
// Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestQuizRun)
#include "tst_quizrun.moc"
