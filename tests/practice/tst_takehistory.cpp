// The history of a sentence's takes: at most 20 kept, the oldest going first; a take removed with its file; every
// file written whole or not at all, also when the file system refuses a write halfway.

#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "platform/SaveFile.h"
#include "practice/TakeHistory.h"

#include <QDir>
#include <QTest>

namespace {

// All dates count from one fixed moment and are in UTC, so the dates compared with those read back
// from the list don't depend on the clock or the time zone of the machine.
QDateTime at(int seconds) {
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + seconds, Qt::UTC);
}

// The number is written out because the letter alone repeats after 26 takes: 1 and 27 share 'b',
// but differ in their digits. The bytes are no playable sound; the history is only asked to keep
// them unchanged.
QByteArray waveOf(int n) {
    return QByteArray("RIFF") + QByteArray::number(n) + QByteArray(200, char('a' + n % 26));
}

// Every file in the folder, sorted.
QStringList filesIn(const QString& directory) {
    // Hidden and system entries are listed too, so a temporary file left behind by a write shows
    // up in the counts and comparisons below.
    return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestTakeHistory : public QObject {
    Q_OBJECT
private slots:
    void keepsTwentyTakesTheOldestGoingFirst();
    void removesATakeAndItsFile();
    void aRefusedWriteChangesNothing_data();
    void aRefusedWriteChangesNothing();
    void readsOnlyWhatTheListRightlyNames();
    void folderOnlyForPlainNames();
};

// Adds takes 0 to 22, three more than fit, so takes 0, 1 and 2 must go and 3 to 22 stay. The
// figures tell the ends apart: the first left has figureA 3 * 4 = 12, the last has figureB 100 -
// 22 * 4 = 12. The bytes are compared as well, so each of these list entries must still lead to
// its own file.
void TestTakeHistory::keepsTwentyTakesTheOldestGoingFirst() {
    TestEnvironment env;
    const QString dir =
        TakeHistory::directoryFor(env.userDirectory(), QStringLiteral("saludos"), QStringLiteral("r1s4"));
    QCOMPARE(dir, env.userDirectory() + QStringLiteral("saludos/r1s4"));
    TakeHistory history(dir);
    for (int i = 0; i < 23; ++i)
        QVERIFY(history.add(waveOf(i), at(i * 60), i * 4, 100 - i * 4));
    const QList<Take> takes = history.takes();
    QCOMPARE(takes.size(), TakeHistory::kMostTakes);
    QCOMPARE(takes.first().date, at(3 * 60));
    QCOMPARE(takes.first().figureA, 12);
    QCOMPARE(takes.last().date, at(22 * 60));
    QCOMPARE(takes.last().figureB, 12);
    QCOMPARE(readFile(history.pathOf(takes.first())), waveOf(3));
    QCOMPARE(readFile(history.pathOf(takes.last())), waveOf(22));
    // The 20 takes and their list, nothing else.
    QCOMPARE(filesIn(dir).size(), TakeHistory::kMostTakes + 1);
    // A second take within the same millisecond is kept beside the first.
    QVERIFY(history.add(waveOf(99), at(22 * 60), 50, 50));
    QCOMPARE(history.takes().size(), TakeHistory::kMostTakes);
    // Takes 22 and 99 share a date, so a file name made from the date alone would let one
    // overwrite the other. Both contents are found, the newer one last and the older at index 18,
    // the last but one of 20.
    QCOMPARE(readFile(history.pathOf(history.takes().last())), waveOf(99));
    QCOMPARE(readFile(history.pathOf(history.takes().at(18))), waveOf(22));
}

void TestTakeHistory::removesATakeAndItsFile() {
    TestEnvironment env;
    TakeHistory history(env.root() + QStringLiteral("/u/k"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(history.add(waveOf(i), at(i), i, -1));
    const Take middle = history.takes().at(1);
    QVERIFY(history.remove(middle.fileName));
    QCOMPARE(history.takes().size(), 2);
    QVERIFY(!QFile::exists(history.pathOf(middle)));
    // A name that is no longer in the list, or that was never a take's, is refused with false and
    // leaves the other two takes alone.
    QVERIFY(!history.remove(middle.fileName));
    QVERIFY(!history.remove(QStringLiteral("../takes.txt")));
    QCOMPARE(history.takes().size(), 2);
}

void TestTakeHistory::aRefusedWriteChangesNothing_data() {
    QTest::addColumn<QString>("refusedFile"); // "take" or "list"; empty: a size limit instead
    QTest::addColumn<int>("step");
    QTest::addRow("file size limit") << QString() << -1;
    QTest::addRow("take not opened") << QStringLiteral("take") << int(platform::SaveStep::Open);
    QTest::addRow("take not written") << QStringLiteral("take") << int(platform::SaveStep::Write);
    QTest::addRow("list not written") << QStringLiteral("list") << int(platform::SaveStep::Write);
    QTest::addRow("list not renamed") << QStringLiteral("list") << int(platform::SaveStep::Replace);
}

void TestTakeHistory::aRefusedWriteChangesNothing() {
    QFETCH(QString, refusedFile);
    QFETCH(int, step);
    TestEnvironment env;
    const QString dir = env.root() + QStringLiteral("/u/k");
    TakeHistory history(dir);
    // The history is filled to its limit first, so the refused take is one that would push out the
    // oldest. Were the oldest deleted before the new take and list are in place, the comparisons
    // at the end would show it.
    for (int i = 0; i < TakeHistory::kMostTakes; ++i)
        QVERIFY(history.add(waveOf(i), at(i), i, i));
    const QList<Take> before = history.takes();
    const QStringList filesBefore = filesIn(dir);
    const QByteArray listBefore = readFile(dir + QStringLiteral("/takes.txt"));
    // At 64 KiB the take is four times the size limit set below, so its write must break off
    // partway.
    const QByteArray big(64 * 1024, 'x');
    bool added = true;
    if (refusedFile.isEmpty()) {
        FileSizeLimit limit(16 * 1024);
        added = history.add(big, at(1000), 50, 50);
    } else {
        // Returning false refuses the step. That happens only when both the step and the kind of
        // file match the row: for "take", isList must be false, for "list" true. Other writes go
        // through, so in the list rows the take itself is written and has to be removed again.
        platform::setWriteStepHook([&](const QString& path, platform::SaveStep s) {
            const bool isList = path.endsWith(QStringLiteral("takes.txt"));
            return !(int(s) == step && isList == (refusedFile == QStringLiteral("list")));
        });
        added = history.add(big, at(1000), 50, 50);
        // The hook is cleared before any check, because a failing QVERIFY returns at once and
        // would leave it set for the tests that follow.
        platform::setWriteStepHook({});
    }
    QVERIFY(!added);
    // The oldest take is still there, no new file is, and no half-written one.
    QCOMPARE(history.takes(), before);
    QCOMPARE(filesIn(dir), filesBefore);
    QCOMPARE(readFile(dir + QStringLiteral("/takes.txt")), listBefore);
}

void TestTakeHistory::readsOnlyWhatTheListRightlyNames() {
    TestEnvironment env;
    const QString dir = env.root() + QStringLiteral("/u/k");
    TakeHistory history(dir);
    QVERIFY(history.add(waveOf(1), at(1), 70, 60));
    const Take kept = history.takes().value(0);
    // Both files really exist, so the lines that name them must be refused for their form: the
    // path outside the folder, the date, the figure or the number of fields.
    QVERIFY(writeFile(dir + QStringLiteral("/take-20240101-000000000.wav"), "x"));
    QVERIFY(writeFile(env.root() + QStringLiteral("/u/secret.wav"), "x"));
    QByteArray list = readFile(dir + QStringLiteral("/takes.txt"));
    list += "../secret.wav\t2024-01-01T00:00:00.000Z\t1\t1\n"                       // not a take's name
            "take-20240101-000000000.wav\tyesterday\t1\t1\n"                        // no date
            "take-20240101-000000000.wav\t2024-01-01T00:00:00.000Z\t101\t1\n"       // no figure
            "take-20240102-000000000.wav\t2024-01-02T00:00:00.000Z\t1\t1\n"         // no file
            "take-20240101-000000000.wav\t2024-01-01T00:00:00.000Z\t-1\t5\textra\n" // a field too many
            + kept.fileName.toUtf8() + "\t2024-01-01T00:00:00.000Z\t1\t1\n";        // twice
    QVERIFY(writeFile(dir + QStringLiteral("/takes.txt"), list));
    // The genuine line stands first; its repeat at the end, with another date and other figures,
    // neither adds a take nor replaces the first.
    QCOMPARE(history.takes(), QList<Take>{kept});
}

// The folder comes back as an empty string when the user folder is empty or a name is not
// accepted. A history over an empty folder refuses to add, so a caller that passes the empty
// string on writes nothing.
void TestTakeHistory::folderOnlyForPlainNames() {
    const QString user = QStringLiteral("/home/anna/trainer/");
    for (const char* key : {"../x", "", "a/b", "..", "eleven-byte"})
        QCOMPARE(TakeHistory::directoryFor(user, QStringLiteral("saludos"), QLatin1String(key)), QString());
    QCOMPARE(TakeHistory::directoryFor(user, QStringLiteral(".."), QStringLiteral("r1")), QString());
    QCOMPARE(TakeHistory::directoryFor(QString(), QStringLiteral("saludos"), QStringLiteral("r1")), QString());
    QVERIFY(!TakeHistory(QString()).add("x", at(0), 1, 1));
}

QTEST_GUILESS_MAIN(TestTakeHistory)
#include "tst_takehistory.moc"
