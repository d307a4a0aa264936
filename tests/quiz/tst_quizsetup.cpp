#include "QuizFixture.h"
#include "app/SplitFrame5.h"
#include "app/SplitFrame6.h"
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "core/CommonTexts.h"
#include "core/QuizFamilies.h"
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
#include "quiz/PictureQuizView.h"
#include "quiz/QuizDoc.h"
#include "quiz/QuizSetup6View.h"
#include "quiz/QuizSetupView.h"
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

#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using namespace platform;
using quizfixture::chosenItem;
using quizfixture::questionTextsOf;
using quizfixture::word;

namespace {

// The two quiz families whose setup panes are tested here: the picture quiz's and the word quiz's.
constexpr int kPictureQuiz = 5;
constexpr int kWordQuiz = 6;

const QString M = QLatin1String(kSentenceMargin);
constexpr int kSpanish = 15;
constexpr int kGerman = 5;
constexpr int kEnglish = 1;
constexpr int kRussian = 14; // no word list with it

// The table rows of a test that both families run: "picture quiz" and "word quiz", in the column "family".
void addFamilyRows() {
    QTest::addColumn<int>("family");
    QTest::addRow("picture quiz") << kPictureQuiz;
    QTest::addRow("word quiz") << kWordQuiz;
}

const char* sectionOf(int family) {
    return quizFamily(family)->section;
}

// Three units: saludos and animales, whose words partly have pictures, and colores, whose words have none.
// The picture quiz's course: the word lists of Spanish with German (15, 5) and of German with English (6, 0), and
// pictures of sol and luna (saludos) and of gato (animales).
// The word quiz's course, its types stored as Spanish and German: the word lists of Spanish with German (15, 5),
// Spanish with English (15, 1) and English with German (1, 5), and pictures of sol (saludos) and of gato (animales).
void writeCourse(TestEnvironment& env, int family) {
    env.storeDirectories();
    settings::writeInt(settings::LastWindowKind, family);
    quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                      {QStringLiteral("colores"), QStringLiteral("Farben")},
                                      {QStringLiteral("animales"), QStringLiteral("Tiere")}});
    const WordRecord sol = word(QStringLiteral("el sol"), QStringLiteral("die Sonne"), QStringLiteral("sol"),
                                QStringLiteral("sol"), QStringLiteral("saludos"));
    const WordRecord rojo =
        word(QStringLiteral("rojo"), QStringLiteral("rot"), QString(), QString(), QStringLiteral("colores"));
    const WordRecord gato = word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"),
                                 QStringLiteral("gato"), QStringLiteral("animales"));
    const WordRecord azul =
        word(QStringLiteral("azul"), QStringLiteral("blau"), QString(), QString(), QStringLiteral("colores"));
    if (family == kPictureQuiz) {
        quizfixture::writeWordList(kSpanish, kGerman,
                                   {sol, rojo, gato,
                                    word(QStringLiteral("la luna"), QStringLiteral("der Mond"), QString(),
                                         QStringLiteral("luna"), QStringLiteral("saludos")),
                                    azul});
        quizfixture::writeWordList(6, 0,
                                   {word(QStringLiteral("die Sonne"), QStringLiteral("the sun"), QStringLiteral("sol"),
                                         QStringLiteral("sol"), QStringLiteral("saludos")),
                                    word(QStringLiteral("die Katze"), QStringLiteral("the cat"), QStringLiteral("gato"),
                                         QStringLiteral("gato"), QStringLiteral("animales"))});
        quizfixture::addPicture(env, QStringLiteral("saludos"), QStringLiteral("luna"));
    } else {
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeA, kSpanish);
        profile().writeInt(settings::kKind6FamilySection, settings::kQuizTypeB, kGerman);
        quizfixture::writeWordList(
            kSpanish, kGerman,
            {sol, rojo, gato,
             word(QStringLiteral("hola"), QStringLiteral("hallo"), QString(), QString(), QStringLiteral("saludos")),
             azul});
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
    }
    quizfixture::addPicture(env, QStringLiteral("saludos"), QStringLiteral("sol"));
    quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
}

void storeFlag(int family, int flag) {
    profile().writeInt(sectionOf(family), settings::kQuizShowFlag, flag);
}

// The kind-5 window: setup pane and picture quiz, opened through a template of its own.
struct PictureQuizWindow : quizfixture::SetupWindow<CSplitFrame5, CQuizSetupView, CPictureQuizView> {
    PictureQuizWindow()
        : quizfixture::SetupWindow<CSplitFrame5, CQuizSetupView, CPictureQuizView>(13011) {}
    void chooseType(int type) const {
        pane->m_lstTypes->setCurrentRow(type);
        settle();
    }
};

// The kind-6 window: setup pane and word quiz, opened through a template of its own.
struct WordQuizWindow : quizfixture::SetupWindow<CSplitFrame6, CQuizSetup6View, CWordQuizView> {
    WordQuizWindow()
        : quizfixture::SetupWindow<CSplitFrame6, CQuizSetup6View, CWordQuizView>(13012) {}
    // A selection in one of the type lists ('A': 28679, 'B': 18030) as the learner makes it; -1 clears the
    // selection, which only a direct call notices.
    void chooseType(char list, int type) const {
        CTypePictureList* types = list == 'A' ? pane->m_lstTypes : pane->m_lstTypesB;
        if (type >= 0) {
            types->setCurrentRow(type);
        } else {
            {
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

// The window of either family, through what its setup pane and its quiz view share.
class FamilyWindow {
public:
    explicit FamilyWindow(int family) {
        if (family == kPictureQuiz) {
            m_picture.emplace();
            pane = m_picture->pane;
            quiz = m_picture->quiz;
            doc = m_picture->doc;
        } else {
            m_word.emplace();
            pane = m_word->pane;
            quiz = m_word->quiz;
            doc = m_word->doc;
        }
    }

    template <class T> T* control(int id) const { return platform::findControl<T>(pane->form(), id); }
    QListWidget* units() const { return control<QListWidget>(CQuizUnitsPane::IDC_UNITS); }
    QListWidget* chosen() const { return control<QListWidget>(CQuizUnitsPane::IDC_CHOSEN); }
    QPushButton* start() const { return control<QPushButton>(CQuizUnitsPane::IDC_START); }
    void click(int id) const {
        if (m_picture)
            m_picture->click(id);
        else
            m_word->click(id);
    }
    void doubleClick(QListWidget* list, int row) const {
        if (m_picture)
            m_picture->doubleClick(list, row);
        else
            m_word->doubleClick(list, row);
    }

    CQuizUnitsPane* pane = nullptr;
    CQuizView* quiz = nullptr;
    QPointer<CQuizDoc> doc;

private:
    std::optional<PictureQuizWindow> m_picture;
    std::optional<WordQuizWindow> m_word;
};

std::unique_ptr<CQuizUnitsPane> makePane(int family) {
    if (family == kPictureQuiz)
        return std::make_unique<CQuizSetupView>();
    return std::make_unique<CQuizSetup6View>();
}

// One change of the chosen units while the show flag is 1, and the question and unit-list files after it.
struct UnitStep {
    enum Action { Add, Down, Remove };
    Action action;
    int row; // Add: of the course's units; Down: of the chosen units; Remove: -1, the selection as it is
    QStringList questions;
    QString unitList;
};

} // namespace

Q_DECLARE_METATYPE(UnitStep)

class TestQuizSetup : public QObject {
    Q_OBJECT
private slots:
    // Both families.
    void formTemplateByScreenHeight_data();
    void formTemplateByScreenHeight();
    void openingShowsTheChoicesAndStartsTheQuiz_data();
    void openingShowsTheChoicesAndStartsTheQuiz();
    void damagedQuestionFileIsBuiltAnew_data();
    void damagedQuestionFileIsBuiltAnew();
    void openingWithoutChosenUnits_data();
    void openingWithoutChosenUnits();
    void choosingUnits_data();
    void choosingUnits();
    void chosenUnitsRestartWhenTheFlagIsSet_data();
    void chosenUnitsRestartWhenTheFlagIsSet();
    void separatorsInATitleStayInIt_data();
    void separatorsInATitleStayInIt();
    void storedTitlesFollowTheInterfaceLanguage_data();
    void storedTitlesFollowTheInterfaceLanguage();
    void noQuestionsHideTheQuiz_data();
    void noQuestionsHideTheQuiz();
    void toggleShowFlag_data();
    void toggleShowFlag();
    void commandsThatAreNotAvailable_data();
    void commandsThatAreNotAvailable();

    // The picture quiz: one type list, stored types and flag, only words with a picture.
    void storedTypeOutsideTheTypes();
    void typeChangeStoresBothTypes_data();
    void typeChangeStoresBothTypes();
    void typeChangeRestartsWhenTheFlagIsSet();
    void typeWithoutWordListHidesTheQuiz();
    void startWithoutQuestions();
    void filesThatCannotBeWrittenAreNotBlamedOnTheUnits_data();
    void filesThatCannotBeWrittenAreNotBlamedOnTheUnits();

    // The word quiz: two type lists, nothing stored, every word of the chosen units.
    void openingShowsBothTypes();
    void typeChanges_data();
    void typeChanges();
    void okInTheRealMessageBoxAppliesTheType();
    void typeChangesAndTheFlagWriteNoSetting();
    void everyWordOfTheChosenUnitsIsAsked();
};

void TestQuizSetup::formTemplateByScreenHeight_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("template480");
    QTest::addColumn<int>("templateOther");
    QTest::addRow("picture quiz") << kPictureQuiz << 28696 << 28697;
    QTest::addRow("word quiz") << kWordQuiz << 28704 << 28705;
}

void TestQuizSetup::formTemplateByScreenHeight() {
    QFETCH(int, family);
    TestEnvironment env;
    QTEST(makePane(family)->templateId(), "template480");
    env.setScreen(800, 600);
    QTEST(makePane(family)->templateId(), "templateOther");
}

void TestQuizSetup::openingShowsTheChoicesAndStartsTheQuiz_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("questions"); // of Tiere and Grüße
    QTest::addRow("picture quiz") << kPictureQuiz << QStringLiteral("Picture quiz")
                                  << QStringList{QStringLiteral("el gato"), QStringLiteral("el sol"),
                                                 QStringLiteral("la luna")};
    // Words without pictures too.
    QTest::addRow("word quiz") << kWordQuiz << QStringLiteral("Word quiz")
                               << QStringList{QStringLiteral("el gato"), QStringLiteral("el sol"),
                                              QStringLiteral("hola")};
}

void TestQuizSetup::openingShowsTheChoicesAndStartsTheQuiz() {
    QFETCH(int, family);
    TestEnvironment env;
    writeCourse(env, family);
    QVERIFY(writeFile(unitListFilePath(family), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                                "e\t0\t\n"));
    FamilyWindow w(family);
    QVERIFY(w.pane && w.quiz);
    QTEST(w.pane->GetParentFrame()->GetWindowText(), "title");
    QCOMPARE(int(w.doc->m_wTypeA), kSpanish);
    auto* types = w.control<CTypePictureList>(CQuizSetupView::IDC_TYPE_LIST);
    QVERIFY(types);
    QCOMPARE(types->count(), 18);
    QCOMPARE(types->GetItemData(5), quintptr(GetTypePictureId(5)));
    QCOMPARE(w.control<QPushButton>(CQuizSetupView::IDC_TYPE_BUTTON)->property("typePicture").toString(),
             QStringLiteral("type15"));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(kSpanish));
    QVERIFY(w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(w.start()->isHidden());
    QCOMPARE(w.units()->count(), 3);
    QCOMPARE(w.units()->item(2)->text(), QStringLiteral("Tiere"));
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Grüße"), 0)}));
    // Command 1028 built the family's files from the stored choice and started the quiz.
    QTEST(questionTextsOf(family), "questions");
    QCOMPARE(quizfixture::readAll(unitListFilePath(family)), QStringLiteral("Tiere\t2\t\nGrüße\t0\t\n"));
    // The other family's files are not touched.
    const int other = family == kPictureQuiz ? kWordQuiz : kPictureQuiz;
    QVERIFY(!QFileInfo::exists(questionFilePath(other)));
    QVERIFY(!QFileInfo::exists(unitListFilePath(other)));
    QVERIFY(w.quiz->run().isQuestionOpen());
    QCOMPARE(w.quiz->run().asked(), 1);
    QCOMPARE(w.quiz->run().questionCount(), 3);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::damagedQuestionFileIsBuiltAnew_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("damaged"); // the question file a power cut left
    const QByteArray record =
        questionBytesOfWord(*word(QStringLiteral("el perro"), QStringLiteral("der Hund"), QStringLiteral("perro"),
                                  QStringLiteral("perro"), QStringLiteral("animales"))
                                 .toBytes());
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", QByteArray()},
        {"zeros", QByteArray(3 * QuestionRecord::kSize, '\0')},
        {"cut in its second record", record + record.left(100)},
        {"no terminators", QByteArray(2 * QuestionRecord::kSize, '\xff')},
    };
    for (const int family : {kPictureQuiz, kWordQuiz}) {
        for (const auto& [name, bytes] : files)
            QTest::addRow("%s, %s", family == kPictureQuiz ? "picture quiz" : "word quiz", name) << family << bytes;
    }
}

// The question file is not synced to the disk: a power cut may leave it empty or cut. Opening the window builds it
// anew from the chosen units before the first question is asked from it.
void TestQuizSetup::damagedQuestionFileIsBuiltAnew() {
    QFETCH(int, family);
    QFETCH(QByteArray, damaged);
    TestEnvironment env;
    writeCourse(env, family);
    QVERIFY(writeFile(unitListFilePath(family), "Tiere\t2\t\n"));
    QVERIFY(writeFile(questionFilePath(family), damaged));
    FamilyWindow w(family);
    QCOMPARE(questionTextsOf(family), QStringList{QStringLiteral("el gato")});
    QVERIFY(w.quiz->run().isQuestionOpen());
    QCOMPARE(w.quiz->run().questionCount(), 1);
    QCOMPARE(settings::readString(settings::QuizTextA), M + QStringLiteral("el gato") + M);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::openingWithoutChosenUnits_data() {
    addFamilyRows();
}

void TestQuizSetup::openingWithoutChosenUnits() {
    QFETCH(int, family);
    TestEnvironment env;
    writeCourse(env, family);
    FamilyWindow w(family);
    QCOMPARE(w.chosen()->count(), 0);
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
}

void TestQuizSetup::choosingUnits_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("removed");        // the chosen unit removed with a double-click at the end
    QTest::addColumn<QStringList>("chosen"); // the chosen units then
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("unitList");
    QTest::addRow("picture quiz") << kPictureQuiz << 1
                                  << QStringList{chosenItem(QStringLiteral("Grüße"), 0),
                                                 chosenItem(QStringLiteral("Tiere"), 2)}
                                  << QStringList{QStringLiteral("el sol"), QStringLiteral("la luna"),
                                                 QStringLiteral("el gato")}
                                  << QStringLiteral("Grüße\t0\t\nTiere\t2\t\n");
    // Farben's words are asked although they have no picture.
    QTest::addRow("word quiz") << kWordQuiz << 0
                               << QStringList{chosenItem(QStringLiteral("Farben"), 1),
                                              chosenItem(QStringLiteral("Tiere"), 2)}
                               << QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato")}
                               << QStringLiteral("Farben\t1\t\nTiere\t2\t\n");
}

void TestQuizSetup::choosingUnits() {
    QFETCH(int, family);
    QFETCH(int, removed);
    TestEnvironment env;
    writeCourse(env, family);
    storeFlag(family, 0);
    FamilyWindow w(family);
    QVERIFY(!w.start()->isHidden());
    env.clearMessages();
    w.units()->setCurrentRow(2);
    w.click(CQuizUnitsPane::IDC_ADD);
    w.doubleClick(w.units(), 1);
    w.doubleClick(w.units(), 0);
    w.doubleClick(w.units(), 2); // the same unit twice
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Tiere"), 2)}));
    QCOMPARE(w.chosen()->item(1)->text(), QStringLiteral("Farben"));
    w.chosen()->setCurrentRow(0);
    w.click(CQuizUnitsPane::IDC_DOWN);
    w.click(CQuizUnitsPane::IDC_DOWN);
    QCOMPARE(w.chosen()->currentRow(), 2);
    w.click(CQuizUnitsPane::IDC_DOWN);
    w.click(CQuizUnitsPane::IDC_DOWN); // at the bottom already
    QCOMPARE(w.chosen()->currentRow(), 3);
    w.chosen()->setCurrentRow(1);
    w.click(CQuizUnitsPane::IDC_UP);
    w.click(CQuizUnitsPane::IDC_UP); // at the top already
    QCOMPARE(w.pane->chosenItems(),
             (QStringList{chosenItem(QStringLiteral("Grüße"), 0), chosenItem(QStringLiteral("Farben"), 1),
                          chosenItem(QStringLiteral("Tiere"), 2), chosenItem(QStringLiteral("Tiere"), 2)}));
    w.chosen()->setCurrentRow(3);
    w.click(CQuizUnitsPane::IDC_REMOVE);
    w.doubleClick(w.chosen(), removed);
    QTEST(w.pane->chosenItems(), "chosen");
    // Nothing is built until the start button is pressed.
    QVERIFY(!QFileInfo::exists(questionFilePath(family)));
    QVERIFY(env.messages().isEmpty());
    w.click(CQuizUnitsPane::IDC_START);
    QTEST(questionTextsOf(family), "questions");
    QTEST(quizfixture::readAll(unitListFilePath(family)), "unitList");
    QVERIFY(w.quiz->run().isQuestionOpen());
    QCOMPARE(w.quiz->run().questionCount(), 3);
}

void TestQuizSetup::chosenUnitsRestartWhenTheFlagIsSet_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<UnitStep>>("steps"); // from Tiere alone, chosen when the window opens
    const QString tiere = QStringLiteral("el gato");
    QTest::addRow("picture quiz")
        << kPictureQuiz
        << QList<UnitStep>{// Farben: no pictures, but its line is kept
                           {UnitStep::Add, 1, {tiere}, QStringLiteral("Tiere\t2\t\nFarben\t1\t\n")},
                           {UnitStep::Add, 2, {tiere, tiere}, QStringLiteral("Tiere\t2\t\nFarben\t1\t\nTiere\t2\t\n")}};
    QTest::addRow("word quiz") << kWordQuiz
                               << QList<UnitStep>{// Farben: no pictures, its words are asked all the same
                                                  {UnitStep::Add,
                                                   1,
                                                   {tiere, QStringLiteral("rojo"), QStringLiteral("azul")},
                                                   QStringLiteral("Tiere\t2\t\nFarben\t1\t\n")},
                                                  {UnitStep::Down,
                                                   0,
                                                   {QStringLiteral("rojo"), QStringLiteral("azul"), tiere},
                                                   QStringLiteral("Farben\t1\t\nTiere\t2\t\n")},
                                                  // Tiere, selected after its move
                                                  {UnitStep::Remove,
                                                   -1,
                                                   {QStringLiteral("rojo"), QStringLiteral("azul")},
                                                   QStringLiteral("Farben\t1\t\n")}};
}

// Every change restarts the quiz at once: the files are rebuilt and a new pass begins, whose first question counts.
void TestQuizSetup::chosenUnitsRestartWhenTheFlagIsSet() {
    QFETCH(int, family);
    QFETCH(QList<UnitStep>, steps);
    TestEnvironment env;
    writeCourse(env, family);
    QVERIFY(writeFile(unitListFilePath(family), "Tiere\t2\t\n"));
    FamilyWindow w(family);
    QCOMPARE(questionTextsOf(family), QStringList{QStringLiteral("el gato")});
    for (const UnitStep& step : steps) {
        switch (step.action) {
        case UnitStep::Add:
            w.doubleClick(w.units(), step.row);
            break;
        case UnitStep::Down:
            w.chosen()->setCurrentRow(step.row);
            w.click(CQuizUnitsPane::IDC_DOWN);
            break;
        case UnitStep::Remove:
            w.click(CQuizUnitsPane::IDC_REMOVE);
            break;
        }
        QCOMPARE(questionTextsOf(family), step.questions);
        QCOMPARE(quizfixture::readAll(unitListFilePath(family)), step.unitList);
        QCOMPARE(w.quiz->run().flags().size(), step.questions.size());
        QCOMPARE(w.quiz->run().asked(), 1);
        QVERIFY(w.quiz->run().isQuestionOpen());
    }
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::separatorsInATitleStayInIt_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("title");         // of unit 0 in the catalogue
    QTest::addColumn<QString>("shown");         // the title as the chosen list and the unit-list file hold it
    QTest::addColumn<QStringList>("questions"); // of unit 0
    const struct {
        const char* name;
        int family;
        QStringList questions;
    } families[] = {
        {"picture quiz", kPictureQuiz, {QStringLiteral("el sol"), QStringLiteral("la luna")}},
        {"word quiz", kWordQuiz, {QStringLiteral("el sol"), QStringLiteral("hola")}},
    };
    for (const auto& f : families) {
        QTest::addRow("%s, tabs", f.name)
            << f.family << QStringLiteral("Tab\t2\tx") << QStringLiteral("Tab 2 x") << f.questions;
        QTest::addRow("%s, line feeds", f.name)
            << f.family << QStringLiteral("Line\n2\nfeed") << QStringLiteral("Line 2 feed") << f.questions;
        QTest::addRow("%s, carriage returns", f.name)
            << f.family << QStringLiteral("Car\r2\rreturn") << QStringLiteral("Car 2 return") << f.questions;
        QTest::addRow("%s, a tab alone", f.name)
            << f.family << QStringLiteral("\t") << QStringLiteral(" ") << f.questions;
        QTest::addRow("%s, no title", f.name) << f.family << QString() << QStringLiteral(" ") << f.questions;
    }
}

// Unit 0's title holds the number of unit 2 between separators: the quiz asks unit 0's words, and the unit-list
// file gives unit 0 back when the window opens again.
void TestQuizSetup::separatorsInATitleStayInIt() {
    QFETCH(int, family);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    TestEnvironment env;
    writeCourse(env, family);
    quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), title},
                                      {QStringLiteral("colores"), QStringLiteral("Farben")},
                                      {QStringLiteral("animales"), QStringLiteral("Tiere")}});
    storeFlag(family, 0);
    {
        FamilyWindow w(family);
        QCOMPARE(w.units()->item(0)->text(), title.isEmpty() ? QString() : shown);
        w.doubleClick(w.units(), 0);
        w.click(CQuizUnitsPane::IDC_START);
        QTEST(questionTextsOf(family), "questions");
        QCOMPARE(w.chosen()->item(0)->text(), shown);
        QCOMPARE(quizfixture::readAll(unitListFilePath(family)), shown + QStringLiteral("\t0\t\n"));
    }
    FamilyWindow again(family);
    QCOMPARE(again.pane->chosenItems(), QStringList{chosenItem(shown, 0)});
}

void TestQuizSetup::storedTitlesFollowTheInterfaceLanguage_data() {
    addFamilyRows();
}

// A unit-list file written under a German interface stores the German titles; under an English one the chosen
// list shows (and the next file stores) the catalogue's English titles, by each line's unit. A line whose unit
// lies beyond the catalogue keeps its stored title.
void TestQuizSetup::storedTitlesFollowTheInterfaceLanguage() {
    QFETCH(int, family);
    TestEnvironment env;
    writeCourse(env, family);
    QByteArray bytes;
    for (const auto& [stem, german, english] :
         {std::tuple{"saludos", "Gr\xc3\xbc\xc3\x9f"
                                "e",
                     "Greetings"},
          std::tuple{"colores", "Farben", "Colours"}, std::tuple{"animales", "Tiere", "Animals"}}) {
        CatalogueRecord r;
        for (QString& t : r.titles)
            t = QString::fromUtf8(german);
        r.titles[catalogueTitleSlot(kEnglish)] = QString::fromUtf8(english);
        r.stem = QString::fromUtf8(stem);
        bytes += r.toBytes().value();
    }
    QVERIFY(writeFile(env.programDirectory() + QLatin1String(kFirstCatalogueName), bytes));
    storeFlag(family, 0);
    QVERIFY(writeFile(unitListFilePath(family), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                                "e\t0\t\nWeg\t7\t\n"));
    FamilyWindow w(family);
    QVERIFY(w.pane);
    QCOMPARE(w.units()->item(2)->text(), QStringLiteral("Animals"));
    QCOMPARE(w.chosen()->count(), 3);
    QCOMPARE(w.chosen()->item(0)->text(), QStringLiteral("Animals"));
    QCOMPARE(w.chosen()->item(1)->text(), QStringLiteral("Greetings"));
    QCOMPARE(w.chosen()->item(2)->text(), QStringLiteral("Weg"));
    w.click(CQuizUnitsPane::IDC_START);
    QCOMPARE(quizfixture::readAll(unitListFilePath(family)),
             QStringLiteral("Animals\t2\t\nGreetings\t0\t\nWeg\t7\t\n"));
}

void TestQuizSetup::noQuestionsHideTheQuiz_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("unitList");
    QTest::addColumn<bool>("removeWordList");
    for (const auto& [name, family] : {std::pair{"picture quiz", kPictureQuiz}, std::pair{"word quiz", kWordQuiz}}) {
        QTest::addRow("%s, no chosen unit", name) << family << QByteArray() << false;
        QTest::addRow("%s, a unit without words", name) << family << QByteArray("Leer\t3\t\n") << false;
        QTest::addRow("%s, no word list", name) << family << QByteArray("Tiere\t2\t\n") << true;
    }
}

void TestQuizSetup::noQuestionsHideTheQuiz() {
    QFETCH(int, family);
    QFETCH(QByteArray, unitList);
    QFETCH(bool, removeWordList);
    TestEnvironment env;
    writeCourse(env, family);
    storeFlag(family, 0);
    quizfixture::writeCatalogue(env, {{QStringLiteral("saludos"), QStringLiteral("Grüße")},
                                      {QStringLiteral("colores"), QStringLiteral("Farben")},
                                      {QStringLiteral("animales"), QStringLiteral("Tiere")},
                                      {QStringLiteral("vacio"), QStringLiteral("Leer")}});
    QVERIFY(writeFile(unitListFilePath(family), "Tiere\t2\t\n"));
    FamilyWindow w(family);
    w.click(CQuizUnitsPane::IDC_START);
    QVERIFY(w.quiz->run().isQuestionOpen());
    env.clearMessages();
    if (!unitList.isEmpty())
        QVERIFY(writeFile(unitListFilePath(family), unitList));
    else
        QVERIFY(QFile::remove(unitListFilePath(family)));
    w.pane->FillChosenList();
    if (removeWordList)
        QVERIFY(QFile::remove(WordListFilePath(kSpanish, kGerman)));
    w.click(CQuizUnitsPane::IDC_START);
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    if (auto* words = qobject_cast<CWordQuizView*>(w.quiz))
        QVERIFY(words->questionText()->isHidden());
    QVERIFY(!w.quiz->run().isQuestionOpen());
    // The question on screen was withdrawn: it is not counted.
    QCOMPARE(w.quiz->run().asked(), 0);
    if (!removeWordList) {
        // With a word list the files are rebuilt, and with no question removed.
        QVERIFY(!QFileInfo::exists(questionFilePath(family)));
        QVERIFY(!QFileInfo::exists(unitListFilePath(family)));
    }
}

void TestQuizSetup::toggleShowFlag_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("stored"); // whether the pane stores the flag in the family's section
    QTest::addRow("picture quiz") << kPictureQuiz << true;
    QTest::addRow("word quiz") << kWordQuiz << false;
}

void TestQuizSetup::toggleShowFlag() {
    QFETCH(int, family);
    QFETCH(bool, stored);
    TestEnvironment env;
    writeCourse(env, family);
    FamilyWindow w(family);
    QCOMPARE(w.doc->m_nShowFlag, 1);
    w.click(28677);
    QCOMPARE(w.doc->m_nShowFlag, 0);
    QVERIFY(!w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(!w.start()->isHidden());
    profile().reload();
    QCOMPARE(profile().readInt(sectionOf(family), settings::kQuizShowFlag, -1), stored ? 0 : -1);
    CCmdUI ui(res::ID_TOGGLE_SHOW_FLAG);
    QVERIFY(w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &ui));
    QCOMPARE(ui.m_nCheck, 0);
    w.pane->SendCommand(res::ID_TOGGLE_SHOW_FLAG);
    QCOMPARE(w.doc->m_nShowFlag, 1);
    QVERIFY(w.control<QCheckBox>(28677)->isChecked());
    QVERIFY(w.start()->isHidden());
    profile().reload();
    QCOMPARE(profile().readInt(sectionOf(family), settings::kQuizShowFlag, -1), stored ? 1 : -1);
    CCmdUI checked(res::ID_TOGGLE_SHOW_FLAG);
    w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &checked);
    QCOMPARE(checked.m_nCheck, 1);
}

void TestQuizSetup::commandsThatAreNotAvailable_data() {
    addFamilyRows();
}

void TestQuizSetup::commandsThatAreNotAvailable() {
    QFETCH(int, family);
    TestEnvironment env;
    writeCourse(env, family);
    FamilyWindow w(family);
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

// ---- the picture quiz ----

void TestQuizSetup::storedTypeOutsideTheTypes() {
    TestEnvironment env;
    writeCourse(env, kPictureQuiz);
    profile().writeInt(settings::kKind5FamilySection, settings::kQuizTypeA, 20);
    PictureQuizWindow w;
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
    writeCourse(env, kPictureQuiz);
    storeFlag(kPictureQuiz, 0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    PictureQuizWindow w;
    QVERIFY(!w.start()->isHidden());
    const QStringList before = questionTextsOf(5);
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
    QCOMPARE(questionTextsOf(5), before);
    QCOMPARE(w.quiz->run().asked(), asked);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::typeChangeRestartsWhenTheFlagIsSet() {
    TestEnvironment env;
    writeCourse(env, kPictureQuiz);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    PictureQuizWindow w;
    QCOMPARE(questionTextsOf(5).size(), 3);
    QCOMPARE(w.quiz->run().asked(), 1);
    w.chooseType(6);
    QCOMPARE(questionTextsOf(5), (QStringList{QStringLiteral("die Katze"), QStringLiteral("die Sonne")}));
    QCOMPARE(settings::readInt(settings::QuizTypeA, 0), 6);
    QCOMPARE(w.quiz->m_fontAnswer->family(), quizTypeFont(6).family());
    // The question on screen was given up; the new round's first question counts.
    QCOMPARE(w.quiz->run().asked(), 1);
    QCOMPARE(w.quiz->run().flags().size(), 2);
    QVERIFY(env.messages().isEmpty());
}

void TestQuizSetup::typeWithoutWordListHidesTheQuiz() {
    TestEnvironment env;
    writeCourse(env, kPictureQuiz);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    PictureQuizWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    w.chooseType(kRussian); // Russian with German: no word list
    QCOMPARE(env.messages(), QStringList{loadString(28690)});
    QCOMPARE(env.messageTypes(), QList<unsigned>{MB_OK | MB_ICONSTOP});
    QVERIFY(w.quiz->answerButton(0)->isHidden());
    QCOMPARE(w.quiz->run().asked(), 0);
    // The files of the last choice are left as they were.
    QCOMPARE(questionTextsOf(5), QStringList{QStringLiteral("el gato")});
}

// Only units whose words have no pictures are chosen: the picture quiz has no question.
void TestQuizSetup::startWithoutQuestions() {
    TestEnvironment env;
    writeCourse(env, kPictureQuiz);
    storeFlag(kPictureQuiz, 0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    PictureQuizWindow w;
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
    writeCourse(env, kPictureQuiz);
    storeFlag(kPictureQuiz, 0);
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t2\t\n"));
    PictureQuizWindow w;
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

// ---- the word quiz ----

// The answer type beside the word type, both as stored.
void TestQuizSetup::openingShowsBothTypes() {
    TestEnvironment env;
    writeCourse(env, kWordQuiz);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\n"));
    WordQuizWindow w;
    QCOMPARE(int(w.doc->m_wTypeA), kSpanish);
    QCOMPARE(int(w.doc->m_wTypeB), kGerman);
    QCOMPARE(w.pane->m_lstTypes->count(), 18);
    QCOMPARE(w.pane->m_lstTypesB->count(), 18);
    QCOMPARE(w.pane->m_lstTypes->currentRow(), kSpanish);
    QCOMPARE(w.pane->m_lstTypesB->currentRow(), kGerman);
    QCOMPARE(w.pane->m_btnType->property("typePicture").toString(), GetTypeButtonPictureName(kSpanish));
    QCOMPARE(w.pane->m_btnTypeB->property("typePicture").toString(), GetTypeButtonPictureName(kGerman));
    QCOMPARE(w.control<QLabel>(1140)->text(), GetTypeCaption(kSpanish));
    QCOMPARE(w.control<QLabel>(1150)->text(), GetTypeCaption(kGerman));
}

void TestQuizSetup::typeChanges_data() {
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
    const QString noListA = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(kRussian), GetTypeCaption(kGerman));
    const QString noListB = loadString(IDS_SETUP_NO_WORD_LIST).arg(GetTypeCaption(kSpanish), GetTypeCaption(kRussian));
    // A refused answer language is not passed over in silence.
    const QString sameB = QStringLiteral("The answers cannot be in the language of the words. They stay in %1.")
                              .arg(GetTypeCaption(kGerman));
    const QString refusedB = QStringLiteral("There is no word list for %1 with %2. The answers stay in %3.")
                                 .arg(GetTypeCaption(kSpanish), GetTypeCaption(kRussian), GetTypeCaption(kGerman));
    const int ok = IDOK;
    const int cancel = IDCANCEL;

    QTest::addRow("A same as B, cancelled")
        << 'A' << kGerman << 1 << cancel << QStringList{same} << kSpanish << kGerman << start << QString();
    QTest::addRow("A same as B, confirmed")
        << 'A' << kGerman << 1 << ok << QStringList{same} << kGerman << kGerman << start << QString();
    QTest::addRow("A none, confirmed") << 'A' << -1 << 1 << ok << QStringList{same} << kSpanish << kGerman << start
                                       << QString();
    QTest::addRow("A without word list, cancelled")
        << 'A' << kRussian << 1 << cancel << QStringList{noListA} << kSpanish << kGerman << start << QString();
    QTest::addRow("A without word list, confirmed")
        << 'A' << kRussian << 1 << ok << QStringList{noListA} << kRussian << kGerman << start << QString();
    QTest::addRow("A valid, flag 1") << 'A' << kEnglish << 1 << ok << QStringList() << kEnglish << kGerman
                                     << QStringList{QStringLiteral("the cat")} << QString();
    QTest::addRow("A valid, flag 0") << 'A' << kEnglish << 0 << ok << QStringList() << kEnglish << kGerman << start
                                     << QString();
    QTest::addRow("B same as A") << 'B' << kSpanish << 1 << ok << QStringList{sameB} << kSpanish << kGerman << start
                                 << QString();
    QTest::addRow("B none") << 'B' << -1 << 1 << ok << QStringList() << kSpanish << kGerman << start << QString();
    QTest::addRow("B without word list") << 'B' << kRussian << 1 << ok << QStringList{refusedB} << kSpanish << kGerman
                                         << start << noListB;
    QTest::addRow("B valid, flag 1") << 'B' << kEnglish << 1 << ok << QStringList() << kSpanish << kEnglish
                                     << QStringList{QStringLiteral("el gato (en)")} << QString();
    QTest::addRow("B valid, flag 0") << 'B' << kEnglish << 0 << ok << QStringList() << kSpanish << kEnglish << start
                                     << QString();
}

void TestQuizSetup::typeChanges() {
    QFETCH(char, list);
    QFETCH(int, type);
    QFETCH(int, flag);
    QFETCH(int, answer);
    QFETCH(int, typeA);
    QFETCH(int, typeB);
    QFETCH(QStringList, questions);
    TestEnvironment env;
    writeCourse(env, kWordQuiz);
    storeFlag(kWordQuiz, flag);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    WordQuizWindow w;
    // The start posted at opening built the files, whatever the flag.
    QCOMPARE(questionTextsOf(6), QStringList{QStringLiteral("el gato")});
    QVERIFY(w.quiz->run().isQuestionOpen());
    const int asked = w.quiz->run().asked();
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

void TestQuizSetup::okInTheRealMessageBoxAppliesTheType() {
    TestEnvironment env;
    writeCourse(env, kWordQuiz);
    storeFlag(kWordQuiz, 0);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    WordQuizWindow w;
    // The message box the learner sees, answered with its OK button.
    setMessageBoxHandler({});
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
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

void TestQuizSetup::typeChangesAndTheFlagWriteNoSetting() {
    TestEnvironment env;
    writeCourse(env, kWordQuiz);
    QVERIFY(writeFile(unitListFilePath(6), "Tiere\t2\t\n"));
    WordQuizWindow w;
    QVERIFY(w.quiz->run().isQuestionOpen());
    // The current quiz item is rewritten with every question; the rest of the file must stay as it is.
    const QString before =
        quizfixture::iniWithoutSection(env.profilePath(), QLatin1String(settings::kCurrentQuizSection));
    QVERIFY(before.contains(QStringLiteral("[WordQuiz]")));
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
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizTypeA, -1), kSpanish);
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizTypeB, -1), kGerman);
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizShowFlag, -1), -1);
    // The pane's own flag command shows the flag.
    CCmdUI ui(res::ID_TOGGLE_SHOW_FLAG);
    QVERIFY(w.pane->OnCmdMsg(res::ID_TOGGLE_SHOW_FLAG, &ui));
    QCOMPARE(ui.m_nCheck, 1);
    w.click(28677);
    QCOMPARE(w.doc->m_nShowFlag, 0);
    // Nor does the window store the flag when it closes.
    w.doc->OnCloseDocument();
    profile().reload();
    QCOMPARE(profile().readInt(settings::kKind6FamilySection, settings::kQuizShowFlag, -1), -1);
}

void TestQuizSetup::everyWordOfTheChosenUnitsIsAsked() {
    TestEnvironment env;
    writeCourse(env, kWordQuiz);
    storeFlag(kWordQuiz, 0);
    // Farben has no picture at all; Tiere is listed twice; Grüße has a word with and one without a picture.
    QVERIFY(writeFile(unitListFilePath(6), "Farben\t1\t\nTiere\t2\t\nGr\xc3\xbc\xc3\x9f"
                                           "e\t0\t\nTiere\t2\t\n"));
    WordQuizWindow w;
    QCOMPARE(w.quiz->run().questionCount(), 6);
    QVERIFY(QFile::remove(questionFilePath(6)));
    QCOMPARE(w.pane->BuildQuestionFile(), 6);
    QCOMPARE(questionTextsOf(6),
             (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato"),
                          QStringLiteral("el sol"), QStringLiteral("hola"), QStringLiteral("el gato")}));
    const QuestionRecord hola = readQuestionRecord(questionFilePath(6), 4).value();
    QCOMPARE(hola.szTextB, QStringLiteral("hallo"));
    QCOMPARE(hola.szUnit, QStringLiteral("saludos"));
    QCOMPARE(hola.szPicture, QString());
    QCOMPARE(quizfixture::readAll(unitListFilePath(6)),
             QStringLiteral("Farben\t1\t\nTiere\t2\t\nGrüße\t0\t\nTiere\t2\t\n"));
    // The picture quiz's files are not touched.
    QVERIFY(!QFileInfo::exists(questionFilePath(5)));
    QVERIFY(!QFileInfo::exists(unitListFilePath(5)));
}

QTEST_MAIN(TestQuizSetup)
#include "tst_quizsetup.moc"
