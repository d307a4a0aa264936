/*
 * Appends runs to score histories in a temporary environment and compares the resulting files byte
 * for byte and field by field. Each test builds its own TestEnvironment, fills the history from
 * run() and historyOfRuns(), calls AppendScore and then looks at the history, the backup and
 * whatever else lies in the folder. The failure tests refuse a single step through hooks, limit
 * the file size or take the folder away, and expect the old history to be untouched. The kill test
 * starts this same program again as a child that appends until it is killed, so main() has to tell
 * the two roles apart before the tests start.
 */
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "data/ScoreHistory.h"
#include "data/ScoreReport.h"
#include "platform/Profile.h"
#include "platform/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Failed comparisons print the fields, not bytes.
namespace QTest {
// QTest frees the returned text with delete[], which is why it comes from qstrdup. Tabs and line
// feeds of the units are written as \t and \n so that a record stays on one line of the test log.
template <> char* toString(const ScoreRecord& r) {
    return qstrdup(QStringLiteral("ScoreRecord{%1|%2.%3.%4 %5:%6:%7|%8 %9/%10}")
                       .arg(QString(r.szUnits)
                                .replace(QLatin1Char('\t'), QLatin1String("\\t"))
                                .replace(QLatin1Char('\n'), QLatin1String("\\n")))
                       .arg(r.nDay)
                       .arg(r.nMonth)
                       .arg(r.nYear)
                       .arg(r.nHour)
                       .arg(r.nMinute)
                       .arg(r.nSecond)
                       .arg(r.nSetSize)
                       .arg(r.nCorrect)
                       .arg(r.nAnswered)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// A run whose counters carry its sequence number, so that a history shows which runs it holds and in which order.
ScoreRecord run(int sequence) {
    // The day runs from 1 to 28, so it exists in every month and is never 0, the value that marks
    // an empty record. Sequence 30 gives day 3, month 7, 06:30:30, with 30 in all three counters.
    ScoreRecord r;
    r.szUnits = QStringLiteral("\tUnit %1\n").arg(sequence);
    r.nDay = 1 + sequence % 28;
    r.nMonth = 1 + sequence % 12;
    r.nYear = 2024;
    r.nHour = sequence % 24;
    r.nMinute = sequence % 60;
    r.nSecond = 30;
    r.nSetSize = sequence;
    r.nCorrect = sequence;
    r.nAnswered = sequence;
    return r;
}

// A history of runs 1 to count, then trailing bytes that make no whole record.
QByteArray historyOfRuns(int count, int trailing = 0) {
    QByteArray bytes;
    // Counting starts at 1 because newestRunOf() returns 0 for a history without runs. A count of
    // 0 gives no bytes at all, which is not the same as a history of empty records.
    for (int i = 1; i <= count; ++i)
        bytes += *run(i).toBytes();
    return bytes + QByteArray(trailing, '\x7f');
}

// Files in dir other than the expected ones: temporary files an append must not leave behind.
QStringList strayFiles(const QString& dir, const QStringList& expected) {
    // Reports extra names only: an expected file that is absent goes unnoticed here and needs a
    // check of its own. Hidden files are listed too, since a temporary file may have a name that
    // begins with a dot.
    QStringList stray;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
        if (!expected.contains(name))
            stray << name;
    }
    return stray;
}

// The history must be whole: 336 × n bytes, empty records only before the runs, the runs in sequence. Returns the
// sequence number of the newest run (0 for none), or -1 when the file is damaged.
int newestRunOf(const QByteArray& bytes, QString* why) {
    // Only a history of the full record count passes, so this does not suit the shorter histories
    // that historyOfRuns() can make. The kill test meets this because its history starts without a
    // file, and the first append then creates all records.
    if (bytes.size() != ScoreHistory::kFileSize) {
        *why = QStringLiteral("%1 bytes").arg(bytes.size());
        return -1;
    }
    int previous = 0;
    bool inRuns = false;
    for (int k = 0; k < ScoreHistory::kRecordCount; ++k) {
        // The view reaches from record k to the end of the file; the record is read from its
        // front.
        const ScoreRecord r = ScoreRecord::fromBytes(QByteArrayView(bytes).sliced(k * ScoreRecord::kSize));
        // Day 0 means an empty record. Once a run has been seen, no empty record may follow,
        // because new runs enter at the end and push the empty ones out at the front.
        if (r.nDay == 0) {
            if (inRuns) {
                *why = QStringLiteral("empty record %1 after a run").arg(k);
                return -1;
            }
            continue;
        }
        // The first run found may have any number, since older ones drop out: after 31 appends the
        // file holds runs 2 to 31. From there on each number must be one higher than the last.
        // Date and time are not compared, as the append stamps them itself and run() would give
        // other values.
        if (r.szUnits != run(r.nSetSize).szUnits || r.nCorrect != r.nSetSize || r.nAnswered != r.nSetSize ||
            (inRuns && r.nSetSize != previous + 1)) {
            *why = QStringLiteral("record %1 is %2 after run %3").arg(k).arg(QTest::toString(r)).arg(previous);
            return -1;
        }
        inRuns = true;
        previous = r.nSetSize;
    }
    return previous;
}

// The child of killedAppendsLeaveAWholeHistory: appends runs to the kind-5 history of the settings file until it
// is killed, each with the next sequence number, and reports each one done on standard output.
int appendUntilKilled(const QString& settingsFile) {
    // The child must use the parent's settings file before it asks for the path, or it would
    // append to a history the parent does not look at.
    platform::Profile::setFileName(settingsFile);
    const QString path = GetHistoryPath(5);
    for (;;) {
        // The next number comes from the file and not from a counter, so a new child goes on where
        // the killed one stopped. A last record that is still empty has set size 0 and also leads
        // to 1.
        int next = 1;
        const QList<ScoreRecord> records = ScoreHistory::readAll(path);
        if (!records.isEmpty())
            next = records.last().nSetSize + 1;
        // Ending here is how a failed append becomes visible: the parent requires the child to be
        // still running just before it kills it.
        if (!AppendScore(5, run(next).szUnits, next, next, next))
            return 1;
        std::printf("done %d\n", next);
        // Standard output into a pipe is buffered, and SIGKILL discards what is still in the
        // buffer. Without the flush the parent would miss appends that were done.
        std::fflush(stdout);
    }
}

} // namespace

// QTest runs the private slots in the order of their declaration and calls a slot named with _data
// first to fill the table for the slot of the same name. Each row is a separate call and so gets a
// fresh TestEnvironment.
class TestScoreHistory : public QObject {
    Q_OBJECT
private slots:
    void appendKeepsTheRecordCount_data();
    void appendKeepsTheRecordCount();
    void unitsText_data();
    void unitsText();
    void historyOfEachFamilyAndCourse_data();
    void historyOfEachFamilyAndCourse();
    void kindWithoutFamilyWritesNothing();
    void failedStepKeepsTheOldHistory_data();
    void failedStepKeepsTheOldHistory();
    void fullDiskKeepsTheOldHistory_data();
    void fullDiskKeepsTheOldHistory();
    void missingDirectory_data();
    void missingDirectory();
    void killedAppendsLeaveAWholeHistory();
    void courseToolDumpsTheHistory();
};

// The number of records stays what it was, except that a missing file gives 30 and a file of 0
// bytes gives 1. The set size is one less than the number of questions: 11 stands for 12. The
// percentage is correct of answered, rounded: 5 of 7 is 71.4 and shows as 71, 2 of 3 is 66.7 and
// shows as 67.
void TestScoreHistory::appendKeepsTheRecordCount_data() {
    QTest::addColumn<int>("existing"); // runs in the file before; -1: no file
    QTest::addColumn<int>("trailing"); // bytes after them
    QTest::addColumn<int>("setSize");  // as the quiz view passes them
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("count"); // records after the append
    QTest::addColumn<QString>("storedUnits");
    QTest::addColumn<QString>("percentage"); // as the report shows the new run

    const QString two = QStringLiteral("\tAnimals\n\tColours\n");
    // 12 questions, 7 answered, 5 of them right.
    QTest::addRow("first append creates 29 empty and the new") << -1 << 0 << 11 << 5 << 7 << two << 30 << two << "71 %";
    QTest::addRow("31st append drops the oldest") << 30 << 0 << 11 << 5 << 7 << two << 30 << two << "71 %";
    QTest::addRow("10 records stay 10") << 10 << 0 << 3 << 3 << 4 << two << 10 << two << "75 %";
    QTest::addRow("1 record becomes the new alone") << 1 << 0 << 3 << 2 << 3 << two << 1 << two << "67 %";
    QTest::addRow("0 bytes become the new alone") << 0 << 0 << 3 << 2 << 3 << two << 1 << two << "67 %";
    // The file has 30 × 336 + 200 = 10280 bytes. Only the 30 whole records count, so 10080 bytes
    // remain after the append.
    QTest::addRow("trailing bytes are dropped") << 30 << 200 << 3 << 2 << 3 << two << 30 << two << "67 %";
    QTest::addRow("no answers give -1") << 30 << 0 << 11 << 0 << 0 << two << 30 << two << "-1 %";
    QTest::addRow("set size 0 gives no percentage") << 30 << 0 << 0 << 3 << 4 << two << 30 << two << "";
    QTest::addRow("units cut to 299 bytes")
        << 5 << 0 << 1 << 1 << 1 << QString(400, QLatin1Char('x')) << 5 << QString(299, QLatin1Char('x')) << "100 %";
    // Each of these characters takes two bytes in UTF-8. Of the 299 bytes allowed, 149 characters
    // fill 298; a cut at 299 would leave half a character at the end.
    QTest::addRow("units cut between characters")
        << 5 << 0 << 1 << 1 << 1 << QString(200, QChar(0x00e4)) << 5 << QString(149, QChar(0x00e4)) << "100 %";
    QTest::addRow("units end at a zero character")
        << 5 << 0 << 1 << 1 << 1 << QStringLiteral("\tA\n") + QChar(0) + QStringLiteral("\tB\n") << 5
        << QStringLiteral("\tA\n") << "100 %";
}

// Compares the file after the append with the one before, shifted by one record, then checks the
// new record, the backup and the report in turn.
void TestScoreHistory::appendKeepsTheRecordCount() {
    QFETCH(int, existing);
    QFETCH(int, trailing);
    QFETCH(int, setSize);
    QFETCH(int, correct);
    QFETCH(int, answered);
    QFETCH(QString, units);
    QFETCH(int, count);
    QFETCH(QString, storedUnits);
    QFETCH(QString, percentage);
    TestEnvironment env;
    env.storeDirectories();
    // The AppendScore overload without a kind takes it from this setting, as does
    // WriteScoreReport() without an argument further down.
    settings::writeInt(settings::LastWindowKind, 5);
    const QString path = GetHistoryPath(5);
    QCOMPARE(path, env.userDirectory() + QStringLiteral("picquiz1.hst"));
    // Without a file the append starts from a history of empty records, so that is what the
    // shifted records and the backup are compared with. No file is written in that case, or the
    // creation would not be tested.
    const QByteArray before = existing < 0 ? ScoreHistory::emptyFile() : historyOfRuns(existing, trailing);
    if (existing >= 0)
        writeFile(path, before);
    // The stamp of the new record is compared down to the second, so the expected time must come
    // from the environment's clock and not from the system's.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(env.clock());

    QVERIFY(AppendScore(units, setSize, correct, answered));

    const QByteArray after = readFile(path);
    QCOMPARE(after.size(), qsizetype(count) * ScoreRecord::kSize);
    const QList<ScoreRecord> records = ScoreHistory::readAll(path);
    // Records 1 to n - 1 move forward unchanged, byte for byte.
    QCOMPARE(after.first(after.size() - ScoreRecord::kSize),
             count > 1 ? before.mid(ScoreRecord::kSize, (count - 1) * ScoreRecord::kSize) : QByteArray());
    // Run 1 has dropped out, so record 0 is now run 2. With 10 runs, records 0 to 8 are runs 2 to
    // 10 and record 9 is the new one; with a count of 1 nothing is left to compare.
    for (int k = 0; k + 1 < count; ++k)
        QCOMPARE(records.at(k), existing < 0 ? ScoreRecord() : run(k + 2));

    const ScoreRecord& fresh = records.last();
    QCOMPARE(fresh.szUnits, storedUnits);
    QCOMPARE(fresh.nDay, now.date().day());
    QCOMPARE(fresh.nMonth, now.date().month());
    QCOMPARE(fresh.nYear, now.date().year());
    QCOMPARE(fresh.nHour, now.time().hour());
    QCOMPARE(fresh.nMinute, now.time().minute());
    QCOMPARE(fresh.nSecond, now.time().second());
    QCOMPARE(fresh.nSetSize, setSize);
    QCOMPARE(fresh.nCorrect, correct);
    QCOMPARE(fresh.nAnswered, answered);
    // The slot after the units text is zero.
    const QByteArray slot = after.sliced(after.size() - ScoreRecord::kSize, ScoreRecord::kUnitsWidth);
    // The length is taken in UTF-8 bytes and not in characters: the 149 two-byte characters fill
    // 298 bytes, and the zeros start after those.
    QCOMPARE(slot.sliced(storedUnits.toUtf8().size()),
             QByteArray(ScoreRecord::kUnitsWidth - storedUnits.toUtf8().size(), '\0'));

    // The backup holds the history as it was before the append, whole.
    QCOMPARE(readFile(historyBackupPath()), before);
    QCOMPARE(historyBackupPath(), env.userDirectory() + QStringLiteral("history.bak"));
    QCOMPARE(strayFiles(env.userDirectory(), {QStringLiteral("picquiz1.hst"), QStringLiteral("history.bak")}),
             QStringList());

    // The report shows the new run as its last record with this percentage.
    QVERIFY(WriteScoreReport());
    // The report is split at line feeds, while the text of a record may hold some itself because
    // of its units. So only the first line of the expected text can be looked up in the list. The
    // new run is the last record, hence its number is count.
    const QStringList lines = QString::fromUtf8(readFile(reportFilePath(5))).split(QLatin1Char('\n'));
    const QString line = reportRecordLine(count, fresh);
    QVERIFY2(lines.contains(line.section(QLatin1Char('\n'), 0, 0)), qPrintable(line));
    QCOMPARE(reportPercentageText(fresh), percentage);
}

// The title is what stands before the first tab of a line, or the whole line when it has none.
// Each title becomes a tab, the title and a line feed, and an empty line still gives an entry with
// an empty title.
void TestScoreHistory::unitsText_data() {
    QTest::addColumn<QByteArray>("unitList"); // null: no file
    QTest::addColumn<QString>("units");

    QTest::addRow("two lines") << QByteArray("Animals\t3\t\nColours\t7\t\n")
                               << QStringLiteral("\tAnimals\n\tColours\n");
    QTest::addRow("no file") << QByteArray() << QString();
    // QByteArray("") is empty but not null, unlike the QByteArray() of the row above. This row
    // therefore does write a file, with 0 bytes.
    QTest::addRow("empty file") << QByteArray("") << QString();
    QTest::addRow("line ends of another system")
        << QByteArray("Animals\t3\t\r\nColours\t7\t\r\n") << QStringLiteral("\tAnimals\n\tColours\n");
    QTest::addRow("line without a tab") << QByteArray("Animals\n") << QStringLiteral("\tAnimals\n");
    QTest::addRow("last line without a line feed")
        << QByteArray("Animals\t3\t\nColours\t7\t") << QStringLiteral("\tAnimals\n\tColours\n");
    QTest::addRow("empty line") << QByteArray("\nColours\t7\t\n") << QStringLiteral("\t\n\tColours\n");
    QTest::addRow("UTF-8 titles") << QByteArray("Tiere und Pflanzen \xc3\xa4\t3\t\n")
                                  << QStringLiteral("\tTiere und Pflanzen \u00e4\n");
}

void TestScoreHistory::unitsText() {
    QFETCH(QByteArray, unitList);
    QFETCH(QString, units);
    TestEnvironment env;
    env.storeDirectories();
    QCOMPARE(unitListFilePath(5), env.userDirectory() + QStringLiteral("picquiz1.lst"));
    // isNull and not isEmpty, or the row with the empty file would run without any file and repeat
    // the row before it.
    if (!unitList.isNull())
        writeFile(unitListFilePath(5), unitList);
    QCOMPARE(unitsTextFromUnitList(5), units);
}

void TestScoreHistory::historyOfEachFamilyAndCourse_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("secondCourse");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("other"); // the same family's history of the other course
    QTest::addRow("5, first course") << 5 << false << "picquiz1.hst"
                                     << "picquiz2.hst";
    QTest::addRow("5, second course") << 5 << true << "picquiz2.hst"
                                      << "picquiz1.hst";
    QTest::addRow("6, first course") << 6 << false << "wordquiz1.hst"
                                     << "wordquiz2.hst";
    QTest::addRow("6, second course") << 6 << true << "wordquiz2.hst"
                                      << "wordquiz1.hst";
    QTest::addRow("9, first course") << 9 << false << "unittest1.hst"
                                     << "unittest2.hst";
    QTest::addRow("9, second course") << 9 << true << "unittest2.hst"
                                      << "unittest1.hst";
}

// Appends to the other course first and to the tested one second, so that a mix-up of the two
// would change a file that already has known bytes.
void TestScoreHistory::historyOfEachFamilyAndCourse() {
    QFETCH(int, kind);
    QFETCH(bool, secondCourse);
    QFETCH(QString, history);
    QFETCH(QString, other);
    TestEnvironment env;
    env.storeDirectories();
    // The other course's history is there and must not change.
    settings::writeString(settings::ActiveCourse,
                          QLatin1String(secondCourse ? settings::kFirstCourseKey : settings::kSecondCourseKey));
    // The kind is passed directly here. The second append leaves it out and depends on
    // LastWindowKind, so both ways to choose the family are covered.
    QVERIFY(AppendScore(kind, QStringLiteral("\tOther\n"), 1, 1, 1));
    QCOMPARE(GetHistoryPath(kind), env.userDirectory() + other);
    const QByteArray otherBefore = readFile(env.userDirectory() + other);

    settings::writeString(settings::ActiveCourse,
                          QLatin1String(secondCourse ? settings::kSecondCourseKey : settings::kFirstCourseKey));
    settings::writeInt(settings::LastWindowKind, kind);
    QCOMPARE(GetHistoryPath(kind), env.userDirectory() + history);
    QVERIFY(AppendScore(QStringLiteral("\tThis\n"), 2, 1, 1));
    const QList<ScoreRecord> records = ScoreHistory::readAll(env.userDirectory() + history);
    QCOMPARE(records.size(), 30);
    QCOMPARE(records.last().szUnits, QStringLiteral("\tThis\n"));
    // The record before the newest must be empty. Had the first append gone into this file as
    // well, its run would stand here.
    QCOMPARE(records.at(28).nDay, 0);
    QCOMPARE(readFile(env.userDirectory() + other), otherBefore);
}

// Both calls must fail for kind 3. Besides the user folder the current folder is checked, because
// a file name without a folder in front would end up there.
void TestScoreHistory::kindWithoutFamilyWritesNothing() {
    TestEnvironment env;
    env.storeDirectories();
    QTemporaryDir current;
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    settings::writeInt(settings::LastWindowKind, 3);
    const bool appended = AppendScore(QStringLiteral("\tA\n"), 4, 3, 4);
    const bool reported = WriteScoreReport();
    const QStringList inCurrent = QDir(current.path()).entryList(QDir::Files | QDir::Hidden);
    // The old folder is restored before the first check on the results: a failed QVERIFY leaves
    // the function at once, and the tests that follow would then run in a temporary folder that
    // has been removed.
    QDir::setCurrent(saved);
    QVERIFY(!appended);
    QVERIFY(!reported);
    QCOMPARE(inCurrent, QStringList());
    QCOMPARE(QDir(env.userDirectory()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The steps stand in the order in which an append takes them: read the history, write the backup,
// read it back, write the new history. Eight steps with 30 and 10 runs, and seven of them also
// without a history, make 23 rows.
void TestScoreHistory::failedStepKeepsTheOldHistory_data() {
    QTest::addColumn<int>("readStep");  // HistoryStep refused; -1: none
    QTest::addColumn<QString>("file");  // the file whose write fails: "backup" or "history"; empty: none
    QTest::addColumn<int>("writeStep"); // platform::SaveStep refused in that write
    QTest::addColumn<int>("existing");  // runs in the history; -1: none
    struct Step {
        const char* name;
        int readStep;
        const char* file;
        platform::SaveStep writeStep;
    };
    using platform::SaveStep;
    // A row refuses either a read step or a write step. Where the file name is empty, the write
    // step is a mere filler, and Open there has no effect.
    const Step steps[] = {
        {"reading the history", int(HistoryStep::ReadHistory), "", SaveStep::Open},
        {"opening the backup", -1, "backup", SaveStep::Open},
        {"writing the backup", -1, "backup", SaveStep::Write},
        {"replacing the old backup", -1, "backup", SaveStep::Replace},
        {"reading the backup back", int(HistoryStep::ReadBackup), "", SaveStep::Open},
        {"opening the new history", -1, "history", SaveStep::Open},
        {"writing it", -1, "history", SaveStep::Write},
        {"replacing the old", -1, "history", SaveStep::Replace},
    };
    for (const Step& step : steps) {
        const QString file = QLatin1String(step.file);
        QTest::addRow("%s, 30 runs", step.name) << step.readStep << file << int(step.writeStep) << 30;
        QTest::addRow("%s, 10 runs", step.name) << step.readStep << file << int(step.writeStep) << 10;
        // Without a history there is no file to read, so refusing that step would prove nothing.
        if (step.readStep != int(HistoryStep::ReadHistory))
            QTest::addRow("%s, no history", step.name) << step.readStep << file << int(step.writeStep) << -1;
    }
}

void TestScoreHistory::failedStepKeepsTheOldHistory() {
    QFETCH(int, readStep);
    QFETCH(QString, file);
    QFETCH(int, writeStep);
    QFETCH(int, existing);
    TestEnvironment env;
    env.storeDirectories();
    const QString path = GetHistoryPath(5);
    // An empty name matches no file that is written, so in the rows with a read step the write
    // hook lets everything pass.
    const QString failing = file == QLatin1String("backup") ? historyBackupPath() : file.isEmpty() ? QString() : path;
    if (existing >= 0)
        writeFile(path, historyOfRuns(existing));
    const QByteArray before = readFile(path);
    bool asked = false;
    // A hook returns false to refuse a step. Both hooks note in asked that the chosen step was
    // reached; otherwise the test could pass because the append failed for some other reason.
    setHistoryStepHook([&](HistoryStep s) {
        asked = asked || int(s) == readStep;
        return int(s) != readStep;
    });
    platform::setWriteStepHook([&](const QString& written, platform::SaveStep s) {
        const bool refused = written == failing && int(s) == writeStep;
        asked = asked || refused;
        return !refused;
    });
    const bool appended = AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4);
    // The hooks refer to local variables of this function, so they must be gone before any check
    // below can return early. A hook left in place would also refuse steps of the next append.
    setHistoryStepHook({});
    platform::setWriteStepHook({});
    QVERIFY(asked);
    QVERIFY(!appended);
    // Existence is checked apart from the content: where there was no history, the failed append
    // must not leave even an empty one.
    QCOMPARE(QFile::exists(path), existing >= 0);
    QCOMPARE(readFile(path), before);
    QStringList expected{QStringLiteral("picquiz1.hst")};
    // The backup is in place once its own write went through.
    if (readStep == int(HistoryStep::ReadBackup) || file == QLatin1String("history"))
        expected << QStringLiteral("history.bak");
    QCOMPARE(strayFiles(env.userDirectory(), expected), QStringList());

    // With the fault gone the next append goes through.
    QVERIFY(AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4));
    QCOMPARE(ScoreHistory::readAll(path).last().szUnits, QStringLiteral("\tNew\n"));
}

// Thirty records take 30 × 336 = 10080 bytes, above the limit of 5000, so the backup fails first.
// In the other row the backup has 0 bytes and passes, and the new history of 336 bytes exceeds
// 100.
void TestScoreHistory::fullDiskKeepsTheOldHistory_data() {
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("limit"); // bytes any one file may grow to
    // The backup (a copy of the old file) does not fit.
    QTest::addRow("backup does not fit") << 30 << 5000;
    // The backup (0 bytes) fits, the new history (one record) does not.
    QTest::addRow("new history does not fit") << 0 << 100;
}

void TestScoreHistory::fullDiskKeepsTheOldHistory() {
    QFETCH(int, existing);
    QFETCH(int, limit);
    TestEnvironment env;
    env.storeDirectories();
    const QString path = GetHistoryPath(5);
    writeFile(path, historyOfRuns(existing));
    const QByteArray before = readFile(path);
    bool appended = true;
    platform::WriteResult why;
    {
        // The limit covers the append alone. The old history is written before it and read again
        // after it, outside this block.
        const FileSizeLimit full{rlim_t(limit)};
        appended = AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4, &why);
    }
    QVERIFY(!appended);
    // The reason is the system's: the file would grow beyond what may be written.
    QCOMPARE(why.fault, platform::WriteFault::FileTooLarge);
    // The expected text is asked from the system too, so the check does not depend on the wording
    // or language of its messages.
    QCOMPARE(why.systemText, qt_error_string(EFBIG));
    QCOMPARE(readFile(path), before);
    QCOMPARE(strayFiles(env.userDirectory(), {QStringLiteral("picquiz1.hst"), QStringLiteral("history.bak")}),
             QStringList());
}

// A path below a device or an ordinary file cannot become a folder whatever rights the user has,
// so these rows fail for an administrator as well. In the last two rows the append has to create
// the folder, with its parent if need be.
void TestScoreHistory::missingDirectory_data() {
    QTest::addColumn<QString>("directory"); // relative to the test's root; absolute when it begins with '/'
    QTest::addColumn<bool>("made");         // the folder can be made: history and report are written there
    QTest::addRow("under a device") << "/dev/null/" << false;
    QTest::addRow("a file in place of the folder") << "user/" << false;
    QTest::addRow("under a file") << "user/deeper/" << false;
    QTest::addRow("no such folder") << "nowhere/" << true;
    QTest::addRow("nor its parent") << "nowhere/deeper/" << true;
}

void TestScoreHistory::missingDirectory() {
    QFETCH(QString, directory);
    QFETCH(bool, made);
    TestEnvironment env;
    env.storeDirectories();
    if (directory.startsWith(QLatin1String("user/"))) {
        // rmdir removes an empty folder only, so this must come before anything is written there.
        // The file then takes the folder's name.
        QDir(env.root()).rmdir(QStringLiteral("user"));
        writeFile(env.root() + QStringLiteral("/user"), "not a folder");
    }
    settings::writeString(settings::UserDirectory, directory.startsWith(QLatin1Char('/'))
                                                       ? directory
                                                       : env.root() + QLatin1Char('/') + directory);
    platform::WriteResult why;
    // The one flag made decides the result of the append, the existence of the history and the
    // result of the report.
    QCOMPARE(AppendScore(5, QStringLiteral("\tNew\n"), 4, 4, 4, &why), made);
    QCOMPARE(QFile::exists(GetHistoryPath(5)), made);
    QCOMPARE(WriteScoreReport(5), made);
    if (made) {
        QCOMPARE(ScoreHistory::readAll(GetHistoryPath(5)).last().szUnits, QStringLiteral("\tNew\n"));
        QVERIFY(QFile::exists(reportFilePath(5)));
    } else {
        QCOMPARE(why.fault, platform::WriteFault::NoFolder);
    }
}

// Kills a child process in the middle of its appends again and again and checks what is left on
// disk. An append may be lost or complete when the kill comes, but the file must never be half
// written.
void TestScoreHistory::killedAppendsLeaveAWholeHistory() {
    TestEnvironment env;
    env.storeDirectories();
    const QString path = GetHistoryPath(5);
    // The fixed seed gives the same delays in every run of the test, though where in an append the
    // kill falls still depends on the system.
    QRandomGenerator random(20240503);
    int kills = 0;
    int appendsSeen = 0;
    // The first 12 rounds start without a history; the other 48 go on with the one the round
    // before has left, so the run numbers keep growing.
    for (int round = 0; round < 60; ++round) {
        // The first rounds start without a history and are killed at any moment, also before the first append.
        const bool fresh = round < 12;
        if (fresh)
            QFile::remove(path);
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--append-until-killed"), env.profilePath()});
        child.start();
        QVERIFY(child.waitForStarted());
        QByteArray out;
        if (fresh) {
            QThread::msleep(random.bounded(120));
        } else {
            // Waits for the first append reported done, so that the short delay after it, below 20
            // milliseconds, falls among appends and not into the start of the program. The loop
            // also ends when the child does, which the next check then reports.
            while (!out.contains('\n') && child.state() == QProcess::Running) {
                child.waitForReadyRead(5000);
                out += child.readAllStandardOutput();
            }
            QThread::usleep(random.bounded(20000));
        }
        QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(5000));
        ++kills;
        // What the child wrote before its death may still be in the pipe. Without this read
        // lastDone could be too low, and a correct history would look too new.
        out += child.readAllStandardOutput();
        const QList<QByteArray> lines = out.trimmed().split('\n');
        // In "done 17" the number starts at position 5. Empty output is handled apart because
        // splitting it still gives one element, which would count as an append.
        const int lastDone = out.trimmed().isEmpty() ? 0 : lines.last().mid(5).toInt();
        appendsSeen += out.trimmed().isEmpty() ? 0 : int(lines.size());

        // The history is the one after the last append reported done, or the next one, whole.
        if (!QFile::exists(path)) {
            // A missing history is accepted only in a round that started without one and in which
            // no append was reported done.
            QVERIFY2(fresh && lastDone == 0, qPrintable(QStringLiteral("round %1: the history is gone").arg(round)));
            continue;
        }
        QString why;
        const int newest = newestRunOf(readFile(path), &why);
        QVERIFY2(newest >= 0, qPrintable(QStringLiteral("round %1: damaged history: %2").arg(round).arg(why)));
        // The child can die after the new history is in place but before it reports so. With 17 as
        // the last one reported, the newest run may be 17 or 18. With nothing reported, any whole
        // history will do.
        QVERIFY2(
            lastDone == 0 ? newest >= 0 : newest == lastDone || newest == lastDone + 1,
            qPrintable(QStringLiteral("round %1: newest run %2, last done %3").arg(round).arg(newest).arg(lastDone)));
        // The backup is whole too (the history before one of the appends).
        const QByteArray backup = readFile(historyBackupPath());
        // No content means that no backup with records exists yet, as after a kill during the very
        // first append. A backup of empty records is whole too and gives 0.
        if (!backup.isEmpty())
            QVERIFY2(newestRunOf(backup, &why) >= 0,
                     qPrintable(QStringLiteral("round %1: backup: %2").arg(round).arg(why)));
    }
    qInfo("%d kills, %d appends done", kills, appendsSeen);
    QVERIFY(appendsSeen > 30); // the kills did fall among appends
}

// Lets a separate program read the file, so the record layout is checked by more than the
// functions that wrote it. The test is skipped when that program has not been built.
void TestScoreHistory::courseToolDumpsTheHistory() {
    const QString tool = QStringLiteral(TRAINER_BINARY_DIR "/bin/trainer-course");
    if (!QFile::exists(tool))
        QSKIP("trainer-course is not built");
    TestEnvironment env;
    env.storeDirectories();
    QVERIFY(AppendScore(5, QStringLiteral("\tAnimals\n\tColours\n"), 11, 5, 7));
    QProcess dump;
    dump.start(tool, {QStringLiteral("dump"), GetHistoryPath(5)});
    QVERIFY(dump.waitForFinished(10000));
    QCOMPARE(dump.exitCode(), 0);
    // Output that is not JSON gives an empty object, so the first comparison below fails instead
    // of the test crashing.
    const QJsonObject json = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
    QCOMPARE(json.value(QStringLiteral("kind")).toString(), QStringLiteral("history"));
    QCOMPARE(json.value(QStringLiteral("recordCount")).toInt(), 30);
    const QJsonArray records = json.value(QStringLiteral("records")).toArray();
    QCOMPARE(records.size(), 30);
    // The append created the history, so the records before the new one are empty and have day 0.
    QCOMPARE(records.at(0).toObject().value(QStringLiteral("nDay")).toInt(), 0);
    const QJsonObject last = records.at(29).toObject();
    const QDateTime now = QDateTime::fromSecsSinceEpoch(env.clock());
    QCOMPARE(last.value(QStringLiteral("szUnits")).toString(), QStringLiteral("\tAnimals\n\tColours\n"));
    QCOMPARE(last.value(QStringLiteral("nDay")).toInt(), now.date().day());
    QCOMPARE(last.value(QStringLiteral("nYear")).toInt(), now.date().year());
    QCOMPARE(last.value(QStringLiteral("nSecond")).toInt(), now.time().second());
    QCOMPARE(last.value(QStringLiteral("nSetSize")).toInt(), 11);
    QCOMPARE(last.value(QStringLiteral("nCorrect")).toInt(), 5);
    QCOMPARE(last.value(QStringLiteral("nAnswered")).toInt(), 7);
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The child's argument must be caught before qExec, which would reject it as an unknown
    // option. The application object comes first in both roles, as the parent needs it to find the
    // path of its own program.
    if (argc == 3 && std::strcmp(argv[1], "--append-until-killed") == 0)
        return appendUntilKilled(QString::fromLocal8Bit(argv[2]));
    TestScoreHistory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scorehistory.moc"
