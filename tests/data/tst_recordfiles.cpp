/*
 * Tests reading of catalogues, unit files, word lists and text fields, and the timed wait. Most
 * tests build a TestEnvironment, store its directories, write raw bytes into its program folder
 * and then call the readers, which find the files through the stored directories and the active
 * course setting. The catalogue leads to the unit: a record's stem names the unit file, whose
 * records hold texts, sound keys and media names. Missing files, short files and refused names
 * must come back as zero or empty text, with one exception: a unit record that is not whole falls
 * back to record 0.
 */
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "data/CourseNames.h"
#include "data/RecordFiles.h"
#include "platform/Sound.h"
#include "platform/System.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// The readers of the installed course files, against byte fixtures written here at the offsets of the record
// layouts (not through the record writers, so that a wrong offset in either shows).
class TestRecordFiles : public QObject {
    Q_OBJECT
private slots:
    void catalogueLength_data();
    void catalogueLength();
    void catalogueFieldSelector_data();
    void catalogueFieldSelector();
    void secondCourseReadsItsOwnCatalogue();
    void recordBeyondTheEndReadsRecordZero();
    void unitWithoutWholeRecordReadsNothing();
    void aReadScopeReadsEachFileOnce();
    void everyRecordOfAFileInOrder_data();
    void everyRecordOfAFileInOrder();
    void typedTextSlots_data();
    void typedTextSlots();
    void entryOutsideOneToFour_data();
    void entryOutsideOneToFour();
    void slotTexts_data();
    void slotTexts();
    void namesThatAreNotPlainReadAsEmpty();
    void stemThatIsNotPlainMakesTheUnitMissing_data();
    void stemThatIsNotPlainMakesTheUnitMissing();
    void missingFilesGiveZeroAndEmpty();
    void wordListPath_data();
    void wordListPath();
    void textField_data();
    void textField();
    void waitSecondsUsesThePause();
    void waitSecondsWaitsOnTheClock();
    void modelNamePartsNameTheUnitDirectoryFiles();
};

namespace {

// Seven titles of 40 bytes and a stem of 10 bytes at offset 280.
constexpr int kCatalogueRecord = 290;
// Four entry texts of 150 bytes, then eight typed slots of 1200 bytes from 600 on, four sound keys
// of 10 bytes at 10200, four media names of 10 bytes at 10240 and 4 more bytes at 10280.
constexpr int kUnitRecord = 10284;

// Writes the text over the bytes at the offset without shifting what follows, and grows the array
// with zeros when the text reaches past its end. A text wider than its slot would run into the
// next one, so callers must keep to the slot widths.
void put(QByteArray& bytes, qsizetype offset, const QByteArray& text) {
    if (bytes.size() < offset + text.size())
        bytes.resize(offset + text.size(), '\0');
    bytes.replace(offset, text.size(), text);
}

// A catalogue record whose titles say which slot they lie in ("t0" at offset 0 ... "t6" at 240).
QByteArray catalogueRecord(const QByteArray& stem) {
    QByteArray r(kCatalogueRecord, '\0');
    for (int s = 0; s < 7; ++s)
        put(r, 40 * s, "t" + QByteArray::number(s) + "-" + stem);
    // The stem must fit in 10 bytes; a longer one would make the record longer than 290 and move
    // the records after it.
    put(r, 280, stem);
    return r;
}

// The name is appended directly, which relies on the program directory ending in a separator.
QString programFile(const TestEnvironment& env, const char* name) {
    return env.programDirectory() + QLatin1String(name);
}

// Builds the path on its own from folder, stem and extension, so that it can serve as the expected
// value for GetUnitFilePath.
QString unitFile(const TestEnvironment& env, const QByteArray& stem) {
    return env.programDirectory() + QLatin1String(kDataFolder) + QString::fromUtf8(stem) +
           QLatin1String(kUnitFileExtension);
}

// A unit of one catalogue entry "u" whose unit file is given.
void installUnit(const TestEnvironment& env, const QByteArray& unitBytes) {
    // The entry goes into the first course's catalogue, so the unit has index 0 as long as the
    // test leaves that course active.
    writeFile(programFile(env, kFirstCatalogueName), catalogueRecord("u"));
    writeFile(unitFile(env, "u"), unitBytes);
}

} // namespace

// The count is the number of whole 290-byte records, while a field is read from whatever part of
// its record exists. Units count from 0, so unit 3 is the fourth record and starts at byte 870.
void TestRecordFiles::catalogueLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("unit3Title");
    QTest::addRow("870 bytes: three units, unit 3 empty") << 870 << 3 << QString();
    // Unit 3 starts inside the file: its one stored byte is read, the rest counts as zero.
    QTest::addRow("871 bytes: still three units, unit 3 from its one byte") << 871 << 3 << QStringLiteral("Z");
    QTest::addRow("289 bytes: no whole unit") << 289 << 0 << QString();
    QTest::addRow("empty file") << 0 << 0 << QString();
}

void TestRecordFiles::catalogueLength() {
    QFETCH(int, length);
    QFETCH(int, units);
    QFETCH(QString, unit3Title);
    TestEnvironment env;
    env.storeDirectories();
    QByteArray bytes = catalogueRecord("u0") + catalogueRecord("u1") + catalogueRecord("u2") + "Z";
    // The full fixture is 871 bytes, three records and the Z; cutting it to the row's length gives
    // the boundary cases.
    bytes.truncate(length);
    writeFile(programFile(env, kFirstCatalogueName), bytes);

    QCOMPARE(GetUnitCount(), units);
    QCOMPARE(GetCatalogueField(3, 5), unit3Title); // text type 5: group 2, the slot at offset 0
    // The stem lies 280 bytes into the record, past the end of the file in each row, and so reads
    // as empty.
    QCOMPARE(GetCatalogueField(3, -1), QString());
    if (units == 3)
        QCOMPARE(GetCatalogueField(2, -1), QStringLiteral("u2"));
}

void TestRecordFiles::catalogueFieldSelector_data() {
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("expected");
    QTest::addRow("-1: stem") << -1 << QStringLiteral("u1");
    QTest::addRow("type 0 (group 1): offset 40") << 0 << QStringLiteral("t1-u1");
    // There are seven titles for eight groups, and groups 1 and 5 share the one at offset 40.
    QTest::addRow("type 12 (group 5) shares group 1's title") << 12 << QStringLiteral("t1-u1");
    QTest::addRow("type 5 (group 2): offset 0") << 5 << QStringLiteral("t0-u1");
    QTest::addRow("type 10 (group 3): offset 80") << 10 << QStringLiteral("t2-u1");
    QTest::addRow("type 11 (group 4): offset 120") << 11 << QStringLiteral("t3-u1");
    QTest::addRow("type 14 (group 6): offset 160") << 14 << QStringLiteral("t4-u1");
    QTest::addRow("type 15 (group 7): offset 200") << 15 << QStringLiteral("t5-u1");
    QTest::addRow("type 17 (group 8): offset 240") << 17 << QStringLiteral("t6-u1");
    // Text types run from 0 to 17 and -1 selects the stem; the values just outside must read as
    // empty and not reach a neighbouring field.
    QTest::addRow("18: empty") << 18 << QString();
    QTest::addRow("-2: empty") << -2 << QString();
}

void TestRecordFiles::catalogueFieldSelector() {
    QFETCH(int, selector);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeDirectories();
    // The record asked for is the second, so a reader that left out the record's start would
    // return a title ending in u0.
    writeFile(programFile(env, kFirstCatalogueName), catalogueRecord("u0") + catalogueRecord("u1"));
    QCOMPARE(GetCatalogueField(1, selector), expected);
}

void TestRecordFiles::secondCourseReadsItsOwnCatalogue() {
    TestEnvironment env;
    env.storeDirectories();
    writeFile(programFile(env, kFirstCatalogueName), catalogueRecord("first"));
    writeFile(programFile(env, kSecondCatalogueName), catalogueRecord("second") + catalogueRecord("other"));
    QCOMPARE(GetUnitCount(), 1);
    // Changing the setting is enough to switch the catalogue: the next call already reads the
    // second one, with its two units.
    settings::writeString(settings::ActiveCourse, QLatin1String(settings::kSecondCourseKey));
    QCOMPARE(GetUnitCount(), 2);
    QCOMPARE(GetCatalogueField(0, -1), QStringLiteral("second"));
    // Both courses keep their unit files in the same data folder; it is the catalogue that
    // differs.
    QCOMPARE(GetUnitFilePath(1), unitFile(env, "other"));
}

void TestRecordFiles::recordBeyondTheEndReadsRecordZero() {
    TestEnvironment env;
    env.storeDirectories();
    // 20 567 bytes: record 0 and all but the last byte of record 1.
    QByteArray bytes(20567, '\0');
    put(bytes, 0, "record zero");
    put(bytes, kUnitRecord, "record one");
    installUnit(env, bytes);

    // The length is one byte less than 2 * 10284 = 20568, so just one record counts as whole.
    QCOMPARE(GetRecordCount(0), 1);
    QCOMPARE(ReadEntryText(0, 0, 1), QStringLiteral("record zero"));
    // Record 1 has its text in the file but lacks its last byte, and record 7 lies wholly past the
    // end; both are replaced by record 0.
    QCOMPARE(ReadEntryText(0, 1, 1), QStringLiteral("record zero"));
    QCOMPARE(ReadEntryText(0, 7, 1), QStringLiteral("record zero"));
}

void TestRecordFiles::unitWithoutWholeRecordReadsNothing() {
    TestEnvironment env;
    env.storeDirectories();
    // 5000 bytes are less than one record, so there is no record 0 to fall back to. Unlike a
    // catalogue title, the text is not read from the partial record.
    QByteArray bytes(5000, '\0');
    put(bytes, 0, "partial");
    installUnit(env, bytes);
    QCOMPARE(GetRecordCount(0), 0);
    QCOMPARE(ReadEntryText(0, 0, 1), QString());
}

void TestRecordFiles::aReadScopeReadsEachFileOnce() {
    TestEnvironment env;
    env.storeDirectories();
    // Record 0 whole and record 1 cut short; the catalogue's one record cut short inside its stem's slot's end.
    QByteArray bytes(kUnitRecord + 100, '\0');
    put(bytes, 0, "record zero");
    put(bytes, kUnitRecord, "record one");
    installUnit(env, bytes);
    // The replacement is a whole record of its own, so the text seen later tells which of the two
    // files was read.
    QByteArray changed(kUnitRecord, '\0');
    put(changed, 0, "changed");
    const QString title = GetCatalogueField(0, 0);
    QVERIFY(!title.isEmpty());
    {
        // While this object lives, the readers share the files they have opened. The calls below
        // repeat what is checked elsewhere, to show that the scope changes neither the counts nor
        // the fallback to record 0.
        CourseFileReads reads;
        QCOMPARE(GetUnitCount(), 1);
        QCOMPARE(GetCatalogueField(0, -1), QStringLiteral("u"));
        QCOMPARE(GetCatalogueField(0, 0), title);
        QCOMPARE(GetRecordCount(0), 1);
        QCOMPARE(ReadEntryText(0, 0, 1), QStringLiteral("record zero"));
        QCOMPARE(ReadEntryText(0, 1, 1), QStringLiteral("record zero"));
        QCOMPARE(ReadEntryText(0, 0, 2), QString());
        // The files stay open for the scope: a unit file replaced meanwhile shows once it has ended.
        const QString path = unitFile(env, "u");
        // The new content is written to a second file and moved into place, so the open file keeps
        // its old bytes. Writing to the same file would change what the open one reads.
        writeFile(path + QStringLiteral(".new"), changed);
        // QFile::rename does not overwrite an existing file, so the old one has to go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
        {
            // A scope inside another joins it: the inner one still sees the old file, and its end
            // must not close the files of the outer one, which the read after this block checks.
            CourseFileReads nested;
            QCOMPARE(ReadEntryText(0, 0, 1), QStringLiteral("record zero"));
        }
        QCOMPARE(ReadEntryText(0, 0, 1), QStringLiteral("record zero"));
    }
    // With the scope over, the path is opened afresh and leads to the replaced file.
    QCOMPARE(ReadEntryText(0, 0, 1), QStringLiteral("changed"));
    // A file missing at the scope's first read stays missing in it.
    QVERIFY(QFile::remove(unitFile(env, "u")));
    CourseFileReads reads;
    QCOMPARE(GetRecordCount(0), 0);
    QCOMPARE(ReadEntryText(0, 0, 1), QString());
}

void TestRecordFiles::everyRecordOfAFileInOrder_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tail"); // bytes of a last record cut short
    QTest::addRow("empty file") << 0 << 0;
    QTest::addRow("part of one record") << 0 << 5000;
    QTest::addRow("one record") << 1 << 0;
    // The records are read a few at a time: these lie across one or more reads.
    QTest::addRow("seven records") << 7 << 0;
    // The tail of 10283 bytes is one byte short of a record and must not be visited.
    QTest::addRow("thirteen records and a part") << 13 << 10283;
}

void TestRecordFiles::everyRecordOfAFileInOrder() {
    QFETCH(int, records);
    QFETCH(int, tail);
    TestEnvironment env;
    QByteArray bytes;
    for (int r = 0; r < records; ++r) {
        // Each record is filled with its own letter, a for record 0 and b for record 1, so bytes
        // taken from a neighbouring record would show.
        QByteArray record(kUnitRecord, char('a' + r));
        // The last 8 bytes name the record, such as "end 12" and two zeros, which checks that a
        // record reaches the visitor up to its very end.
        put(record, kUnitRecord - 8, ("end " + QByteArray::number(r)).leftJustified(8, '\0'));
        bytes += record;
    }
    bytes += QByteArray(tail, 'z');
    const QString path = env.root() + QStringLiteral("/records.bin");
    writeFile(path, bytes);

    QList<qint64> indexes;
    QStringList seen;
    // The visitor receives the index and a view of the record, and the return value is the number
    // of records visited. The view is turned into a string at once and not kept, so the test does
    // not depend on how long its bytes stay valid.
    const qint64 visited = forEachRecordOfFile(path, kUnitRecord, [&](qint64 index, QByteArrayView record) {
        indexes << index;
        // A failing comparison in here leaves just the visitor, not the test; the failure is
        // recorded and the remaining records are still visited.
        QCOMPARE(record.size(), kUnitRecord);
        QCOMPARE(record.first(kUnitRecord - 8).count(char('a' + index)), kUnitRecord - 8);
        seen << QString::fromLatin1(record.last(8)).remove(QChar(0));
    });
    QCOMPARE(visited, qint64(records));
    QStringList expected;
    QList<qint64> expectedIndexes;
    for (int r = 0; r < records; ++r) {
        expected << QStringLiteral("end %1").arg(r);
        expectedIndexes << r;
    }
    QCOMPARE(indexes, expectedIndexes);
    QCOMPARE(seen, expected);
    // A missing file gives 0 and no call of the visitor.
    QCOMPARE(forEachRecordOfFile(env.root() + QStringLiteral("/none.bin"), kUnitRecord,
                                 [](qint64, QByteArrayView) { QFAIL("a missing file has no records"); }),
             qint64(0));
}

// The first text lies at 600 + 1200 * slot + 150 * (entry - 1) and the second 600 bytes later.
// Type 15 is in slot 6, so entry 2 gives 600 + 7200 + 150 = 7950, and 8550 for the second.
void TestRecordFiles::typedTextSlots_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("secondOffset");
    QTest::addRow("type 15, entry 2") << 15 << 2 << 7950 << 8550;
    QTest::addRow("type 16, entry 2") << 16 << 2 << 8550 + 600 << 9150 + 600;
    // Types 16 and 17 share slot 7, so the offsets are those of the row above.
    QTest::addRow("type 17 reads type 16's texts") << 17 << 2 << 9150 << 9750;
    QTest::addRow("type 5 (group 2) is slot 0") << 5 << 1 << 600 << 1200;
    QTest::addRow("type 1 (group 1) is slot 1") << 1 << 1 << 1800 << 2400;
    QTest::addRow("type 9 (group 3) is slot 2") << 9 << 4 << 3000 + 450 << 3600 + 450;
    QTest::addRow("type 11 (group 4) is slot 3") << 11 << 1 << 4200 << 4800;
    // Group 5 has a slot of its own here, while in the catalogue it shares the title of group 1;
    // the two mappings must not be exchanged.
    QTest::addRow("type 13 (group 5) is slot 4") << 13 << 3 << 5400 + 300 << 6000 + 300;
    QTest::addRow("type 14 (group 6) is slot 5") << 14 << 1 << 6600 << 7200;
}

void TestRecordFiles::typedTextSlots() {
    QFETCH(int, type);
    QFETCH(int, entry);
    QFETCH(int, firstOffset);
    QFETCH(int, secondOffset);
    TestEnvironment env;
    env.storeDirectories();
    // Two whole records with the texts in the second: record 1 must count as whole, or the read
    // would fall back to record 0, which is empty.
    QByteArray bytes(2 * kUnitRecord, '\0');
    put(bytes, kUnitRecord + firstOffset, "first");
    put(bytes, kUnitRecord + secondOffset, "second");
    installUnit(env, bytes);
    QCOMPARE(ReadTypedText1(0, 1, entry, type), QStringLiteral("first"));
    QCOMPARE(ReadTypedText2(0, 1, entry, type), QStringLiteral("second"));
    // Types outside 0 to 17 have no slot and read as empty, even with a valid entry.
    QCOMPARE(ReadTypedText1(0, 1, entry, 18), QString());
    QCOMPARE(ReadTypedText2(0, 1, entry, -1), QString());
}

// Entries count from 1 to 4. Unchecked, entry 0 would start 150 bytes before the texts, and entry
// 5 would start at offset 600, in the first typed slot.
void TestRecordFiles::entryOutsideOneToFour_data() {
    QTest::addColumn<int>("entry");
    QTest::addRow("entry 0") << 0;
    QTest::addRow("entry 5") << 5;
}

void TestRecordFiles::entryOutsideOneToFour() {
    QFETCH(int, entry);
    TestEnvironment env;
    env.storeDirectories();
    // Every byte non-zero: any slot read would give a text.
    installUnit(env, QByteArray(kUnitRecord, 'x'));
    QCOMPARE(ReadEntryText(0, 0, entry), QString());
    QCOMPARE(ReadTypedText1(0, 0, entry, 1), QString());
    QCOMPARE(ReadTypedText2(0, 0, entry, 1), QString());
    QCOMPARE(ReadSoundKey(0, 0, entry), QString());
    QCOMPARE(ReadMediaName(0, 0, entry), QString());
    QCOMPARE(ReadEntryText(0, 0, 4).size(), 150); // the same file read at a valid entry
}

// A slot ends at its first zero byte or at its full width, whichever comes first, and the bytes
// before that are decoded as UTF-8.
void TestRecordFiles::slotTexts_data() {
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("expected");
    QTest::addRow("terminated") << QByteArray("abc\0def", 7) << QStringLiteral("abc");
    QTest::addRow("UTF-8") << QByteArray("Größe ¿qué?") << QStringLiteral("Größe ¿qué?");
    // 0xFF cannot occur in UTF-8; it becomes one replacement character and the text around it
    // survives.
    QTest::addRow("invalid sequence") << QByteArray("a\xFFz") << QStringLiteral("a\uFFFDz");
    QTest::addRow("no terminator: all 150 bytes") << QByteArray(150, 'm') << QString(150, QLatin1Char('m'));
    QTest::addRow("empty") << QByteArray() << QString();
}

void TestRecordFiles::slotTexts() {
    QFETCH(QByteArray, slot);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeDirectories();
    QByteArray bytes(kUnitRecord, '\0');
    // The full 150-byte slot of one row touches the entry at 300 with no zero between them, so a
    // reader that looked just for a terminator would add "next" to the text.
    put(bytes, 150, slot); // entry 2; entry 3 follows at 300
    put(bytes, 300, "next");
    installUnit(env, bytes);
    QCOMPARE(ReadEntryText(0, 0, 2), expected);
}

void TestRecordFiles::namesThatAreNotPlainReadAsEmpty() {
    TestEnvironment env;
    env.storeDirectories();
    QByteArray bytes(kUnitRecord, '\0');
    // Sound keys stand 10 bytes apart from 10200 and media names from 10240, so these are keys 1
    // to 3 and names 1 to 3.
    put(bytes, 10200, "hola");
    put(bytes, 10210, "../x");
    put(bytes, 10220, QByteArray(10, 'k')); // no terminator: all ten bytes, still a plain name
    put(bytes, 10240, "sol");
    put(bytes, 10250, "a/b");
    put(bytes, 10260, "C:x");
    installUnit(env, bytes);
    QCOMPARE(ReadSoundKey(0, 0, 1), QStringLiteral("hola"));
    // A refused name reads as empty on its own; the names beside it in the same record are still
    // read.
    QCOMPARE(ReadSoundKey(0, 0, 2), QString());
    QCOMPARE(ReadSoundKey(0, 0, 3), QString(10, QLatin1Char('k')));
    QCOMPARE(ReadMediaName(0, 0, 1), QStringLiteral("sol"));
    QCOMPARE(ReadMediaName(0, 0, 2), QString());
    QCOMPARE(ReadMediaName(0, 0, 3), QString());
}

void TestRecordFiles::stemThatIsNotPlainMakesTheUnitMissing_data() {
    QTest::addColumn<QByteArray>("stem");
    QTest::addColumn<QString>("reachable"); // where the stem would lead, relative to the program directory
    // Joined without a check, the data folder, ../x and the extension lead to data/../x.unt, which
    // is x.unt beside the data folder.
    QTest::addRow("parent") << QByteArray("../x") << QStringLiteral("x.unt");
    QTest::addRow("absolute") << QByteArray("/abs") << QStringLiteral("data/abs.unt");
    QTest::addRow("backslash parent") << QByteArray("..\\x") << QStringLiteral("data/..\\x.unt");
    QTest::addRow("drive") << QByteArray("C:x") << QStringLiteral("data/C:x.unt");
    QTest::addRow("empty") << QByteArray() << QStringLiteral("data/.unt");
    QTest::addRow("control character") << QByteArray("a\x01z") << QStringLiteral("data/a\x01z.unt");
    QTest::addRow("subfolder") << QByteArray("a/b") << QStringLiteral("data/a/b.unt");
    // The resulting path begins with the same letters as the data folder, so a comparison of
    // prefixes without the separator would take it for a file inside.
    QTest::addRow("sibling of the data folder") << QByteArray("../data2") << QStringLiteral("data2.unt");
}

void TestRecordFiles::stemThatIsNotPlainMakesTheUnitMissing() {
    QFETCH(QByteArray, stem);
    QFETCH(QString, reachable);
    TestEnvironment env;
    env.storeDirectories();
    writeFile(programFile(env, kFirstCatalogueName), catalogueRecord(stem));
    QByteArray unit(kUnitRecord, '\0');
    put(unit, 0, "outside");
    put(unit, 10200, "key");
    // A readable unit really lies where the stem would lead. An empty result therefore comes from
    // refusing the stem and not from a file that is absent.
    writeFile(env.programDirectory() + reachable, unit);

    // The unit still counts and keeps its index, so the indexes of units after it do not move.
    QCOMPARE(GetUnitCount(), 1);
    QCOMPARE(GetCatalogueField(0, -1), QString());
    QCOMPARE(GetCatalogueField(0, 1), QStringLiteral("t1-") + QString::fromUtf8(stem)); // titles still read
    // The empty path is what makes the reads below give zero and empty text.
    QCOMPARE(GetUnitFilePath(0), QString());
    QCOMPARE(GetRecordCount(0), 0);
    QCOMPARE(ReadEntryText(0, 0, 1), QString());
    QCOMPARE(ReadSoundKey(0, 0, 1), QString());
}

void TestRecordFiles::missingFilesGiveZeroAndEmpty() {
    TestEnvironment env;
    env.storeDirectories();
    // No catalogue has been written yet, so even unit 0 has no title and no path.
    QCOMPARE(GetUnitCount(), 0);
    QCOMPARE(GetCatalogueField(0, 1), QString());
    QCOMPARE(GetUnitFilePath(0), QString());
    writeFile(programFile(env, kFirstCatalogueName), catalogueRecord("gone"));
    QCOMPARE(GetUnitFilePath(0), unitFile(env, "gone")); // the path, whether or not the file exists
    QCOMPARE(GetRecordCount(0), 0);
    QCOMPARE(ReadEntryText(0, 0, 1), QString());
    QCOMPARE(ReadTypedText1(0, 0, 1, 1), QString());
    QCOMPARE(ReadSoundKey(0, 0, 1), QString());
    // A unit file that is a folder cannot be read: it counts as missing.
    QVERIFY(QDir().mkpath(unitFile(env, "gone")));
    QCOMPARE(GetRecordCount(0), 0);
    QCOMPARE(ReadEntryText(0, 0, 1), QString());
}

// The file name joins the code of the first type and that of the second, as in es and de for (15,
// 5). Types 5, 6 and 8 lead to the same file, and so do 0 and 4 as first types.
void TestRecordFiles::wordListPath_data() {
    QTest::addColumn<int>("typeA");
    QTest::addColumn<int>("typeB");
    QTest::addColumn<QString>("expected"); // file name in the data folder; empty: no such file
    QTest::addRow("(15, 5)") << 15 << 5 << QStringLiteral("esde.wrd");
    QTest::addRow("(15, 6) names the file of (15, 5)") << 15 << 6 << QStringLiteral("esde.wrd");
    QTest::addRow("(15, 8) names the file of (15, 5)") << 15 << 8 << QStringLiteral("esde.wrd");
    QTest::addRow("(0, 5)") << 0 << 5 << QStringLiteral("ende.wrd");
    QTest::addRow("(4, 8) names the file of (0, 5)") << 4 << 8 << QStringLiteral("ende.wrd");
    // A type without a code adds nothing to the name, so just de is left.
    QTest::addRow("type 18 has no code") << 18 << 5 << QStringLiteral("de.wrd");
    QTest::addRow("no file") << 15 << 1 << QString();
    // The same two types as in the first row, exchanged: the codes are not sorted, so esde.wrd is
    // not found.
    QTest::addRow("order matters") << 5 << 15 << QString();
}

void TestRecordFiles::wordListPath() {
    QFETCH(int, typeA);
    QFETCH(int, typeB);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.storeDirectories();
    const QString data = env.programDirectory() + QLatin1String(kDataFolder);
    // 330 bytes is the length of one word record. Just these three files exist, and the other
    // pairs have nothing to find.
    for (const char* name : {"esde.wrd", "ende.wrd", "de.wrd"})
        writeFile(data + QLatin1String(name), QByteArray(330, 'w'));
    // A word list path is given just for a file that exists, unlike GetUnitFilePath, which also
    // names a missing one.
    QCOMPARE(GetWordListPath(typeA, typeB), expected.isEmpty() ? QString() : data + expected);
}

// Fields are separated by tabs, count from 1 and stop at the first line feed. An absent field and
// an empty one both give an empty text, so the result alone does not tell them apart.
void TestRecordFiles::textField_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::addRow("ab tab cd tab LF: 1") << QStringLiteral("ab\tcd\t\n") << 1 << QStringLiteral("ab");
    QTest::addRow("ab tab cd tab LF: 2") << QStringLiteral("ab\tcd\t\n") << 2 << QStringLiteral("cd");
    QTest::addRow("ab tab cd tab LF: 3") << QStringLiteral("ab\tcd\t\n") << 3 << QString();
    QTest::addRow("a tab b LF: 2") << QStringLiteral("a\tb\n") << 2 << QStringLiteral("b");
    QTest::addRow("a tab b LF: 3") << QStringLiteral("a\tb\n") << 3 << QString();
    QTest::addRow("last field ends at the end") << QStringLiteral("a\tlast") << 2 << QStringLiteral("last");
    QTest::addRow("no tab: whole line without LF") << QStringLiteral("Animals\n") << 1 << QStringLiteral("Animals");
    QTest::addRow("no tab: no field 2") << QStringLiteral("Animals\n") << 2 << QString();
    // What follows the line feed is not part of the line, so the tab after b does not create a
    // field 2.
    QTest::addRow("line feed ends the line") << QStringLiteral("a\nb\tc") << 2 << QString();
    // Tabs are not merged: the field between the two tabs is empty, and x is field 3.
    QTest::addRow("empty field") << QStringLiteral("\t\tx") << 2 << QString();
    QTest::addRow("empty line") << QString() << 1 << QString();
    QTest::addRow("field 0") << QStringLiteral("a\tb") << 0 << QString();
}

void TestRecordFiles::textField() {
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(GetTextField(line, n), expected);
}

void TestRecordFiles::waitSecondsUsesThePause() {
    TestEnvironment env;
    QCOMPARE(WaitSeconds(2), 0);
    // The environment logs sounds and pauses, so the wait shows as one pause of 2 and the test
    // need not measure time.
    QCOMPARE(env.soundLog(), QStringList{QStringLiteral("pause 2")});
}

void TestRecordFiles::waitSecondsWaitsOnTheClock() {
    // The real clock and the real pause: whole seconds, so the wait lasts between one and two seconds.
    platform::setSoundObserver({}, true);
    QElapsedTimer timer;
    // The timer starts before the call, so the measured time covers the whole wait.
    timer.start();
    QCOMPARE(WaitSeconds(2), 0);
    const qint64 elapsed = timer.elapsed();
    // A wait that begins 0.9 seconds into a clock second reaches the second tick after about 1.1
    // seconds. The limits leave 50 ms below one second and 200 ms above two for timer precision
    // and a busy machine.
    QVERIFY2(elapsed >= 950 && elapsed <= 2200, qPrintable(QString::number(elapsed)));
}

void TestRecordFiles::modelNamePartsNameTheUnitDirectoryFiles() {
    // The practice form joins CourseDirectory + separator + stem + model name part + key + extension.
    QCOMPARE(QLatin1String(kModelNamePart1), QLatin1String(kPathSeparator) + QLatin1String(kRecordingInfixA));
    QCOMPARE(QLatin1String(kModelNamePart2), QLatin1String(kPathSeparator) + QLatin1String(kRecordingInfixB));
    // qstrlen counts bytes, so each code must be a non-empty text of at most three bytes.
    for (const char* code : kTypeCodes)
        QVERIFY(qstrlen(code) >= 1 && qstrlen(code) <= 3);
}

QTEST_MAIN(TestRecordFiles)
#include "tst_recordfiles.moc"
