#include "data/CoursePaths.h"
#include "data/PlainName.h"

#include <QTest>

class TestPlainName : public QObject {
    Q_OBJECT
private slots:
    void plainNames_data();
    void plainNames();
    void pathsRefuseNamesThatAreNotPlain();
};

void TestPlainName::plainNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::addRow("word") << QStringLiteral("manzana") << true;
    QTest::addRow("accented") << QStringLiteral("plátano") << true;
    QTest::addRow("ten bytes") << QStringLiteral("0123456789") << true;
    QTest::addRow("eleven bytes") << QStringLiteral("0123456789a") << false;
    QTest::addRow("ten characters, twelve bytes") << QStringLiteral("ñandúabcde") << false;
    QTest::addRow("dot inside") << QStringLiteral("a.b") << true;
    QTest::addRow("parent") << QStringLiteral("../x") << false;
    QTest::addRow("absolute") << QStringLiteral("/abs") << false;
    QTest::addRow("backslash parent") << QStringLiteral("..\\x") << false;
    QTest::addRow("drive") << QStringLiteral("C:x") << false;
    QTest::addRow("empty") << QString() << false;
    QTest::addRow("control character") << QStringLiteral("a\x01z") << false;
    QTest::addRow("C1 control character") << QStringLiteral("a\u0085z") << false;
    QTest::addRow("subfolder") << QStringLiteral("a/b") << false;
    QTest::addRow("dot") << QStringLiteral(".") << false;
    QTest::addRow("dot dot") << QStringLiteral("..") << false;
}

void TestPlainName::plainNames() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainName(name), plain);
}

void TestPlainName::pathsRefuseNamesThatAreNotPlain() {
    const QString course = QStringLiteral("/c/course");
    const QString unit = unitDirectoryOf(course, QStringLiteral("fruta"));
    QCOMPARE(unit, QStringLiteral("/c/course/fruta/"));
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("r1s1")),
             QStringLiteral("/c/course/fruta/a-r1s1.wav"));
    QCOMPARE(modelRecordingPath(unit, Speaker::B, QStringLiteral("r1s1")),
             QStringLiteral("/c/course/fruta/b-r1s1.wav"));
    QCOMPARE(mediaFilePath(unit, QStringLiteral("sol"), MediaKind::Clip), QStringLiteral("/c/course/fruta/sol.webm"));
    QCOMPARE(mediaFilePath(unit, QStringLiteral("sol"), MediaKind::Picture), QStringLiteral("/c/course/fruta/sol.wmf"));

    QCOMPARE(unitDirectoryOf(course, QStringLiteral("..")), QString());
    QCOMPARE(unitDirectoryOf(course, QString()), QString());
    QCOMPARE(modelRecordingPath(unit, Speaker::A, QStringLiteral("../../x")), QString());
    QCOMPARE(modelRecordingPath(QString(), Speaker::A, QStringLiteral("x")), QString());
    QCOMPARE(mediaFilePath(unit, QStringLiteral("a/b"), MediaKind::Picture), QString());
}

QTEST_GUILESS_MAIN(TestPlainName)
#include "tst_plainname.moc"
