/*
 * Checks the dialog that shows numbered tip files: which tip it opens with, how much of a file it
 * shows, how the next tip is found and what closing stores. A test stores the directories, writes
 * its tip files and perhaps a tip number, and only then constructs the dialog, because the
 * constructor already picks and loads the tip. Closing stores the number after the one shown, so
 * the next opening moves on. Tests of stored values close the dialog and let it go out of scope
 * before they read the settings.
 */
#include "core/Settings.h"
#include "common/HostileTexts.h"
#include "common/TestFixture.h"
#include "menus/TipDialog.h"
#include "platform/CmdTarget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace platform;

namespace {

// Makes the folder first, because opening a QFile does not create missing directories. The file is
// closed when the function returns, so its content is complete before a dialog reads it.
void writeTip(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Control 1110 is the label that carries the tip.
QString shownText(CTipDialog& d) { return findControl<QLabel>(&d, 1110)->text(); }

} // namespace

class TestTipDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredTip();
    void missingTipFallsBackToTheFirst();
    void noTipFilesKeepsTheTemplateText();
    void onlyTheFirst1000BytesAreShown();
    void textEndsAtAZeroByte();
    void nextTipWrapsAround();
    void hostileTipsShowAsTyped_data();
    void hostileTipsShowAsTyped();
    void closingStoresTheSettings_data();
    void closingStoresTheSettings();
};

void TestTipDialog::showsTheStoredTip() {
    TestEnvironment env;
    env.storeDirectories();
    writeTip(CTipDialog::tipPath(3), "Third tip");
    settings::writeInt(settings::TipNumber, 3);
    {
        // The inner scope destroys the dialog before the setting is read, so the check sees the
        // state after it is completely gone.
        CTipDialog d;
        QCOMPARE(d.m_nTip, 3);
        QCOMPARE(shownText(d), QStringLiteral("Third tip"));
        d.reject();
    }
    // Tip 3 was shown, so 3 + 1 is stored.
    QCOMPARE(settings::readInt(settings::TipNumber, 0), 4);
}

void TestTipDialog::missingTipFallsBackToTheFirst() {
    TestEnvironment env;
    env.storeDirectories();
    writeTip(CTipDialog::firstTipPath(), "Welcome");
    // There is no file for tip 7. The dialog goes back to tip 1 and counts on from there, so 2 is
    // stored below and not 8.
    settings::writeInt(settings::TipNumber, 7);
    {
        CTipDialog d;
        QCOMPARE(d.m_nTip, 1);
        QCOMPARE(shownText(d), QStringLiteral("Welcome"));
        d.reject();
    }
    QCOMPARE(settings::readInt(settings::TipNumber, 0), 2);
}

void TestTipDialog::noTipFilesKeepsTheTemplateText() {
    TestEnvironment env;
    env.storeDirectories();
    QString templateText;
    {
        CTipDialog d;
        templateText = shownText(d);
        QVERIFY(!templateText.isEmpty());
        // With no file to go to, the next tip must leave the text alone, and closing still stores
        // 2, one past tip 1.
        d.OnNextTip();
        QCOMPARE(shownText(d), templateText);
        d.reject();
    }
    QCOMPARE(settings::readInt(settings::TipNumber, 0), 2);
}

void TestTipDialog::onlyTheFirst1000BytesAreShown() {
    TestEnvironment env;
    env.storeDirectories();
    // Bytes 1 to 999 are the letter a, and the two bytes of the é are numbers 1000 and 1001, so
    // the limit falls between them. The half character has to disappear altogether: 999 letters
    // are expected, with no replacement sign after them.
    QByteArray text(999, 'a');
    text += "\xc3\xa9"; // an é cut after its first byte at 1000
    text += QByteArray(499, 'b');
    QCOMPARE(text.size(), 1500);
    writeTip(CTipDialog::tipPath(1), text);
    CTipDialog d;
    QCOMPARE(shownText(d), QString(999, QLatin1Char('a')));
}

void TestTipDialog::textEndsAtAZeroByte() {
    TestEnvironment env;
    env.storeDirectories();
    // The length is given because the literal contains a zero byte at which a plain conversion
    // would stop: 5 + 1 + 6 = 12 bytes.
    writeTip(CTipDialog::tipPath(1), QByteArray("Short\0hidden", 12));
    CTipDialog d;
    QCOMPARE(shownText(d), QStringLiteral("Short"));
}

void TestTipDialog::nextTipWrapsAround() {
    TestEnvironment env;
    env.storeDirectories();
    writeTip(CTipDialog::firstTipPath(), "Welcome");
    writeTip(CTipDialog::tipPath(2), "Two");
    writeTip(CTipDialog::tipPath(3), "Three");
    CTipDialog d;
    QCOMPARE(shownText(d), QStringLiteral("Welcome"));
    QStringList seen;
    // Four steps over three files: tip 4 does not exist, so the third step returns to tip 1, and
    // the fourth shows that counting goes on normally from there.
    for (int i = 0; i < 4; ++i) {
        d.OnNextTip();
        seen << QStringLiteral("%1:%2").arg(d.m_nTip).arg(shownText(d));
    }
    QCOMPARE(seen, QStringList() << "2:Two"
                                 << "3:Three"
                                 << "1:Welcome"
                                 << "2:Two");
}

void TestTipDialog::hostileTipsShowAsTyped_data() {
    addHostileTextRows();
}

// A tip is shown as it stands, over several lines, and the pictures it names are never loaded.
void TestTipDialog::hostileTipsShowAsTyped() {
    QFETCH(QString, text);
    TestEnvironment env;
    env.storeDirectories();
    // The added line gives every row a line break and a tag, even where the row's own text has
    // neither.
    const QString tip = text + QStringLiteral("\n<i>a second line</i>");
    writeTip(CTipDialog::firstTipPath(), tip.toUtf8());
    const OpenProbe::InFolder inProbeFolder(openProbe());
    // The answer is dropped here; the call that counts is the one after the dialog is on screen.
    openProbe().opened();
    CTipDialog d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Passes the label and not the dialog, so this is a different overload from the helper defined
    // above.
    QCOMPARE(shownText(findControl<QLabel>(&d, 1110)), tip);
    QVERIFY(!openProbe().opened());
}

// TipsOff is the reverse of the check box, and the box counts only when the dialog ends with OK.
// Unchecking it and then closing otherwise therefore leaves 0.
void TestTipDialog::closingStoresTheSettings_data() {
    QTest::addColumn<bool>("uncheck");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tipsOff");
    QTest::addRow("OK with the box checked") << false << true << 0;
    QTest::addRow("OK with the box unchecked") << true << true << 1;
    QTest::addRow("closed otherwise, box unchecked") << true << false << 0;
}

void TestTipDialog::closingStoresTheSettings() {
    QFETCH(bool, uncheck);
    QFETCH(bool, ok);
    QFETCH(int, tipsOff);
    TestEnvironment env;
    env.storeDirectories();
    {
        CTipDialog d;
        QVERIFY(findControl<QCheckBox>(&d, 1120)->isChecked());
        if (uncheck)
            findControl<QCheckBox>(&d, 1120)->setChecked(false);
        if (ok)
            d.accept();
        else
            d.reject();
    }
    QCOMPARE(settings::readInt(settings::TipsOff, -1), tipsOff);
    // The tip number moves on in every row, however the dialog was closed.
    QCOMPARE(settings::readInt(settings::TipNumber, -1), 2);
}

QTEST_MAIN(TestTipDialog)
#include "tst_tipdialog.moc"
