/*
 * Drives CWrongAnswerDialog through the stored settings and checks what its labels, buttons,
 * fonts, position and result become. The tests create a TestEnvironment first, write the quiz
 * settings they need, then build the dialog; except for the button properties and the modal run,
 * they call OnInitDialog by hand, with no event loop. The settings are the dialog's input, so
 * those that shape the texts and fonts must be stored before OnInitDialog runs. The last test goes
 * through DoModal instead, with a handler that plays the learner.
 */
#include "core/CommonTexts.h"
#include "core/Settings.h"
#include "common/TestFixture.h"
#include "course/TextTypes.h"
#include "platform/CmdTarget.h"
#include "quiz/WrongAnswerDialog.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

// Ids used here: 13018 is the first text and 13020 the second; the buttons are 13017 and 13019.
QLabel* text(const CWrongAnswerDialog& dialog, int id) {
    return findControl<QLabel>(&dialog, id);
}

} // namespace

class TestWrongAnswer : public QObject {
    Q_OBJECT
private slots:
    void fontsOfTheTexts_data();
    void fontsOfTheTexts();
    void textsAreFramed_data();
    void textsAreFramed();
    void centredOnTheScreen();
    void pictureButtons();
    void closingEndsWithOk();
    void listenAgainPlaysTheFirstRecording();
    void runThroughTheModalSeam();
};

void TestWrongAnswer::fontsOfTheTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("typeA");
    QTest::addColumn<int>("typeB");
    QTest::addColumn<QString>("faceA");
    QTest::addColumn<int>("heightA");
    QTest::addColumn<int>("secondTextType"); // the type whose font the second text has
    // Kind 5 ignores type B for the second label: with types 14 and 3 both labels get the font of
    // type 14. The next row swaps the types, so both get that of type 3.
    QTest::addRow("kind 5: type A for both") << 5 << 14 << 3 << QString::fromLatin1(kFace14) << 30 << 14;
    QTest::addRow("kind 5, type B special") << 5 << 3 << 14 << QString::fromLatin1(kDefaultFace) << 20 << 3;
    QTest::addRow("kind 6: each its own") << 6 << 14 << 3 << QString::fromLatin1(kFace14) << 30 << 3;
    QTest::addRow("kind 9: each its own") << 9 << 15 << 16 << QString::fromLatin1(kFace15) << 30 << 16;
}

void TestWrongAnswer::fontsOfTheTexts() {
    QFETCH(int, kind);
    QFETCH(int, typeA);
    QFETCH(int, typeB);
    QFETCH(QString, faceA);
    QFETCH(int, heightA);
    QFETCH(int, secondTextType);
    TestEnvironment env;
    settings::writeInt(settings::LastWindowKind, kind);
    settings::writeInt(settings::QuizTypeA, typeA);
    settings::writeInt(settings::QuizTypeB, typeB);
    // Checks the row against the font table first, so a changed face or height fails here and not
    // in the label comparisons below.
    QCOMPARE(GetTypeFont(typeA).strFace, faceA);
    QCOMPARE(GetTypeFont(typeA).nHeight, heightA);

    CWrongAnswerDialog dialog;
    QVERIFY(dialog.OnInitDialog());
    QCOMPARE(text(dialog, 13018)->font(), quizTypeFont(typeA));
    QCOMPARE(text(dialog, 13018)->font().family(), faceA);
    QCOMPARE(text(dialog, 13020)->font(), quizTypeFont(secondTextType));
    QVERIFY(dialog.m_fontA && dialog.m_fontB);
    // The second font is made from type B even for kind 5, where the second label doesn't use it:
    // in the first row it is type 3's font while the label has type 14's.
    QCOMPARE(*dialog.m_fontB, quizTypeFont(typeB));
}

void TestWrongAnswer::textsAreFramed_data() {
    QTest::addColumn<QString>("textA");
    QTest::addColumn<QString>("textB");
    const QString m = QLatin1String(kSentenceMargin);
    QTest::addRow("two texts") << QStringLiteral("el gato") << QStringLiteral("die Katze");
    // The margin is added without looking at the text, so a text that already has one ends up with
    // two on each side.
    QTest::addRow("framed already") << m + QStringLiteral("el sol") + m << m + QStringLiteral("el sol") + m;
    QTest::addRow("empty") << QString() << QString();
}

void TestWrongAnswer::textsAreFramed() {
    QFETCH(QString, textA);
    QFETCH(QString, textB);
    TestEnvironment env;
    settings::writeString(settings::QuizTextA, textA);
    settings::writeString(settings::QuizTextB, textB);
    CWrongAnswerDialog dialog;
    dialog.OnInitDialog();
    const QString m = QLatin1String(kSentenceMargin);
    QCOMPARE(text(dialog, 13018)->text(), m + textA + m);
    QCOMPARE(text(dialog, 13020)->text(), m + textB + m);
}

void TestWrongAnswer::centredOnTheScreen() {
    TestEnvironment env;
    // Odd sizes make the rounding count: a dialog 400 wide would stand at (1025 - 400) / 2 = 312,
    // the half pixel dropped.
    env.setScreen(1025, 767);
    settings::writeString(settings::QuizTextA, QStringLiteral("la manzana"));
    CWrongAnswerDialog dialog;
    dialog.OnInitDialog();
    QCOMPARE(dialog.pos(), QPoint((1025 - dialog.width()) / 2, (767 - dialog.height()) / 2));
    const QSize size = dialog.size();
    // Initialising again must not let the dialog grow or shrink.
    dialog.OnInitDialog();
    QCOMPARE(dialog.size(), size);
}

void TestWrongAnswer::pictureButtons() {
    TestEnvironment env;
    CWrongAnswerDialog dialog;
    // OnInitDialog isn't called here, so the buttons, their ids and pictures must come from the
    // constructor.
    QCOMPARE(controlId(dialog.m_btnFirst), 13017);
    QCOMPARE(controlId(dialog.m_btnSecond), 13019);
    QCOMPARE(dialog.m_btnFirst->property("picture").toString(), QStringLiteral("wrong1"));
    QCOMPARE(dialog.m_btnSecond->property("picture").toString(), QStringLiteral("wrong2"));
    // One picture for every look, the button sized to it.
    const QIcon icon = dialog.m_btnFirst->icon();
    QCOMPARE(icon.availableSizes(QIcon::Disabled), icon.availableSizes(QIcon::Normal));
    QCOMPARE(dialog.m_btnFirst->iconSize(), QSize(64, 64));
}

void TestWrongAnswer::closingEndsWithOk() {
    TestEnvironment env;
    CWrongAnswerDialog dialog;
    dialog.OnInitDialog();
    dialog.m_btnSecond->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Both fonts exist once OnInitDialog has run; closing must release them.
    QVERIFY(!dialog.m_fontA && !dialog.m_fontB);
}

void TestWrongAnswer::listenAgainPlaysTheFirstRecording() {
    TestEnvironment env;
    const QString sound = env.courseDirectory() + QStringLiteral("/a-gato.wav");
    QFile file(sound);
    // An empty file is enough, since the log only records that playing the path was started.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    settings::writeString(settings::QuizSound1, sound);
    CWrongAnswerDialog dialog;
    dialog.OnInitDialog();
    dialog.m_btnFirst->click();
    QCOMPARE(env.soundLog(), QStringList{QStringLiteral("start ") + sound});
    QCOMPARE(dialog.result(), 0); // still open
    // A recording that does not exist is not asked for.
    settings::writeString(settings::QuizSound1, sound + QStringLiteral(".missing"));
    env.clearSounds();
    dialog.m_btnFirst->click();
    QVERIFY(env.soundLog().isEmpty());
}

void TestWrongAnswer::runThroughTheModalSeam() {
    TestEnvironment env;
    settings::writeString(settings::QuizTextA, QStringLiteral("el perro"));
    QString shown;
    // Must be set before DoModal. The handler returns the result the click left in the dialog,
    // which DoModal then passes on.
    env.onNextModal([&](QDialog* d) {
        shown = findControl<QLabel>(d, 13018)->text();
        findControl<QPushButton>(d, 13019)->click();
        return d->result();
    });
    CWrongAnswerDialog dialog;
    QCOMPARE(dialog.DoModal(), int(QDialog::Accepted));
    QCOMPARE(shown, QLatin1String(kSentenceMargin) + QStringLiteral("el perro") + QLatin1String(kSentenceMargin));
    QCOMPARE(env.modalDialogs(), QStringList{QStringLiteral("CWrongAnswerDialog")});
}

QTEST_MAIN(TestWrongAnswer)
#include "tst_wronganswer.moc"
