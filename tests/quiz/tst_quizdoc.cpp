/*
 * Checks which parameters CQuizDoc ends up with when it opens and what it leaves in the profile.
 * The document learns its kind from the LastWindowKind setting, so a test writes the settings
 * first, then creates and opens the document and compares its members. Reloading the profile
 * before reading it back shows what was really saved. The type B rule of the picture quiz is also
 * tested directly, as a plain function.
 */
#include "core/QuizFamilies.h"
#include "core/Settings.h"
#include "common/TestFixture.h"
#include "platform/Profile.h"
#include "quiz/QuizDoc.h"

#include <QTest>

using namespace platform;

namespace {

constexpr int kNone = -1000; // nothing stored

// Skipping kNone leaves the entry absent, so the document meets a missing value and not a stored
// number.
void store(const char* section, const char* entry, int value) {
    if (value != kNone)
        profile().writeInt(section, entry, value);
}

} // namespace

class TestQuizDoc : public QObject {
    Q_OBJECT
private slots:
    void familyParameters_data();
    void familyParameters();
    void kind6WritesNothing();
    void openingClearsTheQuizMedia();
    void openedByNameUsesTheWordQuizDefaults();
    void typeBOfThePictureQuiz_data();
    void typeBOfThePictureQuiz();
};

void TestQuizDoc::familyParameters_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("storedA");
    QTest::addColumn<int>("storedB");
    QTest::addColumn<int>("storedFlag");
    QTest::addColumn<int>("textType");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("typeA");
    QTest::addColumn<int>("typeB");
    // What the family section holds afterwards (kNone: nothing).
    QTest::addColumn<int>("writtenA");
    QTest::addColumn<int>("writtenB");

    // Type 6 lies in 5 to 8, so the stored type B of 9 gives way to 0, in the document and in the
    // profile.
    QTest::addRow("kind 5, type 6") << 5 << 6 << 9 << 0 << kNone << 0 << 6 << 0 << 6 << 0;
    QTest::addRow("kind 5, type 12") << 5 << 12 << 0 << kNone << kNone << 1 << 12 << 5 << 12 << 5;
    QTest::addRow("kind 5, nothing stored") << 5 << kNone << kNone << kNone << kNone << 1 << 15 << 5 << 15 << 5;
    QTest::addRow("kind 5, type 8") << 5 << 8 << kNone << kNone << kNone << 1 << 8 << 0 << 8 << 0;
    // Outside the text types type B keeps its initial value, which is what gets written.
    QTest::addRow("kind 5, type 20") << 5 << 20 << 0 << kNone << kNone << 1 << 20 << 5 << 20 << 5;
    // Kind 6 takes a stored type B as it is; 3 and 7 come back unchanged.
    QTest::addRow("kind 6, stored") << 6 << 3 << 7 << 0 << kNone << 0 << 3 << 7 << 3 << 7;
    QTest::addRow("kind 6, nothing stored") << 6 << kNone << kNone << kNone << kNone << 1 << 15 << 0 << kNone << kNone;
    // The stored 3 and 2 are ignored: type A becomes 15, type B takes the text type 4, and both
    // replace the stored pair.
    QTest::addRow("kind 9 writes 15") << 9 << 3 << 2 << 0 << 4 << 1 << 15 << 4 << 15 << 4;
    QTest::addRow("kind 9, no text type") << 9 << kNone << kNone << kNone << kNone << 1 << 15 << 1 << 15 << 1;
    QTest::addRow("kind 1 reads nothing") << 1 << 3 << 2 << 0 << 4 << 1 << 15 << 5 << 3 << 2;
}

void TestQuizDoc::familyParameters() {
    QFETCH(int, kind);
    QFETCH(int, storedA);
    QFETCH(int, storedB);
    QFETCH(int, storedFlag);
    QFETCH(int, textType);
    TestEnvironment env;
    settings::writeInt(settings::LastWindowKind, kind);
    // Rows of kind 1 look at the kind-5 family.
    const char* section = quizFamily(kind == 1 ? 5 : kind)->section;
    store(section, settings::kQuizTypeA, storedA);
    store(section, settings::kQuizTypeB, storedB);
    store(section, settings::kQuizShowFlag, storedFlag);
    store(settings::TextType.section, settings::TextType.entry, textType);

    auto* doc = new CQuizDoc;
    QVERIFY(doc->OnNewDocument());
    QTEST(doc->m_nShowFlag, "flag");
    QTEST(int(doc->m_wTypeA), "typeA");
    QTEST(int(doc->m_wTypeB), "typeB");
    profile().reload(); // what reached the file
    QTEST(profile().readInt(section, settings::kQuizTypeA, kNone), "writtenA");
    QTEST(profile().readInt(section, settings::kQuizTypeB, kNone), "writtenB");
    delete doc;
}

void TestQuizDoc::kind6WritesNothing() {
    TestEnvironment env;
    settings::writeInt(settings::LastWindowKind, 6);
    settings::writeString(settings::QuizMediaFile, QStringLiteral("/old/picture.wmf"));
    // Starts from a value other than 2, so that the check below proves the document wrote it.
    settings::writeInt(settings::PanelSource, 0);
    auto* doc = new CQuizDoc;
    QVERIFY(doc->OnNewDocument());
    profile().reload();
    for (const char* family :
         {settings::kKind5FamilySection, settings::kKind6FamilySection, settings::kKind9FamilySection}) {
        QVERIFY(!profile().contains(family, settings::kQuizTypeA));
        QVERIFY(!profile().contains(family, settings::kQuizTypeB));
        QVERIFY(!profile().contains(family, settings::kQuizShowFlag));
    }
    QCOMPARE(settings::readInt(settings::PanelSource, 0), 2);
    // A missing entry would come back as "unset", so this passes only if the entry was overwritten
    // with an empty text.
    QCOMPARE(settings::readString(settings::QuizMediaFile, QStringLiteral("unset")), QString());
    delete doc;
}

// Opening has two stages: the constructor already sets PanelSource to 2, but the media path
// survives until OnNewDocument empties it.
void TestQuizDoc::openingClearsTheQuizMedia() {
    TestEnvironment env;
    settings::writeInt(settings::LastWindowKind, 5);
    settings::writeString(settings::QuizMediaFile, QStringLiteral("/old/picture.wmf"));
    auto* doc = new CQuizDoc;
    QCOMPARE(settings::readInt(settings::PanelSource, 0), 2);
    QCOMPARE(settings::readString(settings::QuizMediaFile), QStringLiteral("/old/picture.wmf"));
    QVERIFY(doc->OnNewDocument());
    QCOMPARE(settings::readString(settings::QuizMediaFile, QStringLiteral("unset")), QString());
    delete doc;
}

// With nothing stored, kind 6 gets 15 and 0 from OnNewDocument; opening by name gives 7 and 1,
// whatever the last window kind says.
void TestQuizDoc::openedByNameUsesTheWordQuizDefaults() {
    TestEnvironment env;
    settings::writeInt(settings::LastWindowKind, 6);
    auto* doc = new CQuizDoc;
    QVERIFY(doc->OnOpenDocument(QStringLiteral("Quiz")));
    QCOMPARE(int(doc->m_wTypeA), 7);
    QCOMPARE(int(doc->m_wTypeB), 1);
    QCOMPARE(doc->GetPathName(), QStringLiteral("Quiz"));
    delete doc;
}

void TestQuizDoc::typeBOfThePictureQuiz_data() {
    QTest::addColumn<int>("typeA");
    QTest::addColumn<int>("typeB");
    // Types 5 to 8 give 0 and the others up to 17 give 5; from 18 on, the value passed in comes
    // back.
    for (int a = 0; a <= 17; ++a)
        QTest::addRow("type %d", a) << a << (a >= 5 && a <= 8 ? 0 : 5);
    QTest::addRow("18 keeps") << 18 << 9;
    QTest::addRow("65535 keeps") << 65535 << 9;
}

void TestQuizDoc::typeBOfThePictureQuiz() {
    QFETCH(int, typeA);
    // The 9 differs from both fixed results, 0 and 5, so a row expecting 9 proves that the
    // fallback was returned.
    QTEST(int(pictureQuizTypeB(std::uint16_t(typeA), 9)), "typeB");
}

QTEST_MAIN(TestQuizDoc)
#include "tst_quizdoc.moc"
