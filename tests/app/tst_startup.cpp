/*
 * Starts the real application object inside a private test environment and checks what start-up
 * reads, stores, opens and clears away. Most tests follow one path: write settings or files, call
 * InitInstance(), then look at the profile, the active child window, the recorded dialogs and
 * messages, or the files left on disk. All of that state is shared through the global profile, so
 * a test has to arrange its settings, files and dialog handler before InitInstance() runs.
 * ProgramDirectory is the exception, because start-up stores it itself: a test that needs another
 * folder there writes it afterwards. Two tests start no application and check only how folder
 * paths are worked out.
 */
#include "core/Resource.h"
#include "core/Settings.h"
#include "app/TrainerApp.h"
#include "common/TestFixture.h"
#include "data/RecordFiles.h"
#include "app/MainFrame.h"
#include "app/OptionsDialog.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace platform;

namespace {

// The title the main frame is expected to show: the string resource has a place marked %1, which
// is emptied here.
QString applicationTitle() {
    return loadString(28674).replace(QLatin1String("%1"), QString());
}

// The resource id of the template of the active child window, 0 when none.
int activeTemplate(const CTrainerApp& app) {
    // A missing main frame, child window, document or template all end in 0, so the tests can use
    // 0 as the expected value for "nothing was opened" without a null check of their own.
    CMDIChildWnd* child = app.mainFrame() ? app.mainFrame()->MDIGetActive() : nullptr;
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    return doc && doc->GetDocTemplate() ? doc->GetDocTemplate()->GetResourceId() : 0;
}

// Accepts the first-start options dialog with the build's program folder as the course folder; rejects any other.
int acceptOptions(QDialog* d) {
    auto* options = qobject_cast<COptionsDialog*>(d);
    if (!options)
        return int(QDialog::Rejected);
    // The folder has to be set before accept(), which takes the dialog's fields as they stand.
    // Returning result() instead of a fixed Accepted passes on how accept() really ended.
    options->setCourseDirectory(QCoreApplication::applicationDirPath());
    options->accept();
    return options->result();
}

// Sets the time the file (or folder, or link itself) was last written: two minutes ago when old, else now.
void setModified(const QString& path, bool old) {
    // Two minutes against zero is what separates a leftover from a file still being written in the
    // stray file rows.
    const timespec when{std::time(nullptr) - (old ? 120 : 0), 0};
    const timespec times[2] = {when, when};
    // The two times are those of last access and last change. AT_SYMLINK_NOFOLLOW makes the call
    // date a link itself; without it the link's target would be dated instead. A failed check ends
    // this helper and marks the test failed, but the calling test runs on.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Replaces the whole content of the file, whose folder must exist already. The file is closed when
// the helper returns, so the bytes are on disk before the caller starts the application.
void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot whose name ends in _data fills
// the table of rows for the slot of the same name. Each test that starts the application makes its
// TestEnvironment first and the CTrainerApp after it, so the application is destroyed while its
// environment still stands.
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
    void programDataDirectory_data();
    void programDataDirectory();
    void damagedSettingsStartWithDefaults();
    void settingsThatCannotBeSaved_data();
    void settingsThatCannotBeSaved();
    void strayFilesAreRemovedAtStart_data();
    void strayFilesAreRemovedAtStart();
    void helpFile();
    void helpWindowClosesWithEscapeAndCtrlW_data();
    void helpWindowClosesWithEscapeAndCtrlW();
};

void TestStartup::firstStartWithEmptySettings() {
    TestEnvironment env;
    // The options dialog runs inside InitInstance(), so its handler has to be in place before that
    // call.
    env.onNextModal(acceptOptions);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // The stored program folder ends with a slash, because file names are appended to it directly.
    // The course folder checked further down is stored as the dialog was given it, without one.
    QCOMPARE(settings::readString(settings::ProgramDirectory), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(app.m_totalUsage, 0);
    QCOMPARE(app.m_timeStart, env.clock());

    const QByteArray font = profile().readBytes(settings::TextFont.section, settings::TextFont.entry);
    // This 60 is the size of the stored block in bytes. The lfHeight of 60 below is a separate
    // value that happens to be the same number.
    QCOMPARE(font.size(), 60);
    const LogFont lf = LogFont::fromBytes(font);
    QCOMPARE(lf.faceName(), QStringLiteral("Liberation Serif"));
    QCOMPARE(lf.lfHeight, 60);
    QCOMPARE(lf.lfWeight, 400);
    QCOMPARE(int(lf.lfPitchAndFamily), 2);
    // The length 4 has to be given: the bytes begin with a zero, and without a length the array
    // would end there and be empty.
    QCOMPARE(profile().readBytes(settings::TextColour.section, settings::TextColour.entry),
             QByteArray("\x00\x00\xff\x00", 4));

    // The options dialog ran before any exercise window, and the tip dialog last.
    QCOMPARE(env.modalDialogs(), QStringList() << "optionsDialog"
                                               << "tipDialog");
    QCOMPARE(settings::readString(settings::CourseDirectory), QCoreApplication::applicationDirPath());
    // The fallback of -1 tells a missing entry from a stored kind 0, so this proves that opening
    // the first window wrote its kind.
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 0);
    QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
    QCOMPARE(app.mainFrame()->GetWindowText(), applicationTitle());
    QCOMPARE(app.mainFrame()->MDIGetActive()->GetWindowText(), titleOfString(1400));
    QVERIFY(app.mainFrame()->isMaximized());
    QCOMPARE(app.templates().size(), size_t(10));
}

// The three resume options are 0 for never, 1 for always and 2 for going by the stored answer.
// Where the answer must not count it is set against the expected result: option 0 comes with
// answer 1, and the option 1 rows with answer 0.
void TestStartup::resumeChoices_data() {
    QTest::addColumn<int>("resumeOption");
    QTest::addColumn<int>("resumeAnswer");
    QTest::addColumn<int>("lastKind");
    QTest::addColumn<int>("expectedTemplate");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<int>("expectedLastKind");
    // Kind 5 is stored but not resumed. The unit menu opens instead, and opening it replaces the
    // stored 5 with 0.
    QTest::addRow("never resume") << 0 << 1 << 5 << res::IDR_UNIT_MENU << QString() << 0;
    QTest::addRow("always, kind 8 by name") << 1 << 0 << 8 << res::IDR_COURSE << QString("Course") << 8;
    QTest::addRow("always, kind 11 new report") << 1 << 0 << 11 << res::IDR_REPORT << QString() << 11;
    QTest::addRow("always, kind 5") << 1 << 0 << 5 << res::IDR_PICTURE_QUIZ << QString() << 5;
    // 13 and -1 lie just outside the window kinds, which run from 0 to 12. No window opens, so
    // nothing overwrites the stored number and it is still there afterwards.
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
    // With tips switched off no tip dialog is expected, so the check below that no modal dialog
    // ran can hold for every row.
    settings::writeInt(settings::TipsOff, 1);
    settings::writeInt(settings::ResumeOption, resumeOption);
    settings::writeInt(settings::ResumeAnswer, resumeAnswer);
    settings::writeInt(settings::LastWindowKind, lastKind);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // Holds for option 2 as well: the answer comes from the settings, and start-up shows no dialog
    // to ask for it.
    QVERIFY(env.modalDialogs().isEmpty());
    QCOMPARE(activeTemplate(app), expectedTemplate);
    // With no window open MDIGetActive() has nothing to return, so the document's name is compared
    // only when a template is expected.
    if (expectedTemplate == 0)
        QVERIFY(app.mainFrame()->childFrames().isEmpty());
    else
        QCOMPARE(app.mainFrame()->MDIGetActive()->GetActiveDocument()->GetPathName(), expectedName);
    // The fallback is -99 because -1 is itself one of the stored kinds under test.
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
    // 1 day, 2 hours, 3 minutes and 4 seconds: 86400 + 7200 + 180 + 4 = 93784 seconds.
    QCOMPARE(app.m_totalUsage, 93784);
}

// A stored block of up to 60 bytes counts as a font even when it is far too short to be a whole
// one, and start-up leaves it alone. At 61 bytes it no longer fits, counts as absent and is
// replaced by the default.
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
    // The filler byte differs from the default font, so a block that start-up rewrote cannot
    // compare equal to this one.
    const QByteArray stored(size, '\x07');
    profile().writeBlock(settings::TextFont.section, settings::TextFont.entry, stored.constData(), size);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    const QByteArray after = profile().readBytes(settings::TextFont.section, settings::TextFont.entry);
    QCOMPARE(after == stored, !rewritten);
    // The default colour is written together with the default font. No colour was stored
    // beforehand, so its presence must agree with whether the font was rewritten.
    QCOMPARE(profile().contains(settings::TextColour.section, settings::TextColour.entry), rewritten);
}

void TestStartup::programDirectory_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::addRow("usual") << "/usr/lib/trainer/trainer"
                           << "/usr/lib/trainer/";
    // A path with a separator is cut after the last one. A bare file name has no folder part and
    // gives the slash alone, while an empty path stays empty and does not become the root folder.
    QTest::addRow("no separator") << "trainer"
                                  << "/";
    QTest::addRow("empty") << ""
                           << "";
}

// Works on the text of the path alone, so the paths in the table need not exist on the machine.
void TestStartup::programDirectory() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(programDirectoryFromPath(path), expected);
}

// Folder layouts under a temporary root: "bin" is where the executable lies; the folders named by "make" exist, and
// "share/language-trainer" is made a plain file when "dataIsFile" says so.
void TestStartup::programDataDirectory_data() {
    // The installed layout is recognised by the folder share/language-trainer next to bin. In
    // every other layout the data folder is the program's own folder.
    QTest::addColumn<QStringList>("make");
    QTest::addColumn<bool>("dataIsFile");
    QTest::addColumn<QString>("expected");
    QTest::addRow("build: course files beside the program") << QStringList{"bin"} << false << "bin/";
    QTest::addRow("installed") << QStringList{"bin", "share/language-trainer"} << false << "share/language-trainer/";
    QTest::addRow("installed with other programs' data")
        << QStringList{"bin", "share/language-trainer", "share/doc"} << false << "share/language-trainer/";
    // A share folder exists here but holds nothing of this program, so finding share alone must
    // not be enough.
    QTest::addRow("a share folder of other programs only") << QStringList{"bin", "share/doc"} << false << "bin/";
    // Only share is made as a folder; the test then puts a plain file named language-trainer in
    // it. The name exists, yet it cannot hold data, so the answer falls back to bin.
    QTest::addRow("a file where the data folder would be") << QStringList{"bin", "share"} << true << "bin/";
}

void TestStartup::programDataDirectory() {
    QFETCH(QStringList, make);
    QFETCH(bool, dataIsFile);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& folder : make)
        QVERIFY(QDir(root.path()).mkpath(folder));
    if (dataIsFile) {
        QFile file(root.filePath("share/language-trainer"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The comparison is by text, so the installed answer must read root/share/language-trainer/
    // and not root/bin/../share/language-trainer/, although both name the same folder.
    QCOMPARE(settings::programDataDirectory(root.path() + "/bin/"), root.path() + "/" + expected);
    // With no program folder known the answer stays empty and must not turn into a relative or
    // root path.
    QCOMPARE(settings::programDataDirectory(QString()), QString());
}

// A settings file that is not readable text must neither stop the start nor block later writes.
void TestStartup::damagedSettingsStartWithDefaults() {
    TestEnvironment env;
    {
        // The inner block closes the file, which puts the bytes on disk before reload() reads
        // them.
        QFile f(env.profilePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        static const char damaged[] = "\xff\xfe[Window\nLastWindowKind=\x01\x02\n[[[\n=5\n";
        // The size of the array includes the terminating zero of the literal, which is left out of
        // the file by the subtraction.
        f.write(damaged, sizeof damaged - 1);
    }
    profile().reload();
    env.onNextModal(acceptOptions);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
    QCOMPARE(app.m_totalUsage, 0);
    // What start-up and the learner write from then on reaches the file: the next start reads it.
    QVERIFY(app.mainFrame()->SendCommand(res::ID_OPEN_KIND7));
    QVERIFY(env.messages().isEmpty());
    // Reading the file afresh makes the checks below speak for what is on disk and not for values
    // still held in memory.
    profile().reload();
    QCOMPARE(settings::readString(settings::ProgramDirectory), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(settings::readString(settings::CourseDirectory), QCoreApplication::applicationDirPath());
    QCOMPARE(profile().readBytes(settings::TextFont.section, settings::TextFont.entry).size(), 60);
    // Kind 7 comes from the command given above, so a write made after start-up has reached the
    // file as well as those made during it.
    QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 7);
}

// Settings that cannot be stored: the values serve the run (the course is found through ProgramDirectory), the
// learner is told once where the settings could not be saved, and once the file can be written again it takes
// every value at the next write. The faults work for root as well, whom permissions do not stop.
void TestStartup::settingsThatCannotBeSaved_data() {
    // The name of the fault selects how the test prepares the path: "unreachable", "folder" or "no
    // room".
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("afterStart"); // the fault comes after start-up (else before)
    QTest::addColumn<bool>("goesAway");   // and goes away before the second command
    // The settings file would lie below a regular file: its folder cannot be made.
    QTest::addRow("no folder can be made") << "unreachable" << false << false;
    // Only this row lets the fault go away, so it alone checks that values held in memory reach
    // the file later.
    QTest::addRow("a folder in place of the file, removed later") << "folder" << false << true;
    QTest::addRow("a folder in place of the file from after start") << "folder" << true << false;
    // A read-only folder that holds settings without ProgramDirectory: the file's name is as long as a name may
    // be, so no temporary file fits beside it and no write gets through.
    QTest::addRow("a folder that takes no new file") << "no room" << false << false;
}

// Puts the fault in place, runs a start and two window commands, and follows three things: the
// values in use, the message to the learner and what is on disk. Each command makes the program
// store the window kind, which is what triggers a further write.
void TestStartup::settingsThatCannotBeSaved() {
    QFETCH(QString, fault);
    QFETCH(bool, afterStart);
    QFETCH(bool, goesAway);
    TestEnvironment env;
    const QString programDirectory = QCoreApplication::applicationDirPath() + "/";
    QString path = env.profilePath();
    QByteArray before;
    if (fault == QLatin1String("unreachable")) {
        // A regular file is used as if it were a folder in the path, so creating anything below it
        // fails whatever the user's rights.
        writeWholeFile(env.root() + QStringLiteral("/a-file"), "x");
        path = env.root() + QStringLiteral("/a-file/trainer.ini");
    } else if (fault == QLatin1String("no room")) {
        // 251 letters and the four characters of ".ini" make 255, the usual limit for one file
        // name. A temporary name made by adding even one character is too long.
        path = env.root() + QStringLiteral("/config/") + QString(251, QLatin1Char('t')) + QStringLiteral(".ini");
        // ProgramDirectory is left out on purpose: start-up has to store it, so a write is
        // attempted and fails. The bytes are kept in "before" to show later that the failed write
        // did not touch them.
        before = QStringLiteral("[CourseData]\nCourseDirectory=%1course\n[Tips]\nTipsOff=1\n")
                     .arg(programDirectory)
                     .toUtf8();
        writeWholeFile(path, before);
    } else if (!afterStart) {
        // The settings path itself becomes a folder, so no file can be opened or put there under
        // that name. The row with the fault after start skips this and begins with a path that
        // works.
        QVERIFY(QDir().mkdir(path));
    }
    Profile::setFileName(path);
    env.onNextModal(acceptOptions);
    {
        // The inner block destroys the application before the last checks, so that writes made at
        // its end are covered by them too.
        CTrainerApp app;
        QVERIFY(app.InitInstance());
        QCOMPARE(activeTemplate(app), res::IDR_UNIT_MENU);
        QCOMPARE(settings::readString(settings::ProgramDirectory), programDirectory);
        // The units and catalogue fields are found by way of ProgramDirectory, so these two checks
        // show that the unsaved value is really used and not merely returned.
        QVERIFY(GetUnitCount() > 0);
        QVERIFY(!GetCatalogueField(0, 5).isEmpty());
        QVERIFY(profile().contains(settings::TextFont.section, settings::TextFont.entry));
        if (afterStart) {
            QVERIFY(env.messages().isEmpty());
            // Removing the file succeeds only if it exists, which proves that start-up's own
            // writes went through before the fault is made.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }

        QVERIFY(app.mainFrame()->SendCommand(res::ID_OPEN_KIND7));
        QCOMPARE(settings::readInt(settings::LastWindowKind, -1), 7);
        // Told once, after the main window is up (at the first failed write when that comes later).
        QTRY_COMPARE(env.messages().size(), 1);
        // The message has to name the file that could not be saved, so that the learner knows
        // where to look.
        QVERIFY2(env.messages().first().contains(path), qPrintable(env.messages().first()));
        QCOMPARE(env.messageTypes().first(), unsigned(MB_OK | MB_ICONEXCLAMATION));

        // Clears the path between the two commands, so that the write caused by the next one is
        // the first that can succeed.
        if (goesAway)
            QVERIFY(QDir(path).removeRecursively());
        QVERIFY(app.mainFrame()->SendCommand(res::ID_OPEN_KIND0));
        // Lets the event loop run, so that a second message posted late would arrive and be
        // counted below.
        QTest::qWait(10);
        // A separate QSettings reads the file directly, past the profile and the values it holds
        // in memory.
        const QSettings file(path, QSettings::IniFormat);
        if (goesAway) {
            QCOMPARE(file.value(settings::kWindowSection + QStringLiteral("/LastWindowKind")).toInt(), 0);
            // This folder, the course folder and the font were set while the fault lasted, and the
            // last command changed only the window kind. Finding them here shows that the write
            // carried every value and not just the newest.
            QCOMPARE(file.value(settings::kProgramSection + QStringLiteral("/ProgramDirectory")).toString(),
                     programDirectory);
            QCOMPARE(file.value(settings::kCourseDataSection + QStringLiteral("/CourseDirectory")).toString(),
                     QCoreApplication::applicationDirPath());
            QVERIFY(file.contains(settings::kFontSection + QStringLiteral("/TextFont")));
        } else if (!before.isEmpty()) {
            QFile stored(path);
            QVERIFY(stored.open(QIODevice::ReadOnly));
            // The old content must be there byte for byte: a write that cannot be finished may not
            // empty or shorten the file first.
            QCOMPARE(stored.readAll(), before);
        }
    }
    // Not told again, neither by later writes nor by those at exit.
    QCOMPARE(env.messages().size(), 1);
    // At most the settings file itself may remain. Hidden files are listed too, so a temporary
    // file left by a failed write would be noticed whatever its name.
    const QStringList left = QDir(env.root() + QStringLiteral("/config")).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.size() <= 1, qPrintable(left.join(QLatin1Char(' '))));
}

// Each row: a file in one of the folders, as a write killed half way in an earlier run (or something else) left
// it, and whether start-up removes it. Folders: "settings" (beside the settings file), "learner" (the learner's
// folder), "unit" (the learner's folder of a unit of the installed course), "other" (another folder in the
// learner's folder). An "old" file was last written two minutes before the start.
void TestStartup::strayFilesAreRemovedAtStart_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "file", "folder" or "link" (to a file outside)
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("removed");
    QTest::addRow("settings") << "settings"
                              << "trainer.ini.ukeJWC"
                              << "file" << true << true;
    // The same name as in the row above, but just written: it may belong to a program that is
    // still saving, so age decides.
    QTest::addRow("settings, still being written") << "settings"
                                                   << "trainer.ini.ukeJWC"
                                                   << "file" << false << false;
    // "backup" has six letters like the temporary endings, but no capital among them. Six letters
    // alone must not cost a person a file.
    QTest::addRow("settings, a person's backup") << "settings"
                                                 << "trainer.ini.backup"
                                                 << "file" << true << false;
    QTest::addRow("settings, a digit") << "settings"
                                       << "trainer.ini.ukeJW1"
                                       << "file" << true << false;
    QTest::addRow("settings, seven letters") << "settings"
                                             << "trainer.ini.ukeJWCx"
                                             << "file" << true << false;
    QTest::addRow("settings, another file's") << "settings"
                                              << "other.ini.ukeJWC"
                                              << "file" << true << false;
    // This row and the next use a name that would be removed as a plain file, so they show that
    // the kind of entry counts as well as its name and age.
    QTest::addRow("settings, a folder") << "settings"
                                        << "trainer.ini.ukeJWC"
                                        << "folder" << true << false;
    QTest::addRow("settings, a link") << "settings"
                                      << "trainer.ini.ukeJWC"
                                      << "link" << true << false;
    // This ending is not of the six-letter form. The test fills the file as a lock whose process
    // has ended.
    QTest::addRow("settings, the old writer's stale lock") << "settings"
                                                           << "trainer.ini.lock"
                                                           << "file" << true << true;
    QTest::addRow("history") << "learner"
                             << "picquiz1.hst.epotAg"
                             << "file" << true << true;
    QTest::addRow("report of the second course") << "learner"
                                                 << "wordquiz2.txt.AbcDef"
                                                 << "file" << true << true;
    QTest::addRow("word memory of the first course") << "learner"
                                                     << "memory1.mem.qWeRtY"
                                                     << "file" << true << true;
    QTest::addRow("word memory of the second course") << "learner"
                                                      << "memory2.mem.AbcDef"
                                                      << "file" << true << true;
    QTest::addRow("word memory set aside as damaged") << "learner"
                                                      << "memory1.mem.damaged-20261221-003000"
                                                      << "file" << true << false;
    QTest::addRow("word memory, still being written") << "learner"
                                                      << "memory1.mem.qWeRtY"
                                                      << "file" << false << false;
    QTest::addRow("question file") << "learner"
                                   << "unittest1.qst.qWeRtY"
                                   << "file" << true << true;
    QTest::addRow("unit list") << "learner"
                               << "picquiz2.lst.XyZabc"
                               << "file" << true << true;
    QTest::addRow("history backup") << "learner"
                                    << "history.bak.MnOpQr"
                                    << "file" << true << true;
    // This name has no base file: nothing stands before its only dot, so the test creates no
    // companion for it.
    QTest::addRow("folder check") << "learner"
                                  << ".trainer-probe-AbCdEf"
                                  << "file" << true << true;
    // The same as the removed history name but for the digit: 1 and 2 stand for the two courses,
    // and 3 belongs to neither.
    QTest::addRow("learner, a file of no quiz family") << "learner"
                                                       << "picquiz3.hst.epotAg"
                                                       << "file" << true << false;
    QTest::addRow("learner, the learner's notes") << "learner"
                                                  << "notes.txt.epotAg"
                                                  << "file" << true << false;
    QTest::addRow("learner, a person's backup") << "learner"
                                                << "picquiz1.hst.backup"
                                                << "file" << true << false;
    // The next row has the very same file name in a unit's folder, where it is removed. Which
    // names count as leftovers depends on the folder.
    QTest::addRow("learner, a recording's name") << "learner"
                                                 << "own.wav.zcEhDE"
                                                 << "file" << true << false;
    QTest::addRow("recording") << "unit"
                               << "own.wav.zcEhDE"
                               << "file" << true << true;
    QTest::addRow("blank recording copied in") << "unit"
                                               << "qt_temp.zcEhDE"
                                               << "file" << true << true;
    QTest::addRow("unit, another kind of sound") << "unit"
                                                 << "own.mp3.zcEhDE"
                                                 << "file" << true << false;
    // The reverse case: a history's leftover is removed in the learner's folder but not in a
    // unit's.
    QTest::addRow("unit, a history's name") << "unit"
                                            << "picquiz1.hst.epotAg"
                                            << "file" << true << false;
    QTest::addRow("recording outside a unit's folder") << "other"
                                                       << "own.wav.zcEhDE"
                                                       << "file" << true << false;
}

void TestStartup::strayFilesAreRemovedAtStart() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, old);
    QFETCH(bool, removed);
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    // The unit folders are those of the catalogues in the program folder that start-up stores.
    settings::writeString(settings::ProgramDirectory, QCoreApplication::applicationDirPath() + "/");
    // The name of the first unit's folder, which can be looked up only once ProgramDirectory
    // points at the catalogues.
    const QString stem = GetCatalogueField(0, -1);
    QVERIFY(!stem.isEmpty());
    QString directory = env.root() + QStringLiteral("/config");
    if (folder == QLatin1String("learner"))
        directory = env.userDirectory();
    else if (folder == QLatin1String("unit"))
        directory = env.userDirectory() + stem;
    else if (folder == QLatin1String("other"))
        directory = env.userDirectory() + QStringLiteral("Music");
    QVERIFY(QDir().mkpath(directory));
    const QString path = directory + QLatin1Char('/') + name;
    // The real file the leftover belongs to, which stays.
    const QString base = name.section(QLatin1Char('.'), 0, -2);
    const QString real = base.isEmpty() ? QString() : directory + QLatin1Char('/') + base;
    if (!real.isEmpty())
        writeWholeFile(real, "kept");
    const QString elsewhere = env.root() + QStringLiteral("/elsewhere");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link")) {
        writeWholeFile(elsewhere, "not ours");
        // The link's target gets the same age as the link, so the link cannot be spared merely
        // because its target looks new.
        setModified(elsewhere, old);
        QVERIFY(QFile::link(elsewhere, path));
    } else if (name.endsWith(QLatin1String(".lock"))) {
        // What QLockFile writes: the process (one that has ended), the program, the host.
        writeWholeFile(path, "2147483646\ntrainer\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    } else {
        writeWholeFile(path, "half");
    }
    // Has to come after the content is written, since writing sets the time to now and would make
    // an old file look fresh.
    setModified(path, old);

    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // exists() follows a link to its target, so the second test is needed to see a link whose
    // target has gone.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(real.isEmpty() || QFileInfo(real).isFile());
    // The file outside was made only for the link row and must survive there: clearing up may not
    // reach through a link.
    QCOMPARE(QFileInfo::exists(elsewhere), kind == QLatin1String("link"));
}

// Asks for help twice, first from a program folder without help pages and then from one that has
// them.
void TestStartup::helpFile() {
    TestEnvironment env;
    env.storeDirectories();
    settings::writeInt(settings::TipsOff, 1);
    CTrainerApp app;
    QVERIFY(app.InitInstance());
    // The test's program folder has no help pages.
    settings::writeString(settings::ProgramDirectory, env.programDirectory());
    // With no pages to show, the request ends in a message built from two string resources and not
    // in a window.
    app.ShowHelp(0, 3);
    QCOMPARE(env.messages(), QStringList() << loadString(28684).replace("%1", loadString(18750)));
    // The build installs them beside the programs.
    settings::writeString(settings::ProgramDirectory, QCoreApplication::applicationDirPath() + "/");
    // Forgets the message of the first request, so that the check for none speaks for the second
    // alone.
    env.clearMessages();
    app.ShowHelp(10300, 1);
    QVERIFY(env.messages().isEmpty());
    // The topic number becomes the anchor within the page: 10300 leads to #topic10300.
    QVERIFY(platform::currentHelpSource().endsWith(QStringLiteral("index.html#topic10300")));
}

void TestStartup::helpWindowClosesWithEscapeAndCtrlW_data() {
    // Key and modifiers travel through the table as plain integers and are turned back into Qt's
    // types when the key is sent.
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
    // A QPointer turns null when its widget is deleted, so the wait at the end may look at the
    // window whether closing hides it or destroys it.
    QPointer<QWidget> help;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The window is found by its object name among all top-level widgets, and hidden ones are
        // passed over.
        if (w->objectName() == QLatin1String("helpWindow") && w->isVisible())
            help = w;
    }
    QVERIFY(help);
    QTest::keyClick(help, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!help || !help->isVisible());
}

// The class with Q_OBJECT is defined in this source file, so the generated code has to be included
// here, after the class.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
