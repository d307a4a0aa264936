// Typed answers: right, almost (one edit, with the difference marked) and wrong, with accents composed or
// combining, in Latin, Greek and Cyrillic letters.

#include "quiz/TypedAnswer.h"

#include <QTest>

namespace {

// A difference as "<kind> t<pos>+<length> e<pos>+<length>", kinds C(hanged), M(issing), E(xtra), S(wapped).
QString describe(const QList<AnswerDifference>& differences) {
    QStringList out;
    // The kind is used as an index into "CMES", so the letters depend on the enumerators keeping
    // the order changed, missing, extra, swapped. Several differences are joined with a comma, as
    // the "two edits" row below expects.
    for (const AnswerDifference& d : differences)
        out << QStringLiteral("%1 t%2+%3 e%4+%5")
                   .arg(QLatin1Char("CMES"[d.kind]))
                   .arg(d.typedPos)
                   .arg(d.typedLength)
                   .arg(d.expectedPos)
                   .arg(d.expectedLength);
    return out.join(QLatin1String(", "));
}

} // namespace

class TestTypedAnswer : public QObject {
    Q_OBJECT

private slots:
    void check_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("differences");
        // The verdict column holds plain ints, so the enumerators are converted here and check()
        // casts the result the same way before comparing.
        const int right = TypedAnswerCheck::Right, almost = TypedAnswerCheck::Almost, wrong = TypedAnswerCheck::Wrong;
        const QString none;
        QTest::newRow("same") << u"la manzana"_qs << u"la manzana"_qs << right << none;
        QTest::newRow("spaces around") << u"  la manzana \t"_qs << u"la manzana"_qs << right << none;
        QTest::newRow("combining acute typed") << u"cafe\u0301"_qs << u"café"_qs << right << none;
        QTest::newRow("combining acute stored") << u"café"_qs << u"cafe\u0301"_qs << right << none;
        // Canonical ordering puts the dot below before the circumflex whichever was typed first,
        // so both spellings become the same text.
        QTest::newRow("marks in either order") << u"a\u0302\u0323"_qs << u"a\u0323\u0302"_qs << right << none;
        QTest::newRow("accent missing") << u"cafe"_qs << u"café"_qs << almost << u"C t3+1 e3+1"_qs;
        // The stored word is composed before it is compared, so the accented letter has length 1
        // here, not 2.
        QTest::newRow("combining accent missing") << u"cafe"_qs << u"cafe\u0301"_qs << almost << u"C t3+1 e3+1"_qs;
        QTest::newRow("other accent") << u"cafè"_qs << u"café"_qs << almost << u"C t3+1 e3+1"_qs;
        QTest::newRow("case") << u"Manzana"_qs << u"manzana"_qs << almost << u"C t0+1 e0+1"_qs;
        // A missing letter has no length on the typed side. Its position is where the letter
        // belongs: before the "n" at index 4 of "manzna".
        QTest::newRow("letter missing") << u"manzna"_qs << u"manzana"_qs << almost << u"M t4+0 e4+1"_qs;
        // Either "n" of the pair could count as the extra one; the row pins the mark to the first,
        // at index 5.
        QTest::newRow("letter extra") << u"manzanna"_qs << u"manzana"_qs << almost << u"E t5+1 e5+0"_qs;
        QTest::newRow("extra at the end") << u"manzanas"_qs << u"manzana"_qs << almost << u"E t7+1 e7+0"_qs;
        // Two neighbouring letters in reversed order count as one edit of length 2, which keeps
        // the verdict at almost; as two changed letters they would make it wrong.
        QTest::newRow("letters swapped") << u"maznana"_qs << u"manzana"_qs << almost << u"S t2+2 e2+2"_qs;
        // A letter without a precomposed form: x with a combining acute is one letter, changed.
        QTest::newRow("x acute") << u"xa"_qs << u"x\u0301a"_qs << almost << u"C t0+1 e0+2"_qs;
        QTest::newRow("greek tonos combining") << u"καλημε\u0301ρα"_qs << u"καλημέρα"_qs << right << none;
        QTest::newRow("greek tonos missing") << u"καλημερα"_qs << u"καλημέρα"_qs << almost << u"C t5+1 e5+1"_qs;
        QTest::newRow("cyrillic short i") << u"чаи"_qs << u"чай"_qs << almost << u"C t2+1 e2+1"_qs;
        QTest::newRow("cyrillic breve combining") << u"чаи\u0306"_qs << u"чай"_qs << right << none;
        // The differences are reported for a wrong answer too: "s" for "z" at index 3 and the
        // surplus "s" at index 7.
        QTest::newRow("two edits") << u"mansanas"_qs << u"manzana"_qs << wrong << u"C t3+1 e3+1, E t7+1 e7+0"_qs;
        // Each missing letter is a difference of its own, and both sit at typed position 0 because
        // there is no typed text to advance through.
        QTest::newRow("nothing typed") << u""_qs << u"yo"_qs << wrong << u"M t0+0 e0+1, M t0+0 e1+1"_qs;
        // A single edit is not enough for almost when it replaces the whole word.
        QTest::newRow("one-letter word") << u"o"_qs << u"y"_qs << wrong << u"C t0+1 e0+1"_qs;
        // An empty description with a wrong verdict makes check() skip the exact comparison, so
        // this row fixes only the verdict and the general rules for positions.
        QTest::newRow("other word") << u"pera"_qs << u"manzana"_qs << wrong << QString();
    }

    void check() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, verdict);
        QFETCH(QString, differences);
        const TypedAnswerCheck c = checkTypedAnswer(typed, expected);
        QCOMPARE(int(c.verdict), verdict);
        // An answer is right exactly when it has no differences, so neither can change without the
        // other.
        QCOMPARE(c.verdict == TypedAnswerCheck::Right, c.differences.isEmpty());
        if (!differences.isEmpty() || verdict == TypedAnswerCheck::Right)
            QCOMPARE(describe(c.differences), differences);
        // The marked positions lie inside the normalised texts, and the marked parts differ.
        for (const AnswerDifference& d : c.differences) {
            QVERIFY(d.typedPos >= 0 && d.typedPos + d.typedLength <= c.typed.size());
            QVERIFY(d.expectedPos >= 0 && d.expectedPos + d.expectedLength <= c.expected.size());
            // This holds for missing and extra letters as well, where one side is an empty string
            // and the other a letter.
            QVERIFY(c.typed.mid(d.typedPos, d.typedLength) != c.expected.mid(d.expectedPos, d.expectedLength));
        }
    }

    // The texts the check returns are normalised: a view marks the differences in them, not in the raw input.
    void normalisedTexts() {
        // The outer spaces and the combining accent disappear from the typed text, while the
        // missing accent of the expected word stays and counts as the one edit.
        const TypedAnswerCheck c = checkTypedAnswer(u" cafe\u0301 "_qs, u"cafe"_qs);
        QCOMPARE(c.typed, u"café"_qs);
        QCOMPARE(c.expected, u"cafe"_qs);
        QCOMPARE(c.edits, 1);
    }

    // The marked texts: the differing letters underlined, markup typed by the learner shown as text.
    void markedHtml_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typedHtml");
        QTest::addColumn<QString>("expectedHtml");
        const QString u = QStringLiteral("<u style=\"color:#c00000\">%1</u>");
        QTest::newRow("right") << u"gato"_qs << u"gato"_qs << u"gato"_qs << u"gato"_qs;
        QTest::newRow("accent") << u"cafe"_qs << u"café"_qs << "caf" + u.arg("e") << "caf" + u.arg(u"é"_qs);
        // A missing letter has nothing to underline in the typed text, so only the expected side
        // carries a mark; an extra letter is the reverse.
        QTest::newRow("missing") << u"manzna"_qs << u"manzana"_qs << u"manzna"_qs << "manz" + u.arg("a") + "na";
        QTest::newRow("extra") << u"manzanna"_qs << u"manzana"_qs << "manza" + u.arg("n") + "na" << u"manzana"_qs;
        QTest::newRow("swapped") << u"maznana"_qs << u"manzana"_qs << "ma" + u.arg("zn") + "ana"
                                 << "ma" + u.arg("nz") + "ana";
        // The positions count characters of the unescaped text: "b" is at index 1 of "<b>", but at
        // index 4 once "<" has become "&lt;". Escaping before cutting out the marked part would
        // shift the mark.
        QTest::newRow("markup typed") << u"<b>"_qs << u"<i>"_qs << "&lt;" + u.arg("b") + "&gt;"
                                      << "&lt;" + u.arg("i") + "&gt;";
    }
    void markedHtml() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, typedHtml);
        QFETCH(QString, expectedHtml);
        const TypedAnswerCheck c = checkTypedAnswer(typed, expected);
        // The flag selects the side: true renders the typed text, false the expected one.
        QCOMPARE(markedAnswerHtml(c, true), typedHtml);
        QCOMPARE(markedAnswerHtml(c, false), expectedHtml);
    }
};

QTEST_GUILESS_MAIN(TestTypedAnswer)
#include "tst_typedanswer.moc"
