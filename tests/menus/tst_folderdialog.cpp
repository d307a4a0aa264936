/*
 * Checks the folder dialog on its own and then the main frame's command that stores the user's
 * folder. No real chooser opens: Chooser installs a handler that records what it was asked and
 * returns a preset answer, where an empty answer means cancel. The frame tests follow the chosen
 * folder into the settings, into the file paths built from it, or into the message that refuses
 * it. The environment comes first in each test, and the handler must be installed before the
 * dialog or command runs.
 */
#include "app/MainFrame.h"
#include "common/TestFiles.h"
#include "common/TestFixture.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "data/FamilyFiles.h"
#include "menus/FolderDialog.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace platform;

namespace {

// A main frame with its commands; no exercise windows are needed.
struct Frame {
    CMainFrame main;
    Frame() { main.LoadFrame(res::IDR_MAINFRAME); }
};

// What the chooser was asked, and what it answers.
struct Chooser {
    // Empty unless a test sets it, which makes cancel the default. The handler reads it when
    // called, so it can also be changed after install.
    QString answer;
    QStringList titles;
    QStringList initialDirectories;
    int calls = 0;
    // The handler keeps a pointer to this object, so an installed Chooser must not be copied or
    // moved.
    void install() {
        setDirectoryHandler([this](const QString& title, const QString& initial) {
            ++calls;
            titles << title;
            initialDirectories << initial;
            return answer;
        });
    }
    // Takes the handler out before the object goes, since a later request would otherwise write to
    // lists that no longer exist.
    ~Chooser() { setDirectoryHandler({}); }
};

} // namespace

class TestFolderDialog : public QObject {
    Q_OBJECT
private slots:
    void okReturnsTheChosenFolder_data();
    void okReturnsTheChosenFolder();
    void cancelReturnsNothing();
    void chosenFolderIsStoredWithASeparator();
    void familyFilesJoinTheStoredFolder();
    void chooserStartsInTheStoredFolder();
    void chooserStartsAtHomeWithoutAStoredFolder();
    void cancelLeavesTheFolder();
    void refusedFolders_data();
    void refusedFolders();
};

// The dialog merges doubled separators and drops the one at the end, so "/data/sub/" becomes
// "/data/sub". The root consists of that separator alone and therefore comes back empty, although
// the dialog still ends with OK.
void TestFolderDialog::okReturnsTheChosenFolder_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("folder");
    QTest::addRow("folder") << "/data/sub" << "/data/sub";
    QTest::addRow("trailing separator") << "/data/sub/" << "/data/sub";
    QTest::addRow("doubled separators") << "/data//sub" << "/data/sub";
    QTest::addRow("root") << "/" << "";
}

void TestFolderDialog::okReturnsTheChosenFolder() {
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    TestEnvironment env;
    Chooser chooser;
    chooser.answer = chosen;
    chooser.install();
    CFolderDialog dialog(QStringLiteral("Title"), QStringLiteral("/start"), nullptr);
    // The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(dialog.DoModal(), int(IDOK));
    QCOMPARE(dialog.folder(), folder);
    QCOMPARE(chooser.titles, QStringList{QStringLiteral("Title")});
    QCOMPARE(chooser.initialDirectories, QStringList{QStringLiteral("/start")});
}

void TestFolderDialog::cancelReturnsNothing() {
    TestEnvironment env;
    Chooser chooser;
    chooser.install();
    CFolderDialog dialog(QString(), QString(), nullptr);
    QCOMPARE(dialog.DoModal(), int(IDCANCEL));
    QVERIFY(dialog.folder().isEmpty());
}

void TestFolderDialog::chosenFolderIsStoredWithASeparator() {
    TestEnvironment env;
    Frame frame;
    const QString folder = env.root() + QStringLiteral("/Data/Sub");
    // The folder has to exist, or the command would refuse it with a message instead of storing
    // it.
    QVERIFY(QDir().mkpath(folder));
    Chooser chooser;
    chooser.answer = folder;
    chooser.install();
    QVERIFY(frame.main.SendCommand(res::ID_CHOOSE_USER_DIRECTORY));
    QCOMPARE(chooser.calls, 1);
    // The title passed on is cut to 51 characters; left returns the whole string when it is
    // shorter.
    QCOMPARE(chooser.titles.first(), loadString(res::IDS_USER_DIRECTORY_TITLE).left(51));
    QCOMPARE(settings::readString(settings::UserDirectory), folder + QStringLiteral("/"));
    QVERIFY(env.messages().isEmpty());
    // The writability probe leaves nothing behind.
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void TestFolderDialog::familyFilesJoinTheStoredFolder() {
    TestEnvironment env;
    Frame frame;
    const QString folder = env.root() + QStringLiteral("/mine");
    QVERIFY(QDir().mkpath(folder));
    Chooser chooser;
    chooser.answer = folder;
    chooser.install();
    frame.main.OnChooseUserDirectory();
    // The stored folder already ends in a separator, so the file name must follow it directly:
    // neither a missing nor a doubled separator would match here.
    QCOMPARE(reportFilePath(5), folder + QStringLiteral("/picquiz1.txt"));
    QCOMPARE(historyFilePath(9), folder + QStringLiteral("/unittest1.hst"));
    // The practice form puts a separator of its own before the unit: the doubled separator names the same file.
    const QString practice = settings::readString(settings::UserDirectory) + QStringLiteral("/casa");
    QCOMPARE(QDir::cleanPath(practice), folder + QStringLiteral("/casa"));
}

void TestFolderDialog::chooserStartsInTheStoredFolder() {
    TestEnvironment env;
    env.storeDirectories();
    Frame frame;
    Chooser chooser;
    chooser.install();
    frame.main.OnChooseUserDirectory();
    // The handler answers with nothing, so the command ends as a cancel; only the folder it
    // proposed is of interest.
    QCOMPARE(chooser.initialDirectories, QStringList() << env.userDirectory());
}

void TestFolderDialog::chooserStartsAtHomeWithoutAStoredFolder() {
    TestEnvironment env;
    Frame frame;
    Chooser chooser;
    chooser.install();
    frame.main.OnChooseUserDirectory();
    // The directories are deliberately not stored in this test, which leaves the home folder as
    // the starting point.
    QCOMPARE(chooser.initialDirectories, QStringList() << QDir::homePath());
}

void TestFolderDialog::cancelLeavesTheFolder() {
    TestEnvironment env;
    env.storeDirectories();
    Frame frame;
    Chooser chooser;
    chooser.install();
    // The whole profile is compared byte for byte, so a cancel that touched any other setting
    // would show up too.
    const QByteArray before = readFile(env.profilePath());
    frame.main.OnChooseUserDirectory();
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(settings::readString(settings::UserDirectory), env.userDirectory());
    QCOMPARE(readFile(env.profilePath()), before);
    QVERIFY(env.messages().isEmpty());
}

// Each row pairs a folder with the number of the message that must refuse it: 1551 for the length,
// 1552 for a folder that is not there, 1553 for one that cannot be written. The last row has 130
// characters after the root, so it passes the limit of 127 however short the root is.
void TestFolderDialog::refusedFolders_data() {
    QTest::addColumn<QString>("chosen"); // %1 is the fixture's root
    QTest::addColumn<int>("message");
    QTest::addRow("does not exist") << "%1/missing" << 1552;
    QTest::addRow("a file, not a folder") << "%1/program/file" << 1552;
    QTest::addRow("under /dev/null") << "/dev/null/sub" << 1552;
    QTest::addRow("not writable (/proc)") << "/proc" << 1553;
    QTest::addRow("longer than 127 characters") << QString("%1/") + QString(130, QLatin1Char('x')) << 1551;
}

void TestFolderDialog::refusedFolders() {
    QFETCH(QString, chosen);
    QFETCH(int, message);
    TestEnvironment env;
    env.storeDirectories();
    // Gives the row that chooses a file something real to point at; the other rows ignore it.
    QFile file(env.root() + QStringLiteral("/program/file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The rows are built before the fixture exists, so its root can only be filled in here. Rows
    // without the placeholder stay as they are.
    chosen.replace(QLatin1String("%1"), env.root());
    // The long folder is really created, so that its length is the only reason left to refuse it.
    if (message == 1551)
        QVERIFY(QDir().mkpath(chosen));
    Frame frame;
    Chooser chooser;
    chooser.answer = chosen;
    chooser.install();
    frame.main.OnChooseUserDirectory();
    // A refused folder must leave the earlier one in place.
    QCOMPARE(settings::readString(settings::UserDirectory), env.userDirectory());
    QCOMPARE(env.messages().size(), 1);
    // The expected text is built from the folder with its separator added and from the limit of
    // 127, in the same way for all three messages.
    QCOMPARE(env.messages().first(), loadString(message).arg(chosen + QStringLiteral("/"), QStringLiteral("127")));
    QVERIFY(env.messageTypes().first() & MB_ICONEXCLAMATION);
}

QTEST_MAIN(TestFolderDialog)
#include "tst_folderdialog.moc"
