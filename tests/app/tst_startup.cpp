#include "app/Resource.h"
#include "app/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "frame/MainFrame.h"
#include "frame/OptionsDialog.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

QString applicationTitle() {
    return loadString(28674).replace(QLatin1String("%1"), QString());
}

// The resource id of the template of the active child window, 0 when none.
int activeTemplate(const CTrainerApp& app) {
    CMDIChildWnd* child = app.mainFrame() ? app.mainFrame()->MDIGetActive() : nullptr;
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    return doc && doc->GetDocTemplate() ? doc->GetDocTemplate()->GetResourceId() : 0;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithEmptySettings();
    void resumeChoices_data();
    void resumeChoices();
    void storedUsageIsJoined();
    void storedFontSuppressesTheDefault_data();
    void storedFontSuppressesTheDefault();
    void programDirectory_data();
    void programDirectory();
    void damagedSettingsStartWithDefaults();
    void unwritableSettingsKeepTheProgramRunning();
    void helpFile();
    void helpWindowClosesWithEscapeAndCtrlW_data();
    void helpWindowClosesWithEscapeAndCtrlW();
};

void TestStartup::firstStartWithEmptySettings() {
    TestEnvironment env;
    // The first-start options dialog: accept the course folder it proposes.
    env.onNextModal([](QDialog* d) {
        auto* options = qobject_cast<COptionsDialog*>(d);
        if (!options)
            return int(QDialog::Rejected);
        options->setCourseDirectory(QCoreApplication::applicationDirPath());
        options->accept();
        return options->result();
    });
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(settings::readString(settings::ProgramDirectory), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(app.m_totalUsage, 0);
    QCOMPARE(app.m_timeStart, env.clock());

    const QByteArray font = profile().readBytes(settings::TextFont.section, settings::TextFont.entry);
    QCOMPARE(font.size(), 60);
    const LogFont lf = LogFont::fromBytes(font);
    QCOMPARE(lf.faceName(), QStringLiteral("Liberation Serif"));
    QCOMPARE(lf.lfHeight, 60);
    QCOMPARE(lf.lfWeight, 400);
    QCOMPARE(int(lf.lfPitchAndFamily), 2);
    QCOMPARE(profile().readBytes(settings::TextColour.section, settings::TextColour.entry),
             QByteArray("\x00\x00\xff\x00", 4));

    // The options dialog ran before any exercise window, and the tip dialog last.
    QCOMPARE(env.modalDialogs(), QStringList() << "optionsDialog"
                                               << "tipDialog");
    QCOMPARE(settings::readString(settings::CourseDirectory), QCoreApplication::applicationDirPath());
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 0);
    QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
    QCOMPARE(app.mainFrame()->GetWindowText(), applicationTitle());
    QCOMPARE(app.mainFrame()->MDIGetActive()->GetWindowText(), titleOfString(1400));
    QVERIFY(app.mainFrame()->isMaximized());
    QCOMPARE(app.templates().size(), size_t(10));
}

void TestStartup::resumeChoices_data() {
    QTest::addColumn<int>("resumeOption");
    QTest::addColumn<int>("resumeAnswer");
    QTest::addColumn<int>("lastKind");
    QTest::addColumn<int>("expectedTemplate");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedLastKind");
    QTest::addRow("never resume") << 0 << 1 << 5 << res::IDR_UNIT_MENU << QString() << 0;
    QTest::addRow("always, kind 8 by name") << 1 << 0 << 8 << res::IDR_COURSE << QString("Course") << 8;
    QTest::addRow("always, kind 11 new report") << 1 << 0 << 11 << res::IDR_REPORT << QString() << 11;
    QTest::addRow("always, kind 5") << 1 << 0 << 5 << res::IDR_PICTURE_QUIZ << QString() << 5;
    QTest::addRow("always, kind 13 opens nothing") << 1 << 0 << 13 << 0 << QString() << 13;
    QTest::addRow("always, kind -1 opens nothing") << 1 << 0 << -1 << 0 << QString() << -1;
    QTest::addRow("asked, answered no") << 2 << 0 << 5 << res::IDR_UNIT_MENU << QString() << 0;
    QTest::addRow("asked, answered yes") << 2 << 1 << 3 << res::IDR_PRACTICE << QString("Course") << 3;
}

void TestStartup::resumeChoices() {
    QFETCH(int, resumeOption);
    QFETCH(int, resumeAnswer);
    QFETCH(int, lastKind);
    QFETCH(int, expectedTemplate);
    QFETCH(QString, expectedName);
    QFETCH(int, expectedLastKind);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    settings::writeInt(settings::ResumeOption, resumeOption);
    settings::writeInt(settings::ResumeAnswer, resumeAnswer);
    settings::writeInt(settings::LastWindowKind, lastKind);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QVERIFY(env.modalDialogs().isEmpty());
    QCOMPARE(activeTemplate(app), expectedTemplate);
    if (expectedTemplate == 0)
        QVERIFY(app.mainFrame()->childFrames().isEmpty());
    else
        QCOMPARE(app.mainFrame()->MDIGetActive()->GetActiveDocument()->GetPathName(), expectedName);
    QCOMPARE(settings::readInt(settings::LastWindowKind, -99), expectedLastKind);
}

void TestStartup::storedUsageIsJoined() {
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    settings::writeInt(settings::UsageDays, 1);
    settings::writeInt(settings::UsageHours, 2);
    settings::writeInt(settings::UsageMinutes, 3);
    settings::writeInt(settings::UsageSeconds, 4);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(app.m_totalUsage, 93784);
}

void TestStartup::storedFontSuppressesTheDefault_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("rewritten");
    QTest::addRow("1 byte") << 1 << false;
    QTest::addRow("30 bytes") << 30 << false;
    QTest::addRow("60 bytes") << 60 << false;
    QTest::addRow("61 bytes do not fit") << 61 << true;
}

void TestStartup::storedFontSuppressesTheDefault() {
    QFETCH(int, size);
    QFETCH(bool, rewritten);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    const QByteArray stored(size, '\x07');
    profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, stored.constData(), size);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    const QByteArray after = profile().readBytes(settings::TextFont.section, settings::TextFont.entry);
    QCOMPARE(after == stored, !rewritten);
    QCOMPARE(profile().contains(settings::TextColour.section, settings::TextColour.entry), rewritten);
}

void TestStartup::programDirectory_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::addRow("usual") << "/usr/lib/trainer/trainer"
                           << "/usr/lib/trainer/";
    QTest::addRow("no separator") << "trainer"
                                  << "/";
    QTest::addRow("empty") << ""
                           << "";
}

void TestStartup::programDirectory() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(programDirectoryFromPath(path), expected);
}

void TestStartup::damagedSettingsStartWithDefaults() {
    TestEnvironment env;
    {
        QFile f(env.profilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        static const char damaged[] = "\xff\xfe[Window\nLastWindowKind=\x01\x02\n[[[\n=5\n";
        f.write(damaged, sizeof damaged - 1);
    }
    profile().reload();
    env.onNextModal([](QDialog* d) {
        auto* options = qobject_cast<COptionsDialog*>(d);
        options->setCourseDirectory(QCoreApplication::applicationDirPath());
        options->accept();
        return options->result();
    });
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
    QCOMPARE(app.m_totalUsage, 0);
}

void TestStartup::unwritableSettingsKeepTheProgramRunning() {
    TestEnvironment env;
    Profile::setFileName(QStringLiteral("/dev/null/nowhere/trainer.ini"));
    env.onNextModal([](QDialog* d) {
        auto* options = qobject_cast<COptionsDialog*>(d);
        options->setCourseDirectory(QCoreApplication::applicationDirPath());
        options->accept();
        return options->result();
    });
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
    QVERIFY(!profile().contains(settings::TextFont.section, settings::TextFont.entry));
}

void TestStartup::helpFile() {
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // The test's program folder has no help pages.
    settings::writeString(settings::ProgramDirectory, env.programDirectory());
    app.ShowHelp(0, 3);
    QCOMPARE(env.messages(), QStringList() << loadString(28684).replace("%1", loadString(18750)));
    // The build installs them beside the programs.
    settings::writeString(settings::ProgramDirectory, QCoreApplication::applicationDirPath() + "/");
    env.clearMessages();
    app.ShowHelp(10300, 1);
    QVERIFY(env.messages().isEmpty());
    QVERIFY(platform::currentHelpSource().endsWith(QStringLiteral("index.html#topic10300")));
}

void TestStartup::helpWindowClosesWithEscapeAndCtrlW_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::addRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void TestStartup::helpWindowClosesWithEscapeAndCtrlW() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    settings::writeString(settings::ProgramDirectory, QCoreApplication::applicationDirPath() + "/");
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    app.ShowHelp(0, 3);
    QPointer<QWidget> help;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("helpWindow") && w->isVisible())
            help = w;
    }
    QVERIFY(help);
    QTest::keyClick(help, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!help || !help->isVisible());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
