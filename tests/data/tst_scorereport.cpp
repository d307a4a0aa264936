/*
 * Checks the plain-text score report that is made from the quiz history, from single fields up to
 * the file on disk. The formatting tests pass ScoreRecord values straight to the report functions
 * and compare strings. The file tests set up a TestEnvironment, call storeDirectories(), put a
 * history in the learner's folder, and only then call WriteScoreReport() and read back what lies
 * there. One set of fixture records serves both routes, so the formatted text and the written file
 * are held to the same expected report. The failure tests check that an old report survives when
 * no new one can be made.
 */
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <climits>

namespace {

ScoreRecord run(int day, int month, int year, int hour, int minute, int second, int setSize, int correct, int answered,
                const QString& units) {
    ScoreRecord r;
    r.szUnits = units;
    r.nDay = day;
    r.nMonth = month;
    r.nYear = year;
    r.nHour = hour;
    r.nMinute = minute;
    r.nSecond = second;
    r.nSetSize = setSize;
    r.nCorrect = correct;
    r.nAnswered = answered;
    return r;
}

// The fixture history: 22 empty records, then eight runs that show every kind of line.
QList<ScoreRecord> fixtureRecords() {
    // Starts with 22 default records so that the eight runs below become numbers 23 to 30 of a
    // 30-line report.
    QList<ScoreRecord> records(22);
    records << run(3, 5, 2024, 14, 7, 9, 4, 3, 4, QStringLiteral("\tAnimals\n"))
            << run(4, 5, 2024, 8, 15, 0, 4, 2, 3, QStringLiteral("\tAnimals\n\tColours\n"))
            << run(4, 5, 2024, 9, 0, 59, 11, 0, 0, QStringLiteral("\tColours\n"))
            << run(5, 5, 2024, 17, 0, 0, 0, 3, 4, QStringLiteral("\tNumbers\n"))
            << run(12, 6, 2024, 23, 59, 59, 11, 5, 7, QStringLiteral("\tAnimals\n\tColours\n"))
            << run(1, 7, 2024, 0, 0, 0, 19, 19, 19, QStringLiteral("\tFood \u00e4\u00f6\u00fc\n\tDrinks\n"))
            << run(31, 12, 2024, 12, 30, 0, 2, 1, 2, QString())
            << run(1, 1, 2025, 6, 5, 4, 3, 2, 3, QStringLiteral("\tAnimals"));
    return records;
}

// Lays the records end to end with no header or separator, as the history file holds them.
QByteArray historyBytes(const QList<ScoreRecord>& records) {
    QByteArray bytes;
    for (const ScoreRecord& r : records)
        bytes += *r.toBytes();
    return bytes;
}

QString expectedReport() {
    return QString::fromUtf8(readFile(QStringLiteral(TRAINER_SOURCE_DIR "/tests/data/score-report.expected")));
}

} // namespace

// Each private slot runs as a test of its own; a slot ending in _data only supplies the rows for
// the slot of the same name without that ending. Tests that touch files build a new
// TestEnvironment per row, so no row sees another's files.
class TestScoreReport : public QObject {
    Q_OBJECT
private slots:
    void reportOfTheFixtureHistory();
    void writtenReportMatchesTheFixture();
    void newHistoryShowsOnlyNumbers();
    void percentage_data();
    void percentage();
    void dateText_data();
    void dateText();
    void familyAndCourseChooseNamesAndHeader_data();
    void familyAndCourseChooseNamesAndHeader();
    void shortHistoryGivesEmptyRecords();
    void nothingWrittenWithoutAReadableHistory_data();
    void nothingWrittenWithoutAReadableHistory();
    void failedWriteKeepsTheOldReport();
};

void TestScoreReport::reportOfTheFixtureHistory() {
    const QString expected = expectedReport();
    QVERIFY(!expected.isEmpty());
    // String 1475 is the heading of the picture quiz report; the formatter adds the tab before it
    // and the blank line after it.
    QCOMPARE(formatScoreReport(fixtureRecords(), platform::loadString(1475)), expected);
}

void TestScoreReport::writtenReportMatchesTheFixture() {
    TestEnvironment env;
    env.storeDirectories();
    // WriteScoreReport() without an argument takes the quiz kind from this setting, so it must be
    // stored before the call. Kind 5 leads to the picquiz names.
    settings::writeInt(settings::LastWindowKind, 5);
    writeFile(historyFilePath(5), historyBytes(fixtureRecords()));
    QVERIFY(WriteScoreReport());
    // Compares bytes, not text, so the encoding is checked too: the umlauts in one unit name must
    // arrive as UTF-8.
    QCOMPARE(readFile(env.userDirectory() + QStringLiteral("picquiz1.txt")), expectedReport().toUtf8());
    // Only the report was written beside the history.
    QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("picquiz1.hst"), QStringLiteral("picquiz1.txt")}));
}

void TestScoreReport::newHistoryShowsOnlyNumbers() {
    QString expected = QStringLiteral("\tPicture quiz scores\n\n");
    for (int k = 1; k <= 30; ++k)
        expected += QString::asprintf("%2d\n", k);
    QCOMPARE(formatScoreReport(QList<ScoreRecord>(30), platform::loadString(1475)), expected);
    // Missing records count as empty.
    QCOMPARE(formatScoreReport({}, platform::loadString(1475)), expected);
}

void TestScoreReport::percentage_data() {
    QTest::addColumn<int>("setSize");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QString>("text");
    QTest::addRow("3 of 4") << 4 << 3 << 4 << "75 %";
    QTest::addRow("2 of 3 rounds up") << 4 << 2 << 3 << "67 %";
    QTest::addRow("1 of 3 rounds down") << 4 << 1 << 3 << "33 %";
    // 1 of 200 is 0.5 percent, which must become 1 and not be cut to 0.
    QTest::addRow("a half rounds up") << 4 << 1 << 200 << "1 %";
    // The percentage is taken of the answered questions, not of the set: 5 / 7 is 71.4 percent,
    // while 5 of 12 would give 42.
    QTest::addRow("5 of 7 in a set of 12") << 11 << 5 << 7 << "71 %";
    // With nothing answered there is no quotient to form; -1 stands in its place.
    QTest::addRow("no answers") << 4 << 3 << 0 << "-1 %";
    // A set size of zero marks an empty record, so the text stays empty although 3 of 4 would give
    // 75.
    QTest::addRow("set size 0") << 0 << 3 << 4 << "";
    // INT_MAX times 100 does not fit in 32 bits, so the calculation has to be done in a wider type
    // to reach 100.
    QTest::addRow("product beyond 32 bits") << 4 << INT_MAX << INT_MAX << "100 %";
    QTest::addRow("damaged counters stay within 19") << 4 << INT_MIN << 1 << "-1 %";
}

void TestScoreReport::percentage() {
    QFETCH(int, setSize);
    QFETCH(int, correct);
    QFETCH(int, answered);
    QFETCH(QString, text);
    const ScoreRecord r = run(1, 1, 2024, 0, 0, 0, setSize, correct, answered, QString());
    QCOMPARE(reportPercentageText(r), text);
    QVERIFY(reportPercentageText(r).size() <= kReportFieldLength);
}

void TestScoreReport::dateText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<ScoreRecord>("record");
    QTest::addColumn<QString>("text");
    QTest::addRow("empty record") << 7 << ScoreRecord() << " 7";
    QTest::addRow("empty record 30") << 30 << ScoreRecord() << "30";
    // The number is padded to two places, then come two spaces, year, month and day as eight
    // digits, a space, and the time as six.
    QTest::addRow("a run") << 28 << run(3, 5, 2024, 14, 7, 9, 4, 3, 4, QString()) << "28  20240503 140709";
    QTest::addRow("the last second of a year")
        << 30 << run(31, 12, 2024, 23, 59, 59, 1, 1, 1, QString()) << "30  20241231 235959";
    // The date and time share 15 characters, the length of "20240503 140709". INT_MIN as the year
    // takes 11 of them, which leaves four for the month: "-214".
    QTest::addRow("damaged fields are cut")
        << 30 << run(-1, INT_MIN, INT_MIN, INT_MIN, 0, 0, 1, 1, 1, QString()) << "30  -2147483648-214";
}

void TestScoreReport::dateText() {
    QFETCH(int, number);
    QFETCH(ScoreRecord, record);
    QFETCH(QString, text);
    QCOMPARE(reportDateText(number, record), text);
    QVERIFY(reportRecordLine(number, record).size() <= 4999);
}

void TestScoreReport::familyAndCourseChooseNamesAndHeader_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("header");
    QTest::addRow("9, second course") << 9 << true << "unittest2.hst"
                                      << "unittest2.txt"
                                      << "Unit test scores";
    QTest::addRow("9, first course") << 9 << false << "unittest1.hst"
                                     << "unittest1.txt"
                                     << "Unit test scores";
    QTest::addRow("5, second course") << 5 << true << "picquiz2.hst"
                                      << "picquiz2.txt"
                                      << "Picture quiz scores";
    QTest::addRow("6, first course") << 6 << false << "wordquiz1.hst"
                                     << "wordquiz1.txt"
                                     << "Word quiz scores";
}

void TestScoreReport::familyAndCourseChooseNamesAndHeader() {
    QFETCH(int, kind);
    QFETCH(bool, secondCourse);
    QFETCH(QString, history);
    QFETCH(QString, report);
    QFETCH(QString, header);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::LastWindowKind, kind);
    // Without this setting the first course is in force, which the rows for the first course rely
    // on.
    if (secondCourse)
        settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    writeFile(env.userDirectory() + history, ScoreHistory::emptyFile());
    QVERIFY(WriteScoreReport());
    const QString text = QString::fromUtf8(readFile(env.userDirectory() + report));
    QVERIFY(text.startsWith(QLatin1Char('\t') + header + QLatin1String("\n\n 1\n")));
    // Exactly the history and the report: a report under a further, wrong name would make it
    // three.
    QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files).size(), 2);
}

void TestScoreReport::shortHistoryGivesEmptyRecords() {
    TestEnvironment env;
    env.storeDirectories();
    // Ten runs and an eleventh record cut after its minute.
    QList<ScoreRecord> records;
    for (int i = 1; i <= 10; ++i)
        records << run(i, 1, 2024, 10, 0, 0, 4, 4, 4, QString());
    QByteArray bytes = historyBytes(records);
    // The records here have equal sizes, so this partial one starts where the eleventh belongs.
    bytes += records.first().toBytes()->first(320);
    writeFile(historyFilePath(5), bytes);
    QVERIFY(WriteScoreReport(5));
    const QStringList lines = QString::fromUtf8(readFile(reportFilePath(5))).split(QLatin1Char('\n'));
    // Heading and blank line, 30 records, and the empty piece that split() gives after the last
    // newline. Record k is therefore at index k + 1.
    QCOMPARE(lines.size(), 2 + 30 + 1);
    QCOMPARE(lines.at(2), QStringLiteral(" 1  20240101 100000  100 %"));
    QCOMPARE(lines.at(11), QStringLiteral("10  20240110 100000  100 %"));
    // The cut record keeps its date up to the minute; its second and its counters read as zero.
    QCOMPARE(lines.at(12), QStringLiteral("11  20240101 100000"));
    // From here on the file holds no bytes at all, and the records show as bare numbers.
    QCOMPARE(lines.at(13), QStringLiteral("12"));
    QCOMPARE(lines.at(31), QStringLiteral("30"));
}

void TestScoreReport::nothingWrittenWithoutAReadableHistory_data() {
    QTest::addColumn<bool>("historyIsFolder");
    QTest::addRow("no history") << false;
    QTest::addRow("a folder in place of the history") << true;
}

void TestScoreReport::nothingWrittenWithoutAReadableHistory() {
    QFETCH(bool, historyIsFolder);
    TestEnvironment env;
    env.storeDirectories();
    writeFile(reportFilePath(5), "the old report\n");
    if (historyIsFolder)
        QVERIFY(QDir().mkpath(historyFilePath(5)));
    // The old report must stay as it was: a failed read may not empty or replace it.
    QVERIFY(!WriteScoreReport(5));
    QCOMPARE(readFile(reportFilePath(5)), QByteArray("the old report\n"));
}

void TestScoreReport::failedWriteKeepsTheOldReport() {
    TestEnvironment env;
    env.storeDirectories();
    writeFile(historyFilePath(5), historyBytes(fixtureRecords()));
    writeFile(reportFilePath(5), "the old report\n");
    // Starts as true so that the check below can pass only if the call itself returned false.
    bool written = true;
    platform::WriteResult why;
    {
        // A disk that takes no more than 200 bytes of any file.
        const FileSizeLimit full(200);
        // The history and the old report were written before the limit began, and the result is
        // kept for checking after the block, when the limit object is gone.
        written = WriteScoreReport(5, &why);
    }
    QVERIFY(!written);
    QCOMPARE(why.fault, platform::WriteFault::FileTooLarge);
    QCOMPARE(readFile(reportFilePath(5)), QByteArray("the old report\n"));
    // The hidden files are listed as well, so a partly written temporary file left in the folder
    // would show up here.
    QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("picquiz1.hst"), QStringLiteral("picquiz1.txt")}));
}

// Runs on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestScoreReport)

#include "tst_scorereport.moc"
