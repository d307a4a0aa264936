#include "common/TestFixture.h"
#include "platform/Profile.h"

#include <QFile>
#include <QTest>

using platform::profile;

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void typedReadsUseTheDefault();
    void writesReachTheFileAtOnce();
};

void TestProfile::typedReadsUseTheDefault() {
    TestEnvironment env;
    QCOMPARE(profile().readInt("S", "missing", 17), 17);
    QCOMPARE(profile().readString("S", "missing", QStringLiteral("x")), QStringLiteral("x"));
}

void TestProfile::writesReachTheFileAtOnce() {
    TestEnvironment env;
    QVERIFY(profile().writeInt("S", "n", 5));
    QFile f(env.profilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("n=5"));
}

QTEST_MAIN(TestProfile)
#include "tst_profile.moc"
