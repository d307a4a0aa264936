#include "common/TestFixture.h"
#include "platform/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

using platform::profile;

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void typedReadsUseTheDefault();
    void writesReachTheFileAtOnce();
    void unchangedWriteLeavesTheFileAlone();
    void readBlock_data();
    void readBlock();
    void damagedFileGivesDefaults_data();
    void damagedFileGivesDefaults();
    void failedWriteIsNotReportedAsDone();
};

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
    QThread::msleep(20);
    QVERIFY(profile().writeInt("S", "n", 5));
    QVERIFY(profile().writeBlock("S", "b", "abc", 3));
    QCOMPARE(QFileInfo(env.profilePath()).lastModified(), before);
}

void TestProfile::readBlock_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<QByteArray>("expectedBuffer");

    const QByteArray untouched(8, '#');
    QTest::addRow("absent, no default") << QByteArray() << false << false << 0 << untouched;
    QTest::addRow("absent, default") << QByteArray() << false << true << 8 << QByteArray("DDDDDDDD");
    QTest::addRow("fits exactly") << QByteArray("12345678") << true << false << 8 << QByteArray("12345678");
    QTest::addRow("shorter: only stored bytes written") << QByteArray("123") << true << false << 3
                                                        << QByteArray("123#####");
    QTest::addRow("longer than buffer, no default") << QByteArray("123456789") << true << false << 0 << untouched;
    QTest::addRow("longer than buffer, default") << QByteArray("123456789") << true << true << 8
                                                 << QByteArray("DDDDDDDD");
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
    QTest::addRow("binary garbage") << QByteArray("\x00\xff\xfe[[[=\x01\x02\n\n=\xff", 14);
    QTest::addRow("unterminated section") << QByteArray("[Program\nUnitIndex=4\n");
    QTest::addRow("value without key") << QByteArray("[Usage]\n=7\nUsageDays==\n");
}

void TestProfile::damagedFileGivesDefaults() {
    QFETCH(QByteArray, contents);
    TestEnvironment env;
    {
        QFile f(env.profilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    profile().reload();
    QCOMPARE(profile().readInt("Usage", "UsageDays", 0), 0);
    QCOMPARE(profile().readString("Nowhere", "Nothing", QStringLiteral("def")), QStringLiteral("def"));
    // The program keeps running and its writes are either stored or reported as failed.
    const bool written = profile().writeInt("Window", "LastWindowKind", 3);
    profile().reload();
    if (written)
        QCOMPARE(profile().readInt("Window", "LastWindowKind", 0), 3);
}

void TestProfile::failedWriteIsNotReportedAsDone() {
    TestEnvironment env;
    // The folder of this file cannot be created: /dev/null is not a folder.
    platform::Profile::setFileName(QStringLiteral("/dev/null/trainer/trainer.ini"));
    QCOMPARE(profile().readInt("S", "n", 9), 9);
    QVERIFY(!profile().writeInt("S", "n", 5));
    QCOMPARE(profile().readInt("S", "n", 9), 9);
    QVERIFY(!profile().writeBlock("S", "b", "x", 1));
    char buffer[4] = {};
    QCOMPARE(profile().readBlock("S", "b", buffer, 4), 0);
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
