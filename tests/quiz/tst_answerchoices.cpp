/*
 * Checks how buildAnswerChoices turns a stream of random draws into five answer texts and the slot
 * of the right one. A test writes a small word list with listOf, hands over a scripted Draws
 * source and compares slots, texts and the number of draws asked for. The first draw modulo 5
 * places the right answer; later ones, modulo the number of records, pick candidates for the other
 * slots in ascending order, and an unusable candidate costs a draw. Since the draws are fixed, a
 * change in their number or order fails a test even where the texts look right.
 */
#include "QuizFixture.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "quiz/AnswerChoices.h"

#include <QTest>

#include <deque>

using quizfixture::word;

namespace {

// Answers carry this margin on both sides while word lists hold the bare text, so expected texts
// are framed with it before they are compared.
const QString M = QLatin1String(kSentenceMargin);

QString framed(const QString& text) {
    return M + text + M;
}

// A word list of words with the given first texts.
QString listOf(const TestEnvironment& env, const QStringList& texts) {
    QList<WordRecord> words;
    // The list order is the record order that draws index, the first text being record 0. Second
    // text and unit are the same filler throughout, since the tests compare first texts.
    for (const QString& t : texts)
        words.append(word(t, QStringLiteral("b"), QString(), QString(), QStringLiteral("u")));
    const QString path = env.programDirectory() + QStringLiteral("data/test.wrd");
    // QVERIFY returns without a value on failure, which a function returning QString cannot do, so
    // it sits in a void lambda. A failed write marks the test as failed, but the path is still
    // returned and the caller goes on.
    [&] { QVERIFY(writeFile(path, quizfixture::wordBytes(words))); }();
    return path;
}

// Draws in the order given, then zeros; counts how many were asked for.
struct Draws {
    std::deque<int> values;
    int asked = 0;
    // The returned function refers to this object, so its copies share one queue and one counter,
    // and the Draws object has to outlive them.
    std::function<int()> source() {
        return [this] {
            ++asked;
            // Taking the front of an empty deque is undefined, hence the zero; a builder that asks
            // for more than was scripted still shows up in the count.
            if (values.empty())
                return 0;
            const int v = values.front();
            values.pop_front();
            return v;
        };
    }
};

} // namespace

class TestAnswerChoices : public QObject {
    Q_OBJECT
private slots:
    // QTest finds the rows of a test by its name plus _data, so the two names have to change
    // together.
    void draws_data();
    void draws();
    void rightSlotIsTheFirstDrawModuloFive();
    void missingWordList();
    void fewUsableWordsTerminate_data();
    void fewUsableWordsTerminate();
    void unframedAnswer_data();
    void unframedAnswer();
};

void TestAnswerChoices::draws_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<int>("rightSlot");
    QTest::addColumn<QStringList>("texts"); // unframed; "*" for the right answer

    const QStringList five{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"),
                           QStringLiteral("cuatro"), QStringLiteral("cinco")};
    // 7 % 5 puts the right answer in slot 2; records 0, 1, 2 and 3 then fill slots 0, 1, 3 and 4,
    // and the fifth word stays unused.
    QTest::addRow("right slot 2") << five << QList<int>{7, 0, 1, 2, 3} << 2
                                  << QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("*"),
                                                 QStringLiteral("tres"), QStringLiteral("cuatro")};
    // 4 is the right slot; 5 % 5 = 0, 11 % 5 = 1, 32767 % 5 = 2 and 3 then pick the first four
    // records.
    QTest::addRow("draws modulo the count")
        << five << QList<int>{4, 5, 11, 32767, 3} << 4
        << QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("cuatro"),
                       QStringLiteral("*")};
    // The second draw of "dos" (record 3) is rejected although it is another record.
    QTest::addRow("duplicate text drawn again")
        << QStringList{QStringLiteral("uno"), QStringLiteral("dos"),   QStringLiteral("tres"),
                       QStringLiteral("dos"), QStringLiteral("cinco"), QStringLiteral("seis")}
        << QList<int>{0, 1, 3, 2, 4, 5} << 0
        << QStringList{QStringLiteral("*"), QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("cinco"),
                       QStringLiteral("seis")};
    // 1 is the right slot, the two zeros hit the empty record 0 and are thrown away, and 1 to 4
    // fill slots 0, 2, 3 and 4: seven draws for five slots.
    QTest::addRow("empty text never offered")
        << QStringList{QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}
        << QList<int>{1, 0, 0, 1, 2, 3, 4} << 1
        << QStringList{QStringLiteral("a"), QStringLiteral("*"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")};
    // Record 0 bears the right answer's text, so its three draws are rejected. With one draw for
    // the slot and four that are used, that makes eight.
    QTest::addRow("the right answer's text never offered")
        << QStringList{QStringLiteral("el sol"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")}
        << QList<int>{3, 0, 1, 0, 2, 3, 0, 4} << 3
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("*"),
                       QStringLiteral("d")};
    // Texts differ by case or by a margin: they are other texts.
    QTest::addRow("exact comparison") << QStringList{QStringLiteral("El sol"), QStringLiteral("el sol "),
                                                     QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                      << QList<int>{0, 0, 1, 2, 3} << 0
                                      << QStringList{QStringLiteral("*"), QStringLiteral("El sol"),
                                                     QStringLiteral("el sol "), QStringLiteral("a"),
                                                     QStringLiteral("b")};
}

void TestAnswerChoices::draws() {
    QFETCH(QStringList, words);
    QFETCH(QList<int>, draws);
    QFETCH(int, rightSlot);
    QFETCH(QStringList, texts);
    TestEnvironment env;
    const QString path = listOf(env, words);
    Draws source{std::deque<int>(draws.begin(), draws.end())};
    // The answer goes in framed while the list is bare, so the margin has to come off before the
    // two are compared; otherwise "el sol" could be offered as a wrong answer too.
    const AnswerChoices choices = buildAnswerChoices(framed(QStringLiteral("el sol")), M, path, source.source());
    QVERIFY(choices.wordListFound);
    QCOMPARE(choices.rightSlot, rightSlot);
    for (int i = 0; i < 5; ++i) {
        const QString expected = texts[i] == QLatin1String("*") ? framed(QStringLiteral("el sol")) : framed(texts[i]);
        QCOMPARE(choices.texts[size_t(i)], expected);
    }
    // Equality rather than an upper bound: a draw too many would shift the meaning of the scripted
    // numbers after it.
    QCOMPARE(source.asked, int(draws.size()));
}

void TestAnswerChoices::rightSlotIsTheFirstDrawModuloFive() {
    TestEnvironment env;
    const QString path = listOf(
        env, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    // 0, 6, 12, 18 and 24 reach slots 0 to 4 in turn, and 32767 % 5 = 2 covers a large draw.
    for (int first : {0, 6, 12, 18, 24, 32767}) {
        Draws source{{first, 0, 1, 2, 3, 4}};
        QCOMPARE(buildAnswerChoices(framed(QStringLiteral("x")), M, path, source.source()).rightSlot, first % 5);
    }
}

void TestAnswerChoices::missingWordList() {
    TestEnvironment env;
    Draws source{{3}};
    const AnswerChoices choices = buildAnswerChoices(
        framed(QStringLiteral("x")), M, env.programDirectory() + QStringLiteral("none.wrd"), source.source());
    QVERIFY(!choices.wordListFound);
    // The right slot is drawn even without a list, but no further draw follows and the five texts
    // stay empty, the right one included.
    QCOMPARE(choices.rightSlot, 3);
    QCOMPARE(source.asked, 1);
    for (const QString& text : choices.texts)
        QVERIFY(text.isEmpty());
}

void TestAnswerChoices::fewUsableWordsTerminate_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("filled"); // wrong slots with a text
    QTest::addRow("no records") << QStringList{} << 0;
    QTest::addRow("only the right answer") << QStringList{QStringLiteral("el sol")} << 0;
    // The second "a" is a duplicate and "el sol" is the right answer, so a, b and c fill three
    // wrong slots and the fourth stays empty.
    QTest::addRow("three usable words") << QStringList{QString(),
                                                       QStringLiteral("el sol"),
                                                       QStringLiteral("a"),
                                                       QStringLiteral("b"),
                                                       QStringLiteral("a"),
                                                       QStringLiteral("c"),
                                                       QString()}
                                        << 3;
    // The one usable text is record 200, behind 200 empty ones, where draws of zero cannot reach
    // it.
    QTest::addRow("one usable among many empty") << (QStringList(200, QString()) << QStringLiteral("z")) << 1;
}

void TestAnswerChoices::fewUsableWordsTerminate() {
    QFETCH(QStringList, words);
    QFETCH(int, filled);
    TestEnvironment env;
    const QString path = listOf(env, words);
    // Every draw gives 0 after the right slot: record 0 is never usable, so the search must find the rest.
    Draws source{{2}};
    const AnswerChoices choices = buildAnswerChoices(framed(QStringLiteral("el sol")), M, path, source.source());
    QVERIFY(choices.wordListFound);
    QCOMPARE(choices.texts[2], framed(QStringLiteral("el sol")));
    int withText = 0;
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        if (i == 2 || choices.texts[size_t(i)].isEmpty())
            continue;
        ++withText;
        QVERIFY(!seen.contains(choices.texts[size_t(i)]));
        seen.append(choices.texts[size_t(i)]);
    }
    QCOMPARE(withText, filled);
    // The filled slots come first; the draws stay bounded.
    for (int i = 0, n = 0; i < 5; ++i) {
        if (i == 2)
            continue;
        // n numbers the wrong slots from 0: with filled = 3, slots 0, 1 and 3 must hold a text and
        // slot 4 must be empty.
        QCOMPARE(choices.texts[size_t(i)].isEmpty(), n++ >= filled);
    }
    // One draw for the right slot and at most kMaxDrawsPerSlot for each of the four wrong ones.
    QVERIFY(source.asked <= 1 + 4 * kMaxDrawsPerSlot);
}

void TestAnswerChoices::unframedAnswer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inner");
    QTest::addRow("framed") << M + QStringLiteral("el sol") + M << QStringLiteral("el sol");
    QTest::addRow("not framed") << QStringLiteral("el sol") << QStringLiteral("el sol");
    QTest::addRow("margins only") << M + M << QString();
    QTest::addRow("empty") << QString() << QString();
}

void TestAnswerChoices::unframedAnswer() {
    QFETCH(QString, text);
    // The leading :: reaches the function under test; without it the name would find this slot
    // itself.
    QTEST(::unframedAnswer(text, M), "inner");
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included after it.
QTEST_MAIN(TestAnswerChoices)
#include "tst_answerchoices.moc"
