#include "common/IniFile.h"
#include "common/TestFixture.h"
#include "core/Settings.h"
#include "course/CoursePosition.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

// The course position without a window: which record stands for a stored index, and how the position reaches
// the settings file.
class TestCoursePosition : public QObject {
    Q_OBJECT
private slots:
    void clamping_data();
    void clamping();
    void loadsTheActiveCourse_data();
    void loadsTheActiveCourse();
    void writesOnlyWhatChanges_data();
    void writesOnlyWhatChanges();
    void aStepIsInTheFileAtOnce();
};

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value as a separate reader of the settings file finds it (what a next run would read).
int storedInFile(const QString& path, const char* section, const char* entry) {
    return iniValues(path).value(QLatin1String(section) + QLatin1Char('/') + QLatin1String(entry), -1).toInt();
}

} // namespace

void TestCoursePosition::clamping_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("shown");   // the record the captions show and the commands step from
    QTest::addColumn<int>("number");  // the position text's record number
    QTest::addColumn<int>("content"); // the record whose page and media are read
    QTest::addRow("first of three") << 0 << 3 << 0 << 1 << 0;
    QTest::addRow("last of three") << 2 << 3 << 2 << 3 << 2;
    QTest::addRow("just beyond the unit") << 3 << 3 << 2 << 3 << 0;
    QTest::addRow("index 7 of 5 records") << 7 << 5 << 4 << 5 << 0;
    QTest::addRow("negative index") << -1 << 3 << 0 << 1 << -1;
    QTest::addRow("unit without records") << 0 << 0 << 0 << 0 << 0;
    QTest::addRow("beyond a unit without records") << 4 << 0 << 0 << 0 << 0;
    QTest::addRow("far beyond") << 9'999'999 << 2 << 1 << 2 << 0;
}

void TestCoursePosition::clamping() {
    QFETCH(int, stored);
    QFETCH(int, records);
    QFETCH(int, shown);
    QFETCH(int, number);
    QFETCH(int, content);
    QCOMPARE(CoursePosition::shownRecord(stored, records), shown);
    QCOMPARE(CoursePosition::shownNumber(stored, records), number);
    QCOMPARE(CoursePosition::contentRecord(stored, records), content);
}

void TestCoursePosition::loadsTheActiveCourse_data() {
    QTest::addColumn<QString>("activeCourse"); // empty: not stored
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("record");
    QTest::addRow("nothing stored: the first course") << QString() << false << 3 << 4;
    QTest::addRow("first course") << QString::fromLatin1(settings::kFirstCourseKey) << false << 3 << 4;
    QTest::addRow("second course") << QString::fromLatin1(settings::kSecondCourseKey) << true << 1 << 2;
}

void TestCoursePosition::loadsTheActiveCourse() {
    QFETCH(QString, activeCourse);
    QFETCH(bool, second);
    QFETCH(int, unit);
    QFETCH(int, record);
    TestEnvironment env;
    if (!activeCourse.isEmpty())
        settings::writeString(settings::ActiveCourse, activeCourse);
    settings::writeInt(settings::UnitIndex1, 3);
    settings::writeInt(settings::RecordIndex1, 4);
    settings::writeInt(settings::UnitIndex2, 1);
    settings::writeInt(settings::RecordIndex2, 2);

    CoursePosition position;
    QCOMPARE(position.isSecondCourse(), second);
    QCOMPARE(position.unit(), unit);
    QCOMPARE(position.record(), record);

    // Held, not read again: a later change of the settings is seen only by the next load.
    settings::writeInt(second ? settings::RecordIndex2 : settings::RecordIndex1, 8);
    QCOMPARE(position.record(), record);
    position.load();
    QCOMPARE(position.record(), 8);
}

void TestCoursePosition::writesOnlyWhatChanges_data() {
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("changes");
    // The position starts at unit 2, record 5.
    QTest::addRow("the same position") << false << 2 << 5 << false;
    QTest::addRow("the record") << false << 2 << 6 << true;
    QTest::addRow("the unit") << false << 0 << 5 << true;
    QTest::addRow("both") << false << 3 << 0 << true;
    QTest::addRow("second course, the same position") << true << 2 << 5 << false;
    QTest::addRow("second course, both") << true << 1 << 1 << true;
}

void TestCoursePosition::writesOnlyWhatChanges() {
    QFETCH(bool, second);
    QFETCH(int, unit);
    QFETCH(int, record);
    QFETCH(bool, changes);
    TestEnvironment env;
    const settings::Key unitKey = second ? settings::UnitIndex2 : settings::UnitIndex1;
    const settings::Key recordKey = second ? settings::RecordIndex2 : settings::RecordIndex1;
    const settings::Key otherRecordKey = second ? settings::RecordIndex1 : settings::RecordIndex2;
    settings::writeString(settings::ActiveCourse,
                          QLatin1String(second ? settings::kSecondCourseKey : settings::kFirstCourseKey));
    settings::writeInt(unitKey, 2);
    settings::writeInt(recordKey, 5);
    settings::writeInt(otherRecordKey, 9);
    CoursePosition position;
    QSignalSpy changed(&position, &CoursePosition::changed);
    const QString path = env.profilePath();
    const QByteArray before = fileBytes(path);
    QVERIFY(!before.isEmpty());
    const QDateTime modified = QFileInfo(path).lastModified();

    position.setPosition(unit, record);
    QCOMPARE(changed.count(), changes ? 1 : 0);
    QCOMPARE(position.unit(), unit);
    QCOMPARE(position.record(), record);
    if (!changes) {
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
    QCOMPARE(storedInFile(path, unitKey.section, unitKey.entry), unit);
    QCOMPARE(storedInFile(path, recordKey.section, recordKey.entry), record);
    // The other course's position is not touched.
    QCOMPARE(storedInFile(path, otherRecordKey.section, otherRecordKey.entry), 9);

    // Setting each part to what it holds now announces nothing more.
    position.setUnit(unit);
    position.setRecord(record);
    QCOMPARE(changed.count(), changes ? 1 : 0);
}

// A program killed right after a step finds the new position: the file holds it before control returns.
void TestCoursePosition::aStepIsInTheFileAtOnce() {
    TestEnvironment env;
    CoursePosition position;
    QSignalSpy changed(&position, &CoursePosition::changed);
    for (int r = 1; r <= 3; ++r) {
        position.setRecord(r);
        QCOMPARE(storedInFile(env.profilePath(), settings::RecordIndex1.section, settings::RecordIndex1.entry), r);
    }
    position.setUnit(4);
    QCOMPARE(storedInFile(env.profilePath(), settings::UnitIndex1.section, settings::UnitIndex1.entry), 4);
    QCOMPARE(changed.count(), 4);
}

QTEST_MAIN(TestCoursePosition)
#include "tst_courseposition.moc"
