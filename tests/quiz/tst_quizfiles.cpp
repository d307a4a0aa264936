/*
 * Tests how a quiz's question file and its unit list are built from a word list and the units a
 * learner chose. Most build tests set up the same small course on disk, run buildQuestionFile on a
 * job made from it, and read both files back. The remaining tests cover the pieces underneath:
 * turning word records into question records, counting records, and parsing unit lists and unit
 * numbers. The failure tests build once successfully first, because what matters there is whether
 * the earlier files survive or disappear.
 */
#include "QuizFixture.h"
#include "common/TestFiles.h"
#include "core/Settings.h"
#include "data/QuizFiles.h"

#include <QDir>
#include <QTest>

using quizfixture::word;

namespace {

struct Unit {
    QString stem;
    QString title;
};

// Three units: "animales" with pictures for gato and perro (pez has none on disk), "colores" whose words have no
// pictures, "casa" with a clip only.
struct Course {
    // Keeps only a reference to the environment, so the TestEnvironment has to be declared before
    // the Course and outlive it.
    explicit Course(TestEnvironment& e)
        : env(e) {
        env.storeDirectories();
        // The order here fixes the unit numbers used throughout the tests: Tiere is 0, Farben is 1
        // and Zu Hause is 2.
        quizfixture::writeCatalogue(env, {{QStringLiteral("animales"), QStringLiteral("Tiere")},
                                          {QStringLiteral("colores"), QStringLiteral("Farben")},
                                          {QStringLiteral("casa"), QStringLiteral("Zu Hause")}});
        // The units are interleaved on purpose: questions must come out grouped by chosen unit,
        // while words within a unit keep the order of this list. The fourth argument names the
        // picture. "el perro" leaves the third one empty and still counts as a word with a
        // picture, while "rojo" has only the third and does not.
        words = {
            word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"), QStringLiteral("gato"),
                 QStringLiteral("animales")),
            word(QStringLiteral("rojo"), QStringLiteral("rot"), QStringLiteral("rojo"), QString(),
                 QStringLiteral("colores")),
            word(QStringLiteral("el perro"), QStringLiteral("der Hund"), QString(), QStringLiteral("perro"),
                 QStringLiteral("animales")),
            word(QStringLiteral("el pez"), QStringLiteral("der Fisch"), QStringLiteral("pez"), QStringLiteral("pez"),
                 QStringLiteral("animales")),
            word(QStringLiteral("la mesa"), QStringLiteral("der Tisch"), QStringLiteral("mesa"), QStringLiteral("mesa"),
                 QStringLiteral("casa")),
            word(QStringLiteral("azul"), QStringLiteral("blau"), QString(), QString(), QStringLiteral("colores")),
        };
        wordList = quizfixture::writeWordList(15, 5, words);
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("gato"));
        quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("perro"));
        quizfixture::addPicture(env, QStringLiteral("casa"), QStringLiteral("mesa"), kMediaExtensionA);
    }

    // Makes a job for the given items, reading the word list written by the constructor. The
    // output paths are worked out at the time of the call, so a test that changes the learner's
    // directory must do so before calling this.
    QuestionFileJob job(const QStringList& items) const {
        QuestionFileJob j;
        j.wordListPath = wordList;
        j.items = items;
        // Items carry only a unit number; this lookup turns it into the stem that the words store
        // as their unit.
        j.unitStem = [](int u) { return GetCatalogueField(u, -1); };
        j.courseDirectory = env.courseDirectory();
        j.questionPath = questionFilePath(5);
        j.unitListPath = unitListFilePath(5);
        return j;
    }

    TestEnvironment& env;
    QList<WordRecord> words;
    QString wordList;
};

// Lists the first text of each question in file order. The count limits the index, so value() is
// asked only for records the file holds.
QStringList questionTexts(const QString& path) {
    QStringList texts;
    for (qint64 i = 0; i < questionCountOfFile(path); ++i)
        texts.append(readQuestionRecord(path, i).value().szTextA);
    return texts;
}

QString item(const QString& title, int unit) {
    return chosenUnitItem(title, unit);
}

} // namespace

class TestQuizFiles : public QObject {
    Q_OBJECT
private slots:
    void questionRecordOfAWord();
    void questionRecordOfUntidyBytes();
    void recordCountsDropPartialRecords();
    void unitListLines_data();
    void unitListLines();
    void unitNumbers_data();
    void unitNumbers();
    void buildingTheQuestionFile_data();
    void buildingTheQuestionFile();
    void everyPictureFormatCounts_data();
    void everyPictureFormatCounts();
    void allWordsWhenPicturesDoNotMatter();
    void wordsFindTheirUnitByEveryByteOfItsStem();
    void noQuestionRemovesBothFiles();
    void missingWordListTouchesNothing();
    void failedWriteKeepsTheOldFiles();
    void learnersDirectoryIsMade();
};

void TestQuizFiles::questionRecordOfAWord() {
    const WordRecord w = word(QStringLiteral("el gato"), QStringLiteral("die Katze"), QStringLiteral("gato"),
                              QStringLiteral("gato"), QStringLiteral("animales"));
    // The conversion on raw bytes must agree with the one through the record types, in both
    // directions.
    const QByteArray bytes = questionBytesOfWord(w.toBytes().value());
    QCOMPARE(bytes.size(), 336);
    QCOMPARE(bytes, QuestionRecord::fromWord(w).toBytes().value());
    QCOMPARE(QuestionRecord::fromBytes(bytes), QuestionRecord::fromWord(w));
}

void TestQuizFiles::questionRecordOfUntidyBytes() {
    // Bytes after a terminator are not copied; slots without terminator keep room for one.
    QByteArray w = word(QStringLiteral("sol"), QStringLiteral("Sonne"), QStringLiteral("sol"), QStringLiteral("sol"),
                        QStringLiteral("saludos"))
                       .toBytes()
                       .value();
    // "sol" ends at byte 3, so this byte is leftover inside the slot and must come out as zero.
    w[10] = 'X';                      // after szTextA's terminator
    // The ten bytes fill the slot completely. The result keeps nine of them and puts a zero in the
    // tenth, so the text cannot run on into the bytes behind it.
    w.replace(320, 10, "abcdefghij"); // szUnit with no terminator
    w.replace(300, 10, "0123456789"); // szSound with no terminator
    const QByteArray q = questionBytesOfWord(w);
    QCOMPARE(q.size(), 336);
    QCOMPARE(q.at(10), '\0');
    QCOMPARE(q.mid(300, 10), QByteArray("012345678") + '\0');
    // Twelve bytes are compared: nine letters, the terminator at 329, and the first two of the six
    // zero bytes that a question has beyond the 330 of a word.
    QCOMPARE(q.mid(320, 12), QByteArray("abcdefghi") + QByteArray(3, '\0'));
    QCOMPARE(q.mid(330), QByteArray(6, '\0'));
    // A short record reads as zeros.
    QCOMPARE(questionBytesOfWord(QByteArray("ab")), QByteArray("ab") + QByteArray(334, '\0'));
}

void TestQuizFiles::recordCountsDropPartialRecords() {
    TestEnvironment env;
    QList<WordRecord> words;
    for (int i = 0; i < 10; ++i)
        words.append(word(QStringLiteral("w%1").arg(i), QString(), QString(), QString(), QStringLiteral("u")));
    const QString path = env.root() + QStringLiteral("/ten.wrd");
    // Ten words take 3300 bytes; the extra ten bytes are too few for another record and must not
    // be counted.
    QVERIFY(writeFile(path, quizfixture::wordBytes(words) + QByteArray(10, 'x')));
    QCOMPARE(wordCountOfFile(path), 10);
    QCOMPARE(readWordRecord(path, 9).value().szTextA, QStringLiteral("w9"));
    // Index 10 is where the partial record starts, so reading it yields nothing.
    QVERIFY(!readWordRecord(path, 10));
    // The same file read as questions holds 9 whole records, since 9 times 336 is 3024 and a tenth
    // would need 3360 bytes.
    QCOMPARE(questionCountOfFile(path), 3300 / 336);
    QCOMPARE(wordCountOfFile(env.root() + QStringLiteral("/none.wrd")), 0);
}

void TestQuizFiles::unitListLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");
    // A line in the file has a tab after the number, which the item loses: "Tiere", tab, "2", tab
    // becomes "Tiere", tab, "2".
    QTest::addRow("two lines") << QByteArray("Tiere\t2\t\nFarben\t7\t\n")
                               << QStringList{QStringLiteral("Tiere\t2\n"), QStringLiteral("Farben\t7\n")};
    QTest::addRow("no tab: the whole line is field 1")
        << QByteArray("Tiere\n") << QStringList{QStringLiteral("Tiere\t\n")};
    // Neither the line with an empty title nor the blank line gives an item, while the last line
    // counts although it has no line end.
    QTest::addRow("empty title skipped") << QByteArray("\t3\t\n\nObst\t1\t")
                                         << QStringList{QStringLiteral("Obst\t1\n")};
    QTest::addRow("line ends of other systems")
        << QByteArray("Tiere\t2\t\r\n") << QStringList{QStringLiteral("Tiere\t2\n")};
    QTest::addRow("UTF-8 titles") << QByteArray("Begr\xc3\xbc\xc3\x9f"
                                                "ungen\t0\t\n")
                                  << QStringList{QStringLiteral("Begrüßungen\t0\n")};
    // A line is taken in pieces of at most 499 bytes. The first piece is all "a" and has no tab,
    // so it becomes a title with an empty number; the rest, "bc" with 4, is read as a line of its
    // own.
    QTest::addRow("a long line counts as two")
        << QByteArray(QByteArray(499, 'a') + "bc\t4\t\n")
        << QStringList{QString(499, QLatin1Char('a')) + QStringLiteral("\t\n"), QStringLiteral("bc\t4\n")};
}

void TestQuizFiles::unitListLines() {
    QFETCH(QByteArray, file);
    TestEnvironment env;
    const QString path = env.userDirectory() + QStringLiteral("list.lst");
    QVERIFY(writeFile(path, file));
    QTEST(chosenItemsOfUnitList(path), "items");
    QVERIFY(chosenItemsOfUnitList(path + QStringLiteral(".missing")).isEmpty());
}

// The number is read leniently: leading blanks are skipped, reading stops at the first character
// that is not a digit, and a value too large is held at INT_MAX. Text without a number gives 0,
// which is also the number of the first unit.
void TestQuizFiles::unitNumbers_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("unit");
    QTest::addRow("plain") << QStringLiteral("Tiere\t12\n") << 12;
    QTest::addRow("blanks first") << QStringLiteral("Tiere\t 3\n") << 3;
    QTest::addRow("digits then text") << QStringLiteral("Tiere\t3x\n") << 3;
    QTest::addRow("no digits") << QStringLiteral("Tiere\tabc\n") << 0;
    QTest::addRow("no field 2") << QStringLiteral("Tiere\n") << 0;
    QTest::addRow("negative") << QStringLiteral("Tiere\t-1\n") << -1;
    QTest::addRow("huge") << QStringLiteral("Tiere\t99999999999999\n") << INT_MAX;
}

void TestQuizFiles::unitNumbers() {
    QFETCH(QString, item);
    QTEST(unitNumberOfItem(item), "unit");
}

void TestQuizFiles::buildingTheQuestionFile_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("unitList");
    // "el pez" belongs to this unit and names a picture, but no such file is on disk, so it is not
    // asked.
    QTest::addRow("a unit with pictures")
        << QStringList{item(QStringLiteral("Tiere"), 0)}
        << QStringList{QStringLiteral("el gato"), QStringLiteral("el perro")} << QStringLiteral("Tiere\t0\t\n");
    // Farben adds no question, yet its line stays in the unit list, because that list records the
    // choice and not the outcome.
    QTest::addRow("a unit without pictures still listed")
        << QStringList{item(QStringLiteral("Farben"), 1), item(QStringLiteral("Tiere"), 0)}
        << QStringList{QStringLiteral("el gato"), QStringLiteral("el perro")}
        << QStringLiteral("Farben\t1\t\nTiere\t0\t\n");
    // Repeated items are not merged: 2 questions, then 1, then the same 2 again make 5, and the
    // unit list has three lines.
    QTest::addRow("a unit listed twice counts twice")
        << QStringList{item(QStringLiteral("Tiere"), 0), item(QStringLiteral("Zu Hause"), 2),
                       item(QStringLiteral("Tiere"), 0)}
        << QStringList{QStringLiteral("el gato"), QStringLiteral("el perro"), QStringLiteral("la mesa"),
                       QStringLiteral("el gato"), QStringLiteral("el perro")}
        << QStringLiteral("Tiere\t0\t\nZu Hause\t2\t\nTiere\t0\t\n");
    // Unit 9 has no catalogue entry. It adds no questions and does not stop the build, and its
    // line is still written.
    QTest::addRow("a unit beyond the catalogue")
        << QStringList{item(QStringLiteral("Tiere"), 0), item(QStringLiteral("Weg"), 9)}
        << QStringList{QStringLiteral("el gato"), QStringLiteral("el perro")}
        << QStringLiteral("Tiere\t0\t\nWeg\t9\t\n");
}

void TestQuizFiles::buildingTheQuestionFile() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, questions);
    QFETCH(QString, unitList);
    TestEnvironment env;
    Course course(env);
    const QuestionFileResult result = buildQuestionFile(course.job(items));
    QVERIFY(result.saved);
    QCOMPARE(result.written, int(questions.size()));
    QCOMPARE(questionTexts(questionFilePath(5)), questions);
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), unitList);
    // Each question is the word's record, its integer 0.
    const QuestionRecord first = readQuestionRecord(questionFilePath(5), 0).value();
    // This holds because "el gato" is the first question in each row of the table; a row that
    // begins with Zu Hause would need a different word here.
    QCOMPARE(first, QuestionRecord::fromWord(course.words[0]));
    // The file is nothing but records, with no header or trailer, so its size is exactly 336 bytes
    // for each question.
    QCOMPARE(QFileInfo(questionFilePath(5)).size(), 336 * questions.size());
}

void TestQuizFiles::everyPictureFormatCounts_data() {
    QTest::addColumn<QString>("extension"); // of el pez's picture
    QTest::addColumn<bool>("asked");
    QTest::addRow("clip") << QStringLiteral(".webm") << true;
    QTest::addRow("metafile") << QStringLiteral(".wmf") << true;
    QTest::addRow("SVG") << QStringLiteral(".svg") << true;
    QTest::addRow("PNG") << QStringLiteral(".png") << true;
    QTest::addRow("JPEG") << QStringLiteral(".jpg") << true;
    QTest::addRow("GIF is not shown") << QStringLiteral(".gif") << false;
    QTest::addRow("upper-case extension is another file") << QStringLiteral(".PNG") << false;
}

void TestQuizFiles::everyPictureFormatCounts() {
    QFETCH(QString, extension);
    QFETCH(bool, asked);
    TestEnvironment env;
    Course course(env);
    // "el pez" is the one word of this unit without a picture, so the added file alone decides
    // whether it is asked. The temporary Latin-1 copy of the extension lives until the call
    // returns, which keeps the pointer valid.
    quizfixture::addPicture(env, QStringLiteral("animales"), QStringLiteral("pez"), extension.toLatin1().constData());
    QVERIFY(buildQuestionFile(course.job({item(QStringLiteral("Tiere"), 0)})).saved);
    QStringList expected{QStringLiteral("el gato"), QStringLiteral("el perro")};
    if (asked)
        expected.append(QStringLiteral("el pez"));
    QCOMPARE(questionTexts(questionFilePath(5)), expected);
}

void TestQuizFiles::allWordsWhenPicturesDoNotMatter() {
    TestEnvironment env;
    Course course(env);
    QuestionFileJob job = course.job({item(QStringLiteral("Farben"), 1), item(QStringLiteral("Tiere"), 0)});
    // Without the picture condition both units give all their words, 2 from Farben and 3 from
    // Tiere. "la mesa" stays out because its unit was not chosen.
    job.picturesOnly = false;
    QCOMPARE(buildQuestionFile(job).written, 5);
    QCOMPARE(questionTexts(questionFilePath(5)),
             (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("el gato"),
                          QStringLiteral("el perro"), QStringLiteral("el pez")}));
}

void TestQuizFiles::wordsFindTheirUnitByEveryByteOfItsStem() {
    // Stems that differ only in their ninth byte, one that begins another, a one-byte stem and one of ten bytes
    // (a unit slot holds nine: no word can name it).
    const QStringList stems{QStringLiteral("abcdefgh1"), QStringLiteral("abcdefgh2"), QStringLiteral("ab"),
                            QStringLiteral("abc"),       QStringLiteral("x"),         QStringLiteral("abcdefghij")};
    TestEnvironment env;
    env.storeDirectories();
    QList<WordRecord> words;
    // Each stem that fits a word's slot has a word, and so have two stems that were not chosen.
    for (const QString& stem : stems.first(5) + QStringList{QStringLiteral("abcdefgh"), QStringLiteral("abcdefghi")})
        words.append(word(QStringLiteral("word of ") + stem, QStringLiteral("B"), QString(), QString(), stem));
    QuestionFileJob job;
    job.wordListPath = quizfixture::writeWordList(15, 5, words);
    // Units 0 and 3, "abcdefgh1" and "abc", are left out as near misses of chosen stems. A
    // comparison that stopped after eight bytes or accepted a common beginning would let their
    // words in.
    for (int u : {1, 2, 4, 5})
        job.items.append(item(QStringLiteral("unit"), u));
    // The stems are captured by reference, so the job may be run only while the list still exists.
    job.unitStem = [&stems](int u) { return stems.value(u); };
    job.courseDirectory = env.courseDirectory();
    job.questionPath = questionFilePath(5);
    job.unitListPath = unitListFilePath(5);
    job.picturesOnly = false;
    // Four units are chosen but only three give a question: the ten-byte stem must not match the
    // word of "abcdefghi", which equals its first nine bytes.
    QCOMPARE(buildQuestionFile(job).written, 3);
    QCOMPARE(
        questionTexts(questionFilePath(5)),
        (QStringList{QStringLiteral("word of abcdefgh2"), QStringLiteral("word of ab"), QStringLiteral("word of x")}));
}

void TestQuizFiles::noQuestionRemovesBothFiles() {
    TestEnvironment env;
    Course course(env);
    // Both files have to exist first, otherwise their absence after the next builds would prove
    // nothing.
    QVERIFY(buildQuestionFile(course.job({item(QStringLiteral("Tiere"), 0)})).written > 0);
    QVERIFY(QFileInfo::exists(questionFilePath(5)) && QFileInfo::exists(unitListFilePath(5)));
    // Two ways to end up without questions: a chosen unit whose words have no pictures, and no
    // unit at all. Both count as saved, since removing the files is the correct result and not a
    // failure. In the second round the files are already gone, which must not count as an error
    // either.
    for (const QStringList& items : {QStringList{item(QStringLiteral("Farben"), 1)}, QStringList{}}) {
        const QuestionFileResult result = buildQuestionFile(course.job(items));
        QCOMPARE(result.written, 0);
        QVERIFY(result.saved);
        QVERIFY(!QFileInfo::exists(questionFilePath(5)));
        QVERIFY(!QFileInfo::exists(unitListFilePath(5)));
    }
}

// Unlike a build that finds no questions, one that cannot read its word list leaves the earlier
// files alone. The count is 0 in both cases, so only the files tell them apart.
void TestQuizFiles::missingWordListTouchesNothing() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(buildQuestionFile(course.job({item(QStringLiteral("Tiere"), 0)})).written == 2);
    QuestionFileJob job = course.job({item(QStringLiteral("Zu Hause"), 2)});
    job.wordListPath = env.programDirectory() + QStringLiteral("data/dees.wrd");
    QCOMPARE(buildQuestionFile(job).written, 0);
    QCOMPARE(questionTexts(questionFilePath(5)), (QStringList{QStringLiteral("el gato"), QStringLiteral("el perro")}));
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), QStringLiteral("Tiere\t0\t\n"));
}

// Puts a folder where a file should go to make its replacement fail, first for the unit list and
// then for the question file. The order of writing shows in the results: questions go first, so a
// failure there leaves the unit list untouched. The listing at the end includes hidden files, to
// catch temporary ones, and leaves out the folder still standing in for the question file.
void TestQuizFiles::failedWriteKeepsTheOldFiles() {
    TestEnvironment env;
    Course course(env);
    QVERIFY(buildQuestionFile(course.job({item(QStringLiteral("Tiere"), 0)})).written == 2);
    // The unit-list file cannot be replaced: a folder stands in its place.
    QVERIFY(QFile::remove(unitListFilePath(5)));
    QVERIFY(QDir().mkpath(unitListFilePath(5)));
    QuestionFileResult result = buildQuestionFile(course.job({item(QStringLiteral("Zu Hause"), 2)}));
    QVERIFY(!result.saved);
    // Zu Hause has one word with a picture, "la mesa", and it is counted although the build as a
    // whole was not saved.
    QCOMPARE(result.written, 1); // the question file, written first, is in place
    QVERIFY(QFileInfo(unitListFilePath(5)).isDir());
    // The question file cannot be replaced either: the old unit list stays, and no question counts.
    QVERIFY(QDir().rmdir(unitListFilePath(5)));
    QVERIFY(writeFile(unitListFilePath(5), "Tiere\t0\t\n"));
    const QString questions = questionFilePath(5);
    QVERIFY(QFile::remove(questions));
    QVERIFY(QDir().mkpath(questions));
    result = buildQuestionFile(course.job({item(QStringLiteral("Zu Hause"), 2)}));
    QCOMPARE(result.written, 0);
    QVERIFY(!result.saved);
    QVERIFY(QFileInfo(questions).isDir());
    QCOMPARE(quizfixture::readAll(unitListFilePath(5)), QStringLiteral("Tiere\t0\t\n"));
    // No temporary files are left behind.
    QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(unitListFilePath(5)).fileName()});
}

void TestQuizFiles::learnersDirectoryIsMade() {
    TestEnvironment env;
    Course course(env);
    // Neither "new" nor "learner" has been created, so the build has to make both levels. The
    // setting comes before the call to job(), which works out the output paths.
    settings::writeString(settings::UserDirectory, env.root() + QStringLiteral("/new/learner/"));
    QCOMPARE(buildQuestionFile(course.job({item(QStringLiteral("Tiere"), 0)})).written, 2);
    QVERIFY(QFileInfo::exists(env.root() + QStringLiteral("/new/learner/picquiz1.qst")));
    QVERIFY(QFileInfo::exists(env.root() + QStringLiteral("/new/learner/picquiz1.lst")));
}

// Supplies main() for this test program. The moc output is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestQuizFiles)
#include "tst_quizfiles.moc"
