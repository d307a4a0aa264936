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
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace platform;
using quizfixture::word;

namespace {

const QString M = QLatin1String(kSentenceMargin);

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

} // namespace

class TestWordQuiz : public QObject {
    Q_OBJECT
private slots:
    void formTemplateByScreenHeight();
    void wholeRunThroughTheRealWindow();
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

QTEST_MAIN(TestWordQuiz)
#include "tst_wordquiz.moc"
