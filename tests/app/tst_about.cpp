/*
 * Tests the memory and disk figures of the about dialog at three levels: parsing and querying,
 * formatting into the report strings, and the texts the dialog finally shows. Fixed inputs are
 * compared with exact results, while live figures are checked for plausibility or shape. Expected
 * reports are built from the same string resources, so these comparisons pin the numbers and their
 * order rather than the wording. The last test reaches the dialog through the main frame's
 * command.
 */
#include "app/AboutDialog.h"
#include "core/Resource.h"
#include "core/Settings.h"
#include "common/TestFixture.h"
#include "app/MainFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace platform;

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

// The whole text of string id with each of its placeholders standing for a number.
QRegularExpression filledPattern(int id) {
    QString pattern = QRegularExpression::escape(loadString(id));
    for (const char* placeholder : {"\\%1", "\\%2"})
        pattern.replace(QLatin1String(placeholder), QLatin1String("[0-9]+"));
    // Anchoring makes the pattern cover the whole label text, so stray text before or after the
    // report fails the match.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

// Qt Test calls a slot's _data partner first and then runs the slot once for every row added
// there.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void memoryReportInKilobytes_data();
    void memoryReportInKilobytes();
    void memInfoIsParsed_data();
    void memInfoIsParsed();
    void diskReportInMegabytes_data();
    void diskReportInMegabytes();
    void diskOfTheProgramFolder_data();
    void diskOfTheProgramFolder();
    void dialogShowsTheFiguresAndItsCaption();
    void aboutCommandRunsTheDialog();
};

void TestAbout::memoryReportInKilobytes_data() {
    QTest::addColumn<quint64>("available");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<QString>("availableText");
    QTest::addColumn<QString>("totalText");
    QTest::addRow("16 MiB, 4 MiB available") << quint64(4 * MiB) << quint64(16 * MiB) << "4096"
                                             << "16384";
    // 64 GiB: a 32-bit count of bytes would have wrapped to 0.
    QTest::addRow("64 GiB") << quint64(48) * 1024 * MiB << quint64(64) * 1024 * MiB << "50331648"
                            << "67108864";
    // Kilobytes are rounded down: 1023 / 1024 gives 0 and 2047 / 1024 gives 1.
    QTest::addRow("remainder dropped") << quint64(1023) << quint64(2047) << "0"
                                       << "1";
}

void TestAbout::memoryReportInKilobytes() {
    QFETCH(quint64, available);
    QFETCH(quint64, total);
    QFETCH(QString, availableText);
    QFETCH(QString, totalText);
    TestEnvironment env;
    QCOMPARE(formatMemoryReport(MemoryFigures{available, total}),
             loadString(IDS_ABOUT_MEMORY_PATTERN).arg(availableText, totalText));
}

void TestAbout::memInfoIsParsed_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("available");
    QTest::addColumn<quint64>("total");
    // MemAvailable takes precedence over MemFree: the result is 4096 kB × 1024 = 4 MiB, although
    // MemFree says 1024 kB.
    QTest::addRow("MemAvailable") << QByteArray("MemTotal:       16384 kB\nMemFree:         1024 kB\n"
                                                "MemAvailable:    4096 kB\nBuffers: 12 kB\n")
                                  << true << quint64(4 * MiB) << quint64(16 * MiB);
    // Without MemAvailable the free figure stands in for it: 2048 kB becomes 2 MiB.
    QTest::addRow("old kernel without MemAvailable")
        << QByteArray("MemTotal: 16384 kB\nMemFree: 2048 kB\n") << true << quint64(2 * MiB) << quint64(16 * MiB);
    // A readable MemFree is not enough; without a total there is no result. The zeros merely fill
    // the columns, since memInfoIsParsed() compares figures for valid rows alone.
    QTest::addRow("no MemTotal") << QByteArray("MemFree: 2048 kB\n") << false << quint64(0) << quint64(0);
    QTest::addRow("damaged number") << QByteArray("MemTotal: lots kB\n") << false << quint64(0) << quint64(0);
}

void TestAbout::memInfoIsParsed() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(quint64, available);
    QFETCH(quint64, total);
    const std::optional<MemoryFigures> figures = parseMemInfo(text);
    QCOMPARE(figures.has_value(), valid);
    // An invalid row leaves the optional empty, so it must not be dereferenced.
    if (valid) {
        QCOMPARE(quint64(figures->availableBytes), available);
        QCOMPARE(quint64(figures->totalBytes), total);
    }
}

void TestAbout::diskReportInMegabytes_data() {
    QTest::addColumn<quint64>("freeBytes");
    QTest::addColumn<quint64>("totalBytes");
    QTest::addColumn<QString>("freeText");
    QTest::addColumn<QString>("totalText");
    // The 5 extra bytes do not reach a whole megabyte and are dropped, leaving 100.
    QTest::addRow("small disk") << quint64(100 * MiB + 5) << quint64(300 * MiB) << "100"
                                << "300";
    // Products of clusters and sector sizes in 32 bits wrap at 4 GiB.
    QTest::addRow("5 TiB of 8 TiB") << quint64(5) * 1024 * 1024 * MiB << quint64(8) * 1024 * 1024 * MiB << "5242880"
                                    << "8388608";
}

void TestAbout::diskReportInMegabytes() {
    QFETCH(quint64, freeBytes);
    QFETCH(quint64, totalBytes);
    QFETCH(QString, freeText);
    QFETCH(QString, totalText);
    TestEnvironment env;
    QCOMPARE(formatDiskReport(DiskFigures{freeBytes, totalBytes}),
             loadString(IDS_ABOUT_DISK_PATTERN).arg(freeText, totalText));
}

void TestAbout::diskOfTheProgramFolder_data() {
    QTest::addColumn<QString>("programDirectory");
    QTest::addColumn<bool>("known");
    // The folder belongs to the TestEnvironment that the test creates later, so the row carries a
    // marker which diskOfTheProgramFolder() replaces with the real path.
    QTest::addRow("the fixture's program folder") << "%1" << true;
    // A root path of one character must still yield figures.
    QTest::addRow("shorter than three characters") << "/" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("folder that does not exist") << "/no/such/folder/here/" << false;
}

void TestAbout::diskOfTheProgramFolder() {
    QFETCH(QString, programDirectory);
    QFETCH(bool, known);
    TestEnvironment env;
    programDirectory.replace(QLatin1String("%1"), env.programDirectory());
    const std::optional<DiskFigures> disk = queryDisk(programDirectory);
    QCOMPARE(disk.has_value(), known);
    if (known) {
        // The real disk differs between machines, so just the relations that hold on any disk in
        // use are checked.
        QVERIFY(disk->totalBytes > 0);
        QVERIFY(disk->freeBytes <= disk->totalBytes);
    } else {
        // The empty optional goes straight to the formatter, which answers with the text for an
        // unknown disk instead of numbers.
        QCOMPARE(formatDiskReport(disk), loadString(IDS_ABOUT_DISK_UNKNOWN));
    }
}

void TestAbout::dialogShowsTheFiguresAndItsCaption() {
    TestEnvironment env;
    env.storeDirectories();
    CAboutDialog dialog;
    // The literal pins the caption the user sees; the next comparison pins how it is composed,
    // with string 10000 inserted into string 28674.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Language Trainer – About"));
    QCOMPARE(dialog.windowTitle(), loadString(28674).arg(loadString(10000)));
    auto* memory = findControl<QLabel>(&dialog, CAboutDialog::IDC_MEMORY_REPORT);
    auto* disk = findControl<QLabel>(&dialog, CAboutDialog::IDC_DISK_REPORT);
    auto* text = findControl<QLabel>(&dialog, CAboutDialog::IDC_PROGRAM_TEXT);
    // A failed QVERIFY returns from the test, so the lookups below never use a null label.
    QVERIFY(memory && disk && text);
    // The figures themselves move while other programs run: the texts are checked against their patterns.
    QVERIFY(queryPhysicalMemory().has_value());
    QVERIFY2(filledPattern(IDS_ABOUT_MEMORY_PATTERN).match(memory->text()).hasMatch(), qPrintable(memory->text()));
    QVERIFY(queryDisk(env.programDirectory()).has_value());
    QVERIFY2(filledPattern(IDS_ABOUT_DISK_PATTERN).match(disk->text()).hasMatch(), qPrintable(disk->text()));
    QCOMPARE(text->text(), loadString(9740));
    // The casts give the list one element type, which the braced initializer needs.
    for (QWidget* control : {static_cast<QWidget*>(memory), static_cast<QWidget*>(disk), static_cast<QWidget*>(text),
                             static_cast<QWidget*>(findControl<QPushButton>(&dialog, IDOK))})
        QVERIFY(!control->toolTip().isEmpty());
}

void TestAbout::aboutCommandRunsTheDialog() {
    TestEnvironment env;
    CMainFrame main;
    main.LoadFrame(res::IDR_MAINFRAME);
    QString caption;
    // The handler is registered before the command is sent, because the dialog runs while
    // SendCommand() is still executing. It copies the caption during that time and accepts the
    // dialog so that the command can finish.
    env.onNextModal([&caption](QDialog* d) {
        caption = d->windowTitle();
        d->accept();
        return int(QDialog::Accepted);
    });
    QVERIFY(main.SendCommand(res::ID_APP_ABOUT));
    // Comparing the whole list also fails when a second modal dialog appears.
    QCOMPARE(env.modalDialogs(), QStringList() << "aboutDialog");
    QCOMPARE(caption, aboutCaption());
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
