/*
 * Checks how usage seconds are split, joined and displayed, and how the running application keeps
 * them in the settings. The application tests follow one path: fill the settings, start
 * CTrainerApp with InitInstance, move the fixture's clock or send a command, then compare
 * settings, messages or pane texts. Stored usage goes in before start-up because the totals build
 * on it. Run time comes from advanceClock, so a day of use needs no waiting.
 */
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "core/UsageTime.h"
#include "common/TestFixture.h"
#include "app/MainFrame.h"
#include "platform/Resources.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace platform;

namespace {

struct Stored {
    int d, h, m, s;
};

void storeUsage(Stored u) {
    settings::writeInt(settings::UsageDays, u.d);
    settings::writeInt(settings::UsageHours, u.h);
    settings::writeInt(settings::UsageMinutes, u.m);
    settings::writeInt(settings::UsageSeconds, u.s);
}

// The default of -99 makes an absent entry fail the comparison. 0 and -1 would not do, since both
// occur among the expected parts.
QList<int> readUsage() {
    return {settings::readInt(settings::UsageDays, -99), settings::readInt(settings::UsageHours, -99),
            settings::readInt(settings::UsageMinutes, -99), settings::readInt(settings::UsageSeconds, -99)};
}

void prepare(TestEnvironment& env) {
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
}

} // namespace

// Qt Test calls a slot once per row of the slot with the same name plus _data, so the two names
// must stay paired.
class TestUsage : public QObject {
    Q_OBJECT
private slots:
    void splitAndJoin_data();
    void splitAndJoin();
    void writeBackAtExit_data();
    void writeBackAtExit();
    void resumeQuestion_data();
    void resumeQuestion();
    void panePatterns_data();
    void panePatterns();
    void panesTickWithTheClock();
    void resetToggle_data();
    void resetToggle();
};

void TestUsage::splitAndJoin_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("parts");
    QTest::addRow("zero") << 0 << QList<int>{0, 0, 0, 0};
    // 86400 + 3600 + 60 + 1 = 90061, so a wrong factor in any unit shows up.
    QTest::addRow("one of each") << 90061 << QList<int>{1, 1, 1, 1};
    QTest::addRow("a day") << 86400 << QList<int>{1, 0, 0, 0};
    QTest::addRow("just under a day") << 86399 << QList<int>{0, 23, 59, 59};
    // Negative totals are cut towards zero part by part: -3661 is minus one hour, one minute and
    // one second, with no borrowing from the days.
    QTest::addRow("negative") << -3661 << QList<int>{0, -1, -1, -1};
    QTest::addRow("negative days") << -90061 << QList<int>{-1, -1, -1, -1};
}

void TestUsage::splitAndJoin() {
    QFETCH(int, total);
    QFETCH(QList<int>, parts);
    const usage::Parts p = usage::split(total);
    QCOMPARE((QList<int>{p.days, p.hours, p.minutes, p.seconds}), parts);
    QCOMPARE(usage::join(p), total);
}

// The expected usage is the stored time plus the run, split again. Only a reset value of exactly 1
// gives zeros instead, and exit then sets it back to 0.
void TestUsage::writeBackAtExit_data() {
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("reset");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("expectedReset");
    QTest::addRow("first day") << QList<int>{0, 0, 0, 0} << 90061 << 0 << QList<int>{1, 1, 1, 1} << 0;
    QTest::addRow("carry into a day") << QList<int>{0, 23, 59, 59} << 1 << 0 << QList<int>{1, 0, 0, 0} << 0;
    QTest::addRow("reset requested") << QList<int>{3, 4, 5, 6} << 100 << 1 << QList<int>{0, 0, 0, 0} << 0;
    QTest::addRow("reset 2 is not a request") << QList<int>{0, 0, 0, 10} << 5 << 2 << QList<int>{0, 0, 0, 15} << 2;
    // 60 stored seconds and a run of -3720 make -3660, which is kept as 0, -1, -1, 0 and not
    // raised to zero.
    QTest::addRow("clock set back") << QList<int>{0, 0, 1, 0} << -3720 << 0 << QList<int>{0, -1, -1, 0} << 0;
}

void TestUsage::writeBackAtExit() {
    QFETCH(QList<int>, stored);
    QFETCH(int, run);
    QFETCH(int, reset);
    QFETCH(QList<int>, expected);
    QFETCH(int, expectedReset);
    TestEnvironment env;
    prepare(env);
    storeUsage({stored[0], stored[1], stored[2], stored[3]});
    settings::writeInt(settings::ResetUsageAtExit, reset);
    {
        // The inner block destroys the application before the settings are read back, while the
        // environment outlives it.
        CTrainerApp app;
        QVERIFY(app.InitInstance());
        env.advanceClock(run);
        app.ExitInstance();
    }
    QCOMPARE(readUsage(), expected);
    QCOMPARE(settings::readInt(settings::ResetUsageAtExit, -1), expectedReset);
}

void TestUsage::resumeQuestion_data() {
    QTest::addColumn<int>("resumeOption");
    QTest::addColumn<int>("lastKind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedAnswer");
    const QString q = loadString(28688);
    QTest::addRow("kind 5, no") << 2 << 5 << int(IDNO) << q + titleOfString(1470) << 0;
    QTest::addRow("kind 5, yes") << 2 << 5 << int(IDYES) << q + titleOfString(1470) << 1;
    QTest::addRow("kind 8 shares kind 7's title") << 2 << 8 << int(IDYES) << q + titleOfString(1490) << 1;
    QTest::addRow("kind 13 has no title") << 2 << 13 << int(IDNO) << q << 0;
    // The queued answer is No, yet 1 is expected: with no question asked, the answer must have no
    // effect. The null text marks such rows.
    QTest::addRow("kind 0: no question") << 2 << 0 << int(IDNO) << QString() << 1;
    QTest::addRow("always resume: no question") << 1 << 5 << int(IDNO) << QString() << 1;
}

void TestUsage::resumeQuestion() {
    QFETCH(int, resumeOption);
    QFETCH(int, lastKind);
    QFETCH(int, answer);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedAnswer);
    TestEnvironment env;
    prepare(env);
    // Starting from 1 makes a No visible as a change to 0.
    settings::writeInt(settings::ResumeAnswer, 1);
    {
        CTrainerApp app;
        QVERIFY(app.InitInstance());
        // What the learner did last, and the choice made in the options since.
        settings::writeInt(settings::ResumeOption, resumeOption);
        settings::writeInt(settings::LastWindowKind, lastKind);
        env.answerNextMessageBox(answer);
        // Drops whatever start-up reported, so the list compared below holds only messages from
        // ExitInstance.
        env.clearMessages();
        app.ExitInstance();
    }
    if (expectedText.isEmpty()) {
        QVERIFY(env.messages().isEmpty());
    } else {
        QCOMPARE(env.messages(), QStringList() << expectedText);
        QCOMPARE(env.messageTypes().first(), unsigned(MB_YESNO | MB_ICONSTOP));
    }
    QCOMPARE(settings::readInt(settings::ResumeAnswer, -1), expectedAnswer);
}

void TestUsage::panePatterns_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("total");
    QTest::addRow("59 seconds") << 59 << "00:00:59" << "0:59 min";
    QTest::addRow("an hour") << 3600 << "01:00:00" << "01:00:00";
    QTest::addRow("a day") << 86400 << "00:00:00" << "1 day 00:00:00";
    QTest::addRow("two days") << 172800 << "00:00:00" << "2 days 00:00:00";
    // The run pane wraps at 24 hours, so 90000 seconds show as one hour there, while the total
    // puts the full day in front.
    QTest::addRow("run of 25 hours") << 90000 << "01:00:00" << "1 day 01:00:00";
    // The largest int: 24855 days take 2147472000 seconds, and the remaining 11647 are 3 hours, 14
    // minutes and 7 seconds.
    QTest::addRow("longest total") << 2147483647 << "03:14:07" << "24855 days 03:14:07";
}

void TestUsage::panePatterns() {
    QFETCH(int, span);
    QFETCH(QString, run);
    QFETCH(QString, total);
    QCOMPARE(usage::formatRunTime(span), run);
    QCOMPARE(usage::formatTotalTime(span), total);
    // 19 characters is the length of "24855 days 03:14:07"; a negated span must not need more
    // room.
    QVERIFY(usage::formatTotalTime(-span).size() <= 19);
}

void TestUsage::panesTickWithTheClock() {
    TestEnvironment env;
    prepare(env);
    // One stored hour keeps the two panes apart: after 61 seconds the run shows 00:01:01 and the
    // total 01:01:01.
    storeUsage({0, 1, 0, 0});
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    const int runPane = frame->CommandToIndex(res::ID_INDICATOR_RUN_TIME);
    const int totalPane = frame->CommandToIndex(res::ID_INDICATOR_TOTAL_TIME);
    QVERIFY(runPane > 0 && totalPane > 0);
    frame->UpdateStatusPanes();
    QCOMPARE(frame->GetPaneText(runPane), QStringLiteral("00:00:00"));
    QCOMPARE(frame->GetPaneText(totalPane), QStringLiteral("01:00:00"));
    env.advanceClock(61);
    frame->UpdateStatusPanes();
    QCOMPARE(frame->GetPaneText(runPane), QStringLiteral("00:01:01"));
    QCOMPARE(frame->GetPaneText(totalPane), QStringLiteral("01:01:01"));
    // The one-second timer refreshes the panes by itself.
    env.advanceClock(1);
    // UpdateStatusPanes is not called this time. The macro runs the event loop for up to three
    // seconds, which lets the timer fire.
    QTRY_COMPARE_WITH_TIMEOUT(frame->GetPaneText(runPane), QStringLiteral("00:01:02"), 3000);
}

// Only 1 shows as checked, but the command turns any of the tested non-zero values into 0. A
// stored 5 is therefore unchecked before and after the first use.
void TestUsage::resetToggle_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("afterOne");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addRow("off") << 0 << 1 << false;
    QTest::addRow("on") << 1 << 0 << true;
    QTest::addRow("other value") << 5 << 0 << false;
}

void TestUsage::resetToggle() {
    QFETCH(int, stored);
    QFETCH(int, afterOne);
    QFETCH(bool, checkedBefore);
    TestEnvironment env;
    prepare(env);
    settings::writeInt(settings::ResetUsageAtExit, stored);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.mainFrame();
    QAction* toggle = frame->commandAction(res::ID_RESET_USAGE);
    // The check mark follows the setting only when the command state is refreshed, so this call
    // precedes both checks of it.
    frame->UpdateCommandUI();
    QCOMPARE(toggle->isChecked(), checkedBefore);
    QVERIFY(frame->SendCommand(res::ID_RESET_USAGE));
    QCOMPARE(settings::readInt(settings::ResetUsageAtExit, -1), afterOne);
    frame->UpdateCommandUI();
    QCOMPARE(toggle->isChecked(), afterOne == 1);
    QVERIFY(frame->SendCommand(res::ID_RESET_USAGE));
    QCOMPARE(settings::readInt(settings::ResetUsageAtExit, -1), afterOne == 1 ? 0 : 1);
}

QTEST_MAIN(TestUsage)
#include "tst_usage.moc"
