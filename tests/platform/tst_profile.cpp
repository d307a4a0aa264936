/*
 * Tests the settings store behind profile(): typed reads with defaults, writes that reach the file
 * at once or together in a batch, and files that are damaged, unreachable or changed by others.
 * Each test starts with a TestEnvironment, whose profilePath() names the settings file. Values are
 * checked through profile(), often after reload() has dropped what is in memory, and through
 * iniValues(), which reads the file itself. The executable is also its own child process: main()
 * runs stepChild() when started with a step mode, and the last two tests kill that child to see
 * what the file holds.
 */
#include "common/IniFile.h"
#include "common/TestFixture.h"
#include "common/WriteCounter.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

// Lets a batch row carry its work as a callable: addColumn and QFETCH need a type known to the
// meta-object system.
Q_DECLARE_METATYPE(std::function<void()>)

using platform::profile;

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void typedReadsUseTheDefault();
    void writesReachTheFileAtOnce();
    void unchangedWriteLeavesTheFileAlone();
    void batch_data();
    void batch();
    void failedBatchIsReportedAndStoredByTheNextWrite();
    void readBlock_data();
    void readBlock();
    void damagedFileGivesDefaults_data();
    void damagedFileGivesDefaults();
    void failedWriteIsNotReportedAsDone();
    void writesAfterDamageOrFailure_data();
    void writesAfterDamageOrFailure();
    void valuesReadBackAtTheNextStart_data();
    void valuesReadBackAtTheNextStart();
    void valuesOfOtherFormsSurviveAWrite();
    void eachStepIsInTheFileForAnotherProcess();
    void killedStepsLeaveAWholeFile();
};

namespace {

// What the next start reads from the file, as "section/entry=value" in key order; "<folder>" when a folder stands
// in its place.
QStringList fileContents(const QString& path) {
    if (QFileInfo(path).isDir())
        return {QStringLiteral("<folder>")};
    QStringList lines;
    if (!QFileInfo(path).isFile())
        return lines;
    // A QMap runs in key order, so the lines can be compared with a fixed list whatever the order
    // in the file: S/a, S/b, T/c.
    const QMap<QString, QVariant> values = iniValues(path);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value().toString();
    return lines;
}

// One record step of the course window, as far as its settings go: one batch that sets the record and clears the
// media file settings and sets them again.
void step(int n) {
    // For n = 3 the file goes from m2 to m3 in one write. Without the batch, a cleared MediaFileA,
    // or record 3 with media file m2, could be what a killed process leaves.
    profile().batch([n] {
        profile().writeInt("Course1", "RecordIndex", n);
        profile().writeString("Course1", "MediaFileA", QString());
        profile().writeString("Course1", "MediaFileA", QStringLiteral("m%1").arg(n));
        profile().writeString("Course1", "MediaFileB", QStringLiteral("Sprecher %1").arg(n));
    });
}

// The child of the kill tests: steps through records 1, 2, ... and reports each step done on standard output, as
// "stepped n". With onRequest, each step waits for a line on standard input first; otherwise it steps until killed.
int stepChild(const QString& settingsFile, bool onRequest) {
    platform::Profile::setFileName(settingsFile);
    char line[64];
    for (int n = 1;; ++n) {
        // What the line says does not matter, its arrival allows one step. The end of the input
        // gives null and ends the child with 0.
        if (onRequest && !std::fgets(line, sizeof line, stdin))
            return 0;
        step(n);
        // Reported only after step() has returned, so the reader of the line may expect the values
        // in the file.
        std::printf("stepped %d\n", n);
        // Output to a pipe is held in a buffer; without the flush the parent would wait for a line
        // that has not left the child.
        std::fflush(stdout);
    }
}

QProcess* startStepChild(QObject* parent, const QString& settingsFile, bool onRequest) {
    auto* child = new QProcess(parent);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments({QLatin1String(onRequest ? "--step-on-request" : "--step-until-killed"), settingsFile});
    child->start();
    return child;
}

// The line up to the next line feed the child writes; empty when it ended first.
QByteArray nextLine(QProcess& child, QByteArray& buffer) {
    // One read may bring part of a line or several lines, so what is left over stays in the
    // caller's buffer for the next call, which has to pass the same one.
    while (!buffer.contains('\n') && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        buffer += child.readAllStandardOutput();
    }
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return {};
    const QByteArray line = buffer.left(end);
    buffer.remove(0, end + 1);
    return line;
}

// Record index and media file A as the next start reads them; -1 and the empty text when the file holds none.
std::pair<int, QString> storedStep(const QString& path) {
    const QMap<QString, QVariant> values = iniValues(path);
    return {values.value(QStringLiteral("Course1/RecordIndex"), -1).toInt(),
            values.value(QStringLiteral("Course1/MediaFileA")).toString()};
}

// QVERIFY and QCOMPARE leave the function with a plain return, so this helper has to be void; a
// failure ends the helper, not the test that called it. The bytes are written out when f closes at
// the end of the scope.
void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

void TestProfile::typedReadsUseTheDefault() {
    TestEnvironment env;
    QCOMPARE(profile().readInt("S", "missing", 17), 17);
    QCOMPARE(profile().readString("S", "missing", QStringLiteral("x")), QStringLiteral("x"));
    profile().writeString("S", "text", QStringLiteral("not a number"));
    QCOMPARE(profile().readInt("S", "text", 4), 4);
    profile().writeInt("S", "n", -12);
    QCOMPARE(profile().readInt("S", "n", 4), -12);
}

void TestProfile::writesReachTheFileAtOnce() {
    TestEnvironment env;
    QVERIFY(profile().writeInt("Section", "n", 5));
    QVERIFY(profile().writeString("Section", "s", QStringLiteral("Größe")));
    // A second reader of the same file (the next start, or a crash) sees the values.
    profile().reload();
    QCOMPARE(profile().readInt("Section", "n", 0), 5);
    QCOMPARE(profile().readString("Section", "s", QString()), QStringLiteral("Größe"));
}

void TestProfile::unchangedWriteLeavesTheFileAlone() {
    TestEnvironment env;
    QVERIFY(profile().writeInt("S", "n", 5));
    QVERIFY(profile().writeBlock("S", "b", "abc", 3));
    profile().reload(); // values now come from the file, as strings
    const QDateTime before = QFileInfo(env.profilePath()).lastModified();
    // Puts the next writes at a later time, so that a needless rewrite would show in the
    // modification time.
    QThread::msleep(20);
    // The stored value is now the text 5 and the new one the number 5; the two must count as
    // equal.
    QVERIFY(profile().writeInt("S", "n", 5));
    QVERIFY(profile().writeBlock("S", "b", "abc", 3));
    QCOMPARE(QFileInfo(env.profilePath()).lastModified(), before);
}

void TestProfile::batch_data() {
    // Each row writes inside one batch (nested when asked) over a file holding S/a=1 and S/b=x.
    QTest::addColumn<std::function<void()>>("work");
    // Counted for the whole batch, so it is 0 or 1 in these rows however many values change.
    QTest::addColumn<int>("expectedWrites");
    QTest::addColumn<QStringList>("expectedFile");

    const QStringList before{QStringLiteral("S/a=1"), QStringLiteral("S/b=x")};
    QTest::addRow("nothing") << std::function<void()>([] {}) << 0 << before;
    QTest::addRow("the same values") << std::function<void()>([] {
        profile().writeInt("S", "a", 1);
        profile().writeString("S", "b", QStringLiteral("x"));
    }) << 0 << before;
    // What counts is the state at the end of the batch against the one at its start, not each
    // single write: b is x again, so nothing is left to store.
    QTest::addRow("cleared and set back") << std::function<void()>([] {
        profile().writeString("S", "b", QString());
        profile().writeString("S", "b", QStringLiteral("x"));
    }) << 0 << before;
    // Clearing keeps the entry with an empty value, hence S/b= in the file and not a missing line.
    QTest::addRow("three changes") << std::function<void()>([] {
        profile().writeInt("S", "a", 2);
        profile().writeString("S", "b", QString());
        profile().writeInt("T", "c", 3);
    }) << 1 << QStringList{QStringLiteral("S/a=2"), QStringLiteral("S/b="), QStringLiteral("T/c=3")};
    // The end of the inner batch must not write: the outer one is still open and sets a to 4 after
    // it. One write stores a = 4 and c = 3, and the passing a = 2 does not reach the file.
    QTest::addRow("nested") << std::function<void()>([] {
        profile().writeInt("S", "a", 2);
        profile().batch([] { profile().writeInt("T", "c", 3); });
        profile().writeInt("S", "a", 4);
    }) << 1 << QStringList{QStringLiteral("S/a=4"), QStringLiteral("S/b=x"), QStringLiteral("T/c=3")};
}

void TestProfile::batch() {
    QFETCH(std::function<void()>, work);
    QFETCH(int, expectedWrites);
    QFETCH(QStringList, expectedFile);
    TestEnvironment env;
    QVERIFY(profile().writeInt("S", "a", 1));
    QVERIFY(profile().writeString("S", "b", QStringLiteral("x")));
    profile().reload(); // values as the next start reads them
    WriteCounter writes(env.profilePath());
    QVERIFY(profile().batch([&] {
        work();
        QCOMPARE(writes.count(), 0); // held back while the batch runs
    }));
    QCOMPARE(writes.count(), expectedWrites);
    // On disk as soon as the batch has returned.
    QCOMPARE(fileContents(env.profilePath()), expectedFile);
}

void TestProfile::failedBatchIsReportedAndStoredByTheNextWrite() {
    TestEnvironment env;
    QVERIFY(profile().writeInt("S", "a", 1));
    QStringList failures;
    profile().setWriteFailureHandler([&](const QString& name) { failures << name; });
    // The hook answers false at each step it is asked about, which makes the save fail.
    platform::setWriteStepHook([](const QString&, platform::SaveStep) { return false; });
    bool inside = false;
    const bool stored = profile().batch([&] { inside = profile().writeInt("S", "a", 2); });
    // Taken off before the checks, since a failing check leaves the function, and the later writes
    // have to succeed.
    platform::setWriteStepHook({});
    // Inside a batch a write is only taken into memory and says true; whether it was stored is
    // told by the batch itself.
    QVERIFY(inside);
    QVERIFY(!stored);
    QCOMPARE(failures, QStringList{env.profilePath()});
    QCOMPARE(profile().readInt("S", "a", 0), 2);
    QCOMPARE(fileContents(env.profilePath()), QStringList{QStringLiteral("S/a=1")});
    // A batch that changes nothing writes nothing, not even what is still waiting...
    QVERIFY(profile().batch([] { profile().writeInt("S", "a", 2); }));
    QCOMPARE(fileContents(env.profilePath()), QStringList{QStringLiteral("S/a=1")});
    // ...and the next change stores it.
    QVERIFY(profile().writeInt("T", "c", 3));
    // Both are stored: a = 2 left over from the failed batch and c = 3 from this write.
    QCOMPARE(fileContents(env.profilePath()), (QStringList{QStringLiteral("S/a=2"), QStringLiteral("T/c=3")}));
    QCOMPARE(failures.size(), 1);
    profile().setWriteFailureHandler({});
}

void TestProfile::readBlock_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<QByteArray>("expectedBuffer");

    // A fill that no row stores, so that each byte the read changed can be seen.
    const QByteArray untouched(8, '#');
    QTest::addRow("absent, no default") << QByteArray() << false << false << 0 << untouched;
    QTest::addRow("absent, default") << QByteArray() << false << true << 8 << QByteArray("DDDDDDDD");
    QTest::addRow("fits exactly") << QByteArray("12345678") << true << false << 8 << QByteArray("12345678");
    QTest::addRow("shorter: only stored bytes written") << QByteArray("123") << true << false << 3
                                                        << QByteArray("123#####");
    // Nine bytes do not fit into eight: nothing is cut off to fit, the block counts as missing.
    QTest::addRow("longer than buffer, no default") << QByteArray("123456789") << true << false << 0 << untouched;
    QTest::addRow("longer than buffer, default") << QByteArray("123456789") << true << true << 8
                                                 << QByteArray("DDDDDDDD");
    // Needs the flag in store: the byte array is as empty as in the rows where nothing was stored.
    QTest::addRow("stored empty") << QByteArray() << true << false << 0 << untouched;
}

void TestProfile::readBlock() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, store);
    QFETCH(bool, withDefault);
    QFETCH(int, expectedCount);
    QFETCH(QByteArray, expectedBuffer);
    TestEnvironment env;
    if (store)
        QVERIFY(profile().writeBlock("Font", "Block", stored.constData(), int(stored.size())));
    profile().reload();
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    const char defaults[8] = {'D', 'D', 'D', 'D', 'D', 'D', 'D', 'D'};
    const int n = profile().readBlock("Font", "Block", buffer, 8, withDefault ? defaults : nullptr);
    QCOMPARE(n, expectedCount);
    QCOMPARE(QByteArray(buffer, 8), expectedBuffer);
}

void TestProfile::damagedFileGivesDefaults_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addRow("empty") << QByteArray();
    // The length is given since the text starts with a zero byte, where a plain C string would
    // end.
    QTest::addRow("binary garbage") << QByteArray("\x00\xff\xfe[[[=\x01\x02\n\n=\xff", 14);
    QTest::addRow("unterminated section") << QByteArray("[Program\nUnitIndex=4\n");
    QTest::addRow("value without key") << QByteArray("[Usage]\n=7\nUsageDays==\n");
}

void TestProfile::damagedFileGivesDefaults() {
    QFETCH(QByteArray, contents);
    TestEnvironment env;
    {
        // The inner block closes the file, so that the bytes are written out before reload().
        QFile f(env.profilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    profile().reload();
    QCOMPARE(profile().readInt("Usage", "UsageDays", 0), 0);
    QCOMPARE(profile().readString("Nowhere", "Nothing", QStringLiteral("def")), QStringLiteral("def"));
    // The program keeps running and stores what it writes from now on.
    QVERIFY(profile().writeInt("Window", "LastWindowKind", 3));
    QVERIFY(profile().writeInt("Tips", "TipNumber", 4));
    profile().reload();
    QCOMPARE(profile().readInt("Window", "LastWindowKind", 0), 3);
    QCOMPARE(profile().readInt("Tips", "TipNumber", 0), 4);
}

void TestProfile::failedWriteIsNotReportedAsDone() {
    TestEnvironment env;
    // The folder of this file cannot be created: /dev/null is not a folder.
    platform::Profile::setFileName(QStringLiteral("/dev/null/trainer/trainer.ini"));
    QCOMPARE(profile().readInt("S", "n", 9), 9);
    QVERIFY(!profile().writeInt("S", "n", 5));
    QVERIFY(!profile().writeBlock("S", "b", "x", 1));
    // The values serve the rest of this run all the same.
    QCOMPARE(profile().readInt("S", "n", 9), 5);
    char buffer[4] = {};
    QCOMPARE(profile().readBlock("S", "b", buffer, 4), 1);
    QCOMPARE(buffer[0], 'x');
    // The next start does not find them.
    profile().reload();
    QCOMPARE(profile().readInt("S", "n", 9), 9);
}

// Each row: the file at start (none when null), then the steps, then what the program reads and what the next
// start reads from the file. The steps:
//   "Section/Entry=value ok" or "... fails": a write and what it returns;
//   "folder": the settings file is moved away and a folder put in its place; "put back": the folder goes and the
//   file comes back;
//   "edit TEXT": another program writes the file (\n in TEXT ends a line);
//   "unreachable": the settings file lies where no folder can be made (below a regular file).
void TestProfile::writesAfterDamageOrFailure_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("file");

    const QByteArray usage("[Usage]\nUsageDays=4\n");
    // The expected file has one LastWindowKind, the 3 just written: the 2 below the broken header
    // must not live on as a second entry, and the sound section after it is kept.
    QTest::addRow("damaged: a section without its ]")
        << QByteArray("[Window\nLastWindowKind=2\n[Usage]\nUsageDays=4\n")
        << QStringList{"Window/LastWindowKind=3 ok", "Tips/TipNumber=5 ok"}
        << QStringList{"Window/LastWindowKind=3", "Tips/TipNumber=5", "Usage/UsageDays=4"}
        << QStringList{"Tips/TipNumber=5", "Usage/UsageDays=4", "Window/LastWindowKind=3"};
    QTest::addRow("damaged: binary garbage")
        << QByteArray("\xff\xfe[[[\n=5\n\x01\x02\n[Usage]\nUsageDays=4\n") << QStringList{"Window/LastWindowKind=3 ok"}
        << QStringList{"Window/LastWindowKind=3", "Usage/UsageDays=4"}
        << QStringList{"Usage/UsageDays=4", "Window/LastWindowKind=3"};
    QTest::addRow("a failed write, then another one once the file is back")
        << usage << QStringList{"folder", "Window/LastWindowKind=3 fails", "put back", "Tips/TipNumber=5 ok"}
        << QStringList{"Window/LastWindowKind=3", "Tips/TipNumber=5", "Usage/UsageDays=4"}
        << QStringList{"Tips/TipNumber=5", "Usage/UsageDays=4", "Window/LastWindowKind=3"};
    // The value equals the one in memory, yet it must not pass as unchanged: the file does not
    // have it, so the write has to try again.
    QTest::addRow("a failed write, then the same value once the file is back")
        << usage << QStringList{"folder", "Window/LastWindowKind=3 fails", "put back", "Window/LastWindowKind=3 ok"}
        << QStringList{"Window/LastWindowKind=3", "Usage/UsageDays=4"}
        << QStringList{"Usage/UsageDays=4", "Window/LastWindowKind=3"};
    QTest::addRow("the folder stays") << usage
                                      << QStringList{"folder", "Window/LastWindowKind=3 fails",
                                                     "Tips/TipNumber=5 fails"}
                                      << QStringList{"Window/LastWindowKind=3", "Tips/TipNumber=5", "Usage/UsageDays=4"}
                                      << QStringList{"<folder>"};
    // A null array means that no file is made. The second write repeats the first and must fail
    // again: equal to memory is not the same as stored.
    QTest::addRow("no folder can be made")
        << QByteArray() << QStringList{"unreachable", "Window/LastWindowKind=3 fails", "Window/LastWindowKind=3 fails"}
        << QStringList{"Window/LastWindowKind=3"} << QStringList{};
    // The profile read UsageDays = 4 at the start, and the other program has set 9 since. Storing
    // TipNumber must add to the file as it is now and not put the old 4 back. The doubled
    // backslash leaves two characters in the text, which the edit step turns into a line feed.
    QTest::addRow("another program wrote the file")
        << usage
        << QStringList{"Window/LastWindowKind=3 ok", "edit [Usage]\\nUsageDays=9\\n[Window]\\nLastWindowKind=3",
                       "Tips/TipNumber=5 ok"}
        << QStringList{"Window/LastWindowKind=3", "Tips/TipNumber=5", "Usage/UsageDays=9"}
        << QStringList{"Tips/TipNumber=5", "Usage/UsageDays=9", "Window/LastWindowKind=3"};
    // Two sources meet: LastWindowKind is only in memory after the failure, UsageDays = 9 only in
    // the file. The next write has to join them.
    QTest::addRow("another program wrote the file while ours could not be stored")
        << usage
        << QStringList{"folder", "Window/LastWindowKind=3 fails", "put back", "edit [Usage]\\nUsageDays=9",
                       "Tips/TipNumber=5 ok"}
        << QStringList{"Window/LastWindowKind=3", "Tips/TipNumber=5", "Usage/UsageDays=9"}
        << QStringList{"Tips/TipNumber=5", "Usage/UsageDays=9", "Window/LastWindowKind=3"};
}

void TestProfile::writesAfterDamageOrFailure() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, reads);
    QFETCH(QStringList, file);
    TestEnvironment env;
    QString path = env.profilePath();
    const QString aside = env.root() + QStringLiteral("/aside.ini");
    // Null and empty differ: an empty array that is not null would make an empty file.
    if (!before.isNull())
        writeWholeFile(path, before);
    profile().reload();
    profile().contains("Window", "LastWindowKind"); // the start reads the file

    for (const QString& step : steps) {
        if (step == QLatin1String("folder")) {
            QVERIFY(!QFileInfo::exists(path) || QFile::rename(path, aside));
            QVERIFY(QDir().mkdir(path));
        } else if (step == QLatin1String("put back")) {
            // The folder has to go first, as QFile::rename does not replace something that exists.
            QVERIFY(QDir(path).removeRecursively());
            QVERIFY(!QFileInfo::exists(aside) || QFile::rename(aside, path));
        } else if (step.startsWith(QLatin1String("edit "))) {
            QThread::msleep(5); // a new modification time even on coarse clocks
            writeWholeFile(path, step.mid(5).replace(QLatin1String("\\n"), QLatin1String("\n")).toUtf8());
        } else if (step == QLatin1String("unreachable")) {
            const QString regularFile = env.root() + QStringLiteral("/a-file");
            writeWholeFile(regularFile, "x");
            path = regularFile + QStringLiteral("/config/trainer.ini");
            platform::Profile::setFileName(path);
        } else {
            const QStringList parts = step.split(QLatin1Char(' '));
            QCOMPARE(parts.size(), 2);
            const QStringList keyValue = parts.at(0).split(QLatin1Char('='));
            // The part before the slash is the section, the rest the entry. Both are kept in named
            // arrays, since constData() points into them during the call.
            const QByteArray section = keyValue.at(0).section(QLatin1Char('/'), 0, 0).toLatin1();
            const QByteArray entry = keyValue.at(0).section(QLatin1Char('/'), 1).toLatin1();
            const bool stored = profile().writeInt(section.constData(), entry.constData(), keyValue.at(1).toInt());
            QVERIFY2(stored == (parts.at(1) == QLatin1String("ok")), qPrintable(step));
        }
    }

    for (const QString& read : reads) {
        const QStringList keyValue = read.split(QLatin1Char('='));
        const QByteArray section = keyValue.at(0).section(QLatin1Char('/'), 0, 0).toLatin1();
        const QByteArray entry = keyValue.at(0).section(QLatin1Char('/'), 1).toLatin1();
        QCOMPARE(profile().readString(section.constData(), entry.constData(), QStringLiteral("absent")),
                 keyValue.at(1));
    }
    QCOMPARE(fileContents(path), file);
    // No write, failed or not, leaves a temporary file behind.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    // The dot at the end of the filter spares trainer.ini itself and catches names that continue
    // after it. For a path below a regular file the folder does not exist and the list is empty.
    QVERIFY2(left.filter(QStringLiteral("trainer.ini.")).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestProfile::valuesReadBackAtTheNextStart_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addRow("path") << QVariant(QStringLiteral("/home/a b/course/"));
    QTest::addRow("empty text") << QVariant(QString(""));
    QTest::addRow("spaces at both ends") << QVariant(QStringLiteral("  two  "));
    QTest::addRow("separators") << QVariant(QStringLiteral("a;b,c=d #e"));
    QTest::addRow("quotes and backslashes") << QVariant(QStringLiteral("say \"hi\" \\ C:\\x"));
    QTest::addRow("line feed, tab, return") << QVariant(QStringLiteral("one\ntwo\tthree\r"));
    // The literal is split because a hex escape takes all hex digits that follow: in one piece,
    // \x01 and 1a would be read as one number. Escapes in the settings file meet the same
    // question, so the digits must come back as digits.
    QTest::addRow("control characters before hex digits") << QVariant(QString::fromLatin1("\x01"
                                                                                          "1a\x1f"
                                                                                          "F\x7f"
                                                                                          "0"));
    // In this format a leading @ marks typed values such as @Rect or @ByteArray, so plain text
    // that begins with it must be told from them.
    QTest::addRow("begins with @") << QVariant(QStringLiteral("@home"));
    QTest::addRow("looks like a byte array") << QVariant(QStringLiteral("@ByteArray(x)"));
    QTest::addRow("outside ASCII") << QVariant(QStringLiteral("Größe ☺ 😀 ñ"));
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QTest::addRow("all 256 bytes") << QVariant(all);
    // Seven bytes: zero, 1, 2, zero, zero, a, b. The literal is split after the first zero, since
    // \012 in one piece would be a single octal escape.
    QTest::addRow("zeros before digits") << QVariant(QByteArray("\0"
                                                                "12\0\0"
                                                                "ab",
                                                                7));
    QTest::addRow("no bytes") << QVariant(QByteArray(""));
}

void TestProfile::valuesReadBackAtTheNextStart() {
    QFETCH(QVariant, value);
    TestEnvironment env;
    const bool bytes = value.typeId() == QMetaType::QByteArray;
    if (bytes) {
        const QByteArray b = value.toByteArray();
        QVERIFY(profile().writeBlock("Font", "TextFont", b.constData(), int(b.size())));
    } else {
        QVERIFY(profile().writeString("Wave", "WaveTitle", value.toString()));
    }
    QVERIFY(profile().writeInt("Tips", "TipNumber", -7));
    profile().reload();
    if (bytes)
        QCOMPARE(profile().readBytes("Font", "TextFont"), value.toByteArray());
    else
        QCOMPARE(profile().readString("Wave", "WaveTitle", QStringLiteral("absent")), value.toString());
    QCOMPARE(profile().readInt("Tips", "TipNumber", 0), -7);
}

void TestProfile::valuesOfOtherFormsSurviveAWrite() {
    TestEnvironment env;
    // QSettings spellings: entries under [General] have no section in their key, [%General] is a
    // section really named General, %20 is a space in a key, and a comma outside quotes parts a
    // list.
    writeWholeFile(env.profilePath(), "[General]\nloose=1\n[Other]\nlist=a, \"b,c\"\nrect=@Rect(1 2 3 4)\n"
                                      "Odd%20Key=x\n[%General]\ng=2\n");
    profile().reload();
    QVERIFY(profile().writeInt("Tips", "TipNumber", 2));
    const QMap<QString, QVariant> file = iniValues(env.profilePath());
    QCOMPARE(file.value("loose").toString(), QStringLiteral("1"));
    QCOMPARE(file.value("Other/list").toStringList(), QStringList({"a", "b,c"}));
    QCOMPARE(file.value("Other/rect").toRect(), QRect(1, 2, 3, 4));
    QCOMPARE(file.value("Other/Odd Key").toString(), QStringLiteral("x"));
    QCOMPARE(file.value("General/g").toString(), QStringLiteral("2"));
    QCOMPARE(file.value("Tips/TipNumber").toString(), QStringLiteral("2"));
}

// Another process (this test) reads the real settings file after each step of the child, and the child killed
// right after a step leaves that step's values in it.
void TestProfile::eachStepIsInTheFileForAnotherProcess() {
    TestEnvironment env;
    QVERIFY(profile().writeInt("Course1", "RecordIndex", 0));
    QProcess* child = startStepChild(this, env.profilePath(), true);
    QVERIFY(child->waitForStarted());
    QByteArray buffer;
    for (int n = 1; n <= 5; ++n) {
        child->write("next\n");
        // The line has to be read before the file: it says that step n has returned.
        QCOMPARE(nextLine(*child, buffer), QByteArray("stepped " + QByteArray::number(n)));
        // This kill falls after the report, so step 5 must be in the file though the child had no
        // chance to end in order.
        if (n == 5)
            ::kill(pid_t(child->processId()), SIGKILL);
        QCOMPARE(storedStep(env.profilePath()), std::make_pair(n, QStringLiteral("m%1").arg(n)));
    }
    QVERIFY(child->waitForFinished(5000));
    QCOMPARE(child->exitStatus(), QProcess::CrashExit);
    QCOMPARE(storedStep(env.profilePath()), std::make_pair(5, QStringLiteral("m5")));
    QCOMPARE(iniValues(env.profilePath()).value(QStringLiteral("Course1/MediaFileB")).toString(),
             QStringLiteral("Sprecher 5"));
    // The kill came after the rename: no temporary file is left.
    QCOMPARE(QDir(QFileInfo(env.profilePath()).absolutePath()).entryList(QDir::Files),
             QStringList{QStringLiteral("trainer.ini")});
    delete child;
}

// A child killed at any moment of its steps leaves the file of its last step reported done, or of the next one:
// whole, with the record and the media file of one step.
void TestProfile::killedStepsLeaveAWholeFile() {
    TestEnvironment env;
    // A fixed seed, so that each run of the test draws the same waits.
    QRandomGenerator random(20261221);
    int stepsSeen = 0;
    for (int round = 0; round < 25; ++round) {
        // Without this the values of the round before could pass for those of this child.
        QFile::remove(env.profilePath());
        QProcess* child = startStepChild(this, env.profilePath(), false);
        QVERIFY(child->waitForStarted());
        QByteArray buffer;
        // Waits for the first step, so that a whole file exists before the kill. This takes the
        // line stepped 1 out of the buffer.
        QVERIFY(!nextLine(*child, buffer).isEmpty());
        // 0 to 29999 microseconds, so that the kill meets the child at different points of its
        // steps.
        QThread::usleep(random.bounded(30000));
        QVERIFY2(child->state() == QProcess::Running, child->readAllStandardError().constData());
        ::kill(pid_t(child->processId()), SIGKILL);
        QVERIFY(child->waitForFinished(5000));
        // Lines the child sent before it died can still be read and count as steps done.
        buffer += child->readAllStandardOutput();
        // The line taken above is put back in front, so the list has an entry even when no more
        // came. With stepped 2 and stepped 3 in the buffer there are three lines; mid(8) drops the
        // word and its space and gives 3.
        const QList<QByteArray> lines = ("stepped 1\n" + buffer).trimmed().split('\n');
        const int lastDone = lines.last().mid(8).toInt();
        stepsSeen += int(lines.size());
        const auto [record, media] = storedStep(env.profilePath());
        // With step 3 reported last, record 3 or 4 is right: the kill may fall between the write
        // of step 4 and its report.
        QVERIFY2(
            record == lastDone || record == lastDone + 1,
            qPrintable(QStringLiteral("round %1: record %2, last step done %3").arg(round).arg(record).arg(lastDone)));
        // An empty text or the number of another step here would mean a batch stored in parts.
        QCOMPARE(media, QStringLiteral("m%1").arg(record));
        delete child;
    }
    qInfo("%d steps done", stepsSeen);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Checked before QTest sees the arguments. Exactly three are asked for, program, mode and
    // file, so that other command lines go on to qExec.
    for (const char* mode : {"--step-on-request", "--step-until-killed"}) {
        if (argc == 3 && std::strcmp(argv[1], mode) == 0)
            return stepChild(QString::fromLocal8Bit(argv[2]), std::strcmp(mode, "--step-on-request") == 0);
    }
    TestProfile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_profile.moc"
